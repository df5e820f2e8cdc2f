#pragma once
// The command line's sink: reports on standard output, messages on standard error. A command's
// messages are held, as the window's text area holds them, and a report replaces them; what is
// still held when the command ends is written then. A line about a file of a library is written at
// once, after the reports before it, and the progress line is shown only when standard error is a
// terminal.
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
  bool ShowsProgress() const override { return FTerminal; }
  void ShowProgress(std::string_view line) override;

  // Writes what is buffered and what is still held.
  void Finish();

private:
  void Flush();

  std::string FBuffer;
  TStrings FHeld;
  bool FTerminal;
  bool FProgressShown = false;
};

}  // namespace ps::cli
