#pragma once
// Texts between the core (bytes) and the toolkit (Unicode).
#include <QString>
#include <string>
#include <string_view>

namespace ps {

// Report and message text: UTF-8 when it is valid UTF-8, otherwise one character per byte, so
// that names stored in a single-byte code page still show every byte.
QString DisplayText(std::string_view text);

// File names are the file system's bytes. A name that the locale's encoding takes and gives back
// unchanged is that text; in any other (old libraries have ISO 8859-1 names) every byte that does
// not decode becomes a character of its own, U+DC80 to U+DCFF, so that each name converts back to
// its very bytes.
QString FileNameToQString(const std::string& fileName);
std::string QStringToFileName(const QString& fileName);

// The file that a name the toolkit decoded stands for (the file dialog's choice, an argument of the
// program). The toolkit loses the bytes that do not decode; a name that leads to no file is looked
// up among the entries of its folder.
std::string ExistingFileName(const QString& fileName);

}  // namespace ps
