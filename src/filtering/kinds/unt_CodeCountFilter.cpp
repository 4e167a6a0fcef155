/*
 * Evaluates bets against lines that each name a condition, a position mask and an inclusive range.
 * Prepare parses FilterStr into Conds, and GetValue then returns how many of those lines a bet
 * violates, so Prepare must succeed first. The omission filter replaces only the source of the
 * values: it builds a table from the draw history after parsing and reads its totals from there.
 * BatchAssist works the other way round and proposes ranges from the values of past draws.
 */
#include "unt_CodeCountFilter.h"

#include <algorithm>

#include "LotteryDM.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_Filter_Wrapper.h"
#include "unt_QorFunc.h"
#include "unt_RangeAssist.h"

QOR_REGISTER_FILTER(TCodeCountFilter, "号码个数过滤");
QOR_REGISTER_FILTER(TTotalsetFilter, "号码和值过滤");
QOR_REGISTER_FILTER(TSeqCodeCountFilter, "连续号码过滤");
QOR_REGISTER_FILTER(TCodeMissFilter, "遗漏总值过滤");
QOR_REGISTER_FILTER(TBreakPointFilter, "断点过滤");

namespace {

// The count filter a plug-in may ask the host for; it lives as long as the program.
struct TWrapperCountFilter {
  TCodeCountFilter Filter;
  // The address of Filter is registered here and withdrawn in the destructor, so the object must
  // not move; copying is deleted for that reason.
  TWrapperCountFilter() { WrapperFilters().Add(&Filter); }
  ~TWrapperCountFilter() { WrapperFilters().Remove(&Filter); }
  TWrapperCountFilter(const TWrapperCountFilter&) = delete;
  TWrapperCountFilter& operator=(const TWrapperCountFilter&) = delete;
};
TWrapperCountFilter WrapperCountFilter;

bool Violated(const TFZFltSet& c, int32_t v) {
  // Both bounds belong to the range. For 2-5, a keep line is violated by 6 (inside is false, Drop
  // is false) and a drop line by 3 (both are true).
  const bool inside = c.Min <= v && v <= c.Max;
  return inside == c.Drop;
}

// value(c, chip): the line's value on the bet.
template <class TValue>
int32_t CountViolated(const std::vector<TFZFltSet>& conds, std::string_view chip, TValue value) {
  int32_t failures = 0;
  for (const TFZFltSet& c : conds) failures += Violated(c, value(c, chip)) ? 1 : 0;
  return failures;
}

// conds[i] and lines[i] must describe the same line, which holds once Prepare has erased the
// tolerance line. Failures are counted whether or not allLines is set; allLines only adds the
// lines that passed to the output.
template <class TValue>
void DebugLines(const std::vector<TFZFltSet>& conds, const std::vector<std::string>& lines, std::string_view chip,
                bool allLines, TDebugResult& result, TValue value) {
  for (size_t i = 0; i < conds.size(); ++i) {
    const int32_t v = value(conds[i], chip);
    const bool failed = Violated(conds[i], v);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({lines[i], std::to_string(v), failed ? 1 : 0});
  }
}

int32_t MaskedValue(const TFZFltSet& c, std::string_view chip) {
  return TQorFunc::GetConditionValueMasked(c.Code, chip, c.Mask);
}

}  // namespace

// For K|YYnnnnn:奇号个数:2-5 the mask is YYnnnnn, the name is what stands between the colons, and the
// bounds are 2 and 5. On false, c may be partly filled, so callers must discard it.
bool ParseFzCondLine(const std::string& line, TFZFltSet& c) {
  c.Drop = !line.empty() && line[0] == 'D';
  // The min keeps substr from throwing on a line of fewer than two characters; such a line then
  // fails for want of a colon.
  const std::string_view rest = std::string_view(line).substr(std::min<size_t>(2, line.size()));
  const size_t maskEnd = rest.find(':');
  if (maskEnd == std::string_view::npos) return false;
  c.Mask = std::string(rest.substr(0, maskEnd));
  const size_t nameEnd = rest.find(':', maskEnd + 1);
  if (nameEnd == std::string_view::npos) return false;
  c.Code = TQorFunc::GetConditionCode(rest.substr(maskEnd + 1, nameEnd - maskEnd - 1));
  if (c.Code < 0) return false;
  const std::string_view range = rest.substr(nameEnd + 1);
  const size_t dash = range.find('-');
  if (dash == std::string_view::npos) return false;
  // At most ten characters after the dash are converted.
  return qor::StrToInt32(range.substr(0, dash), c.Min) && qor::StrToInt32(range.substr(dash + 1, 10), c.Max);
}

