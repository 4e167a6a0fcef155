/*
 * Three dialogs that turn their controls into one-line conditions and back: BuildItem writes a
 * line, ShowItem reads it into the controls again, so the two must agree on the format. Each line
 * starts with "D|" for drop or "K|" for keep. The digit-string dialog stands alone, while the
 * difference and sum-tail dialogs share one constructor, BuildLine and PositionMask, and differ by
 * the TValueKind they pass in. That value supplies the prefix, the joiner, the texts and the items
 * to tick.
 */
#include "FltSubForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QSignalBlocker>

#include "KindDialog.h"
#include "unt_FilterDialogs.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"
#include "unt_SubFilter.h"

// RunKindDialog captions each dialog with the filter's name after construction, so the titles set
// in the constructors below are only initial ones.
QOR_REGISTER_FILTER_DIALOG("特征串过滤", qorui::RunKindDialog<TfrmFltCharacter>);
QOR_REGISTER_FILTER_DIALOG("差值组合过滤", qorui::RunKindDialog<TfrmFltSub>);
QOR_REGISTER_FILTER_DIALOG("和尾组合", qorui::RunKindDialog<TfrmFltSumEnd>);

namespace {

// A text that is not an item leaves the present choice alone, whereas qorkind::SelectText would
// clear it. The blocker keeps handlers from running on a change made by code.
void SelectText(QComboBox* box, std::string_view text) {
  const QSignalBlocker block(box);
  const int i = box->findText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  if (i >= 0) box->setCurrentIndex(i);
}

// The keep and drop choice, drop checked.
QGroupBox* NewOperation(QWidget* parent, QRadioButton*& keep, QRadioButton*& drop, const char* keepName,
                        const char* dropName) {
  auto* grp = new QGroupBox("[过滤操作]", parent);
  grp->setObjectName("grpOperation");
  // Both radio buttons have grp as their parent, which makes them exclude each other: checking one
  // unchecks the other.
  auto* lay = new QHBoxLayout(grp);
  keep = new QRadioButton("保留", grp);
  keep->setObjectName(keepName);
  drop = new QRadioButton("滤除　符合条件的投注", grp);
  drop->setObjectName(dropName);
  drop->setChecked(true);
  lay->addWidget(keep);
  lay->addWidget(drop);
  lay->addStretch();
  return grp;
}

// Both ends are included, so Numbers(-9, 9) gives 19 items and Numbers(0, 9) gives 10.
std::vector<QString> Numbers(int first, int last) {
  std::vector<QString> items;
  for (int i = first; i <= last; ++i) items.push_back(QString::number(i));
  return items;
}

}  // namespace

// ---------------------------------------------------------------- TfrmFltCharacter

std::vector<std::string> TfrmFltCharacter::FeatureStrings() {
  std::vector<std::string> items;
  // Each digit is followed by its ten pairs, 11 strings a digit and 110 in all. emplace_back(1, d)
  // makes a string of one character d.
  for (char d = '0'; d <= '9'; ++d) {
    items.emplace_back(1, d);
    for (char e = '0'; e <= '9'; ++e) items.push_back(std::string{d, e});
  }
  return items;
}

TfrmFltCharacter::TfrmFltCharacter(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmFltCharacter");
  setWindowTitle("特征串过滤");
  HelpContext = 451;
  btnHisFlt->setVisible(true);
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());

  auto* grpString = new QGroupBox("[特征串设置]", pnlSetting);
  grpString->setObjectName("grpString");
  auto* stringLay = new QHBoxLayout(grpString);
  cbxCharacter = new QComboBox(grpString);
  cbxCharacter->setObjectName("cbxCharacter");
  // Editable, so strings that are not items can be typed, and ShowItem can show them with
  // setEditText.
  cbxCharacter->setEditable(true);
  for (const std::string& s : FeatureStrings()) cbxCharacter->addItem(QString::fromStdString(s));
  cbxCharacter->setCurrentIndex(0);
  stringLay->addWidget(new QLabel("特征号码串：", grpString));
  stringLay->addWidget(cbxCharacter, 1);
  box->addWidget(grpString);

  auto* grpRange = new QGroupBox("[范围设置]", pnlSetting);
  grpRange->setObjectName("grpRange");
  auto* rangeLay = new QHBoxLayout(grpRange);
  cbxMin = qorkind::NewNumberBox(grpRange, "cbxMin", 7, 0);
  cbxMax = qorkind::NewNumberBox(grpRange, "cbxMax", 7, 2);
  rangeLay->addWidget(cbxMin);
  rangeLay->addWidget(new QLabel("≤特征串个数≤", grpRange));
  rangeLay->addWidget(cbxMax);
  rangeLay->addStretch();
  box->addWidget(grpRange);
  box->addWidget(NewOperation(pnlSetting, rdbKeep, rdbDel, "rdbKeep", "rdbDel"));

  btnAddAllItem = NewButton(tabFilter, "btnAddAllItem", "全部 =>");
  qorui::InsertAfter(tabFilter, btnAdd, btnAddAllItem);
  connect(btnAddAllItem, &QPushButton::clicked, this, [this] { btnAddAllItemClick(); });
}

