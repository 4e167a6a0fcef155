// TfrmFltErrAssistant "容错助手": runs one filter, or the whole filter set, on every past draw
// of the issue range and shows how many condition lines each draw violated, as a trend, a
// histogram or a table; "返回设置" hands the smallest and largest count back as the filter's
// own tolerance (or the total tolerance).
#pragma once
#include <cstdint>
#include <string>

#include "FltAssistantForm.h"
#include "unt_FltAssistant.h"

class TFilterFactoryBase;

class TfrmFltErrAssistant : public TfrmStat {
  Q_OBJECT
 public:
  explicit TfrmFltErrAssistant(QWidget* parent = nullptr);

  // One filter, prepared by the caller (a plug-in's own object too). On "返回设置" the range
  // also goes, as the range message, to the window titled the filter's Name.
  static std::string Execute(TFilter& filter, const std::string& name, int helpContext);
  // The prepared filter set; no message is sent.
  static std::string ExecuteTotal(TFilterFactoryBase& set);

  // The refresh whatever the code: the draw grid, the walk, then the view of ShowMode.
  void BuildPage(int32_t code) override;
  // "min-max" of the last refresh; empty when no draw was walked.
  std::string RangeText() const;

  TFilter* ErrFilter = nullptr;          // the filter under test (not owned)
  TFilterFactoryBase* ErrSet = nullptr;  // the set of the whole-set mode (not owned)
  fltassist::TArrIssueVal IssueVals;
  int32_t OneFilter = 1;  // 1: ErrFilter alone, 0: the whole set
  int HelpContext = 0;

  TAssistPanel* Panel;
  QLabel* lblFltName;
  QLabel* lblFltMin;
  QLabel* lblFltMax;
  QTableView* dbgKJHis;

 private:
  void ShowErrView();
};
