#pragma once
// Small knowledge files written into a temporary folder, for the knowledge and command tests.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/FixtureWriter.h"
#include "support/TempDir.h"

namespace ps::fixtures {

inline void WriteText(const std::string& fileName, const std::string& text) {
  std::ofstream stream(fileName, std::ios::binary | std::ios::trunc);
  stream << text;
  if (!stream) throw std::runtime_error("cannot write " + fileName);
}

// While it lives, no file of this process can grow beyond maxBytes: a write past that fails
// with EFBIG, as on a full disk (the signal that would end the process is ignored meanwhile).
// Neither the superuser nor permissions get around it.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t maxBytes) {
    ::getrlimit(RLIMIT_FSIZE, &FSaved);
    FSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FSaved;
    limit.rlim_cur = maxBytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FSaved);
    std::signal(SIGXFSZ, FSavedHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit FSaved{};
  void (*FSavedHandler)(int) = SIG_DFL;
};

// The header of a knowledge file: keyword, time stamp, version and build, in the written layout.
inline std::string KnowledgeHeader(const std::string& keyword) {
  return keyword + "(\r\n  TimeStamp( '2006-12-28 21:05')\r\n  OSVersion( '1.23')\r\n  OSBuild( 42)\r\n";
}

// One ModuleDef block in the written layout; the lists are given as file texts like "[ 'a']".
inline std::string ModuleDefText(int moduleType, const std::string& page, int pageIndex,
                                 const std::string& inputs = "[]", const std::string& shortName = "Short") {
  return "  ModuleDef(\r\n    ModuleType( " + std::to_string(moduleType) + ")\r\n    Page( '" + page +
         "')\r\n    PageIndex( " + std::to_string(pageIndex) + ")\r\n    ShortName( '" + shortName +
         "')\r\n    LongName( 'Long')\r\n    Height( 2)\r\n    Inputs( " + inputs +
         ")\r\n    Outputs( [])\r\n    Params( [])\r\n    Modes( [])\r\n    InputTypes( [])\r\n"
         "    OutputTypes( [])\r\n    ParamRanges( [])\r\n    ModeRanges( [])\r\n    ParamTypes( [])\r\n"
         "    ModeTypes( [])\r\n  )             \r\n";
}

inline std::string ModuleFileText(const std::string& entries = "") {
  return KnowledgeHeader("ModuleKnowledge") + entries + ")\r\n";
}

inline std::string ParamDefText(const std::string& rangeType, const std::string& kind = "Param",
                                const std::string& comments = "") {
  return "  ParamDef(\r\n    ParamType( " + kind + ")\r\n    RangeType( '" + rangeType +
         "')\r\n    LowValue( 0)\r\n    HighValue( 127)\r\n    DefaultValue( 64)\r\n"
         "    Definitions( [ 'Off', 'On'])\r\n    Comments( '" + comments + "')\r\n  )\r\n";
}

inline std::string ParamFileText(const std::string& entries = "") {
  return KnowledgeHeader("ParamKnowledge") + entries + ")\r\n";
}

// The knowledge files the project ships.
inline std::string ShippedInfoFile(const std::string& name) { return std::string(PATCHSCOPE_SOURCE_DIR) + "/info/" + name; }

}  // namespace ps::fixtures
