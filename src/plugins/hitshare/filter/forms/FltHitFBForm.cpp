/*
 * Edits one condition line made of a mask of hit counts, two percentage ranges and a bet file, and
 * converts between controls and text. BuildItem writes the line and ShowItem takes it apart at the
 * same separators, so both must change together. The second range has no visible controls, yet it
 * travels through its hidden fields in both directions.
 */
#include "FltHitFBForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "PluginDialog.h"
#include "PluginFileBox.h"
#include "unt_HitFBFilter.h"
#include "unt_ShareFunc.h"

namespace {

// Right-aligned, at most 6 characters: digits and one ".".
QLineEdit* PercentEdit(const char* name, const char* text, QWidget* parent) {
  // The pattern limits the characters, not the value: an empty text, a lone "." and numbers above
  // 100 pass. The validator is a child of the field and is deleted with it.
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  e->setAlignment(Qt::AlignRight);
  e->setMaxLength(6);
  e->setMaximumWidth(64);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*\\.?[0-9]*"), e));
  return e;
}

}  // namespace

TfrmFltHitFB::TfrmFltHitFB(QWidget* parent) : TfrmLibSupFltBase(parent) {
  setObjectName("frmFltHitFB");
  setWindowTitle("超级分布");
  HelpContext = 1009;
  // No assistant of this filter: it has no batch assist either.
  btnBatFltAide->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{chkCanSupErr, edtCanSupErr1, lblSupErr, edtCanSupErr2})
    w->setVisible(true);

  // The cast is unchecked: the panel's layout must be a QBoxLayout.
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  const qorplugin::TPluginFileBox files = qorplugin::AddPluginFileBox(*this, pnlSetting, box);
  RzBitBtn1 = files.RzBitBtn1;
  RzComboBox1 = files.RzComboBox1;

  grpSetting = new QGroupBox("过滤条件设置(&S)", pnlSetting);
  grpSetting->setObjectName("grpSetting");
  box->addWidget(grpSetting);
  auto* lay = new QVBoxLayout(grpSetting);
  grpShot = new TCheckGroup("命中场数(&F)", 9, grpSetting);
  grpShot->setObjectName("grpShot");
  // The index of an item is its number of hits and also its place in the mask, so the order must
  // not change.
  grpShot->SetItems({"0", "1", "2", "3", "4", "5", "6", "7"});
  lay->addWidget(grpShot);

  auto* range = new QGridLayout;
  range->addWidget(new QLabel("命中所选场数的媒体比例：", grpSetting), 0, 0);
  edtMinVal = PercentEdit("edtMinVal", "5.0", grpSetting);
  edtMaxVal = PercentEdit("edtMaxVal", "20.0", grpSetting);
  range->addWidget(edtMinVal, 0, 1);
  range->addWidget(new QLabel("-", grpSetting), 0, 2);
  range->addWidget(edtMaxVal, 0, 3);
  range->addWidget(new QLabel("%", grpSetting), 0, 4);
  auto* errLabel = new QLabel("容错范围：", grpSetting);
  edtErrMinVal = PercentEdit("edtErrMinVal", "0.0", grpSetting);
  edtErrMaxVal = PercentEdit("edtErrMaxVal", "30.0", grpSetting);
  auto* errDash = new QLabel("-", grpSetting);
  range->addWidget(errLabel, 1, 0);
  range->addWidget(edtErrMinVal, 1, 1);
  range->addWidget(errDash, 1, 2);
  range->addWidget(edtErrMaxVal, 1, 3);
  // Hidden, not removed: BuildItem still writes their texts, 0.0 and 30.0 unless a shown line
  // replaced them.
  for (QWidget* w : std::initializer_list<QWidget*>{errLabel, edtErrMinVal, errDash, edtErrMaxVal}) w->hide();
  // The empty column 5 takes the spare width, which keeps the fields together on the left.
  range->setColumnStretch(5, 1);
  lay->addLayout(range);

  box->addLayout(qorplugin::NewKeepDelRow(pnlSetting, rdbKeep, rdbDel));
}

