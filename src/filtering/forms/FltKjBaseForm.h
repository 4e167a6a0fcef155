// TfrmFltKjBase "开奖过滤": the base of the dialogs whose filters depend on the stored draw
// history. It shows every draw of the current lottery beside the kind's controls (which go
// on tabFilter above the grid), hides the .flt buttons and limits the own tolerance to 0-4.
#pragma once
#include <QAbstractTableModel>
#include <QTableView>

#include "FltBaseForm.h"
#include "IssueModel.h"
#include "unt_LotteryDef.h"

class TfrmFltKjBase : public TfrmFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltKjBase(QWidget* parent = nullptr);

  // Loads every draw of the current lottery into the grid, ascending by issue.
  virtual void ShowIssueGrid();

  QLabel* lblKjNote;
  QTableView* dbgKJHis;
  TIssueModel* dsrKJHis;  // issue and result

 protected:
  void FormShow() override;
};
