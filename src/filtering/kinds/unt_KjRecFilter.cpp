/*
 * Judges bets against past draws, either by the number of positions in which they differ from a
 * draw or by how many digits of a frequency class they hold. Prepare parses the condition text,
 * asks the draw source for its data and turns that into look-up tables, so it has to succeed
 * before GetValue means anything. Both versions of it clear the old state first, and after a
 * failed call GetValue answers 0. GetValue normally needs a few table reads per bet, while DoDebug
 * goes through the single draws or items to explain the verdict.
 */
#include "unt_KjRecFilter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "LotteryDM.h"
#include "unt_ChipResult.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_QorResult.h"

QOR_REGISTER_FILTER(TKjRecFilter, "开奖记录过滤");
QOR_REGISTER_FILTER(THotCodeFilter, "冷温热号过滤");

namespace {

// Seven digits make 10^7 table entries of four bytes, about 40 MB; one more digit would multiply
// that by ten.
constexpr size_t TableMaxLen = 7;
// Neighbours enumerated while building the table; beyond it the walk is cheaper to keep.
constexpr double TableMaxWork = 4e8;

// The range test comes before the shift because a distance above 7 has no bit in the set and a
// negative shift is undefined. With set 5 (bits 0 and 2) the distances 0 and 2 are in.
bool InDiffSet(uint8_t set, int d) {
  return d >= 0 && d <= 7 && ((set >> d) & 1u) != 0;
}

// The index of a digit bet of length len; false for another shape.
bool BetIndex(std::string_view bet, size_t len, size_t& index) {
  // Without the length test "012" and "12" would share the index 12.
  if (bet.size() != len) return false;
  index = 0;
  for (char c : bet) {
    if (c < '0' || c > '9') return false;
    index = index * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

// Multiplying before dividing keeps every step a whole number: 5 over 2 goes to 5, then to 5 * 4 /
// 2 = 10.
double Binomial(size_t n, size_t k) {
  double r = 1;
  for (size_t i = 0; i < k; ++i) r = r * static_cast<double>(n - i) / static_cast<double>(i + 1);
  return r;
}

// Adds Add to the table entry of every bet that differs from one draw in exactly the chosen
// number of positions.
struct TNeighbours {
  std::vector<int32_t>& Table;
  const std::array<size_t, TableMaxLen>& Pow10;
  std::array<int, TableMaxLen> Digit;
  size_t Len;
  int32_t Add;

  // Changes `left` more positions from pos on, each to another digit.
  void Visit(size_t pos, size_t left, size_t at) {
    // The positions not visited keep the draw's digits, so the index is finished here.
    if (left == 0) {
      Table[at] += Add;
      return;
    }
    // Too few positions remain for the changes still due. As left is above 0 here, this also ends
    // the recursion before pos runs past the last digit.
    if (Len - pos < left) return;
    Visit(pos + 1, left, at);
    // Takes the digit at pos out of the index: for draw 352 and pos 1 the base is 302, and the
    // loop goes on to 302, 312 and so on, leaving out 352. A neighbour is reached by one path, so
    // a draw is not added to it twice.
    const size_t base = at - static_cast<size_t>(Digit[pos]) * Pow10[pos];
    for (int e = 0; e < 10; ++e)
      if (e != Digit[pos]) Visit(pos + 1, left - 1, base + static_cast<size_t>(e) * Pow10[pos]);
  }
};

}  // namespace

bool ReadKindLines(TSupFilter& f) {
  f.Lines = qor::SplitLines(TSupFilter::DecodeLines(f.FilterStr));
  if (f.Lines.empty()) return false;
  // A text of the tolerance line alone still answers true, with Lines empty; a caller that needs a
  // condition has to test for that.
  if (f.SetTolerance(f.Lines.front())) f.Lines.erase(f.Lines.begin());
  return true;
}

// ---------------------------------------------------------------- TDrawKindBase

TDrawKindBase::TDrawKindBase(const char* name, TQorContext& ctx, IDrawSource* draws) : FCtx(ctx), FDraws(draws) {
  Name = name;
}

IDrawSource* TDrawKindBase::Draws() const {
  if (FDraws) return FDraws;
  return dmLottery;
}

// ---------------------------------------------------------------- TKjRecFilter

TKjRecFilter::TKjRecFilter(TQorContext& ctx, IDrawSource* draws) : TDrawKindBase("开奖记录过滤", ctx, draws) {}

int32_t TKjRecFilter::WalkCount(std::string_view chip) const {
  int32_t failures = 0;
  for (const std::string& r : Lines) {
    if (!InDiffSet(DiffSet, TChipResult::DiffCount(chip, r))) continue;
    ++failures;
    if (IsRejected(failures)) break;
  }
  return failures;
}

int32_t TKjRecFilter::GetValue(std::string_view chip) {
  if (DiffSet == 0) return 0;
  size_t index = 0;
  if (FTable.empty() || !BetIndex(chip, FLen, index)) return WalkCount(chip);
  // The walk stops at the first count the tolerance rejects: 1 without one, else ErrMax + 1.
  const int64_t stop = ErrOn ? std::max<int64_t>(1, int64_t{ErrMax} + 1) : 1;
  // The table holds the full count, so it is capped to agree with the walk: with ErrMax 2 and 10
  // draws at a chosen distance both answer 3.
  return static_cast<int32_t>(std::min<int64_t>(FTable[index], stop));
}

void TKjRecFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (const std::string& r : Lines) {
    const int d = TChipResult::DiffCount(chip, r);
    const bool failed = InDiffSet(DiffSet, d);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({r, std::to_string(d), failed ? 1 : 0});
  }
}

bool TKjRecFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TKjRecFilter::Prepare() {
  DiffSet = 0;
  FTable.clear();
  FTable.shrink_to_fit();
  FLen = 0;
  if (!ReadKindLines(*this)) return false;
  // Lines will hold the draws later, so the condition lines move aside; the clear leaves none of
  // them there if parsing fails below.
  const std::vector<std::string> lines = std::move(Lines);
  Lines.clear();
  uint8_t set = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;  // the break after a trailing ";"
    // The distance is the second character alone: "D12" reads as 1, and the first character may be
    // anything.
    if (line.size() < 2 || !std::isdigit(static_cast<unsigned char>(line[1]))) return false;
    const int k = line[1] - '0';
    // Distances 8 and 9 are accepted but have no bit and so no effect. "D0;D2;" gives 1 | 4 = 5.
    if (k <= 7) set = static_cast<uint8_t>(set | (1u << k));
  }
  IDrawSource* source = Draws();
  if (!source) return false;
  Lines = source->GetAllResults(FCtx.CurLotteryInfo.LotteryID);
  // Stored after the last failing return, since a non-zero DiffSet makes GetValue judge.
  // BuildTable needs both this and Lines.
  DiffSet = set;
  BuildTable();
  return true;
}

