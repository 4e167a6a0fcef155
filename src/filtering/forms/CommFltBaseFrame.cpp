/*
 * Keeps rows of named controls in step with two texts, one for the checked conditions with their
 * ranges and one for their tolerances. BindControls has to run before the text and check methods,
 * which use the row pointers untested. Changes from code reach UpdateRow through the toggled
 * signal but not MarkModified, which hangs on clicked and activated, signals that setChecked and
 * setCurrentIndex don't raise. The batch assistant sends the same condition text through a filter
 * object and loads the result with SetFilterStr.
 */
#include "CommFltBaseFrame.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <stdexcept>

#include "WaitCursor.h"
#include "unt_ShareFunc.h"

namespace {

// Row index (0-based) from a control name "<prefix><N>", -1 when it has none.
int RowOfName(const QString& name, int prefixLength) {
  bool ok = false;
  const int row = name.mid(prefixLength).toInt(&ok);
  // "chkComm12" with prefix length 7 gives 11; a name without a number, or with one outside 1 to
  // RowCount, gives -1.
  return ok && row >= 1 && row <= TfrmCommFltBase::RowCount ? row - 1 : -1;
}

// Throws for a missing control, so an incomplete form fails while binding and not later through a
// null pointer. Optional controls use findChild directly.
template <class T>
T* FindControl(QWidget* owner, const QString& name) {
  T* w = owner->findChild<T*>(name);
  if (!w) throw std::logic_error("common filter frame: no control " + name.toStdString());
  return w;
}

}  // namespace

TfrmCommFltBase::TfrmCommFltBase(QWidget* parent) : TfraBase(parent) {
  setObjectName("frmCommFlt");
  setToolTip(QString::fromUtf8(TFilterFactoryBase::CommFilterName));
}

TfrmCommFltBase::~TfrmCommFltBase() = default;

void TfrmCommFltBase::BindControls() {
  for (int i = 0; i < RowCount; ++i) {
    const QString n = QString::number(i + 1);
    chkComm[i] = FindControl<QCheckBox>(this, "chkComm" + n);
    cbxMin[i] = FindControl<QComboBox>(this, "cbxMin" + n);
    cbxMax[i] = FindControl<QComboBox>(this, "cbxMax" + n);
    chkCanErr[i] = FindControl<QCheckBox>(this, "chkCanErr" + n);
    lblCommFlt[i] = findChild<QLabel*>("lblCommFlt" + n);

    // toggled also fires when code changes the check, so the row's boxes follow a loaded plan as
    // well as a click.
    connect(chkComm[i], &QCheckBox::toggled, this, [this, i] { UpdateRow(i); });
    connect(chkComm[i], &QCheckBox::clicked, this, &TfrmCommFltBase::chkComm1Click);
    connect(cbxMin[i], &QComboBox::activated, this, &TfrmCommFltBase::MarkModified);
    connect(cbxMax[i], &QComboBox::activated, this, &TfrmCommFltBase::MarkModified);
    connect(chkCanErr[i], &QCheckBox::clicked, this, &TfrmCommFltBase::MarkModified);
    if (lblCommFlt[i]) {
      lblCommFlt[i]->setProperty("helpContext", AssistHelpContext);
      // QLabel has no clicked signal, so eventFilter picks the mouse release out of the label's
      // events.
      lblCommFlt[i]->installEventFilter(this);
    }
    UpdateRow(i);
  }
  btnSelectFltA = findChild<QPushButton*>("btnSelectFltA");
  btnCanErrA = findChild<QPushButton*>("btnCanErrA");
  btnBatFltAide = findChild<QPushButton*>("btnBatFltAide");
  if (btnSelectFltA) connect(btnSelectFltA, &QPushButton::clicked, this, &TfrmCommFltBase::btnSelectFltAClick);
  if (btnCanErrA) connect(btnCanErrA, &QPushButton::clicked, this, &TfrmCommFltBase::btnCanErrAClick);
  if (btnBatFltAide) {
    connect(btnBatFltAide, &QPushButton::clicked, this, &TfrmCommFltBase::btnBatFltAideClick);
    // SetBatFltSetHook repeats this, so the hook can be set before or after binding.
    btnBatFltAide->setEnabled(static_cast<bool>(FBatFltSet));
  }
}

