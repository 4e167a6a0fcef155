// TIssueModel: a list of draws for a grid, showing the chosen columns in the order given.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "unt_LotteryDef.h"

class TIssueModel : public QAbstractTableModel {
 public:
  enum TColumn { Issue, EndTime, Result, Sale };
  struct TColumnDef {
    TColumn Column;
    QString Title;
  };
  // The draw window's columns: 期号, 开奖日期, 开奖结果, 销售金额.
  explicit TIssueModel(QObject* parent = nullptr);
  TIssueModel(std::vector<TColumnDef> columns, QObject* parent);

  void SetIssues(TArrIssue issues);
  const TArrIssue& Issues() const { return FIssues; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<TColumnDef> FColumns;
  TArrIssue FIssues;
};
