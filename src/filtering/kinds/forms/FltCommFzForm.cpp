/*
 * Places a condition name between the two bounds of the group dialog and serves five filter names
 * with one runner, telling them apart by the filter's CountMode. The runner loads the filter's
 * text, applies the mode, runs the dialog modally and writes the text back unless it was
 * cancelled. SetMode fills the boxes that the text methods then read and select from.
 */
#include "FltCommFzForm.h"

#include <QBoxLayout>
#include <QSignalBlocker>

#include "KindFormUtil.h"
#include "unt_CodeCountFilter.h"
#include "unt_FilterDialogs.h"
#include "unt_ShareFunc.h"

QOR_REGISTER_FILTER_DIALOG("号码个数过滤", RunFltCommFz);
QOR_REGISTER_FILTER_DIALOG("号码和值过滤", RunFltCommFz);
QOR_REGISTER_FILTER_DIALOG("连续号码过滤", RunFltCommFz);
QOR_REGISTER_FILTER_DIALOG("遗漏总值过滤", RunFltCommFz);
QOR_REGISTER_FILTER_DIALOG("断点过滤", RunFltCommFz);

using qorkind::LayoutOf;
using qorkind::SelectText;

TfrmFltCommFz::TfrmFltCommFz(QWidget* parent) : TfrmStdFzFltBase(parent) {
  setObjectName("frmFltCommFz");
  setWindowTitle("分组号码个数过滤");
  lblInfo->setText("注：不符合以上条件的投注将被滤除");
  btnHisFlt->setVisible(true);

  // [条件设置] above the range: min ≤ condition ≤ max.
  QBoxLayout* range = LayoutOf(pnlSetting->layout(), cbxMin);
  lblCondSet = new QLabel("[条件设置]", pnlSetting);
  lblCondSet->setObjectName("lblCondSet");
  auto* box = qobject_cast<QBoxLayout*>(pnlSetting->layout());
  // Items that hold a widget return a null layout() and are passed over. Inserting the label moves
  // the range row to i + 1, so without the break the next pass would match it again.
  for (int i = 0; i < box->count(); ++i)
    if (box->itemAt(i)->layout() == range) {
      box->insertWidget(i, lblCondSet);
      break;
    }
  cbxFzType = new QComboBox(pnlSetting);
  cbxFzType->setObjectName("cbxFzType");
  lblRange2 = new QLabel("≤", pnlSetting);
  lblRange2->setObjectName("lblRange2");
  const int at = range->indexOf(lblRange);
  range->insertWidget(at + 1, cbxFzType);
  range->insertWidget(at + 2, lblRange2);

  btnAddAllItem = NewButton(tabFilter, "btnAddAllItem", "全部 =>");
  QBoxLayout* buttons = LayoutOf(tabFilter->layout(), btnAdd);
  buttons->insertWidget(buttons->indexOf(btnAdd) + 1, btnAddAllItem);
  connect(btnAddAllItem, &QPushButton::clicked, this, [this] { btnAddAllItemClick(); });
  // Inside a constructor this runs this class's SetMode even when a derived dialog overrides it,
  // so such a dialog also starts with the lists of mode 0.
  SetMode(0);
}

void TfrmFltCommFz::SetMode(int32_t mode) {
  // A mode out of range leaves the previous mode, lists and help context in place.
  if (mode < 0 || mode >= static_cast<int32_t>(CodeCountModes.size())) return;
  FMode = mode;
  const TCodeCountMode& m = CodeCountModes[static_cast<size_t>(mode)];
  {
    const QSignalBlocker block(cbxFzType);
    cbxFzType->clear();
    for (std::string_view name : m.Conds) cbxFzType->addItem(QString::fromUtf8(name.data(), name.size()));
    cbxFzType->setCurrentIndex(0);
  }
  qorkind::FillNumbers(cbxMin, m.ItemMax, m.DefMin);
  qorkind::FillNumbers(cbxMax, m.ItemMax, m.DefMax);
  ResultCalcbtn->setVisible(mode != 3);
  HelpContext = m.HelpContext;
}

std::string TfrmFltCommFz::GetRangeText() {
  return cbxFzType->currentText().toStdString() + ":" + TfrmStdFzFltBase::GetRangeText();
}

// "奇号个数:0-4" selects 奇号个数 and hands "0-4" to the base. Without a colon the whole text is taken as
// the name and the bounds stay as they are.
void TfrmFltCommFz::SetRangeText(const std::string& text) {
  const size_t colon = text.find(':');
  SelectText(cbxFzType, text.substr(0, colon));
  if (colon == std::string::npos) return;
  TfrmStdFzFltBase::SetRangeText(text.substr(colon + 1));
}

std::string TfrmFltCommFz::GetAssistCond() {
  return cbxFzType->currentText().toStdString() + ":" + GetTeamMask();
}

std::unique_ptr<TFilter> TfrmFltCommFz::CreateFilter() {
  return NewCodeCountFilter(FMode);
}

void TfrmFltCommFz::btnAddAllItemClick() {
  // BuildItem would warn once per condition.
  if (GetTeamMask().find('Y') == std::string::npos) {
    TShareFunc::ShowWarning("对不起，请正确设置条件参数！");
    return;
  }
  qorkind::AddEveryItem(*this, cbxFzType);
}

bool RunFltCommFz(TFilter& filter) {
  auto* kind = dynamic_cast<TCodeCountFilter*>(&filter);
  if (!kind) return false;
  TfrmFltCommFz dlg;
  dlg.setWindowTitle(QString::fromStdString(kind->Name));
  dlg.LoadCondition(kind->FilterStr);
  dlg.SetMode(kind->CountMode);
  dlg.exec();
  // Cancelled decides here, not exec's return value; on cancel FilterStr keeps its old text.
  if (dlg.Cancelled) return false;
  kind->FilterStr = dlg.GetCondition();
  return true;
}
