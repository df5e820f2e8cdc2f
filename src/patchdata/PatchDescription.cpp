/*
 * Reads the description chunk of a patch from a bit stream and prints it field by field. The base
 * class handles the common part of the chunk first, in reading and in dumping. The fields then
 * follow in stored order, each as wide as the bit count given to the hose, so the order and the
 * widths of the reads are the format itself. Reading fills the members that the dump later prints.
 */
#include "patchdata/PatchDescription.h"

#include "common/Errors.h"
#include "common/NameTables.h"

namespace ps {

// A range error from a field read ends the reading early: the fields read before it keep their new
// values, those after it stay as they were, and the base's result is returned. The base read
// stands outside the try, so an exception from it reaches the caller.
bool TPatchDescription::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  try {
    for (uint8_t& byte : Unknown1) byte = static_cast<uint8_t>(hose.Read(8));
    // The fields from here on take 52 bits together and are not aligned to bytes; a changed width
    // would shift every field after it.
    Unknown2 = static_cast<uint8_t>(hose.Read(5));
    VoiceCount = static_cast<uint8_t>(hose.Read(5));
    BarPosition = static_cast<uint16_t>(hose.Read(14));
    Unknown3 = static_cast<uint8_t>(hose.Read(3));
    RedVisible = hose.Read(1) != 0;
    BlueVisible = hose.Read(1) != 0;
    YellowVisible = hose.Read(1) != 0;
    OrangeVisible = hose.Read(1) != 0;
    GreenVisible = hose.Read(1) != 0;
    PurpleVisible = hose.Read(1) != 0;
    WhiteVisible = hose.Read(1) != 0;
    MonoPoly = static_cast<uint8_t>(hose.Read(2));
    ActiveVariation = static_cast<uint8_t>(hose.Read(8));
    Category = static_cast<uint8_t>(hose.Read(8));
    return true;
  } catch (const ERangeError&) {
    return result;
  }
}

void TPatchDescription::DumpFields(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  TPatchChunk::DumpFields(lines, level, withBinary, withKnowledge);
  lines.push_back(IndentFormat(level, "Unknown1        = [%s]", BytesToHex(Unknown1)));
  // The bit count given to MaskedBits is the width the field was read with.
  lines.push_back(IndentFormat(level, "Unknown2        = #%s", MaskedBits(Unknown2, 5)));
  lines.push_back(IndentFormat(level, "VoiceCount      = %d", VoiceCount));
  lines.push_back(IndentFormat(level, "BarPosition     = %d", BarPosition));
  lines.push_back(IndentFormat(level, "Unknown3        = #%s", MaskedBits(Unknown3, 3)));
  lines.push_back(IndentFormat(level, "RedVisible      = %s", BoolName(RedVisible)));
  lines.push_back(IndentFormat(level, "BlueVisible     = %s", BoolName(BlueVisible)));
  lines.push_back(IndentFormat(level, "YellowVisible   = %s", BoolName(YellowVisible)));
  lines.push_back(IndentFormat(level, "OrangeVisible   = %s", BoolName(OrangeVisible)));
  lines.push_back(IndentFormat(level, "GreenVisible    = %s", BoolName(GreenVisible)));
  lines.push_back(IndentFormat(level, "PurpleVisible   = %s", BoolName(PurpleVisible)));
  lines.push_back(IndentFormat(level, "WhiteVisible    = %s", BoolName(WhiteVisible)));
  lines.push_back(IndentFormat(level, "MonoPoly        = %s", MonoPolyName(MonoPoly)));
  lines.push_back(IndentFormat(level, "ActiveVariation = %d", ActiveVariation));
  // Values above 15 have no name: the range error ends the dump.
  lines.push_back(IndentFormat(level, "Category        = %s", CategoryName(Category)));
}

}  // namespace ps
