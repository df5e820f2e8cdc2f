// The window's message sink, the filter conversion and the text conversion.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "WindowTestSupport.h"
#include "window/MemoMessageSink.h"
#include "window/OpenDialog.h"
#include "window/TextConversion.h"

namespace ps::testing {
namespace {

TEST(MemoMessageSink, ClearsLetsPendingEventsRunOnceAndAddsLines) {
  QPlainTextEdit memo;
  memo.setPlainText("design text");
  TMemoMessageSink sink(memo);
  int ran = 0;
  // A queued call waits until events are processed, so a count of 1 straight after ClearMessages
  // shows that the clearing itself let the event loop run.
  QMetaObject::invokeMethod(qApp, [&ran] { ++ran; }, Qt::QueuedConnection);
  sink.ClearMessages();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(memo.toPlainText(), "");
  sink.AddMessage("Reading module knowledge ... ");
  sink.AddMessageFmt("Exception : %s", "x");
  EXPECT_EQ(memo.toPlainText(), "Reading module knowledge ... \nException : x");
  // The report replaces the two lines added before it instead of following them, and its last line
  // gets no trailing newline.
  sink.ShowReport({"Patch", "[", "]"});
  EXPECT_EQ(memo.toPlainText(), "Patch\n[\n]");
}

TEST(MemoMessageSink, CaretIsRestoredWithoutSelectionAndAtMostAtTheEnd) {
  QPlainTextEdit memo;
  TMemoMessageSink sink(memo);
  sink.ShowReport({"0123456789", "abc"});
  // The text is "0123456789\nabc", 10 + 1 + 3 = 14 characters: 11 is the start of "abc", 14 the
  // end, 5000 is cut to 14 and -3 raised to 0.
  const struct {
    int Position;
    int Expected;
  } rows[] = {{5, 5}, {11, 11}, {14, 14}, {5000, 14}, {-3, 0}};
  for (const auto& row : rows) {
    // Selected anew for each row, since SetSelStart drops the selection; the cursor stands at 3,
    // yet SelStart must give the lower end, 1.
    QTextCursor selection = memo.textCursor();
    selection.setPosition(1);
    selection.setPosition(3, QTextCursor::KeepAnchor);
    memo.setTextCursor(selection);
    EXPECT_EQ(sink.SelStart(), 1);
    sink.SetSelStart(row.Position);
    EXPECT_EQ(memo.textCursor().position(), row.Expected) << row.Position;
    EXPECT_FALSE(memo.textCursor().hasSelection());
  }
}

TEST(OpenDialogFilter, BecomesTheToolkitsNameFilters) {
  const struct {
    const char* Filter;
    QStringList Expected;
  } rows[] = {
      {"patches / perfs (*.pch2; *.prf2)|*.pch2;*.prf2", {"patches / perfs (*.pch2; *.prf2) (*.pch2 *.prf2)"}},
      {"A|*.a|B|*.b; *.c;", {"A (*.a)", "B (*.b *.c)"}},
      {"only a description", {}},
      {"", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(QtNameFilters(row.Filter), row.Expected) << row.Filter;
}

TEST(DisplayText, ShowsUtf8AsSuchAndOtherBytesOneByOne) {
  // The literal is split before "e" because a hex escape would take that letter as another digit.
  EXPECT_EQ(DisplayText("Gr\xC3\xBC\xC3\x9F" "e"), QString::fromUtf8("Grüße"));
  // E9 followed by a space is not valid UTF-8, so each byte becomes the character of its own
  // number.
  EXPECT_EQ(DisplayText("caf\xE9 \x80"), QString::fromUtf8("café \u0080"));
  // The explicit length keeps the zero byte, where a plain literal would end.
  EXPECT_EQ(DisplayText(std::string("a\0b", 3)), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"));
}

TEST(FileNames, EveryNameConvertsBackToItsBytes) {
  for (const std::string name : {"plain/name.pch2", "B\xC3\xA4ss.pch2", "B\xE4ss.pch2", "\xFF\xC3\xA4\x80/x",
                                 "\xF0\x90\x82\x80.pch2" /* U+10080: a low surrogate of the escape range */}) {
    QString text = FileNameToQString(name);
    EXPECT_EQ(QStringToFileName(text), name) << ::testing::PrintToString(name);
  }
  EXPECT_EQ(FileNameToQString("B\xC3\xA4ss"), QString::fromUtf8("B\u00e4ss"));
}

}  // namespace
}  // namespace ps::testing
