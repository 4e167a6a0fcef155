/*
 * Answers questions about past draws and derives digit statistics from them. The IDrawSource
 * methods fetch the full list through GetDraws, which must be ascending by issue, and select from
 * it by walking forwards or, for newest first, backwards. The chosen results then go to the
 * drawcalc functions, which work on plain texts and counters and know nothing of lotteries or
 * storage. TMemDrawSource answers the two basic requests, lottery info and draws, from containers
 * in memory. Issues are compared as text throughout, so their order matches the numeric one only
 * when they have equal length.
 */
#include "unt_DrawSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using drawcalc::Trimmed;

// Succeeds only when the whole trimmed text is one number in range. The plus sign is stepped over
// because from_chars does not accept one: " +12 " gives 12. On "12a" the answer is false although
// value already holds 12, so callers must test the answer first.
bool ParseInt(std::string_view s, int& value) {
  const std::string t = Trimmed(s);
  if (t.empty()) return false;
  const char* first = t.data();
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), value);
  return ec == std::errc() && ptr == t.data() + t.size();
}

std::vector<std::string> ResultsOf(const TArrIssue& draws) {
  std::vector<std::string> out;
  out.reserve(draws.size());
  for (const auto& d : draws)
    if (!d.Result.empty()) out.push_back(d.Result);
  return out;
}

// Drawn results newest first from an ascending list.
std::vector<std::string> DrawnNewestFirst(const TArrIssue& ascending) {
  std::vector<std::string> out;
  out.reserve(ascending.size());
  for (auto it = ascending.rbegin(); it != ascending.rend(); ++it)
    if (!it->Result.empty()) out.push_back(it->Result);
  return out;
}

}  // namespace

IDrawSource::~IDrawSource() = default;

// Both bounds are inclusive, and an empty one leaves that side open.
TArrIssue IDrawSource::GetIssueRange(int32_t lotteryID, const std::string& first, const std::string& last) {
  TArrIssue out;
  for (auto& d : GetDraws(lotteryID))
    if ((first.empty() || d.Issue >= first) && (last.empty() || d.Issue <= last)) out.push_back(std::move(d));
  return out;
}

bool IDrawSource::FindDraw(int32_t lotteryID, const std::string& issue, TLotIssueInfo& draw) {
  for (auto& d : GetDraws(lotteryID))
    if (d.Issue == issue) {
      draw = std::move(d);
      return true;
    }
  return false;
}

// Answers newest first and leaves out the issue itself. A negative maxCount means no limit. With
// drawnOnly, undrawn issues are passed over before they count, so a limit of 5 still yields five
// results if that many exist.
TArrIssue IDrawSource::GetIssuesBefore(int32_t lotteryID, const std::string& issue, int maxCount, bool drawnOnly) {
  TArrIssue all = GetDraws(lotteryID);
  TArrIssue out;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (maxCount >= 0 && static_cast<int>(out.size()) >= maxCount) break;
    if (it->Issue >= issue || (drawnOnly && it->Result.empty())) continue;
    out.push_back(std::move(*it));
  }
  return out;
}

std::vector<std::string> IDrawSource::GetIssueList(int32_t lotteryID) {
  TArrIssue all = GetDraws(lotteryID);
  std::vector<std::string> out;
  out.reserve(all.size());
  for (auto it = all.rbegin(); it != all.rend(); ++it) out.push_back(std::move(it->Issue));
  return out;
}

std::string IDrawSource::GetPrevIssue(int32_t lotteryID, const std::string& issue) {
  TArrIssue prev = GetIssuesBefore(lotteryID, issue, 1, false);
  return prev.empty() ? std::string() : prev.front().Issue;
}

// With n = 0 this is the result of the issue itself or, if it is not stored, of the nearest older
// one. Undrawn issues count as steps too, so the answer can be empty although older results exist.
std::string IDrawSource::GetResultBack(int32_t lotteryID, const std::string& issue, int n) {
  if (n < 0) return {};
  TArrIssue all = GetDraws(lotteryID);
  int skipped = 0;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->Issue > issue) continue;
    if (skipped++ == n) return it->Result;
  }
  return {};
}

// Keeps the order of GetDraws, oldest first, unlike GetResultsBefore, which answers newest first.
std::vector<std::string> IDrawSource::GetAllResults(int32_t lotteryID) {
  return ResultsOf(GetDraws(lotteryID));
}

std::vector<std::string> IDrawSource::GetResultsBefore(int32_t lotteryID, const std::string& issue) {
  return ResultsOf(GetIssuesBefore(lotteryID, issue, -1, true));
}

std::vector<std::string> IDrawSource::GetTopResultsBefore(int32_t lotteryID, const std::string& issue,
                                                          const std::string& countText) {
  // The word for "all" keeps -1, which GetIssuesBefore takes as no limit; other texts must be a
  // positive number, or the list is empty.
  int count = -1;
  if (Trimmed(countText) != "全部") {
    if (!ParseInt(countText, count) || count <= 0) return {};
  }
  return ResultsOf(GetIssuesBefore(lotteryID, issue, count, true));
}

