// Loads any bytes as a patch or performance file, dumps it with each combination of options, decodes
// the slots of a performance and writes the file's JSON document and its patch sheet.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "common/Errors.h"
#include "format/FileDecoder.h"
#include "format/Patch.h"
#include "format/Performance.h"
#include "report/json/JsonReport.h"
#include "report/sheet/PatchSheet.h"

namespace {

// The dump of every combination of options.
template <typename TReported>
void DumpEveryWay(const TReported& reported) {
  ps::TStrings lines;
  for (bool withBinary : {false, true}) {
    for (bool withKnowledge : {false, true}) {
      try {
        reported.Dump(lines, 0, withBinary, withKnowledge);
      } catch (const ps::Exception&) {
        // A value without a name (a category above 15, a patch type above 1) ends the dump.
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ps::TModuleKnowledgeTable* knowledge = &ps::fuzz::ShippedModuleKnowledge();
  ps::TPatch patch;
  patch.ModuleKnowledgeTable = knowledge;
  if (!patch.LoadFromBytes(std::span<const uint8_t>(data, size))) return 0;
  DumpEveryWay(patch);

  ps::TDecodedFile file;
  file.Path = "fuzz.prf2";
  file.Result.Status = ps::TLoadStatus::Loaded;
  file.Result.FileSize = size;
  file.Result.Chunks = patch.Chunks();
  file.Result.End = patch.DecodeEnd();
  file.Patch = &patch;
  ps::TPerformance performance(patch, knowledge);
  if (performance.Decode(patch.Body, file.Result.Chunks)) {
    file.Performance = &performance;
    DumpEveryWay(performance);
  } else {
    file.Result.LayoutNote = performance.LayoutNote;
  }
  ps::TJsonWriter json;
  ps::WriteFileJson(json, file);
  std::string page;
  ps::TPatchSheet(ps::fuzz::ShippedDisplayRules(), &ps::fuzz::ShippedPanels()).WritePage(file, file.Path, page);
  return 0;
}
