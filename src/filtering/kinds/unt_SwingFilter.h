// The kinds that judge a bet by one condition of the vocabulary (TQorFunc) like the count
// kinds, each with its own rule:
//
//     K|YYYYYYY:号码和值:0-12   振幅过滤 (TSwingFilter): |value on the bet - value on the latest draw|
//     D|号码和值:1              奇偶过滤 (TJOFilter): the parity ("1" odd, "0" even) of the whole bet
//     YYYYYYY:奇号个数:0        单值排除过滤 (TOneValDelFilter): a bet of that value fails once
//
// For the first two ";" is a line break; the third reads its text as every list kind does.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_CodeCountFilter.h"
#include "unt_KjRecFilter.h"

// What the dialogs offer. 振幅过滤: the condition, its range items "0" to ItemMax and defaults.
struct TSwingCond {
  std::string_view Name;
  int32_t ItemMax;
  int32_t DefMin;
  int32_t DefMax;
};
inline constexpr std::array<TSwingCond, 5> SwingConds = {{
    {"号码和值", 63, 0, 35},
    {"邻号间距和", 54, 0, 25},
    {"极号间距", 10, 0, 5},
    {"位积和", 252, 0, 90},
    {"和尾数", 10, 0, 5},
}};
inline constexpr std::array<std::string_view, 17> JOConds = {
    "号码和值",    "奇号和值",    "偶号和值",    "质号和值",    "小号和值",    "大号和值",
    "极号间距",    "除3余数和值", "除4余数和值", "除5余数和值", "除6余数和值", "除7余数和值",
    "除8余数和值", "0路和值",     "1路和值",     "2路和值",     "位积和"};
inline constexpr std::array<std::string_view, 42> OneValDelConds = {
    "奇号个数",     "偶号个数",     "质号个数",     "大号个数",     "小号个数",     "大奇号个数",  "小奇号个数",
    "大偶号个数",   "小偶号个数",   "号码和值",     "奇号和值",     "偶号和值",     "质号和值",    "小号和值",
    "大号和值",     "除3余数和值",  "除4余数和值",  "除5余数和值",  "除6余数和值",  "除7余数和值", "除8余数和值",
    "0路和值",      "1路和值",      "2路和值",      "升连号个数",   "降连号个数",   "奇连号个数",  "偶连号个数",
    "最大号码连续", "最大奇号连续", "最大偶号连续", "最大小号连续", "最大大号连续", "断点数",      "奇偶断点",
    "大小断点",     "邻号间距和",   "数字AC值",     "最大号码",     "最小号码",     "极号间距",    "重号个数"};

struct TSwingSet : TFZFltSet {
  int32_t Last = 0;  // the condition's masked value on LastDraw
};

class TSwingFilter : public TDrawKindBase {
 public:
  explicit TSwingFilter(TQorContext& ctx = QorCtx(), IDrawSource* draws = nullptr);

  // Violated lines, every line walked.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // False for an empty text, a line the count kinds cannot read, or no draw source.
  bool Prepare() override;
  // Each draw of the set is measured against the draw just before it in issue order, whether
  // the range was picked oldest or newest first; the oldest against the draw before IssueMin.
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  std::vector<TSwingSet> Conds;
  std::string LastDraw;  // the latest draw before the current issue; empty when none
};

struct TJOSet {
  bool Drop = false;
  int32_t Code = -1;   // -1 for a name not in the vocabulary: its value is 0
  std::string Parity;  // "1" odd, "0" even
  int32_t Odd = -1;    // Parity as 1 or 0; -1 for any other text, which no value has
  int32_t Slot = 0;    // TBetValues::Slot(Code)
};

class TJOFilter : public TSupFilter {
 public:
  TJOFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  bool Prepare() override;

  std::vector<TJOSet> Conds;
};

struct TOneValDelSet {
  std::string Mask;
  int32_t Code = -1;
  int32_t Value = 0;
};

class TOneValDelFilter : public TSupFilter {
 public:
  TOneValDelFilter();

  // Lines whose value equals theirs, stopping as soon as the own tolerance rejects the bet.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  // False when the text does not read (ParseFilterStr), a line lacks a ":" or a value does
  // not convert.
  bool Prepare() override;

  std::vector<TOneValDelSet> Conds;
};