// ---------------------------------------------------------------- TCodeCountFilter

TCodeCountFilter::TCodeCountFilter(const char* name, int32_t countMode) : CountMode(countMode) {
  Name = name;
}

int32_t TCodeCountFilter::GetValue(std::string_view chip) {
  return CountViolated(Conds, chip, [](const TFZFltSet& c, std::string_view bet) { return MaskedValue(c, bet); });
}

void TCodeCountFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  DebugLines(Conds, Lines, chip, allLines, result, MaskedValue);
}

bool TCodeCountFilter::Setup() {
  // Name is the key by which the dialog is found, so it must equal the text the dialog was
  // registered under.
  return FilterDialogs().Run(Name, *this);
}

bool TCodeCountFilter::Prepare() {
  // Cleared first, so that every failing return below leaves no conditions from an earlier text in
  // force.
  Conds.clear();
  // Unlike ParseFilterStr, a text of the tolerance line alone is a valid condition.
  Lines = qor::SplitLines(DecodeLines(FilterStr));
  if (Lines.empty()) return false;
  // Removing the tolerance line keeps Lines and Conds on the same indexes. If nothing else was
  // given, Conds ends up empty and a bet has 0 violations.
  if (SetTolerance(Lines.front())) Lines.erase(Lines.begin());
  // Parsed into a local vector and moved over only when every line has been read, so Conds never
  // holds part of a text.
  std::vector<TFZFltSet> conds(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i)
    if (!ParseFzCondLine(Lines[i], conds[i])) return false;
  Conds = std::move(conds);
  // Runs last, when Conds is complete. The hook returns nothing, so it cannot make Prepare fail.
  AfterPrepare();
  return true;
}

int32_t TCodeCountFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  // FilterStr is overwritten and stays so after the call; Prepare then checks the lines by the
  // same rules as for filtering.
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  lines = Lines;  // a line given with ";" inside becomes the lines it holds
  return qor::ProposeRanges(lines, set, qor::TRangePlace::AfterSecondColon,
                            [&](size_t i, size_t j) { return MaskedValue(Conds[i], set.DrawList[j]); });
}

// ---------------------------------------------------------------- TCodeMissFilter

TCodeMissFilter::TCodeMissFilter(TQorContext& ctx, IDrawSource* draws)
    : TCodeCountFilter("遗漏总值过滤", 3), FCtx(ctx), FDraws(draws) {}

IDrawSource* TCodeMissFilter::Draws() const {
  // A source set explicitly takes precedence over the data module.
  if (FDraws) return FDraws;
  return dmLottery;
}

int32_t TCodeMissFilter::GetValue(std::string_view chip) {
  return CountViolated(Conds, chip, [this](const TFZFltSet& c, std::string_view bet) {
    return TQorFunc::GetMissTotal(MissTable, c.Code, c.Mask, bet);
  });
}

void TCodeMissFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  DebugLines(Conds, Lines, chip, allLines, result, [this](const TFZFltSet& c, std::string_view bet) {
    return TQorFunc::GetMissTotal(MissTable, c.Code, c.Mask, bet);
  });
}

