/*
 * Serves a list of draws to a Qt view as a read-only table. The columns are fixed at construction;
 * a cell is found by taking the row's draw and then the field its column definition names, so the
 * order shown need not follow the enum. New draws replace the whole list at once.
 */
#include "IssueModel.h"

#include "AdoBaseDM.h"

TIssueModel::TIssueModel(QObject* parent)
    : TIssueModel({{Issue, "期号"}, {EndTime, "开奖日期"}, {Result, "开奖结果"}, {Sale, "销售金额"}}, parent) {}

TIssueModel::TIssueModel(std::vector<TColumnDef> columns, QObject* parent)
    : QAbstractTableModel(parent), FColumns(std::move(columns)) {}

void TIssueModel::SetIssues(TArrIssue issues) {
  // The reset pair must enclose the swap, so that attached views drop their old indexes.
  beginResetModel();
  FIssues = std::move(issues);
  endResetModel();
}

int TIssueModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(FIssues.size());
}

int TIssueModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TIssueModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
    return {};
  const TLotIssueInfo& d = FIssues[static_cast<size_t>(index.row())];
  switch (FColumns[static_cast<size_t>(index.column())].Column) {
    case Issue:
      return QString::fromStdString(d.Issue);
    case EndTime:
      // A date of 0 leaves the cell blank.
      return d.EndTime == 0 ? QString() : QString::fromStdString(qordb::DateToText(d.EndTime));
    case Result:
      return QString::fromStdString(d.Result);
    case Sale:
      return d.Sale;
  }
  return {};
}

QVariant TIssueModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(section, orientation, role);
  return section >= 0 && section < columnCount() ? FColumns[static_cast<size_t>(section)].Title : QVariant();
}
