#pragma once
// Texts between the core (bytes) and the toolkit (Unicode).
#include <QString>
#include <string>
#include <string_view>

namespace ps {

// Report and message text: UTF-8 when it is valid UTF-8, otherwise one character per byte, so
// that names stored in a single-byte code page still show every byte.
QString DisplayText(std::string_view text);

// File names in the local file system encoding.
QString FileNameToQString(const std::string& fileName);
std::string QStringToFileName(const QString& fileName);

}  // namespace ps
