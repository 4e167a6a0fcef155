// TfrmFltBase "高级过滤": the base of every filter dialog, built in or in a plug-in. It holds
// the tolerance row (本级容错 and the hidden 超容错), the .flt load and save, the simulate page
// (hidden here; a dialog that offers it calls pageFlt->setTabVisible(1, true)), Cancelled and
// the receiver of the range message (RangeMessage.h).
//
// A kind's dialog puts its controls on tabFilter (its layout() is a QVBoxLayout), implements
// GetFltStr/SetFltStr (its own lines without the tolerance lines) and CreateFilter, and is used
// by its filter's Setup like this:
//   dlg.setWindowTitle(Name); dlg.LoadCondition(FilterStr); dlg.exec();
//   if (!dlg.Cancelled) FilterStr = dlg.GetCondition();
//
// The condition state behind the controls is plain logic (unt_FltDlgLogic.h); the click
// handlers are virtual so the plug-ins' build can route them through its callback interface.
// Controls keep their names as objectName. Filling controls from code runs no user handler.
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "FileBaseForm.h"
#include "unt_Filter_Base.h"
#include "unt_FltDlgLogic.h"
#include "unt_IHelp.h"

// A label that reports a click (Label6 "≤本级容错≤").
class TClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TClickLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// The windows of other units that the dialog bases open. The unit that builds a window sets
// its entry once at start; until then the button that would open it stays disabled.
struct TFltDlgServices {
  // "历史": the draw-history window as a picker; true and the chosen draw's result on OK.
  std::function<bool(QWidget* parent, std::string& result)> PickDraw;
  // "过滤助手" (TFltAssistant.Execute): caption, condition, help context -> "min-max", empty on cancel.
  std::function<std::string(const std::string& name, const std::string& cond, int helpContext)> FltAssistant;
  // TFltAssistant.ExecuteForWindow: the chart of a dialog's IHelp value -> "min-max", empty on cancel.
  std::function<std::string(IHelp* help, const std::string& name, const std::string& line, int helpContext)>
      ExecuteForWindow;
  // TFltAssistant.ShowHistory: which past draws a dialog's line fits, through its IHtml.
  std::function<void(IHtml* html, const std::string& name, const std::string& line)> ShowHistory;
  // "容错助手" (TfrmFltErrAssistant.Execute) on a prepared filter -> "min-max", empty on cancel.
  std::function<std::string(TFilter& filter, const std::string& name, int helpContext)> ErrAssistant;
  // "▲批量过滤助手": the batch-filter settings dialog; true on OK with the set filled.
  std::function<bool(TBatFltSet& set)> BatFltSet;
  // "结果统计": the bet-result distribution "投注结果分布" of a condition name and position mask.
  std::function<void(const std::string& name, const std::string& mask, int helpContext)> ResultDistribution;
};
TFltDlgServices& FltDlgServices();

class TfrmFltBase : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmFltBase(QWidget* parent = nullptr);

  // ---- virtual operations, in this order (TfrmSupFltBase continues the list) ----
  // max >= min; otherwise false, with the refusal shown when warn.
  virtual bool CheckRange(int32_t min, int32_t max, bool warn);
  // The kind's condition lines (CR LF), without the tolerance lines.
  virtual std::string GetFltStr() = 0;
  virtual void SetFltStr(const std::string& text) = 0;
  // The condition handed to the filter assistant; empty by default.
  virtual std::string GetAssistCond() { return {}; }
  // A new filter of the dialog's kind, for the simulate page and the assistants; null by default.
  virtual std::unique_ptr<TFilter> CreateFilter() { return nullptr; }
  // Sets the tolerance row from the E and S lines on top of text and hands the rest to SetFltStr.
  virtual void LoadCondition(const std::string& text);
  // The tolerance lines of the row, then GetFltStr.
  virtual std::string GetCondition();
  // ---- end of the list ----

  // The condition under key in section 过滤 of a .flt file the user picks; empty when cancelled.
  std::string LoadFromFltFile(const std::string& key);
  // Writes text under key in a .flt file the user picks; false when cancelled or not written.
  bool SaveToFltFile(const std::string& key, const std::string& text);
  // Whether an import should empty the list first (key ClearFlt4Load of section SYSTEM).
  bool AskClearBeforeLoad();
  // The characters of a test bet: the current lottery's positions (20 without a lottery).
  static int ChipLength();

  std::string RangeText;  // the last range received
  bool Cancelled = true;  // true until "确 定" closes the dialog
  int HelpContext = 0;    // the help context of btnHelp

  QTabWidget* pageFlt;
  QWidget* tabFilter;       // " 高级过滤设置 "
  QWidget* tabFltValidate;  // " 模拟过滤 "
  QLineEdit* edtAChip;
  QPushButton* btnFltValidate;  // "模拟过滤"
  QPushButton* btnHisData;      // "历史"
  QListWidget* lstFltValidate;
  QLabel* lblFltTimes;
  QLabel* lblCanErr;
  QLabel* lblFltResult;

  QWidget* pnlBottom;
  QCheckBox* chkCanErr;
  QSpinBox* edtCanErr1;
  QSpinBox* edtCanErr2;
  TClickLabel* Label6;  // "≤本级容错≤"
  QCheckBox* chkCanSupErr;
  QSpinBox* edtCanSupErr1;
  QSpinBox* edtCanSupErr2;
  QLabel* lblSupErr;      // "≤ 超容错 ≤"
  QPushButton* btnLoad;   // "调出"
  QPushButton* btnSave;   // "保存"
  QPushButton* btnHelp;   // "帮 助"
  QPushButton* btnOK;     // "确 定"
  QPushButton* btnClose;  // "关 闭"

 public slots:
  // The range message: "min-max" (or one number for both) into the tolerance boxes; the
  // check box is left alone. Senders reach it by the window's title (RangeMessage.h).
  virtual void ReceiveRangeMessage(const QString& text);

  virtual void btnOKClick();
  virtual void btnCloseClick();
  virtual void btnLoadClick();
  virtual void btnSaveClick();
  virtual void btnHelpClick();
  virtual void btnHisDataClick();
  virtual void btnFltValidateClick();
  // Applies RangeText again; both boxes 0 when it is no range.
  virtual void Label6Click();
  // Enables the tolerance boxes after the state of the two check boxes.
  void UpdateErrControls();

 protected:
  // The first page; the remembered test bet (key SIMCHIP of section SYSTEM).
  virtual void FormShow();
  // Remembers the test bet.
  virtual void FormClose();
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  // The tolerance row as a state, and back.
  qor::TFltCondState CondState() const;
  void SetCondState(const qor::TFltCondState& s);
  // A range text ("min-max", or one number) into edtCanErr1 and edtCanErr2; false, with the
  // boxes unchanged, when it is no range.
  bool ApplyRangeText(const std::string& text);
  // A named button that Enter does not press.
  static QPushButton* NewButton(QWidget* parent, const char* name, const QString& text);

 private:
  bool FClosed = false;
};
