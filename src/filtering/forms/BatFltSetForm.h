// TfrmBatFltSetBase / TfrmBatFltSet "批量过滤助手设置": chooses the draws (typed or imported on
// "指定开奖号码", a range of the history on "历史开奖号码") and the coverage rate with which a
// filter's batch assist rewrites the ranges of all its lines. The two settings are kept in
// section BatFltSet of the settings file, written on OK only.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "FileBaseForm.h"
#include "unt_Filter_Base.h"

class TfrmBatFltSetBase : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmBatFltSetBase(QWidget* parent = nullptr);

  // Runs the dialog; on OK fills the set and answers true. Cancel leaves the set unchanged.
  static bool Execute(TBatFltSet& set);
  // The form Execute runs: a TfrmBatFltSet without owner.
  static std::unique_ptr<TfrmBatFltSetBase> CreateForm();

  // The single bets of a file; false (with the reason shown) when nothing is to be added.
  virtual bool LoadChipFile(const std::string& file, std::vector<std::string>& codes) = 0;
  // The draws of the current page: lstChip's lines, or the grid's results in its order.
  std::vector<std::string> ChosenDraws() const;
  // Fills the set from the controls and the chosen draws.
  void FillSet(TBatFltSet& set) const;

  void FillIssueBoxes();
  void btnRefreshKjClick();
  void btnLoadChipClick();
  void btnInput1Click();
  void btnDelChipClick();
  void btnClearChipClick();
  void btnOKClick();
  void UpdateChipListInfo();

  int DefaultIssues = 0;

  QTabWidget* pgcDraw;
  QWidget* tabChip;  // "指定开奖号码"
  QListWidget* lstChip;
  QLabel* lblChipListInfo;
  QPushButton* btnLoadChip;   // "导入"
  QPushButton* btnInput1;     // "录入"
  QPushButton* btnDelChip;    // "删除"
  QPushButton* btnClearChip;  // "清空"
  QWidget* tabHistory;        // "历史开奖号码"
  QComboBox* cbxIssueMin;
  QComboBox* cbxIssueMax;
  QPushButton* btnRefreshKj;  // "刷新"
  QTableView* grdIssue;
  QStandardItemModel* IssueModel;
  QCheckBox* chkDeleteSup;  // "自动排除离群值"
  QSpinBox* edtOverlayRate;
  QPushButton* btnOK;      // "确定(&O)"
  QPushButton* btnCancel;  // "取消(&C)"

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool FShown = false;
};

class TfrmBatFltSet : public TfrmBatFltSetBase {
  Q_OBJECT
 public:
  using TfrmBatFltSetBase::TfrmBatFltSetBase;
  // Lines (or records of a .qor) of exactly the lottery's base positions, all of them digits.
  bool LoadChipFile(const std::string& file, std::vector<std::string>& codes) override;
};
