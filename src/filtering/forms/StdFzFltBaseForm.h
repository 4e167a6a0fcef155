// TfrmStdFzFltBase "分组过滤": the list dialog for conditions on a group of positions with a
// range. A line is "D|" or "K|", the position mask ("Y"/"n" per shown position), ":" and the
// range text (GetRangeText; the base writes "min-max"). Kinds that add a condition name or
// other parts to the range override GetRangeText and SetRangeText.
//
// The constructor shows the current lottery's positions through this class's ShowTeams; a
// kind that overrides ShowTeams calls its own in its constructor.
#pragma once
#include <QComboBox>
#include <QRadioButton>
#include <array>
#include <string>

#include "SupFltBaseForm.h"

class TfrmStdFzFltBase : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmStdFzFltBase(QWidget* parent = nullptr);

  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;

  // ---- virtual operations, continuing TfrmSupFltBase's list ----
  // The part after the mask and ":": "min-max" from cbxMin and cbxMax.
  virtual std::string GetRangeText();
  // Selects the bounds of "min-max" by item text (nothing when "-" is missing or first).
  virtual void SetRangeText(const std::string& text);
  // Position box i and its label are shown when i <= count.
  virtual void ShowTeams(int count);
  // ---- end of the list ----

  // "Y" or "n" per shown position box.
  std::string GetTeamMask() const;
  // Box i checked when letter i is "Y" (at most 7 letters).
  void SetTeamMask(const std::string& mask);
  // Selects lower and upper of "min-max" in cbxMin and cbxMax by item text.
  void SelectBounds(const std::string& range);

  std::array<QCheckBox*, 7> chkTeam;  // chkTeam1 .. chkTeam7, "01" .. "07"
  std::array<QLabel*, 7> lblBit;      // lblBit1 .. lblBit7, "第1位" .. "第7位"
  QToolButton* btnSelectFirst;        // "选"
  QComboBox* cbxMin;
  QLabel* lblRange;
  QComboBox* cbxMax;
  QRadioButton* radDel;        // "滤除　符合条件投注"
  QRadioButton* radKeep;       // "保留"
  QPushButton* ResultCalcbtn;  // "结果统计"
  QPushButton* ErrButton;      // "容错助手", hidden

 public slots:
  // "过滤助手": the filter assistant on GetAssistCond; its range selects the bounds.
  void btnHisFltClick() override;
  // "选": every box takes the opposite of box 1.
  virtual void btnSelectFirstClick();
  // "结果统计": the bet-result distribution of the dialog's condition and mask.
  virtual void ResultCalcbtnClick();
  virtual void ErrButtonClick() { QorErrHelpBtnClick(); }
};
