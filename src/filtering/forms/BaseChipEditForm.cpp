/*
 * Lays out the bet editor's shell and decides when it may close. OK runs ValidateChip over the
 * text the subclass returns from GetChipText: a failed check warns and keeps the dialog open, a
 * passed one clears Cancelled and accepts. The two number buttons reach the subclass through
 * SelectAllCodes.
 */
#include "BaseChipEditForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "unt_ChipCodeModel.h"
#include "unt_ShareFunc.h"

TfrmBaseChipEdit::TfrmBaseChipEdit(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmBaseChipEdit");
  setWindowTitle("投注编辑");
  auto* lay = new QVBoxLayout(this);
  grpChip = new QGroupBox("投注编辑(&C)", this);
  grpChip->setObjectName("grpChip");
  new QVBoxLayout(grpChip);
  lay->addWidget(grpChip);
  auto* buttons = new QHBoxLayout;
  btnCodeAll = new QPushButton("号码全选", this);
  btnCodeAll->setObjectName("btnCodeAll");
  btnCodeAll->setProperty("Tag", 0);
  btnCodeClear = new QPushButton("号码全清", this);
  btnCodeClear->setObjectName("btnCodeClear");
  btnCodeClear->setProperty("Tag", 1);
  btnOK = new QPushButton("确 定", this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnCancel = new QPushButton("取 消", this);
  btnCancel->setObjectName("btnCancel");
  buttons->addWidget(btnCodeAll);
  buttons->addWidget(btnCodeClear);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  lay->addLayout(buttons);
  // Called through a lambda at click time, so the subclass's override runs although the connection
  // is made in the base constructor.
  connect(btnCodeAll, &QPushButton::clicked, this, [this] { SelectAllCodes(true); });
  connect(btnCodeClear, &QPushButton::clicked, this, [this] { SelectAllCodes(false); });
  connect(btnOK, &QPushButton::clicked, this, &TfrmBaseChipEdit::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmBaseChipEdit::ValidateChip() {
  return IsChipComplete(GetChipText(), MustComplete);
}

void TfrmBaseChipEdit::btnOKClick() {
  if (!ValidateChip()) {
    TShareFunc::ShowWarning(ChipIncompleteWarning);
    return;
  }
  // Cleared before accept, so a caller reading it once exec returns finds the outcome.
  Cancelled = false;
  accept();
}
