// TfrmInputMDChip: one recommended bet, typed as seven digits or as seven comma groups.
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "BaseForm.h"

// The rule of "确  定": an error text (empty when accepted) and the bet as it is kept (each
// comma group reduced to its distinct digits in the order they first come).
std::string CheckMDChip(const std::string& text, std::string& bet);

class TfrmInputMDChip : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmInputMDChip(QWidget* parent = nullptr);
  // The accepted bet.
  std::string Chip() const { return FChip; }

  QLineEdit* edtInput;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 public slots:
  void btnOKClick();

 private:
  std::string FChip;
};
