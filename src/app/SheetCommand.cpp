#include "app/SheetCommand.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "app/FileOutput.h"
#include "app/LibraryRun.h"
#include "common/Errors.h"
#include "common/TextFile.h"
#include "format/BatchFiles.h"
#include "report/controls/PatchControls.h"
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
  explicit TPagePlaces(const std::vector<std::string>& paths) : FPaths(paths) {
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

  // Whether the run writes a page or a folder of that name at the top of the output folder.
  bool Takes(const std::string& name) const {
    for (size_t i = 0; i < FPaths.size(); ++i) {
      const std::string& prefix = FPrefixes[i];
      if (!IsFolder(FPaths[i])) {
        if (prefix + LastComponent(FPaths[i]) + ".html" == name) return true;
      } else if (prefix.empty() ? IsFolder((fs::path(FPaths[i]) / name).string()) : prefix == name + "/") {
        return true;
      }
    }
    return false;
  }

private:
  std::vector<std::string> FPaths;
  std::vector<std::string> FPrefixes;
};

// Whether the file there is an index page a run wrote, which the new index may replace.
bool IsIndexFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  std::string start(TSheetIndex::kIndexMarkReach, '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(file.gcount()));
  return TSheetIndex::IsIndexPage(start);
}

// The index's name in the output folder: index.html, or index-1.html, index-2.html ... where the
// name is taken: by a page or a folder this run writes, or by a file that is no index page (a
// user's own). An index page an earlier run wrote is replaced.
std::string IndexName(const TPagePlaces& places, const std::string& folder) {
  for (int n = 0;; ++n) {
    std::string name = n == 0 ? std::string("index.html") : "index-" + std::to_string(n) + ".html";
    std::string path = (fs::path(folder) / name).string();
    std::error_code error;
    bool taken = places.Takes(name) || (fs::exists(path, error) && !IsIndexFile(path));
    if (!taken) return name;
  }
}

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
    SaveTextToFile(path, text, TFlush::Later);
    FBytes += text.size();
    return path;
  }
  std::string Path(const std::string& name) const { return (fs::path(FFolder) / name).string(); }
  // Of all the files written.
  size_t Bytes() const { return FBytes; }

private:
  std::string FFolder;
  std::string FLastParent;
  size_t FBytes = 0;
};

// Sends the pages written so far to the disk while the run goes on, each time some more were
// written, from a thread of its own: the disk works while the next pages are made, and the run's
// last sync of the folder waits only for the last of them. Its own syncs may fail unseen; the last
// one tells.
class TWriteBehind {
public:
  explicit TWriteBehind(std::string folder) : FFolder(std::move(folder)), FThread([this] { Run(); }) {}
  ~TWriteBehind() {
    {
      std::lock_guard lock(FMutex);
      FStop = true;
    }
    FWake.notify_one();
    FThread.join();
  }
  TWriteBehind(const TWriteBehind&) = delete;
  TWriteBehind& operator=(const TWriteBehind&) = delete;

  void Written(size_t bytes) {
    FUnsynced += bytes;
    if (FUnsynced < kSyncEvery) return;
    FUnsynced = 0;
    {
      std::lock_guard lock(FMutex);
      FAsked = true;
    }
    FWake.notify_one();
  }

private:
  static constexpr size_t kSyncEvery = 16 << 20;

  void Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
      FWake.wait(lock, [this] { return FAsked || FStop; });
      if (FStop) return;
      FAsked = false;
      lock.unlock();
      try {
        SyncFileSystem(FFolder);
      } catch (const EInOutError&) {
      }
      lock.lock();
    }
  }

  std::string FFolder;
  // Of the thread that writes the pages.
  size_t FUnsynced = 0;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FAsked = false;
  bool FStop = false;
  std::thread FThread;
};

// A file decoded in spite of its CRC, as asked, is at fault all the same: its line says so, and the
// run's exit status.
bool CrcFault(const TDecodedFile& file, TFileOutput& output) {
  if (!file.Result.CrcIgnored) return false;
  output.WriteFileMessage(file.Path, file.Patch->CrcMismatchText());
  return true;
}

// The page of the one file named, and its message lines.
struct TSheetedPage {
  std::string Page;
  TFileOutput Output;

  void Clear() {
    Page.clear();
    Output.Clear();
  }
};

class TPageMaker {
public:
  explicit TPageMaker(const TKnowledgeSnapshot& knowledge) : FSheet(knowledge.DisplayRules(), knowledge.PanelTable()) {}

  bool Render(const TDecodedFile& file, const TLibraryPlace&, TSheetedPage& out) {
    if (!file.Result) {
      out.Output.WriteMessage(ParseFailureMessage(file));
      return false;
    }
    FSheet.WritePage(file, file.Path, out.Page);
    if (std::string note = StopNote(file); !note.empty()) out.Output.WriteFileMessage(file.Path, "note: " + note);
    return !CrcFault(file, out.Output);
  }

private:
  TPatchSheet FSheet;
};

// What a file of a library gives besides its page or drawings, which are written at once: its
// message lines, its row of the index, and whether the page or drawings were written, and how many
// bytes.
struct TSheetedFile {
  TFileOutput Output;
  std::string Row;
  bool Written = false;
  size_t Bytes = 0;

  void Clear() {
    Output.Clear();
    Row.clear();
    Written = false;
    Bytes = 0;
  }
};

// Writes the pages or drawings of the files of a library into the output folder.
class TSheetMaker {
public:
  TSheetMaker(const TKnowledgeSnapshot& knowledge, const TPagePlaces& places, const std::string& folder, bool svg,
              bool index)
      : FSheet(knowledge.DisplayRules(), knowledge.PanelTable()), FPlaces(places), FOutput(folder), FSvg(svg),
        FIndex(index) {}