// Counts, for every digit bet of the draws' length, the draws at a distance in DiffSet by
// enumerating each distinct draw's neighbours. Draws of mixed shapes keep the walk.
void TKjRecFilter::BuildTable() {
  if (Lines.empty() || DiffSet == 0) return;
  const size_t len = Lines.front().size();
  if (len == 0 || len > TableMaxLen) return;
  std::vector<size_t> draws;
  draws.reserve(Lines.size());
  for (const std::string& r : Lines) {
    size_t index = 0;
    // A single draw of another length or with a non-digit leaves FTable empty, which sends
    // GetValue to the walk.
    if (!BetIndex(r, len, index)) return;
    draws.push_back(index);
  }
  // Sorting puts equal draws side by side, so that a repeated draw is enumerated once, with its
  // frequency as the amount to add.
  std::sort(draws.begin(), draws.end());
  // Table entries touched per draw: the k changed positions can be chosen in Binomial(len, k)
  // ways, with 9 other digits for each. Length 5 with distances 0 and 1 costs 1 + 5 * 9 = 46.
  double work = 0;
  for (size_t k = 0; k <= len; ++k)
    if (InDiffSet(DiffSet, static_cast<int>(k))) work += Binomial(len, k) * std::pow(9.0, static_cast<double>(k));
  std::vector<std::pair<size_t, int32_t>> counted;  // distinct draw, how often it came
  for (size_t index : draws) {
    if (!counted.empty() && counted.back().first == index)
      ++counted.back().second;
    else
      counted.emplace_back(index, 1);
  }
  if (work * static_cast<double>(counted.size()) > TableMaxWork) return;

  std::array<size_t, TableMaxLen> pow10{};
  pow10[len - 1] = 1;
  // Length 3 gives 100, 10, 1: the first character weighs most, as in BetIndex, or look-ups would
  // hit the wrong entries.
  for (size_t p = len - 1; p-- > 0;) pow10[p] = pow10[p + 1] * 10;
  size_t size = pow10[0] * 10;
  std::vector<int32_t> table(size, 0);
  TNeighbours walk{table, pow10, {}, len, 0};
  for (const auto& [index, times] : counted) {
    for (size_t p = 0; p < len; ++p) walk.Digit[p] = static_cast<int>(index / pow10[p] % 10);
    walk.Add = times;
    for (size_t k = 0; k <= len; ++k)
      if (InDiffSet(DiffSet, static_cast<int>(k))) walk.Visit(0, k, index);
  }
  // Table and length are set together and last, because a non-empty table is what makes GetValue
  // rely on FLen.
  FTable = std::move(table);
  FLen = len;
}

// ---------------------------------------------------------------- THotCodeFilter

bool HotClassBounds(std::string_view cls, int32_t& lowPct, int32_t& highPct) {
  // The classes split the whole percents 0 to 100 without gap or overlap. Upper-casing a copy lets
  // "rh" pass for "RH".
  std::string up(cls);
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (up == "RH") {
    lowPct = 13;
    highPct = 100;
  } else if (up == "WH") {
    lowPct = 7;
    highPct = 12;
  } else if (up == "LH") {
    lowPct = 0;
    highPct = 6;
  } else {
    return false;
  }
  return true;
}

