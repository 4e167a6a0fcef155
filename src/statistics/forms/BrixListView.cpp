/*
 * Holds a flat table of texts with an optional check mark per row and sorts it when a header is
 * clicked. The model owns the columns and rows and announces changes to them through Qt's model
 * signals, so the view follows without being told. A header click goes to ColClick, which settles
 * column, comparison and direction, then to SortRows, which reorders the stored rows themselves,
 * and last to ShowSortImage for the header mark. Row numbers therefore mean the current display
 * order and change with a sort.
 */
#include "BrixListView.h"

#include <QHeaderView>
#include <string>
#include <string_view>

#include "BaseForm.h"
#include "unt_BrixSort.h"

int TBrixRowModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children here; answering 0 keeps the table flat.
  return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TBrixRowModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TBrixRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TRow& row = FRows[static_cast<std::size_t>(index.row())];
  // A row may hold fewer texts than there are columns; the missing cells show as empty.
  if (role == Qt::DisplayRole) return index.column() < row.Texts.size() ? row.Texts[index.column()] : QString();
  if (role == Qt::CheckStateRole && Checkable && index.column() == 0) return row.Checked ? Qt::Checked : Qt::Unchecked;
  return {};
}

bool TBrixRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole || !Checkable || index.column() != 0) return false;
  // Any state other than Qt::Checked clears the mark. SetChecked emits the change signal, so none
  // is sent here.
  SetChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

QVariant TBrixRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  return FColumns[static_cast<std::size_t>(section)].Caption;
}

Qt::ItemFlags TBrixRowModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (Checkable && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

void TBrixRowModel::SetColumns(const std::vector<TBrixColumn>& columns) {
  beginResetModel();
  FColumns = columns;
  endResetModel();
}

void TBrixRowModel::AddRow(const QStringList& texts, bool checked) {
  const int r = rowCount();
  // The new row's index is the count before the insert, so with 3 rows it is 3. The row must be
  // stored between the begin and end calls to keep the view's count in step.
  beginInsertRows({}, r, r);
  FRows.push_back({texts, checked});
  endInsertRows();
}

void TBrixRowModel::Clear() {
  beginResetModel();
  FRows.clear();
  endResetModel();
}

QString TBrixRowModel::Text(int row, int column) const {
  if (row < 0 || row >= rowCount()) return {};
  const QStringList& t = FRows[static_cast<std::size_t>(row)].Texts;
  return column >= 0 && column < t.size() ? t[column] : QString();
}

void TBrixRowModel::SetText(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0) return;
  // A short row is padded before the write: setting column 4 of a row with 2 texts first adds 3
  // empty ones.
  QStringList& t = FRows[static_cast<std::size_t>(row)].Texts;
  while (t.size() <= column) t << QString();
  t[column] = text;
  const QModelIndex i = index(row, column);
  emit dataChanged(i, i, {Qt::DisplayRole});
}

bool TBrixRowModel::Checked(int row) const {
  return row >= 0 && row < rowCount() && FRows[static_cast<std::size_t>(row)].Checked;
}

void TBrixRowModel::SetChecked(int row, bool checked) {
  if (row < 0 || row >= rowCount()) return;
  FRows[static_cast<std::size_t>(row)].Checked = checked;
  const QModelIndex i = index(row, 0);
  emit dataChanged(i, i, {Qt::CheckStateRole});
}

// The column must not be negative, which ColClick checks before calling; a row too short for the
// column sorts as an empty text.
void TBrixRowModel::SortRows(int column, int kind, bool ascending) {
  std::vector<std::string> texts;
  texts.reserve(FRows.size());
  for (const TRow& row : FRows)
    texts.push_back(column < row.Texts.size() ? row.Texts[column].toStdString() : std::string());
  // The keys only point into texts, which must stay alive and unchanged until the order is
  // computed.
  const std::vector<std::string_view> keys(texts.begin(), texts.end());
  const std::vector<std::size_t> order = brix::SortedOrder(keys, kind, ascending);
  emit layoutAboutToBeChanged();
  std::vector<TRow> sorted;
  sorted.reserve(FRows.size());
  // The order lists old row indexes in their new sequence: 2, 0, 1 puts the old third row first.
  // Rows are moved out, so an index may occur only once.
  for (std::size_t k : order) sorted.push_back(std::move(FRows[k]));
  FRows = std::move(sorted);
  emit layoutChanged();
}

TBrixListView::TBrixListView(QWidget* parent) : QTableView(parent), FModel(new TBrixRowModel(this)) {
  setModel(FModel);
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  // The lambda calls the virtual ColClick, so a derived list can replace what a header click does.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { ColClick(column); });
}

void TBrixListView::SetColumns(const std::vector<TBrixColumn>& columns) {
  FModel->SetColumns(columns);
  // Widths are set after the model has its columns, because the header ignores sections that do
  // not exist yet.
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    setColumnWidth(c, columns[static_cast<std::size_t>(c)].Width);
  SortColumn = -1;
  SortAsc = false;
  SortKind = 0;
  horizontalHeader()->setSortIndicatorShown(false);
}

void TBrixListView::FitColumns() {
  const std::vector<TBrixColumn>& columns = FModel->Columns();
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    qorui::FitColumn(this, c, columns[static_cast<std::size_t>(c)].Width);
}

void TBrixListView::SetCheckable(bool on) {
  FModel->Checkable = on;
  // Checkable is a plain field that emits no signal, so the repaint is requested here.
  viewport()->update();
}

void TBrixListView::CheckAll(bool checked) {
  for (int r = 0; r < FModel->rowCount(); ++r) FModel->SetChecked(r, checked);
}

void TBrixListView::InvertChecks() {
  for (int r = 0; r < FModel->rowCount(); ++r) FModel->SetChecked(r, !FModel->Checked(r));
}

void TBrixListView::ColClick(int column) {
  if (!SortEnabled || column < 0 || column >= FModel->columnCount()) return;
  SortKind = FModel->Columns()[static_cast<std::size_t>(column)].Tag;
  // The direction is flipped first and overruled for a new column: clicking column 2, 2, then 3
  // gives ascending, descending, ascending.
  SortAsc = !SortAsc;
  if (column != SortColumn) {
    SortColumn = column;
    SortAsc = true;
  }
  FModel->SortRows(SortColumn, SortKind, SortAsc);
  ShowSortImage();
}

void TBrixListView::SetUpIdx(int index) {
  FUpIdx = index;
  ShowSortImage();
}

void TBrixListView::SetDownIdx(int index) {
  FDownIdx = index;
  ShowSortImage();
}

void TBrixListView::ShowSortImage() {
  const int image = SortAsc ? FUpIdx : FDownIdx;
  QHeaderView* h = horizontalHeader();
  if (SortColumn < 0 || (image != 0 && image != 1)) {
    h->setSortIndicatorShown(false);
    return;
  }
  h->setSortIndicatorShown(true);
  // Qt's own sorting is not switched on, so this only draws the mark and does not sort again.
  h->setSortIndicator(SortColumn, image == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}
