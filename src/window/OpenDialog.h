#pragma once
// The open-file dialog: keeps its file name and directory between uses and takes its filter in the
// "description|patterns|description|patterns" form (patterns separated by ";").
#include <QObject>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

class QWidget;

namespace ps {

// The filter as the toolkit's list of "description (pattern pattern)" entries.
QStringList QtNameFilters(std::string_view filter);

class TOpenDialog : public QObject {
public:
  explicit TOpenDialog(QObject* parent) : QObject(parent) {}

  // Shows the dialog modally; on confirmation FileName holds the chosen file and the result is
  // true. A cancelled dialog changes nothing.
  bool Execute(QWidget* parent);

  std::string Filter;
  QString FileName;
  QString InitialDir;
};

}  // namespace ps
