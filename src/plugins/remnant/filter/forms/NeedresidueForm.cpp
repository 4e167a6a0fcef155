/*
 * Edits one residue line for either variant of the filter. The constructor creates the controls of
 * both variants and hides those the variant does not use. BuildItem turns the controls into a line
 * and ShowItem spreads a line back over them, so the two must agree on the format, and both must
 * agree with the parser in TModValFilter. RunNeedresidueDialog loads the filter's text, runs the
 * dialog and stores the edited text unless it was cancelled.
 */
#include "NeedresidueForm.h"

#include <QBoxLayout>
#include <QLabel>

#include "PluginDialog.h"
#include "unt_ShareFunc.h"

namespace {

// The library's lottery record: these dialogs take nothing from the host's.
TLotteryInfo LibLotteryInfo;

// The items are 0 to 7, as at most seven digits are counted. A value outside them is not found and
// leaves the box without a selection.
QComboBox* NewCountBox(QWidget* parent, const char* name, const QString& value) {
  auto* b = new QComboBox(parent);
  b->setObjectName(name);
  for (int i = 0; i <= 7; ++i) b->addItem(QString::number(i));
  b->setCurrentIndex(b->findText(value));
  return b;
}

}  // namespace

TfrmNeedresidue::TfrmNeedresidue(const TModValVariant& variant, QWidget* parent)
    : TfrmLibSupFltBase(parent), FValues(variant) {
  setObjectName("frmNeedresidue");
  HelpContext = 1006;
  SetLibLottery(&LibLotteryInfo);
  const bool remnant = variant.CountList;

  grpSetting = new QGroupBox("过滤设置(&S)", pnlSetting);
  grpSetting->setObjectName("grpSetting");
  pnlSetting->layout()->addWidget(grpSetting);
  auto* lay = new QVBoxLayout(grpSetting);

  rdgDiv = new TRadioGroup(remnant ? "第1步：选择除数(&D)" : "选择除数(&D)", 4, grpSetting);
  rdgDiv->setObjectName("rdgDiv");
  rdgDiv->SetItems({"3", "4", "5", "6", "7", "8", "9", "10"});
  // Divisor 10 leaves each digit as its own residue, so the residue boxes then simply stand for
  // digits.
  rdgDiv->SetItemIndex(rdgDiv->IndexOf("10"));
  lay->addWidget(rdgDiv);

  chkgMod = new TCheckGroup(remnant ? "第2步：必选余数(&M)" : "必选余数(&M)", 5, grpSetting);
  chkgMod->setObjectName("chkgMod");
  chkgMod->SetItems({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  lay->addWidget(chkgMod);

  grpCount = new QGroupBox("第3步：设置出现余数个数(&C)", grpSetting);
  grpCount->setObjectName("grpCount");
  auto* countLay = new QVBoxLayout(grpCount);
  fraShotCount1 = new TfraShotCount(grpCount);
  fraShotCount1->setObjectName("fraShotCount1");
  countLay->addWidget(fraShotCount1);
  countLay->addWidget(new QLabel("说明：余数出现个数为累加计数", grpCount));
  lay->addWidget(grpCount);

  pnlRange = new QWidget(grpSetting);
  pnlRange->setObjectName("pnlRange");
  auto* rangeLay = new QHBoxLayout(pnlRange);
  rangeLay->setContentsMargins(0, 0, 0, 0);
  rangeLay->addWidget(new QLabel("必选余数个数：\n（不重复累计）", pnlRange));
  cbxMin = NewCountBox(pnlRange, "cbxMin", "1");
  rangeLay->addWidget(cbxMin);
  rangeLay->addWidget(new QLabel("-", pnlRange));
  cbxMax = NewCountBox(pnlRange, "cbxMax", "5");
  rangeLay->addWidget(cbxMax);
  rangeLay->addStretch();
  lay->addWidget(pnlRange);

  // The header gives rdbKeep and rdbDel no value, so this row has to be made before they are shown
  // or hidden below. The cast relies on the panel's layout being a vertical box.
  static_cast<QVBoxLayout*>(pnlSetting->layout())->addLayout(qorplugin::NewKeepDelRow(pnlSetting, rdbKeep, rdbDel));

  // Controls of the other variant are hidden, not left out, so their pointers stay valid.
  grpCount->setVisible(remnant);
  rdbKeep->setVisible(remnant);
  rdbDel->setVisible(remnant);
  pnlRange->setVisible(!remnant);
  lblInfo->setVisible(!remnant);
  ShowAssistButtons();
}

std::unique_ptr<TFilter> TfrmNeedresidue::CreateFilter() {
  // The new filter gets this dialog's variant, so it reads lines in the format BuildItem writes.
  // The caller owns it.
  return std::make_unique<TModValFilter>(FValues.Variant());
}

std::string TfrmNeedresidue::BuildItem() {
  std::string residues;
  for (int r = 0; r < chkgMod->Count(); ++r)
    if (chkgMod->Checked(r)) residues += static_cast<char>('0' + r);
  // One residue or none gives a warning and an empty string instead of a line.
  if (residues.size() < 2) {
    TShareFunc::ShowWarning("对不起，请先选择2个以上的余数组合！");
    return {};
  }
  // Divisor 10 with 1, 3, 5 and 7 checked gives "10/1357:". Remnant completes it to
  // "K|10/1357:2,3", needresidue to "10/1357:1-5".
  const std::string head = rdgDiv->Text().toStdString() + "/" + residues + ":";
  if (FValues.Variant().CountList) return (rdbKeep->isChecked() ? "K|" : "D|") + head + fraShotCount1->Text();
  return head + cbxMin->currentText().toStdString() + "-" + cbxMax->currentText().toStdString();
}

void TfrmNeedresidue::ShowItem(const std::string& line) {
  std::string_view rest(line);
  if (FValues.Variant().KindPrefix) {
    const bool keep = !line.empty() && line.front() == 'K';
    rdbKeep->setChecked(keep);
    rdbDel->setChecked(!keep);
    const size_t bar = rest.find('|');
    // The prefix has to go first, because the positions of "/" and ":" below are taken in the
    // remaining text.
    if (bar != std::string_view::npos) rest.remove_prefix(bar + 1);
  }
  const size_t slash = rest.find('/');
  const size_t colon = rest.find(':');
  rdgDiv->SetItemIndex(rdgDiv->IndexOf(QString::fromUtf8(rest.substr(0, slash))));
  // In "10/1357:1-5" the slash is at 2 and the colon at 7, so 7 - 2 - 1 = 4 characters are taken.
  // Without a slash there are no residues, and without a colon behind the slash everything after
  // it counts.
  const std::string_view residues = slash == std::string_view::npos ? std::string_view()
                                    : colon == std::string_view::npos || colon < slash
                                        ? rest.substr(slash + 1)
                                        : rest.substr(slash + 1, colon - slash - 1);
  for (int r = 0; r < chkgMod->Count(); ++r)
    chkgMod->SetChecked(r, residues.find(static_cast<char>('0' + r)) != std::string_view::npos);
  const std::string_view after = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  if (FValues.Variant().CountList) {
    fraShotCount1->SetText(std::string(after));
    return;
  }
  // At most two characters after the dash are read, as the filter's parser does. Without a dash
  // the upper box loses its selection.
  const size_t dash = after.find('-');
  cbxMin->setCurrentIndex(cbxMin->findText(QString::fromUtf8(after.substr(0, dash))));
  cbxMax->setCurrentIndex(
      dash == std::string_view::npos ? -1 : cbxMax->findText(QString::fromUtf8(after.substr(dash + 1, 2))));
}

int32_t TfrmNeedresidue::ItemValue(const std::string& bet) {
  return FValues.ItemValue(GetCurrentItem(), bet);
}

void TfrmNeedresidue::btnHisFltClick() {
  RunHisDataRange(*this, "请先设定正确的过滤条件或在右侧过滤条件中进行选择!");
}

bool RunNeedresidueDialog(TModValFilter& filter) {
  // The variant is passed at the end because the dialog's constructor needs it to choose the
  // visible controls.
  return qorui::RunLibDialog<TfrmNeedresidue>(
      [&](TfrmNeedresidue& dlg) {
        dlg.setWindowTitle(QString::fromStdString(filter.Name));
        dlg.LoadCondition(filter.FilterStr);
        dlg.SetWrapper(filter.Wrapper.Get());
        if (filter.Wrapper) {
          TLotteryInfo info;  // asked as the host expects; these dialogs use none of it
          filter.Wrapper->GetLotteryInfo(info);
        }
        dlg.exec();
        // After a cancel the filter keeps the text it had.
        if (!dlg.Cancelled) filter.FilterStr = dlg.GetCondition();
      },
      filter.Variant());
}
