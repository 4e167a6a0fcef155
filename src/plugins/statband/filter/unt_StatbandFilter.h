// TStatbandFilter "限位取值": each line picks one of the 21 statistics by its name, a position
// mask and a range; K|YYYYYYY:号码和值=10-30 keeps the bets whose digit sum lies in 10..30, a D|
// line drops them instead.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Test1.h"
#include "unt_PluginFilter.h"

// The statistics a filter owns, in the order the dialog lists them.
class TFilterManager {
 public:
  void Add(std::unique_ptr<TOneBase> stat) { FStats.push_back(std::move(stat)); }
  void Clear() { FStats.clear(); }
  size_t Count() const { return FStats.size(); }
  const IOneStat& At(size_t i) const { return *FStats[i]; }
  // The first statistic whose name equals name exactly; null when none does.
  const IOneStat* FindByName(std::string_view name) const;
  // The lottery's positions, which some maxima depend on.
  void SetPosCount(int32_t posCount);

 private:
  std::vector<std::unique_ptr<TOneBase>> FStats;
};

// One parsed line; Stat is resolved once by Prepare (null: a name that is none of the 21).
struct TOneFilter {
  std::string StatName;
  std::string Mask;
  int32_t ValMin = 0;
  int32_t ValMax = 0;
  bool IsDel = false;
  const IOneStat* Stat = nullptr;
};
using TFilterSet = std::vector<TOneFilter>;

struct TStatbandTables {
  TFilterSet FltItems;
};

class TStatbandFilter : public TLibParsedFilter<TStatbandTables> {
 public:
  TStatbandFilter();
  ~TStatbandFilter() override;

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Prepare() override;
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;
  // Fills StatManager with one object of each statistic.
  virtual void CreateStats();

  const TFilterSet& FltItems() const { return Tables().FltItems; }
  TFilterManager StatManager;

  // One line; false when a bound is not a decimal number.
  static bool ParseLine(std::string_view line, TOneFilter& item);
  // The statistic's value of the bet under the line's mask; 0 for an unknown name.
  static int32_t ValueOf(const TOneFilter& item, std::string_view chip) {
    return item.Stat ? item.Stat->GetStatValue(chip, item.Mask) : 0;
  }
  static bool Violated(const TOneFilter& item, int32_t v) {
    const bool inside = item.ValMin <= v && v <= item.ValMax;
    return item.IsDel == inside;
  }
};

// The positions of the library's lottery (0 until a dialog opened with a host's record).
int32_t StatbandPosCount();
void SetStatbandPosCount(int32_t posCount);

// The dialog (forms/StatbandForm.cpp); false when no window can be shown.
bool RunStatbandDialog(TStatbandFilter& filter);
