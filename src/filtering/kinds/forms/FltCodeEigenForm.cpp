/*
 * Edits the condition lines of two filter kinds: one matches a feature per position, the other
 * compares bets with a past draw. In both dialogs BuildItem writes a line from the setting
 * controls and ShowItem puts a line back into them, so the two must agree on the format. Boxes
 * that feed other controls are set with signals blocked and their change handler is then called by
 * hand. The past-draw dialog also keeps FResults parallel to its issue box, and that shared index
 * is what its lines store.
 */
#include "FltCodeEigenForm.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "KindDialog.h"
#include "LotteryDM.h"
#include "frmHisCondGapset.h"
#include "unt_CodeEigenFilter.h"
#include "unt_FilterDialogs.h"
#include "unt_QorFunc.h"
#include "unt_ShareFunc.h"

QOR_REGISTER_FILTER_DIALOG("数字特征过滤", qorui::RunKindDialog<TfrmFltCodeEigen>);
QOR_REGISTER_FILTER_DIALOG("历史排除过滤", qorui::RunKindDialog<TfrmFltHisItem>);

namespace {

// Qt emits no change signal when the index stays the same, so callers that need the dependent
// controls refreshed block the signal and call the handler themselves, which then runs exactly
// once.
void SelectIndex(QComboBox* box, int index) {
  const QSignalBlocker block(box);
  box->setCurrentIndex(index);
}

// The text between the first "|" and the ":" after it.
std::string KindNameOf(const std::string& line) {
  const size_t bar = line.find('|');
  if (bar == std::string::npos) return {};
  const size_t colon = line.find(':', bar + 1);
  // For "K|X:12" the bar is at 1 and the colon at 3, so substr(2, 1) gives "X". Without a colon
  // the rest of the line is taken.
  return line.substr(bar + 1, colon == std::string::npos ? std::string::npos : colon - bar - 1);
}

}  // namespace

// ---------------------------------------------------------------- TfrmFltCodeEigen

std::string TfrmFltCodeEigen::KindItems(int kind) {
  // The cases follow the order in which EigenKinds fills cbxFltType, so reordering that table
  // means reordering these. Any other index, -1 included, gets the route list.
  switch (kind) {
    case 0:
      return "任意\r\n奇数\r\n偶数";
    case 1:
      return "任意\r\n大数(5-9)\r\n小数(0-4)";
    case 2:
      return "任意\r\n质数(包括1)\r\n合数(包括0)";
    default:
      return "任意\r\n1路(147)\r\n0路(0369)\r\n2路(258)";
  }
}

TfrmFltCodeEigen::TfrmFltCodeEigen(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmFltCodeEigen");
  HelpContext = 475;
  btnBatFltAide->setVisible(false);
  btnHisFlt->setVisible(true);
  // The service is looked up once here, so it has to be installed before the dialog is built.
  btnHisFlt->setEnabled(static_cast<bool>(FltDlgServices().ShowHistory));
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  auto* grp = new QGroupBox("过滤设置(&S)", pnlSetting);
  grp->setObjectName("grpSetting");
  auto* lay = new QVBoxLayout(grp);
  auto* kindRow = new QHBoxLayout;
  cbxFltType = new QComboBox(grp);
  cbxFltType->setObjectName("cbxFltType");
  for (const TEigenKind& k : EigenKinds) cbxFltType->addItem(qorkind::FromStd(k.Name));
  cbxFltType->setCurrentIndex(0);
  kindRow->addWidget(new QLabel("过滤类型：", grp));
  kindRow->addWidget(cbxFltType);
  kindRow->addStretch();
  lay->addLayout(kindRow);
  fraChipEigen1 = new TfraChipEigen(grp);
  fraChipEigen1->setObjectName("fraChipEigen1");
  fraChipEigen1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  lay->addWidget(fraChipEigen1);
  auto* op = new QHBoxLayout;
  op->addWidget(new QLabel("符合以上条件的投注", grp));
  rdbKeep = new QRadioButton("保留", grp);
  rdbKeep->setObjectName("rdbKeep");
  rdbKeep->setChecked(true);
  rdbDelete = new QRadioButton("滤除", grp);
  rdbDelete->setObjectName("rdbDelete");
  op->addWidget(rdbKeep);
  op->addWidget(rdbDelete);
  op->addStretch();
  HisChangeBtn = NewButton(grp, "HisChangeBtn", "历史生成");
  op->addWidget(HisChangeBtn);
  lay->addLayout(op);
  box->addWidget(grp);

  btnAddAllItem = NewButton(tabFilter, "btnAddAllItem", "全部 =>");
  qorui::InsertAfter(tabFilter, btnAdd, btnAddAllItem);
  connect(btnAddAllItem, &QPushButton::clicked, this, [this] { btnAddAllItemClick(); });
  connect(HisChangeBtn, &QPushButton::clicked, this, [this] { HisChangeBtnClick(); });
  connect(cbxFltType, &QComboBox::currentIndexChanged, this, [this] { cbxFltTypeChange(); });
  // The signal was connected after the first index was set, so the position boxes get their first
  // items from this call.
  cbxFltTypeChange();
}

