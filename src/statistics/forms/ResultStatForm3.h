// TfrmResultStat3 "投注结果统计": how often each two-digit combination stands as adjacent digits
// in the current bets or in a range of draws, in a sortable table that can be re-graded (重排).
// Opened for a plug-in, its "生成过滤条件" button closes it with OK and GetGroupedText turns
// the table, as the user left it, into a grade text.
#pragma once
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <string>

#include "BrixListView.h"
#include "FileBaseForm.h"

class IDrawSource;

class TfrmResultStat3 : public TfrmFileBase {
  Q_OBJECT
 public:
  // draws: where the draws come from (null: the program's data module).
  explicit TfrmResultStat3(QWidget* parent = nullptr, IDrawSource* draws = nullptr);

  void btnQueryClick();
  // "重排": dense grades over the rows in display order.
  void N1Click();
  void btnCloseClick();
  void GetGroupedText(std::string& text) const;
  std::string GetGroupedText() const;

  QComboBox* RzComboBox1;  // "投注结果", "历史数据"
  QComboBox* cbxIssueMin;
  QComboBox* cbxIssueMax;
  QPushButton* btnQuery;  // "统计"
  QPushButton* btnClose;  // "关 闭"
  QPushButton* btnHelp;   // "帮助"
  QTabWidget* pageStat;
  QWidget* TabSheet1;  // "单码出号统计", tab hidden
  QWidget* TabSheet2;  // "多码组合统计"
  TBrixListView* lvwChip;
  QMenu* PopupMenu1;
  QAction* N1;  // "重排"
  QRadioButton* rdbCode1;
  QRadioButton* rdbCode2;
  QRadioButton* rdbCode3;
  QCheckBox* chkOnlyShow;
  QComboBox* RzComboBox2;  // "直选", "组选"
  QLabel* lblOutput;
  QPushButton* btnOutput;
  QComboBox* cbxMax;
  QPushButton* RzButton1;  // "生成过滤条件", shown for a plug-in

 protected:
  void FormCreate();

 private:
  void BuildControls();
  void CountCombinations();

  IDrawSource* FDraws;
};
