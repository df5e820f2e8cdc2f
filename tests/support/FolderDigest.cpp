/*
 * Walks a folder tree and keeps the size and hash of each regular file, holding the content of one
 * file at a time.
 */
#include "support/FolderDigest.h"

#include <functional>
#include <string_view>
#include <system_error>

#include "support/FixtureWriter.h"

namespace ps::fixtures {

TFolderDigest FolderDigest(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  TFolderDigest digest;
  std::error_code error;
  // With the error code, a missing folder yields the end iterator instead of an exception, so the
  // loop body never runs.
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    Bytes bytes = ReadFile(entry.path().string());
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    digest[fs::relative(entry.path(), folder).string()] = {bytes.size(), std::hash<std::string_view>()(text)};
  }
  return digest;
}

}  // namespace ps::fixtures