void TfrmFltCodeEigen::cbxFltTypeChange() {
  fraChipEigen1->SetItems(KindItems(cbxFltType->currentIndex()));
}

std::string TfrmFltCodeEigen::BuildItem() {
  std::string line = rdbKeep->isChecked() ? "K|" : rdbDelete->isChecked() ? "D|" : "";
  line += cbxFltType->currentText().toStdString();
  line += ':';
  line += fraChipEigen1->GetPattern();
  return line;
}

void TfrmFltCodeEigen::ShowItem(const std::string& line) {
  // Anything but a leading 'K', an empty line included, selects drop.
  const bool keep = !line.empty() && line[0] == 'K';
  rdbKeep->setChecked(keep);
  rdbDelete->setChecked(!keep);
  const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
  const size_t colon = rest.find(':');
  if (colon == std::string::npos) return;
  const int kind = cbxFltType->findText(QString::fromStdString(rest.substr(0, colon)));
  if (kind >= 0) {
    SelectIndex(cbxFltType, kind);
    // The boxes must hold the kind's items before SetPattern below runs, or the pattern would be
    // applied to the previous kind's list. An unknown kind name leaves the current kind in place.
    cbxFltTypeChange();
  }
  fraChipEigen1->SetPattern(rest.substr(colon + 1, 100));
}

void TfrmFltCodeEigen::btnAddAllItemClick() {
  // No refill: the boxes keep their places, so every kind gets the same pattern characters.
  qorkind::AddEveryItem(*this, cbxFltType);
}

void TfrmFltCodeEigen::HisChangeBtnClick() {
  const std::string built = BuildItem();
  // A built line "K|X:12" is cut to "K|X"; the call below puts the colon back, and the generator
  // works with "K|X:".
  const std::string prefix = built.substr(0, built.find(':'));
  std::string lines;
  if (!TfmHisCondGapset::Execute(prefix + ":", 0, lines) || lines.empty()) return;
  std::string text = GetCondition();
  // Without this break the first generated line would be joined to the last existing one.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  LoadCondition(text + lines);
}

void TfrmFltCodeEigen::btnHisFltClick() {
  const std::string line = GetCurrentItem();
  if (line.empty()) {
    TShareFunc::ShowWarning("请在右侧过滤条件列表中选择一个过滤条件进行助手过滤！");
    return;
  }
  if (FltDlgServices().ShowHistory) FltDlgServices().ShowHistory(this, windowTitle().toStdString(), line);
}

// The answer is about the pattern alone: the K or D of the line is not consulted, so true does not
// mean that the bet is kept. A line without a colon is matched with an empty pattern.
bool TfrmFltCodeEigen::ItemExplain(const std::string& bet, std::string& text) {
  const std::string line = GetCurrentItem();
  const size_t colon = line.find(':');
  const std::string pattern = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  const int32_t kind = TCodeEigenFilter::KindCodeOf(KindNameOf(line));
  text = TQorFunc::BetToFeatureString(bet, kind);
  return TQorFunc::MatchFeaturePattern(bet, pattern, kind);
}

std::unique_ptr<TFilter> TfrmFltCodeEigen::CreateFilter() {
  return std::make_unique<TCodeEigenFilter>();
}

// ---------------------------------------------------------------- TfrmFltHisItem

