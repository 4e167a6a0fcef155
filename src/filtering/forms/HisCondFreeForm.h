// TfrmHisCondFree "自由过滤条件生成": the lines are the codes themselves with the positions not
// kept replaced by "*" (定位过滤's generator). It opens on "连续组合".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FrmHisCondGropuBase.h"

class TfrmHisCondFree : public TfrmHisCondBase, public THisCondPages {
  Q_OBJECT
 public:
  explicit TfrmHisCondFree(QWidget* parent = nullptr);

  static std::unique_ptr<TfrmHisCondBase> CreateForm(QWidget* parent);
  // Execute with this generator.
  static bool Execute(const std::string& prefix, int helpContext, std::string& lines);

  bool LoadChipFile(const std::string& file, std::vector<std::string>& list) override;
  void BuildConditions(std::vector<std::string>& lines) override;
};