std::unique_ptr<TCommFilterBase> TfrmCommFltBase::CreateFilter() {
  return std::make_unique<TCommFilterBase>();
}

std::string TfrmCommFltBase::AskRange(const std::string& name, int helpContext) {
  return FAskRange ? FAskRange(name, helpContext) : std::string();
}

void TfrmCommFltBase::SetBatFltSetHook(TBatFltSetHook hook) {
  FBatFltSet = std::move(hook);
  if (btnBatFltAide) btnBatFltAide->setEnabled(static_cast<bool>(FBatFltSet));
}

void TfrmCommFltBase::FillRangeCombo(QComboBox* box, int first, int last, int def) {
  const QSignalBlocker block(box);
  box->clear();
  for (int v = first; v <= last; ++v) box->addItem(QString::number(v));
  // A def outside first to last is not found, which leaves the box with no selection.
  box->setCurrentIndex(box->findText(QString::number(def)));
}

std::string TfrmCommFltBase::RowName(int row) const {
  if (row < 1 || row > RowCount || !chkComm[row - 1]) return {};
  // The tool tip is the row's key in both texts, so changing it changes what is written and what
  // is recognised on loading.
  return chkComm[row - 1]->toolTip().toStdString();
}

std::string TfrmCommFltBase::GetFilterStr() const {
  std::string text;
  for (int i = 0; i < RowCount; ++i) {
    if (!chkComm[i]->isChecked()) continue;
    text += RowName(i + 1) + ":" + cbxMin[i]->currentText().toStdString() + "-" +
            cbxMax[i]->currentText().toStdString() + ";";
  }
  return text;
}

std::string TfrmCommFltBase::GetCanErrStr() const {
  std::string text;
  for (int i = 0; i < RowCount; ++i) {
    // isEnabledTo(this) ignores a disabled state that comes from the frame or its parents, so the
    // text stays the same while the whole frame is disabled.
    if (chkComm[i]->isChecked() && chkCanErr[i]->isEnabledTo(this) && chkCanErr[i]->isChecked())
      text += RowName(i + 1) + "|";
  }
  return text;
}

void TfrmCommFltBase::SelectNumber(QComboBox* box, std::string_view text) {
  const QSignalBlocker block(box);
  int32_t v = 0;
  // The item is looked up by the parsed number; unreadable text or a number outside the list
  // clears the selection.
  box->setCurrentIndex(qor::StrToInt32(text, v) ? box->findText(QString::number(v)) : -1);
}

void TfrmCommFltBase::SetFilterStr(const std::string& text) {
  const std::vector<std::string> lines = TCommFilterBase::SplitCondLines(text);
  for (int i = 0; i < RowCount; ++i) {
    const std::string key = RowName(i + 1) + ":";
    const std::string* found = nullptr;
    for (const std::string& line : lines) {
      // The first line that holds the key wins, and later ones for the same row are ignored.
      if (line.find(key) != std::string::npos) {
        found = &line;
        break;
      }
    }
    chkComm[i]->setChecked(found != nullptr);
    if (!found) continue;
    // The range after the name's own ":" (the line may hold text before the name).
    TCommLineParts parts;
    if (TCommFilterBase::SplitLine(std::string_view(*found).substr(found->find(key)), parts)) {
      SelectNumber(cbxMin[i], parts.MinText);
      SelectNumber(cbxMax[i], parts.MaxText);
    } else {
      // A named row whose range can't be split stays checked but loses both selections.
      SelectNumber(cbxMin[i], {});
      SelectNumber(cbxMax[i], {});
    }
  }
}

void TfrmCommFltBase::SetCanErrStr(const std::string& text) {
  // Sets the check even on a disabled box; GetCanErrStr leaves such a box out until its row is
  // checked and tolerance is switched on.
  for (int i = 0; i < RowCount; ++i) chkCanErr[i]->setChecked(text.find(RowName(i + 1) + "|") != std::string::npos);
}

