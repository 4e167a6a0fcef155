#include "unt_QorFunc.h"

#include <array>
#include <bit>
#include <cstdio>

#include "Unit_LotFunc.h"

namespace {

// Digit classes as bits.
enum : uint16_t {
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
struct MaskSel {
  std::string_view mask;
  bool operator()(size_t i) const { return i < mask.size() && mask[i] == 'Y'; }
  size_t Limit(size_t n) const { return n < mask.size() ? n : mask.size(); }
};
// Inside Limit the bound is known, so the hot loops test only the character.
inline bool SelectedIn(AllSel, size_t) {
  return true;
}
inline bool SelectedIn(const MaskSel& s, size_t i) {
  return s.mask[i] == 'Y';
}

// Calls f(position, digit) for each selected digit in position order.
template <class Sel, class F>
inline void ForSelected(std::string_view bet, const Sel& sel, F&& f) {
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
  for (int m = 1; m <= 8; ++m)
    for (int d = 0; d <= 9; ++d) t[m][d] = static_cast<uint8_t>(d % m);
  return t;
}();

template <class Sel>
int32_t DigitSum(std::string_view bet, const Sel& sel) {
  int32_t s = 0;
  const size_t len = sel.Limit(bet.size());
  for (size_t i = 0; i < len; ++i) s += kSumOf[static_cast<unsigned char>(bet[i])] * SelectedIn(sel, i);
  return s;
}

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
    run = d == prev ? run + 1 : 1;
    if (run > best) best = run;
    prev = d;
  });
  return best;
}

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
    if (prev >= 0 && k != prev) ++n;
    prev = k;
  });
  return n;
}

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
    repeat |= present & bit;
    present |= bit;
  });
  return std::popcount(static_cast<uint32_t>(kDiffsOf[present]) | (repeat != 0 ? 1u : 0u));
}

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
      return code == 64 ? hi : code == 65 ? lo : hi - lo;
    }
    case 67:
      return Repeats(bet, sel);
    case 70:
      return DigitSum(bet, sel) % 10;
    case 71: {
      int32_t s = 0;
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
    if (prev < 0 || d < 0 || !sel(k)) continue;
    switch (code) {
      case 47:
        n += d == prev + 1;
        break;
      case 48:
        n += prev == d + 1;
        break;
      case 49:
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
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    const int d = qor::DigitOf(c);
    if (d < 0) return std::nullopt;
    v = v * 10 + d;
    if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(v);
}

int RouteOf(int d) {
  return d % 3;
}

}  // namespace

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
      return bet.size() < 2 ? 1 : LongestEqualRun(bet, AllSel{});
    default:
      return CommonValue(code, bet, AllSel{});
  }
}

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
  if (feature.empty() || feature.size() > bet.size()) return 0;
  // Each found occurrence has its last character overwritten by "#" before the next search.
  // Without a "#" in the feature that only hides the occurrences overlapping it, so the count
  // is the greedy count of non-overlapping occurrences from the left.
  if (feature.find('#') == std::string_view::npos) {
    int32_t n = 0;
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
  const std::string_view text(work, bet.size());
  int32_t n = 0;
  for (size_t at = text.find(feature); at != std::string_view::npos; at = text.find(feature)) {
    ++n;
    char& last = work[at + feature.size() - 1];
    if (last == '#') break;  // the text would not change: the same occurrence forever
    last = '#';
  }
  return n;
}

std::optional<TCodeShotSet> TQorFunc::ParseHisCondLine(std::string_view line, IDrawSource& draws, int32_t lotteryId,
                                                       std::string_view curIssue) {
  TCodeShotSet set;
  if (!line.empty()) {
    set.IsDel = line[0] == 'D';
    if (line[0] == 'D' || line[0] == 'K') line.remove_prefix(std::min<size_t>(2, line.size()));
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return set;
  set.Mask = line.substr(0, colon);
  const std::string_view rest = line.substr(colon + 1, 100);
  if (rest.find(':') != 4) return set;  // the field is exactly four characters, e.g. "G1TW"
  const int offset = qor::DigitOf(rest[1]);
  if (offset < 0) return std::nullopt;
  set.IssueOffset = offset;
  set.ShotCode = draws.GetResultBack(lotteryId, std::string(curIssue), offset);
  const std::string_view kind = rest.substr(2, 2);
  set.Kind = kind == "TW" ? 0 : kind == "SZ" ? 1 : kind == "JO" ? 2 : 3;
  const std::string_view range = rest.substr(5, 100);
  const size_t dash = range.find('-');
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
    const size_t row = code == 501 ? i + 1 : 0;
    if (row < missTable.size()) total += missTable[row][static_cast<size_t>(d)];
  });
  return total;
}

bool TQorFunc::MatchFeaturePattern(std::string_view bet, std::string_view pattern, int32_t kind) {
  for (size_t i = 0; i < bet.size(); ++i) {
    const char p = i < pattern.size() ? pattern[i] : '\0';
    if (p == '*') continue;
    const int d = Dig(bet[i]);
    if (kind == fkRoute) {
      if (d < 0 || p != '0' + RouteOf(d)) return false;
      continue;
    }
    const uint16_t cls = kind == fkOddEven ? kOdd : kind == fkBigSmall ? kBig : kind == fkPrime ? kPrime : 0;
    const bool of = d >= 0 && Has(d, cls);
    if ((of && p == '0') || (!of && p == '1')) return false;
  }
  return true;
}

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

std::string TQorFunc::GetResultPattern(std::string_view text) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%2d-%2d-%2d", CountChar(text, '3'), CountChar(text, '1'), CountChar(text, '0'));
  return buf;
}