std::unique_ptr<TFilter> TfrmFltHitFB::CreateFilter() {
  return std::make_unique<THitFBFilter>();
}

// With 0 and 2 checked, keep chosen and the default ranges, the line is
// "K|YnYnnnnn:5.0~20.0|0.0~30.0/" followed by the file name.
std::string TfrmFltHitFB::BuildItem() {
  std::string mask = "nnnnnnnn";
  bool any = false;
  for (int i = 0; i < grpShot->Count() && i < static_cast<int>(mask.size()); ++i) {
    if (!grpShot->Checked(i)) continue;
    mask[static_cast<size_t>(i)] = 'Y';
    any = true;
  }
  // A mask without any "Y" is refused: the user gets a warning and the caller an empty text
  // instead of a line.
  if (!any) {
    TShareFunc::ShowWarning("对不起，请至少选择一个命中场数！");
    return {};
  }
  return std::string(rdbKeep->isChecked() ? "K|" : "D|") + mask + ":" + edtMinVal->text().toStdString() + "~" +
         edtMaxVal->text().toStdString() + "|" + edtErrMinVal->text().toStdString() + "~" +
         edtErrMaxVal->text().toStdString() + "/" + RzComboBox1->currentText().toStdString();
}

// A line that is refused at the start changes no control. Otherwise the mark, the mask and both
// ranges are set, and the file box too if there is a "/".
void TfrmFltHitFB::ShowItem(const std::string& line) {
  const size_t colon = line.find(':');
  // The ":" must have at least four characters before it: "K|YY:" is read, "K|Y:" is not.
  if (line.empty() || colon == std::string::npos || colon < 4) return;
  rdbKeep->setChecked(line.front() == 'K');
  rdbDel->setChecked(line.front() != 'K');
  // A second "|" parts the two ranges, so the first one counts as the end of the mark only if it
  // comes before the ":". Otherwise the mask is empty and all boxes are unchecked.
  const size_t bar = line.find('|');
  const std::string mask = bar < colon ? line.substr(bar + 1, colon - bar - 1) : std::string();
  for (int i = 0; i < grpShot->Count(); ++i)
    grpShot->SetChecked(i, static_cast<size_t>(i) < mask.size() && mask[static_cast<size_t>(i)] == 'Y');
  const size_t slash = line.find('/');
  const std::string data = line.substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
  const size_t dataBar = data.find('|');
  const std::string range = data.substr(0, dataBar);
  // A line without a second range empties the two hidden fields, and BuildItem would then write
  // just "~" for it.
  const std::string second = dataBar == std::string::npos ? std::string() : data.substr(dataBar + 1);
  // "5.0~20.0" fills both fields; without a "~" the whole text goes to the lower one and the upper
  // is emptied. Setting a text from code bypasses the validator, but the limit of 6 characters
  // still cuts it.
  auto put = [](const std::string& pair, QLineEdit* lo, QLineEdit* hi) {
    const size_t tilde = pair.find('~');
    lo->setText(QString::fromStdString(pair.substr(0, tilde)));
    hi->setText(QString::fromStdString(tilde == std::string::npos ? std::string() : pair.substr(tilde + 1)));
  };
  put(range, edtMinVal, edtMaxVal);
  put(second, edtErrMinVal, edtErrMaxVal);
  if (slash == std::string::npos) return;
  const QString file = QString::fromStdString(line.substr(slash + 1));
  // Adding the name only when it is not listed avoids duplicates and ensures that the lookup below
  // finds an entry.
  if (RzComboBox1->findText(file) < 0) RzComboBox1->addItem(file);
  RzComboBox1->setCurrentIndex(RzComboBox1->findText(file));
}

// The filter's position count is the sum of base and special numbers, so 6 and 1 give 7.
bool RunHitFBDialog(THitFBFilter& filter) {
  return qorplugin::RunLotteryDialog<TfrmFltHitFB>(
      filter, [](const TLotteryInfo& info) { THitFBFilter::SetPosCount(info.BaseCodeCount + info.SpecCodeCount); });
}
