/*
 * Judges a bet by the values TQorFunc gives it, in three kinds of one shape: Prepare turns Lines
 * into Conds, index for index, and GetValue and DoDebug then walk Conds. Each Prepare fills a
 * local list and moves it into Conds last, so a text that does not read leaves Conds empty. The
 * swing kind also fetches the latest draw in Prepare and stores its value in each condition, so a
 * new current issue needs a new Prepare. Its BatchAssist runs Prepare first, then measures each
 * draw of the batch set against that draw's own predecessor.
 */
#include "unt_SwingFilter.h"

#include <cstdlib>

#include "unt_DrawSource.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_QorFunc.h"
#include "unt_RangeAssist.h"

QOR_REGISTER_FILTER(TSwingFilter, "振幅过滤");
QOR_REGISTER_FILTER(TJOFilter, "奇偶过滤");
QOR_REGISTER_FILTER(TOneValDelFilter, "单值排除过滤");

namespace {

int32_t Swing(const TSwingSet& c, std::string_view chip) {
  return std::abs(TQorFunc::GetConditionValueMasked(c.Code, chip, c.Mask) - c.Last);
}

// Both ends count as inside. With the range 0-12 and Drop false, a swing of 12 passes and 13 is a
// violation; with Drop true it is the other way round.
bool SwingViolated(const TSwingSet& c, int32_t v) {
  return (c.Min <= v && v <= c.Max) == c.Drop;
}

// An Odd of -1 equals neither 0 nor 1, so such a line is violated by every bet when Drop is false
// and by none when it is true.
bool JOViolated(const TJOSet& c, int32_t value) {
  // Compares with 0 and not with 1, because the remainder of a negative odd value is -1 in C++.
  const int32_t odd = value % 2 != 0 ? 1 : 0;
  return (odd == c.Odd) == c.Drop;
}

// For each of the first `draws` draws of the set, the draw just before it in issue order. The
// draws of the set's issue range come oldest or newest first, as the user picked the range; a
// list typed by hand has no issues, so each of its draws follows the one listed before it. The
// oldest draw follows the last draw before IssueMin.
std::vector<std::string> PrecedingDraws(IDrawSource& source, int32_t lottery, const TBatFltSet& set, size_t draws) {
  std::vector<std::string> before(draws);
  if (draws == 0) return before;
  const TArrIssue older = source.GetIssuesBefore(lottery, set.IssueMin, 1, true);
  const std::string first = older.empty() ? std::string() : drawcalc::Trimmed(older.front().Result);
  std::vector<std::string> range;  // ascending
  for (const TLotIssueInfo& d : source.GetIssueRange(lottery, set.IssueMin, set.IssueMax)) {
    std::string result = drawcalc::Trimmed(d.Result);
    // Issues without a result are left out, so the size test below compares drawn issues with
    // listed draws.
    if (!result.empty()) range.push_back(std::move(result));
  }
  // Newest first is accepted only when the list is the exact reverse of the range; a single draw
  // gets first in either branch. For issues A, B, C and the list C, B, A the answer is B, A,
  // first; for the list A, B, C it is first, A, B.
  bool newestFirst = draws > 1 && range.size() == draws;
  for (size_t j = 0; newestFirst && j < draws; ++j)
    newestFirst = drawcalc::Trimmed(set.DrawList[j]) == range[draws - 1 - j];
  for (size_t j = 0; j < draws; ++j) {
    if (newestFirst)
      before[j] = j + 1 < draws ? set.DrawList[j + 1] : first;
    else
      before[j] = j > 0 ? set.DrawList[j - 1] : first;
  }
  return before;
}

}  // namespace

// ---------------------------------------------------------------- TSwingFilter

TSwingFilter::TSwingFilter(TQorContext& ctx, IDrawSource* draws) : TDrawKindBase("振幅过滤", ctx, draws) {}

int32_t TSwingFilter::GetValue(std::string_view chip) {
  int32_t failures = 0;
  for (const TSwingSet& c : Conds) failures += SwingViolated(c, Swing(c, chip)) ? 1 : 0;
  return failures;
}

void TSwingFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    const int32_t v = Swing(Conds[i], chip);
    const bool failed = SwingViolated(Conds[i], v);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], std::to_string(v), failed ? 1 : 0});
  }
}

bool TSwingFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TSwingFilter::Prepare() {
  Conds.clear();
  LastDraw.clear();
  if (!ReadKindLines(*this)) return false;
  IDrawSource* source = Draws();
  if (!source) return false;
  const std::vector<std::string> last = source->GetTopResultsBefore(FCtx.CurLotteryInfo.LotteryID, FCtx.CurIssue, "1");
  std::vector<TSwingSet> conds(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i)
    if (!ParseFzCondLine(Lines[i], conds[i])) return false;
  // Must be set before the loop below, which derives each Last from it.
  LastDraw = last.empty() ? std::string() : last.front();
  // With no draw before the issue the swing is taken against the empty text's value.
  for (TSwingSet& c : conds) c.Last = TQorFunc::GetConditionValueMasked(c.Code, LastDraw, c.Mask);
  Conds = std::move(conds);
  return true;
}

