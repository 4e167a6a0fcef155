// TfrmPlaceremain "定位余数" (help 1018): the divisor, a residue row per position of the
// library's lottery record and the allowed hit counts.
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <vector>

#include "ItemGroups.h"
#include "LibSupFltBaseForm.h"

class TfrmPlaceremain : public TfrmLibSupFltBase, public IHelp {
  Q_OBJECT
 public:
  explicit TfrmPlaceremain(QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  // The divisor and the position sets ("9/135,024,,,,,9"); empty after a warning when no
  // residue is checked.
  std::string GetAssistCond() override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  // The hits of the bet on the current line.
  int32_t ItemValue(const std::string& bet) override;

  // The positions of the library's lottery record (0 until a host reported one).
  static int PosCount();
  // What Setup copies from the host's lottery record.
  static void SetLibLotteryInfo(const TLotteryInfo& info);

  QGroupBox* grpSetting;  // "过滤设置(&S)"
  QComboBox* cbxDiv;
  std::vector<QLabel*> lblMatch;     // lblMatch1 .. lblMatch7
  std::vector<TCheckGroup*> lstMod;  // lstMod1 .. lstMod7
  TCheckGroup* chkgrpVal;
  QRadioButton* radKeep;
  QRadioButton* radDelete;

 public slots:
  void btnHisFltClick() override;

 protected:
  // Rows up to the position count; hit counts 0 to the position count.
  void FormShow() override;

 private:
  int VisibleRows() const;
};
