#pragma once
// Where a batch command writes: the reports go to one stream, one line per failed file and the
// notes to another, and a progress line appears only where a person watches.
#include <chrono>
#include <string>
#include <string_view>

#include "report/ReportLines.h"

namespace ps {

class TBatchOutput {
public:
  virtual ~TBatchOutput() = default;

  // Whole lines of a report, each with its line end.
  virtual void WriteReport(std::string_view text) = 0;
  // The lines of a report, each followed by a line end.
  virtual void WriteReportLines(const TStrings& lines);
  // One line of the message stream, given without its line end.
  virtual void WriteMessage(std::string_view line) = 0;
  // Whether a progress line is shown at all.
  virtual bool ShowsProgress() const { return false; }
  // Replaces the progress line; an empty text erases it.
  virtual void ShowProgress(std::string_view) {}
};

// Standard output and standard error. Reports are collected in a buffer and written in large
// blocks; the buffer is flushed before every message, so both keep their order when they go to
// the same place. The progress line is shown only when standard error is a terminal.
class TStandardBatchOutput : public TBatchOutput {
public:
  TStandardBatchOutput();
  ~TStandardBatchOutput() override;

  void WriteReport(std::string_view text) override;
  void WriteMessage(std::string_view line) override;
  bool ShowsProgress() const override { return FTerminal; }
  void ShowProgress(std::string_view line) override;
  void Flush();

private:
  std::string FBuffer;
  bool FTerminal;
  bool FProgressShown = false;
};

}  // namespace ps