  bool Render(const TDecodedFile& file, const TLibraryPlace& place, TSheetedFile& out) {
    std::string name = FPlaces.Prefix(place.PathIndex) + std::string(place.PathInLibrary);
    bool ok = static_cast<bool>(file.Result);
    size_t before = FOutput.Bytes();
    if (!ok) {
      out.Output.WriteMessage(ParseFailureMessage(file));
    } else if (FSvg) {
      if (file.Performance != nullptr)
        for (int slot = 0; slot < TPerformance::kSlotCount; ++slot)
          WriteDrawings(*file.Performance->Slots[slot], name + "." + TPerformance::SlotName(slot));
      else
        WriteDrawings(*file.Patch, name);
    } else {
      FPage.clear();
      FSheet.WritePage(file, name, FPage);
      FOutput.Write(name + ".html", FPage);
    }
    if (ok)
      if (std::string note = StopNote(file); !note.empty()) out.Output.WriteFileMessage(file.Path, "note: " + note);
    if (FIndex) TSheetIndex::WriteRow(file, name, PathUrl(name + ".html"), out.Row);
    out.Written = ok;
    out.Bytes = FOutput.Bytes() - before;
    return ok && !CrcFault(file, out.Output);
  }

private:
  void WriteDrawings(const TPatch& patch, const std::string& stem) {
    FGeometry = MakePatchGeometry(patch, FSheet.Drawing());
    TPatchControls controls = MakePatchControls(patch, FSheet.Drawing().Rules);
    for (const TAreaGeometry* area : {&FGeometry.VA, &FGeometry.FX}) {
      FPage.clear();
      FSheet.WriteSvg(*area, FPage, &controls);
      FOutput.Write(stem + (area->Location == 1 ? ".VA.svg" : ".FX.svg"), FPage);
    }
  }

  // Each job its own: for the texts it made, and the folder it made last.
  TPatchSheet FSheet;
  const TPagePlaces& FPlaces;
  TOutputFolder FOutput;
  bool FSvg;
  bool FIndex;
  std::string FPage;
  TPatchGeometry FGeometry;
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
  if (!LoadLibraryKnowledge(FKnowledge, FSink, {.DisplayRules = true, .Panels = true})) return 1;
  return library ? Library(options) : OnePage(options);
}

int TSheetCommand::OnePage(const TSheetOptions& options) {
  std::shared_ptr<const TKnowledgeSnapshot> knowledge = FKnowledge.Snapshot();
  std::string page;
  bool toFile = !options.Output.empty() && options.Output != "-";
  int status = TLibraryRun(FKnowledge.ModuleTable(), FSink)
                   .Run<TSheetedPage>(
                       options.Paths, {.WithSlots = true, .IgnoreCrc = options.IgnoreCrc},
                       [&] { return TPageMaker(*knowledge); },
                       [&](TSheetedPage& made) {
                         made.Output.WriteTo(FSink);
                         page = std::move(made.Page);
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
    FSink.WriteMessage(CannotWriteMessage(error));
    return 1;
  }
  return status;
}

int TSheetCommand::Library(const TSheetOptions& options) {
  bool svg = options.Format == TSheetFormat::Svg;
  std::shared_ptr<const TKnowledgeSnapshot> knowledge = FKnowledge.Snapshot();
  TPagePlaces places(options.Paths);
  TOutputFolder output(options.Output);
  std::string rows;
  try {
    std::error_code error;
    fs::create_directories(options.Output, error);
    if (error) throw EInOutError(error.value(), options.Output);
    std::optional<TReplacingFile> index;
    std::string indexName = "index.html";
    if (!svg) {
      indexName = IndexName(places, options.Output);
      if (indexName != "index.html")
        FSink.WriteMessage("patchscope: index.html is taken; the index is " + indexName);
      index.emplace(output.Path(indexName), TFlush::Later);
      TSheetIndex::WriteStart(LastComponent(options.Paths.size() == 1 ? options.Paths.front() : options.Output), rows);
    }
    TLibraryRun run(FKnowledge.ModuleTable(), FSink, options.Jobs);
    int pages = 0;
    std::optional<TWriteBehind> writeBehind(std::in_place, options.Output);
    int status = run.Run<TSheetedFile>(
        options.Paths, {.WithSlots = true, .IgnoreCrc = options.IgnoreCrc},
        [&] { return TSheetMaker(*knowledge, places, options.Output, svg, index.has_value()); },
        [&](const TSheetedFile& made) {
          made.Output.WriteTo(FSink);
          pages += made.Written ? 1 : 0;
          writeBehind->Written(made.Bytes);
          if (!index) return;
          rows += made.Row;
          if (rows.size() > kIndexFlushSize) {
            index->Write(rows);
            rows.clear();
          }
        });
    if (index) {
      TSheetIndex::WriteEnd(run.Files(), run.Files() - pages, rows);
      index->Write(rows);
      index->Commit();
    }
    writeBehind.reset();
    // The new pages reach the disk at once; a page that replaced one did before it took its place.
    SyncFileSystem(options.Output);
    if (index) {
      FSink.AddNote("patchscope: wrote " + std::to_string(pages) + (pages == 1 ? " page" : " pages") + " and " +
                    output.Path(indexName));
    } else {
      FSink.AddNote("patchscope: wrote the drawings of " + std::to_string(pages) + (pages == 1 ? " file" : " files") +
                    " into " + options.Output);
    }
    return status;
  } catch (const EInOutError& error) {
    FSink.WriteMessage(CannotWriteMessage(error));
    return 1;
  }
}

}  // namespace ps
