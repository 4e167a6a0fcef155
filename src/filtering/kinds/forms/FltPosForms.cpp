/*
 * Implements four dialogs that turn position choices into condition lines and show a line in the
 * controls again. Each BuildItem has a ShowItem that parses the same layout, and TfrmFltShotNum
 * wraps the line of TfrmFltCool in a two-character prefix. Lines can also come in bulk, from the
 * history generator in TfrmFltFree or a result file in TfrmFltIntersection. Three kinds run
 * through the shared dialog runner, while the two intersection kinds use RunFltIntersection, which
 * must set the drop or keep mode on the dialog first.
 */
#include "FltPosForms.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <exception>

#include "HisCondFreeForm.h"
#include "KindDialog.h"
#include "WaitCursor.h"
#include "unt_ChipResult.h"
#include "unt_FilterDialogs.h"
#include "unt_HisCondLogic.h"
#include "unt_PosFilter.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

QOR_REGISTER_FILTER_DIALOG("定位过滤", qorui::RunKindDialog<TfrmFltFree>);
QOR_REGISTER_FILTER_DIALOG("冷号过滤", qorui::RunKindDialog<TfrmFltCool>);
QOR_REGISTER_FILTER_DIALOG("号码匹配过滤", qorui::RunKindDialog<TfrmFltShotNum>);
QOR_REGISTER_FILTER_DIALOG("交集滤除", RunFltIntersection);
QOR_REGISTER_FILTER_DIALOG("交集保留", RunFltIntersection);

namespace {

// The cast is unchecked, so the setting panel of the dialog must have a QBoxLayout.
QBoxLayout* SettingBox(TfrmSupFltBase& d) {
  return static_cast<QBoxLayout*>(d.pnlSetting->layout());
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// The entries run from 0 to 7, so an index equals the number it shows and callers can pass a count
// as the selected index.
QComboBox* NewRangeBox(QWidget* parent, const char* name, int selected) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (int i = 0; i <= 7; ++i) box->addItem(QString::number(i));
  box->setCurrentIndex(selected);
  return box;
}

void SelectText(QComboBox* box, const std::string& text) {
  // Signals are blocked so that showing a line does not look like a user's edit. A text not in the
  // box gives index -1, which clears the selection.
  const QSignalBlocker block(box);
  box->setCurrentIndex(box->findText(QString::fromStdString(text)));
}

// The bet-entry frame with the two buttons under it.
TfraChipCode* AddChipCode(TfrmSupFltBase& d, QPushButton*& all, QPushButton*& clear, QPushButton* extra = nullptr) {
  QBoxLayout* box = SettingBox(d);
  box->addWidget(NewLabel(d.pnlSetting, "lblCodeSel", "[号码选择]"));
  auto* frame = new TfraChipCode(d.pnlSetting);
  frame->setObjectName("fraChipCode1");
  frame->SetLotteryInfo(QorCtx().CurLotteryInfo);
  box->addWidget(frame);
  auto* row = new QHBoxLayout;
  all = new QPushButton("号码全选", d.pnlSetting);
  all->setObjectName("btnCodeAll");
  // In a QDialog an auto-default button can be triggered by Enter; turning it off keeps Enter from
  // selecting every code.
  all->setAutoDefault(false);
  clear = new QPushButton("号码全清", d.pnlSetting);
  clear->setObjectName("btnCodeClear");
  clear->setAutoDefault(false);
  row->addWidget(all);
  row->addWidget(clear);
  row->addStretch();
  if (extra) row->addWidget(extra);
  box->addLayout(row);
  // The frame is the context object, so Qt drops the connection when the frame is destroyed.
  QObject::connect(all, &QPushButton::clicked, frame, [frame] { frame->SelectAllCodes(true); });
  QObject::connect(clear, &QPushButton::clicked, frame, [frame] { frame->SelectAllCodes(false); });
  return frame;
}

}  // namespace

// ---------------------------------------------------------------- TfrmFltFree

