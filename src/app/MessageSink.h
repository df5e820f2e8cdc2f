#pragma once
// Where the commands write. A command that shows one report speaks as to the window's text area:
// its messages, then the report that replaces them. A command over a library writes its reports as
// they are made, one message line per file that needs one, and a progress line where a person
// watches. The window, the command line and the tests each provide a sink.
#include <string>
#include <string_view>

#include "common/Format.h"
#include "common/Strings.h"

namespace ps {

class TMessageSink {
public:
  virtual ~TMessageSink() = default;

  // Empties the messages (the window also lets pending events run once).
  virtual void ClearMessages() = 0;
  virtual void AddMessage(const std::string& text) = 0;
  // Replaces the messages by the report lines.
  virtual void ShowReport(const TStrings& lines) = 0;

  // Whole lines of a report, each with its line end.
  virtual void WriteReport(std::string_view text) = 0;
  // The lines of a report, each followed by a line end.
  void WriteReportLines(const TStrings& lines) { WriteReport(lines.Text()); }
  // One line about a file of a library, given without its line end.
  virtual void WriteMessage(std::string_view line) = 0;
  // A remark about the file just reported that belongs to no report, such as where its decoding
  // stopped: the command line writes it on standard error. The window's text area holds the report
  // alone, so the window leaves it out.
  virtual void AddNote(std::string_view line) { WriteMessage(line); }
  // Why the command failed, after its messages: a note on the command line; the window's text
  // area, which then holds no report, shows it below the messages.
  virtual void AddCause(std::string_view line) { AddNote(line); }
  // Whether writing has failed for good (a full disk, a closed pipe), so that a run should stop.
  virtual bool Stopped() const { return false; }
  // Whether a progress line is shown at all.
  virtual bool ShowsProgress() const { return false; }
  // Replaces the progress line; an empty text erases it.
  virtual void ShowProgress(std::string_view) {}

  template <typename... Args>
  void AddMessageFmt(std::string_view format, const Args&... args) {
    AddMessage(Format(format, args...));
  }
};

// Keeps everything in memory.
class TStringsSink : public TMessageSink {
public:
  void ClearMessages() override {
    Lines.clear();
    ShowsReport = false;
  }
  void AddMessage(const std::string& text) override { Lines.push_back(text); }
  void ShowReport(const TStrings& lines) override {
    Lines = lines;
    ShowsReport = true;
  }
  void WriteReport(std::string_view text) override { Report.append(text); }
  void WriteMessage(std::string_view line) override { Messages.push_back(line); }

  // The messages, or the report that replaced them.
  TStrings Lines;
  // True while Lines holds a report rather than messages.
  bool ShowsReport = false;
  // What a command over a library wrote.
  std::string Report;
  TStrings Messages;
};

}  // namespace ps
