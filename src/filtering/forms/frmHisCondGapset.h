// TfmHisCondGapset "定位过滤条件生成": the lines are the codes' per-position feature characters
// (parity, size, prime, route) of the kind the line prefix names (数字特征过滤's generator).
// It opens on "固定位置". The radio group "码位选择" is hidden and read by nothing.
#pragma once
#include <QGroupBox>
#include <memory>
#include <string>
#include <vector>

#include "FrmHisCondGropuBase.h"

class TfmHisCondGapset : public TfmHisCondGroupBase {
  Q_OBJECT
 public:
  explicit TfmHisCondGapset(QWidget* parent = nullptr);

  static std::unique_ptr<TfrmHisCondBase> CreateForm(QWidget* parent);
  static bool Execute(const std::string& prefix, int helpContext, std::string& lines);

  // A prefix naming no feature kind generates nothing.
  bool CanCreate() override;
  void BuildConditions(std::vector<std::string>& lines) override;

  QGroupBox* RzRadioGroup1;  // "码位选择": 全码, 个位, 十位
};
