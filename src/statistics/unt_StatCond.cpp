/*
 * Turns the draw history into the records, series and summary figures of a condition chart.
 * BuildCondChart prepares the settings its code needs, then walks the history once, oldest draw
 * first. Each draw in range gets a value chosen by args.Code, is reshaped by the rules named in
 * the caption, and is stored according to the show mode. The omission rows and the list of drawn
 * results grow behind the walk, so those values depend only on earlier draws.
 */
#include "unt_StatCond.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "unt_ChipResult.h"
#include "unt_QorFunc.h"
#include "unt_QorResult.h"
#include "unt_TextUtil.h"

namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// A negative answer from DigitAt is charted as 0 and cannot be told apart from a drawn 0.
int DigitOrZero(const std::string& result, int position) {
  return std::max(drawcalc::DigitAt(result, position), 0);
}

// 1 counts as prime here, which splits the ten digits into two sets of five.
bool IsPrimeDigit(int d) {
  return d == 1 || d == 2 || d == 3 || d == 5 || d == 7;
}

// RatePick over the drawn results before a draw (newest first): per position the digits whose
// share of the last issues lies in the band, joined by ",".
std::string BandDigits(const std::vector<std::string>& newestFirst, int positions, const TBandSpec& band) {
  std::string out;
  for (int p = 1; p <= positions; ++p) {
    const std::string group =
        drawcalc::RateGroup(drawcalc::CountPosDigits(newestFirst, p, band.Issues), band.LowPct, band.HighPct);
    // Positions without a digit in the band leave no empty part, so the parts of the result do not
    // line up with position numbers.
    if (group.empty()) continue;
    if (!out.empty()) out += ',';
    out += group;
  }
  return out;
}

// The reference draw against the draw under the shot set's kind.
int32_t ShotValue(const TCodeShotSet& shot, const std::string& reference, const std::string& result) {
  switch (shot.Kind) {
    case 0:
      return TChipResult::MaskSameCount(reference, result, shot.Mask);
    case 1:
      return TChipResult::MaskCommonCount(reference, result, shot.Mask);
    case 2:
      return TQorResult::CountOddEvenMatch(reference, result, shot.Mask);
    default:
      return TQorResult::CountBigSmallMatch(reference, result, shot.Mask);
  }
}

}  // namespace

bool ParseBandText(const std::string& text, TBandSpec& band) {
  // "10期冷号" gives Issues 10 and the band 0 to 6. Without "期" the whole text must be the number,
  // and the band is then 0 to 0.
  const size_t at = text.find("期");
  if (!qor::StrToInt32(qor::Trim(at == std::string::npos ? text : text.substr(0, at)), band.Issues)) return false;
  if (Contains(text, "冷号")) {
    band.LowPct = 0;
    band.HighPct = 6;
  } else if (Contains(text, "温号")) {
    band.LowPct = 7;
    band.HighPct = 12;
  } else if (Contains(text, "热号")) {
    band.LowPct = 13;
    band.HighPct = 100;
  } else {
    band.LowPct = 0;
    band.HighPct = 0;
  }
  return true;
}

// Keeps recs sorted by key as text, which the search relies on: "10" stands before "2".
void CountHistogramValue(TArrStatRec& recs, int32_t value) {
  const std::string key = std::to_string(value);
  auto it = std::find_if(recs.begin(), recs.end(), [&](const TStatRec& r) { return r.Key >= key; });
  if (it != recs.end() && it->Key == key) {
    ++it->Value;
    return;
  }
  TStatRec r;
  r.Key = key;
  r.Value = 1;
  recs.insert(it, std::move(r));
}

