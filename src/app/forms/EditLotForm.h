// TfrmEditLot "玩法编辑": the name, issuer, positions and prize grades of a user-defined lottery type.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <cstdint>

#include "BaseForm.h"
#include "unt_LotteryEdit.h"

class TfrmEditLot : public TfrmBase {
  Q_OBJECT
 public:
  // lotteryID: the type to edit, -1 for a new one.
  TfrmEditLot(TdmLottery& dm, int32_t lotteryID, QWidget* parent = nullptr);

  // Shows the editor modally; the identifier it ends with (-1 when a new type was not saved).
  static int32_t EditLotteryType(TdmLottery& dm, int32_t lotteryID, QWidget* parent = nullptr);

  int32_t LotteryID() const { return FEditor.LotteryID(); }
  const TLotteryEditor& Editor() const { return FEditor; }
  // The values of the type's controls and of the grade group.
  TLotteryTypeEdit TypeValues() const;
  TGradeRule GradeValues() const;
  // Fills the grade grid from the editor; the BonusGrade ID of a row is its first cell's data.
  void ReloadGrid();

  QLineEdit* edtLotName;
  QRadioButton* rdbFc;
  QRadioButton* rdbTc;
  QGroupBox* grpBase;  // "基本号码"
  QComboBox* cbxCodeCount;
  QComboBox* cbxMinCode;
  QComboBox* cbxMaxCode;
  QCheckBox* chkHaveTM;
  QGroupBox* grpSpec;
  QComboBox* cbbSpecCodeMin;
  QComboBox* cbbSpecCodeMax;
  QComboBox* cbbSpecCodeCount;
  QGroupBox* grpGrade;  // "编辑资金等级"
  QSpinBox* edtGrade;
  QLineEdit* edtBonusName;
  QSpinBox* edtShot1;
  QCheckBox* chkShotTM1;
  QCheckBox* chkORShot;
  QSpinBox* edtShot2;
  QCheckBox* chkShotTM2;
  QSpinBox* edtBonus;
  QTableWidget* grdBonus;
  QPushButton* btnInsertGrade;
  QPushButton* btnSaveGrade;
  QPushButton* btnDeleteGrade;
  QPushButton* btnSave;
  QPushButton* btnClose;

 private:
  void ShowType(const TLotteryTypeEdit& t);
  void UpdateEnabling();
  TPosCounts Counts() const;
  void SetCounts(const TPosCounts& c);
  int64_t CurrentGradeID() const;
  void SaveClick();

  TLotteryEditor FEditor;
};