TfrmFltHisItem::TfrmFltHisItem(QWidget* parent, IDrawSource* draws) : TfrmSupFltBase(parent) {
  setObjectName("frmFltHisItem");
  setWindowTitle("历史指标排除过滤");
  HelpContext = 464;
  btnHisFlt->setText("历史走势");
  btnHisFlt->setVisible(true);
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  auto* grp = new QGroupBox("过滤设置(&S)", pnlSetting);
  grp->setObjectName("grpSetting");
  auto* lay = new QVBoxLayout(grp);
  auto* row1 = new QHBoxLayout;
  cbxHisIssue = new QComboBox(grp);
  cbxHisIssue->setObjectName("cbxHisIssue");
  row1->addWidget(new QLabel("滤除与", grp));
  row1->addWidget(cbxHisIssue);
  row1->addWidget(new QLabel("期开奖结果：", grp));
  row1->addStretch();
  lay->addLayout(row1);
  fraChipSingle1 = new TfraChipSingle(grp);
  fraChipSingle1->setObjectName("fraChipSingle1");
  fraChipSingle1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  for (QComboBox* c : fraChipSingle1->cbxChip) c->setEnabled(false);
  lay->addWidget(fraChipSingle1);
  auto* row2 = new QHBoxLayout;
  cbxFzType = new QComboBox(grp);
  cbxFzType->setObjectName("cbxFzType");
  for (std::string_view name : HisItemConds) cbxFzType->addItem(qorkind::FromStd(name));
  cbxFzType->setCurrentIndex(0);
  row2->addWidget(cbxFzType);
  row2->addWidget(new QLabel("相同的投注结果", grp));
  row2->addStretch();
  lay->addLayout(row2);
  box->addWidget(grp);

  // Only issues with a stored result are listed, so item k is the draw the filter takes as k.
  const TQorContext& ctx = QorCtx();
  if (IDrawSource* source = draws ? draws : dmLottery) {
    const TArrIssue all = source->GetDraws(ctx.CurLotteryInfo.LotteryID);
    // The walk goes backwards from the draw before the current issue. With draws 101, 102, 103,
    // 104 and current issue 103, end stops at 103 and the items become 102, 101. If the current
    // issue is not in the list, end stays past the last draw and the walk starts there.
    auto end = all.end();
    for (auto it = all.begin(); it != all.end(); ++it)
      if (it->Issue == ctx.CurIssue) end = it;
    for (auto it = std::make_reverse_iterator(end); it != all.rend(); ++it) {
      if (it->Result.empty()) continue;
      cbxHisIssue->addItem(QString::fromStdString(it->Issue));
      // Pushed together with the item, after the same skip, so both lists share one index.
      FResults.push_back(it->Result);
    }
  }
  // The index -1 marks a history without usable draws; BuildItem and btnAddAllItemClick test for
  // it.
  cbxHisIssue->setCurrentIndex(cbxHisIssue->count() > 0 ? 0 : -1);

  btnAddAllItem = NewButton(tabFilter, "btnAddAllItem", "全部 =>");
  qorui::InsertAfter(tabFilter, btnAdd, btnAddAllItem);
  connect(btnAddAllItem, &QPushButton::clicked, this, [this] { btnAddAllItemClick(); });
  connect(cbxHisIssue, &QComboBox::currentIndexChanged, this, [this] { cbxHisIssueChange(); });
  cbxHisIssueChange();
}

void TfrmFltHisItem::cbxHisIssueChange() {
  const int i = cbxHisIssue->currentIndex();
  // With no draw selected an empty code is set, so no earlier draw stays on display.
  fraChipSingle1->SetCode(i >= 0 && static_cast<size_t>(i) < FResults.size() ? FResults[static_cast<size_t>(i)] : "");
}

// The third listed draw gives "G2:" and the condition name. The number is a place counted back
// from the current issue, not an issue name, so the same line refers to another draw once the
// current issue moves on. An empty string means that nothing could be built.
std::string TfrmFltHisItem::BuildItem() {
  if (cbxHisIssue->currentIndex() < 0) {
    TShareFunc::ShowWarning("对不起，历史开奖结果不完整，请检查！");
    return {};
  }
  std::string line(1, 'G');
  line += std::to_string(cbxHisIssue->currentIndex());
  line += ':';
  line += cbxFzType->currentText().toStdString();
  return line;
}

void TfrmFltHisItem::ShowItem(const std::string& line) {
  const size_t colon = line.find(':');
  // A colon at position 0 leaves no letter before the number, and colon - 1 would wrap around.
  if (colon == std::string::npos || colon < 1) return;
  int32_t k = 0;
  // A number that does not parse or lies beyond the list keeps the selected draw; the condition
  // name is still applied below.
  if (qor::StrToInt32(line.substr(1, colon - 1), k) && k >= 0 && k < cbxHisIssue->count()) {
    SelectIndex(cbxHisIssue, k);
    cbxHisIssueChange();
  }
  const int cond = cbxFzType->findText(QString::fromStdString(line.substr(colon + 1, 500)));
  if (cond >= 0) SelectIndex(cbxFzType, cond);
}

void TfrmFltHisItem::btnAddAllItemClick() {
  // BuildItem would warn once per condition.
  if (cbxHisIssue->currentIndex() < 0) {
    // Called for its warning alone; the empty line it returns is dropped.
    BuildItem();
    return;
  }
  qorkind::AddEveryItem(*this, cbxFzType);
}

std::string TfrmFltHisItem::GetAssistCond() {
  return cbxFzType->currentText().toStdString() + ":YYYYYYYYYYYYYY";
}

void TfrmFltHisItem::btnHisFltClick() {
  if (FltDlgServices().FltAssistant) FltDlgServices().FltAssistant(windowTitle().toStdString(), GetAssistCond(), 464);
}

std::unique_ptr<TFilter> TfrmFltHisItem::CreateFilter() {
  return std::make_unique<THisItemFilter>();
}
