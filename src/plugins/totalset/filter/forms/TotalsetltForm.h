// TfrmTotalsetFlt "和值组合" (help 1008, book qorkte.chm): the positions, the sums of two
// digits to look for, the range of their count and keep or drop. Its history generators
// refuse every way of generating.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "ItemGroups.h"
#include "LibSupFltBaseForm.h"

class TfrmTotalsetFlt : public TfrmLibSupFltBase, public IHelp {
  Q_OBJECT
 public:
  explicit TfrmTotalsetFlt(QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  // Empty after a warning when no position or no sum is chosen.
  std::string BuildItem() override;
  // The pair-sum count of the bet on the current line.
  int32_t ItemValue(const std::string& bet) override;
  // IHisCond: "该过滤条件不支持该生成方式!" and no line.
  void MaskCond(const std::string& draw, const std::string& mask, std::string& line) override;
  void WindowConds(const std::string& draw, int width, int posCount, std::string& lines) override;
  void TypeCombCond(const std::string& draw, const std::string& typeSel, const std::string& valueMask,
                    std::string& line) override;

  std::vector<QCheckBox*> chkBall;  // chkBall1 .. chkBall7
  TCheckGroup* lstSum;
  QPushButton* btnSelectAll;
  QPushButton* btnClearAll;
  QPushButton* btnRevSelect;
  QComboBox* cbxMin;
  QComboBox* cbxMax;
  QRadioButton* rdbKeep;
  QRadioButton* rdbDelete;
  QPushButton* RzButton3;  // "历史生成"

 public slots:
  void btnHisFltClick() override;
  void RzButton3Click();
};
