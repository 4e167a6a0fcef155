// The rules of the filter assistant, the tolerance assistant and the batch-filter settings,
// free of any window: which statistic a condition names, the walk counting violated lines per
// draw, the tolerance table, and what the batch settings put into a TBatFltSet.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"

class TFilterFactoryBase;

namespace fltassist {

// What SetCondition makes of a dialog's caption and condition.
struct TAssistCond {
  std::string FltName;      // lblFltName: name (condition)
  std::string StatCaption;  // name-condition
  std::string StatCond;     // the condition, the name when it is empty
  std::string StatMask;
  int32_t StatCode = -1;  // negative: nothing to show
};
// Code of the condition name (before the first ":"), else of the caption; + 10000 when known.
// An interface overrides it: ValueIntf 30000, MatchIntf 30 (the latter wins).
TAssistCond AssistCondition(const std::string& name, const std::string& condition, bool valueIntf, bool matchIntf);

// The range an assistant answers: "min-max", empty when nothing was measured (min above max,
// as with no draw), so the dialog's boxes are left alone.
std::string RangeAnswer(int32_t minValue, int32_t maxValue);

// One draw of the tolerance walk.
struct TIssueVal {
  std::string IssueLabel;  // the issue without its first two characters
  std::string Draw;
  int32_t Errors = 0;
};
using TArrIssueVal = std::vector<TIssueVal>;

std::string IssueLabelOf(std::string_view issue);

// The violated lines of one draw (result, issue).
using TErrCounter = std::function<int32_t(std::string_view result, std::string_view issue)>;
// One filter: CountValue (result, 1, issue); the filter is prepared by the caller.
TErrCounter OneFilterCounter(TFilter& filter);
// The whole set: the sum of CheckChipEx over the filters the run asks, 999999 counting 1.
TErrCounter TotalCounter(const TFilterFactoryBase& set);

struct TErrWalk {
  TArrIssueVal IssueVals;
  int32_t MinValue = 99999;
  int32_t MaxValue = -99999;
};
// Walks the drawn issues (ascending) in order. An exception of the counter reaches the caller.
TErrWalk WalkErrors(const TArrIssue& draws, const TErrCounter& count);

// sum / count (count 0 counts 1) to 4 decimals, halves to even, shortest form: "0.6667", "1.5", "1".
std::string AverageText(int64_t sum, int64_t count);
// The tolerance table's HTML rows: header, a row per draw, header again, the total row.
std::string ErrTableRows(const TArrIssueVal& vals, const std::string& caption, int32_t minValue, int32_t maxValue);
// The histogram: (value, count) for every error value 0..500 that occurs, ascending.
std::vector<std::pair<int32_t, int32_t>> ErrHistogram(const TArrIssueVal& vals);

// ---- batch-filter settings ----
inline constexpr const char* BatFltSection = "BatFltSet";
// The dialog's percent as the four-decimal fraction: 80 gives 8000.
int64_t OverlayRateOf(int percent);
// The two issue boxes' texts trimmed, exchanged when the first is greater (text order).
std::pair<std::string, std::string> OrderedIssues(const std::string& first, const std::string& second);
// The drawn issues of the grid: between the two chosen issues, ascending when the first is the
// smaller, else newest first. ascending: every issue of the lottery in ascending order.
TArrIssue BatFltGridRows(const TArrIssue& ascending, const std::string& issueMin, const std::string& issueMax);
// What OK puts into the set: the draws, the box, the rate, the ordered issues; DrawArray sized
// to the draws.
void FillBatFltSet(TBatFltSet& set, const std::vector<std::string>& draws, bool deleteSup, int percent,
                   const std::string& issueMin, const std::string& issueMax);

// The import of single bets: lines of exactly count characters. Such a line with any character
// that is not a digit stops the import (badLine names it) and nothing is kept.
bool ImportChipLines(const std::vector<std::string>& lines, int count, std::vector<std::string>& kept,
                     std::string& badLine);

}  // namespace fltassist