// Drop, string 12 and bounds 0 and 2 give "D|12:0-2".
std::string TfrmFltCharacter::LineOf(const std::string& feature) const {
  return (rdbKeep->isChecked() ? "K|" : "D|") + feature + ":" + cbxMin->currentText().toStdString() + "-" +
         cbxMax->currentText().toStdString();
}

// The empty answer means "no line" to the caller; AddEveryItem, for one, skips it.
std::string TfrmFltCharacter::BuildItem() {
  const std::string feature = qor::Trim(cbxCharacter->currentText().toStdString());
  if (feature.empty() || feature.find_first_of(";:|") != std::string::npos) {
    TShareFunc::ShowWarning("对不起，请正确设置特征串！");
    cbxCharacter->setFocus();
    return {};
  }
  return LineOf(feature);
}

// For "D|12:0-2" the rest after the mark is "12:0-2", cut at the colon into the string 12 and the
// range "0-2". A line that does not start with "D", an empty one included, shows as keep.
void TfrmFltCharacter::ShowItem(const std::string& line) {
  const bool drop = !line.empty() && line[0] == 'D';
  rdbDel->setChecked(drop);
  rdbKeep->setChecked(!drop);
  const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
  const size_t colon = rest.find(':');
  // Without a colon, substr(0, npos) takes the whole rest as the string, and the bounds stay as
  // they were.
  cbxCharacter->setEditText(QString::fromStdString(rest.substr(0, colon)));
  if (colon == std::string::npos) return;
  const std::string range = rest.substr(colon + 1);
  const size_t dash = range.find('-');
  if (dash == std::string::npos || dash == 0) return;
  SelectText(cbxMin, range.substr(0, dash));
  SelectText(cbxMax, range.substr(dash + 1, 10));
}

std::string TfrmFltCharacter::GetAssistCond() {
  return qor::Trim(cbxCharacter->currentText().toStdString());
}

std::unique_ptr<TFilter> TfrmFltCharacter::CreateFilter() {
  return std::make_unique<TCharacterFilter>();
}

void TfrmFltCharacter::btnHisFltClick() {
  if (!FltDlgServices().FltAssistant) return;
  const std::string range = FltDlgServices().FltAssistant(windowTitle().toStdString(), GetAssistCond(), HelpContext);
  const size_t dash = range.find('-');
  // An answer without a dash, such as an empty one, leaves both bounds unchanged.
  if (range.empty() || dash == std::string::npos) return;
  SelectText(cbxMin, range.substr(0, dash));
  SelectText(cbxMax, range.substr(dash + 1, 10));
}

void TfrmFltCharacter::btnAddAllItemClick() {
  // The items are the 110 strings.
  qorkind::AddEveryItem(*this, cbxCharacter);
}

// ---------------------------------------------------------------- TfrmFltSub

TfrmFltSub::TfrmFltSub(QWidget* parent)
    : TfrmFltSub(parent, {":SUB=", ",", "对不起，请至少选择一个差值！",
                          "以上被选号码中任意两个号码之差\n必须出现以下差值之一", Numbers(-9, 9)}) {
  setObjectName("frmFltSub");
  setWindowTitle("差值组合过滤");
  HelpContext = 468;
}

