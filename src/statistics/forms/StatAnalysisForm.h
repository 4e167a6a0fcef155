// TFrmResultAnalysis "投注结果分析-号码频率": per position of the current lottery, a bar chart of
// how often each digit stands at that position in the current result file, over all bets or a
// range of records.
#pragma once
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QStatusBar>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "BaseForm.h"

class TStatChartView;

class TFrmResultAnalysis : public TfrmBase {
  Q_OBJECT
 public:
  explicit TFrmResultAnalysis(QWidget* parent = nullptr);

  // One page with its chart and ten counters per position.
  void CreateCharts(int positions);
  void btnStatClick();
  // Both radio buttons: the range edits take input only for a range.
  void rbnAllChipClick();
  // Both edits: digits and backspace only.
  static bool edtLastChipKeyPress(int key, const QString& text);

  std::vector<std::array<int64_t, 10>> Counts;
  std::vector<QChart*> Charts;
  int64_t ChipCount = 0;

  QPushButton* btnStat;    // "统  计"
  QPushButton* btnCancel;  // "取  消"
  QRadioButton* rbnAllChip;
  QRadioButton* rbnSelectRange;
  QLineEdit* edtFirstChip;
  QLineEdit* edtLastChip;
  QStatusBar* StatusBar1;
  QLabel* pnl1;
  QLabel* pnl2;
  QLabel* pnl3;
  QLabel* pnl4;
  QTabWidget* RzPageControl1;
  QPixmap Image1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
};