TArrCodeIntArr IDrawSource::GetMissStat(int32_t lotteryID, const std::string& issue) {
  const TLotteryInfo info = GetLotteryInfo(lotteryID);
  drawcalc::TMissWalker walker(info.PosCount());
  bool found = false;
  // Must run from the oldest draw on, since each count builds on the one before. Only a drawn
  // issue can set found, so an absent or undrawn issue gives no rows instead of those of an
  // earlier draw.
  for (const auto& d : GetDraws(lotteryID)) {
    if (d.Issue > issue) break;
    if (d.Result.empty()) continue;
    walker.Feed(d.Result);
    found = d.Issue == issue;
  }
  return found ? walker.Rows() : TArrCodeIntArr();
}

TCodeIntRow IDrawSource::CalcMiss(int32_t lotteryID, int position, const std::string& first, const std::string& last) {
  // Without a last issue, first is ignored and the whole history is used.
  const TArrIssue draws = last.empty() ? GetDraws(lotteryID) : GetIssueRange(lotteryID, first, last);
  return drawcalc::CalcMiss(DrawnNewestFirst(draws), position);
}

TCodeIntRow IDrawSource::CountPosDigits(int32_t lotteryID, int position, const std::string& issue, int drawCount) {
  // Needed before the query, because GetIssuesBefore would read a negative count as no limit.
  if (drawCount <= 0) return {};
  return drawcalc::CountPosDigits(ResultsOf(GetIssuesBefore(lotteryID, issue, drawCount, true)), position, drawCount);
}

std::string IDrawSource::RatePick(int32_t lotteryID, const std::string& issue, int drawCount, int lowPct, int highPct) {
  const TLotteryInfo info = GetLotteryInfo(lotteryID);
  std::vector<std::string> results;
  if (drawCount > 0) results = ResultsOf(GetIssuesBefore(lotteryID, issue, drawCount, true));
  std::string out;
  for (int p = 1; p <= info.PosCount(); ++p) {
    const std::string group = drawcalc::RateGroup(drawcalc::CountPosDigits(results, p, drawCount), lowPct, highPct);
    // A position where no digit was counted adds no group at all, while one whose digits all fall
    // outside the limits adds "#".
    if (group.empty()) continue;
    if (!out.empty()) out += ',';
    out += group;
  }
  return out;
}

std::string IDrawSource::GoldenPick(int32_t lotteryID, int position, int valueCount, int pickCount,
                                    const std::string& windowList, int drawCount, const std::string& issue) {
  return drawcalc::GoldenPick(CountPosDigits(lotteryID, position, issue, drawCount), valueCount, pickCount, windowList);
}

