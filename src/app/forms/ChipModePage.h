// TfraChipMode: the bet-mode page "原单处理" of the main window: the eight mode buttons with
// their parameter controls, and chkDoChip (regenerate the bets before a filter run).
//
// The page turns its controls into the generator's Mode and Settings (ReadChipSettings) and
// back (ShowChipSettings). The window gives it the compound of its bet-entry frame and the
// settings dialogs of the modes 分组胆拖, 分组叠加 and 冷号注水 (the program's own by default);
// a button without a dialog stays disabled.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <string>

#include "BaseFrame.h"
#include "unt_Chip_Base.h"
#include "unt_FilterRun.h"
#include "unt_LotteryVar.h"

// The windows the mode buttons open. Texts in and out are the edits' texts; each answers true
// when the user accepted.
struct TChipModeDialogs {
  // "分组胆拖设置" with the current lines; on OK the lines, CR LF between them.
  std::function<bool(QWidget* parent, std::string& text)> FZDTSet;
  // "分组叠加设置" with the compound shown in its bet-entry frame.
  std::function<bool(QWidget* parent, const std::string& compound, std::string& text)> FZDJSet;
  // "冷号注水": the compound's digits are not offered; the cold condition in and out.
  std::function<bool(QWidget* parent, const std::string& compound, std::string& text)> CoolImmit;
};

// The program's own dialogs TfrmFZDTSet, TfrmFZDJSet and TfrmCoolImmit, shown modally.
TChipModeDialogs StandardChipModeDialogs();

class TfraChipMode : public TfraBase {
  Q_OBJECT
 public:
  explicit TfraChipMode(TQorContext& ctx = QorCtx(), QWidget* parent = nullptr);

  // The mode name of the checked button, tested in the order 普通胆拖 .. 标准注水; "冷号注水"
  // when none of those seven is checked.
  std::string GetChipModeName() const;
  // The parameter text of a mode; false for 全排列 and unknown modes (the generator's
  // Settings then stay as they were).
  bool GetModeSettings(const std::string& mode, std::string& settings) const;

  // The window's bet settings with this page's mode and its parameter text.
  TChipSettingsInput ChipSettingsInput(const std::string& issue, const std::string& chipText) const;
  // Issue, CurChipText := chipText, then (unless it has an empty position "#") the compound,
  // the current result file, mode and settings; the answer is the generator's CheckSettings.
  bool ReadChipSettings(TChipBase& gen, const std::string& issue, const std::string& chipText);
  // The mode part of loading bet settings: checks the generator's mode and shows its settings.
  void ShowChipSettings(const TChipBase& gen);

  // The window's GetChipText, read by the dialog buttons (they set CurChipText).
  void SetChipTextSource(std::function<std::string()> source) { FChipText = std::move(source); }
  void SetDialogs(TChipModeDialogs dialogs);

  QRadioButton* rdbPTDT;       // "普通胆拖"
  QRadioButton* rdbFZDT;       // "分组胆拖"
  QRadioButton* rdbFZDJ;       // "分组叠加"
  QRadioButton* rdbBZSS;       // "标准缩水" (hidden)
  QRadioButton* rdbQPL;        // "全排组合 （中N保N）"
  QRadioButton* rdbJDSS;       // "加胆缩水 （中N保N-1）" (hidden)
  QRadioButton* rdbStdImmit;   // "标准注水"
  QRadioButton* rdbCoolImmit;  // "冷号注水", checked at start
  QComboBox* cbxFirstShotMin;
  QComboBox* cbxFirstShotMax;
  QLineEdit* edtFZDT;
  QPushButton* btnFZDT;
  QLineEdit* edtFZDJ;
  QPushButton* btnFZDJ;
  QComboBox* cbxBZSS;
  QLineEdit* edtJDSS;
  QComboBox* cbxShotMin;
  QComboBox* cbxShotMax;
  QLineEdit* edtCoolImmit;
  QPushButton* btnCoolImmit;
  QCheckBox* chkDoChip;  // "使用原单处理对投注复式进行处理", checked at start
  QLabel* lblChipMod;    // "原式：" and the count of the last bet run's compound

 signals:
  // The user changed the mode or one of its parameters.
  void Modified();

 protected:
  // Every mode button: the checked mode's parameter controls are enabled, the others' not.
  void rdbPTDTClick();
  void btnFZDTClick();
  void btnFZDJClick();
  void btnCoolImmitClick();
  void cbxFirstShotMinChange();

 private:
  std::string CurrentChipText();

  TQorContext& FCtx;
  std::function<std::string()> FChipText;
  TChipModeDialogs FDialogs;
};
