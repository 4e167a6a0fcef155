// TfrmShotQuery "中奖查询" on TfrmBaseShotQuery: checks every bet of the current result file
// against a winning number (entered per position, or a stored draw) and lists the winning bets
// per prize grade. The winning number last entered lives in qor.ini, section "frmShotQuery",
// key LastChip.
#pragma once
#include <QAbstractTableModel>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ChipSingleFrame.h"
#include "FileBaseForm.h"
#include "unt_ShotQuery.h"

class TdmLottery;

// The rows of tmp_ShotQueryResult, fetched a page at a time (the query may find millions),
// sorted by the clicked column.
class TShotRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int PageRows = 1000;
  explicit TShotRowsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  // Binds the model to a database (null: no rows) and reads the first page.
  void Open(TdmAdoBase* dm);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  void sort(int column, Qt::SortOrder order) override;
  int64_t TotalRows() const { return FTotal; }

 private:
  void Reset();
  TdmAdoBase* FDm = nullptr;
  std::vector<shotq::TShotRow> FRows;
  int64_t FTotal = 0;
  int FSortColumn = 0;
  bool FAscending = true;
};

class TfrmBaseShotQuery : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmBaseShotQuery(QWidget* parent = nullptr);

  virtual std::string GetWinCode() { return {}; }
  virtual void SetWinCode(const std::string& /*text*/) {}
  virtual std::string RunQuery() { return {}; }
  virtual bool LoadGrades() { return false; }
  virtual void btnQueryClick() {}
  virtual void btnComplexInputClick() {}
  virtual void btnSaveClick() {}
  virtual void cbxIssueChange() {}

  QComboBox* cbxFW;  // "查询范围："
  QComboBox* cbxIssue;
  TfraChipSingle* fraChipSingle1;
  QPushButton* btnQuery;         // "中奖查询"
  QPushButton* btnComplexInput;  // "历史记录"
  QPushButton* btnSave;          // "保存结果"
  QPushButton* btnClose;         // "关 闭"
  QPushButton* btnHelp;          // "帮 助"
  QTableView* DBGrid1;
  QLabel* stpInfo;
};

class TfrmShotQuery : public TfrmBaseShotQuery {
  Q_OBJECT
 public:
  // dm null: the program's data module.
  explicit TfrmShotQuery(QWidget* parent = nullptr, TdmLottery* dm = nullptr, TQorContext& ctx = QorCtx());

  std::string GetWinCode() override;
  void SetWinCode(const std::string& text) override;
  std::string RunQuery() override;
  bool LoadGrades() override;
  void btnQueryClick() override;
  void btnComplexInputClick() override;
  void btnSaveClick() override;
  void cbxIssueChange() override;

  void done(int result) override;

  // The draw picker and the save dialog (tests replace them).
  std::function<std::optional<std::string>()> PickDraw;
  std::function<std::string(const std::string& dir, const std::string& name)> ChooseSaveFile;

  const shotq::TArrWinMod& Grades() const { return FGrades; }
  TShotRowsModel* Model() const { return FModel; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TQorContext& FCtx;
  TdmLottery* FDm;
  shotq::TArrWinMod FGrades;
  TShotRowsModel* FModel;
};
