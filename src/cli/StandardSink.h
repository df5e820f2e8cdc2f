#pragma once
// The command line's sink: reports on standard output, messages on standard error. A command's
// messages are held, as the window's text area holds them, and a report replaces them; what is
// still held when the command ends is written then, followed by the notes. A line about a file of
// a library is written at once, after the reports before it, and the progress line is shown only
// when standard error is a terminal.
//
// Every write to standard output is checked: the first that fails is named on standard error
// (but for a closed pipe, where the reader has gone on purpose), and from then on the sink takes
// nothing more and tells the run to stop. On a terminal, control bytes of reports are shown as
// \xNN, so that a crafted name cannot drive the terminal; messages are always shown so.
#include <string>
#include <string_view>

#include "app/MessageSink.h"

namespace ps::cli {

class TStandardSink : public TMessageSink {
public:
  TStandardSink();
  ~TStandardSink() override;

  void ClearMessages() override { FHeld.clear(); }
  void AddMessage(const std::string& text) override { FHeld.push_back(text); }
  void ShowReport(const TStrings& lines) override;
  void WriteReport(std::string_view text) override;
  void WriteMessage(std::string_view line) override;
  void AddNote(std::string_view line) override { FNotes.push_back(line); }
  bool Stopped() const override { return FOutputError != 0; }
  bool ShowsProgress() const override { return FProgressOnTerminal; }
  void ShowProgress(std::string_view line) override;

  // Writes what is buffered, what is still held and the notes; false when standard output failed.
  bool Finish();

private:
  void Flush();
  void WriteOutput(std::string_view text);
  void WriteError(std::string_view text);
  void EraseProgress();

  std::string FBuffer;
  TStrings FHeld;
  TStrings FNotes;
  bool FProgressOnTerminal;
  bool FReportsOnTerminal;
  bool FProgressShown = false;
  int FOutputError = 0;
};

}  // namespace ps::cli
