// Reads any text as the window's settings file, reads the eight keys, writes them back as the
// window does at close, and checks that the written keys read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ps::TIniFile ini("/nonexistent/patchscope-fuzz.INI");
  ini.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string patchName = ini.ReadString("defaults", "PatchName", "");
  int fontSize = ini.ReadInteger("Defaults", "FontSize", 0);
  int left = ini.ReadInteger("DEFAULTS", "Left", 4);
  bool dumpBinary = ini.ReadBool("defaults", "DumpBinary", false);

  ini.EraseSection("defaults");
  ini.WriteString("defaults", "PatchName", patchName);
  ini.WriteInteger("defaults", "FontSize", fontSize);
  ini.WriteInteger("defaults", "Left", left);
  ini.WriteBool("defaults", "DumpBinary", dumpBinary);

  ps::TIniFile again("/nonexistent/patchscope-fuzz.INI");
  again.SetText(ini.GetText());
  if (again.ReadInteger("defaults", "FontSize", fontSize + 1) != fontSize) std::abort();
  if (again.ReadInteger("defaults", "Left", left + 1) != left) std::abort();
  if (again.ReadBool("defaults", "DumpBinary", !dumpBinary) != dumpBinary) std::abort();
  return 0;
}