void TfrmCommFltBase::ClearChecks() {
  // The ranges and tolerance checks stay as they are, so checking a row again brings them back.
  for (QCheckBox* c : chkComm) c->setChecked(false);
}

void TfrmCommFltBase::SetCanErrEnabled(bool on) {
  FCanErrEnabled = on;
  for (int i = 0; i < RowCount; ++i) UpdateRow(i);
}

void TfrmCommFltBase::UpdateRow(int index) {
  const bool on = chkComm[index]->isChecked();
  cbxMin[index]->setEnabled(on);
  cbxMax[index]->setEnabled(on);
  chkCanErr[index]->setEnabled(on && FCanErrEnabled);
}

void TfrmCommFltBase::MarkModified() {
  // The flag is set before the signal, so slots connected to Modified already see it.
  QorCtx().ProjModified = true;
  emit Modified();
}

void TfrmCommFltBase::chkComm1Click() {
  // 7 is the length of "chkComm". Without a sender the name is empty, the index is -1 and only the
  // modified mark is set.
  const int index = RowOfName(sender() ? sender()->objectName() : QString(), 7);
  if (index >= 0) UpdateRow(index);
  MarkModified();
}

void TfrmCommFltBase::lblCommFlt1Click(QLabel* label) {
  const int index = RowOfName(label->objectName(), 10);
  if (index < 0) return;
  const std::string range = AskRange(RowName(index + 1), label->property("helpContext").toInt());
  // An empty answer leaves the row and the modified flag untouched.
  if (range.empty()) return;
  const size_t dash = range.find('-');
  const std::string_view r(range);
  // "3-8" has its dash at 1, giving "3" and "8". Without a dash the whole text goes to the minimum
  // and the maximum loses its selection.
  SelectNumber(cbxMin[index], r.substr(0, dash));
  SelectNumber(cbxMax[index], dash == std::string::npos ? std::string_view() : r.substr(dash + 1, 10));
  MarkModified();
}

bool TfrmCommFltBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (auto* label = qobject_cast<QLabel*>(watched);
        label && label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      lblCommFlt1Click(label);
      return true;
    }
  }
  return TfraBase::eventFilter(watched, event);
}

void TfrmCommFltBase::btnSelectFltAClick() {
  // The first row decides for the whole column: if it is checked all rows are cleared, otherwise
  // all are checked, whatever mix they had.
  const bool on = !chkComm[0]->isChecked();
  for (QCheckBox* c : chkComm) c->setChecked(on);
  MarkModified();
}

void TfrmCommFltBase::btnCanErrAClick() {
  // Works like the row toggle, but on the tolerance boxes, including those currently disabled.
  const bool on = !chkCanErr[0]->isChecked();
  for (QCheckBox* c : chkCanErr) c->setChecked(on);
  MarkModified();
}

void TfrmCommFltBase::btnBatFltAideClick() {
  bool any = false;
  for (QCheckBox* c : chkComm) any = any || c->isChecked();
  if (!any) {
    TShareFunc::ShowWarning("对不起，请选择要处理的常用过滤项目！");
    return;
  }
  TBatFltSet set;
  // Without a hook, or when the dialog returns false, nothing has been changed yet.
  if (!FBatFltSet || !FBatFltSet(set)) return;
  std::vector<std::string> lines = TCommFilterBase::SplitCondLines(GetFilterStr());
  int32_t n = 0;
  {
    // The block ends the wait cursor's life before any message box opens.
    const qorui::TWaitCursor wait;
    n = CreateFilter()->RunBatchAssist(lines, set);
  }
  if (n <= 0) return;
  std::string text;
  for (const std::string& line : lines) text += line + ";";
  // The lines came from the checked rows only, and SetFilterStr unchecks any row they don't name.
  SetFilterStr(text);
  MarkModified();
  TShareFunc::ShowInfo("批量过滤助手完成，本次成功更新 " + std::to_string(n) + " 条过滤条件的参数值！");
}
