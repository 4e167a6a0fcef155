// The digits of a bet for the plug-ins' judging loops, read into the caller's stack array so
// judging allocates nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qorplugin {

// A character (or pair) that is not a digit: it counts as no digit.
inline constexpr uint8_t NoDigit = 0xFF;

// By the rule of TCPBaseFunc::ChipToBytes: a trimmed text of 3, 5 or 7 characters gives one
// digit per character (read from the untrimmed text); any other text gives (trimmed length
// + 1) / 3 numbers, number i from the two characters at offset 3 * i (leading blanks
// skipped). Fills at most digits.size() elements and answers how many the rule gives.
inline size_t ChipDigits(std::string_view bet, std::span<uint8_t> digits) {
  size_t first = 0;
  size_t last = bet.size();
  while (first < last && static_cast<unsigned char>(bet[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(bet[last - 1]) <= ' ') --last;
  const size_t len = last - first;
  if (len == 3 || len == 5 || len == 7) {
    for (size_t i = 0; i < len && i < digits.size(); ++i) {
      const char c = bet[i];
      digits[i] = c >= '0' && c <= '9' ? static_cast<uint8_t>(c - '0') : NoDigit;
    }
    return len;
  }
  const size_t n = (len + 1) / 3;
  for (size_t i = 0; i < n && i < digits.size(); ++i) {
    size_t p = 3 * i;
    const size_t end = p + 2 < bet.size() ? p + 2 : bet.size();
    while (p < end && bet[p] == ' ') ++p;
    uint8_t v = p < end ? 0 : NoDigit;
    for (; p < end; ++p) {
      const char c = bet[p];
      if (c < '0' || c > '9') {
        v = NoDigit;
        break;
      }
      v = static_cast<uint8_t>(v * 10 + (c - '0'));
    }
    digits[i] = v;
  }
  return n;
}

}  // namespace qorplugin
