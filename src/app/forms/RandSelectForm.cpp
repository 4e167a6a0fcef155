/*
 * Builds the random selection dialog and runs the pick. The base class creates the controls and
 * their connections; the derived class loads the saved choices, turns them into a settings record
 * for RandSelect and saves them when the dialog is finished. The controls' object names double as
 * the keys in the ini file, so loading and saving depend on them.
 */
#include "RandSelectForm.h"

#include <QBoxLayout>
#include <QLabel>

#include "unt_QorResult.h"
#include "unt_Random.h"
#include "unt_ShareFunc.h"

namespace {
constexpr const char* Section = "frmRandSelect";

QRadioButton* Radio(QWidget* parent, const char* name, const char* caption) {
  auto* r = new QRadioButton(QString::fromUtf8(caption), parent);
  r->setObjectName(name);
  return r;
}
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

TfrmRandSelectBase::TfrmRandSelectBase(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmRandSelect");
  setWindowTitle("随机选注");
  auto* outer = new QVBoxLayout(this);

  grpMoney = new QGroupBox("投注总金额(&M)", this);
  grpMoney->setObjectName("grpMoney");
  auto* money = new QGridLayout(grpMoney);
  // Radio buttons with the same parent exclude each other. Parenting them to their group box, not
  // the dialog, keeps the money choice and the range choice independent.
  rdbMoneyLimit = Radio(grpMoney, "rdbMoneyLimit", "限定投注金额为");
  rdbMoneyNoLimit = Radio(grpMoney, "rdbMoneyNoLimit", "不限制投注金额");
  edtMoney1 = new QLineEdit("2000", grpMoney);
  edtMoney1->setObjectName("edtMoney1");
  money->addWidget(rdbMoneyLimit, 0, 0);
  money->addWidget(edtMoney1, 0, 1);
  money->addWidget(new QLabel("元", grpMoney), 0, 2);
  money->addWidget(rdbMoneyNoLimit, 1, 0);
  outer->addWidget(grpMoney);

  grpRange = new QGroupBox("选注范围(&S)", this);
  grpRange->setObjectName("grpRange");
  auto* range = new QVBoxLayout(grpRange);
  rdbAll = Radio(grpRange, "rdbAll", "从所有投注结果中随机选择");
  rdbJiShu = Radio(grpRange, "rdbJiShu", "从所有奇数序号投注结果中选择");
  rdbOuShu = Radio(grpRange, "rdbOuShu", "从所有偶数序号投注结果中选择");
  rdbEquality = Radio(grpRange, "rdbEquality", "从所有投注结果中均匀选择");
  for (QRadioButton* r : {rdbAll, rdbJiShu, rdbOuShu, rdbEquality}) range->addWidget(r);
  outer->addWidget(grpRange);

  auto* buttons = new QHBoxLayout();
  btnSrart = Button(this, "btnSrart", "开始选注");
  btnClose = Button(this, "btnClose", "关 闭");
  btnHelp = Button(this, "btnHelp", "帮 助");
  buttons->addStretch(1);
  for (QPushButton* b : {btnSrart, btnClose, btnHelp}) buttons->addWidget(b);
  outer->addLayout(buttons);

  rdbMoneyLimit->setChecked(true);
  rdbAll->setChecked(true);
  // The amount counts only while it limits the pick.
  connect(rdbMoneyLimit, &QRadioButton::toggled, edtMoney1, &QLineEdit::setEnabled);
  // The call is virtual and is made at the click, so the derived dialog's override runs although
  // the base constructor connects it.
  connect(btnSrart, &QPushButton::clicked, this, [this] { btnSrartClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // Qt widgets carry no help context: the help routine gets the default topic.
  connect(btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowHelp(0); });
}

TfrmRandSelect::TfrmRandSelect(QWidget* parent, std::function<void()> showPage, TQorContext& ctx)
    : TfrmRandSelectBase(parent), FCtx(ctx), FShowPage(std::move(showPage)) {
  // Possible only here, after the base constructor has created the controls that are filled.
  ReadSettings();
}

void TfrmRandSelect::ReadSettings() {
  const TExtIniFile& ini = FCtx.Ini();
  const struct {
    QRadioButton* Radio;
    bool Default;
  } radios[] = {{rdbMoneyLimit, true}, {rdbMoneyNoLimit, false}, {rdbAll, true},
                {rdbJiShu, false},     {rdbOuShu, false},        {rdbEquality, false}};
  // Only true values are applied, and checking one button clears the others of its group, so the
  // last true key in the table wins. With rdbAll missing (default true) and rdbOuShu stored as
  // true, rdbOuShu ends up checked. If a whole group is stored as false, the constructor's choice
  // stays.
  for (const auto& r : radios)
    if (ini.ReadBool(Section, r.Radio->objectName().toStdString(), r.Default)) r.Radio->setChecked(true);
  edtMoney1->setText(QString::fromStdString(ini.ReadString(Section, "edtMoney1", "2000")));
  // The toggled signal comes only on a change, so the field's state is set explicitly to match the
  // loaded choice.
  edtMoney1->setEnabled(rdbMoneyLimit->isChecked());
}

// Renaming a control's object name would orphan its stored value, and the default would apply at
// the next start.
void TfrmRandSelect::WriteSettings() {
  TExtIniFile& ini = FCtx.Ini();
  for (QRadioButton* r : {rdbMoneyLimit, rdbMoneyNoLimit, rdbAll, rdbJiShu, rdbOuShu, rdbEquality})
    ini.WriteBool(Section, r->objectName().toStdString(), r->isChecked());
  ini.WriteString(Section, "edtMoney1", edtMoney1->text().toStdString());
}

// Accepting, rejecting and closing the dialog all end in done, so the choices are saved whichever
// way it is left. A failed write gives a warning but does not keep the dialog open.
void TfrmRandSelect::done(int result) {
  try {
    WriteSettings();
  } catch (const std::exception& e) {
    FCtx.Prompt->ShowWarning(e.what());
  }
  TfrmRandSelectBase::done(result);
}

// The amount is handed over as raw text, even when no limit is chosen. With none of the three
// tested range buttons checked, the range is All.
restools::TRandSelectSet TfrmRandSelect::Settings() const {
  restools::TRandSelectSet set;
  set.MoneyLimit = rdbMoneyLimit->isChecked();
  set.Money = edtMoney1->text().toStdString();
  set.Range = rdbJiShu->isChecked()      ? restools::TRandRange::Odd
              : rdbOuShu->isChecked()    ? restools::TRandRange::Even
              : rdbEquality->isChecked() ? restools::TRandRange::Evenly
                                         : restools::TRandRange::All;
  return set;
}

void TfrmRandSelect::btnSrartClick() {
  TQorResult result(FCtx);
  // The last callback lets RandSelect send the user back to the amount, with the text selected for
  // retyping. The dialog stays open after a pick.
  restools::RandSelect(FCtx, result, Settings(), qor::ProgramRandom(), FShowPage, [this] {
    edtMoney1->setFocus();
    edtMoney1->selectAll();
  });
}
