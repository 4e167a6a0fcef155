// TfrmBaseLotteryData: the draw list of the current lottery and its editing ("彩票数据维护").
// TfrmLotteryData (LotteryDataForm.h) adds the draw-record text import and export.
#pragma once
#include <QAbstractTableModel>
#include <string>

#include "AdoBaseDM.h"
#include "FileBaseForm.h"
#include "IssueModel.h"
#include "unt_LotteryDef.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TdmLottery;

class TfrmBaseLotteryData : public TfrmFileBase {
  Q_OBJECT
 public:
  // dm null: the program's data module.
  explicit TfrmBaseLotteryData(QWidget* parent = nullptr, TdmLottery* dm = nullptr);

  // Re-reads the draws and returns the selection to the row number it had (or the last row).
  virtual void RefreshData();
  virtual int ImportRecords(const std::string& fileName) = 0;
  virtual int ExportRecords(const std::string& fileName) = 0;
  // The insertion / update of the edited draw; empty when the sales amount is no integer.
  virtual TSqlCommand GetInsertSQL();
  virtual TSqlCommand GetUpdateSQL();
  // The Result of the current row.
  virtual std::string GetCurResult();

  // The edited issue: the year combo's text followed by the number combo's.
  std::string EditedIssue() const;
  // The edited result as it is stored ("1234+5" of a 4+1 lottery as 12345).
  std::string EditedResult() const;
  // Picker use: "确 定" shown, closing the window with acceptance.
  void SetPickerMode(bool on);

  QWidget* pnlTop;
  QLabel* lblLotteryName;
  QPushButton* btnOK;
  QPushButton* btnClose;
  QPushButton* btnHelp;
  QTabWidget* pageData;
  QComboBox* cbxIssueYear;
  QComboBox* cbxIssueID;
  QDateEdit* dtpEnd;
  QLineEdit* edtResult;
  QLineEdit* edtSale;
  QPushButton* btnAdd;
  QPushButton* btnReplace;
  QPushButton* btnDelete;
  QPushButton* btnInputRec;
  QPushButton* btnOutputRec;
  QPushButton* btnClear;
  QTableView* dbgrdKjResult;
  TIssueModel* qryIssue;

 public slots:
  void btnAddClick();
  void btnReplaceClick();
  void btnDeleteClick();
  void btnClearClick();
  void btnInputRecClick();
  void btnOutputRecClick();
  void btnHelpClick();

 protected:
  void showEvent(QShowEvent* e) override;
  TdmLottery* Dm() const { return FDm; }
  // The row's fields into the edit controls.
  void qryIssueAfterScroll(int row);
  int CurrentRow() const;

 private:
  // The sales text as an integer; false (with the warning, focus on the field) when it is none.
  bool SaleValue(int32_t& sale);
  // Runs an edit of the draw history; afterwards drops the omissions from the issue on.
  bool RunEdit(const TSqlCommand& cmd, const std::string& issue, bool needRow);
  TdmLottery* FDm;
};
