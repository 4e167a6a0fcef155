// TCPBaseFunc: the base of the condition-function classes (class methods only). The condition
// lookups themselves (name -> code, value of a code) live in the lottery's own class, TQorFunc.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "unt_LotteryVar.h"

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

  // The number of two-digit numbers in a text such as "01 02 03": (trimmed length + 1) div 3.
  static int32_t ChipNumCount(std::string_view bet);
  // The digits of a bet. A trimmed text of 3, 5 or 7 characters gives one element per
  // character, read character by character from the untrimmed text; any other text gives
  // ChipNumCount elements, element i read from the two characters at offset 3 * i. A
  // character that is not a digit raises EConvertError.
  static void ChipToBytes(std::string_view bet, TByteArrayChip& digits);
};

// A text that does not convert to a number where the rule needs one.
class EConvertError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
