/*
 * Counts how often each value of a draw feature came in a list of draws and how many draws have
 * passed since, and turns the result into table texts. A subclass sets up a statistic in its
 * constructor and GetCodeValue reduces a draw to one number through it; two classes take the
 * complement of their parent's number, and TOneCodeLost looks for digits directly. Create
 * constructs the object and then runs Init, which fills the fields FillList depends on. FillList
 * runs Tally twice, over the range and over the full history, and joins both results into one row
 * per value.
 */
#include "unt_CodeLost.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "unt_BrixSort.h"

namespace codelost {

namespace {

// The whole text must be one decimal number: an empty text, a leading blank or plus sign, trailing
// characters or a number beyond 32 bits throws ECodeLostError. A minus sign is accepted.
int32_t ReadNumber(std::string_view text) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) throw ECodeLostError();
  return v;
}

// Both ends are included, so Numbers(0, 3) gives four texts; a last below first gives an empty
// list.
std::vector<std::string> Numbers(int32_t first, int32_t last) {
  std::vector<std::string> list;
  for (int32_t v = first; v <= last; ++v) list.push_back(std::to_string(v));
  return list;
}

// The digits a draw holds, one bit per digit.
uint32_t DigitBits(std::string_view draw) {
  uint32_t bits = 0;
  for (char c : draw) {
    // Unsigned on purpose: a character below '0' wraps to a huge number, so the single test d < 10
    // rejects non-digits on both sides.
    const unsigned d = static_cast<unsigned char>(c) - '0';
    // A repeated digit sets the same bit again, so "3303" gives bits 0 and 3, which is 9.
    if (d < 10) bits |= 1u << d;
  }
  return bits;
}

// Creates a statistic and tells it the number of positions before handing it over as its base
// type, the form Stat holds.
template <class TStat>
std::unique_ptr<::TOneBase> MakeStat(int32_t posCount) {
  auto s = std::make_unique<TStat>();
  s->SetPosCount(posCount);
  return s;
}

}  // namespace

// The text is fixed, so an unreadable value text and an empty draw list report the same message.
ECodeLostError::ECodeLostError() : std::runtime_error(CodeLostErrorText) {}

