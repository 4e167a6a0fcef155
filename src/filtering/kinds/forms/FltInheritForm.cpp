/*
 * Edits two kinds of conditions: how many positions repeat something from an earlier draw, and how
 * a bet's digits fall into three named groups. TfrmFltInherit reuses the group-count dialog but
 * replaces its condition names and the range part of its lines, and shows the draw that is
 * compared. TfrmFltFzCharact joins its controls into one line in BuildItem and reads it back
 * through the filter's own parser in ShowItem.
 */
#include "FltInheritForm.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <array>

#include "KindDialog.h"
#include "LotteryDM.h"
#include "unt_FilterDialogs.h"
#include "unt_InheritFilter.h"

QOR_REGISTER_FILTER_DIALOG("遗传号码过滤", qorui::RunKindDialog<TfrmFltInherit>);
QOR_REGISTER_FILTER_DIALOG("分组特征过滤", qorui::RunKindDialog<TfrmFltFzCharact>);

namespace {

// The kind letters of cbxFzType's items, in order.
constexpr std::array<const char*, 4> InheritKinds = {"TW", "SZ", "JO", "DX"};

// Keeps the change handler from running; SetRangeText calls cbxInheritChange itself, and the other
// boxes set this way need no refresh here.
void SelectIndex(QComboBox* box, int index) {
  const QSignalBlocker block(box);
  box->setCurrentIndex(index);
}

}  // namespace

// ---------------------------------------------------------------- TfrmFltInherit

TfrmFltInherit::TfrmFltInherit(QWidget* parent) : TfrmFltCommFz(parent) {
  setObjectName("frmFltInherit");
  setWindowTitle("遗传号码过滤");
  // The base constructor has already run SetMode(0), so the help context, the result button and
  // the condition names are replaced from here on. A later SetMode call would bring the base
  // values back.
  HelpContext = 453;
  ResultCalcbtn->setVisible(false);
  {
    const QSignalBlocker block(cbxFzType);
    cbxFzType->clear();
    // The order must match InheritKinds, because the index of the chosen item picks the letters of
    // the stored line.
    cbxFzType->addItems({"同位遗传号码", "数字遗传号码", "同位奇偶遗传", "同位大小遗传"});
    cbxFzType->setCurrentIndex(0);
  }
  cbxInherit = new QComboBox(pnlSetting);
  cbxInherit->setObjectName("cbxInherit");
  cbxInherit->addItems({"连续遗传", "隔代遗传", "三代遗传"});
  cbxInherit->setCurrentIndex(0);
  edtChip = new QLineEdit(pnlSetting);
  edtChip->setObjectName("edtChip");
  edtChip->setReadOnly(true);
  auto* row = new QHBoxLayout;
  row->addWidget(cbxInherit);
  row->addWidget(edtChip);
  row->addStretch();
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  box->insertLayout(box->indexOf(lblCondSet) + 1, row);
  connect(cbxInherit, &QComboBox::currentIndexChanged, this, [this] { cbxInheritChange(); });
  cbxInheritChange();
}

void TfrmFltInherit::cbxInheritChange() {
  IDrawSource* source = DrawSource ? DrawSource : dmLottery;
  const TQorContext& ctx = QorCtx();
  // Index 0 asks for the draw one back and index 2 for the draw three back. Without a source the
  // display is emptied.
  const std::string draw =
      source ? source->GetResultBack(ctx.CurLotteryInfo.LotteryID, ctx.CurIssue, cbxInherit->currentIndex() + 1) : "";
  edtChip->setText(QString::fromStdString(draw));
}

void TfrmFltInherit::FormShow() {
  TfrmFltCommFz::FormShow();
  // Repeats the constructor's lookup, so a draw source or current issue set in between is picked
  // up.
  cbxInheritChange();
}

