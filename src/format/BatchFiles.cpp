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
  // Why an entry named like a patch file is no file to read.
  std::string Error;
};

// What a search makes of an entry: a link counts as what it leads to, except that a link to a
// folder is not followed.
enum class TEntryKind { Folder, File, Other };

struct TEntry {
  TEntryKind Kind;
  std::string Error;  // for Other: why it is no file
};

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

TEntry FollowLink(int folder, const char* name) {
  struct stat info {};
  if (::fstatat(folder, name, &info, 0) != 0)
    return {TEntryKind::Other, errno == ENOENT ? "dangling symbolic link" : ErrorText(errno)};
  if (S_ISREG(info.st_mode)) return {TEntryKind::File, {}};
  return {TEntryKind::Other, S_ISDIR(info.st_mode) ? "symbolic link to a folder" : "not a regular file"};
}

TEntry KindOf(int folder, const dirent& entry) {
  unsigned char type = entry.d_type;
  if (type == DT_UNKNOWN) {
    // File systems that do not give the type with the name.
    struct stat info {};
    if (::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return {TEntryKind::Other, ErrorText(errno)};
    type = S_ISDIR(info.st_mode)   ? DT_DIR
           : S_ISREG(info.st_mode) ? DT_REG
           : S_ISLNK(info.st_mode) ? DT_LNK
                                   : DT_UNKNOWN;
  }
  switch (type) {
    case DT_DIR: return {TEntryKind::Folder, {}};
    case DT_REG: return {TEntryKind::File, {}};
    case DT_LNK: return FollowLink(folder, entry.d_name);
    default: return {TEntryKind::Other, "not a regular file"};
  }
}

class TFolderSearch {
public:
  explicit TFolderSearch(const std::function<bool(const TBatchFile&)>& visit) : FVisit(visit) {}

  // False once the visit asked to stop.
  bool Search(const std::string& folder) {
    TOpenFolder open(folder);
    std::vector<TFolderEntry> entries;
    if (!ReadEntries(folder, open, entries)) return !FStopped;
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    // As a path appends a name: with a separator unless the folder ends with one.
    std::string prefix = folder.back() == '/' ? folder : folder + '/';
    for (const TFolderEntry& entry : entries) {
      bool goOn = entry.IsFolder ? Search(prefix + entry.Name)
                                 : Visit(TBatchFile{prefix + entry.Name, entry.Error, open.Fd, prefix.size(), false,
                                                    FLibraryStart});
      if (!goOn) return false;
    }
    return true;
  }

  // A search from the folder named on the command line, whose files' paths in the library start
  // behind it.
  bool SearchLibrary(const std::string& folder) {
    FLibraryStart = folder.back() == '/' ? folder.size() : folder.size() + 1;
    return Search(folder);
  }

  bool Visit(const TBatchFile& file) {
    if (!FVisit(file)) FStopped = true;
    return !FStopped;
  }

private:
  // The subfolders and the patch files of the folder; false after visiting an unreadable folder.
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
      TEntry kind = KindOf(open.Fd, *entry);
      if (kind.Kind == TEntryKind::Folder)
        entries.push_back({std::string(name), true, {}});
      else if (patchFile)
        entries.push_back({std::string(name), false, std::move(kind.Error)});
    }
    ::closedir(dir);
    return error == 0 || Unreadable(folder, error);
  }

  bool Unreadable(const std::string& folder, int error) {
    TBatchFile unreadable{folder, ErrorText(error)};
    unreadable.IsFolder = true;
    Visit(unreadable);
    return false;
  }

  const std::function<bool(const TBatchFile&)>& FVisit;
  bool FStopped = false;
  size_t FLibraryStart = 0;
};

}  // namespace

bool IsPatchFileName(std::string_view name) {
  return EndsWithIgnoringCase(name, ".pch2") || EndsWithIgnoringCase(name, ".prf2");
}

bool IsPerformanceFileName(std::string_view name) { return EndsWithIgnoringCase(name, ".prf2"); }

void ForEachBatchFile(const std::vector<std::string>& paths, const std::function<bool(const TBatchFile&)>& visit) {
  TFolderSearch search(visit);
  for (const std::string& path : paths) {
    std::error_code error;
    fs::file_status status = path == kStandardInput ? fs::file_status(fs::file_type::unknown) : fs::status(path, error);
    bool goOn;
    TBatchFile file{path, {}};
    file.LibraryStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    if (!fs::is_directory(status) && path != kStandardInput && !fs::exists(status))
      file.Error = error ? error.message() : "No such file or directory";
    goOn = fs::is_directory(status) ? search.SearchLibrary(path) : search.Visit(file);
    if (!goOn) return;
  }
}

}  // namespace ps
