/*
 * Converts between eight bet-mode radio buttons with their parameter controls and the generator's
 * mode name plus one settings string. GetChipModeName picks the mode and GetModeSettings its text;
 * ShowChipSettings goes the other way. A change of mode takes two paths: toggled only enables and
 * disables controls, also when code changes the mode, while a user's action marks the project
 * modified and emits Modified. The dialog buttons edit their mode's text, and the two dialogs that
 * need the compound get it through CurrentChipText, which also refreshes the shared context.
 */
#include "ChipModePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "CoolImmitForm.h"
#include "FZDJSetForm.h"
#include "FZDTSetForm.h"
#include "unt_FilterRun.h"
#include "unt_FltDlgLogic.h"

namespace {

// The items are 0 to 7 in order, so an item's index equals its number and def serves as both: 3
// selects the text "3".
QComboBox* RangeList(QWidget* parent, const char* name, int def) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (int i = 0; i <= 7; ++i) box->addItem(QString::number(i));
  box->setCurrentIndex(def);
  return box;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* edt = new QLineEdit(parent);
  edt->setObjectName(name);
  edt->setReadOnly(true);
  return edt;
}

QPushButton* DialogButton(QWidget* parent, const char* name) {
  auto* btn = new QPushButton("...", parent);
  btn->setObjectName(name);
  btn->setFixedWidth(28);
  return btn;
}

// Selects the item whose text is text; nothing changes when there is none.
void SelectText(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  if (i >= 0) box->setCurrentIndex(i);
}

std::string ToStd(const QString& s) {
  return s.toStdString();
}

}  // namespace

// Each function builds its dialog on the stack, loads the current text and runs it modally. On
// cancel it returns false before text is assigned, so the caller's string stays as it was.
TChipModeDialogs StandardChipModeDialogs() {
  TChipModeDialogs d;
  d.FZDTSet = [](QWidget* parent, std::string& text) {
    TfrmFZDTSet dlg(parent);
    dlg.LoadCondition(text);
    dlg.exec();
    if (dlg.Cancelled) return false;
    text = dlg.GetCondition();
    return true;
  };
  d.FZDJSet = [](QWidget* parent, const std::string& compound, std::string& text) {
    TfrmFZDJSet dlg(parent);
    dlg.fraChipCode1->MarkCodes(compound, true);
    dlg.LoadCondition(text);
    dlg.exec();
    if (dlg.Cancelled) return false;
    text = dlg.GetCondition();
    return true;
  };
  d.CoolImmit = [](QWidget* parent, const std::string& compound, std::string& text) {
    TfrmCoolImmit dlg(parent);
    dlg.fraChipCode1->MarkCodes(compound, false);
    dlg.SetCondText(text);
    dlg.exec();
    if (dlg.Cancelled) return false;
    text = dlg.GetCondText();
    return true;
  };
  return d;
}

