// The statistic pages of the statistics windows: HTML table rows built from draws loaded once per
// refresh, filled into the page template. No page reads the database itself; the Load functions
// run the one query a page needs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AdoBaseDM.h"
#include "unt_DrawSource.h"
#include "unt_IHelp.h"
#include "unt_LotteryDef.h"
#include "unt_LotteryVar.h"

// One value of a condition chart or one line of the match table.
struct TStatRec {
  std::string Key;    // issue label, full issue, or in histogram mode the value's decimal text
  int32_t Value = 0;  // the draw's value, or in histogram mode the number of draws with that value
  std::string Draw;   // the draw's result
  std::string Note;   // the match interface's explanation
  bool Matched = false;
};
using TArrStatRec = std::vector<TStatRec>;

// One draw with its stored omission rows: Miss[p - 1][d] is the omission of digit d at position p
// (0: the digit came there in this draw). Sized by the lottery's base positions.
struct THisCodeMissRec {
  std::string Issue;
  std::string Draw;
  std::string Reserved;  // stays empty
  std::vector<TCodeIntRow> Miss;
};
using TArrHisCodeMissRec = std::vector<THisCodeMissRec>;

// One stored omission row of the omission tables, with the issue's result (empty when undrawn).
struct TMissTableRow {
  std::string Issue;
  std::string Result;
  TCodeIntRow Miss{};
};

// The page helpers by the names the pages use, as condition codes of TQorFunc::GetConditionValue.
namespace statfunc {
enum : int32_t {
  CountKindOdd = 1,
  CountKindEven = 2,
  CountKindPrime = 3,
  CountKindBig = 4,
  CountKindSmall = 5,
  CountKindBigOdd = 6,
  CountKindSmallOdd = 7,
  CountKindBigEven = 8,
  CountKindSmallEven = 9,
  DigitSum = 21,
  SumKindOdd = 22,
  SumKindEven = 23,
  SumKindPrime = 24,
  SumKindSmall = 25,
  SumKindBig = 26,
  MaxSameRun = 41,
  MaxKindRunOdd = 42,
  MaxKindRunEven = 43,
  MaxKindRunSmall = 44,
  MaxKindRunBig = 45,
  MaxKindRunPrime = 46,
  CountBreaks = 61,
  NeighbourGapSum = 62,
  GetACValue = 63,
  MaxDigit = 64,
  MinDigit = 65,
  Span = 66,
  CountRepeats = 67,
  SumTail = 70,
  PosProductSum = 71,
};
}  // namespace statfunc

namespace qorstat {

// &, <, >, " and ' as entities: for every text from users, plug-ins or the database.
std::string HtmlEscape(std::string_view text);
// "%.*f" of a value.
std::string FormatFloat(double value, int decimals);

// Replaces "#caption#" and "#content#" in the template (the first occurrence of each, or with
// everyOccurrence all of them). The caption is taken as plain text and escaped; the content is HTML.
std::string FillTemplate(std::string_view tmpl, std::string_view caption, std::string_view content,
                         bool everyOccurrence);

// Drawn issues of [lower, upper] (an empty lower end is open), ascending, issue and result trimmed.
TArrIssue LoadRangeDraws(IDrawSource& draws, int32_t lotteryID, const std::string& lower, const std::string& upper);

// Pages 1-4 ("号码个数统计" ... "其他常规项目统计"): one row per draw, totals and averages. Empty for
// another code.
std::string BuildCommPage(int32_t code, const TArrIssue& draws);

// The stored omission rows of BitId bitId in the range, ascending, with each issue's result.
std::vector<TMissTableRow> LoadMissRows(TdmAdoBase& db, int32_t lotteryID, const std::string& lower,
                                        const std::string& upper, int bitId);
// Pages 10-17: the omission table.
std::string BuildMissTable(const std::vector<TMissTableRow>& rows);

// The drawn issues of the range with their omission rows of positions 1..basePositions.
TArrHisCodeMissRec LoadHisCodeMiss(TdmAdoBase& db, int32_t lotteryID, int basePositions, const std::string& lower,
                                   const std::string& upper);
// Length of the run of draws around recs[index] in which digit came at position (1-based).
int HitRunLength(const TArrHisCodeMissRec& recs, size_t index, int position, int digit);
// Page 5 "中奖号码分布图" and page 6 "中奖号码分布图2".
std::string BuildDistPage(const TArrHisCodeMissRec& recs, int basePositions);
std::string BuildDistPage2(const TArrHisCodeMissRec& recs, int basePositions, int blankRows);

// Page 30: one record per draw with the interface's verdict and explanation (none without one).
TArrStatRec MatchRecords(const TArrIssue& draws, IHtml* matchIntf);
std::string BuildMatchTable(const TArrStatRec& recs, std::string_view cond);

// The value table of a condition chart in table mode.
std::string BuildValueTable(const TArrStatRec& recs, std::string_view cond, int32_t minValue, int32_t maxValue,
                            double avgValue);

}  // namespace qorstat
