// TfmHisCondGroupBase "历史条件过滤父类": a history-condition generator with the pages "固定位置"
// (the positions kept, ShotCount21 "[保留位置]") and "连续组合" (runs of "号码个数："
// consecutive positions, cbxRedCount). The feature and the interface generators derive from
// it; the free generator has the same pages through THisCondPages.
#pragma once
#include <QComboBox>
#include <QTabWidget>
#include <string>
#include <vector>

#include "HisCondBaseForm.h"
#include "ShotConunt2fra.h"
#include "unt_HisCondLogic.h"

// The two pages and the import every generator with them shares.
class THisCondPages {
 public:
  QTabWidget* cxPageControl1 = nullptr;
  QWidget* tabFixed = nullptr;  // "固定位置"
  TShotCount2* ShotCount21 = nullptr;
  QWidget* tabWindow = nullptr;  // "连续组合"
  QComboBox* cbxRedCount = nullptr;

 protected:
  // Builds the pages into the form's pnlSetting: the positions 1..BaseCodeCount in ShotCount21,
  // "1".."BaseCodeCount" in cbxRedCount with "1" selected.
  void BuildPages(TfrmHisCondBase* form);
  // What the active page keeps.
  hiscond::TKeepRule KeepRule() const;
  // The file's lines; a damaged result file is refused with the reader's message.
  static bool LoadFile(const std::string& file, std::vector<std::string>& list);
};

class TfmHisCondGroupBase : public TfrmHisCondBase, public THisCondPages {
  Q_OBJECT
 public:
  explicit TfmHisCondGroupBase(QWidget* parent = nullptr);

  bool LoadChipFile(const std::string& file, std::vector<std::string>& list) override;
};