// FKind is filled before the body runs, which the label and the item boxes below depend on. The
// derived dialogs set their own name, title and help number afterwards.
TfrmFltSub::TfrmFltSub(QWidget* parent, TValueKind kind) : TfrmSupFltBase(parent), FKind(std::move(kind)) {
  lblInfo->setVisible(false);
  btnBatFltAide->setVisible(false);
  btnHisFlt->setVisible(true);
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());

  auto* grpSetting = new QGroupBox("过滤设置(&s)", pnlSetting);
  grpSetting->setObjectName("grpSetting");
  auto* setLay = new QVBoxLayout(grpSetting);
  auto* grpPos = new QGroupBox("号码选择(&c)", grpSetting);
  grpPos->setObjectName("grpPosition");
  auto* posLay = new QHBoxLayout(grpPos);
  const TLotteryInfo& info = QorCtx().CurLotteryInfo;
  const int shown = info.BaseCodeCount + info.SpecCodeCount;
  // All seven boxes are created even when the lottery has fewer positions, because later loops go
  // through the whole array without a null check. Those beyond the lottery's count are hidden, and
  // being hidden is what keeps them out of the mask.
  for (int i = 0; i < 7; ++i) {
    chkSum[static_cast<size_t>(i)] = new QCheckBox(QString("%1位").arg(i + 1), grpPos);
    chkSum[static_cast<size_t>(i)]->setObjectName(QString("chkSum%1").arg(i + 1));
    chkSum[static_cast<size_t>(i)]->setVisible(i < shown);
    posLay->addWidget(chkSum[static_cast<size_t>(i)]);
  }
  posLay->addStretch();
  setLay->addWidget(grpPos);
  lblValues = new QLabel(FKind.Label, grpSetting);
  lblValues->setObjectName("lblValues");
  setLay->addWidget(lblValues);
  chkGrpSub = new QGroupBox(grpSetting);
  chkGrpSub->setObjectName("chkGrpSub");
  auto* grid = new QGridLayout(chkGrpSub);
  for (size_t i = 0; i < FKind.Items.size(); ++i) {
    auto* c = new QCheckBox(FKind.Items[i], chkGrpSub);
    c->setObjectName(QString("chkGrpSubItem%1").arg(i + 1));
    // Six items to a row: index 9 lands in row 1, column 3.
    grid->addWidget(c, static_cast<int>(i / 6), static_cast<int>(i % 6));
    chkGrpSubItems.push_back(c);
  }
  setLay->addWidget(chkGrpSub);
  auto* buttons = new QHBoxLayout;
  btnSelAll = NewButton(grpSetting, "btnSelAll", "全选");
  btnClearAll = NewButton(grpSetting, "btnClearAll", "全清");
  btnUnSel = NewButton(grpSetting, "btnUnSel", "反选");
  buttons->addStretch();
  for (QPushButton* b : {btnSelAll, btnClearAll, btnUnSel}) buttons->addWidget(b);
  setLay->addLayout(buttons);
  box->addWidget(grpSetting);
  box->addWidget(NewOperation(pnlSetting, radKeep, radDel, "radKeep", "radDel"));

  connect(btnSelAll, &QPushButton::clicked, this, [this] {
    for (QCheckBox* c : chkGrpSubItems) c->setChecked(true);
  });
  connect(btnClearAll, &QPushButton::clicked, this, [this] {
    for (QCheckBox* c : chkGrpSubItems) c->setChecked(false);
  });
  connect(btnUnSel, &QPushButton::clicked, this, [this] {
    for (QCheckBox* c : chkGrpSubItems) c->setChecked(!c->isChecked());
  });
  // Without the assistants' window the button stays disabled.
  btnHisFlt->setEnabled(static_cast<bool>(FltDlgServices().ShowHistory));
}

// One letter per box that is not hidden: with five positions and the first and third ticked the
// mask is "YnYnn". isHidden is asked rather than isVisible, since the latter is also false while
// the dialog itself is not yet on screen.
std::string TfrmFltSub::PositionMask() const {
  std::string mask;
  for (QCheckBox* c : chkSum)
    if (!c->isHidden()) mask += c->isChecked() ? 'Y' : 'n';
  return mask;
}

// Ticking positions 1 and 3 of five and the differences -1 and 2 gives "D|YnYnn:SUB=-1,2" for
// drop. At least two positions are required because a difference needs a pair.
std::string TfrmFltSub::BuildLine(bool warn) {
  const std::string mask = PositionMask();
  if (std::count(mask.begin(), mask.end(), 'Y') < 2) {
    if (warn) TShareFunc::ShowWarning("对不起，请选择2个以上号码！");
    return {};
  }
  std::string values;
  for (QCheckBox* c : chkGrpSubItems) {
    if (!c->isChecked()) continue;
    if (!values.empty()) values += FKind.Joiner;
    values += c->text().toStdString();
  }
  if (values.empty()) {
    if (warn) TShareFunc::ShowWarning(FKind.NoneText);
    return {};
  }
  return (radDel->isChecked() ? "D|" : "K|") + mask + FKind.Prefix + values;
}

std::string TfrmFltSub::BuildItem() {
  return BuildLine(true);
}

