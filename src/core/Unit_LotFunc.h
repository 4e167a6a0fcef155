// TLotFunc: small stateless functions on digit strings (masked sum and average, the compact
// form of a comma compound, substring search from a start position). Class methods only.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qor {

// num / den rounded to the nearest integer, a half going to the even neighbour (what
// std::nearbyint gives in the default rounding mode), in integer arithmetic. den must not be 0.
constexpr int64_t RoundDivHalfEven(int64_t num, int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  int64_t q = num / den;
  int64_t r = num % den;  // same sign as num
  if (r < 0) {
    q -= 1;
    r += den;
  }
  const int64_t twice = 2 * r;
  if (twice > den || (twice == den && (q & 1) != 0)) ++q;
  return q;
}

// The digit of a bet character, -1 for anything that is not '0'..'9'.
constexpr int DigitOf(char c) {
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace qor

class TLotFunc {
 public:
  TLotFunc() = delete;

  // Sum of the digits at the positions whose mask character is not "N"/"n" (an empty or short
  // mask includes the rest). A character that is not a digit adds nothing.
  static int32_t GetSumValue(std::string_view code, std::string_view mask);
  // GetSumValue divided by the trimmed length of the code (every position, not only the
  // included ones), rounded half to even; 0 for a code that is empty after trimming.
  static int32_t GetAvgValue(std::string_view code, std::string_view mask);
  // "1,,23" -> "1#(23)"; a text without "," comes back unchanged.
  static std::string FormatMultiChip(std::string_view text);
  // Position (from 1) of the first occurrence of part in text; 0 when absent or part is empty.
  static int32_t PosStr(std::string_view part, std::string_view text);
  // The same from position start (below 1 counts as 1).
  static int32_t PosFrom(std::string_view part, std::string_view text, int32_t start);
  // Position flags of a Y/n mask, 1-based: for the first at most 9 characters, flags[i + 1] :=
  // (character i is "Y"); flags[0] and flags past the span's end are not touched. Answers the
  // number of "Y" among those characters.
  static int32_t MaskFlags(std::string_view mask, std::span<bool> flags);
};