TfrmFltFree::TfrmFltFree(QWidget* parent) : TfrmSupFltBase(parent), HisCondForm(&TfrmHisCondFree::CreateForm) {
  setObjectName("frmFltFree");
  setWindowTitle("定位过滤");
  HelpContext = 447;
  lblInfo->setText("注：符合以上格式的投注将被滤除");
  btnHisFlt->setVisible(false);
  btnBatFltAide->setVisible(false);
  QorErrHelpBtn->setVisible(true);

  QBoxLayout* box = SettingBox(*this);
  box->addWidget(NewLabel(pnlSetting, "lblCodeSel", "[号码选择]"));
  fraChipSingle1 = new TfraChipSingle(pnlSetting);
  fraChipSingle1->setObjectName("fraChipSingle1");
  fraChipSingle1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  box->addWidget(fraChipSingle1);
  lblWildcard = NewLabel(pnlSetting, "lblWildcard", "* 为通配符，可代表任意数字");
  box->addWidget(lblWildcard);
  auto* row = new QHBoxLayout;
  btnAllTotal = NewButton(pnlSetting, "btnAllTotal", "全 *");
  HisChangeBtn = NewButton(pnlSetting, "HisChangeBtn", "历史生成");
  row->addWidget(btnAllTotal);
  row->addStretch();
  row->addWidget(HisChangeBtn);
  box->addLayout(row);
  box->addStretch();
  connect(btnAllTotal, &QPushButton::clicked, this, [this] { btnAllTotalClick(); });
  connect(HisChangeBtn, &QPushButton::clicked, this, [this] { HisChangeBtnClick(); });
}

std::string TfrmFltFree::BuildItem() {
  return fraChipSingle1->GetCode();
}

void TfrmFltFree::ShowItem(const std::string& line) {
  fraChipSingle1->SetCode(line);
}

std::unique_ptr<TFilter> TfrmFltFree::CreateFilter() {
  return std::make_unique<TFreeFilter>();
}

void TfrmFltFree::btnAllTotalClick() {
  // One star for each entry of cbxChip; with five entries the code is "*****".
  fraChipSingle1->SetCode(std::string(fraChipSingle1->cbxChip.size(), '*'));
}

void TfrmFltFree::HisChangeBtnClick() {
  std::string lines;
  // A cancelled generator and one that produced nothing both leave the condition list untouched.
  if (!TfrmHisCondBase::Execute(HisCondForm, "", 0, lines) || lines.empty()) return;
  std::string text = GetCondition();
  // The generated lines need a line break before them, or the first would join the last existing
  // one: "1****" and "2****" would become "1****2****".
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  LoadCondition(text + lines);
}

// ---------------------------------------------------------------- TfrmFltCool

TfrmFltCool::TfrmFltCool(QWidget* parent) : TfrmFltCool(parent, true) {}

// Shared by both count dialogs. TfrmFltShotNum passes false for markCurrent and then replaces the
// names, title, defaults and label set here.
TfrmFltCool::TfrmFltCool(QWidget* parent, bool markCurrent) : TfrmSupFltBase(parent) {
  setObjectName("frmFltCool");
  setWindowTitle("冷号过滤");
  HelpContext = 446;
  lblInfo->setText("注：不符合以上条件的投注将被滤除");
  btnHisFlt->setVisible(true);
  // The assistant measures through this dialog's IHelp.
  btnHisFlt->setEnabled(static_cast<bool>(FltDlgServices().ExecuteForWindow));

  fraChipCode1 = AddChipCode(*this, btnCodeAll, btnCodeClear);
  // An empty current compound skips the marking and leaves the frame as SetLotteryInfo set it up.
  if (const std::string& current = QorCtx().CurChipText; markCurrent && !current.empty())
    fraChipCode1->MarkCodes(current, true);
  QBoxLayout* box = SettingBox(*this);
  box->addWidget(NewLabel(pnlSetting, "lblCondSet", "[条件设置]"));
  auto* range = new QHBoxLayout;
  cbxMin = NewRangeBox(pnlSetting, "cbxMin", 0);
  cbxMax = NewRangeBox(pnlSetting, "cbxMax", 2);
  lblRange = NewLabel(pnlSetting, "lblRange", "≤冷号个数≤");
  range->addWidget(cbxMin);
  range->addWidget(lblRange);
  range->addWidget(cbxMax);
  range->addStretch();
  box->addLayout(range);
}

// With the initial range boxes the line ends in ":0-2".
std::string TfrmFltCool::BuildItem() {
  return fraChipCode1->GetChipText() + ":" + cbxMin->currentText().toStdString() + "-" +
         cbxMax->currentText().toStdString();
}

void TfrmFltCool::ShowItem(const std::string& line) {
  const size_t colon = line.find(':');
  // A line without a colon, or with nothing before it, leaves every control as it was.
  if (colon == 0 || colon == std::string::npos) return;
  fraChipCode1->SetChipText(line.substr(0, colon));
  const std::string range = line.substr(colon + 1);
  const size_t dash = range.find('-');
  SelectText(cbxMin, range.substr(0, dash));
  if (dash != std::string::npos) SelectText(cbxMax, range.substr(dash + 1));
}

std::unique_ptr<TFilter> TfrmFltCool::CreateFilter() {
  return std::make_unique<TCoolFilter>();
}

int32_t TfrmFltCool::ItemValue(const std::string& bet) {
  // The line is kept in a local because the string_view below points into it; a view of the
  // returned temporary would dangle.
  const std::string line = GetCurrentItem();
  return TQorResult::CountInCompound(bet, std::string_view(line).substr(0, line.find(':')));
}