TfraChipMode::TfraChipMode(TQorContext& ctx, QWidget* parent) : TfraBase(parent), FCtx(ctx) {
  setObjectName("fraChipMode");
  rdbPTDT = new QRadioButton("普通胆拖", this);
  rdbFZDT = new QRadioButton("分组胆拖", this);
  rdbFZDJ = new QRadioButton("分组叠加", this);
  rdbBZSS = new QRadioButton("标准缩水", this);
  rdbQPL = new QRadioButton("全排组合 （中N保N）", this);
  rdbJDSS = new QRadioButton("加胆缩水 （中N保N-1）", this);
  rdbStdImmit = new QRadioButton("标准注水", this);
  rdbCoolImmit = new QRadioButton("冷号注水", this);
  rdbPTDT->setObjectName("rdbPTDT");
  rdbFZDT->setObjectName("rdbFZDT");
  rdbFZDJ->setObjectName("rdbFZDJ");
  rdbBZSS->setObjectName("rdbBZSS");
  rdbQPL->setObjectName("rdbQPL");
  rdbJDSS->setObjectName("rdbJDSS");
  rdbStdImmit->setObjectName("rdbStdImmit");
  rdbCoolImmit->setObjectName("rdbCoolImmit");

  cbxFirstShotMin = RangeList(this, "cbxFirstShotMin", 1);
  cbxFirstShotMax = RangeList(this, "cbxFirstShotMax", 3);
  edtFZDT = ReadOnlyEdit(this, "edtFZDT");
  btnFZDT = DialogButton(this, "btnFZDT");
  edtFZDJ = ReadOnlyEdit(this, "edtFZDJ");
  btnFZDJ = DialogButton(this, "btnFZDJ");
  cbxBZSS = new QComboBox(this);
  cbxBZSS->setObjectName("cbxBZSS");
  cbxBZSS->addItems({"中13保12", "中13保11", "中13保10"});
  cbxBZSS->setCurrentIndex(0);
  edtJDSS = ReadOnlyEdit(this, "edtJDSS");
  cbxShotMin = RangeList(this, "cbxShotMin", 5);
  cbxShotMax = RangeList(this, "cbxShotMax", 7);
  edtCoolImmit = ReadOnlyEdit(this, "edtCoolImmit");
  btnCoolImmit = DialogButton(this, "btnCoolImmit");
  chkDoChip = new QCheckBox("使用原单处理对投注复式进行处理", this);
  chkDoChip->setObjectName("chkDoChip");
  chkDoChip->setChecked(true);
  lblChipMod = new QLabel(this);
  lblChipMod->setObjectName("lblChipMod");

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(4);
  auto rangeRow = [this](QComboBox* min, const char* label, QComboBox* max) {
    auto* row = new QHBoxLayout;
    row->addWidget(min);
    row->addWidget(new QLabel(label, this));
    row->addWidget(max);
    row->addStretch();
    return row;
  };
  auto editRow = [](QLineEdit* edt, QPushButton* btn) {
    auto* row = new QHBoxLayout;
    row->addWidget(edt, 1);
    if (btn) row->addWidget(btn);
    return row;
  };
  grid->addWidget(rdbPTDT, 0, 0);
  grid->addLayout(rangeRow(cbxFirstShotMin, "≤首选任中≤", cbxFirstShotMax), 0, 1);
  grid->addWidget(rdbFZDT, 1, 0);
  grid->addLayout(editRow(edtFZDT, btnFZDT), 1, 1);
  grid->addWidget(rdbFZDJ, 2, 0);
  grid->addLayout(editRow(edtFZDJ, btnFZDJ), 2, 1);
  grid->addWidget(rdbBZSS, 3, 0);
  grid->addWidget(cbxBZSS, 3, 1);
  grid->addWidget(rdbQPL, 4, 0, 1, 2);
  grid->addWidget(rdbJDSS, 5, 0);
  grid->addLayout(editRow(edtJDSS, nullptr), 5, 1);
  grid->addWidget(rdbStdImmit, 6, 0);
  grid->addLayout(rangeRow(cbxShotMin, "≤复式猜中≤", cbxShotMax), 6, 1);
  grid->addWidget(rdbCoolImmit, 7, 0);
  grid->addLayout(editRow(edtCoolImmit, btnCoolImmit), 7, 1);
  grid->setColumnStretch(1, 1);
  // The grid was made without a parent; adding it to outer hands it over, and the widgets already
  // belong to the page.
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addStretch();
  outer->addWidget(chkDoChip);
  outer->addWidget(lblChipMod);

  // The controls of two modes are hidden but stay alive, so settings loaded with one of these
  // modes can still check its button and keep its parameter.
  for (QWidget* w : std::initializer_list<QWidget*>{rdbBZSS, cbxBZSS, rdbJDSS, edtJDSS}) w->setVisible(false);
  // Checked before the signals are connected, so no slot runs here. The enabled states are set
  // once by SetDialogs at the end of the constructor.
  rdbCoolImmit->setChecked(true);

  // toggled also fires for setChecked from code, clicked only for a click. Loading settings
  // therefore updates the enabled states without marking the project modified. One change of mode
  // fires toggled twice, for the old and the new button, which is harmless because the slot reads
  // every button afresh.
  for (QRadioButton* r : {rdbPTDT, rdbFZDT, rdbFZDJ, rdbBZSS, rdbQPL, rdbJDSS, rdbStdImmit, rdbCoolImmit}) {
    connect(r, &QRadioButton::toggled, this, &TfraChipMode::rdbPTDTClick);
    connect(r, &QRadioButton::clicked, this, &TfraChipMode::cbxFirstShotMinChange);
  }
  // activated comes only from the user's choice, not from setCurrentIndex, so filling the boxes
  // from loaded settings does not count as a change.
  for (QComboBox* box : {cbxFirstShotMin, cbxFirstShotMax, cbxShotMin, cbxShotMax})
    connect(box, &QComboBox::activated, this, &TfraChipMode::cbxFirstShotMinChange);
  connect(btnFZDT, &QPushButton::clicked, this, &TfraChipMode::btnFZDTClick);
  connect(btnFZDJ, &QPushButton::clicked, this, &TfraChipMode::btnFZDJClick);
  connect(btnCoolImmit, &QPushButton::clicked, this, &TfraChipMode::btnCoolImmitClick);
  SetDialogs(StandardChipModeDialogs());
}

