// Inputs that once made the program misbehave (most found by fuzzing), kept as the smallest input
// that showed the fault. Each must load and dump with every combination of options without
// undefined behaviour; the sanitizer build of the tests checks that.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/AppEnvironment.h"
#include "common/Errors.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "format/Patch.h"
#include "support/FixtureWriter.h"

namespace ps {
namespace {

std::vector<std::filesystem::path> Inputs(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator("tests/regressions/" + folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Regressions, PatchInputsLoadAndDumpWithEveryOption) {
  TModuleKnowledgeTable knowledge(JoinPath(JoinPath(PATCHSCOPE_SOURCE_DIR, "info"), "module_table.txt"));
  auto inputs = Inputs("patch");
  ASSERT_FALSE(inputs.empty());
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.string());
    TPatch patch;
    patch.ModuleKnowledgeTable = &knowledge;
    if (!patch.LoadFromBytes(fixtures::ReadFile(input.string()))) continue;
    for (bool withBinary : {false, true}) {
      for (bool withKnowledge : {false, true}) {
        TStrings lines;
        try {
          patch.Dump(lines, 0, withBinary, withKnowledge);
        } catch (const ERangeError&) {
          continue;  // a value without a name ends a dump; that is reported, not a fault
        }
        EXPECT_EQ(lines.front(), "Patch");
        EXPECT_EQ(lines.back(), "] // Patch");
      }
    }
  }
}

}  // namespace
}  // namespace ps
