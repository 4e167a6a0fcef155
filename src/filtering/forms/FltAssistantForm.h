// TfrmFltAssistant "过滤助手": the statistics window that shows one condition's value on every
// past draw of the issue range, with its smallest, largest and average value; "返回设置" hands
// the smallest and largest back as the condition's range. TFltAssistant runs it in its three
// modes: a condition by name, a dialog's IHelp value, a dialog's IHtml match table.
// TAssistPanel is the side panel the filter and tolerance assistants share.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <string>

#include "StatForm.h"
#include "unt_LotteryVar.h"

// "过滤项：", "最小值：", "最大值：", "平均值：", the draw grid and the three buttons.
class TAssistPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TAssistPanel(QWidget* parent);
  // The grid shows the draws (issue and result), in the given order.
  void LoadDraws(const TArrIssue& draws);

  QLabel* lblFltName;
  QLabel* lblFltMin;
  QLabel* lblFltMax;
  QLabel* lblFltAvg;
  QLabel* lblFltAvgCaption;
  QTableView* dbgKJHis;
  QStandardItemModel* KJHisModel;
  QPushButton* btnOK;     // "返回设置"
  QPushButton* btnClose;  // "关闭"
  QPushButton* btnHelp;   // "帮助"
};

// Puts the panel left of the statistics window's page and chart; "返回设置" accepts the window,
// "关闭" rejects it, "帮助" shows the topic that helpContext answers.
TAssistPanel* AddAssistPanel(TfrmStat* form, std::function<int()> helpContext);

class TfrmFltAssistant : public TfrmStat {
  Q_OBJECT
 public:
  explicit TfrmFltAssistant(QWidget* parent = nullptr);

  // The statistic of a dialog's caption and condition (set the interface first).
  void SetCondition(const std::string& name, const std::string& condition);
  // A negative code stands for StatCode; a negative StatCode shows nothing.
  void BuildPage(int32_t code) override;
  // The statistic, then the draw grid and the three values.
  void btnQueryClick() override;
  // "min-max" of the last refresh; empty when no draw was measured.
  std::string RangeText() const;

  int32_t PanelMode = 0;  // 0: the one-condition view, the only one used
  int HelpContext = 0;

  TAssistPanel* Panel;
  QLabel* lblFltName;
  QLabel* lblFltMin;
  QLabel* lblFltMax;
  QLabel* lblFltAvg;
  QTableView* dbgKJHis;

 private:
  bool FMeasured = false;
};

class TFltAssistant {
 public:
  TFltAssistant() = delete;
  // The value mode: the range on "返回设置", else empty.
  static std::string Execute(const std::string& name, const std::string& condition, int helpContext);
  // The match table of a dialog's line; answers nothing.
  static void ShowHistory(IHtml* face, const std::string& name, const std::string& line);
  // The interface-value mode. On "返回设置" the range also goes, as the range message, to the
  // window titled name.
  static std::string ExecuteForWindow(IHelp* face, const std::string& name, const std::string& line, int helpContext);
};
