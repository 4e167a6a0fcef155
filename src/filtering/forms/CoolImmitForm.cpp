/*
 * Edits one condition text made of the chosen digits per position and a minimum and maximum count.
 * The constructor sizes the digit frame and the count boxes from the current lottery, so the
 * dialog has to be created after the lottery is set. SetCondText spreads a text over the controls
 * and GetCondText joins them again, while the caller learns from Cancelled whether to keep the
 * result.
 */
#include "CoolImmitForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "unt_ChipCodeModel.h"
#include "unt_ShareFunc.h"

namespace {
constexpr int CoolHelpTopic = 332;

// Items 0 to count; count is at least 7, more for a lottery with more positions.
QComboBox* NewCountBox(QWidget* parent, const char* name, int count, int selected) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (int i = 0; i <= count; ++i) box->addItem(QString::number(i));
  // Items start at 0, so an item's index equals its number and selected serves as both.
  box->setCurrentIndex(selected);
  return box;
}

void SelectText(QComboBox* box, const std::string& text) {
  const int k = box->findText(QString::fromStdString(text));
  // A text that is no item keeps the earlier selection.
  if (k >= 0) box->setCurrentIndex(k);
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Dialog buttons are auto-default unless told otherwise; with this off, Enter goes to the OK
  // button even when another button has the focus.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

TfrmCoolImmit::TfrmCoolImmit(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmCoolImmit");
  setWindowTitle("冷号注水");
  auto* lay = new QVBoxLayout(this);
  grpCool = new QGroupBox("冷号选择(&C)", this);
  grpCool->setObjectName("grpCool");
  auto* inner = new QVBoxLayout(grpCool);
  fraChipCode1 = new TfraChipCode(grpCool);
  fraChipCode1->setObjectName("fraChipCode1");
  fraChipCode1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  inner->addWidget(fraChipCode1);
  lay->addWidget(grpCool);

  // Five positions still give items 0 to 7, and ten give 0 to 10.
  const int counts = std::max(7, QorCtx().CurLotteryInfo.PosCount());
  auto* row = new QHBoxLayout;
  cbxMin = NewCountBox(this, "cbxMin", counts, 0);
  cbxMax = NewCountBox(this, "cbxMax", counts, 2);
  auto* label = new QLabel("≤冷号个数≤", this);
  label->setObjectName("lblCount");
  btnSelectAll = NewButton(this, "btnSelectAll", "全选");
  btnClear = NewButton(this, "btnClear", "清除");
  row->addWidget(cbxMin);
  row->addWidget(label);
  row->addWidget(cbxMax);
  row->addStretch();
  row->addWidget(btnSelectAll);
  row->addWidget(btnClear);
  lay->addLayout(row);

  auto* buttons = new QHBoxLayout;
  btnOK = NewButton(this, "btnOK", "确 定");
  btnOK->setDefault(true);
  btnCancel = NewButton(this, "btnCancel", "取 消");
  btnHelp = NewButton(this, "btnHelp", "帮 助");
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);
  lay->addLayout(buttons);

  connect(btnSelectAll, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAllCodes(true); });
  connect(btnClear, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAllCodes(false); });
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // Set before accept() closes the dialog, so the caller finds it ready; the cancel button
    // leaves it as it was.
    Cancelled = false;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this,
          [] { TShareFunc::ShowHelpTopic(TShareFunc::GetAppFile("qor.chm"), CoolHelpTopic); });
}

std::string TfrmCoolImmit::GetCondText() const {
  // Chosen digits "0,1,#" with counts 0 and 2 become "0,1,#:0-2".
  return chipmode::CoolText(fraChipCode1->GetChipText(), cbxMin->currentText().toStdString(),
                            cbxMax->currentText().toStdString());
}

void TfrmCoolImmit::SetCondText(const std::string& text) {
  chipmode::TCoolCond cond;
  // Parsing goes into a local condition first, so a rejected text can't leave the controls half
  // changed. The position count comes from the frame, which ties the text to the lottery shown
  // here.
  if (!chipmode::ParseCoolText(text, fraChipCode1->Model().PosCount(), cond)) return;
  fraChipCode1->SetChipText(cond.Chip);
  SelectText(cbxMin, cond.Min);
  SelectText(cbxMax, cond.Max);
}