std::string LostShareText(double value) {
  char buf[40];
  // Fifteen significant digits with sign, point and exponent fit well inside the buffer.
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

// The mask holds one 'Y' per position, and its length is what PosCount() answers from then on. A
// negative position count becomes an empty mask.
TCodeLost::TCodeLost(const TLotteryInfo& info)
    : Mask(static_cast<std::size_t>(std::max(0, info.PosCount())), 'Y'), Info(info) {}

TCodeLost::~TCodeLost() = default;

// Runs after construction because virtual calls made inside the base constructor would not reach
// the subclass overrides. Theory comes last, as GetTheory divides by the ValueCount set just
// before it.
void TCodeLost::Init() {
  Values = GetValueList();
  ValueCount = GetValueCount();
  Theory = GetTheory();
}

// Without a statistic every draw has the value 0.
int32_t TCodeLost::GetCodeValue(std::string_view draw) const {
  return Stat ? Stat->GetStatValue(draw, Mask) : 0;
}

// Treats the values as equally likely: a ValueCount of 7 gives 100 / 7, about 14.29 percent. A
// count of 0 answers 0 instead of dividing by it.
double TCodeLost::GetTheory() const {
  return ValueCount == 0 ? 0.0 : 100.0 / ValueCount;
}

int32_t TCodeLost::GetValueCount() const {
  return Info.BaseCodeMax;
}

std::vector<std::string> TCodeLost::GetValueList() const {
  return Numbers(0, PosCount());
}

int32_t TCodeLost::ValueNumber(const std::string& value) const {
  return ReadNumber(value);
}

int32_t TCodeLost::GetLost(const std::string& value, const TLostDraws& draws) const {
  const int32_t v = ValueNumber(value);
  const auto n = static_cast<int32_t>(draws.size());
  // The newest draw is last, so the walk goes backwards. With 5 draws and the latest match at
  // index 3 the answer is 5 - 1 - 3 = 1; a match in the newest draw gives 0.
  for (int32_t i = n - 1; i >= 0; --i)
    if (GetCodeValue(draws[static_cast<std::size_t>(i)]) == v) return n - 1 - i;
  return n;
}

int32_t TCodeLost::GetShotCount(const std::string& value, const TLostDraws& draws) const {
  const int32_t v = ValueNumber(value);
  return static_cast<int32_t>(
      std::count_if(draws.begin(), draws.end(), [&](const std::string& d) { return GetCodeValue(d) == v; }));
}

std::vector<TLostColumn> TCodeLost::AddColumns() const {
  // Every value of the family is a number, so its column sorts as one too.
  constexpr int Int = brix::skInteger, Dec = brix::skDecimal;
  // The order must match the texts FillList puts in a row, since captions and sort kinds are tied
  // to the cells by position alone.
  return {{"序号", 50, Int},          {GetName(), 100, Int}, {"出现次数", 80, Int}, {"出现概率", 80, Dec},
          {"理论概率", 80, Dec},      {"概率偏差", 80, Dec}, {"全期次数", 80, Int}, {"全期概率", 80, Dec},
          {"统计范围遗漏", 100, Int}, {"全期遗漏", 100, Int}};
}

std::string TCodeLost::GetName() const {
  return "单号遗漏";
}

// The caller passes both vectors sized like Values, with shots at 0 and lost at -1. A lost entry
// still -1 afterwards means the value never came. One pass over the draws serves all values,
// unlike GetLost and GetShotCount, which walk the list for a single value.
void TCodeLost::Tally(const TLostDraws& draws, std::vector<int32_t>& shots, std::vector<int32_t>& lost) const {
  const std::size_t m = Values.size();
  std::vector<int32_t> numbers(m);
  for (std::size_t k = 0; k < m; ++k) numbers[k] = ValueNumber(Values[k]);
  // Must precede the minimum and maximum below, which cannot be dereferenced for an empty list.
  if (m == 0) return;
  // Values are small numbers: a table from value to its row.
  const int32_t low = *std::min_element(numbers.begin(), numbers.end());
  const int32_t high = *std::max_element(numbers.begin(), numbers.end());
  // Indexed by value minus low; -1 marks numbers between low and high that no value text stands
  // for.
  std::vector<int32_t> row(static_cast<std::size_t>(high - low + 1), -1);
  // Filled from the back so that, among value texts with the same number, the first row is written
  // last and wins.
  for (std::size_t k = m; k-- > 0;) row[static_cast<std::size_t>(numbers[k] - low)] = static_cast<int32_t>(k);
  const auto n = static_cast<int32_t>(draws.size());
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t v = GetCodeValue(draws[static_cast<std::size_t>(i)]);
    // A draw whose feature is not among the listed values counts for no row; the test also keeps
    // the table index in bounds.
    if (v < low || v > high) continue;
    const int32_t k = row[static_cast<std::size_t>(v - low)];
    if (k < 0) continue;
    ++shots[static_cast<std::size_t>(k)];
    // Draws come newest first here, so only the first hit sets the omission and older ones leave
    // it alone.
    if (lost[static_cast<std::size_t>(k)] < 0) lost[static_cast<std::size_t>(k)] = n - 1 - i;
  }
  // Another value text of the same number shares its counts.
  for (std::size_t k = 0; k < m; ++k) {
    // For a value without duplicates this is its own row, and the copy changes nothing.
    const auto first = static_cast<std::size_t>(row[static_cast<std::size_t>(numbers[k] - low)]);
    shots[k] = shots[first];
    lost[k] = lost[first];
  }
}

std::vector<TLostRow> TCodeLost::FillList(const TLostDraws& all, const TLostDraws& range) const {
  // Also keeps the divisions by the two list sizes below from dividing by zero.
  if (all.empty() || range.empty()) throw ECodeLostError();
  const std::size_t m = Values.size();
  std::vector<int32_t> rangeShots(m, 0), rangeLost(m, -1), allShots(m, 0), allLost(m, -1);
  Tally(range, rangeShots, rangeLost);
  Tally(all, allShots, allLost);
  const double rangeCount = static_cast<double>(range.size());
  const double allCount = static_cast<double>(all.size());
  std::vector<TLostRow> rows;
  rows.reserve(m);
  for (std::size_t k = 0; k < m; ++k) {
    // 3 hits in 20 draws give 15 percent; with a theory of 10 the deviation column then shows 5.
    const double share = rangeShots[k] / rangeCount * 100;
    // A value that never came gets the full number of draws as its omission, the same answer
    // GetLost gives.
    const int32_t lostRange = rangeLost[k] < 0 ? static_cast<int32_t>(range.size()) : rangeLost[k];
    const int32_t lostAll = allLost[k] < 0 ? static_cast<int32_t>(all.size()) : allLost[k];
    rows.push_back({std::to_string(k + 1), Values[k], std::to_string(rangeShots[k]), LostShareText(share),
                    LostShareText(Theory), LostShareText(share - Theory), std::to_string(allShots[k]),
                    LostShareText(allShots[k] / allCount * 100), std::to_string(lostRange), std::to_string(lostAll)});
  }
  return rows;
}

