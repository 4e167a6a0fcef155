// TfrmCoolImmit "冷号注水": the settings of the bet mode 冷号注水, the cold digits per position
// and how many positions take one ("0,1,2,3,4,5,6:0-2"). The caller opens it with
// fraChipCode1->MarkCodes(compound, false), so only digits outside the compound can be chosen,
// loads SetCondText, and on OK (Cancelled false) stores GetCondText.
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <string>

#include "BaseForm.h"
#include "ChipCodeFrame.h"

class TfrmCoolImmit : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmCoolImmit(QWidget* parent = nullptr);

  // The frame's comma form + ":" + min + "-" + max.
  std::string GetCondText() const;
  // Takes a trimmed text whose ":" follows a whole comma form of the lottery's positions;
  // other texts leave the dialog as it is.
  void SetCondText(const std::string& text);

  bool Cancelled = true;

  QGroupBox* grpCool;  // "冷号选择(&C)"
  TfraChipCode* fraChipCode1;
  QComboBox* cbxMin;          // 0 at first
  QComboBox* cbxMax;          // 2 at first
  QPushButton* btnSelectAll;  // "全选"
  QPushButton* btnClear;      // "清除"
  QPushButton* btnOK;         // "确 定"
  QPushButton* btnCancel;     // "取 消"
  QPushButton* btnHelp;       // "帮 助"
};
