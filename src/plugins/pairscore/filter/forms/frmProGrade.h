// TCodeGradeFrm, the dialog of the code score filters: "二码概率积分" (pairscore, help 1019,
// with the mode list and "条件生成") or "概率积分" (oddspoints, help 1014); a score table frame
// and the range of the score sum.
#pragma once
#include <QComboBox>
#include <QPushButton>

#include "CodeGradeFrames.h"
#include "LibSupFltBaseForm.h"
#include "unt_ProGradeFilter.h"

class TCodeGradeFrm : public TfrmLibSupFltBase, public IHelp {
  Q_OBJECT
 public:
  explicit TCodeGradeFrm(TGradeVariant variant, QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  // The score sum of the bet on the current line.
  int32_t ItemValue(const std::string& bet) override;

  // What Setup copies from the host's lottery record.
  static void SetLibLotteryInfo(const TLotteryInfo& info);

  QComboBox* FilterType = nullptr;  // pairscore: 直选, 组选
  TCodeGradeFrame* Frame;
  QComboBox* cbxMin;
  QComboBox* cbxMax;
  QPushButton* RzButton3 = nullptr;  // pairscore: "条件生成"

 public slots:
  void btnHisFltClick() override;
  // The score table of the host's bet-result statistics as a new line; nothing without one.
  void RzButton3Click();

 protected:
  void FormShow() override;

 private:
  TGradeVariant FVariant;
};
