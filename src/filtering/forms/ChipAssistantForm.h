// TfrmChipAssistant "投注助手": the statistics window the bet-entry frame's "图" opens. Beside the
// statistics base window it has a group per position (grpCode<i>) with that position's charts:
// 号码走势图, 号码奇偶走势图, 号码大小走势图 and 号码质合走势图. There is one, named
// "frmChipAssistant", found again and reused (Open).
#pragma once
#include <QLabel>
#include <QToolButton>
#include <string>
#include <vector>

#include "StatForm.h"

// One group of the group bar: a header that expands it and the buttons of its items.
class TChipChartGroup : public QWidget {
  Q_OBJECT
 public:
  TChipChartGroup(const QString& caption, QWidget* parent);
  QToolButton* AddItem(const QString& caption);
  void SetExpanded(bool on);
  bool Expanded() const;

  QToolButton* Header;

 private:
  QWidget* FBody;
};

class TfrmChipAssistant : public TfrmStat {
  Q_OBJECT
 public:
  explicit TfrmChipAssistant(QWidget* parent = nullptr);

  // The program's bet assistant: the window named "frmChipAssistant", created when there is none
  // (a top-level window that lives until the program ends or it is deleted).
  static TfrmChipAssistant* Open();
  // The existing one, or null.
  static TfrmChipAssistant* Find();

  // Expands the position's group and shows its trend chart (code 11010 + position).
  void ShowCodeChart(int position);
  // The base's statistic, then the explanation of the chart's two lines.
  void BuildPage(int32_t code) override;
  // The explanation below a chart of the code.
  static std::string ChartInfo(int32_t code);

  QWidget* pnlGroups;                     // the group bar
  std::vector<TChipChartGroup*> grpCode;  // grpCode1 ..
  QWidget* Panel3;
  QLabel* lblInfo;

 protected:
  void FormShow() override;

 private:
  void ShowGroups();
};