namespace drawcalc {

std::string Trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// Positions start at 1. The answer is -1 both beyond the text and for a character that is no
// digit, so callers must test it before using it as an index.
int DigitAt(const std::string& result, int position) {
  if (position < 1 || position > static_cast<int>(result.size())) return -1;
  const char c = result[position - 1];
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Counts for each digit the draws newer than its latest hit; position 0 or less looks anywhere in
// the result. For "12", "34", "15" at position 1, digit 1 gets 0, digit 3 gets 1 and a digit never
// seen gets 3. A settled digit is frozen, and the walk ends once all ten are.
TCodeIntRow CalcMiss(const std::vector<std::string>& newestFirst, int position) {
  TCodeIntRow miss{};
  std::array<bool, 10> settled{};
  int open = 10;
  for (const auto& r : newestFirst) {
    std::array<bool, 10> hit{};
    if (position > 0) {
      const int d = DigitAt(r, position);
      if (d >= 0) hit[d] = true;
    } else {
      for (char c : r)
        if (c >= '0' && c <= '9') hit[c - '0'] = true;
    }
    for (int d = 0; d < 10; ++d) {
      if (settled[d]) continue;
      if (hit[d]) {
        settled[d] = true;
        --open;
      } else {
        ++miss[d];
      }
    }
    if (open == 0) break;
  }
  return miss;
}

TCodeIntRow CountPosDigits(const std::vector<std::string>& newestFirst, int position, int drawCount) {
  TCodeIntRow c{};
  int n = 0;
  for (const auto& r : newestFirst) {
    if (n++ >= drawCount) break;
    const int d = DigitAt(r, position);
    if (d >= 0) ++c[d];
  }
  return c;
}

// Among equal values the first wins, so GoldenPick ranks the lower digit first on a tie.
int IndexOfMin(const TCodeIntRow& values) {
  return static_cast<int>(std::min_element(values.begin(), values.end()) - values.begin());
}

std::string GoldenPick(const TCodeIntRow& c, int valueCount, int pickCount, const std::string& windowList) {
  if (valueCount <= 0 || pickCount <= 0) return {};
  const int n = valueCount;
  const int k = std::min(pickCount, 10);
  // A value count above ten still indexes the ten counters only.
  const int m = std::min(n, 10);
  // First rank to pick, placed so that k ranks lie around 0.618 of the value count and fit into 0
  // to 9. For n = 10 and k = 5: 6.18 rounds to 6, less 2 gives 4, so ranks 4 to 8 are taken.
  int start = static_cast<int>(std::nearbyint(n * 0.618)) - k / 2;
  start = std::clamp(start, 0, 10 - k);
  // Wraps any index into 0 to m - 1; adding m before the second remainder handles negatives, so
  // with m = 2 index -1 becomes 1.
  auto at = [&](int idx) { return c[((idx % m) + m) % m]; };

  std::array<bool, 10> marked{};
  std::string_view rest(windowList);
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view entry = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    int width = 0;
    // An entry that is no number is passed over and the remaining ones still count. The marks of
    // all windows add up, so more than k digits can come out.
    if (!ParseInt(entry, width)) continue;
    const int w = std::clamp(width / 2, 0, m);
    TCodeIntRow s{};
    for (int i = 0; i < 10; ++i) {
      s[i] = c[i];
      for (int j = 1; j <= w; ++j) s[i] += at(n + i + j - 1) + at(n + i - j - 1);
    }
    for (int rank = 0; rank < 10; ++rank) {
      const int idx = IndexOfMin(s);
      if (rank >= start && rank < start + k) marked[idx] = true;
      // Takes the digit out of the search for the next rank. This holds only while the sums stay
      // below this value.
      s[idx] = 999999;
    }
  }
  std::string out;
  for (int d = 0; d < 10 && d < n; ++d)
    if (marked[d]) out += static_cast<char>('0' + d);
  return out;
}

std::string RateGroup(const TCodeIntRow& counts, int lowPct, int highPct) {
  int64_t sum = 0;
  for (int v : counts) sum += v;
  if (sum <= 0) return {};
  std::string group;
  for (int d = 0; d < 10; ++d) {
    // The share is rounded before the inclusive comparison, with halves going to the even number
    // in the default rounding mode: 3 of 8 is 37.5 and counts as 38, 1 of 8 is 12.5 and counts as
    // 12.
    const double share = std::nearbyint(counts[d] * 100.0 / static_cast<double>(sum));
    if (share >= lowPct && share <= highPct) group += static_cast<char>('0' + d);
  }
  return group.empty() ? std::string("#") : group;
}

// Row 0 stands for the whole result and rows 1 to posCount for the positions; a negative count
// still leaves row 0.
TMissWalker::TMissWalker(int posCount) : FRows(static_cast<size_t>(std::max(posCount, 0) + 1), TCodeIntRow{}) {}

// Expects draws oldest first: a hit sets the digit's counter to 0, a miss adds one. Hits are bits,
// so "305" sets bits 0, 3 and 5, which is 41. A position without a digit has no bit set, and all
// ten counters of its row grow.
void TMissWalker::Feed(const std::string& result) {
  unsigned anywhere = 0;
  for (char ch : result)
    if (ch >= '0' && ch <= '9') anywhere |= 1u << (ch - '0');
  for (size_t r = 0; r < FRows.size(); ++r) {
    unsigned hit = anywhere;
    if (r > 0) {
      const int d = DigitAt(result, static_cast<int>(r));
      hit = d >= 0 ? 1u << d : 0u;
    }
    auto& row = FRows[r];
    for (int d = 0; d < 10; ++d) row[d] = (hit >> d) & 1u ? 0 : row[d] + 1;
  }
}

}  // namespace drawcalc

void TMemDrawSource::AddLottery(const TLotteryInfo& info) {
  FLotteries[info.LotteryID] = info;
}

// A draw with an issue already present replaces the stored one.
void TMemDrawSource::AddDraw(int32_t lotteryID, const TLotIssueInfo& draw) {
  FDraws[lotteryID][draw.Issue] = draw;
}

void TMemDrawSource::AddDraw(int32_t lotteryID, const std::string& issue, const std::string& result) {
  TLotIssueInfo d;
  d.Issue = issue;
  d.Result = result;
  AddDraw(lotteryID, d);
}

void TMemDrawSource::Clear(int32_t lotteryID) {
  FDraws.erase(lotteryID);
}

TLotteryInfo TMemDrawSource::GetLotteryInfo(int32_t lotteryID) {
  const auto it = FLotteries.find(lotteryID);
  if (it != FLotteries.end()) return it->second;
  // An unknown lottery yields default info carrying just the ID asked for, not an error.
  TLotteryInfo info;
  info.LotteryID = lotteryID;
  return info;
}

TArrIssue TMemDrawSource::GetDraws(int32_t lotteryID) {
  TArrIssue out;
  const auto it = FDraws.find(lotteryID);
  if (it == FDraws.end()) return out;
  out.reserve(it->second.size());
  // The order here is that of the inner container's keys, and the backward walks above depend on
  // it being ascending.
  for (const auto& [issue, d] : it->second) out.push_back(d);
  return out;
}
