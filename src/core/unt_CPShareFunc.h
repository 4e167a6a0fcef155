// TCPBaseFunc: the base of the condition-function classes (class methods only). The condition
// lookups themselves (name -> code, value of a code) live in the lottery's own class, TQorFunc.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TCPBaseFunc {
 public:
  TCPBaseFunc() = delete;

  // Occurrences of ch in the bet.
  static int32_t CountChar(std::string_view bet, char ch);
  // Occurrences of ch at the positions whose mask character is "Y".
  static int32_t CountCharMasked(std::string_view bet, char ch, std::string_view mask);

  // The value range that keeps at least the share rate of the counted draws, trimmed
  // alternately from the low and the high end. counts[v] is the number of draws with value v;
  // rate is a fixed-point fraction with four decimals (8500 = 0.85). Answers "lo-hi", or with
  // asList the values of the range that were counted, joined by ","; empty when nothing was counted.
  static std::string GetCoverRange(std::span<const int32_t> counts, bool asList, int64_t rate);
};
