#pragma once
// The message sink of the window: every message and report goes into its text area.
#include "app/MessageSink.h"

class QPlainTextEdit;

namespace ps {

class TMemoMessageSink : public TMessageSink {
public:
  explicit TMemoMessageSink(QPlainTextEdit& memo) : FMemo(memo) {}

  // Empties the text area and lets pending events run once, so the emptied area is painted before
  // a long command starts. User input stays queued until the command has ended.
  void ClearMessages() override;
  void AddMessage(const std::string& text) override;
  void ShowReport(const TStrings& lines) override;
  // A run over a library appends its reports and its lines about files.
  void WriteReport(std::string_view text) override;
  void WriteMessage(std::string_view line) override { AddMessage(std::string(line)); }
  void AddNote(std::string_view) override {}
  void AddCause(std::string_view line) override { AddMessage(std::string(line)); }
  // The caret position in characters.
  int SelStart() const;
  // Puts the caret at that position (at the end when the text is shorter) with nothing selected.
  void SetSelStart(int position);

private:
  QPlainTextEdit& FMemo;
};

}  // namespace ps
