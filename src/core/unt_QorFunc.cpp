/*
 * Computes numeric conditions of a bet, a string of digits, by two routes. TQorFunc evaluates one
 * code per call: its public functions choose a selector, either all positions or the "Y" positions
 * of a mask, and small templates walk the selected digits. TBetValues computes the whole-bet codes
 * together in one pass and stores them by slot; for bets made only of digits both routes must give
 * equal values, so a changed rule has to be changed in both. The remaining functions parse history
 * condition lines, total miss counts, and match or format patterns. The tables are constexpr, so
 * nothing here keeps state between calls.
 */
#include "unt_QorFunc.h"

#include <array>
#include <bit>
#include <cstdio>
#include <type_traits>

#include "Unit_LotFunc.h"

namespace {

// Digit classes as bits.
enum : uint16_t {
  // The bits combine: a digit carries several at once, and a test against kOdd | kEven accepts
  // every digit.
  kOdd = 1 << 0,
  kEven = 1 << 1,
  kPrime = 1 << 2,  // 1 counts as prime
  kBig = 1 << 3,
  kSmall = 1 << 4,
  kBigOdd = 1 << 5,
  kSmallOdd = 1 << 6,
  kBigEven = 1 << 7,
  kSmallEven = 1 << 8,
  kRoute0 = 1 << 9,
  kRoute1 = 1 << 10,
  kRoute2 = 1 << 11,
};

// Expects d in 0..9. For example 7 gets kOdd, kBig, kPrime, kBigOdd and, since 7 % 3 = 1, kRoute1.
constexpr uint16_t DigitClasses(int d) {
  uint16_t c = (d % 2 ? kOdd : kEven) | (d >= 5 ? kBig : kSmall);
  if (d == 1 || d == 2 || d == 3 || d == 5 || d == 7) c |= kPrime;
  if (d % 2) c |= d >= 5 ? kBigOdd : kSmallOdd;
  if (d % 2 == 0) c |= d >= 5 ? kBigEven : kSmallEven;
  c |= d % 3 == 0 ? kRoute0 : d % 3 == 1 ? kRoute1 : kRoute2;
  return c;
}

// The classes of a byte; none for a byte that is not a digit.
constexpr std::array<uint16_t, 256> kClassOf = [] {
  std::array<uint16_t, 256> t{};
  for (int d = 0; d <= 9; ++d) t['0' + d] = DigitClasses(d);
  return t;
}();

// Non-digits give -1 rather than 0, so that callers can tell them from the digit 0.
constexpr std::array<int8_t, 256> kDigitOf = [] {
  std::array<int8_t, 256> t{};
  t.fill(-1);
  for (int d = 0; d <= 9; ++d) t['0' + d] = static_cast<int8_t>(d);
  return t;
}();

// The digit of a byte, 0 for a byte that is not a digit (it adds nothing to a sum).
constexpr std::array<uint8_t, 256> kSumOf = [] {
  std::array<uint8_t, 256> t{};
  for (int d = 0; d <= 9; ++d) t['0' + d] = static_cast<uint8_t>(d);
  return t;
}();

inline int Dig(char c) {
  return kDigitOf[static_cast<unsigned char>(c)];
}
inline bool Has(int d, uint16_t cls) {
  return (kClassOf['0' + d] & cls) != 0;
}

// A listed code is not always a plain value: 47 to 50, 68, 69 and 111 work only through
// GetConditionValueMasked, 501 and 502 through GetMissTotal, while 72, 551 and 552 fall through to
// 0 in both value functions.
constexpr std::array<TConditionName, 52> kTable = {{
    {"奇号个数", 1},       {"偶号个数", 2},       {"质号个数", 3},      {"大号个数", 4},       {"小号个数", 5},
    {"大奇号个数", 6},     {"小奇号个数", 7},     {"大偶号个数", 8},    {"小偶号个数", 9},     {"平均值", 10},
    {"号码和值", 21},      {"奇号和值", 22},      {"偶号和值", 23},     {"质号和值", 24},      {"小号和值", 25},
    {"大号和值", 26},      {"除3余数和值", 27},   {"除4余数和值", 28},  {"除5余数和值", 29},   {"除6余数和值", 30},
    {"除7余数和值", 31},   {"除8余数和值", 32},   {"最大号码连续", 41}, {"最大奇号连续", 42},  {"最大偶号连续", 43},
    {"最大小号连续", 44},  {"最大大号连续", 45},  {"最大质号连续", 46}, {"升连号个数", 47},    {"降连号个数", 48},
    {"奇连号个数", 49},    {"偶连号个数", 50},    {"断点数", 61},       {"邻号间距和", 62},    {"数字AC值", 63},
    {"最大号码", 64},      {"最小号码", 65},      {"极号间距", 66},     {"重号个数", 67},      {"奇偶断点", 68},
    {"大小断点", 69},      {"和尾数", 70},        {"位积和", 71},       {"奇偶过滤", 72},      {"0路和值", 74},
    {"1路和值", 75},       {"2路和值", 76},       {"特征串过滤", 111},  {"同位遗漏总值", 501}, {"数字遗漏总值", 502},
    {"冷温热号过滤", 551}, {"遗传号码过滤", 552},
}};

// Position selectors: every position, or the "Y" positions of a mask. Limit(n) is the number
// of leading positions that can be selected at all.
struct AllSel {
  bool operator()(size_t) const { return true; }
  size_t Limit(size_t n) const { return n; }
};
// Positions beyond the end of the mask count as not selected, so an empty mask selects nothing.
// Only a capital "Y" selects.
struct MaskSel {
  std::string_view mask;
  bool operator()(size_t i) const { return i < mask.size() && mask[i] == 'Y'; }
  size_t Limit(size_t n) const { return n < mask.size() ? n : mask.size(); }
};
// Inside Limit the bound is known, so the hot loops test only the character.
inline bool SelectedIn(AllSel, size_t) {
  return true;
}
// Requires i below Limit(n); there is no bound check here, and a larger i would read past the
// mask.
inline bool SelectedIn(const MaskSel& s, size_t i) {
  return s.mask[i] == 'Y';
}

// Calls f(position, digit) for each selected digit in position order.
template <class Sel, class F>
inline void ForSelected(std::string_view bet, const Sel& sel, F&& f) {
  // Skipped bytes do not disturb the numbering: f gets the index in the whole bet. To a caller
  // that remembers the previous digit, however, the digits on both sides of a skipped position are
  // neighbours.
  const size_t n = sel.Limit(bet.size());
  for (size_t i = 0; i < n; ++i) {
    const int d = Dig(bet[i]);
    if (d >= 0 && SelectedIn(sel, i)) f(i, d);
  }
}

// Branch-free: a byte that is not a digit has no class bits.
template <class Sel>
int32_t CountOf(std::string_view bet, const Sel& sel, uint16_t cls) {
  int32_t n = 0;
  const size_t len = sel.Limit(bet.size());
  for (size_t i = 0; i < len; ++i)
    n += static_cast<int32_t>((kClassOf[static_cast<unsigned char>(bet[i])] & cls) != 0) & SelectedIn(sel, i);
  return n;
}

// Sums the digits that have at least one bit of cls. The condition is multiplied in as 0 or 1
// instead of branching; a non-digit has no class bits and adds 0.
template <class Sel>
int32_t SumOf(std::string_view bet, const Sel& sel, uint16_t cls) {
  int32_t s = 0;
  const size_t len = sel.Limit(bet.size());
  for (size_t i = 0; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(bet[i]);
    s += kSumOf[c] * ((kClassOf[c] & cls) != 0 && SelectedIn(sel, i));
  }
  return s;
}

// kMod[m][d] = d mod m for m = 3..8, so the inner loop divides nothing.
constexpr std::array<std::array<uint8_t, 10>, 9> kMod = [] {
  std::array<std::array<uint8_t, 10>, 9> t{};
  // Rows 1 and 2 are filled as well, and only row 0 stays zero, because d % 0 is undefined.
  for (int m = 1; m <= 8; ++m)
    for (int d = 0; d <= 9; ++d) t[m][d] = static_cast<uint8_t>(d % m);
  return t;
}();

// Needs no class test, since kSumOf already gives 0 for a non-digit.
template <class Sel>
int32_t DigitSum(std::string_view bet, const Sel& sel) {
  int32_t s = 0;
  const size_t len = sel.Limit(bet.size());
  for (size_t i = 0; i < len; ++i) s += kSumOf[static_cast<unsigned char>(bet[i])] * SelectedIn(sel, i);
  return s;
}

// Sums the remainders of the single digits, not the remainder of their sum: "479" with m = 3 gives
// 1 + 1 + 0 = 2. m must lie within the rows of kMod.
template <class Sel>
int32_t ModSum(std::string_view bet, Sel sel, int m) {
  const std::array<uint8_t, 10>& mod = kMod[static_cast<size_t>(m)];
  int32_t s = 0;
  ForSelected(bet, sel, [&](size_t, int d) { s += mod[static_cast<size_t>(d)]; });
  return s;
}

// Longest run of successive selected digits; a run continues while same(prev, d) holds.
template <class Sel>
int32_t LongestEqualRun(std::string_view bet, Sel sel) {
  int32_t run = 0, best = 0;
  int prev = -1;
  ForSelected(bet, sel, [&](size_t, int d) {
    // prev starts at -1, which no digit equals, so the first digit opens a run of 1. Without a
    // selected digit the result stays 0.
    run = d == prev ? run + 1 : 1;
    if (run > best) best = run;
    prev = d;
  });
  return best;
}

// Unselected positions neither extend nor break a run: "1235" under "YNYY" leaves 1, 3, 5, an odd
// run of 3.
template <class Sel>
int32_t LongestClassRun(std::string_view bet, Sel sel, uint16_t cls) {
  int32_t run = 0, best = 0;
  ForSelected(bet, sel, [&](size_t, int d) {
    run = Has(d, cls) ? run + 1 : 0;
    if (run > best) best = run;
  });
  return best;
}

// Changes of key(d) between successive selected digits.
template <class Sel, class Key>
int32_t Changes(std::string_view bet, Sel sel, Key key) {
  int32_t n = 0;
  int prev = -1;
  ForSelected(bet, sel, [&](size_t, int d) {
    const int k = key(d);
    // A negative prev means that there is no earlier digit, so key must never return a negative
    // value. With the digit itself as key, "1135" has 2 changes.
    if (prev >= 0 && k != prev) ++n;
    prev = k;
  });
  return n;
}

// Adds the absolute steps between successive selected digits: "2825" gives 6 + 6 + 3 = 15. Fewer
// than two digits give 0.
template <class Sel>
int32_t NearDistSum(std::string_view bet, Sel sel) {
  int32_t s = 0;
  int prev = -1;
  ForSelected(bet, sel, [&](size_t, int d) {
    if (prev >= 0) s += d > prev ? d - prev : prev - d;
    prev = d;
  });
  return s;
}

// kDiffsOf[set of digits] = the set of differences b - a > 0 of its members.
constexpr std::array<uint16_t, 1024> kDiffsOf = [] {
  std::array<uint16_t, 1024> t{};
  for (uint32_t p = 0; p < 1024; ++p) {
    uint32_t diffs = 0;
    for (int a = 0; a <= 9; ++a)
      if (p & (1u << a)) diffs |= (p >> a) & ~1u;
    t[p] = static_cast<uint16_t>(diffs);
  }
  return t;
}();

// Distinct absolute differences of all pairs of selected digits, 0 included when a digit repeats.
template <class Sel>
int32_t AcValue(std::string_view bet, const Sel& sel) {
  uint32_t present = 0;
  uint32_t repeat = 0;
  ForSelected(bet, sel, [&](size_t, int d) {
    const uint32_t bit = 1u << d;
    // Must run before the bit enters present, otherwise every digit would look repeated. "1461"
    // has differences 2, 3 and 5, plus 0 for the second 1, so the value is 4.
    repeat |= present & bit;
    present |= bit;
  });
  return std::popcount(static_cast<uint32_t>(kDiffsOf[present]) | (repeat != 0 ? 1u : 0u));
}

// Counts each occurrence after the first of its digit: "55522" gives 2 + 1 = 3.
template <class Sel>
int32_t Repeats(std::string_view bet, Sel sel) {
  int32_t n = 0;
  uint32_t seen = 0;
  ForSelected(bet, sel, [&](size_t, int d) {
    if (seen & (1u << d)) ++n;
    seen |= 1u << d;
  });
  return n;
}

// With no selected digit, lo stays 9 and hi stays 0.
template <class Sel>
void MinMax(std::string_view bet, Sel sel, int& lo, int& hi) {
  lo = 9;
  hi = 0;
  ForSelected(bet, sel, [&](size_t, int d) {
    if (d < lo) lo = d;
    if (d > hi) hi = d;
  });
}

// The codes whose whole-bet value is their masked value with every position selected.
template <class Sel>
int32_t CommonValue(int32_t code, std::string_view bet, Sel sel) {
  switch (code) {
    case 1:
      return CountOf(bet, sel, kOdd);
    case 2:
      return CountOf(bet, sel, kEven);
    case 3:
      return CountOf(bet, sel, kPrime);
    case 4:
      return CountOf(bet, sel, kBig);
    case 5:
      return CountOf(bet, sel, kSmall);
    case 6:
      return CountOf(bet, sel, kBigOdd);
    case 7:
      return CountOf(bet, sel, kSmallOdd);
    case 8:
      return CountOf(bet, sel, kBigEven);
    case 9:
      return CountOf(bet, sel, kSmallEven);
    case 21:
      return DigitSum(bet, sel);
    case 22:
      return SumOf(bet, sel, kOdd);
    case 23:
      return SumOf(bet, sel, kEven);
    case 24:
      return SumOf(bet, sel, kPrime);
    case 25:
      return SumOf(bet, sel, kSmall);
    case 26:
      return SumOf(bet, sel, kBig);
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
      // The divisor follows from the code: 27 gives 3 and 32 gives 8, all within kMod.
      return ModSum(bet, sel, code - 24);
    case 41:
      return LongestEqualRun(bet, sel);
    case 42:
      return LongestClassRun(bet, sel, kOdd);
    case 43:
      return LongestClassRun(bet, sel, kEven);
    case 44:
      return LongestClassRun(bet, sel, kSmall);
    case 45:
      return LongestClassRun(bet, sel, kBig);
    case 46:
      return LongestClassRun(bet, sel, kPrime);
    case 61:
      return Changes(bet, sel, [](int d) { return d; });
    case 62:
      return NearDistSum(bet, sel);
    case 63:
      return AcValue(bet, sel);
    case 64:
    case 65:
    case 66: {
      int lo, hi;
      MinMax(bet, sel, lo, hi);
      // The three codes share one scan: largest digit, smallest digit, and the distance between
      // them.
      return code == 64 ? hi : code == 65 ? lo : hi - lo;
    }
    case 67:
      return Repeats(bet, sel);
    case 70:
      return DigitSum(bet, sel) % 10;
    case 71: {
      int32_t s = 0;
      // Weighs each digit with its position in the whole bet, counted from 1: "305" gives 1*3 +
      // 2*0 + 3*5 = 18. A mask drops terms but does not renumber the rest.
      ForSelected(bet, sel, [&](size_t i, int d) { s += static_cast<int32_t>(i + 1) * d; });
      return s;
    }
    case 74:
      return SumOf(bet, sel, kRoute0);
    case 75:
      return SumOf(bet, sel, kRoute1);
    case 76:
      return SumOf(bet, sel, kRoute2);
    default:
      return 0;
  }
}

// Codes 47-50: neighbours in the whole bet (not among the selected positions).
int32_t StepCount(int32_t code, std::string_view bet, std::string_view mask) {
  int32_t n = 0;
  const MaskSel sel{mask};
  for (size_t k = 1; k < bet.size(); ++k) {
    const int prev = Dig(bet[k - 1]), d = Dig(bet[k]);
    // A pair is counted at its later position k, so k must be selected for all four codes. A
    // non-digit on either side voids the pair.
    if (prev < 0 || d < 0 || !sel(k)) continue;
    switch (code) {
      case 47:
        // For 47 and 48 the earlier position need not be selected: "1234" under "NYYY" still has
        // three rising steps.
        n += d == prev + 1;
        break;
      case 48:
        n += prev == d + 1;
        break;
      case 49:
        // Codes 49 and 50 also want the earlier position selected, and a step of exactly +2 within
        // the same parity, as in 3 then 5.
        n += sel(k - 1) && Has(d, kOdd) && Has(prev, kOdd) && d == prev + 2;
        break;
      case 50:
        n += sel(k - 1) && Has(d, kEven) && Has(prev, kEven) && d == prev + 2;
        break;
    }
  }
  return n;
}

// Strict decimal conversion: optional sign and digits, nothing else, within 32 bits.
std::optional<int32_t> ToInt(std::string_view s) {
  bool neg = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  // Reached with an empty text both for empty input and for a lone sign; neither is a number.
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    const int d = qor::DigitOf(c);
    if (d < 0) return std::nullopt;
    v = v * 10 + d;
    // Checked after every digit, so v cannot overflow 64 bits however long the text is. The + 1
    // lets 2147483648 through for the moment, because with a minus sign it is the valid INT32_MIN.
    if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (neg) v = -v;
  // Refuses the same 2147483648 when it had no minus sign.
  if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Expects a digit; callers must sort out the -1 of Dig first.
int RouteOf(int d) {
  return d % 3;
}

}  // namespace

// Compares the whole name byte by byte and returns -1 when it is not in the table.
int32_t TQorFunc::GetConditionCode(std::string_view name) {
  for (const TConditionName& n : kTable)
    if (n.Name == name) return n.Code;
  return -1;
}

std::span<const TConditionName> TQorFunc::ConditionNames() {
  return kTable;
}

int32_t TQorFunc::GetConditionValue(int32_t code, std::string_view bet) {
  switch (code) {
    case 10:
      return TLotFunc::GetAvgValue(bet, {});
    case 41:
      // A bet of fewer than two characters has the run 1 here, even an empty one, for which
      // LongestEqualRun alone would return 0.
      return bet.size() < 2 ? 1 : LongestEqualRun(bet, AllSel{});
    default:
      return CommonValue(code, bet, AllSel{});
  }
}

// The same codes restricted to the "Y" positions, plus those that exist only with a mask. Codes
// without a rule give 0, which cannot be told from a computed 0.
int32_t TQorFunc::GetConditionValueMasked(int32_t code, std::string_view bet, std::string_view mask) {
  switch (code) {
    case 10:
      return TLotFunc::GetAvgValue(bet, mask);
    case 47:
    case 48:
    case 49:
    case 50:
      return StepCount(code, bet, mask);
    case 68:
      return CountOddEvenBreaks(bet, mask);
    case 69:
      return CountBigSmallBreaks(bet, mask);
    case 111:
      // For this code the mask argument is not a position mask but the text to search for.
      return CountFeatureString(bet, mask);
    default:
      return CommonValue(code, bet, MaskSel{mask});
  }
}

int32_t TQorFunc::CountOddEvenBreaks(std::string_view bet, std::string_view mask) {
  return Changes(bet, MaskSel{mask}, [](int d) { return d % 2; });
}

int32_t TQorFunc::CountBigSmallBreaks(std::string_view bet, std::string_view mask) {
  return Changes(bet, MaskSel{mask}, [](int d) { return d >= 5 ? 1 : 0; });
}

int32_t TQorFunc::CountFeatureString(std::string_view bet, std::string_view feature) {
  // The size test also protects the simulation below, which writes into the bet's copy at offsets
  // taken from the feature.
  if (feature.empty() || feature.size() > bet.size()) return 0;
  // Each found occurrence has its last character overwritten by "#" before the next search.
  // Without a "#" in the feature that only hides the occurrences overlapping it, so the count
  // is the greedy count of non-overlapping occurrences from the left.
  if (feature.find('#') == std::string_view::npos) {
    int32_t n = 0;
    // Continues behind the whole occurrence, so "11" is found once in "111" and twice in "1111".
    for (size_t at = bet.find(feature); at != std::string_view::npos; at = bet.find(feature, at + feature.size())) ++n;
    return n;
  }
  // A "#" in the feature may match the written marks: simulate on a copy (bets are short).
  std::array<char, 256> small;
  std::string large;
  char* work = small.data();
  if (bet.size() > small.size()) {
    large.assign(bet);
    work = large.data();
  } else {
    std::copy(bet.begin(), bet.end(), work);
  }
  // A view of the working copy, so each search sees the marks written by the earlier rounds. For
  // the feature "#1" in "#111" every mark starts the next match, which gives 3.
  const std::string_view text(work, bet.size());
  int32_t n = 0;
  for (size_t at = text.find(feature); at != std::string_view::npos; at = text.find(feature)) {
    ++n;
    char& last = work[at + feature.size() - 1];
    if (last == '#') break;  // the text would not change: the same occurrence forever
    // Every round turns one more character into "#", so the loop ends after at most as many rounds
    // as the bet has characters.
    last = '#';
  }
  return n;
}

// Reads lines such as "D,YYN:G1TW:2-5": IsDel, mask "YYN", offset 1, Kind 0, range 2 to 5. A line
// without a mask or without the four-character field returns the set as filled so far; a bad
// offset or range returns nullopt. Callers must therefore tell an incomplete set from a failure.
std::optional<TCodeShotSet> TQorFunc::ParseHisCondLine(std::string_view line, IDrawSource& draws, int32_t lotteryId,
                                                       std::string_view curIssue) {
  TCodeShotSet set;
  if (!line.empty()) {
    set.IsDel = line[0] == 'D';
    // Drops the marker and the one character after it, whatever that is. The minimum matters for a
    // line of a single "D", where removing two characters would be undefined behaviour.
    if (line[0] == 'D' || line[0] == 'K') line.remove_prefix(std::min<size_t>(2, line.size()));
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return set;
  set.Mask = line.substr(0, colon);
  const std::string_view rest = line.substr(colon + 1, 100);
  if (rest.find(':') != 4) return set;  // the field is exactly four characters, e.g. "G1TW"
  // Only the second character gives the offset, so it ranges from 0 to 9; the first character is
  // not checked.
  const int offset = qor::DigitOf(rest[1]);
  if (offset < 0) return std::nullopt;
  set.IssueOffset = offset;
  // Asked before the range is parsed, so the draw source is called even for a line that then fails
  // on its numbers.
  set.ShotCode = draws.GetResultBack(lotteryId, std::string(curIssue), offset);
  const std::string_view kind = rest.substr(2, 2);
  set.Kind = kind == "TW" ? 0 : kind == "SZ" ? 1 : kind == "JO" ? 2 : 3;
  const std::string_view range = rest.substr(5, 100);
  const size_t dash = range.find('-');
  // The first "-" is the separator. Without one, or with a leading one as in "-3-5", the lower
  // bound is empty and the line fails; "3--5" parses as 3 and -5. The order of the bounds is not
  // checked.
  const std::optional<int32_t> lo = ToInt(dash == std::string_view::npos ? std::string_view{} : range.substr(0, dash));
  const std::optional<int32_t> hi = ToInt(range.substr(dash == std::string_view::npos ? 0 : dash + 1, 10));
  if (!lo || !hi) return std::nullopt;
  set.Min = *lo;
  set.Max = *hi;
  return set;
}

std::optional<TCodeShotSet> TQorFunc::ParseHisCondLine(std::string_view line, IDrawSource& draws,
                                                       const TQorContext& ctx) {
  return ParseHisCondLine(line, draws, ctx.CurLotteryInfo.LotteryID, ctx.CurIssue);
}

int32_t TQorFunc::GetMissTotal(const TArrCodeIntArr& missTable, int32_t code, std::string_view mask,
                               std::string_view bet) {
  if (code != 501 && code != 502) return 0;
  int32_t total = 0;
  ForSelected(bet, MaskSel{mask}, [&](size_t i, int d) {
    // Code 501 uses a row per position, starting at row 1, and 502 the common row 0. For bet "38"
    // with both positions selected, 501 adds missTable[1][3] and missTable[2][8], while 502 adds
    // missTable[0][3] and missTable[0][8].
    const size_t row = code == 501 ? i + 1 : 0;
    // A table with too few rows contributes nothing for the missing ones.
    if (row < missTable.size()) total += missTable[row][static_cast<size_t>(d)];
  });
  return total;
}

// Compares position by position over the length of the bet; surplus pattern characters are ignored
// and an empty bet matches.
bool TQorFunc::MatchFeaturePattern(std::string_view bet, std::string_view pattern, int32_t kind) {
  for (size_t i = 0; i < bet.size(); ++i) {
    const char p = i < pattern.size() ? pattern[i] : '\0';
    if (p == '*') continue;
    const int d = Dig(bet[i]);
    if (kind == fkRoute) {
      // Routes are strict: a non-digit, or a pattern that is too short, fails.
      if (d < 0 || p != '0' + RouteOf(d)) return false;
      continue;
    }
    const uint16_t cls = kind == fkOddEven ? kOdd : kind == fkBigSmall ? kBig : kind == fkPrime ? kPrime : 0;
    const bool of = d >= 0 && Has(d, cls);
    // The class kinds are lenient: only "0" and "1" constrain, so other characters and missing
    // ones accept anything. A non-digit counts as outside the class and fits "0".
    if ((of && p == '0') || (!of && p == '1')) return false;
  }
  return true;
}

// Produces what MatchFeaturePattern accepts for the same digits and kind: "145" becomes "101" for
// fkOddEven and "112" for fkRoute. An unknown kind gives an empty string.
std::string TQorFunc::BetToFeatureString(std::string_view bet, int32_t kind) {
  if (kind != fkOddEven && kind != fkBigSmall && kind != fkPrime && kind != fkRoute) return {};
  const uint16_t cls = kind == fkOddEven ? kOdd : kind == fkBigSmall ? kBig : kPrime;
  std::string out(bet.size(), '0');
  for (size_t i = 0; i < bet.size(); ++i) {
    const int d = Dig(bet[i]);
    if (kind == fkRoute)
      out[i] = d < 0 ? '#' : static_cast<char>('0' + RouteOf(d));
    else if (d >= 0 && Has(d, cls))
      out[i] = '1';
  }
  return out;
}

// Lists every split of posCount into three counts, the third being the remainder. For 3 that is 10
// patterns, from " 0- 0- 3" to " 3- 0- 0"; a negative posCount gives none.
std::vector<std::string> TQorFunc::GetCountPatterns(int32_t posCount) {
  std::vector<std::string> out;
  char buf[40];
  for (int32_t a = 0; a <= posCount; ++a)
    for (int32_t b = 0; a + b <= posCount; ++b) {
      std::snprintf(buf, sizeof buf, "%2d-%2d-%2d", a, b, posCount - a - b);
      out.emplace_back(buf);
    }
  return out;
}

// Uses the same padded format as GetCountPatterns, so the results can be compared as text; the
// counts stand in the order "3", "1", "0".
std::string TQorFunc::GetResultPattern(std::string_view text) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%2d-%2d-%2d", CountChar(text, '3'), CountChar(text, '1'), CountChar(text, '0'));
  return buf;
}

// ------------------------------------------------------------------ TBetValues

namespace {

// The codes with a whole-bet value, slot 1 on; the slot table maps the others to 0.
constexpr std::array<int32_t, TBetValues::SlotCount - 1> kSlotCodes = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
    31, 32, 41, 42, 43, 44, 45, 46, 61, 62, 63, 64, 65, 66, 67, 70, 71, 74, 75, 76,
};
// Has to be the largest entry of kSlotCodes, because it sizes kSlotOf; a larger code there would
// index out of bounds and stop the compilation.
constexpr int32_t kMaxSlotCode = 76;

// Inverts kSlotCodes: code 21 is its eleventh entry and so gets slot 11. Unlisted codes keep 0.
constexpr std::array<int8_t, kMaxSlotCode + 1> kSlotOf = [] {
  std::array<int8_t, kMaxSlotCode + 1> t{};
  for (size_t i = 0; i < kSlotCodes.size(); ++i) t[static_cast<size_t>(kSlotCodes[i])] = static_cast<int8_t>(i + 1);
  return t;
}();

// No range check, so it is meant for codes known to be in the table; Slot() checks first.
constexpr size_t SlotOf(int32_t code) {
  return static_cast<size_t>(kSlotOf[static_cast<size_t>(code)]);
}

// Sums and counts kept in 8-bit fields of three words, added per position: a digit's entry
// holds what it adds to each field (at most 9, so MaxLen positions stay below 256).
constexpr std::array<int32_t, 8> kLaneACodes = {21, 22, 24, 25, 27, 28, 29, 30};
constexpr std::array<int32_t, 5> kLaneBCodes = {31, 32, 74, 75, 76};
constexpr std::array<int32_t, 6> kLaneCCodes = {1, 3, 4, 6, 7, 8};  // counts
// The largest digit times the longest bet has to fit in one 8-bit field, or a carry would spill
// into the neighbouring sum. It also keeps bets short enough for the 32-bit position masks.
static_assert(TBetValues::MaxLen * 9 < 256);

// The fields other than the remainder sums: a digit of the class adds itself, or 1 to a count.
struct TLaneField {
  int32_t Code;
  uint16_t Cls;
  bool Count;
};
constexpr std::array<TLaneField, 13> kLaneFields = {{
    {21, kOdd | kEven, false},
    {22, kOdd, false},
    {24, kPrime, false},
    {25, kSmall, false},
    {74, kRoute0, false},
    {75, kRoute1, false},
    {76, kRoute2, false},
    {1, kOdd, true},
    {3, kPrime, true},
    {4, kBig, true},
    {6, kBigOdd, true},
    {7, kSmallOdd, true},
    {8, kBigEven, true},
}};

// What digit d adds to the field of a code: for 7, code 22 gets 7, code 1 gets 1, and code 27 gets
// 7 % 3 = 1.
constexpr uint64_t LaneField(int32_t code, int d) {
  if (code >= 27 && code <= 32) return static_cast<uint64_t>(d % (code - 24));
  for (const TLaneField& f : kLaneFields)
    if (f.Code == code) return (DigitClasses(d) & f.Cls) == 0 ? 0 : f.Count ? 1 : static_cast<uint64_t>(d);
  return 0;
}

// Field f occupies the bits from 8 * f, so a word has room for eight codes at most. In kLaneA the
// entry for 7 holds, from the lowest field, 7, 7, 7, 0, 1, 3, 2, 1.
template <size_t N>
constexpr std::array<uint64_t, 10> LaneTable(const std::array<int32_t, N>& codes) {
  std::array<uint64_t, 10> t{};
  for (int d = 0; d <= 9; ++d)
    for (size_t f = 0; f < N; ++f) t[static_cast<size_t>(d)] |= LaneField(codes[f], d) << (8 * f);
  return t;
}
constexpr std::array<uint64_t, 10> kLaneA = LaneTable(kLaneACodes);
constexpr std::array<uint64_t, 10> kLaneB = LaneTable(kLaneBCodes);
constexpr std::array<uint64_t, 10> kLaneC = LaneTable(kLaneCCodes);

// Set bits of a set of digits (a table: the portable build has no popcount instruction).
constexpr std::array<uint8_t, 1024> kDigitCountOf = [] {
  std::array<uint8_t, 1024> t{};
  for (uint32_t m = 0; m < 1024; ++m) t[m] = static_cast<uint8_t>(std::popcount(m));
  return t;
}();

// Longest run of set bits; a table for the masks of bets up to 10 positions.
constexpr std::array<uint8_t, 1024> kRunOf = [] {
  std::array<uint8_t, 1024> t{};
  for (uint32_t m = 0; m < 1024; ++m) {
    uint8_t k = 0;
    // Each round shortens every run of set bits by one, so the number of rounds until zero is the
    // longest run: 110111 becomes 100110, then 100, then 0, which is 3.
    for (uint32_t r = m; r != 0; r &= r << 1) ++k;
    t[m] = k;
  }
  return t;
}();

inline int32_t LongestRun(uint32_t m) {
  // Masks of longer bets can exceed the table and go through the same loop at run time.
  if (m < kRunOf.size()) return kRunOf[m];
  int32_t k = 0;
  for (; m != 0; m &= m << 1) ++k;
  return k;
}

// The same digits as kPrime in DigitClasses, written as a set. The two must stay equal, or the
// count of code 3 and the run of code 46 would follow different rules.
constexpr uint32_t kPrimeDigits = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5) | (1u << 7);

}  // namespace