// The omission up to and including the issue before issue (or issue itself when none is
// stored before it), from one load of the draws. Without a draw source the table stays empty
// and every total is 0.
void TCodeMissFilter::BuildMissTable(const std::string& issue) {
  MissTable.clear();
  IDrawSource* source = Draws();
  if (!source) return;
  const TArrIssue all = source->GetDraws(FCtx.CurLotteryInfo.LotteryID);
  // The binary search needs the draws in ascending order of Issue, and issues compare as text.
  auto past = std::lower_bound(all.begin(), all.end(), issue,
                               [](const TLotIssueInfo& d, const std::string& s) { return d.Issue < s; });
  // With 101, 102 and 103 stored, issue 103 gives 102 and issue 104 gives 103. Issue 101 has no
  // predecessor and gives 101 itself. The test for begin also keeps std::prev off an empty list.
  const std::string upTo = past == all.begin() ? issue : std::prev(past)->Issue;
  drawcalc::TMissWalker walker(FCtx.CurLotteryInfo.PosCount());
  for (const TLotIssueInfo& d : all) {
    if (d.Issue > upTo) break;
    // A stored issue without a result is not fed, so it does not advance the omission counts.
    if (!d.Result.empty()) walker.Feed(d.Result);
  }
  MissTable = walker.Rows();
}

void TCodeMissFilter::AfterPrepare() {
  BuildMissTable(FCtx.CurIssue);
}

int32_t TCodeMissFilter::GetValueEx(std::string_view chip, std::string_view issue) {
  // Each call loads and walks the draws again, which costs far more than GetValue. Later GetValue
  // calls use this table until it is rebuilt.
  BuildMissTable(std::string(issue));
  return GetValue(chip);
}

int32_t TCodeMissFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  lines = Lines;
  const size_t draws = qor::RangeDrawCount(set);
  // The stored omission rows of the issues before IssueMax, newest first: one issue back per
  // draw, whatever the draws are, so that the newest draw of an ascending list is valued as of
  // the issue before it. An undrawn issue has no rows and values its draw 0.
  std::vector<TArrCodeIntArr> chain;
  if (IDrawSource* source = Draws(); source && draws > 0) {
    const TArrIssue all = source->GetDraws(FCtx.CurLotteryInfo.LotteryID);
    const auto past = std::lower_bound(all.begin(), all.end(), set.IssueMax,
                                       [](const TLotIssueInfo& d, const std::string& s) { return d.Issue < s; });
    const size_t end = static_cast<size_t>(past - all.begin());
    // With 10 stored issues before IssueMax and 3 draws, first is 7 and chain has 3 entries. With
    // only 2 stored issues, first is 0, which avoids unsigned underflow, and chain has 2.
    const size_t first = end > draws ? end - draws : 0;
    chain.resize(end - first);
    drawcalc::TMissWalker walker(FCtx.CurLotteryInfo.PosCount());
    // The walk starts at the oldest issue although only the last rows are kept, because omissions
    // accumulate from draw to draw.
    for (size_t k = 0; k < end; ++k) {
      if (all[k].Result.empty()) continue;
      walker.Feed(all[k].Result);
      // Newest first: with end 10, issue index 9 goes to chain[0] and index 7 to chain[2].
      if (k >= first) chain[end - 1 - k] = walker.Rows();
    }
  }
  static const TArrCodeIntArr none;
  return qor::ProposeRanges(lines, set, qor::TRangePlace::AfterSecondColon, [&](size_t i, size_t j) {
    // With 3 draws, j = 2 gives back 0 and j = 0 gives back 2. This relies on the newest draw
    // being last in DrawList and on j staying below draws.
    const size_t back = draws - 1 - j;  // the newest draw steps back once
    const TArrCodeIntArr& rows = back < chain.size() ? chain[back] : none;
    return TQorFunc::GetMissTotal(rows, Conds[i].Code, Conds[i].Mask, set.DrawList[j]);
  });
}

std::unique_ptr<TCodeCountFilter> NewCodeCountFilter(int32_t countMode) {
  // The numbers must stay the same as the countMode each constructor passes and the order of
  // CodeCountModes.
  switch (countMode) {
    case 0:
      return std::make_unique<TCodeCountFilter>();
    case 1:
      return std::make_unique<TTotalsetFilter>();
    case 2:
      return std::make_unique<TSeqCodeCountFilter>();
    case 3:
      return std::make_unique<TCodeMissFilter>();
    case 4:
      return std::make_unique<TBreakPointFilter>();
    default:
      return nullptr;
  }
}