// The names returned here are the keys that GetModeSettings and ShowChipSettings compare with.
// They are not always the button captions: rdbQPL answers "全排列", so a caption can be changed
// without touching the mode, but a name cannot.
std::string TfraChipMode::GetChipModeName() const {
  const std::array<std::pair<QRadioButton*, const char*>, 7> order = {{
      {rdbPTDT, "普通胆拖"},
      {rdbFZDT, "分组胆拖"},
      {rdbFZDJ, "分组叠加"},
      {rdbBZSS, "标准缩水"},
      {rdbQPL, "全排列"},
      {rdbJDSS, "加胆缩水"},
      {rdbStdImmit, "标准注水"},
  }};
  for (const auto& [button, name] : order)
    if (button->isChecked()) return name;
  return "冷号注水";
}

// Reads the controls of the given mode, whether or not its button is checked. The two range modes
// join their boxes with a dash, so the starting values 1 and 3 give "1-3". On false, settings is
// left untouched.
bool TfraChipMode::GetModeSettings(const std::string& mode, std::string& settings) const {
  if (mode == "普通胆拖") {
    settings = ToStd(cbxFirstShotMin->currentText() + "-" + cbxFirstShotMax->currentText());
  } else if (mode == "分组胆拖") {
    settings = ToStd(edtFZDT->text());
  } else if (mode == "分组叠加") {
    settings = ToStd(edtFZDJ->text().trimmed());
  } else if (mode == "标准缩水") {
    settings = ToStd(cbxBZSS->currentText());
  } else if (mode == "加胆缩水") {
    settings = ToStd(edtJDSS->text());
  } else if (mode == "标准注水") {
    settings = ToStd(cbxShotMin->currentText() + "-" + cbxShotMax->currentText());
  } else if (mode == "冷号注水") {
    settings = ToStd(edtCoolImmit->text());
  } else {
    return false;
  }
  return true;
}

TChipSettingsInput TfraChipMode::ChipSettingsInput(const std::string& issue, const std::string& chipText) const {
  TChipSettingsInput input;
  input.Issue = issue;
  input.ChipText = chipText;
  input.ModeName = GetChipModeName();
  // The answer is ignored on purpose of the mode without parameters: ModeSettings then keeps the
  // value it was constructed with. ModeName has to be filled first, as it selects the controls to
  // read.
  GetModeSettings(input.ModeName, input.ModeSettings);
  return input;
}

bool TfraChipMode::ReadChipSettings(TChipBase& gen, const std::string& issue, const std::string& chipText) {
  // The leading :: is needed to reach the free function; the plain name would find this member
  // instead.
  return ::ReadChipSettings(FCtx, gen, ChipSettingsInput(issue, chipText));
}

// Checking a button runs rdbPTDTClick through toggled, so the matching controls become enabled as
// a side effect. Nothing here emits Modified, because neither clicked nor activated fires for
// changes made by code.
void TfraChipMode::ShowChipSettings(const TChipBase& gen) {
  const QString settings = QString::fromStdString(gen.Settings);
  auto showRange = [&settings](QRadioButton* button, QComboBox* min, QComboBox* max) {
    button->setChecked(true);
    // For "1-3" the dash is at 1: the left part "1" goes to min, and at most two characters after
    // the dash, here "3", go to max. Without a dash the whole text goes to min and max keeps its
    // selection. A number outside the list leaves its box unchanged.
    const int dash = settings.indexOf('-');
    // Both blockers last until the lambda returns, so no listener sees a half-updated range.
    const QSignalBlocker b1(min), b2(max);
    if (dash < 0) {
      SelectText(min, settings);
      return;
    }
    SelectText(min, settings.left(dash));
    SelectText(max, settings.mid(dash + 1, 2));
  };
  auto showEdit = [&settings](QRadioButton* button, QLineEdit* edit) {
    button->setChecked(true);
    edit->setText(settings);
  };
  const std::string& mode = gen.Mode;
  if (mode == "普通胆拖") {
    showRange(rdbPTDT, cbxFirstShotMin, cbxFirstShotMax);
  } else if (mode == "标准注水") {
    showRange(rdbStdImmit, cbxShotMin, cbxShotMax);
  } else if (mode == "分组胆拖") {
    showEdit(rdbFZDT, edtFZDT);
  } else if (mode == "分组叠加") {
    showEdit(rdbFZDJ, edtFZDJ);
  } else if (mode == "冷号注水") {
    showEdit(rdbCoolImmit, edtCoolImmit);
  } else if (mode == "加胆缩水") {
    showEdit(rdbJDSS, edtJDSS);
  } else if (mode == "标准缩水") {
    rdbBZSS->setChecked(true);
    const QSignalBlocker b(cbxBZSS);
    SelectText(cbxBZSS, settings);
  } else {
    // Takes "全排列" and also every name not matched above, so an unknown mode is shown as this one.
    // Its settings are not displayed.
    rdbQPL->setChecked(true);
  }
}

