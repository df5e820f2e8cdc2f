#pragma once
// Where the commands write their lines: the window's text area, the command line's standard
// streams or a test's list of strings.
#include <string>
#include <string_view>

#include "common/Format.h"
#include "report/ReportLines.h"

namespace ps {

class TMessageSink {
public:
  virtual ~TMessageSink() = default;

  // Empties the messages (the window also lets pending events run once).
  virtual void ClearMessages() = 0;
  virtual void AddMessage(const std::string& text) = 0;
  // Replaces everything shown by the report lines.
  virtual void ShowReport(const TStrings& lines) = 0;
  // The caret position kept across an info dump; sinks without a caret keep 0.
  virtual int SelStart() const { return 0; }
  virtual void SetSelStart(int) {}

  template <typename... Args>
  void AddMessageFmt(std::string_view format, const Args&... args) {
    AddMessage(Format(format, args...));
  }
};

// Keeps every line in memory.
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

  TStrings Lines;
  // True while Lines holds a report rather than messages.
  bool ShowsReport = false;
};

}  // namespace ps
