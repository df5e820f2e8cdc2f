#include "app/SheetCommand.h"

#include <filesystem>
#include <optional>
#include <set>

#include "app/LibraryRun.h"
#include "common/Errors.h"
#include "common/TextFile.h"
#include "format/BatchFiles.h"
#include "report/sheet/PatchSheet.h"
#include "report/sheet/SheetIndex.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

constexpr size_t kIndexFlushSize = 1 << 16;

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::string LastComponent(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() || name == "." || name == ".." || name == "/" ? std::string("library") : name;
}

// Where the pages of each PATH go in the output folder: with one PATH right there; with several,
// each folder under its own name and each file by its name, made unique with "-2", "-3" ...
class TPagePlaces {
public:
  explicit TPagePlaces(const std::vector<std::string>& paths) {
    if (paths.size() < 2) {
      FPrefixes.assign(paths.size(), std::string());
      return;
    }
    std::set<std::string> taken;
    for (const std::string& path : paths) {
      std::string name = LastComponent(path);
      std::string unique = name;
      for (int n = 2; !taken.insert(unique).second; ++n) unique = name + "-" + std::to_string(n);
      // A file named itself has its name as its path in the library already.
      FPrefixes.push_back(IsFolder(path) ? unique + "/" : unique == name ? std::string() : unique + "-");
    }
  }
  const std::string& Prefix(size_t path) const { return FPrefixes[path]; }

private:
  std::vector<std::string> FPrefixes;
};

// Percent-encoded as a relative URL: letters, digits, "-._~" and "/" stay.
std::string PathUrl(std::string_view path) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string url;
  for (char c : path) {
    auto byte = static_cast<unsigned char>(c);
    bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url.push_back(c);
    } else {
      url.push_back('%');
      url.push_back(kDigits[byte >> 4]);
      url.push_back(kDigits[byte & 15]);
    }
  }
  return url;
}

// Writes into the output folder, making the subfolders as they are needed.
class TOutputFolder {
public:
  explicit TOutputFolder(std::string folder) : FFolder(std::move(folder)) {}

  // name: the path below the folder.
  std::string Write(const std::string& name, std::string_view text) {
    std::string path = (fs::path(FFolder) / name).string();
    std::string parent = fs::path(path).parent_path().string();
    if (parent != FLastParent) {
      std::error_code error;
      fs::create_directories(parent, error);
      if (error) throw EInOutError(error.value(), parent);
      FLastParent = parent;
    }
    SaveTextToFile(path, text);
    return path;
  }
  std::string Path(const std::string& name) const { return (fs::path(FFolder) / name).string(); }

private:
  std::string FFolder;
  std::string FLastParent;
};

}  // namespace

int TSheetCommand::Run(const TSheetOptions& options) {
  bool library = options.Paths.size() != 1 || IsFolder(options.Paths.front()) || IsFolder(options.Output) ||
                 options.Format == TSheetFormat::Svg;
  if (library && (options.Output.empty() || options.Output == "-")) {
    FSink.WriteMessage(options.Format == TSheetFormat::Svg
                           ? "patchscope: sheet --format svg needs -o FOLDER, where the drawings go"
                           : "patchscope: sheet needs -o FOLDER for several files or a folder");
    return 2;
  }
  if (!LoadLibraryKnowledge(FKnowledge, FSink)) return 1;
  return library ? Library(options) : OnePage(options);
}