TCondChart BuildCondChart(const TCondChartArgs& args, const TArrIssue& history, const std::string& lower,
                          IDrawSource& draws) {
  TCondChart chart;
  const int positions = std::max(args.Info.PosCount(), 0);
  // At least 8 lines exist whatever the number of positions, so the second series can be written
  // to Lines[1] without a check.
  chart.Lines.resize(static_cast<size_t>(std::max(8, positions)));
  const int32_t code = args.Code;

  TBandSpec band;
  std::optional<TCodeShotSet> shot;
  // Settings are parsed before the walk; a text that does not parse returns a chart with Ended set
  // and no records.
  if (code == ccBandHits && !ParseBandText(args.Mask, band)) {
    chart.Ended = true;
    return chart;
  }
  if (code == ccInherited) {
    shot = TQorFunc::ParseHisCondLine(args.Mask + ":0-5", draws, args.Info.LotteryID, args.CurIssue);
    if (!shot) {
      chart.Ended = true;
      return chart;
    }
  }
  const bool parityRule = Contains(args.Caption, "奇偶过滤");
  const bool swingRule = Contains(args.Caption, "振幅过滤");
  const bool missCode = code == ccPosMissTotal || code == ccDigitMissTotal;

  drawcalc::TMissWalker walker(positions);  // omission rows of the drawn issues walked so far
  std::vector<std::string> drawn;           // drawn results walked so far, ascending
  const TArrCodeIntArr noRows;
  int64_t sum = 0;
  int rows = 0;
  int32_t previous = 0;
  int32_t minValue = 100, maxValue = 0;
  bool any = false;

  for (size_t i = 0; i < history.size(); ++i) {
    const TLotIssueInfo& draw = history[i];
    const std::string result = qor::Trim(draw.Result);
    // Issues compare as text, so they follow time only when their numbers have equal length. Draws
    // before lower are not charted but still feed the omission rows and the drawn list below.
    const bool inRange = !result.empty() && draw.Issue >= lower;
    if (inRange) {
      // "2024001" is labelled "24001"; an issue of two characters or fewer gets an empty label.
      const std::string label = draw.Issue.size() > 2 ? draw.Issue.substr(2) : std::string();
      int32_t v = 0;
      std::optional<int32_t> second;  // the value drawn on the second series
      if (code >= 1 && code <= 500) {
        v = args.Mask.empty() ? TQorFunc::GetConditionValue(code, result)
                              : TQorFunc::GetConditionValueMasked(code, result, args.Mask);
      } else if (missCode) {
        // The rows of the issue before, as stored after it was drawn; none when it was not drawn.
        const bool prevDrawn = i > 0 && !qor::Trim(history[i - 1].Result).empty();
        v = TQorFunc::GetMissTotal(prevDrawn ? walker.Rows() : noRows, code, args.Mask, result);
      } else if (code == ccBandHits) {
        // The newest results are taken from the back of the list, fewer when history is short:
        // with 5 drawn and Issues 3, the fifth, fourth and third are passed in that order.
        const size_t take = std::min(drawn.size(), static_cast<size_t>(std::max(band.Issues, 0)));
        const std::vector<std::string> before(drawn.rbegin(), drawn.rbegin() + static_cast<std::ptrdiff_t>(take));
        const std::string digits = BandDigits(before, positions, band);
        v = TQorResult::CountInCompound(result, digits);
        second = TChipResult::DigitCount(digits);
      } else if (code == ccInherited) {
        // An offset of 1 refers to the history entry just before this one. A reference before the
        // start of history, or one without a result, gives the value 0.
        const int64_t back = static_cast<int64_t>(i) - shot->IssueOffset;
        const std::string reference =
            shot->IssueOffset >= 0 && back >= 0 ? qor::Trim(history[static_cast<size_t>(back)].Result) : std::string();
        v = reference.empty() ? 0 : ShotValue(*shot, reference, result);
      } else if (code == ccCodeAll) {
        // Position 1 travels through v and reaches Lines[0] after the loop; the others go straight
        // to their lines, so the caption rules below do not touch them.
        v = DigitOrZero(result, 1);
        for (int k = 2; k <= positions; ++k) chart.Lines[k - 1].push_back({label, DigitOrZero(result, k)});
      } else if (code > ccCodePos && code <= ccCodePos + 9) {
        v = DigitOrZero(result, code - ccCodePos);
      } else if (code > ccCodeOdd && code <= ccCodeOdd + 9) {
        const int d = DigitOrZero(result, code - ccCodeOdd);
        v = d % 2;
        second = d;
      } else if (code > ccCodeBig && code <= ccCodeBig + 9) {
        const int d = DigitOrZero(result, code - ccCodeBig);
        // Integer division gives 0 for digits 0 to 4 and 1 for 5 to 9.
        v = d / 5;
        second = d;
      } else if (code > ccCodePrime && code <= ccCodePrime + 9) {
        const int d = DigitOrZero(result, code - ccCodePrime);
        v = IsPrimeDigit(d) ? 1 : 0;
        second = d;
      } else if (code == ccValueIntf) {
        v = args.ValueIntf ? args.ValueIntf->ItemValue(result) : 0;
        second = v;
      }
      // Stored before the caption rules run, so the second series keeps the unreshaped value.
      if (second) chart.Lines[1].push_back({label, *second});

      // Testing against 0 also maps negative odd values to 1, as -3 % 2 is -1.
      if (parityRule) v = v % 2 != 0 ? 1 : 0;
      if (swingRule) {
        // raw saves the value before v becomes a difference, so the next draw is compared with the
        // value itself: after a 7, values 4 and 9 give 3 and 5.
        const int32_t raw = v;
        v = std::abs(v - previous);
        previous = raw;
      }

      switch (args.ShowMode) {
        case smHistogram:
          CountHistogramValue(chart.Recs, v);
          break;
        case smTable: {
          TStatRec r;
          r.Key = draw.Issue;
          r.Value = v;
          r.Draw = result;
          chart.Recs.push_back(std::move(r));
          break;
        }
        default: {
          TStatRec r;
          r.Key = label;
          r.Value = v;
          chart.Recs.push_back(std::move(r));
        }
      }
      sum += v;
      ++rows;
      // The first value replaces the starting 100 and 0; otherwise a minimum above 100 or a
      // maximum below 0 would be missed.
      minValue = any ? std::min(minValue, v) : v;
      maxValue = any ? std::max(maxValue, v) : v;
      any = true;
    }
    // Fed only after the value is taken; feeding earlier would let a draw count in its own
    // omission rows or band.
    if (!result.empty()) {
      if (missCode) walker.Feed(result);
      if (code == ccBandHits) drawn.push_back(result);
    }
  }

  // With no draw in range the limits stay at 100 and 0, and the average is 0 without a division.
  chart.MinValue = any ? minValue : 100;
  chart.MaxValue = any ? maxValue : 0;
  chart.AvgValue = rows > 0 ? static_cast<double>(sum) / rows : 0.0;
  // Lines[0] is copied from the records, so it shows the values after the caption rules.
  if (args.ShowMode == smTrend) {
    for (const auto& r : chart.Recs) chart.Lines[0].push_back({r.Key, r.Value});
  } else {
    // Drops the points gathered during the walk but keeps the number of lines.
    chart.Lines.assign(chart.Lines.size(), TChartLine{});
  }
  return chart;
}
