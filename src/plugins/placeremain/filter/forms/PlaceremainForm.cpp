/*
 * Edits one condition line made of a keep or delete letter, a divisor, the allowed residues per
 * position and the allowed hit counts, as in K|9/135,024,,,,,9:2,3. BuildItem writes it, using
 * GetAssistCond for the middle part, and ShowItem reads it back. The lottery record and its
 * position count are shared by the whole library; SetLibLotteryInfo must fill them before the form
 * is shown, because FormShow derives the visible rows and the hit counts from them.
 */
#include "PlaceremainForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <algorithm>

#include "PluginDialog.h"
#include "unt_Filter_Base.h"
#include "unt_PlaceremainFilter.h"
#include "unt_ShareFunc.h"

namespace {

constexpr int MaxRows = 7;

// The library's lottery record and its position count, filled by Setup from the host.
TLotteryInfo LibLotteryInfo;
int LibPosCount = 0;

const char* const RowNames[MaxRows] = {"1 号码一", "2 号码二", "3 号码三", "4 号码四",
                                       "5 号码五", "6 号码六", "7 号码七"};

}  // namespace

int TfrmPlaceremain::PosCount() {
  return LibPosCount;
}

// Base and special codes both count as positions; a negative total becomes 0.
void TfrmPlaceremain::SetLibLotteryInfo(const TLotteryInfo& info) {
  LibLotteryInfo = info;
  LibPosCount = std::max(info.BaseCodeCount + info.SpecCodeCount, 0);
}

