/*
 * Counts characters in bet text, converts bet text to numbers and finds the value range that holds
 * a given share of the counted draws. The functions keep no state between calls. ChipToBytes sizes
 * its result through ChipNumCount, and both measure the trimmed text, while the digits are read
 * from the untrimmed one. A failed conversion leaves as EConvertError after the output has been
 * resized, so a caller that catches it must not rely on the array.
 */
#include "unt_CPShareFunc.h"

int32_t TCPBaseFunc::CountChar(std::string_view bet, char ch) {
  int32_t n = 0;
  for (char c : bet) n += c == ch;
  return n;
}

int32_t TCPBaseFunc::CountCharMasked(std::string_view bet, char ch, std::string_view mask) {
  int32_t n = 0;
  // The shorter of the two texts sets the end, so bet characters beyond the mask are not counted.
  for (size_t i = 0; i < bet.size() && i < mask.size(); ++i) n += bet[i] == ch && mask[i] == 'Y';
  return n;
}

std::string TCPBaseFunc::GetCoverRange(std::span<const int32_t> counts, bool asList, int64_t rate) {
  // Shares are compared as kept * 10000 against rate * total, so no floating point enters.
  auto count = [&](ptrdiff_t v) -> int64_t {
    const int32_t c = counts[static_cast<size_t>(v)];
    return c > 0 ? c : 0;
  };
  ptrdiff_t lo = -1, hi = -1;
  int64_t total = 0;
  for (size_t v = 0; v < counts.size(); ++v) {
    if (counts[v] <= 0) continue;
    if (lo < 0) lo = static_cast<ptrdiff_t>(v);
    hi = static_cast<ptrdiff_t>(v);
    total += counts[v];
  }
  if (total == 0) return {};
  const int64_t need = rate * total;  // kept share >= rate  <=>  kept * 10000 >= need
  int64_t kept = total;
  // With counts {1, 0, 8, 1} and rate 8500, need is 85000. Dropping value 0 keeps 9 draws (90000),
  // then the uncounted value 1 goes at no cost. Dropping either 2 or 3 would fall below need, so
  // the answer is "2-3".
  for (int step = 0; lo <= hi && kept * 10000 > need; ++step) {
    const bool lowFirst = step % 2 == 0;
    const int64_t first = count(lowFirst ? lo : hi);
    const int64_t second = count(lowFirst ? hi : lo);
    bool trimLow;
    if ((kept - first) * 10000 >= need) {
      kept -= first;
      trimLow = lowFirst;
    } else if ((kept - second) * 10000 >= need) {
      kept -= second;
      trimLow = !lowFirst;
    } else {
      break;
    }
    if (trimLow)
      ++lo;
    else
      --hi;
  }
  // A rate of zero or less lets the loop trim every value away, which ends here as an empty text.
  if (lo > hi) return {};
  if (!asList) return std::to_string(lo) + "-" + std::to_string(hi);
  std::string out;
  for (ptrdiff_t v = lo; v <= hi; ++v) {
    if (count(v) == 0) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  }
  return out;
}

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// A decimal number as the number conversion reads it: leading blanks, then digits only.
uint8_t ConvertDigits(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) throw EConvertError("'' is not a valid integer value");
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    value = value * 10 + (c - '0');
  }
  return static_cast<uint8_t>(value);  // at most two characters: 0 to 99
}

}  // namespace

int32_t TCPBaseFunc::ChipNumCount(std::string_view bet) {
  // Each number but the last brings a separator, so adding one makes the length divisible: "01 02
  // 03" gives (8 + 1) / 3 = 3, and an empty text gives 0.
  return static_cast<int32_t>((TrimBlanks(bet).size() + 1) / 3);
}

void TCPBaseFunc::ChipToBytes(std::string_view bet, TByteArrayChip& digits) {
  const size_t len = TrimBlanks(bet).size();
  if (len == 3 || len == 5 || len == 7) {
    digits.resize(len);
    for (size_t i = 0; i < len; ++i) digits[i] = ConvertDigits(bet.substr(i, 1));
    return;
  }
  const size_t n = static_cast<size_t>(ChipNumCount(bet));
  digits.resize(n);
  for (size_t i = 0; i < n; ++i) digits[i] = ConvertDigits(3 * i < bet.size() ? bet.substr(3 * i, 2) : "");
}