// 单号遗漏

TOneCodeLost::TOneCodeLost(const TLotteryInfo& info) : TCodeLost(info) {}

double TOneCodeLost::GetTheory() const {
  return 10;
}

std::vector<std::string> TOneCodeLost::GetValueList() const {
  std::vector<std::string> list;
  for (int32_t d = Info.BaseCodeMin; d <= Info.BaseCodeMax; ++d) {
    char buf[16];
    // Padded to two characters, because ValueNumber reads the digit from the second one: "07"
    // stands for 7.
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(d));
    list.push_back(buf);
  }
  return list;
}

std::string TOneCodeLost::GetName() const {
  return "单号遗漏";
}

// The digit is the value's second character.
int32_t TOneCodeLost::ValueNumber(const std::string& value) const {
  // Checked first because substr on an empty text would throw std::out_of_range rather than this
  // family's error.
  if (value.size() < 2) throw ECodeLostError();
  return ReadNumber(std::string_view(value).substr(1, 1));
}

int32_t TOneCodeLost::GetLost(const std::string& value, const TLostDraws& draws) const {
  // ValueNumber parses a single character here, so the result is 0 to 9 and the sum is a digit
  // character.
  const char digit = static_cast<char>('0' + ValueNumber(value));
  const auto n = static_cast<int32_t>(draws.size());
  for (int32_t i = n - 1; i >= 0; --i)
    if (draws[static_cast<std::size_t>(i)].find(digit) != std::string::npos) return n - 1 - i;
  return n;
}

int32_t TOneCodeLost::GetShotCount(const std::string& value, const TLostDraws& draws) const {
  const char digit = static_cast<char>('0' + ValueNumber(value));
  return static_cast<int32_t>(std::count_if(draws.begin(), draws.end(),
                                            [&](const std::string& d) { return d.find(digit) != std::string::npos; }));
}

// Replaces the base pass, which credits a draw to one value only. Here a draw feeds several rows:
// "0353" adds one each to 0, 3 and 5, the repeated 3 counting once.
void TOneCodeLost::Tally(const TLostDraws& draws, std::vector<int32_t>& shots, std::vector<int32_t>& lost) const {
  std::vector<int32_t> digits(Values.size());
  for (std::size_t k = 0; k < Values.size(); ++k) digits[k] = ValueNumber(Values[k]);
  const auto n = static_cast<int32_t>(draws.size());
  for (int32_t i = n - 1; i >= 0; --i) {
    const uint32_t bits = DigitBits(draws[static_cast<std::size_t>(i)]);
    for (std::size_t k = 0; k < digits.size(); ++k) {
      // The range test comes before the shift, which is undefined for a negative or too large
      // amount.
      if (digits[k] < 0 || digits[k] > 9 || !(bits & (1u << digits[k]))) continue;
      ++shots[k];
      if (lost[k] < 0) lost[k] = n - 1 - i;
    }
  }
}

// The features with a statistic of their own.

#define QOR_LOST_NAME(Name, Text)     \
  std::string Name::GetName() const { \
    return Text;                      \
  }

TSumCodeLost::TSumCodeLost(const TLotteryInfo& info) : TCodeLost(info) {
  // The base constructor has already built the mask, so PosCount() is valid here.
  Stat = MakeStat<::TSum>(PosCount());
}
int32_t TSumCodeLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
std::vector<std::string> TSumCodeLost::GetValueList() const {
  // The largest sum has the highest digit at every place: with a maximum of 9 and 3 digits the
  // list runs from 0 to 27, and GetValueCount answers 28.
  return Numbers(0, Info.BaseCodeMax * Info.BaseCodeCount);
}
int32_t TSumCodeLost::GetValueCount() const {
  return Info.BaseCodeMax * Info.BaseCodeCount + 1;
}
QOR_LOST_NAME(TSumCodeLost, "号码和值")

TAverageLost::TAverageLost(const TLotteryInfo& info) : TSumCodeLost(info) {
  // Replaces the sum statistic the parent constructor stored; assigning the unique_ptr frees that
  // one.
  Stat = MakeStat<::TAverage>(PosCount());
}
int32_t TAverageLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
std::vector<std::string> TAverageLost::GetValueList() const {
  return Numbers(0, 9);
}
int32_t TAverageLost::GetValueCount() const {
  return 10;
}
QOR_LOST_NAME(TAverageLost, "平均值")