std::string TfrmFltInherit::GetRangeText() {
  // With nothing selected the index is -1, which would reach outside InheritKinds; the first kind
  // is used instead.
  const int kind = std::max(0, cbxFzType->currentIndex());
  std::string text(1, 'G');
  text += std::to_string(cbxInherit->currentIndex() + 1);
  text += InheritKinds[static_cast<size_t>(kind)];
  text += ':';
  // Calls past TfrmFltCommFz, which would add the condition name. The second look-back item with
  // the first kind and the range 0 to 3 gives "G2TW:0-3".
  text += TfrmStdFzFltBase::GetRangeText();
  return text;
}

void TfrmFltInherit::SetRangeText(const std::string& text) {
  // The letter G, one digit and two kind letters put the colon at place 4. Text of another shape
  // changes nothing.
  if (text.size() < 5 || text[4] != ':') return;
  // The stored digit counts from 1 and the box from 0: '2' gives index 1. A digit outside the
  // box's items keeps the current choice.
  const int back = text[1] - '1';
  if (back >= 0 && back < cbxInherit->count()) {
    SelectIndex(cbxInherit, back);
    cbxInheritChange();
  }
  const std::string letters = text.substr(2, 2);
  int kind = 3;  // any other pair compares the size class
  for (size_t i = 0; i < 3; ++i)
    if (letters == InheritKinds[i]) kind = static_cast<int>(i);
  SelectIndex(cbxFzType, kind);
  // Place 5 is the first character after the colon; the name parsing of TfrmFltCommFz is passed
  // over, as in GetRangeText.
  TfrmStdFzFltBase::SetRangeText(text.substr(5));
}

std::string TfrmFltInherit::GetAssistCond() {
  const std::string range = GetRangeText();
  // The mask comes first here, the reverse of TfrmFltCommFz, and the range is cut off:
  // "YYnnnnn:G1TW".
  return GetTeamMask() + ":" + range.substr(0, range.find(':'));
}

std::unique_ptr<TFilter> TfrmFltInherit::CreateFilter() {
  return std::make_unique<TInheritCodeFilter>();
}

// ---------------------------------------------------------------- TfrmFltFzCharact

QValidator::State TDistinctDigitsValidator::validate(QString& input, int&) const {
  QString seen;
  for (QChar ch : input) {
    // isDigit also accepts digits of other scripts, so the comparison with '9' limits the input to
    // 0 to 9. Since a repeated digit is Invalid and not Intermediate, it cannot be typed at all.
    // Empty input passes.
    if (!ch.isDigit() || ch.unicode() > '9' || seen.contains(ch)) return Invalid;
    seen += ch;
  }
  return Acceptable;
}