int32_t TSwingFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  // Overwrites the kind's own FilterStr and, through Prepare, its Lines and Conds. When Prepare
  // fails the caller's lines stay untouched.
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  // Reading the text can change the number of lines, since ";" also breaks them. ProposeRanges
  // needs line i to be condition i, so the caller gets the list as it was read.
  lines = Lines;
  const size_t draws = qor::RangeDrawCount(set);
  // Draws() may be dereferenced here because Prepare returns false on a null source.
  const std::vector<std::string> before = PrecedingDraws(*Draws(), FCtx.CurLotteryInfo.LotteryID, set, draws);
  // One row per condition, one column per draw, filled before ProposeRanges asks for values. A
  // condition worth 30 on a draw and 22 on the draw before it gives 8; c.Last plays no part.
  std::vector<std::vector<int32_t>> values(Conds.size(), std::vector<int32_t>(draws));
  for (size_t i = 0; i < Conds.size(); ++i) {
    const TSwingSet& c = Conds[i];
    for (size_t j = 0; j < draws; ++j)
      values[i][j] = std::abs(TQorFunc::GetConditionValueMasked(c.Code, set.DrawList[j], c.Mask) -
                              TQorFunc::GetConditionValueMasked(c.Code, before[j], c.Mask));
  }
  return qor::ProposeRanges(lines, set, qor::TRangePlace::AfterSecondColon,
                            [&](size_t i, size_t j) { return values[i][j]; });
}

// ---------------------------------------------------------------- TJOFilter

TJOFilter::TJOFilter() {
  Name = "奇偶过滤";
}

int32_t TJOFilter::GetValue(std::string_view chip) {
  // One pass over the bet gives every whole-bet value; a bet it does not cover asks each code.
  TBetValues values;
  const bool computed = values.Compute(chip);
  int32_t failures = 0;
  for (const TJOSet& c : Conds) {
    const int32_t v = computed ? values.Value(c.Slot) : TQorFunc::GetConditionValue(c.Code, chip);
    failures += JOViolated(c, v) ? 1 : 0;
  }
  return failures;
}

// Lists the parity and not the value: a value of 17 is shown as "1".
void TJOFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    const int32_t v = TQorFunc::GetConditionValue(Conds[i].Code, chip);
    const bool failed = JOViolated(Conds[i], v);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], v % 2 != 0 ? "1" : "0", failed ? 1 : 0});
  }
}

bool TJOFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TJOFilter::Prepare() {
  Conds.clear();
  if (!ReadKindLines(*this)) return false;
  std::vector<TJOSet> conds(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    TJOSet& c = conds[i];
    c.Drop = !line.empty() && line[0] == 'D';
    // Skips the two leading characters. The min keeps substr from throwing on a line shorter than
    // that, which then has an empty rest.
    const std::string_view rest = std::string_view(line).substr(std::min<size_t>(2, line.size()));
    const size_t colon = rest.find(':');
    c.Code = TQorFunc::GetConditionCode(rest.substr(0, colon));
    c.Parity = colon == std::string_view::npos ? std::string() : std::string(rest.substr(colon + 1, 100));
    // Without a colon Parity is empty and Odd becomes -1, as it does for a text such as "2".
    // "D|号码和值:1" gives Drop, that name's code and Odd 1.
    c.Odd = c.Parity == "1" ? 1 : c.Parity == "0" ? 0 : -1;
    c.Slot = TBetValues::Slot(c.Code);
  }
  Conds = std::move(conds);
  return true;
}

// ---------------------------------------------------------------- TOneValDelFilter

TOneValDelFilter::TOneValDelFilter() {
  Name = "单值排除过滤";
}

int32_t TOneValDelFilter::GetValue(std::string_view chip) {
  int32_t failures = 0;
  for (const TOneValDelSet& c : Conds) {
    if (TQorFunc::GetConditionValueMasked(c.Code, chip, c.Mask) != c.Value) continue;
    ++failures;
    // Once the bet is rejected, further lines cannot change the verdict, so the count returned may
    // be lower than the number of lines hit. DoDebug does not stop and may count more.
    if (IsRejected(failures)) break;
  }
  return failures;
}

void TOneValDelFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    const int32_t v = TQorFunc::GetConditionValueMasked(Conds[i].Code, chip, Conds[i].Mask);
    const bool failed = v == Conds[i].Value;
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], std::to_string(v), failed ? 1 : 0});
  }
}

bool TOneValDelFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TOneValDelFilter::Prepare() {
  Conds.clear();
  if (!ParseFilterStr()) return false;
  std::vector<TOneValDelSet> conds(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string_view line = Lines[i];
    // Two colons split the line into mask, name and value: "YYYYYYY:奇号个数:0" fails a bet whose
    // value under that mask is 0. Everything after the second colon must convert as a number.
    const size_t first = line.find(':');
    if (first == std::string_view::npos) return false;
    const size_t second = line.find(':', first + 1);
    if (second == std::string_view::npos) return false;
    TOneValDelSet& c = conds[i];
    c.Mask = std::string(line.substr(0, first));
    c.Code = TQorFunc::GetConditionCode(line.substr(first + 1, second - first - 1));
    if (!qor::StrToInt32(line.substr(second + 1), c.Value)) return false;
  }
  Conds = std::move(conds);
  return true;
}
