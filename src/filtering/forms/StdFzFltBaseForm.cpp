/*
 * Translates between one condition line and a row of position boxes, two range boxes and a
 * delete/keep choice. BuildItem joins the letter, the mask and GetRangeText; ShowItem splits a
 * line at the same marks and hands the parts to SetTeamMask and SetRangeText, so both directions
 * must change together. The inherited list code calls these two when lines are added, replaced or
 * selected. ShowTeams decides how many letters a new mask has.
 */
#include "StdFzFltBaseForm.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "unt_ShareFunc.h"

namespace {

// Selects the item of that text (none when the text is not an item).
void SelectText(QComboBox* box, const std::string& text) {
  // The boxes hold "0" to "7", so for "9" findText gives -1, and index -1 leaves the box with an
  // empty current text.
  box->setCurrentIndex(box->findText(QString::fromStdString(text)));
}

QComboBox* NewRangeBox(QWidget* parent, const char* name, int selected) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (int i = 0; i <= 7; ++i) box->addItem(QString::number(i));
  box->setCurrentIndex(selected);
  return box;
}

}  // namespace

TfrmStdFzFltBase::TfrmStdFzFltBase(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmStdFzFltBase");
  setWindowTitle("分组过滤");
  auto* box = pnlSetting->layout();
  auto* grid = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    const QString n = QString::number(i + 1);
    lblBit[i] = new QLabel("第" + n + "位", pnlSetting);
    lblBit[i]->setObjectName("lblBit" + n);
    chkTeam[i] = new QCheckBox("0" + n, pnlSetting);
    chkTeam[i]->setObjectName("chkTeam" + n);
    grid->addWidget(lblBit[i], 0, i);
    grid->addWidget(chkTeam[i], 1, i);
  }
  btnSelectFirst = new QToolButton(pnlSetting);
  btnSelectFirst->setObjectName("btnSelectFirst");
  btnSelectFirst->setText("选");
  grid->addWidget(btnSelectFirst, 1, 7);
  box->addItem(grid);

  auto* range = new QHBoxLayout;
  cbxMin = NewRangeBox(pnlSetting, "cbxMin", 0);
  lblRange = new QLabel("≤", pnlSetting);
  lblRange->setObjectName("lblRange");
  cbxMax = NewRangeBox(pnlSetting, "cbxMax", 4);
  range->addWidget(cbxMin);
  range->addWidget(lblRange);
  range->addWidget(cbxMax);
  range->addStretch();
  box->addItem(range);

  auto* op = new QHBoxLayout;
  radDel = new QRadioButton("滤除　符合条件投注", pnlSetting);
  radDel->setObjectName("radDel");
  // Both radio buttons share the parent pnlSetting and are therefore exclusive; checking one
  // clears the other, which ShowItem relies on.
  radDel->setChecked(true);
  radKeep = new QRadioButton("保留", pnlSetting);
  radKeep->setObjectName("radKeep");
  op->addWidget(radKeep);
  op->addWidget(radDel);
  op->addStretch();
  box->addItem(op);

  auto* tools = new QHBoxLayout;
  ResultCalcbtn = NewButton(pnlSetting, "ResultCalcbtn", "结果统计");
  ErrButton = NewButton(pnlSetting, "ErrButton", "容错助手");
  ErrButton->setVisible(false);
  tools->addWidget(ResultCalcbtn);
  tools->addWidget(ErrButton);
  tools->addStretch();
  box->addItem(tools);

  connect(btnSelectFirst, &QToolButton::clicked, this, [this] { btnSelectFirstClick(); });
  connect(ResultCalcbtn, &QPushButton::clicked, this, [this] { ResultCalcbtnClick(); });
  connect(ErrButton, &QPushButton::clicked, this, [this] { ErrButtonClick(); });

  ResultCalcbtn->setEnabled(static_cast<bool>(FltDlgServices().ResultDistribution));
  ErrButton->setEnabled(static_cast<bool>(FltDlgServices().ErrAssistant));
  TfrmStdFzFltBase::ShowTeams(QorCtx().CurLotteryInfo.PosCount());
}

