// Writes the fixture-made seed inputs of the fuzz targets: patchscope-fuzz-seeds FOLDER
#include <filesystem>
#include <iostream>

#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: patchscope-fuzz-seeds FOLDER\n";
    return 2;
  }
  namespace fx = ps::fixtures;
  std::filesystem::path patch = std::filesystem::path(argv[1]) / "patch_fuzz";
  // Creates FOLDER too when it is missing, and accepts a folder left by an earlier run.
  std::filesystem::create_directories(patch);
  fx::WriteFile((patch / "example.pch2").string(), fx::ExamplePatchFile());
  // The smallest of the patch seeds: a file with an empty name and no chunks at all.
  fx::WriteFile((patch / "empty-body.pch2").string(), fx::PatchFile("", 23, 0, {}));
  // Two names at opposite ends: module 1 has 16 characters, module 2 has none.
  fx::WriteFile((patch / "names.pch2").string(),
                fx::PatchFile("", 23, 0, {fx::ModuleNamesChunk(0, 0, {{1, "0123456789abcdef"}, {2, ""}})}));

  std::filesystem::path settings = std::filesystem::path(argv[1]) / "settings_fuzz";
  std::filesystem::create_directories(settings);
  // Puts another section ahead of the defaults and includes a negative number, a path with a space
  // and a comment line, so mutations start from varied syntax.
  const std::string ini =
      "[other]\r\nkey=value\r\n[defaults]\r\nPatchName=/tmp/a b.pch2\r\nFontSize=12\r\nLeft=-20\r\nTop=197\r\n"
      "Width=3000\r\nHeight=558\r\nDumpBinary=1\r\nDumpKnowledge=0\r\n; comment\r\n";
  fx::WriteFile((settings / "window.INI").string(), fx::Bytes(ini.begin(), ini.end()));
  return 0;
}