void TfrmFltCool::btnHisFltClick() {
  if (!FltDlgServices().ExecuteForWindow) return;
  // The assistant works on an existing line, so a blank one ends here with a warning.
  const std::string line = qor::Trim(GetCurrentItem());
  if (line.empty()) {
    TShareFunc::ShowWarning("请先设置一个过滤条件或在右侧过滤条件窗体进行选择!");
    return;
  }
  const std::string range = FltDlgServices().ExecuteForWindow(this, windowTitle().toStdString(), line, HelpContext);
  // An empty answer leaves the current range alone.
  if (!range.empty()) ReceiveRangeMessage(QString::fromStdString(range));
}

// ---------------------------------------------------------------- TfrmFltShotNum

TfrmFltShotNum::TfrmFltShotNum(QWidget* parent) : TfrmFltCool(parent, false) {
  setObjectName("frmFltShotNum");
  setWindowTitle("匹配号码过滤");
  HelpContext = 448;
  // Index equals value in these boxes, so the initial range is 1 to 4, replacing the 0 to 2 set by
  // the base constructor.
  cbxMin->setCurrentIndex(1);
  cbxMax->setCurrentIndex(4);
  lblRange->setText("≤匹配个数≤");
  auto* row = new QHBoxLayout;
  lblKeepDrop = NewLabel(pnlSetting, "lblKeepDrop", "符合匹配号码个数范围的投注");
  rdbKeep = new QRadioButton("保留", pnlSetting);
  rdbKeep->setObjectName("rdbKeep");
  rdbKeep->setChecked(true);
  rdbDelete = new QRadioButton("滤除", pnlSetting);
  rdbDelete->setObjectName("rdbDelete");
  row->addWidget(lblKeepDrop);
  row->addWidget(rdbKeep);
  row->addWidget(rdbDelete);
  row->addStretch();
  SettingBox(*this)->addLayout(row);
}

std::string TfrmFltShotNum::BuildItem() {
  // The base call is qualified to get the plain "groups:min-max" part; an unqualified call would
  // recurse. The initial controls give a line of the form "K|groups:1-4".
  return (rdbDelete->isChecked() ? "D|" : "K|") + TfrmFltCool::BuildItem();
}

void TfrmFltShotNum::ShowItem(const std::string& line) {
  // Four characters such as "K|1:" have no room for a range, so they are ignored before any radio
  // button changes.
  if (line.size() <= 4) return;
  (line[0] == 'D' ? rdbDelete : rdbKeep)->setChecked(true);
  // Skips the letter and the bar, so the base parser sees the groups first. Its colon test would
  // otherwise still pass, with the prefix taken as part of the groups.
  TfrmFltCool::ShowItem(line.substr(2));
}

std::unique_ptr<TFilter> TfrmFltShotNum::CreateFilter() {
  return std::make_unique<TShotNumFilter>();
}

// ---------------------------------------------------------------- TfrmFltIntersection

TfrmFltIntersection::TfrmFltIntersection(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmFltIntersection");
  setWindowTitle("交集过滤");
  HelpContext = 449;
  lblInfo->setText("注：跟以上投注相同的注将被滤除");
  QorErrHelpBtn->setVisible(false);
  btnHisFlt->setVisible(false);
  btnBatFltAide->setVisible(false);

  // Created before AddChipCode, which places it at the right end of the row with the two code
  // buttons.
  btnLoadFile = NewButton(pnlSetting, "btnLoadFile", "导入文件");
  fraChipCode1 = AddChipCode(*this, btnCodeAll, btnCodeClear, btnLoadFile);
  QBoxLayout* box = SettingBox(*this);
  box->addWidget(NewLabel(pnlSetting, "lblTeamSel", "[分组选择]"));
  auto* row = new QHBoxLayout;
  const int shown = QorCtx().CurLotteryInfo.PosCount();
  // All seven boxes are created whatever the lottery, so each pointer in chkTeam is valid. Those
  // beyond the position count are hidden, and GetMask and ShowItem skip them.
  for (size_t i = 0; i < chkTeam.size(); ++i) {
    chkTeam[i] = new QCheckBox(QString::number(i + 1), pnlSetting);
    chkTeam[i]->setObjectName(QString("chkTeam%1").arg(i + 1));
    chkTeam[i]->setChecked(true);
    chkTeam[i]->setVisible(static_cast<int>(i) < shown);
    row->addWidget(chkTeam[i]);
  }
  row->addStretch();
  box->addLayout(row);
  connect(btnLoadFile, &QPushButton::clicked, this, [this] { btnLoadFileClick(); });
}

