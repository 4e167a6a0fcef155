// TBrixListView: the report-style list that sorts its rows by the clicked column. A column's
// Tag chooses the comparison (1 integers, 2 decimals, any other texts, unt_BrixSort.h); a second
// click on the same column reverses the order, and the header's sort mark shows the column and
// the direction. With Checkable the first column carries a check box per row.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <vector>

struct TBrixColumn {
  QString Caption;
  int Tag = 0;
  int Width = 80;
};

// The rows behind the view: texts per column and a check state per row.
class TBrixRowModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TBrixRowModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void SetColumns(const std::vector<TBrixColumn>& columns);
  const std::vector<TBrixColumn>& Columns() const { return FColumns; }
  // Appends a row (missing texts are empty).
  void AddRow(const QStringList& texts, bool checked = false);
  void Clear();
  QString Text(int row, int column) const;
  void SetText(int row, int column, const QString& text);
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  // Orders the rows by a column: kind as the column Tag.
  void SortRows(int column, int kind, bool ascending);

  bool Checkable = false;

 private:
  struct TRow {
    QStringList Texts;
    bool Checked = false;
  };
  std::vector<TBrixColumn> FColumns;
  std::vector<TRow> FRows;
};

class TBrixListView : public QTableView {
  Q_OBJECT
 public:
  explicit TBrixListView(QWidget* parent = nullptr);

  TBrixRowModel* Rows() const { return FModel; }
  // Columns with their captions, Tags and widths; the sort is forgotten.
  void SetColumns(const std::vector<TBrixColumn>& columns);
  // Widens each column to its widest text once the rows are in; a column stays at least as
  // wide as SetColumns made it.
  void FitColumns();
  void SetCheckable(bool on);
  // Checks or clears every row; Invert flips each.
  void CheckAll(bool checked);
  void InvertChecks();

  // A click on a column's header: sorts by it, ascending first, reversed on a second click.
  virtual void ColClick(int column);

  // The sort images shown on a column sorted ascending (UpIdx) or descending (DownIdx): image 0
  // is the header's up mark, 1 its down mark, any other none.
  int UpIdx() const { return FUpIdx; }
  int DownIdx() const { return FDownIdx; }
  void SetUpIdx(int index);
  void SetDownIdx(int index);

  bool SortEnabled = true;  // false: header clicks do not sort
  int SortColumn = -1;
  bool SortAsc = false;
  int SortKind = 0;

 private:
  void ShowSortImage();

  TBrixRowModel* FModel;
  int FUpIdx = 0;
  int FDownIdx = 1;
};
