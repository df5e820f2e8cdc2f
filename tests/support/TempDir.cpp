#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace ps::fixtures {

TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "patchscope-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  FPath = pattern;
}

TTempDir::~TTempDir() {
  std::error_code error;
  std::filesystem::remove_all(FPath, error);
}

std::filesystem::path CorpusDirectory() {
  std::filesystem::path corpus = "../shared/corpus";
  std::error_code error;
  return std::filesystem::is_directory(corpus, error) ? corpus : std::filesystem::path();
}

}  // namespace ps::fixtures
