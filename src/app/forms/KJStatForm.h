// TfrmKJStat "开奖数据分析": the draw-history statistics window on the statistics base window.
// It adds an information line under the page or chart, a group bar of statistics and the export
// of every statistic as web pages. There is one, named "frmKJStat", found again and reused.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "ChipAssistantForm.h"
#include "StatForm.h"

class TfrmKJStat : public TfrmStat {
  Q_OBJECT
 public:
  explicit TfrmKJStat(QWidget* parent = nullptr);

  // The window named "frmKJStat", created when there is none (it lives until the program ends).
  static TfrmKJStat* Open();
  static TfrmKJStat* Find();

  // The base's statistic, then the information line.
  void BuildPage(int32_t code) override;
  // "网页生成": every statistic as a page under the data folder's Soft/www/; answers the pages
  // written and shows the summary when there is more than one.
  int btnCreateWWWClick();
  // The first statistic of the first group.
  void ShowFirst();

  QWidget* pnlGroups;
  std::vector<TChipChartGroup*> Groups;  // "常规数据分析", "走势图分析"
  QWidget* pnlInfo;
  QLabel* lblInfo;
  QWidget* Panel3;
  QPushButton* btnCreateWWW;  // "网页生成"

 protected:
  void FormShow() override;
};
