#pragma once
// The files a batch works through: every PATH given on the command line, a file as it is, a folder
// searched for patch and performance files, "-" for standard input.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "format/FileLoader.h"

namespace ps {

// One file of the batch, or why a file or a folder could not be taken (Error).
struct TBatchFile {
  std::string Path;
  // Why the file cannot be read (a missing path, a dangling link, a pipe named like a patch file),
  // or why the folder cannot be searched.
  std::string Error;
  // A file found in a folder search: the folder, open while the file is visited, and the offset of
  // the file's name in Path. Opening the name within the folder spares the kernel the walk along
  // the whole path for every file of a library.
  int Folder = -1;
  size_t NameStart = 0;
  // A folder that could not be searched: no file at all.
  bool IsFolder = false;
  // Where in Path the file's path within its library starts: after the folder PATH named and its
  // separator, or for a file named itself after its last separator.
  size_t LibraryStart = 0;

  const char* NameInFolder() const { return Path.c_str() + NameStart; }
  std::string_view PathInLibrary() const { return std::string_view(Path).substr(LibraryStart); }
  TFileLocation Location() const { return {Path, Folder, NameInFolder()}; }
};

// True for the names "*.pch2" and "*.prf2", in any letter case.
bool IsPatchFileName(std::string_view name);
// True for the names "*.prf2", in any letter case.
bool IsPerformanceFileName(std::string_view name);

// Visits the files of the paths in order, until visit gives false: a path that is not a folder as
// it is (whatever its name), a folder with every *.pch2 and *.prf2 entry below it, each folder's
// entries in sorted order of their names and subfolders searched where they sort. Symbolic links
// to files are followed; links to folders inside a search are not, so a link cannot lead the search
// in a circle. An entry named like a patch file that is no regular file (a dangling link, a link
// loop, a pipe) is visited with its error, as is a missing path; a folder that cannot be read is
// visited once, as a folder, with its error. Memory grows with the largest folder, not with the
// number of files.
void ForEachBatchFile(const std::vector<std::string>& paths, const std::function<bool(const TBatchFile&)>& visit);

}  // namespace ps
