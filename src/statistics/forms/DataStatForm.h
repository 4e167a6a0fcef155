// TfrmDataStat "数据统计": the omission statistics of one draw feature at a time over an issue
// range and the whole history. The features (the TCodeLost family) are listed in a tree; the
// table sorts by any column. The window lives until the program ends (closing only hides it);
// a later use shows it again as a new one would stand.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "BaseForm.h"
#include "BrixListView.h"
#include "unt_CodeLost.h"

class IDrawSource;

class TfrmDataStat : public TfrmBase {
  Q_OBJECT
 public:
  // draws: where the draws come from (null: the program's data module).
  explicit TfrmDataStat(QWidget* parent = nullptr, IDrawSource* draws = nullptr);
  ~TfrmDataStat() override;

  // The window kept from an earlier use (renewed when hidden), else a new parentless one,
  // deleted when the program quits.
  static TfrmDataStat* Open();
  // Back to what a new window holds: the issue range of the current lottery and draws, the
  // tree built again at the next show, no rows.
  void Renew();

  // The tree click and "统计": runs the statistic of the selected node.
  void tvwStatClick();
  void RzButton1Click();
  void RzButton2Click();
  void btnCloseClick();
  // The statistic a node holds; null for a group.
  codelost::TCodeLost* StatOf(QTreeWidgetItem* node) const;

  QPushButton* RzButton1;  // "全部展开"
  QPushButton* RzButton2;  // "全部合并"
  QTreeWidget* tvwStat;
  QWidget* pnlControl;
  QComboBox* cbxFrom;
  QComboBox* cbxTo;
  QPushButton* btnQuery;  // "统计"
  QPushButton* btnClose;  // "关 闭"
  TBrixListView* BrixListView1;
  QWidget* pnlDesc;
  QLabel* lblNote;

 protected:
  void FormCreate();
  void FormShow();
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  void BuildTree();
  void FillList(const codelost::TCodeLost& stat);

  IDrawSource* FDraws;
  std::vector<std::unique_ptr<codelost::TCodeLost>> FStats;
  bool FTreeBuilt = false;
};