TfrmPlaceremain::TfrmPlaceremain(QWidget* parent) : TfrmLibSupFltBase(parent) {
  setObjectName("frmPlaceremain");
  HelpContext = 1018;
  // The form gets the address of the library's record, which has static storage and so outlives
  // every form.
  SetLibLottery(&LibLotteryInfo);

  grpSetting = new QGroupBox("过滤设置(&S)", pnlSetting);
  grpSetting->setObjectName("grpSetting");
  pnlSetting->layout()->addWidget(grpSetting);
  auto* lay = new QVBoxLayout(grpSetting);

  auto* divRow = new QHBoxLayout;
  divRow->addWidget(new QLabel("① 设置除数：", grpSetting));
  cbxDiv = new QComboBox(grpSetting);
  cbxDiv->setObjectName("cbxDiv");
  for (int d = 3; d <= 10; ++d) cbxDiv->addItem(QString::number(d));
  cbxDiv->setCurrentIndex(cbxDiv->findText("9"));
  divRow->addWidget(cbxDiv);
  divRow->addStretch();
  lay->addLayout(divRow);

  lay->addWidget(new QLabel("② 设置每位余数：", grpSetting));
  auto* rows = new QGridLayout;
  for (int i = 0; i < MaxRows; ++i) {
    auto* label = new QLabel(RowNames[i], grpSetting);
    label->setObjectName(QString("lblMatch%1").arg(i + 1));
    auto* list = new TCheckGroup({}, 5, grpSetting);
    list->setObjectName(QString("lstMod%1").arg(i + 1));
    list->SetItems({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    rows->addWidget(label, i, 0);
    rows->addWidget(list, i, 1);
    lblMatch.push_back(label);
    lstMod.push_back(list);
  }
  lay->addLayout(rows);

  lay->addWidget(new QLabel("③ 设置余数个数：", grpSetting));
  // Stays empty until FormShow, because the number of entries depends on the position count.
  chkgrpVal = new TCheckGroup({}, 10, grpSetting);
  chkgrpVal->setObjectName("chkgrpVal");
  lay->addWidget(chkgrpVal);

  auto* kindRow = new QHBoxLayout;
  // Both radio buttons share the parent pnlSetting, and that is what makes Qt treat them as
  // mutually exclusive.
  radKeep = new QRadioButton("保留", pnlSetting);
  radKeep->setObjectName("radKeep");
  radKeep->setChecked(true);
  radDelete = new QRadioButton("滤除  符合以上条件的投注", pnlSetting);
  radDelete->setObjectName("radDelete");
  kindRow->addWidget(radKeep);
  kindRow->addWidget(radDelete);
  kindRow->addStretch();
  // QLayout itself has no addLayout, so the cast relies on the panel's layout being a QVBoxLayout.
  static_cast<QVBoxLayout*>(pnlSetting->layout())->addLayout(kindRow);
  ShowAssistButtons();
}

// Only seven rows of controls exist, so a larger position count is capped to keep the indexes
// valid.
int TfrmPlaceremain::VisibleRows() const {
  return std::min(LibPosCount, MaxRows);
}

void TfrmPlaceremain::FormShow() {
  TfrmLibSupFltBase::FormShow();
  for (int i = 0; i < MaxRows; ++i) {
    lblMatch[static_cast<size_t>(i)]->setVisible(i < VisibleRows());
    lstMod[static_cast<size_t>(i)]->setVisible(i < VisibleRows());
  }
  QStringList counts;
  // Zero hits is a choice too, so three positions give the four entries 0 to 3.
  for (int n = 0; n <= LibPosCount; ++n) counts << QString::number(n);
  chkgrpVal->SetItems(counts);
}

std::unique_ptr<TFilter> TfrmPlaceremain::CreateFilter() {
  return std::make_unique<TPlaceremainFilter>();
}

// Each visible row adds a comma and then its checked residues without separators, which works
// because each residue is one character.
std::string TfrmPlaceremain::GetAssistCond() {
  std::string sets;
  for (int i = 0; i < VisibleRows(); ++i) {
    sets += ',';
    const TCheckGroup* list = lstMod[static_cast<size_t>(i)];
    for (int r = 0; r < list->Count(); ++r)
      if (list->Checked(r)) sets += list->ItemText(r).trimmed().toStdString();
  }
  // With nothing checked, sets holds exactly one comma per visible row, so a length up to that
  // number means no residue. Checking only 4 in the second of three rows gives ",,4,", length 4
  // against 3. With no visible rows this also returns before substr(1) could throw on an empty
  // string.
  if (static_cast<int>(sets.size()) <= VisibleRows()) {
    TShareFunc::ShowWarning("对不起，请至少选择一个余数值！");
    return {};
  }
  // Dropping the first comma leaves the first row's set in front: ",,4," becomes ",4,".
  return cbxDiv->currentText().toStdString() + "/" + sets.substr(1);
}

std::string TfrmPlaceremain::BuildItem() {
  std::string counts;
  for (int i = 0; i < chkgrpVal->Count(); ++i) {
    // A disabled count is left out even if it is still checked.
    if (!chkgrpVal->Checked(i) || !chkgrpVal->Boxes[static_cast<size_t>(i)]->isEnabled()) continue;
    if (!counts.empty()) counts += ',';
    counts += chkgrpVal->ItemText(i).trimmed().toStdString();
  }
  if (counts.empty()) {
    TShareFunc::ShowWarning("对不起，请至少选择一个以上保留值！");
    return {};
  }
  const std::string cond = GetAssistCond();
  // GetAssistCond has already shown its warning, so nothing more is reported here.
  if (cond.empty()) return {};
  return (radKeep->isChecked() ? "K|" : "D|") + cond + ":" + counts;
}

void TfrmPlaceremain::ShowItem(const std::string& line) {
  std::string_view rest(line);
  const size_t bar = rest.find('|');
  // The leading letter is optional here, so text in the form GetAssistCond returns can be shown as
  // well.
  if (bar != std::string_view::npos) rest.remove_prefix(bar + 1);
  const size_t slash = rest.find('/');
  // The divisor has one or two digits; a missing slash gives npos and also ends here.
  if (slash != 1 && slash != 2) return;
  cbxDiv->setCurrentIndex(cbxDiv->findText(QString::fromUtf8(rest.substr(0, slash))));
  const std::string_view after = rest.substr(slash + 1);
  const size_t colon = after.find(':');
  std::string_view sets = after.substr(0, colon);
  // Runs over hidden rows too. Once the sets run out, the piece is empty and matches no residue,
  // so the remaining rows are cleared.
  for (int i = 0; i < MaxRows; ++i) {
    const size_t comma = sets.find(',');
    const std::string_view piece = sets.substr(0, comma);
    TCheckGroup* list = lstMod[static_cast<size_t>(i)];
    for (int r = 0; r < list->Count(); ++r)
      list->SetChecked(r, piece.find(list->ItemText(r).toStdString()) != std::string_view::npos);
    sets = comma == std::string_view::npos ? std::string_view() : sets.substr(comma + 1);
  }
  // An item is checked when ",item," occurs in ",counts,".
  const QString counts = QStringLiteral(",%1,").arg(
      QString::fromUtf8(colon == std::string_view::npos ? std::string_view() : after.substr(colon + 1)));
  for (int i = 0; i < chkgrpVal->Count(); ++i)
    chkgrpVal->SetChecked(i, counts.contains(QStringLiteral(",%1,").arg(chkgrpVal->ItemText(i))));
  // Qt ignores unchecking the active button of an exclusive pair, so the setChecked(true) call
  // makes the switch. Text starting with neither letter keeps the current choice.
  radKeep->setChecked(!line.empty() && line.front() == 'K');
  radDelete->setChecked(!line.empty() && line.front() == 'D');
}

// Evaluates the line currently selected in the form, not the unsaved state of the controls.
int32_t TfrmPlaceremain::ItemValue(const std::string& bet) {
  return TPlaceremainFilter::ItemValue(GetCurrentItem(), bet);
}

void TfrmPlaceremain::btnHisFltClick() {
  RunHisDataRange(*this, "请先设置一个过滤条件并在右侧过滤条件窗体进行选择!");
}

// The callback hands the host's lottery record to the form's static setter, which is how the
// position count reaches the dialog.
bool RunPlaceremainDialog(TPlaceremainFilter& filter) {
  return qorplugin::RunLotteryDialog<TfrmPlaceremain>(
      filter, [](const TLotteryInfo& info) { TfrmPlaceremain::SetLibLotteryInfo(info); });
}
