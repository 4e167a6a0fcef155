/*
 * Lets the user edit one condition line through controls and turns the controls into that line and
 * back. BuildItem joins the keep or drop mark, the position mask, the measure, the two bounds and
 * the file name; ShowItem cuts at the same separators, and THitrunFilter::ParseLine reads them
 * too, so a change of format touches all three. The constructor creates the controls, while
 * FormShow fills the bounds and sets the positions from the library's count.
 */
#include "HitrunFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>

#include "PluginDialog.h"
#include "PluginFileBox.h"
#include "unt_HitrunFilter.h"

namespace {

constexpr const char* Warning =
    "[警告:不符合玩法的投注结果\r\n      可能造成无法预知的错误\r\n      另由于本过滤计算量较大\r\n      "
    "不建议大批量投注结果和\r\n      大盘玩法使用,推荐3位或\r\n      5位玩法,建议投注在1000\r\n      "
    "以内并单独使用该条件]";

// A text that is not in the box gives index -1, which clears the selection: a bound of "1000" is
// shown as no choice, not as the nearest one.
void SelectText(QComboBox* box, const std::string& text) {
  box->setCurrentIndex(box->findText(QString::fromStdString(text)));
}

}  // namespace

TfrmHitrun::TfrmHitrun(QWidget* parent) : TfrmLibSupFltBase(parent) {
  setObjectName("frmHitrun");
  setWindowTitle("连续命中");
  HelpContext = 1020;
  ShowAssistButtons();
  btnHisFlt->setVisible(false);

  // The cast is unchecked: the panel's layout must be a QBoxLayout. Widgets appear in the order
  // they are added to it.
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  const qorplugin::TPluginFileBox files = qorplugin::AddPluginFileBox(*this, pnlSetting, box);
  RzBitBtn1 = files.RzBitBtn1;
  RzComboBox1 = files.RzComboBox1;

  lblWarning = new QLabel(QString(Warning).replace("\r\n", "\n"), pnlSetting);
  lblWarning->setObjectName("lblWarning");
  lblWarning->setStyleSheet("color: red;");
  box->addWidget(lblWarning);

  NumLocSelect1 = new TNumLocSelect(pnlSetting);
  NumLocSelect1->setObjectName("NumLocSelect1");
  NumLocSelect1->SetPosCount(THitrunFilter::PosCount());
  box->addWidget(NumLocSelect1);

  auto* grpRun = new QGroupBox("[连续命中相同个数次数选择]", pnlSetting);
  grpRun->setObjectName("grpRun");
  auto* runRow = new QHBoxLayout(grpRun);
  cbxMin = new QComboBox(grpRun);
  cbxMin->setObjectName("cbxMin");
  cbxFilterName = new QComboBox(grpRun);
  cbxFilterName->setObjectName("cbxFilterName");
  // The length is passed because a string_view need not end in a NUL. The text has to stay equal
  // to HitrunMeasure, since the parser compares the measure in the line with it.
  cbxFilterName->addItem(QString::fromUtf8(HitrunMeasure.data(), static_cast<qsizetype>(HitrunMeasure.size())));
  cbxFilterName->setCurrentIndex(0);
  cbxMax = new QComboBox(grpRun);
  cbxMax->setObjectName("cbxMax");
  runRow->addWidget(cbxMin);
  runRow->addWidget(new QLabel("≤", grpRun));
  runRow->addWidget(cbxFilterName);
  runRow->addWidget(new QLabel("≤", grpRun));
  runRow->addWidget(cbxMax);
  runRow->addStretch();
  box->addWidget(grpRun);

  chkgrpVal = new TCheckGroup("[命中个数选择]", 8, pnlSetting);
  chkgrpVal->setObjectName("chkgrpVal");
  chkgrpVal->hide();
  box->addWidget(chkgrpVal);

  box->addLayout(qorplugin::NewKeepDelRow(pnlSetting, rdbKeep, rdbDel));
}

// The lists are cleared before filling, so showing the form again does not double them. Entry i is
// the number i, which is why index 999 selects "999". The position count is read again because it
// is a library-wide value that may have changed since construction.
void TfrmHitrun::FormShow() {
  TfrmLibSupFltBase::FormShow();
  QStringList bounds;
  for (int i = 0; i <= 999; ++i) bounds << QString::number(i);
  for (QComboBox* c : {cbxMin, cbxMax}) {
    c->clear();
    c->addItems(bounds);
  }
  cbxMin->setCurrentIndex(0);
  cbxMax->setCurrentIndex(999);
  NumLocSelect1->SetPosCount(THitrunFilter::PosCount());
  NumLocSelect1->SelectAll();
  QStringList counts;
  for (int i = 0; i <= THitrunFilter::PosCount(); ++i) counts << QString::number(i);
  chkgrpVal->SetItems(counts);
}

std::unique_ptr<TFilter> TfrmHitrun::CreateFilter() {
  return std::make_unique<THitrunFilter>();
}

// In "K|YYYYYYY:标准命中=2-15//data/bets.txt" the first "/" is the separator and the second begins the
// path.
std::string TfrmHitrun::BuildItem() {
  return std::string(rdbKeep->isChecked() ? "K|" : "D|") + NumLocSelect1->GetMask() + ":" +
         cbxFilterName->currentText().toStdString() + "=" + cbxMin->currentText().toStdString() + "-" +
         cbxMax->currentText().toStdString() + "/" + RzComboBox1->currentText().toStdString();
}

// Restores the parts from left to right and stops at the first missing separator, leaving the
// later controls as they were. A line that does not begin with K, an empty one included, selects
// drop.
void TfrmHitrun::ShowItem(const std::string& line) {
  rdbKeep->setChecked(!line.empty() && line.front() == 'K');
  rdbDel->setChecked(line.empty() || line.front() != 'K');
  const size_t colon = line.find(':');
  std::string mask = line.substr(0, colon);
  const size_t bar = mask.find('|');
  if (bar != std::string::npos) mask.erase(0, bar + 1);
  NumLocSelect1->SetMask(mask);
  if (colon == std::string::npos) return;
  const size_t eq = line.find('=', colon);
  SelectText(cbxFilterName, line.substr(colon + 1, eq == std::string::npos ? std::string::npos : eq - colon - 1));
  if (eq == std::string::npos) return;
  const size_t slash = line.find('/', eq);
  const std::string bounds = line.substr(eq + 1, slash == std::string::npos ? std::string::npos : slash - eq - 1);
  // "2-15" selects 2 and 15; without a "-" the upper box is cleared.
  const size_t dash = bounds.find('-');
  SelectText(cbxMin, bounds.substr(0, dash));
  SelectText(cbxMax, dash == std::string::npos ? std::string() : bounds.substr(dash + 1));
  // Everything after the separator is the file name, so a path may hold further slashes.
  if (slash != std::string::npos)
    qorplugin::AddListedFile(RzComboBox1, QString::fromStdString(line.substr(slash + 1)), true);
}

// Special numbers count as positions too: 6 base and 1 special number give 7.
bool RunHitrunDialog(THitrunFilter& filter) {
  return qorplugin::RunLotteryDialog<TfrmHitrun>(
      filter, [](const TLotteryInfo& info) { THitrunFilter::SetPosCount(info.BaseCodeCount + info.SpecCodeCount); });
}