void TfrmFltSub::ShowItem(const std::string& line) {
  const bool drop = !line.empty() && line[0] == 'D';
  radDel->setChecked(drop);
  radKeep->setChecked(!drop);
  const TSubSet c = TSubFilter::ParseLine(line);
  // at counts only the boxes in use, so it stays in step with the mask, which has no letters for
  // hidden boxes. A mask that is too short leaves the remaining boxes unticked.
  size_t at = 0;
  for (QCheckBox* box : chkSum) {
    if (box->isHidden()) continue;
    box->setChecked(at < c.Mask.size() && c.Mask[at] == 'Y');
    ++at;
  }
  std::vector<std::string> listed;
  std::string_view rest = c.ValueList;
  // Each turn stores the part before the comma and then cuts it off together with the comma.
  // "-1,2" yields "-1" in the loop, and "2" is added after it.
  for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
    listed.emplace_back(rest.substr(0, comma));
  listed.emplace_back(rest);
  // Whole values are compared, so "-1" in the list does not tick the item "1".
  for (QCheckBox* item : chkGrpSubItems)
    item->setChecked(std::find(listed.begin(), listed.end(), item->text().toStdString()) != listed.end());
}

bool TfrmFltSub::ItemExplain(const std::string& bet, std::string& text) {
  const std::string line = GetCurrentItem();
  const size_t bar = line.find('|');
  const size_t colon = line.find(':');
  // The mask is what lies between the bar and the colon; without a current line both mask and list
  // are empty, and so is the text.
  const std::string mask = bar != std::string::npos && colon != std::string::npos && colon > bar
                               ? line.substr(bar + 1, colon - bar - 1)
                               : "";
  const size_t eq = line.find('=');
  const std::string list = eq == std::string::npos ? std::string() : line.substr(eq + 1);
  text.clear();
  // Stops at the shorter of bet and mask, so neither is read past its end.
  const size_t end = std::min(bet.size(), mask.size());
  for (size_t i = 0; i < end; ++i) {
    if (mask[i] == 'n') continue;
    for (size_t j = i + 1; j < end; ++j) {
      if (mask[j] == 'n') continue;
      if (!text.empty()) text += ',';
      // Subtracting two digit characters gives the difference of the digits. For bet 52813 and
      // mask "YnYYn" the text is "-3,4,7", from 5-8, 5-1 and 8-1.
      text += std::to_string(bet[i] - bet[j]);
    }
  }
  return TQorResult::HasPairDifference(bet, mask, list);
}

void TfrmFltSub::btnHisFltClick() {
  const int selected = SelectedIndex();
  // A selected line goes before the controls. BuildLine gets false so that an incomplete setting
  // brings up the one warning below and not its own as well.
  const std::string line = selected >= 0 ? Lines[static_cast<size_t>(selected)] : BuildLine(false);
  if (line.empty()) {
    TShareFunc::ShowWarning("请先设置一个过滤条件或在右侧过滤条件窗体进行选择!");
    return;
  }
  if (FltDlgServices().ShowHistory) FltDlgServices().ShowHistory(this, windowTitle().toStdString(), line);
}

std::unique_ptr<TFilter> TfrmFltSub::CreateFilter() {
  return std::make_unique<TSubFilter>();
}

// ---------------------------------------------------------------- TfrmFltSumEnd

TfrmFltSumEnd::TfrmFltSumEnd(QWidget* parent)
    : TfrmFltSub(parent, {":SE=", "", "对不起，请至少选择一个和尾值！", "以上被选号码的和尾数必须出现\n以下值之一",
                          Numbers(0, 9)}) {
  setObjectName("frmFltSumEnd");
  setWindowTitle("和尾组合过滤");
  HelpContext = 472;
  // Replaces the state set by the shared constructor, which looks at ShowHistory; the handler of
  // this dialog calls FltAssistant instead.
  btnHisFlt->setEnabled(static_cast<bool>(FltDlgServices().FltAssistant));
}

void TfrmFltSumEnd::ShowItem(const std::string& line) {
  // The base sets the marks and positions but splits the values at commas, so "05" would be one
  // value that matches no item. The ticks are therefore set again here, by looking for each digit
  // in the list, and this has to come after the base call.
  TfrmFltSub::ShowItem(line);
  const std::string list = TSubFilter::ParseLine(line).ValueList;
  for (QCheckBox* item : chkGrpSubItems) item->setChecked(list.find(item->text().toStdString()) != std::string::npos);
}

std::string TfrmFltSumEnd::GetAssistCond() {
  // For the mask "YnYnn" the text is "和尾数:YnYnn"; the ticked values are not part of it.
  return "和尾数:" + PositionMask();
}

void TfrmFltSumEnd::btnHisFltClick() {
  if (FltDlgServices().FltAssistant) FltDlgServices().FltAssistant("和尾组合", GetAssistCond(), HelpContext);
}

std::unique_ptr<TFilter> TfrmFltSumEnd::CreateFilter() {
  return std::make_unique<TSumEndFilter>();
}
