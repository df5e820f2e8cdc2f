/*
 * Converts text and file names between bytes and QString, keeping file name bytes that do not
 * decode. FileNameToQString and QStringToFileName are a pair built on the same escape range, and
 * ExistingFileName uses the second before it searches folders.
 */
#include "window/TextConversion.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include "common/Utf8.h"

namespace ps {
namespace {

// These are 0xDC00 plus the bytes 0x80 to 0xFF. Valid UTF-16 has no low surrogate on its own, so
// an escape cannot be mistaken for real text.
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// A character that stands for a byte: a low surrogate of that range without its high one.
bool IsEscapedByte(const QString& text, qsizetype i) {
  char16_t c = text[i].unicode();
  // U+1F480 is stored as D83D DC80; its second half lies in the range but follows a high
  // surrogate, so it is not an escape.
  return c >= kFirstEscape && c <= kLastEscape && (i == 0 || !text[i - 1].isHighSurrogate());
}

bool Exists(const std::string& fileName) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return ::lstat(fileName.c_str(), &info) == 0;
}

}  // namespace

QString DisplayText(std::string_view text) {
  QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  return IsValidUtf8(text) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QString FileNameToQString(const std::string& fileName) {
  QByteArray bytes = QByteArray::fromStdString(fileName);
  QString text = QFile::decodeName(bytes);
  if (QFile::encodeName(text) == bytes) return text;
  QString escaped;
  for (size_t at = 0; at < fileName.size();) {
    size_t length = Utf8SequenceLength(fileName, at);
    if (length == 0) {
      // The byte 0xE9 becomes U+DCE9, and QStringToFileName subtracts 0xDC00 to get it back.
      escaped += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(fileName[at])));
      ++at;
    } else {
      escaped += QString::fromUtf8(fileName.data() + at, static_cast<qsizetype>(length));
      at += length;
    }
  }
  return escaped;
}

std::string QStringToFileName(const QString& fileName) {
  std::string bytes;
  qsizetype runStart = 0;
  auto endRun = [&](qsizetype end) {
    bytes += QFile::encodeName(fileName.mid(runStart, end - runStart)).toStdString();
    // Skips the escape itself, which the loop appends as a byte.
    runStart = end + 1;
  };
  for (qsizetype i = 0; i < fileName.size(); ++i) {
    if (!IsEscapedByte(fileName, i)) continue;
    endRun(i);
    bytes.push_back(static_cast<char>(fileName[i].unicode() - 0xDC00));
  }
  endRun(fileName.size());
  return bytes;
}

std::string ExistingFileName(const QString& fileName) {
  std::string bytes = QStringToFileName(fileName);
  QFileInfo info(fileName);
  // The last test ends the recursion at "/" or ".", whose path is the name itself.
  if (Exists(bytes) || info.fileName().isEmpty() || info.path() == fileName) return bytes;
  // The folder's own name may have lost bytes too, so it is resolved first.
  std::string folder = ExistingFileName(info.path());
  std::string found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (QFile::decodeName(entry->d_name) != info.fileName()) continue;
      found = (folder.empty() || folder.back() != '/' ? folder + "/" : folder) + entry->d_name;
      break;
    }
    ::closedir(dir);
  }
  // With no match the plain conversion is returned, so a name for a new file passes through.
  return found.empty() ? bytes : found;
}

}  // namespace ps