TSumEndLost::TSumEndLost(const TLotteryInfo& info) : TCodeLost(info) {
  Stat = MakeStat<::TSumEnd>(PosCount());
}
int32_t TSumEndLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
std::vector<std::string> TSumEndLost::GetValueList() const {
  return Numbers(0, 9);
}
int32_t TSumEndLost::GetValueCount() const {
  return 10;
}
QOR_LOST_NAME(TSumEndLost, "和值尾")

TOddCountLost::TOddCountLost(const TLotteryInfo& info) : TCodeLost(info) {
  Stat = MakeStat<::TOddCount>(PosCount());
}
int32_t TOddCountLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
std::vector<std::string> TOddCountLost::GetValueList() const {
  return Numbers(0, PosCount());
}
int32_t TOddCountLost::GetValueCount() const {
  return PosCount() + 1;
}
QOR_LOST_NAME(TOddCountLost, "奇号个数")

TEvenCount::TEvenCount(const TLotteryInfo& info) : TOddCountLost(info) {}
int32_t TEvenCount::GetCodeValue(std::string_view draw) const {
  // Every position not counted as odd is taken as even: 5 positions with 2 odd give 3. The
  // qualified call reads the parent's statistic; an unqualified one would call this override again
  // without end.
  return PosCount() - TOddCountLost::GetCodeValue(draw);
}
std::vector<std::string> TEvenCount::GetValueList() const {
  return TOddCountLost::GetValueList();
}
int32_t TEvenCount::GetValueCount() const {
  return TOddCountLost::GetValueCount();
}
QOR_LOST_NAME(TEvenCount, "偶号个数")

TBigCountLost::TBigCountLost(const TLotteryInfo& info) : TCodeLost(info) {
  Stat = MakeStat<::TBigCount>(PosCount());
}
int32_t TBigCountLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
std::vector<std::string> TBigCountLost::GetValueList() const {
  return Numbers(0, PosCount());
}
int32_t TBigCountLost::GetValueCount() const {
  return PosCount() + 1;
}
QOR_LOST_NAME(TBigCountLost, "大号个数")

TLitCountLost::TLitCountLost(const TLotteryInfo& info) : TBigCountLost(info) {}
int32_t TLitCountLost::GetCodeValue(std::string_view draw) const {
  // The complement again, so big and small counts of a draw add up to the number of positions.
  return PosCount() - TBigCountLost::GetCodeValue(draw);
}
std::vector<std::string> TLitCountLost::GetValueList() const {
  return TBigCountLost::GetValueList();
}
int32_t TLitCountLost::GetValueCount() const {
  return TBigCountLost::GetValueCount();
}
QOR_LOST_NAME(TLitCountLost, "小号个数")

TPrimeCountLost::TPrimeCountLost(const TLotteryInfo& info) : TCodeLost(info) {
  Stat = MakeStat<::TPrime>(PosCount());
}
int32_t TPrimeCountLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
std::vector<std::string> TPrimeCountLost::GetValueList() const {
  return TCodeLost::GetValueList();
}
int32_t TPrimeCountLost::GetValueCount() const {
  // A count over P positions can be 0 to P, which makes P + 1 values; the base answer does not
  // depend on the positions.
  return PosCount() + 1;
}
QOR_LOST_NAME(TPrimeCountLost, "质号个数")

TBreakPointLost::TBreakPointLost(const TLotteryInfo& info) : TCodeLost(info) {
  Stat = MakeStat<::TBreakPoint>(PosCount());
}
int32_t TBreakPointLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
// Kept as the values are listed: P values, yet the theory reads P + 1 of them.
std::vector<std::string> TBreakPointLost::GetValueList() const {
  return Numbers(0, PosCount() - 1);
}
int32_t TBreakPointLost::GetValueCount() const {
  return PosCount() + 1;
}
QOR_LOST_NAME(TBreakPointLost, "尾号断点")

TReCodeLost::TReCodeLost(const TLotteryInfo& info) : TCodeLost(info) {
  Stat = MakeStat<::TReCodeCount>(PosCount());
}
int32_t TReCodeLost::GetCodeValue(std::string_view draw) const {
  return TCodeLost::GetCodeValue(draw);
}
std::vector<std::string> TReCodeLost::GetValueList() const {
  return TCodeLost::GetValueList();
}
int32_t TReCodeLost::GetValueCount() const {
  return PosCount() + 1;
}
QOR_LOST_NAME(TReCodeLost, "尾号重号")

#undef QOR_LOST_NAME

}  // namespace codelost
