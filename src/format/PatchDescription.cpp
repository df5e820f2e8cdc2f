#include "format/PatchDescription.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "report/NameTables.h"

namespace ps {

bool TPatchDescription::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  TBitReader reader(hose);
  try {
    for (uint8_t& byte : Unknown1) byte = static_cast<uint8_t>(reader.Take<8>());
    Unknown2 = static_cast<uint8_t>(reader.Take<5>());
    VoiceCount = static_cast<uint8_t>(reader.Take<5>());
    BarPosition = static_cast<uint16_t>(reader.Take<14>());
    Unknown3 = static_cast<uint8_t>(reader.Take<3>());
    RedVisible = reader.Take<1>() != 0;
    BlueVisible = reader.Take<1>() != 0;
    YellowVisible = reader.Take<1>() != 0;
    OrangeVisible = reader.Take<1>() != 0;
    GreenVisible = reader.Take<1>() != 0;
    PurpleVisible = reader.Take<1>() != 0;
    WhiteVisible = reader.Take<1>() != 0;
    MonoPoly = static_cast<uint8_t>(reader.Take<2>());
    ActiveVariation = static_cast<uint8_t>(reader.Take<8>());
    Category = static_cast<uint8_t>(reader.Take<8>());
    return true;
  } catch (const ERangeError&) {
    return result;
  }
}

void TPatchDescription::DumpFields(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  TPatchChunk::DumpFields(lines, level, withBinary, withKnowledge);
  AddIndented(lines, level, "Unknown1        = [%s]", BytesToHex(Unknown1));
  AddIndented(lines, level, "Unknown2        = #%s", MaskedBits(Unknown2, 5));
  AddIndented(lines, level, "VoiceCount      = %d", VoiceCount);
  AddIndented(lines, level, "BarPosition     = %d", BarPosition);
  AddIndented(lines, level, "Unknown3        = #%s", MaskedBits(Unknown3, 3));
  AddIndented(lines, level, "RedVisible      = %s", BoolName(RedVisible));
  AddIndented(lines, level, "BlueVisible     = %s", BoolName(BlueVisible));
  AddIndented(lines, level, "YellowVisible   = %s", BoolName(YellowVisible));
  AddIndented(lines, level, "OrangeVisible   = %s", BoolName(OrangeVisible));
  AddIndented(lines, level, "GreenVisible    = %s", BoolName(GreenVisible));
  AddIndented(lines, level, "PurpleVisible   = %s", BoolName(PurpleVisible));
  AddIndented(lines, level, "WhiteVisible    = %s", BoolName(WhiteVisible));
  AddIndented(lines, level, "MonoPoly        = %s", MonoPolyName(MonoPoly));
  AddIndented(lines, level, "ActiveVariation = %d", ActiveVariation);
  // Values above 15 have no name: the range error ends the dump.
  AddIndented(lines, level, "Category        = %s", CategoryName(Category));
}

}  // namespace ps