TfrmFltFzCharact::TfrmFltFzCharact(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmFltFzCharact");
  setWindowTitle("分组特征过滤");
  btnBatFltAide->setVisible(false);
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());

  auto* grpGroups = new QGroupBox("[分组设置]", pnlSetting);
  grpGroups->setObjectName("grpGroups");
  auto* groups = new QGridLayout(grpGroups);
  auto newEdit = [&](const char* name, const char* label, int row) {
    auto* e = new QLineEdit(grpGroups);
    e->setObjectName(name);
    groups->addWidget(new QLabel(label, grpGroups), row, 0);
    groups->addWidget(e, row, 1);
    return e;
  };
  edtGrpName = newEdit("edtGrpName", "分组名称：", 0);
  edtA = newEdit("edtA", "A:", 1);
  edtB = newEdit("edtB", "B:", 2);
  edtC = newEdit("edtC", "C:", 3);
  // A digit, "|" or ";" in the name would split the stored line.
  edtGrpName->setValidator(new QRegularExpressionValidator(QRegularExpression("[^0-9|;]*"), edtGrpName));
  for (QLineEdit* e : {edtA, edtB, edtC}) e->setValidator(new TDistinctDigitsValidator(e));
  btn012 = NewButton(grpGroups, "btn012", "012路");
  RzButton1 = NewButton(grpGroups, "RzButton1", "大中小");
  btnClear = NewButton(grpGroups, "btnClear", "清");
  groups->addWidget(btn012, 0, 2);
  groups->addWidget(RzButton1, 1, 2);
  groups->addWidget(btnClear, 2, 2);
  box->addWidget(grpGroups);

  auto* grpPattern = new QGroupBox("[特征设置]", pnlSetting);
  grpPattern->setObjectName("grpPattern");
  auto* pattern = new QVBoxLayout(grpPattern);
  fraChipSingle1 = new TfraChipSingle(grpPattern);
  fraChipSingle1->setObjectName("fraChipSingle1");
  fraChipSingle1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  for (QComboBox* c : fraChipSingle1->cbxChip) {
    // The group letters replace the frame's own items, and index 3 is "*", so the pattern starts
    // without a restriction.
    const QSignalBlocker block(c);
    c->clear();
    c->addItems({"A", "B", "C", "*"});
    c->setCurrentIndex(3);
  }
  pattern->addWidget(fraChipSingle1);
  auto* note = new QHBoxLayout;
  note->addWidget(new QLabel("注：“*”代表任意号码", grpPattern));
  note->addStretch();
  btnReset = NewButton(grpPattern, "btnReset", "全＊");
  note->addWidget(btnReset);
  pattern->addLayout(note);
  box->addWidget(grpPattern);

  auto* grpOp = new QGroupBox("[过滤操作]", pnlSetting);
  grpOp->setObjectName("grpOperation");
  auto* op = new QHBoxLayout(grpOp);
  radKeep = new QRadioButton("保留", grpOp);
  radKeep->setObjectName("radKeep");
  radDel = new QRadioButton("滤除　符合条件的投注", grpOp);
  radDel->setObjectName("radDel");
  radDel->setChecked(true);
  op->addWidget(radKeep);
  op->addWidget(radDel);
  op->addStretch();
  box->addWidget(grpOp);

  connect(btn012, &QPushButton::clicked, this, [this] { btn012Click(); });
  connect(RzButton1, &QPushButton::clicked, this, [this] { RzButton1Click(); });
  connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
  connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
}

void TfrmFltFzCharact::SetGroups(const QString& name, const QString& a, const QString& b, const QString& c) {
  edtGrpName->setText(name);
  edtA->setText(a);
  edtB->setText(b);
  edtC->setText(c);
}

void TfrmFltFzCharact::btn012Click() {
  // The groups are the remainders of division by 3: 0 for A, 1 for B and 2 for C.
  SetGroups("012路", "0369", "147", "258");
}

void TfrmFltFzCharact::RzButton1Click() {
  SetGroups("大中小", "012", "3456", "789");
}

void TfrmFltFzCharact::btnClearClick() {
  // Clears the name and the three groups; the pattern boxes keep their letters, which
  // btnResetClick resets.
  SetGroups({}, {}, {}, {});
}

void TfrmFltFzCharact::btnResetClick() {
  for (QComboBox* c : fraChipSingle1->cbxChip) SelectIndex(c, c->findText("*"));
}

// With the groups of RzButton1 the line begins "D|大中小|012,3456,789|" and the pattern follows.
// Empty groups still leave their commas, so the parts keep their places.
std::string TfrmFltFzCharact::BuildItem() {
  return (radDel->isChecked() ? "D|" : "K|") + edtGrpName->text().toStdString() + "|" + edtA->text().toStdString() +
         "," + edtB->text().toStdString() + "," + edtC->text().toStdString() + "|" + fraChipSingle1->GetCode();
}

void TfrmFltFzCharact::ShowItem(const std::string& line) {
  // Anything but a leading 'D', an empty line included, selects keep.
  const bool drop = !line.empty() && line[0] == 'D';
  radDel->setChecked(drop);
  radKeep->setChecked(!drop);
  // Using the filter's parser makes the dialog show a line the way the filter reads it.
  const TFzCharactSet c = TFzCharactFilter::ParseLine(line);
  SetGroups(QString::fromStdString(c.GroupName), QString::fromStdString(c.GroupA), QString::fromStdString(c.GroupB),
            QString::fromStdString(c.GroupC));
  fraChipSingle1->SetCode(c.Pattern);
}

std::unique_ptr<TFilter> TfrmFltFzCharact::CreateFilter() {
  return std::make_unique<TFzCharactFilter>();
}
