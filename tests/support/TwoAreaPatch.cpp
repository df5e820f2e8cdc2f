/*
 * Assembles a complete patch file from module, cable, parameter and name records for two areas,
 * where area 1 is VA and area 0 is FX.
 */
#include "support/TwoAreaPatch.h"

#include "support/PatchRecords.h"

namespace ps::fixtures {

Bytes TwoAreaPatchFile() {
  const std::string header = "Version=Patchscope example 1\r\nType=Patch\r\nVersion=23\r\n";
  std::vector<TModuleRecord> va = {
      {7, 1, 0, 0, 0, 0, 0, {}},  // OscB
      {4, 1, 1, 0, 1, 0, 0, {}},  // 2-Out, the same index again
  };
  std::vector<TModuleRecord> fx = {
      {69, 2, 0, 0, 4, 0, 1, {1}},  // ClkDiv with its one mode
      {4, 3, 1, 0, 1, 0, 0, {}},    // 2-Out
  };
  // For module 2, nine variations with the single value 3; the nine must agree with the 9 given to
  // ModuleParametersChunk below.
  TParamSetRecord divider{2, std::vector<std::vector<uint8_t>>(9, {3})};
  return PatchFile(header, 23, 0,
                   {PatchDescriptionChunk(1, 416, 0, 0, 12), ModuleListChunk(1, va), ModuleListChunk(0, fx),
                    CableListChunk(1, 0, {}), CableListChunk(0, 0, {}), ModuleParametersChunk(1, 9, {}),
                    ModuleParametersChunk(0, 9, {divider}), ModuleNamesChunk(1, 0, {{1, "Twice"}}),
                    ModuleNamesChunk(0, 0, {{2, "Divider"}, {3, "Out"}})});
}

}  // namespace ps::fixtures
