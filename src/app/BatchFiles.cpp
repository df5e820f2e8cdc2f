/*
 * Turns the paths of a batch into a sequence of visits, one per file or per path that cannot be
 * read. A path that is a folder is searched with its subfolders in name order, while other
 * existing paths are visited as they are, whatever their names. Errors travel to the same callback
 * as the files, in the entry's error text, so the caller can count them as failures.
 */
#include "app/BatchFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ps {
namespace {

namespace fs = std::filesystem;

// Only the text's letters A to Z are folded, so the suffix must be given in lower case:
// "Lead.PCH2" matches ".pch2", but no name with letters there would match ".PCH2".
bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

// The folder open for opening its files by name; -1 where it cannot be opened, and the files are
// opened by their paths.
class TOpenFolder {
public:
  explicit TOpenFolder(const fs::path& folder) : Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~TOpenFolder() {
    if (Fd >= 0) ::close(Fd);
  }
  // A copy would close the same descriptor a second time.
  TOpenFolder(const TOpenFolder&) = delete;
  TOpenFolder& operator=(const TOpenFolder&) = delete;
  const int Fd;
};

struct TFolderEntry {
  std::string Name;
  bool IsFolder;
};

class TFolderSearch {
public:
  explicit TFolderSearch(const std::function<void(const TBatchFile&)>& visit) : FVisit(visit) {}

  void Search(const fs::path& folder) {
    std::vector<TFolderEntry> entries;
    if (!ReadEntries(folder, entries)) return;
    // The system lists a folder in no fixed order; sorting makes runs repeatable, with files and
    // subfolders mixed by name.
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    // Stays open until the folder is done, so each level of nesting holds one descriptor, and the
    // one passed to a visit is closed once this search returns.
    TOpenFolder open(folder);
    for (const TFolderEntry& entry : entries) {
      fs::path path = folder / entry.Name;
      if (entry.IsFolder) {
        Search(path);
      } else {
        std::string file = path.string();
        // Worked out before the move below empties the string: "lib/pads/warm.pch2" has 18
        // characters and its name 9, so the name starts at 9.
        size_t nameStart = file.size() - entry.Name.size();
        FVisit(TBatchFile{std::move(file), {}, open.Fd, nameStart});
      }
    }
  }

private:
  // The subfolders and the patch files of the folder; false after reporting an unreadable folder.
  bool ReadEntries(const fs::path& folder, std::vector<TFolderEntry>& entries) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
      // Kept apart from error, so that an entry whose type cannot be read does not end the
      // listing.
      std::error_code typeError;
      // Linked folders are not entered, which keeps a link to a parent folder from making the
      // search endless; a link to a regular patch file still counts below.
      bool isLink = it->is_symlink(typeError);
      if (!isLink && it->is_directory(typeError)) {
        entries.push_back({it->path().filename().string(), true});
        continue;
      }
      std::string name = it->path().filename().string();
      if (IsPatchFileName(name) && it->is_regular_file(typeError)) entries.push_back({std::move(name), false});
    }
    if (!error) return true;
    FVisit(TBatchFile{folder.string(), error.message()});
    return false;
  }

  const std::function<void(const TBatchFile&)>& FVisit;
};

}  // namespace

bool IsPatchFileName(const std::string& name) {
  return EndsWithIgnoringCase(name, ".pch2") || EndsWithIgnoringCase(name, ".prf2");
}

bool IsPerformanceFileName(const std::string& name) { return EndsWithIgnoringCase(name, ".prf2"); }

void ForEachBatchFile(const std::vector<std::string>& paths, const std::function<void(const TBatchFile&)>& visit) {
  TFolderSearch search(visit);
  for (const std::string& path : paths) {
    std::error_code error;
    // This follows links, so a linked folder named directly is searched, unlike one met during a
    // search.
    fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
      search.Search(path);
    else if (fs::exists(status))
      visit(TBatchFile{path, {}});
    else
      visit(TBatchFile{path, error ? error.message() : "No such file or directory"});
  }
}

}  // namespace ps
