#pragma once
// The library list: "Open folder..." (or a folder dropped on the window) lists every patch and
// performance file below the folder with its name, type, category, module count and status, filled
// by a thread of its own; the filter field narrows the list as one types. Selecting an entry opens
// it in the window; beside the list, the window's drawing of the file can be shown.
#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/LibraryLister.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;

namespace ps {

class TLibraryModel : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Reset();
  void Append(std::vector<TLibraryEntry>&& entries);
  const TLibraryEntry& Entry(int row) const { return FEntries[static_cast<size_t>(row)]; }

private:
  std::vector<TLibraryEntry> FEntries;
};

class TLibraryView : public QWidget {
public:
  // What a listing decodes with, asked for as each listing starts.
  using TKnowledgeSource = std::function<std::shared_ptr<const TKnowledgeSnapshot>()>;

  TLibraryView(TKnowledgeSource knowledge, QWidget* parent);
  ~TLibraryView() override;

  // Lists the folder, in place of what was listed.
  void OpenFolder(const std::string& folder);
  // Asks for a folder, then lists it.
  void ChooseFolder();
  void SetFilter(const QString& text);

  const std::string& Folder() const { return FFolder; }
  bool Listing() const { return FListing; }
  int EntryCount() const;
  int ShownCount() const;
  // The path of the entry in row of the list as shown (filtered and sorted).
  std::string ShownPath(int row) const;
  // Selects row of the list as shown, as a click does.
  void SelectShown(int row);
  // Takes the widget (the drawing) into the pane beside the list.
  void AttachPreview(QWidget* preview);

  // An entry was selected, or activated (double click, Enter).
  std::function<void(const std::string& path)> OnSelected;
  std::function<void(const std::string& path)> OnActivated;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Deliver(int generation, std::vector<TLibraryEntry>&& entries, bool finished);
  void ShowCount();

  TKnowledgeSource FKnowledge;
  std::string FFolder;
  std::unique_ptr<TLibraryLister> FLister;
  // Batches of an earlier listing that are still queued are told apart by this.
  int FGeneration = 0;
  bool FListing = false;

  TLibraryModel* FModel = nullptr;
  QSortFilterProxyModel* FFiltered = nullptr;
  QPushButton* BitBtnOpenFolder = nullptr;
  QLabel* LabelLibrary = nullptr;
  QLineEdit* EditLibraryFilter = nullptr;
  QTableView* TableLibrary = nullptr;
  QSplitter* FSplitter = nullptr;
  QWidget* PanelPreview = nullptr;
  bool FSplitSet = false;
};

}  // namespace ps
