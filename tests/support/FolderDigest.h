#pragma once
// What a command wrote into a folder, to compare two runs by.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace ps::fixtures {

// Each regular file below a folder, by its path relative to the folder: its size and a hash of its
// bytes, so that the pages of a whole library need not be held. Empty when the folder is absent.
using TFolderDigest = std::map<std::string, std::pair<size_t, size_t>>;
TFolderDigest FolderDigest(const std::filesystem::path& folder);

}  // namespace ps::fixtures