THotCodeFilter::THotCodeFilter(TQorContext& ctx, IDrawSource* draws) : TDrawKindBase("冷温热号过滤", ctx, draws) {}

int32_t THotCodeFilter::CountOf(const THotCodeItem& item, std::string_view chip) const {
  const size_t n = std::min(chip.size(), item.Table.size());
  int32_t c = 0;
  for (size_t j = 0; j < n; ++j) c += item.Table[j][static_cast<unsigned char>(chip[j])];
  return c;
}

int32_t THotCodeFilter::GetValue(std::string_view chip) {
  const size_t n = std::min(chip.size(), FPositions);
  int32_t failures = 0;
  for (size_t w = 0, first = 0; first < Items.size(); ++w, first += 4) {
    const std::array<uint64_t, 256>* rows = FPacked.data() + w * FPositions;
    uint64_t sums = 0;
    // One addition advances four counts. An entry is at most 255, so up to 257 positions fit a
    // 16-bit field without a carry into the next item's.
    for (size_t j = 0; j < n; ++j) sums += rows[j][static_cast<unsigned char>(chip[j])];
    for (size_t i = first; i < std::min(first + 4, Items.size()); ++i) {
      // Item 5 lies in word 1, where first is 4, so its count is in bits 16 to 31.
      const auto c = static_cast<int32_t>((sums >> (16 * (i - first))) & 0xFFFF);
      failures += (c < Items[i].Min || c > Items[i].Max) ? 1 : 0;
    }
  }
  return failures;
}

void THotCodeFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Items.size(); ++i) {
    const int32_t c = CountOf(Items[i], chip);
    const bool failed = c < Items[i].Min || c > Items[i].Max;
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], std::to_string(c), failed ? 1 : 0});
  }
}

bool THotCodeFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool THotCodeFilter::Prepare() {
  Items.clear();
  FPacked.clear();
  FPositions = 0;
  Window = 0;
  if (!ReadKindLines(*this) || Lines.empty()) return false;
  int32_t window = 0;
  // The first four characters are skipped unread: "LWR:20" gives 20.
  if (Lines.front().size() < 5 || !qor::StrToInt32(std::string_view(Lines.front()).substr(4, 100), window))
    return false;
  // With the window line gone, Lines[i] is the text of item i, which DoDebug relies on.
  Lines.erase(Lines.begin());
  IDrawSource* source = Draws();
  if (!source) return false;
  std::vector<THotCodeItem> items(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string_view line = Lines[i];
    const size_t colon = line.find(':');
    int32_t low = 0, high = 0;
    if (colon == std::string_view::npos || colon == 0 || !HotClassBounds(line.substr(0, colon), low, high))
      return false;
    const std::string_view range = line.substr(colon + 1);
    const size_t dash = range.find('-');
    THotCodeItem& item = items[i];
    if (dash == std::string_view::npos || !qor::StrToInt32(range.substr(0, dash), item.Min) ||
        !qor::StrToInt32(range.substr(dash + 1, 10), item.Max))
      return false;
    item.Groups = source->RatePick(FCtx.CurLotteryInfo.LotteryID, FCtx.CurIssue, window, low, high);
    // One table row per group, filled with the compound count of each single character.
    size_t groups =
        item.Groups.empty() ? 0 : static_cast<size_t>(std::count(item.Groups.begin(), item.Groups.end(), ',')) + 1;
    item.Table.assign(groups, {});
    // Every position but j holds the filler, so the calls for one j differ only in the byte being
    // measured. The probe is cut after j, and the filler is put back before the next position.
    std::string probe(groups, '#');
    for (size_t j = 0; j < groups; ++j)
      for (int b = 0; b < 256; ++b) {
        probe[j] = static_cast<char>(b);
        item.Table[j][static_cast<size_t>(b)] =
            static_cast<uint8_t>(TQorResult::CountInCompound(std::string_view(probe).substr(0, j + 1), item.Groups));
        probe[j] = '#';
      }
  }
  FPositions = 0;
  // Items can have different numbers of groups; the widest sets the row count, and positions an
  // item lacks stay 0.
  for (const THotCodeItem& item : items) FPositions = std::max(FPositions, item.Table.size());
  // Rounds up to whole words: 5 items need 2 words, each with FPositions rows.
  FPacked.assign((items.size() + 3) / 4 * FPositions, {});
  // Item 5 at position 2 goes to row 1 * FPositions + 2, shifted left by 16.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = 0; j < items[i].Table.size(); ++j)
      for (size_t b = 0; b < 256; ++b)
        FPacked[i / 4 * FPositions + j][b] |= uint64_t{items[i].Table[j][b]} << (16 * (i % 4));
  Items = std::move(items);
  Window = window;
  return true;
}
