/*
 * Builds the dialog for swing conditions by adding a condition box and an add-all button to the
 * base form's range and position controls. The chosen entry of SwingConds decides which numbers
 * the two range boxes offer and which are selected at first. The condition name travels in front
 * of the base's range text, so writing and reading that text must stay mirror images.
 */
#include "FltSwingForm.h"

#include <QBoxLayout>

#include "KindDialog.h"
#include "KindFormUtil.h"
#include "unt_FilterDialogs.h"
#include "unt_ShareFunc.h"
#include "unt_SwingFilter.h"

QOR_REGISTER_FILTER_DIALOG("振幅过滤", RunFltSwing);

TfrmFltSwing::TfrmFltSwing(QWidget* parent) : TfrmStdFzFltBase(parent) {
  setObjectName("frmFltSwing");
  setWindowTitle("振幅过滤");
  HelpContext = 471;
  ErrButton->setVisible(true);
  btnHisFlt->setVisible(true);
  QBoxLayout* range = qorkind::LayoutOf(pnlSetting->layout(), cbxMin);
  lblSwing = new QLabel("[设置条件]", pnlSetting);
  lblSwing->setObjectName("lblSwing");
  cbxSwing = new QComboBox(pnlSetting);
  cbxSwing->setObjectName("cbxSwing");
  auto* cond = new QHBoxLayout;
  cond->addWidget(lblSwing);
  cond->addWidget(cbxSwing);
  cond->addStretch();
  auto* box = qobject_cast<QBoxLayout*>(pnlSetting->layout());
  // The condition row goes directly above the range row. The loop must stop after inserting, since
  // the range row moves to i + 1 and would match again without end.
  for (int i = 0; i < box->count(); ++i)
    if (box->itemAt(i)->layout() == range) {
      box->insertLayout(i, cond);
      break;
    }
  for (const TSwingCond& c : SwingConds) cbxSwing->addItem(qorkind::FromStd(c.Name));
  cbxSwing->setCurrentIndex(0);
  btnAddAllItem = NewButton(tabFilter, "btnAddAllItem", "全部 =>");
  QBoxLayout* buttons = qorkind::LayoutOf(tabFilter->layout(), btnAdd);
  buttons->insertWidget(buttons->indexOf(btnAdd) + 1, btnAddAllItem);
  connect(cbxSwing, &QComboBox::activated, this, [this] { cbxSwingChange(); });
  connect(btnAddAllItem, &QPushButton::clicked, this, [this] { btnAddAllItemClick(); });
  // setCurrentIndex does not emit activated, so the range boxes are first filled here.
  cbxSwingChange();
}

void TfrmFltSwing::cbxSwingChange() {
  const int i = cbxSwing->currentIndex();
  if (i < 0 || i >= static_cast<int>(SwingConds.size())) return;
  const TSwingCond& c = SwingConds[static_cast<size_t>(i)];
  qorkind::FillNumbers(cbxMin, c.ItemMax, c.DefMin);
  qorkind::FillNumbers(cbxMax, c.ItemMax, c.DefMax);
}

void TfrmFltSwing::ShowItem(const std::string& line) {
  TfrmStdFzFltBase::ShowItem(line);
}

std::string TfrmFltSwing::GetRangeText() {
  return cbxSwing->currentText().toStdString() + ":" + TfrmStdFzFltBase::GetRangeText();
}

// For "号码和值:0-35" the name is selected, then "0-35" goes to the base. The refill must come between
// them, because it resets both boxes to the defaults; text without a colon keeps those defaults.
void TfrmFltSwing::SetRangeText(const std::string& text) {
  const size_t colon = text.find(':');
  qorkind::SelectText(cbxSwing, text.substr(0, colon));
  cbxSwingChange();
  if (colon == std::string::npos) return;
  TfrmStdFzFltBase::SetRangeText(text.substr(colon + 1));
}

std::string TfrmFltSwing::GetAssistCond() {
  return cbxSwing->currentText().toStdString() + ":" + GetTeamMask();
}

std::unique_ptr<TFilter> TfrmFltSwing::CreateFilter() {
  return std::make_unique<TSwingFilter>();
}

void TfrmFltSwing::btnAddAllItemClick() {
  // BuildItem would warn once per condition.
  if (GetTeamMask().find('Y') == std::string::npos) {
    TShareFunc::ShowWarning("对不起，请正确设置条件参数！");
    return;
  }
  // No handler runs while the conditions are stepped through, so the range boxes keep the user's
  // range.
  qorkind::AddEveryItem(*this, cbxSwing);
}

bool RunFltSwing(TFilter& filter) {
  return qorui::RunKindDialog<TfrmFltSwing>(filter);
}
