/*
 * Provides the dialog for lines that hold a compound, a hit range and an error range, each line
 * marked to keep or drop the matching bets. BuildItem writes the controls as one line and ShowItem
 * splits a line back into them. LineSet collects the ranges and the keep choice for both BuildItem
 * and the file import, so imported lines get the settings on screen. Saving writes the form's
 * Lines to a recommendation file.
 */
#include "SupMediaForm.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <exception>

#include "KindDialog.h"
#include "unt_FilterDialogs.h"
#include "unt_ShareFunc.h"

QOR_REGISTER_FILTER_DIALOG("超级媒体过滤", qorui::RunKindDialog<TfrmSupMedia>);

namespace {

// Selects the item with that text, none when there is no such item.
void SelectText(QComboBox* box, std::string_view text) {
  // The view need not end in a null character, so its length is passed along with the pointer.
  box->setCurrentIndex(box->findText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

}  // namespace

TfrmSupMedia::TfrmSupMedia(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmSupMedia");
  setWindowTitle("超级媒体过滤");
  HelpContext = 465;
  for (QWidget* w : std::initializer_list<QWidget*>{chkCanSupErr, edtCanSupErr1, lblSupErr, edtCanSupErr2})
    w->setVisible(true);

  // The cast is unchecked: the base form must have given pnlSetting a box layout.
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  auto* grpChip = new QGroupBox("[媒体复式]", pnlSetting);
  grpChip->setObjectName("grpChip");
  auto* chipLay = new QVBoxLayout(grpChip);
  fraChipCode1 = new TfraChipCode(grpChip);
  fraChipCode1->setObjectName("fraChipCode1");
  fraChipCode1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  chipLay->addWidget(fraChipCode1);
  box->addWidget(grpChip);

  auto* grpSet = new QGroupBox("[条件设置]", pnlSetting);
  grpSet->setObjectName("grpSetting");
  auto* setLay = new QVBoxLayout(grpSet);
  auto* shot = new QHBoxLayout;
  cbxShotMin = qorkind::NewNumberBox(grpSet, "cbxShotMin", 7, 0);
  cbxShotMax = qorkind::NewNumberBox(grpSet, "cbxShotMax", 7, 3);
  shot->addWidget(cbxShotMin);
  shot->addWidget(new QLabel("≤命中个数≤", grpSet));
  shot->addWidget(cbxShotMax);
  cbxErrMin = qorkind::NewNumberBox(grpSet, "cbxErrMin", 7, 0);
  cbxErrMax = qorkind::NewNumberBox(grpSet, "cbxErrMax", 7, 4);
  auto* errLabel = new QLabel("≤容错范围≤", grpSet);
  errLabel->setToolTip("过滤单元的容错总数");
  shot->addWidget(cbxErrMin);
  shot->addWidget(errLabel);
  shot->addWidget(cbxErrMax);
  shot->addStretch();
  setLay->addLayout(shot);
  auto* keep = new QHBoxLayout;
  rdbKeep = new QRadioButton("保留", grpSet);
  rdbKeep->setObjectName("rdbKeep");
  // Both radio buttons share the parent grpSet, so Qt makes them exclusive; checking one here
  // gives the pair a defined state from the start.
  rdbKeep->setChecked(true);
  rdbDelete = new QRadioButton("滤除　符合条件投注", grpSet);
  rdbDelete->setObjectName("rdbDelete");
  keep->addWidget(rdbKeep);
  keep->addWidget(rdbDelete);
  keep->addStretch();
  setLay->addLayout(keep);
  box->addWidget(grpSet);

  NumLocSelect1 = new TNumLocSelect(pnlSetting);
  NumLocSelect1->setObjectName("NumLocSelect1");
  NumLocSelect1->grpLoc->setTitle("[导入号码位选择]");
  box->addWidget(NumLocSelect1);
  auto* files = new QHBoxLayout;
  btnLoadFile = NewButton(pnlSetting, "btnLoadFile", "导入文件");
  btnSaveFile = NewButton(pnlSetting, "btnSaveFile", "保存文件");
  files->addStretch();
  files->addWidget(btnLoadFile);
  files->addWidget(btnSaveFile);
  box->addLayout(files);

  connect(btnLoadFile, &QPushButton::clicked, this, [this] { btnLoadFileClick(); });
  connect(btnSaveFile, &QPushButton::clicked, this, [this] { btnSaveFileClick(); });
  UpdateErrControls();
}

qor::TMediaLineSet TfrmSupMedia::LineSet() const {
  qor::TMediaLineSet s;
  // The four bounds below are handed on as the texts shown, with no conversion to numbers.
  s.Keep = rdbKeep->isChecked();
  s.ShotMin = cbxShotMin->currentText().toStdString();
  s.ShotMax = cbxShotMax->currentText().toStdString();
  s.ErrMin = cbxErrMin->currentText().toStdString();
  s.ErrMax = cbxErrMax->currentText().toStdString();
  return s;
}

std::string TfrmSupMedia::BuildItem() {
  const qor::TMediaLineSet s = LineSet();
  // With 0, 3, 0 and 4 in the boxes the line ends in ":0-3:0-4". ShowItem skips the two leading
  // characters and takes the numbers in this order, so the two methods must change together.
  return std::string(rdbDelete->isChecked() ? "D|" : "K|") + fraChipCode1->GetChipText() + ":" + s.ShotMin + "-" +
         s.ShotMax + ":" + s.ErrMin + "-" + s.ErrMax;
}

void TfrmSupMedia::ShowItem(const std::string& line) {
  // A line this short is ignored and the controls keep their previous state; it also guarantees
  // that line[0] and substr(2) below are within the text.
  if (line.size() <= 4) return;
  const bool drop = line[0] == 'D';
  // Qt does not let the checked button of an exclusive pair be unchecked directly, so the call
  // that passes true does the switching. That is why both buttons are set.
  rdbDelete->setChecked(drop);
  rdbKeep->setChecked(!drop);
  std::string_view s = std::string_view(line).substr(2);
  const size_t colon = s.find(':');
  // The compound runs up to the first colon. Without one it is the whole remainder, and the four
  // range boxes are left alone.
  fraChipCode1->SetChipText(std::string(s.substr(0, colon)));
  if (colon == std::string_view::npos) return;
  // The four numbers in the order written: hit minimum, hit maximum, error minimum, error maximum.
  std::string_view rest = s.substr(colon + 1);
  QComboBox* boxes[] = {cbxShotMin, cbxShotMax, cbxErrMin, cbxErrMax};
  for (QComboBox* b : boxes) {
    // Either separator ends a number. "0-3:0-4" yields 0, 3, 0 and 4; at the last one end is npos
    // and rest becomes empty. If a line holds fewer numbers, the remaining boxes are looked up
    // with an empty text.
    const size_t end = rest.find_first_of("-:");
    SelectText(b, qor::TrimView(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

std::unique_ptr<TFilter> TfrmSupMedia::CreateFilter() {
  return std::make_unique<TSupMTFilter>();
}

void TfrmSupMedia::FormShow() {
  TfrmSupFltBase::FormShow();
  TQorContext& ctx = QorCtx();
  // The context is shared, so the count is written again each time the form is shown. It covers
  // base and special positions, and has to be set before the positions are shown.
  ctx.LotPosCount = ctx.CurLotteryInfo.BaseCodeCount + ctx.CurLotteryInfo.SpecCodeCount;
  NumLocSelect1->ShowPositions();
  NumLocSelect1->SelectAll();
}

void TfrmSupMedia::btnLoadFileClick() {
  qorui::ImportLines(*this, "投注结果文件(*.txt)|*.txt", [this](const std::string& file) {
    // The mask and the boxes are read when the import calls this, not when the button is
    // connected.
    return qor::LoadSupMediaImport(file, NumLocSelect1->GetMask(), LineSet());
  });
}

void TfrmSupMedia::btnSaveFileClick() {
  const std::string file = GetSaveFile("媒体推荐文件(*.lsm)|*.lsm", {}, "媒体推荐文件.lsm", "lsm");
  if (file.empty()) return;
  // An exception must not escape from a slot into Qt's event handling, so a failed write ends in a
  // warning.
  try {
    qor::WriteLsmFile(file, Lines);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
}
