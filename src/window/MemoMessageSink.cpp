/*
 * Writes messages and reports as plain text into the window's text area, converting each through
 * DisplayText. ShowReport replaces the content, while AddMessage and WriteReport append to it.
 */
#include "window/MemoMessageSink.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "window/TextConversion.h"

namespace ps {

void TMemoMessageSink::ClearMessages() {
  FMemo.clear();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMemoMessageSink::AddMessage(const std::string& text) { FMemo.appendPlainText(DisplayText(text)); }

void TMemoMessageSink::ShowReport(const TStrings& lines) {
  QString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.append(QLatin1Char('\n'));
    text.append(DisplayText(lines[i]));
  }
  FMemo.setPlainText(text);
}

void TMemoMessageSink::WriteReport(std::string_view text) {
  // Appending starts a new paragraph by itself, so a closing line break would leave a blank line;
  // one is dropped.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  FMemo.appendPlainText(DisplayText(text));
}

int TMemoMessageSink::SelStart() const { return FMemo.textCursor().selectionStart(); }

void TMemoMessageSink::SetSelStart(int position) {
  QTextCursor cursor = FMemo.textCursor();
  // The count includes the closing paragraph separator: "abc" counts 4, so the last caret position
  // is 3.
  int end = FMemo.document()->characterCount() - 1;
  cursor.setPosition(std::clamp(position, 0, std::max(end, 0)));
  FMemo.setTextCursor(cursor);
}

}  // namespace ps
