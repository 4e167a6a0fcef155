// TfrmResultStat "投注结果分布": how the bets of the current result spread over the values of
// one condition under a position mask, as a page (the template Soft/StatMod2.htm filled and
// written to ~temp.htm) and as a bar chart. The filter dialogs' "结果统计" opens it.
#pragma once
#include <QChart>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTextBrowser>
#include <string>

#include "FileBaseForm.h"
#include "LocSelectFrame.h"
#include "StatForm.h"
#include "unt_LotteryVar.h"
#include "unt_ResultDist.h"

class TfrmResultStat : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmResultStat(QWidget* parent = nullptr, TQorContext& ctx = QorCtx());

  // The window for the condition (the first page when no page has that name) and the mask
  // (empty: every position), counted and shown modally.
  // owner: the window it is opened from (none: the active one).
  static void Execute(const std::string& name, const std::string& mask, int helpContext, QWidget* owner = nullptr);
  // Makes Execute the filter dialogs' "结果统计".
  static void InstallService();
  // Selects the page whose trimmed caption is name; false (nothing changed) when none has it.
  bool SelectCondition(const std::string& name);
  void btnQueryClick();

  std::string DistCond;
  std::string TemplateFile;
  int32_t RecCount = 0;
  std::string StatMask;
  int32_t MinVal = StatMaxValue;
  int32_t MaxVal = StatMinValue;
  TDistribution Counts;

  QPushButton* btnQuery;  // "刷新"
  QPushButton* btnHelp;   // "帮助"
  QPushButton* btnClose;  // "关 闭"
  TLocSelect* LocSelect1;
  QTabWidget* pageStat;
  QTextBrowser* webStat;
  TStatChartView* ChartView;
  QChart* Chart1;
  // Stacked, so that one set per bar (each its own colour) still draws full-width bars.
  QStackedBarSeries* Series1;

 private:
  void ShowChart();
  void ShowPage();

  TQorContext& FCtx;
  bool FColorBars = true;
  class QBarCategoryAxis* FAxisX;
  class QValueAxis* FAxisY;
};
