#include "cli/StandardSink.h"

#include <unistd.h>

#include <cerrno>

namespace ps::cli {
namespace {

constexpr size_t kFlushSize = 1 << 20;
// Reports at least this long are written as they are rather than copied into the buffer first.
constexpr size_t kDirectSize = 1 << 16;

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// Back to the start of the line and erase it.
constexpr std::string_view kEraseLine = "\r\x1b[K";

}  // namespace

TStandardSink::TStandardSink() : FTerminal(::isatty(STDERR_FILENO) == 1) { FBuffer.reserve(kFlushSize); }

TStandardSink::~TStandardSink() { Finish(); }

void TStandardSink::Flush() {
  WriteAll(STDOUT_FILENO, FBuffer);
  FBuffer.clear();
}

void TStandardSink::ShowReport(const TStrings& lines) {
  FHeld.clear();
  WriteReport(lines.Text());
}

void TStandardSink::WriteReport(std::string_view text) {
  if (FBuffer.size() + text.size() > kFlushSize || text.size() >= kDirectSize) Flush();
  if (text.size() >= kDirectSize)
    WriteAll(STDOUT_FILENO, text);
  else
    FBuffer.append(text);
}

void TStandardSink::WriteMessage(std::string_view line) {
  Flush();
  std::string text(FProgressShown ? kEraseLine : std::string_view());
  FProgressShown = false;
  text.append(line);
  text.push_back('\n');
  WriteAll(STDERR_FILENO, text);
}

void TStandardSink::ShowProgress(std::string_view line) {
  if (!FTerminal || (line.empty() && !FProgressShown)) return;
  // The reports may go to the same terminal: they come first.
  Flush();
  std::string text(kEraseLine);
  text.append(line);
  WriteAll(STDERR_FILENO, text);
  FProgressShown = !line.empty();
}

void TStandardSink::Finish() {
  ShowProgress({});
  Flush();
  if (!FHeld.empty()) WriteAll(STDERR_FILENO, FHeld.Text());
  FHeld.clear();
}

}  // namespace ps::cli
