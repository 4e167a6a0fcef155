/*
 * Edits lines that join a keep or drop letter, one condition name and a parity digit, 1 for odd
 * and 0 for even. BuildItem turns the controls into a line and ShowItem turns a line back into
 * control states, so a change of format has to be made in both. The history button passes the
 * selected condition to the assistant with a mask over the whole bet.
 */
#include "FltJOForm.h"

#include <QBoxLayout>
#include <QButtonGroup>

#include "KindDialog.h"
#include "KindFormUtil.h"
#include "unt_FilterDialogs.h"
#include "unt_SwingFilter.h"

QOR_REGISTER_FILTER_DIALOG("奇偶过滤", RunFltJO);

namespace {
QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& text, QButtonGroup* group) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(name);
  group->addButton(r);
  return r;
}
}  // namespace

TfrmFltJO::TfrmFltJO(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmFltJO");
  setWindowTitle("奇偶过滤");
  HelpContext = 470;
  btnBatFltAide->setVisible(false);
  btnHisFlt->setVisible(true);
  auto* box = qobject_cast<QBoxLayout*>(pnlSetting->layout());
  auto* item = new QHBoxLayout;
  lblSelItem = new QLabel("类型选择", pnlSetting);
  lblSelItem->setObjectName("lblSelItem");
  cbxSelItem = new QComboBox(pnlSetting);
  cbxSelItem->setObjectName("cbxSelItem");
  qorkind::FillNames(cbxSelItem, JOConds);
  item->addWidget(lblSelItem);
  item->addWidget(cbxSelItem);
  item->addStretch();
  box->addLayout(item);

  auto* parity = new QHBoxLayout;
  lblJO = new QLabel("奇偶选择", pnlSetting);
  lblJO->setObjectName("lblJO");
  // The four radio buttons share pnlSetting as parent, where Qt would treat them as one exclusive
  // set. Two groups let parity and operation each keep their own choice.
  auto* parityGroup = new QButtonGroup(this);
  radJS = NewRadio(pnlSetting, "radJS", "奇数", parityGroup);
  radOS = NewRadio(pnlSetting, "radOS", "偶数", parityGroup);
  radJS->setChecked(true);
  parity->addWidget(lblJO);
  parity->addWidget(radJS);
  parity->addWidget(radOS);
  parity->addStretch();
  box->addLayout(parity);

  lblOperate = new QLabel("[过滤操作]", pnlSetting);
  lblOperate->setObjectName("lblOperate");
  box->addWidget(lblOperate);
  auto* op = new QHBoxLayout;
  auto* opGroup = new QButtonGroup(this);
  radKeep = NewRadio(pnlSetting, "radKeep", "保留", opGroup);
  radDel = NewRadio(pnlSetting, "radDel", "滤除　符合条件的投注", opGroup);
  radDel->setChecked(true);
  op->addWidget(radKeep);
  op->addWidget(radDel);
  op->addStretch();
  box->addLayout(op);
  box->addStretch();

  btnAddAllItem = NewButton(tabFilter, "btnAddAllItem", "全部 =>");
  QBoxLayout* buttons = qorkind::LayoutOf(tabFilter->layout(), btnAdd);
  buttons->insertWidget(buttons->indexOf(btnAdd) + 1, btnAddAllItem);
  connect(btnAddAllItem, &QPushButton::clicked, this, [this] { btnAddAllItemClick(); });
}

std::string TfrmFltJO::BuildItem() {
  return std::string(radDel->isChecked() ? "D|" : "K|") + cbxSelItem->currentText().toStdString() +
         (radJS->isChecked() ? ":1" : ":0");
}

// For "K|号码和值:0" rest is "号码和值:0", which selects keep, even and 号码和值. A first character other than
// "D" counts as keep, and a value other than "1" as even. Without a colon the whole rest is looked
// up as the name.
void TfrmFltJO::ShowItem(const std::string& line) {
  if (!line.empty() && line[0] == 'D')
    radDel->setChecked(true);
  else
    radKeep->setChecked(true);
  const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
  const size_t colon = rest.find(':');
  if (colon != std::string::npos && rest.substr(colon + 1) == "1")
    radJS->setChecked(true);
  else
    radOS->setChecked(true);
  qorkind::SelectText(cbxSelItem, rest.substr(0, colon));
}

std::string TfrmFltJO::GetAssistCond() {
  const TLotteryInfo& info = QorCtx().CurLotteryInfo;
  // Five base and two special codes give "YYYYYYY". The lower bound of 0 keeps a negative sum from
  // becoming a huge size_t length.
  return std::string(static_cast<size_t>(std::max(0, info.BaseCodeCount + info.SpecCodeCount)), 'Y');
}

std::unique_ptr<TFilter> TfrmFltJO::CreateFilter() {
  return std::make_unique<TJOFilter>();
}

void TfrmFltJO::btnHisFltClick() {
  // InstallWrapperWindows fills this service; while it is unset the click does nothing.
  if (!FltDlgServices().FltAssistant) return;
  FltDlgServices().FltAssistant(windowTitle().toStdString(),
                                cbxSelItem->currentText().toStdString() + ":" + GetAssistCond(), HelpContext);
}

// Needs no check beforehand, unlike the group dialog's button, because BuildItem here returns a
// non-empty line for every state of the controls and gives no warning.
void TfrmFltJO::btnAddAllItemClick() {
  qorkind::AddEveryItem(*this, cbxSelItem);
}

bool RunFltJO(TFilter& filter) {
  return qorui::RunKindDialog<TfrmFltJO>(filter);
}
