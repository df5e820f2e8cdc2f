#include "window/OpenDialog.h"

#include <sys/stat.h>

#include <QFileDialog>
#include <QFileInfo>

#include "window/TextConversion.h"

namespace ps {
namespace {

// The toolkit's dialog refuses a name that it cannot find under its own decoding of names, which
// loses the bytes of a name that is not valid in the locale's encoding; the file such a name
// stands for is taken all the same.
class TFileDialog : public QFileDialog {
public:
  using QFileDialog::QFileDialog;

  void accept() override {
    QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo::exists(files.first()) && IsRegularFile(ExistingFileName(files.first())))
      QDialog::accept();
    else
      QFileDialog::accept();
  }

private:
  static bool IsRegularFile(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }
};

}  // namespace

QStringList QtNameFilters(std::string_view filter) {
  QStringList parts = DisplayText(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    filters.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  }
  return filters;
}

bool TOpenDialog::Execute(QWidget* parent) {
  TFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The descriptions already name their patterns.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(QtNameFilters(Filter));
  if (!InitialDir.isEmpty()) dialog.setDirectory(InitialDir);
  if (!FileName.isEmpty()) dialog.selectFile(FileName);

  bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  if (confirmed) FileName = dialog.selectedFiles().constFirst();
  return confirmed;
}

}  // namespace ps
