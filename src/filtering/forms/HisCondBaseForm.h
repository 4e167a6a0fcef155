// TfrmHisCondBase "历史过滤条件生成": the base of the history-condition generators. The user
// picks past draws (page "历史开奖号码") or typed-in or imported bets (page "指定开奖号码"),
// sets what to keep on the generator's own pages (in pnlSetting), presses
// "生成过滤条件 =>", and the lines of lstFilter go back to the filter dialog that opened it.
//
// A generator class gives a factory (its CreateForm) and its BuildConditions; Execute runs
// one form modally and deletes it as soon as the run ends. The line rules are in
// unt_HisCondLogic.h.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrixListView.h"
#include "FileBaseForm.h"
#include "unt_LotteryDef.h"

class IDrawSource;

class TfrmHisCondBase : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmHisCondBase(QWidget* parent = nullptr);

  using TFormFactory = std::function<std::unique_ptr<TfrmHisCondBase>(QWidget* parent)>;
  // Creates the form, sets the prefix and a help context above 0, runs it modally: true and
  // the lines of lstFilter (repeats removed when chkIsDelRepeatFlt is checked) on OK, false
  // and no line on cancel. The form is gone when it returns.
  static bool Execute(const TFormFactory& createForm, const std::string& prefix, int helpContext, std::string& lines);

  // ---- virtual operations, in this order ----
  // The checked codes of the active page, trimmed, joined by CR LF.
  virtual std::string GetSelectedCodes();
  // The lines of a file to import; false (after the reason is shown) for a refused file.
  virtual bool LoadChipFile(const std::string& file, std::vector<std::string>& list) = 0;
  // The lines for SelCodes.
  virtual void BuildConditions(std::vector<std::string>& lines) = 0;
  virtual bool CanCreate() { return true; }
  virtual void SetupPages() {}
  // ---- end of the list ----

  // The lines OK hands back.
  std::string ResultLines() const;
  // Runs the form modally after the caller set it up; see Execute.
  bool RunModal(int helpContext, std::string& lines);

  std::string LinePrefix;
  TArrIssue Issues;
  std::vector<std::string> SelCodes;
  // Where "刷新" reads the draws; the program's data module unless set.
  IDrawSource* DrawSource = nullptr;
  int HelpContext = 0;

  QLabel* lblTitle;  // "历史过滤条件生成"
  QLabel* lblDesc;
  QTabWidget* pgcCode;
  QWidget* tabRec;  // "历史开奖号码"
  QComboBox* cbxIssueMin;
  QComboBox* cbxIssueMax;
  QPushButton* btnQuery;  // "刷新"
  TBrixListView* lvwRec;  // 选, 期号, 开奖号码
  QWidget* tabChip;       // "指定开奖号码"
  QListWidget* lstChip;
  QLabel* lblChipListInfo;
  QPushButton* btnDelChip;     // "删除"
  QPushButton* btnClearChip;   // "清空"
  QPushButton* btnLoadChip;    // "导入"
  QPushButton* btnCheckAll;    // "全选"
  QPushButton* btnUnCheckAll;  // "全清"
  QPushButton* btnInverse;     // "反选"
  QWidget* pnlSetting;         // the generator's pages
  QPushButton* btnCreateFlt;   // "生成过滤条件 =>"
  QLabel* lblFilter;           // "过滤条件生成结果："
  QListWidget* lstFilter;
  QPushButton* btnClearFlt;  // "清空"
  QCheckBox* chkIsDelRepeatFlt;
  QPushButton* btnHelp;    // "帮 助"
  QPushButton* btnOK;      // "确定(&O)"
  QPushButton* btnCancel;  // "取消(&C)"

 public slots:
  virtual void btnQueryClick();
  virtual void btnLoadChipClick();
  virtual void btnCreateFltClick();
  virtual void btnOKClick();
  // Checks (1), clears (0) or inverts (2) the rows of the active page's list.
  void CheckRows(int mode);

 protected:
  // The issue pickers, then "刷新".
  virtual void FormShow();
  void showEvent(QShowEvent* e) override;
  void FillIssueRange();
  void UpdateChipListInfo();
  IDrawSource* Source() const;

 private:
  bool FShown = false;
};
