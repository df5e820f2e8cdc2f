// Reads any text as one of the two display rule files, the shipped one standing for the other, and
// shows every value of every row it reads by the rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "common/AppEnvironment.h"
#include "common/Errors.h"
#include "knowledge/DisplayTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the file the rest replaces: even the rows, odd the tables.
  bool rows = data[0] % 2 == 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string info = ps::JoinPath(ps::ApplicationDirectory(), "info");
  std::string rowFile = rows ? ps::fuzz::ScratchFile("display_table.txt", text) : ps::JoinPath(info, "display_table.txt");
  std::string tableFile = rows ? ps::JoinPath(info, "display_tables.txt") : ps::fuzz::ScratchFile("display_tables.txt", text);
  try {
    ps::TDisplayRules rules(rowFile, tableFile);
    ps::TDisplayTexts texts(&rules);
    std::vector<uint8_t> params(16, 64), modes(8, 1);
    for (int type = 0; type < rules.ModuleTypeEnd(); ++type)
      for (ps::TValueKind kind : {ps::TValueKind::Param, ps::TValueKind::Mode})
        for (const ps::TDisplayRow* row : rules.Rows(type, kind))
          for (int value : {0, 1, 63, 64, 127, 200}) texts.Text(row, value, {params, modes});
  } catch (const ps::Exception&) {
  }
  return 0;
}
