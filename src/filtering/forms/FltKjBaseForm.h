// TfrmFltKjBase "开奖过滤": the base of the dialogs whose filters depend on the stored draw
// history. It shows every draw of the current lottery beside the kind's controls (which go
// on tabFilter above the grid), hides the .flt buttons and limits the own tolerance to 0-4.
#pragma once
#include <QAbstractTableModel>
#include <QTableView>

#include "FltBaseForm.h"
#include "unt_LotteryDef.h"

// The draws for the grid: issue and result, in the order given.
class TKjHisModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetIssues(TArrIssue issues);
  const TArrIssue& Issues() const { return FIssues; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TArrIssue FIssues;
};

class TfrmFltKjBase : public TfrmFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltKjBase(QWidget* parent = nullptr);

  // Loads every draw of the current lottery into the grid, ascending by issue.
  virtual void ShowIssueGrid();

  QLabel* lblKjNote;
  QTableView* dbgKJHis;
  TKjHisModel* dsrKJHis;

 protected:
  void FormShow() override;
};
