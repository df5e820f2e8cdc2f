/*
 * Shows a folder's files in a filtered, sortable table beside a preview pane. OpenFolder starts a
 * lister, whose batches come back through Deliver on the window's thread and are appended to the
 * model; the table shows the model through a proxy that filters and sorts. Rows on screen are
 * therefore proxy rows and must be mapped back before an entry is looked up. A generation number,
 * raised for each listing, ties every batch to the listing it came from.
 */
#include "window/LibraryView.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "window/TextConversion.h"

namespace ps {
namespace {

// The order is the column order of the table. kStatus must stay last before kColumnCount, since it
// also sizes the array of widths for the columns in front of it.
enum TColumn { kName, kKind, kCategory, kModules, kStatus, kColumnCount };

// The widest text of each column before the status, which takes the rest.
constexpr const char* kWidestTexts[kStatus] = {"sub-folder/a patch name.pch2", "performance", "Audio In", "Modules"};

}  // namespace

int TLibraryModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(FEntries.size());
}

int TLibraryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TLibraryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TLibraryEntry& entry = Entry(index.row());
  // The status may be longer than its column.
  if (role == Qt::ToolTipRole) return index.column() == kStatus ? DisplayText(entry.Status) : FileNameToQString(entry.Path);
  if (role == Qt::TextAlignmentRole && index.column() == kModules)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  if (role == Qt::ForegroundRole && entry.Failed) return QColor(0xb0, 0x30, 0x30);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case kName: return FileNameToQString(entry.Name);
    case kKind: return QString::fromLatin1(entry.Kind.c_str());
    case kCategory: return DisplayText(entry.Category);
    // A failed file leaves the cell blank instead of claiming 0 modules. The count is handed over
    // as a number, not as text, so that sorting puts 9 before 10.
    case kModules: return entry.Failed ? QVariant() : QVariant(entry.Modules);
    case kStatus: return DisplayText(entry.Status);
    default: return {};
  }
}

QVariant TLibraryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kTitles[kColumnCount] = {"File", "Type", "Category", "Modules", "Status"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kTitles[section]) : QVariant();
}

void TLibraryModel::Reset() {
  // The reset tells the proxy and the table to drop their row mappings and selection along with
  // the entries.
  beginResetModel();
  FEntries.clear();
  endResetModel();
}

void TLibraryModel::Append(std::vector<TLibraryEntry>&& entries) {
  // An empty final batch is normal, and an insertion of no rows would announce a range that ends
  // before it starts.
  if (entries.empty()) return;
  int first = rowCount();
  // Both ends are inclusive: 10 entries added to 40 rows are announced as 40 to 49. The call must
  // come before the vector grows.
  beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
  for (TLibraryEntry& entry : entries) FEntries.push_back(std::move(entry));
  endInsertRows();
}

TLibraryView::TLibraryView(TKnowledgeSource knowledge, QWidget* parent)
    : QWidget(parent), FKnowledge(std::move(knowledge)) {
  setObjectName(QStringLiteral("LibraryView"));
  BitBtnOpenFolder = new QPushButton(QStringLiteral("Open folder..."), this);
  BitBtnOpenFolder->setObjectName(QStringLiteral("BitBtnOpenFolder"));
  connect(BitBtnOpenFolder, &QPushButton::clicked, this, [this] { ChooseFolder(); });
  EditLibraryFilter = new QLineEdit(this);
  EditLibraryFilter->setObjectName(QStringLiteral("EditLibraryFilter"));
  EditLibraryFilter->setPlaceholderText(QStringLiteral("Filter"));
  EditLibraryFilter->setClearButtonEnabled(true);
  LabelLibrary = new QLabel(QStringLiteral("No folder listed."), this);
  LabelLibrary->setObjectName(QStringLiteral("LabelLibrary"));

  FModel = new TLibraryModel(this);
  FFiltered = new QSortFilterProxyModel(this);
  FFiltered->setSourceModel(FModel);
  FFiltered->setFilterCaseSensitivity(Qt::CaseInsensitive);
  // -1 matches the filter text against every column, so a category or a status finds a file as
  // well as its name does.
  FFiltered->setFilterKeyColumn(-1);
  FFiltered->setSortRole(Qt::DisplayRole);
  connect(EditLibraryFilter, &QLineEdit::textChanged, this, [this](const QString& text) { SetFilter(text); });

  TableLibrary = new QTableView(this);
  TableLibrary->setObjectName(QStringLiteral("TableLibrary"));
  TableLibrary->setModel(FFiltered);
  TableLibrary->setSelectionBehavior(QAbstractItemView::SelectRows);
  TableLibrary->setSelectionMode(QAbstractItemView::SingleSelection);
  TableLibrary->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableLibrary->setSortingEnabled(true);
  // Enabling sorting sorts by the header's current column at once; -1 takes that back, so the
  // entries stay in the order listed until a header is clicked. It has to follow
  // setSortingEnabled.
  TableLibrary->sortByColumn(-1, Qt::AscendingOrder);
  TableLibrary->verticalHeader()->setVisible(false);
  TableLibrary->verticalHeader()->setDefaultSectionSize(TableLibrary->fontMetrics().height() + 4);
  TableLibrary->horizontalHeader()->setStretchLastSection(true);
  for (int column = 0; column < kStatus; ++column)
    TableLibrary->setColumnWidth(column, TableLibrary->fontMetrics().horizontalAdvance(kWidestTexts[column]) + 16);
  // The selection model is created by setModel, so this connection must come after it and would be
  // lost if another model were set.
  connect(TableLibrary->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // The current row becomes invalid when the list is emptied, and nothing is reported
            // then.
            if (current.isValid() && OnSelected) OnSelected(ShownPath(current.row()));
          });
  connect(TableLibrary, &QTableView::activated, this, [this](const QModelIndex& index) {
    if (index.isValid() && OnActivated) OnActivated(ShownPath(index.row()));
  });

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(2, 2, 2, 2);
  bar->addWidget(BitBtnOpenFolder);
  bar->addWidget(EditLibraryFilter, 1);
  bar->addWidget(LabelLibrary, 2);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  FSplitter->addWidget(TableLibrary);
  PanelPreview = new QWidget(FSplitter);
  PanelPreview->setObjectName(QStringLiteral("PanelPreview"));
  auto* preview = new QVBoxLayout(PanelPreview);
  preview->setContentsMargins(0, 0, 0, 0);
  FSplitter->addWidget(PanelPreview);
  FSplitter->setStretchFactor(0, 2);
  FSplitter->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(FSplitter, 1);
}