int TSheetCommand::OnePage(const TSheetOptions& options) {
  TPatchSheet sheet(FKnowledge.ParamTable());
  std::string page;
  bool toFile = !options.Output.empty() && options.Output != "-";
  int status = TLibraryRun(FKnowledge.ModuleTable(), FSink).Run(options.Paths, true, [&](const TDecodedFile& file, std::string_view) {
    if (!file.Result) {
      TLibraryRun::WriteFileMessage(FSink, file.Path, "Could not parse patch: " + file.Result.Reason);
      return false;
    }
    sheet.WritePage(file, file.Path, page);
    if (std::string note = StopNote(file); !note.empty()) TLibraryRun::WriteFileMessage(FSink, file.Path, "note: " + note);
    return true;
  });
  if (page.empty()) return status;
  if (!toFile) {
    FSink.WriteReport(page);
    return status;
  }
  try {
    SaveTextToFile(options.Output, page);
    FSink.AddNote("patchscope: wrote " + options.Output);
  } catch (const EInOutError& error) {
    FSink.WriteMessage("patchscope: cannot write " + error.FileName + ": " + error.Reason);
    return 1;
  }
  return status;
}

int TSheetCommand::Library(const TSheetOptions& options) {
  bool svg = options.Format == TSheetFormat::Svg;
  TPatchSheet sheet(FKnowledge.ParamTable());
  TPagePlaces places(options.Paths);
  TOutputFolder output(options.Output);
  int files = 0, failed = 0, status = 0;
  std::string page, rows;
  try {
    std::error_code error;
    fs::create_directories(options.Output, error);
    if (error) throw EInOutError(error.value(), options.Output);
    std::optional<TReplacingFile> index;
    if (!svg) {
      index.emplace(output.Path("index.html"));
      TSheetIndex::WriteStart(LastComponent(options.Paths.size() == 1 ? options.Paths.front() : options.Output), rows);
    }
    TLibraryRun run(FKnowledge.ModuleTable(), FSink);
    for (size_t p = 0; p < options.Paths.size() && status < 2; ++p) {
      int runStatus = run.Run({options.Paths[p]}, true, [&](const TDecodedFile& file, std::string_view inLibrary) {
        ++files;
        std::string name = places.Prefix(p) + std::string(inLibrary);
        bool ok = static_cast<bool>(file.Result);
        if (!ok) {
          ++failed;
          TLibraryRun::WriteFileMessage(FSink, file.Path, "Could not parse patch: " + file.Result.Reason);
        } else if (svg) {
          TPatchGeometry geometry;
          auto drawings = [&](const TPatch& patch, const std::string& stem) {
            geometry = MakePatchGeometry(patch);
            for (const TAreaGeometry* area : {&geometry.VA, &geometry.FX}) {
              page.clear();
              sheet.WriteSvg(*area, page);
              output.Write(stem + (area->Location == 1 ? ".VA.svg" : ".FX.svg"), page);
            }
          };
          if (file.Performance != nullptr)
            for (int slot = 0; slot < TPerformance::kSlotCount; ++slot)
              drawings(*file.Performance->Slots[slot], name + "." + TPerformance::SlotName(slot));
          else
            drawings(*file.Patch, name);
        } else {
          page.clear();
          sheet.WritePage(file, name, page);
          output.Write(name + ".html", page);
        }
        if (ok)
          if (std::string note = StopNote(file); !note.empty())
            TLibraryRun::WriteFileMessage(FSink, file.Path, "note: " + note);
        if (index) {
          TSheetIndex::WriteRow(file, name, PathUrl(name + ".html"), rows);
          if (rows.size() > kIndexFlushSize) {
            index->Write(rows);
            rows.clear();
          }
        }
        return ok;
      });
      status = std::max(status, runStatus);
      if (FSink.Stopped()) break;
    }
    if (index) {
      TSheetIndex::WriteEnd(files, failed, rows);
      index->Write(rows);
      index->Commit();
      FSink.AddNote("patchscope: wrote " + std::to_string(files - failed) + (files - failed == 1 ? " page" : " pages") +
                    " and " + output.Path("index.html"));
    } else {
      FSink.AddNote("patchscope: wrote the drawings of " + std::to_string(files - failed) +
                    (files - failed == 1 ? " file" : " files") + " into " + options.Output);
    }
  } catch (const EInOutError& error) {
    FSink.WriteMessage("patchscope: cannot write " + error.FileName + ": " + error.Reason);
    return 1;
  }
  return status;
}

}  // namespace ps