// Boxes are hidden from the end, so the shown ones are the first count boxes and mask letter i
// stays with box i. A count above 7 shows all seven.
void TfrmStdFzFltBase::ShowTeams(int count) {
  for (int i = 0; i < 7; ++i) {
    chkTeam[i]->setVisible(i < count);
    lblBit[i]->setVisible(i < count);
  }
}

// isHidden tells what ShowTeams set even while the dialog itself is not on screen, where isVisible
// would be false for every box. Five shown boxes with 1 and 3 checked give "YnYnn".
std::string TfrmStdFzFltBase::GetTeamMask() const {
  std::string mask;
  for (QCheckBox* c : chkTeam)
    if (!c->isHidden()) mask += c->isChecked() ? 'Y' : 'n';
  return mask;
}

// A mask shorter than seven letters leaves the remaining boxes as they were.
void TfrmStdFzFltBase::SetTeamMask(const std::string& mask) {
  for (size_t i = 0; i < mask.size() && i < chkTeam.size(); ++i) chkTeam[i]->setChecked(mask[i] == 'Y');
}

std::string TfrmStdFzFltBase::GetRangeText() {
  return cbxMin->currentText().toStdString() + "-" + cbxMax->currentText().toStdString();
}

// "2-5" has its dash at 1 and selects "2" and "5". Text without a dash changes neither box.
void TfrmStdFzFltBase::SelectBounds(const std::string& range) {
  const size_t dash = range.find('-');
  if (dash == std::string::npos) return;
  SelectText(cbxMin, range.substr(0, dash));
  SelectText(cbxMax, range.substr(dash + 1, 10));
}

// A leading dash is refused here because SelectBounds would look up an empty lower bound and
// deselect cbxMin.
void TfrmStdFzFltBase::SetRangeText(const std::string& text) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos || dash == 0) return;
  SelectBounds(text);
}

// At least one shown box must be checked; the empty result makes the add and replace handlers
// stop. Boxes 1 and 2 of five with range 1 to 3 and radDel checked give "D|YYnnn:1-3".
std::string TfrmStdFzFltBase::BuildItem() {
  const std::string mask = GetTeamMask();
  if (mask.find('Y') == std::string::npos) {
    TShareFunc::ShowWarning("对不起，请正确设置条件参数！");
    return {};
  }
  return (radDel->isChecked() ? "D|" : "K|") + mask + ":" + GetRangeText();
}

// For "K|YnYnn:0-4" the text after the first two characters has its colon at 5, giving mask
// "YnYnn" and range "0-4". A first letter other than D selects radKeep, and without a mask before
// the colon the other controls keep their values.
void TfrmStdFzFltBase::ShowItem(const std::string& line) {
  if (!line.empty() && line[0] == 'D')
    radDel->setChecked(true);
  else
    radKeep->setChecked(true);
  const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
  const size_t colon = rest.find(':');
  if (colon == std::string::npos || colon == 0) return;
  SetTeamMask(rest.substr(0, colon));
  SetRangeText(rest.substr(colon + 1, 100));
}

void TfrmStdFzFltBase::btnSelectFirstClick() {
  const bool on = !chkTeam[0]->isChecked();
  for (QCheckBox* c : chkTeam) c->setChecked(on);
}

// An empty answer keeps the bounds. The range goes to SelectBounds directly, so a kind's
// SetRangeText override is not involved.
void TfrmStdFzFltBase::btnHisFltClick() {
  if (!FltDlgServices().FltAssistant) return;
  const std::string range = FltDlgServices().FltAssistant(windowTitle().toStdString(), GetAssistCond(), HelpContext);
  if (!range.empty()) SelectBounds(range);
}

void TfrmStdFzFltBase::ResultCalcbtnClick() {
  if (!FltDlgServices().ResultDistribution) return;
  FltDlgServices().ResultDistribution(qor::ResultStatName(windowTitle().toStdString()), GetTeamMask(), 0);
}
