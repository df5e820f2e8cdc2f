#pragma once
// One cable record (32 bits): its colour and its two ends, each a module index and a connector.
#include <cstdint>
#include <string>

#include "bitstream/BitReader.h"
#include "format/PatchData.h"

namespace ps {

class TCable : public TPatchData {
public:
  using TPatchData::TPatchData;

  bool ReadFromHose(TBitHose& hose) override;
  // Inline: a cable list reads its cables back to back, with the reader's fields in registers.
  bool ReadFrom(TBitReader& reader) {
    // A cut cable keeps the fields read before the end.
    try {
      Color = static_cast<uint8_t>(reader.Take<3>());
      ModuleFrom = static_cast<uint8_t>(reader.Take<8>());
      ConnectorFrom = static_cast<uint8_t>(reader.Take<6>());
      CableType = static_cast<uint8_t>(reader.Take<1>());
      ModuleTo = static_cast<uint8_t>(reader.Take<8>());
      ConnectorTo = static_cast<uint8_t>(reader.Take<6>());
      return true;
    } catch (const ERangeError&) {
      return false;
    }
  }
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TCable"; }

  // The module with that index in the module list of the cable list's area, or none.
  const TModule* FindEndModule(int moduleIndex) const;
  // The module's description, or "<no_info>".
  std::string GetEndModuleText(int moduleIndex) const;
  // The connector's name: an output only at the first end of an out-in cable. "<no_info>" without
  // a module.
  std::string GetEndConnectorText(int moduleIndex, int connector, bool firstEnd, int cableType) const;

  uint8_t Color = 0;  // 0..7
  uint8_t ModuleFrom = 0;
  uint8_t ConnectorFrom = 0;  // 0..63
  uint8_t CableType = 0;      // 0 in-in, 1 out-in
  uint8_t ModuleTo = 0;
  uint8_t ConnectorTo = 0;  // 0..63
};

}  // namespace ps
