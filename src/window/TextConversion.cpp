#include "window/TextConversion.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

namespace ps {

QString DisplayText(std::string_view text) {
  QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString unicode = decoder(bytes);
  if (!decoder.hasError()) return unicode;
  return QString::fromLatin1(bytes);
}

QString FileNameToQString(const std::string& fileName) { return QFile::decodeName(QByteArray::fromStdString(fileName)); }

std::string QStringToFileName(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

}  // namespace ps
