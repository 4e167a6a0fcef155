// TCommFilter: the common filter over the digit-lottery condition functions, and the
// table of its 17 rows (names, the items of their range boxes, their default ranges).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Filter_Comm_Base.h"
#include "unt_QorFunc.h"

// One row of the common filter's frame.
struct TCommRowDef {
  std::string_view Name;  // condition name, also the row's hint
  int32_t ItemMin;        // the range boxes offer ItemMin..ItemMax
  int32_t ItemMax;
  int32_t DefMin;  // selected at start
  int32_t DefMax;
};

inline constexpr int CommRowCount = 17;
inline constexpr std::array<TCommRowDef, CommRowCount> CommRows = {{
    {"奇号个数", 0, 7, 2, 5},
    {"大号个数", 0, 7, 2, 5},
    {"号码和值", 0, 63, 10, 50},
    {"最大号码", 0, 9, 7, 9},
    {"最小号码", 0, 9, 0, 2},
    {"最大奇号连续", 0, 7, 1, 3},
    {"最大偶号连续", 0, 7, 1, 3},
    {"邻号间距和", 0, 54, 8, 38},
    {"极号间距", 0, 9, 5, 9},
    {"重号个数", 0, 6, 1, 2},
    {"数字AC值", 1, 15, 7, 10},
    {"断点数", 0, 6, 3, 6},
    {"质号个数", 0, 7, 2, 5},
    {"位积和", 0, 252, 20, 150},
    {"和尾数", 0, 9, 0, 5},
    {"平均值", 0, 9, 0, 5},
    {"最大质号连续", 0, 7, 1, 3},
}};

class TCommFilter : public TCommFilterBase {
 public:
  TCommFilter() = default;

  // Also resolves each row to its slot of TBetValues, the untolerant rows first.
  bool Prepare() override;
  // One pass over the bet values every row (TBetValues); bets it does not cover go row by row.
  // The verdict does not depend on the rows' order: any violated untolerant row drops the bet,
  // else the count is that of all violated tolerant rows.
  int32_t GetValue(std::string_view chip) override;
  void GetValues(std::string_view chip, int32_t& own, int32_t& second) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Rewrites each row's range from the set's draws: the range that covers the set's rate
  // of them. Answers the number of rows rewritten; 0 when the lines do not prepare.
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  // Final: GetValue's one pass must answer what the rows answer.
  int32_t GetItemValue(int32_t row, std::string_view chip) final;
  int32_t GetCondCode(std::string_view name) override;

 private:
  struct TSlotRow {
    int32_t Slot;
    int32_t Min;
    int32_t Max;
  };
  std::vector<TSlotRow> FSlotRows;  // the untolerant rows, then the tolerant ones
  size_t FFirmRows = 0;             // how many of FSlotRows are untolerant
};
