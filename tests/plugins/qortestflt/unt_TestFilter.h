// The filter of the test plug-in qortestflt ("插件测试过滤"). Condition lines, after the
// tolerance lines:
//   D|和值:a-b   violated when the bet's digit sum lies outside a..b
//   D|含:d       violated when the bet holds the digit d
//   D|全弃       every bet is dropped outright (FilterDropAll)
// Its Setup stands in for a dialog: a text holding "取消" is refused; otherwise the line
// "D|含:n" is appended, n the base position count the host reports, and it is accepted.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

struct TTestItem {
  bool Sum = false;  // a sum range; otherwise a digit
  int32_t Min = 0;
  int32_t Max = 0;
  int Digit = 0;
  const std::string* Line = nullptr;  // the line it came from
};

struct TTestTables {
  std::vector<TTestItem> Items;
  bool DropAll = false;
};

class TTestFilter : public TLibParsedFilter<TTestTables> {
 public:
  TTestFilter();
  ~TTestFilter() override;

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Prepare() override;

  // Filter objects made and freed since the library was loaded; the observer hears of every
  // one freed (it outlives the library: it lives in the caller).
  static int Created;
  static void (*FreedObserver)();
};
