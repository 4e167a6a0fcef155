// The condition chart of the statistics windows: one value per draw of the issue range for a
// condition code, as a trend, a histogram or a value table. Computed over the draw history loaded
// once; no query per draw.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "unt_DrawSource.h"
#include "unt_IHelp.h"
#include "unt_LotteryVar.h"
#include "unt_StatPage.h"

// Condition codes of the chart beyond the vocabulary's.
enum : int32_t {
  ccCodeAll = 1010,        // every position's digit, position k on series k
  ccCodePos = 1010,        // + position: that position's digit
  ccCodeOdd = 1020,        // + position: parity, with the digit
  ccCodeBig = 1030,        // + position: big or small, with the digit
  ccCodePrime = 1040,      // + position: prime or not, with the digit
  ccValueIntf = 20000,     // the value of the dialog's IHelp
  ccPosMissTotal = 501,    // 同位遗漏总值
  ccDigitMissTotal = 502,  // 数字遗漏总值
  ccBandHits = 551,        // 冷温热号过滤
  ccInherited = 552,       // 遗传号码过滤
};

// How the values are recorded: ShowMode of the window.
enum : int { smTrend = 0, smHistogram = 1, smTable = 2 };

struct TChartPoint {
  std::string Label;
  int32_t Value = 0;
};
using TChartLine = std::vector<TChartPoint>;

struct TCondChartArgs {
  int32_t Code = 0;
  std::string Mask;     // the position mask, the band text (551) or the history line (552)
  std::string Caption;  // the statistic's caption: "奇偶过滤" and "振幅过滤" change the values
  int ShowMode = smTrend;
  TLotteryInfo Info;     // the current lottery
  std::string CurIssue;  // the current issue (the history line of 552 is read against it)
  IHelp* ValueIntf = nullptr;
};

struct TCondChart {
  // The band text (551) or the history line (552) could not be read: every series stays empty,
  // MinValue 100, MaxValue 0, and the average keeps its old value.
  bool Ended = false;
  // Trend: the values (the window's StatRecs); histogram: one record per value text, in text
  // order; table: issue, value and draw.
  TArrStatRec Recs;
  // Trend mode only: Lines[0] is the first series, Lines[k - 1] series k. At least 8 lines, more
  // for lotteries with more positions.
  std::vector<TChartLine> Lines;
  int32_t MinValue = 100;
  int32_t MaxValue = 0;
  double AvgValue = 0;
};

// The band of 551 from its text: the number of issues before "期" and the share band of the word.
struct TBandSpec {
  int Issues = 0;
  int LowPct = 0;
  int HighPct = 0;
};
bool ParseBandText(const std::string& text, TBandSpec& band);

// Inserts a value into the histogram records: the record of its decimal text counts one more, or
// a new one goes before the first whose text is greater in plain character order (10 before 9).
void CountHistogramValue(TArrStatRec& recs, int32_t value);

// history: every issue of the lottery up to the range's upper end, ascending, undrawn ones
// included; the chart covers its drawn issues from lower on. draws answers the history line of 552.
TCondChart BuildCondChart(const TCondChartArgs& args, const TArrIssue& history, const std::string& lower,
                          IDrawSource& draws);
