// What the pattern kinds (遗传号码, 分组特征, 特征串, 差值组合, 和尾组合, 数字特征, 历史排除) share:
// the flat per-position digit sets their Prepare builds, so that judging a bet is one look-up
// per position, and the lines' keep/drop verdict and explanation items.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "unt_Filter_Base.h"

namespace qor {

// A set holds one bit per column: 0 to 9 for the digits, 10 for any other byte.
using TColumnSet = uint16_t;
inline constexpr TColumnSet AllColumns = 0x7FF;
inline constexpr TColumnSet DigitColumns = 0x3FF;

inline unsigned Column(char c) {
  const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
  return d <= 9 ? d : 10;
}

inline bool InSet(TColumnSet set, char c) {
  return ((set >> Column(c)) & 1u) != 0;
}

// The set of the characters for which holds(c) is true, asked once per column (a non-digit
// byte stands for all of them).
template <class THolds>
TColumnSet ColumnSetOf(THolds&& holds) {
  TColumnSet set = 0;
  for (unsigned d = 0; d < 10; ++d)
    if (holds(static_cast<char>('0' + d))) set |= static_cast<TColumnSet>(1u << d);
  if (holds('x')) set |= static_cast<TColumnSet>(1u << 10);
  return set;
}

// The longest bet record.
inline constexpr size_t MaxColumns = 255;

// The columns of the bet's characters, once per bet for all lines; answers how many.
inline size_t BetColumns(std::string_view bet, uint8_t* cols) {
  const size_t n = bet.size() < MaxColumns ? bet.size() : MaxColumns;
  for (size_t i = 0; i < n; ++i) cols[i] = static_cast<uint8_t>(Column(bet[i]));
  return n;
}

// The positions i below both sizes whose character lies in sets[i].
inline int32_t CountInSets(std::span<const TColumnSet> sets, std::string_view bet) {
  const size_t n = sets.size() < bet.size() ? sets.size() : bet.size();
  int32_t count = 0;
  for (size_t i = 0; i < n; ++i) count += static_cast<int32_t>((sets[i] >> Column(bet[i])) & 1u);
  return count;
}

// A keep line is violated by a bet outside its condition, a drop line by one inside.
inline bool LineViolated(bool inside, bool drop) {
  return inside == drop;
}

// One explanation item as the kinds give it: every line when allLines, else the violated ones.
inline void AddDebugLine(TDebugResult& result, const std::string& line, std::string value, bool failed, bool allLines) {
  if (failed) ++result.FailCount;
  if (failed || allLines) result.Items.push_back({line, std::move(value), failed ? 1 : 0});
}

inline const char* MatchText(bool matched) {
  return matched ? "符合" : "不符合";
}

// The kinds' condition lines: ";" read as a line break, the own-tolerance line off the top.
// False when no line is left to read.
inline bool ReadKindLines(TSupFilter& filter) {
  filter.Lines = SplitLines(TSupFilter::DecodeLines(filter.FilterStr));
  if (filter.Lines.empty()) return false;
  if (filter.SetTolerance(filter.Lines.front())) filter.Lines.erase(filter.Lines.begin());
  return true;
}

// The text before the first sep, taken off s; empty, and s left as it is, without a sep.
inline std::string_view TakeField(std::string_view& s, char sep) {
  const size_t at = s.find(sep);
  if (at == std::string_view::npos) return {};
  const std::string_view field = s.substr(0, at);
  s.remove_prefix(at + 1);
  return field;
}

}  // namespace qor
