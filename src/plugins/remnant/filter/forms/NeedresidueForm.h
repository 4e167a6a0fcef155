// TfrmNeedresidue: the dialog of the residue filters remnant and needresidue (help 1006).
// The variant decides the controls: remnant has the kind buttons and the count frame,
// needresidue the range of occurrences "cbxMin - cbxMax".
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "LibSupFltBaseForm.h"
#include "ShotCountFram.h"
#include "unt_ModValFilter.h"

class TfrmNeedresidue : public TfrmLibSupFltBase, public IHelp {
  Q_OBJECT
 public:
  explicit TfrmNeedresidue(const TModValVariant& variant, QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  // The present number of the current line's chosen residues in the bet.
  int32_t ItemValue(const std::string& bet) override;

  QGroupBox* grpSetting;  // "过滤设置(&S)"
  TRadioGroup* rdgDiv;
  TCheckGroup* chkgMod;
  QGroupBox* grpCount;  // remnant: "第3步：设置出现余数个数(&C)"
  TfraShotCount* fraShotCount1;
  QWidget* pnlRange;  // needresidue: cbxMin - cbxMax
  QComboBox* cbxMin;
  QComboBox* cbxMax;
  QRadioButton* rdbKeep;
  QRadioButton* rdbDel;

 public slots:
  void btnHisFltClick() override;

 private:
  TModValFilter FValues;  // the variant's reading of a line, for ItemValue
};
