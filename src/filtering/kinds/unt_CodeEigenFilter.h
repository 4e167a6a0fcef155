// 数字特征过滤 (TCodeEigenFilter) and 历史排除过滤 (THisItemFilter).
//
//     K|数字奇偶特征:1*0**1*   keep the bets whose first digit is odd, third even, sixth odd
//     G0:号码和值              drop the bets whose digit sum equals that of the latest draw
//
// A 历史排除 line names the draw k back from the issue before the current one (0 the latest).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_DrawSource.h"
#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"
#include "unt_PatternSet.h"

struct TEigenKind {
  std::string_view Name;
  uint8_t KindCode;
};

// The feature kinds by name, in the order the dialog offers them.
inline constexpr std::array<TEigenKind, 4> EigenKinds = {{
    {"数字奇偶特征", 0},
    {"数字大小特征", 2},
    {"数字质合特征", 4},
    {"012路特征", 16},
}};

struct TEigenFltSet {
  uint8_t KindCode = 0;
  std::string Pattern;  // "*" any digit, else the feature character per position
  bool Drop = false;
};
using TArrEigenFltSet = std::vector<TEigenFltSet>;

class TCodeEigenFilter : public TSupFilter {
 public:
  TCodeEigenFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // False for an empty text, a line without ":" or with an unknown kind name.
  bool Prepare() override;

  // The kind code of a name, -1 for any other.
  static int32_t KindCodeOf(std::string_view name);

  // TQorFunc::MatchFeaturePattern as per-position sets, and the set of the positions past the
  // pattern's end.
  struct TFlatPattern {
    std::vector<qor::TColumnSet> Sets;
    qor::TColumnSet Tail = qor::AllColumns;
  };
  static TFlatPattern Flatten(const TEigenFltSet& c);
  static bool FlatMatches(const TFlatPattern& f, std::string_view bet);

  TArrEigenFltSet Items;

 private:
  std::vector<TFlatPattern> FFlat;
};

// The conditions the 历史排除 dialog offers, in its order.
inline constexpr std::array<std::string_view, 42> HisItemConds = {
    "奇号个数",     "偶号个数",     "质号个数",     "大号个数",     "小号个数",     "大奇号个数",  "小奇号个数",
    "大偶号个数",   "小偶号个数",   "号码和值",     "奇号和值",     "偶号和值",     "质号和值",    "小号和值",
    "大号和值",     "除3余数和值",  "除4余数和值",  "除5余数和值",  "除6余数和值",  "除7余数和值", "除8余数和值",
    "0路和值",      "1路和值",      "2路和值",      "升连号个数",   "降连号个数",   "奇连号个数",  "偶连号个数",
    "最大号码连续", "最大奇号连续", "最大偶号连续", "最大小号连续", "最大大号连续", "断点数",      "奇偶断点",
    "大小断点",     "邻号间距和",   "数字AC值",     "最大号码",     "最小号码",     "极号间距",    "重号个数"};

struct THisItem {
  int32_t Code = -1;      // TQorFunc::GetConditionCode of the line's condition
  int32_t DrawValue = 0;  // its value on the referenced draw
  int32_t Slot = 0;       // TBetValues::Slot(Code)
};

class THisItemFilter : public TSupFilter {
 public:
  // By default the program's context and the data module's draws.
  explicit THisItemFilter(TQorContext& ctx = QorCtx(), IDrawSource* draws = nullptr);

  // The lines whose condition value on the bet equals the draw's; stops as soon as the own
  // tolerance rejects the count.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // Fixes each line's draw value from the draws before the current issue; false for a
  // malformed line, an unknown condition or too few draws (an empty one is warned of).
  bool Prepare() override;

  void SetDrawSource(IDrawSource* draws) { FDraws = draws; }

  std::vector<THisItem> Items;

 private:
  IDrawSource* Draws() const;

  TQorContext& FCtx;
  IDrawSource* FDraws;
};