// Unknown codes lead to slot 0, which Compute fills with 0, just as CommonValue returns 0 for
// them.
int32_t TBetValues::Slot(int32_t code) {
  return code >= 0 && code <= kMaxSlotCode ? static_cast<int32_t>(SlotOf(code)) : 0;
}

// One pass records, per position, the digit's class as a bit of a position mask; counts,
// runs and breaks follow from the masks, the sums from the lanes.
namespace {

// Len is a compile-time length for the usual bets (the loop then unrolls) or size_t.
template <class Len>
bool ComputeValues(std::string_view bet, Len n, std::array<int32_t, TBetValues::SlotCount>& V) {
  uint64_t laneA = 0, laneB = 0, laneC = 0;
  uint32_t present = 0, repeat = 0;
  uint32_t odd = 0, big = 0, prime = 0, same = 0;  // position masks; same: equal to the one before
  int32_t sames = 0, near = 0, weighted = 0;
  uint32_t prev = 0;
  for (size_t i = 0; i < n; ++i) {
    // Unsigned on purpose: a byte below "0" wraps to a huge value, so the single test d > 9
    // rejects bytes on both sides of the digits.
    const uint32_t d = static_cast<uint32_t>(static_cast<unsigned char>(bet[i])) - '0';
    // V is written only after the loop, so a rejected bet leaves the previous values in place.
    if (d > 9) return false;
    // One addition advances every sum of the word at once.
    laneA += kLaneA[d];
    laneB += kLaneB[d];
    laneC += kLaneC[d];
    const uint32_t bit = 1u << d;
    repeat |= present & bit;
    present |= bit;
    odd |= (d & 1u) << i;
    big |= static_cast<uint32_t>(d >= 5) << i;
    prime |= ((kPrimeDigits >> d) & 1u) << i;
    weighted += static_cast<int32_t>((i + 1) * d);
    // The first position has no predecessor, so bit 0 of same stays clear.
    if (i > 0) {
      same |= static_cast<uint32_t>(d == prev) << i;
      sames += d == prev;
      near += d > prev ? static_cast<int32_t>(d - prev) : static_cast<int32_t>(prev - d);
    }
    prev = d;
  }
  // One bit per position of the bet; needed below because ~ also sets the bits above its last
  // position.
  const uint32_t all = (1u << n) - 1;
  const int32_t len = static_cast<int32_t>(n);
  V[0] = 0;  // every other slot is written below
  auto field = [](uint64_t lane, size_t f) { return static_cast<int32_t>((lane >> (8 * f)) & 0xFF); };
  for (size_t f = 0; f < kLaneACodes.size(); ++f) V[SlotOf(kLaneACodes[f])] = field(laneA, f);
  for (size_t f = 0; f < kLaneBCodes.size(); ++f) V[SlotOf(kLaneBCodes[f])] = field(laneB, f);
  const int32_t sum = V[SlotOf(21)];
  // Even and odd digits make up the total, as do big and small ones, so one sum of each pair needs
  // no field of its own.
  V[SlotOf(23)] = sum - V[SlotOf(22)];
  V[SlotOf(26)] = sum - V[SlotOf(25)];

  for (size_t f = 0; f < kLaneCCodes.size(); ++f) V[SlotOf(kLaneCCodes[f])] = field(laneC, f);
  V[SlotOf(2)] = len - V[SlotOf(1)];
  V[SlotOf(5)] = len - V[SlotOf(4)];
  // The four combinations of size and parity cover every digit once, so the last is what the other
  // three leave.
  V[SlotOf(9)] = len - V[SlotOf(6)] - V[SlotOf(7)] - V[SlotOf(8)];
  {  // RoundDivHalfEven(sum, len) for a non-negative sum
    // Compares twice the remainder with len to stay in integers. Ties go to the even quotient: 10
    // / 4 stays 2, while 14 / 4 goes from 3 to 4. len is at least 1, since Compute rejects an
    // empty bet.
    int32_t q = sum / len;
    const int32_t twice = 2 * (sum % len);
    if (twice > len || (twice == len && (q & 1) != 0)) ++q;
    V[SlotOf(10)] = q;
  }

  // The mask marks links between equal neighbours, and a run of k links joins k + 1 digits: "5552"
  // has two links and the value 3.
  V[SlotOf(41)] = LongestRun(same) + 1;
  V[SlotOf(42)] = LongestRun(odd);
  V[SlotOf(43)] = LongestRun(~odd & all);
  V[SlotOf(44)] = LongestRun(~big & all);
  V[SlotOf(45)] = LongestRun(big);
  V[SlotOf(46)] = LongestRun(prime);

  // present has at least one bit here, so both scans find a digit: the lowest set bit is the
  // smallest digit, the highest the largest.
  const int32_t lo = std::countr_zero(present), hi = 31 - std::countl_zero(present);
  // Of the len - 1 neighbouring pairs, those that are not equal are the breaks.
  V[SlotOf(61)] = len - 1 - sames;
  V[SlotOf(62)] = near;
  // Differences use bits 1 to 9 and a repeat adds bit 0, so the index stays inside the 1024
  // entries.
  V[SlotOf(63)] = kDigitCountOf[kDiffsOf[present] | (repeat != 0 ? 1u : 0u)];
  V[SlotOf(64)] = hi;
  V[SlotOf(65)] = lo;
  V[SlotOf(66)] = hi - lo;
  // Length minus distinct digits, which equals the count of Repeats: "55522" gives 5 - 2 = 3.
  V[SlotOf(67)] = len - kDigitCountOf[present];
  V[SlotOf(70)] = sum % 10;
  V[SlotOf(71)] = weighted;
  return true;
}

// Converts implicitly to size_t, so ComputeValues is written once for constant and for run-time
// lengths.
template <size_t N>
using Fixed = std::integral_constant<size_t, N>;

}  // namespace

// Returns false for an empty bet, one longer than MaxLen, or one with a non-digit; the values must
// not be used then, as they may belong to an earlier bet.
bool TBetValues::Compute(std::string_view bet) {
  switch (bet.size()) {
    case 0:
      return false;
    case 3:
      return ComputeValues(bet, Fixed<3>{}, V);
    case 4:
      return ComputeValues(bet, Fixed<4>{}, V);
    case 5:
      return ComputeValues(bet, Fixed<5>{}, V);
    case 6:
      return ComputeValues(bet, Fixed<6>{}, V);
    case 7:
      return ComputeValues(bet, Fixed<7>{}, V);
    case 8:
      return ComputeValues(bet, Fixed<8>{}, V);
    default:
      // The length test has to come first, because the lanes and masks hold no more than MaxLen
      // positions.
      return bet.size() <= MaxLen && ComputeValues(bet, bet.size(), V);
  }
}
