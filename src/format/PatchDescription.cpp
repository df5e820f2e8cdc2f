#include "format/PatchDescription.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "text/NameTables.h"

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

void TPatchDescription::DumpFields(TDumpContext& out, int level) const {
  TPatchChunk::DumpFields(out, level);
  AddIndented(out.Lines, level, "Unknown1        = [%s]", BytesToHex(Unknown1));
  AddIndented(out.Lines, level, "Unknown2        = #%s", MaskedBits(Unknown2, 5));
  AddIndented(out.Lines, level, "VoiceCount      = %d", VoiceCount);
  AddIndented(out.Lines, level, "BarPosition     = %d", BarPosition);
  AddIndented(out.Lines, level, "Unknown3        = #%s", MaskedBits(Unknown3, 3));
  AddIndented(out.Lines, level, "RedVisible      = %s", BoolName(RedVisible));
  AddIndented(out.Lines, level, "BlueVisible     = %s", BoolName(BlueVisible));
  AddIndented(out.Lines, level, "YellowVisible   = %s", BoolName(YellowVisible));
  AddIndented(out.Lines, level, "OrangeVisible   = %s", BoolName(OrangeVisible));
  AddIndented(out.Lines, level, "GreenVisible    = %s", BoolName(GreenVisible));
  AddIndented(out.Lines, level, "PurpleVisible   = %s", BoolName(PurpleVisible));
  AddIndented(out.Lines, level, "WhiteVisible    = %s", BoolName(WhiteVisible));
  AddIndented(out.Lines, level, "MonoPoly        = %s", MonoPolyName(MonoPoly));
  AddIndented(out.Lines, level, "ActiveVariation = %d", ActiveVariation);
  // Values above 15 have no name: the range error ends the dump.
  AddIndented(out.Lines, level, "Category        = %s", CategoryName(Category));
}

}  // namespace ps
