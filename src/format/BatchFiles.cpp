#include "format/BatchFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ps {
namespace {

namespace fs = std::filesystem;

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

// A folder open for reading its entries and opening its files by name.
class TOpenFolder {
public:
  explicit TOpenFolder(const std::string& folder)
      : Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), Error(Fd < 0 ? errno : 0) {}
  ~TOpenFolder() {
    if (Fd >= 0) ::close(Fd);
  }
  TOpenFolder(const TOpenFolder&) = delete;
  TOpenFolder& operator=(const TOpenFolder&) = delete;
  const int Fd;
  const int Error;  // why it could not be opened
};

struct TFolderEntry {
  std::string Name;
  bool IsFolder;
};

// The type of an entry the way a search takes it: a link counts as what it leads to, except that
// a link to a folder is none of the two.
enum class TEntryKind { Folder, File, Other };

TEntryKind FollowLink(int folder, const char* name) {
  struct stat info {};
  return ::fstatat(folder, name, &info, 0) == 0 && S_ISREG(info.st_mode) ? TEntryKind::File : TEntryKind::Other;
}

TEntryKind KindOf(int folder, const dirent& entry) {
  unsigned char type = entry.d_type;
  if (type == DT_UNKNOWN) {
    // File systems that do not give the type with the name.
    struct stat info {};
    if (::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return TEntryKind::Other;
    type = S_ISDIR(info.st_mode)   ? DT_DIR
           : S_ISREG(info.st_mode) ? DT_REG
           : S_ISLNK(info.st_mode) ? DT_LNK
                                   : DT_UNKNOWN;
  }
  switch (type) {
    case DT_DIR: return TEntryKind::Folder;
    case DT_REG: return TEntryKind::File;
    case DT_LNK: return FollowLink(folder, entry.d_name);
    default: return TEntryKind::Other;
  }
}

class TFolderSearch {
public:
  explicit TFolderSearch(const std::function<void(const TBatchFile&)>& visit) : FVisit(visit) {}

  void Search(const std::string& folder) {
    TOpenFolder open(folder);
    std::vector<TFolderEntry> entries;
    if (!ReadEntries(folder, open, entries)) return;
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    // As a path appends a name: with a separator unless the folder ends with one.
    std::string prefix = folder.back() == '/' ? folder : folder + '/';
    for (const TFolderEntry& entry : entries) {
      if (entry.IsFolder)
        Search(prefix + entry.Name);
      else
        FVisit(TBatchFile{prefix + entry.Name, {}, open.Fd, prefix.size()});
    }
  }

private:
  // The subfolders and the patch files of the folder; false after reporting an unreadable folder.
  bool ReadEntries(const std::string& folder, const TOpenFolder& open, std::vector<TFolderEntry>& entries) {
    if (open.Fd < 0) return Unreadable(folder, open.Error);
    DIR* dir = ::fdopendir(::dup(open.Fd));
    if (dir == nullptr) return Unreadable(folder, errno);
    int error = 0;
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(dir);
      if (entry == nullptr) {
        error = errno;
        break;
      }
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      bool patchFile = IsPatchFileName(name);
      // Only a patch file's link is worth following.
      if (entry->d_type == DT_LNK && !patchFile) continue;
      TEntryKind kind = KindOf(open.Fd, *entry);
      if (kind == TEntryKind::Folder || (kind == TEntryKind::File && patchFile))
        entries.push_back({std::string(name), kind == TEntryKind::Folder});
    }
    ::closedir(dir);
    return error == 0 || Unreadable(folder, error);
  }

  bool Unreadable(const std::string& folder, int error) {
    FVisit(TBatchFile{folder, std::error_code(error, std::generic_category()).message()});
    return false;
  }

  const std::function<void(const TBatchFile&)>& FVisit;
};

}  // namespace

bool IsPatchFileName(std::string_view name) {
  return EndsWithIgnoringCase(name, ".pch2") || EndsWithIgnoringCase(name, ".prf2");
}

bool IsPerformanceFileName(std::string_view name) { return EndsWithIgnoringCase(name, ".prf2"); }

void ForEachBatchFile(const std::vector<std::string>& paths, const std::function<void(const TBatchFile&)>& visit) {
  TFolderSearch search(visit);
  for (const std::string& path : paths) {
    std::error_code error;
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