// With five positions and the second box cleared the mask is "YnYYY". isHidden is tested rather
// than isVisible because isVisible is false for every box until the dialog itself is on screen.
std::string TfrmFltIntersection::GetMask() const {
  std::string mask;
  for (QCheckBox* c : chkTeam)
    if (!c->isHidden()) mask += c->isChecked() ? 'Y' : 'n';
  return mask;
}

std::string TfrmFltIntersection::BuildItem() {
  const std::string text = fraChipCode1->GetChipText();
  // The frame's text carries "#" for a position without a digit, and such a bet is refused with an
  // empty result.
  if (text.find('#') != std::string::npos) {
    TShareFunc::ShowWarning("对不起，请正确设置交集号码！");
    return {};
  }
  return GetMask() + ":" + text;
}

void TfrmFltIntersection::ShowItem(const std::string& line) {
  const size_t colon = line.find(':');
  const std::string mask = line.substr(0, colon);
  // k counts shown boxes only, matching the way GetMask writes the mask.
  size_t k = 0;
  for (QCheckBox* c : chkTeam) {
    if (c->isHidden()) continue;
    // Only "n" clears a box. A mask shorter than the row leaves the remaining boxes unchanged:
    // "Yn" sets the first two and no others.
    if (k < mask.size()) c->setChecked(mask[k] != 'n');
    ++k;
  }
  // A line without a colon is read as a mask alone, and the bet entry keeps its digits.
  if (colon != std::string::npos) fraChipCode1->SetChipText(line.substr(colon + 1));
}

std::unique_ptr<TFilter> TfrmFltIntersection::CreateFilter() {
  // The filter class follows the mode, so SetDropMatches has to run before a filter is created for
  // the keep kind.
  if (FDropMatches) return std::make_unique<TIntersectDeleteFilter>();
  return std::make_unique<TIntersectKeepFilter>();
}

void TfrmFltIntersection::SetDropMatches(bool drop) {
  FDropMatches = drop;
  lblInfo->setText(drop ? "注：跟以上投注相同的注将被滤除" : "注：跟以上投注相同的注将被保留");
  // Starting from the parent's palette restores the normal text colour when the mode goes back to
  // drop; keep mode turns the note navy.
  QPalette palette = lblInfo->parentWidget()->palette();
  if (!drop) palette.setColor(QPalette::WindowText, QColor("navy"));
  lblInfo->setPalette(palette);
}

void TfrmFltIntersection::btnLoadFileClick() {
  const std::string file = GetOpenFile("投注结果文件(*.qor)|*.qor|投注结果文件(*.txt)|*.txt|所有文件(*.*)|*.*",
                                       hiscond::DefaultChipDir(QorCtx()));
  if (file.empty()) return;
  // Bets are read into a separate vector, and Lines is touched only after the whole file has
  // loaded.
  std::vector<std::string> bets;
  try {
    // The cursor object lives inside the try block, so it is destroyed before the handler shows
    // its warning.
    const qorui::TWaitCursor wait;
    TQorResult results(QorCtx());
    results.LoadChips(file, bets, false);
  } catch (const std::exception& e) {
    // A damaged or foreign file: the reader's reason, the list as it was.
    TShareFunc::ShowWarning(e.what());
    return;
  }
  // The mask is taken once from the boxes and put before every imported bet: with five checked
  // positions "12345" becomes "YYYYY:12345". Blank bets are skipped.
  const std::string prefix = GetMask() + ":";
  Lines.reserve(Lines.size() + bets.size());
  for (const std::string& bet : bets) {
    const std::string trimmed = qor::Trim(bet);
    if (!trimmed.empty()) Lines.push_back(prefix + trimmed);
  }
  // Passes the index of the last line, or -1 when the list is still empty.
  RefreshList(static_cast<int>(Lines.size()) - 1);
}

bool RunFltIntersection(TFilter& filter) {
  // Both registered kinds must be a TIntersectDeleteFilter or derive from it. Any other filter
  // returns false without a dialog.
  auto* kind = dynamic_cast<TIntersectDeleteFilter*>(&filter);
  if (!kind) return false;
  TfrmFltIntersection dlg(QApplication::activeWindow());
  dlg.setWindowTitle(QString::fromStdString(kind->Name));
  // The mode is set before the condition is loaded and the dialog runs, so the note and
  // CreateFilter already match the filter's kind.
  dlg.SetDropMatches(kind->DropMatches);
  dlg.LoadCondition(kind->FilterStr);
  dlg.exec();
  // After a cancel the filter keeps its old FilterStr; the edited text is written back only past
  // this point.
  if (dlg.Cancelled) return false;
  kind->FilterStr = dlg.GetCondition();
  return true;
}
