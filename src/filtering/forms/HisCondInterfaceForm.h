// TfrmHisCondFace "历史过滤条件生成": the generator a plug-in opens through the callback
// HisCondCreate. The lines come from the plug-in's dialog through IHisCond: MaskCond on
// "固定位置", WindowConds on "连续组合", TypeCombCond on its own page "类型组合" (a type
// from RzComboBox1, or all of them with "全部", and the values checked in chkValue).
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "FrmHisCondGropuBase.h"
#include "unt_InterfaceDef.h"

class TClickLabel;

class TfrmHisCondFace : public TfmHisCondGroupBase {
  Q_OBJECT
 public:
  explicit TfrmHisCondFace(QWidget* parent = nullptr);

  // Creates the form, sets the prefix, the face, the items and the start page, runs SetupPages
  // and the form modally: true and the lines on OK, false and no line on cancel.
  static bool Execute(IHisCond* hisCond, const std::string& prefix, std::string& lines, int32_t startPage,
                      const std::string& valueItems, const std::string& comboItems, int helpContext);

  // The type page's items from the comma texts and the start page; a page that is not one of
  // the three shows "类型组合条件传入错误!" and the first.
  void SetupPages() override;
  // Asks HisCond per code; a face that raises shows "可能存在不符合格式的开奖数据,请检查!" and
  // the lines built before stay.
  void BuildConditions(std::vector<std::string>& lines) override;

  IHisCond* HisCond = nullptr;
  std::string ComboItems;
  std::string ValueItems;
  int32_t StartPage = 0;

  QWidget* tabType;  // "类型组合"
  QComboBox* RzComboBox1;
  QCheckBox* RzCheckBox1;  // "全部"
  QListWidget* chkValue;
  TClickLabel* lblAllSel;  // "全选"
  TClickLabel* lblUnSel;   // "反选"
};
