#include "cli/StandardSink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/TerminalText.h"

namespace ps::cli {
namespace {

constexpr size_t kFlushSize = 1 << 20;
// Reports at least this long are written as they are rather than copied into the buffer first:
// the JSON document of a patch is longer, the text of a failure shorter.
constexpr size_t kDirectSize = 1 << 12;

// 0 when all of text is written, else the error.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Back to the start of the line and erase it.
constexpr std::string_view kEraseLine = "\r\x1b[K";

}  // namespace

TStandardSink::TStandardSink()
    : FProgressOnTerminal(::isatty(STDERR_FILENO) == 1), FReportsOnTerminal(::isatty(STDOUT_FILENO) == 1) {
  FBuffer.reserve(kFlushSize);
}

TStandardSink::~TStandardSink() { Finish(); }

void TStandardSink::WriteOutput(std::string_view text) {
  if (FOutputError != 0 || text.empty()) return;
  // The report may share the terminal with the progress line.
  if (FReportsOnTerminal) EraseProgress();
  std::string shown;
  if (FReportsOnTerminal && HoldsControlBytes(text, true)) text = shown = ShowControlBytes(text, true);
  FOutputError = WriteAll(STDOUT_FILENO, text);
  // A reader that closed its end on purpose (a pager quit, `head`) needs no message.
  if (FOutputError != 0 && FOutputError != EPIPE)
    WriteError(std::string("patchscope: standard output: ") + std::strerror(FOutputError) + "\n");
}

void TStandardSink::WriteError(std::string_view text) {
  EraseProgress();
  (void)WriteAll(STDERR_FILENO, text);
}

void TStandardSink::EraseProgress() {
  if (!FProgressShown) return;
  FProgressShown = false;
  (void)WriteAll(STDERR_FILENO, kEraseLine);
}

void TStandardSink::Flush() {
  WriteOutput(FBuffer);
  FBuffer.clear();
}

void TStandardSink::ShowReport(const TStrings& lines) {
  FHeld.clear();
  WriteReport(lines.Text());
}

void TStandardSink::WriteReport(std::string_view text) {
  if (FOutputError != 0) return;
  if (FBuffer.size() + text.size() > kFlushSize || text.size() >= kDirectSize) Flush();
  if (text.size() >= kDirectSize)
    WriteOutput(text);
  else
    FBuffer.append(text);
}

void TStandardSink::WriteMessage(std::string_view line) {
  Flush();
  std::string text = ShowControlBytes(line, false);
  text.push_back('\n');
  WriteError(text);
}

void TStandardSink::ShowProgress(std::string_view line) {
  if (!FProgressOnTerminal || line.empty()) {
    EraseProgress();
    return;
  }
  // The reports may go to the same terminal: they come first.
  Flush();
  std::string text(kEraseLine);
  text.append(ShowControlBytes(line, false));
  (void)WriteAll(STDERR_FILENO, text);
  FProgressShown = true;
}

bool TStandardSink::Finish() {
  Flush();
  EraseProgress();
  for (const TStrings* lines : {&FHeld, &FNotes})
    for (std::string_view line : *lines) WriteError(ShowControlBytes(line, false) + "\n");
  FHeld.clear();
  FNotes.clear();
  return FOutputError == 0;
}

}  // namespace ps::cli
