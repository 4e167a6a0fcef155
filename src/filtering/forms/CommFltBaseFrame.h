// TfrmCommFltBase: the rows of the common filter "常用过滤" on the main window's filter
// page. Each row has a check box chkCommN (its hint is the condition name), the range
// boxes cbxMinN and cbxMaxN, the tolerance box chkCanErrN and the label lblCommFltN that
// asks the filter assistant for a range. The controls come from the derived frame's form;
// BindControls finds them by name.
//
// The main window reads GetFilterStr/GetCanErrStr before a run and sets them back with
// SetFilterStr/SetCanErrStr when a plan is loaded. Every change the user makes sets
// ProjModified and emits Modified; changes made from code do neither.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "BaseFrame.h"
#include "Filter_Comm_Base.h"

class TfrmCommFltBase : public TfraBase {
  Q_OBJECT
 public:
  static constexpr int RowCount = 17;
  // Help context of the filter assistant opened from a row's label.
  static constexpr int AssistHelpContext = 412;

  // The filter assistant: the range ("min-max") for the condition name, empty when none.
  using TAskRangeHook = std::function<std::string(const std::string& name, int helpContext)>;
  // The batch-filter settings dialog: fills the set, true on OK.
  using TBatFltSetHook = std::function<bool(TBatFltSet& set)>;

  explicit TfrmCommFltBase(QWidget* parent = nullptr);
  ~TfrmCommFltBase() override;

  // "name:min-max;" for each checked row, in row order.
  std::string GetFilterStr() const;
  // "name|" for each checked row whose tolerance box is enabled and checked.
  std::string GetCanErrStr() const;
  // Checks the rows the text names and selects their ranges; the other rows are unchecked.
  void SetFilterStr(const std::string& text);
  void SetCanErrStr(const std::string& text);
  void ClearChecks();
  // Tolerance boxes are enabled for checked rows only while this is on (off at start).
  void SetCanErrEnabled(bool on);
  bool CanErrEnabled() const { return FCanErrEnabled; }
  // The condition name of row 1..RowCount.
  std::string RowName(int row) const;

  // Until a hook is set the label click asks nothing and the batch button stays disabled.
  void SetAskRangeHook(TAskRangeHook hook) { FAskRange = std::move(hook); }
  void SetBatFltSetHook(TBatFltSetHook hook);

  // The controls of row N at index N - 1.
  std::array<QCheckBox*, RowCount> chkComm{};
  std::array<QComboBox*, RowCount> cbxMin{};
  std::array<QComboBox*, RowCount> cbxMax{};
  std::array<QCheckBox*, RowCount> chkCanErr{};
  std::array<QLabel*, RowCount> lblCommFlt{};
  QPushButton* btnSelectFltA = nullptr;  // "选择"
  QPushButton* btnCanErrA = nullptr;     // "容错"
  QPushButton* btnBatFltAide = nullptr;  // "↓批量过滤助手"

 signals:
  // The user changed a row, its range or tolerance.
  void Modified();

 protected:
  // Finds the controls by name and connects them; the derived frame calls it once its form
  // is built.
  virtual void BindControls();
  // The filter the batch assistant runs on.
  virtual std::unique_ptr<TCommFilterBase> CreateFilter();
  virtual std::string AskRange(const std::string& name, int helpContext);

  // Fills the box with first..last and selects def.
  static void FillRangeCombo(QComboBox* box, int first, int last, int def);

  void chkComm1Click();
  void lblCommFlt1Click(QLabel* label);
  void btnSelectFltAClick();
  void btnCanErrAClick();
  void btnBatFltAideClick();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Enables the row's boxes from its check and CanErrEnabled.
  void UpdateRow(int index);
  void MarkModified();
  // Selects the item whose number the text gives; nothing when there is none.
  static void SelectNumber(QComboBox* box, std::string_view text);

  bool FCanErrEnabled = false;
  TAskRangeHook FAskRange;
  TBatFltSetHook FBatFltSet;
};