void TLibraryView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Half for the list, half for the drawing, when first shown; the reader moves the splitter from
  // there.
  if (FSplitSet || width() <= 0) return;
  // Set once a real width is known, so that showing the view again keeps the splitter where it was
  // left. A width of 901 gives 450 and 451.
  FSplitSet = true;
  FSplitter->setSizes({width() / 2, width() - width() / 2});
}

void TLibraryView::AttachPreview(QWidget* preview) {
  // Attaching the same widget again leaves the pane as it is.
  if (preview->parentWidget() == PanelPreview) return;
  PanelPreview->layout()->addWidget(preview);
  // Moving a widget to another parent hides it, so it has to be shown again.
  preview->show();
}

// The lister's thread posts to this widget, so it is joined first, while the widget and its model
// are still whole.
TLibraryView::~TLibraryView() { FLister.reset(); }

void TLibraryView::OpenFolder(const std::string& folder) {
  // Joins the earlier listing's thread before the list is emptied; batches it had already queued
  // can still arrive and are sorted out by generation.
  FLister.reset();
  FFolder = folder;
  FModel->Reset();
  FListing = true;
  // The callback captures the number by value, so it keeps naming this listing after FGeneration
  // has moved on.
  int generation = ++FGeneration;
  FLister = std::make_unique<TLibraryLister>(this, folder, FKnowledge(),
                                             [this, generation](std::vector<TLibraryEntry>&& entries, bool finished) {
                                               Deliver(generation, std::move(entries), finished);
                                             });
  ShowCount();
}

void TLibraryView::ChooseFolder() {
  QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Open folder"), FileNameToQString(FFolder));
  if (!chosen.isEmpty()) OpenFolder(ExistingFileName(chosen));
}

void TLibraryView::SetFilter(const QString& text) {
  // Serves both typing and calls from code. Setting the field emits textChanged, which enters here
  // again with equal text, so the comparison ends the recursion.
  if (EditLibraryFilter->text() != text) EditLibraryFilter->setText(text);
  FFiltered->setFilterFixedString(text);
  ShowCount();
}

void TLibraryView::Deliver(int generation, std::vector<TLibraryEntry>&& entries, bool finished) {
  // A batch queued by an earlier listing would otherwise add files of another folder to this list.
  if (generation != FGeneration) return;
  FModel->Append(std::move(entries));
  if (finished) FListing = false;
  ShowCount();
}

void TLibraryView::ShowCount() {
  // The count is filled in before the folder is joined on, so a "%1" in a folder's name stays as
  // it is.
  QString text = FileNameToQString(FFolder) + QStringLiteral(": %1 files").arg(EntryCount());
  if (ShownCount() != EntryCount()) text += QStringLiteral(", %1 shown").arg(ShownCount());
  if (FListing) text += QStringLiteral(", listing...");
  LabelLibrary->setText(text);
}

int TLibraryView::EntryCount() const { return FModel->rowCount(); }

int TLibraryView::ShownCount() const { return FFiltered->rowCount(); }

std::string TLibraryView::ShownPath(int row) const {
  // With the list sorted or filtered, row 0 on screen may be entry 17 of the model. A row outside
  // the list maps to an invalid index and yields an empty path.
  QModelIndex source = FFiltered->mapToSource(FFiltered->index(row, 0));
  return source.isValid() ? FModel->Entry(source.row()).Path : std::string();
}

void TLibraryView::SelectShown(int row) {
  // Changing the current row raises currentRowChanged, so OnSelected runs as it does for a click.
  TableLibrary->setCurrentIndex(FFiltered->index(row, 0));
}

}  // namespace ps
