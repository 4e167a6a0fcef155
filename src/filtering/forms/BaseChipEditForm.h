// TfrmBaseChipEdit "投注编辑": the base of the bet editor. It holds the group "投注编辑(&C)"
// (grpChip, where a subclass puts its bet-entry frame), "号码全选", "号码全清", "确 定" and
// "取 消". OK closes only when ValidateChip holds, else it warns "对不起，请正确设置投注结果！".
#pragma once
#include <QGroupBox>
#include <QPushButton>
#include <string>

#include "BaseForm.h"

class TfrmBaseChipEdit : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmBaseChipEdit(QWidget* parent = nullptr);

  // The bet text of the subclass, in comma form.
  virtual std::string GetChipText() { return {}; }
  // With MustComplete no position may be empty.
  virtual bool ValidateChip();
  // "号码全选" (on) and "号码全清" (off).
  virtual void SelectAllCodes(bool /*on*/) {}

  bool MustComplete = true;
  bool Cancelled = true;

  QGroupBox* grpChip;         // "投注编辑(&C)"
  QPushButton* btnCodeAll;    // "号码全选", Tag 0
  QPushButton* btnCodeClear;  // "号码全清", Tag 1
  QPushButton* btnOK;         // "确 定"
  QPushButton* btnCancel;     // "取 消"

 public slots:
  virtual void btnOKClick();
};