// The buttons of 分组胆拖 and 分组叠加 depend only on having a dialog, so they can be pressed while
// another mode is checked. The one of 冷号注水 also depends on the checked mode, which is why
// rdbPTDTClick has to run again after FDialogs is replaced.
void TfraChipMode::SetDialogs(TChipModeDialogs dialogs) {
  FDialogs = std::move(dialogs);
  btnFZDT->setEnabled(static_cast<bool>(FDialogs.FZDTSet));
  btnFZDJ->setEnabled(static_cast<bool>(FDialogs.FZDJSet));
  rdbPTDTClick();
}

// Derives every state from the buttons instead of from the sender, so it can be called at any time
// and in any order. btnFZDT and btnFZDJ are left out because SetDialogs decides their state.
void TfraChipMode::rdbPTDTClick() {
  const bool ptdt = rdbPTDT->isChecked();
  cbxFirstShotMin->setEnabled(ptdt);
  cbxFirstShotMax->setEnabled(ptdt);
  const bool stdImmit = rdbStdImmit->isChecked();
  cbxShotMin->setEnabled(stdImmit);
  cbxShotMax->setEnabled(stdImmit);
  edtFZDT->setEnabled(rdbFZDT->isChecked());
  edtFZDJ->setEnabled(rdbFZDJ->isChecked());
  cbxBZSS->setEnabled(rdbBZSS->isChecked());
  edtJDSS->setEnabled(rdbJDSS->isChecked());
  const bool cool = rdbCoolImmit->isChecked();
  edtCoolImmit->setEnabled(cool);
  btnCoolImmit->setEnabled(cool && static_cast<bool>(FDialogs.CoolImmit));
}

// Asks the window for the current compound and stores it in the shared context before returning
// it. Without a source, the compound stored last is used.
std::string TfraChipMode::CurrentChipText() {
  if (FChipText) FCtx.CurChipText = FChipText();
  return FCtx.CurChipText;
}

void TfraChipMode::btnFZDTClick() {
  if (!FDialogs.FZDTSet) return;
  // The dialog works on a copy, so cancelling leaves the edit, the mode and the modified flag
  // alone.
  std::string text = ToStd(edtFZDT->text());
  if (!FDialogs.FZDTSet(this, text)) return;
  edtFZDT->setText(QString::fromStdString(qor::FltFileText(text)));
  // The dialog can be opened from another mode, so accepting it also switches to this one.
  // setChecked fires toggled but not clicked, hence the explicit change notice that follows.
  rdbFZDT->setChecked(true);
  cbxFirstShotMinChange();
}

void TfraChipMode::btnFZDJClick() {
  if (!FDialogs.FZDJSet) return;
  // Read before the dialog opens, since the dialog marks these codes in its own frame. The context
  // keeps this compound even if the user then cancels.
  const std::string compound = CurrentChipText();
  std::string text = ToStd(edtFZDJ->text());
  if (!FDialogs.FZDJSet(this, compound, text)) return;
  edtFZDJ->setText(QString::fromStdString(qor::FltFileText(text)));
  rdbFZDJ->setChecked(true);
  cbxFirstShotMinChange();
}

// Does not check rdbCoolImmit, unlike the other two dialog handlers: its button is enabled only
// while that mode is already checked.
void TfraChipMode::btnCoolImmitClick() {
  if (!FDialogs.CoolImmit) return;
  const std::string compound = CurrentChipText();
  std::string text = ToStd(edtCoolImmit->text());
  if (!FDialogs.CoolImmit(this, compound, text)) return;
  edtCoolImmit->setText(QString::fromStdString(text));
  cbxFirstShotMinChange();
}

// Shared end point of clicks on the mode buttons, choices in the range boxes and accepted dialogs.
// The flag is set before the signal, so a receiver of Modified already finds the project marked.
void TfraChipMode::cbxFirstShotMinChange() {
  FCtx.ProjModified = true;
  emit Modified();
}
