/*
 * Turns filter conditions, drawn issues and dialog inputs into plain values and HTML text that a
 * window can show. For the tolerance table, a counter built from one filter or a whole set goes to
 * WalkErrors, whose per-draw values and extremes then feed ErrTableRows, ErrHistogram and
 * RangeAnswer. The remaining functions order issue ranges, fill the batch settings and check
 * imported bets. Nothing here keeps state between calls, but the counters refer to the filter or
 * set they were made from.
 */
#include "unt_FltAssistant.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Unit_LotFunc.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_QorFunc.h"
#include "unt_StatPage.h"
#include "unt_TextUtil.h"

namespace fltassist {

namespace {
constexpr size_t MaxMaskLength = 100;
constexpr int32_t InheritedCode = 552;  // 遗传号码过滤: its mask is the whole history line
constexpr int32_t ChartCodeBase = 10000;
constexpr int32_t ValueIntfCode = 30000;
constexpr int32_t MatchIntfCode = 30;
// A filter that cannot judge a bet answers this; the walk counts it as one line.
constexpr int32_t NoJudgement = 999999;
constexpr int32_t MaxHistogramValue = 500;

std::string HeaderRow(const std::string& caption) {
  const auto cell = [](const std::string& text) { return "<td><b>" + text + "</b></td>"; };
  return "<tr align=\"center\" bgcolor=\"#F3F3F3\">" + cell("期号") + cell("开奖结果") +
         cell(qorstat::HtmlEscape(caption)) + "</tr>\r\n";
}
}  // namespace

TAssistCond AssistCondition(const std::string& name, const std::string& condition, bool valueIntf, bool matchIntf) {
  TAssistCond c;
  c.FltName = name + " (" + condition + ")";
  c.StatCaption = name + "-" + condition;
  c.StatCond = condition.empty() ? name : condition;
  std::string condName = condition;
  c.StatMask = condition;
  if (const size_t colon = condition.find(':'); colon != std::string::npos) {
    // Only the first colon splits: "a:b:c" gives the name "a" and the mask "b:c", the mask being
    // cut to 100 bytes.
    condName = condition.substr(0, colon);
    c.StatMask = condition.substr(colon + 1, MaxMaskLength);
  }
  int32_t code = TQorFunc::GetConditionCode(condName);
  // A dialog may pass only a mask or a feature string; its caption names the condition.
  if (code < 0) code = TQorFunc::GetConditionCode(name);
  // Puts back the full text, undoing both the split at the colon and the length cut.
  if (code == InheritedCode) c.StatMask = condition;
  c.StatCode = code;
  // Zero and negative codes pass through unshifted; 552, for example, becomes 10552.
  if (code > 0) c.StatCode = code + ChartCodeBase;
  // These overrides come after the lookup, so they apply even when no code was found; the order of
  // the two lines decides which flag wins.
  if (valueIntf) c.StatCode = ValueIntfCode;
  if (matchIntf) c.StatCode = MatchIntfCode;
  return c;
}

std::string RangeAnswer(int32_t minValue, int32_t maxValue) {
  // A walk without draws keeps its starting values 99999 and -99999, which lands here.
  if (minValue > maxValue) return {};
  return std::to_string(minValue) + "-" + std::to_string(maxValue);
}

std::string IssueLabelOf(std::string_view issue) {
  // "2024001" becomes "24001"; an issue of two characters or fewer gives an empty label.
  return std::string(issue.size() > 2 ? issue.substr(2) : std::string_view());
}

TErrCounter OneFilterCounter(TFilter& filter) {
  // The filter is captured by reference and must outlive the returned counter.
  return [&filter](std::string_view result, std::string_view issue) { return filter.CountValue(result, 1, issue); };
}

TErrCounter TotalCounter(const TFilterFactoryBase& set) {
  // Holds a reference to the set, so the set must outlive the counter, and later changes to the
  // set show up in the next count.
  return [&set](std::string_view result, std::string_view) {
    int32_t sum = 0;
    for (int i = 0; i < set.Count(); ++i) {
      // A filter the user chose to leave out of the run is left out here too.
      if (set.IgnoredInRun(i)) continue;
      const int32_t v = set.Items(i)->CheckChipEx(result);
      // Without the substitution a single unjudged bet would swamp the sum: answers of 2, 999999
      // and 0 add up to 3.
      sum += v == NoJudgement ? 1 : v;
    }
    return sum;
  };
}

TErrWalk WalkErrors(const TArrIssue& draws, const TErrCounter& count) {
  TErrWalk walk;
  walk.IssueVals.reserve(draws.size());
  for (const TLotIssueInfo& d : draws) {
    const std::string result = qor::Trim(d.Result);
    // Draws without a result add no row, so they affect neither the extremes nor the divisor of
    // the average.
    if (result.empty()) continue;
    const std::string issue = qor::Trim(d.Issue);
    const int32_t errors = count(result, issue);
    walk.MinValue = std::min(walk.MinValue, errors);
    walk.MaxValue = std::max(walk.MaxValue, errors);
    walk.IssueVals.push_back({IssueLabelOf(issue), result, errors});
  }
  return walk;
}

std::string AverageText(int64_t sum, int64_t count) {
  if (count <= 0) count = 1;
  // Works in whole ten-thousandths to avoid floating point: 2 / 3 becomes 20000 / 3, rounded to
  // 6667 and printed as "0.6667".
  const int64_t scaled = qor::RoundDivHalfEven(sum * 10000, count);
  const int64_t magnitude = scaled < 0 ? -scaled : scaled;
  char buf[32];
  // The sign is printed separately because the integer part alone can lose it: -5000 has the
  // quotient 0 but must read "-0.5".
  std::snprintf(buf, sizeof buf, "%s%lld.%04lld", scaled < 0 ? "-" : "", static_cast<long long>(magnitude / 10000),
                static_cast<long long>(magnitude % 10000));
  // Four decimals are always printed, so stripping zeros stops at the point at the latest:
  // "10.0000" becomes "10." and then "10", never "1".
  std::string text = buf;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string ErrTableRows(const TArrIssueVal& vals, const std::string& caption, int32_t minValue, int32_t maxValue) {
  const std::string header = HeaderRow(caption);
  std::string html = header;
  int64_t sum = 0;
  for (const TIssueVal& v : vals) {
    sum += v.Errors;
    html += "<tr><td>" + qorstat::HtmlEscape(v.IssueLabel) + "</td><td>" + qorstat::HtmlEscape(v.Draw) +
            "</td><td><font color=\"#FF0000\">" + std::to_string(v.Errors) + "</font></td></tr>\r\n";
  }
  html += header;
  // The extremes are printed as the caller passed them, while the average comes from the rows;
  // with no rows it reads "0".
  html += "<tr><td><b>合计</b></td><td colspan=\"2\"><font color=\"#000080\">最小值：" + std::to_string(minValue) +
          ", 最大值：" + std::to_string(maxValue) + ", 平均值：" + AverageText(sum, static_cast<int64_t>(vals.size())) +
          "</font></td></tr>\r\n";
  return html;
}

std::vector<std::pair<int32_t, int32_t>> ErrHistogram(const TArrIssueVal& vals) {
  // One slot more than the maximum, so that 500 itself has a place; values outside 0..500 are left
  // out of the counts.
  std::array<int32_t, MaxHistogramValue + 1> counts{};
  for (const TIssueVal& v : vals)
    if (v.Errors >= 0 && v.Errors <= MaxHistogramValue) ++counts[static_cast<size_t>(v.Errors)];
  std::vector<std::pair<int32_t, int32_t>> bars;
  for (int32_t value = 0; value <= MaxHistogramValue; ++value)
    if (counts[static_cast<size_t>(value)] > 0) bars.emplace_back(value, counts[static_cast<size_t>(value)]);
  return bars;
}

int64_t OverlayRateOf(int percent) {
  // Widened before multiplying, so a large percent cannot overflow int.
  return static_cast<int64_t>(percent) * 100;
}

std::pair<std::string, std::string> OrderedIssues(const std::string& first, const std::string& second) {
  std::string a = qor::Trim(first);
  std::string b = qor::Trim(second);
  if (a > b) std::swap(a, b);
  return {a, b};
}

TArrIssue BatFltGridRows(const TArrIssue& ascending, const std::string& issueMin, const std::string& issueMax) {
  const std::string first = qor::Trim(issueMin);
  const std::string second = qor::Trim(issueMax);
  // Two equal issues count as not forward; both bounds are then the same text, so the range still
  // holds that issue.
  const bool forward = first < second;
  const std::string& lower = forward ? first : second;
  const std::string& upper = forward ? second : first;
  TArrIssue rows;
  for (const TLotIssueInfo& d : ascending)
    if (!qor::TrimView(d.Result).empty() && d.Issue >= lower && d.Issue <= upper) rows.push_back(d);
  // The rows were gathered in ascending order, so reversing them puts the newest first.
  if (!forward) std::reverse(rows.begin(), rows.end());
  return rows;
}

void FillBatFltSet(TBatFltSet& set, const std::vector<std::string>& draws, bool deleteSup, int percent,
                   const std::string& issueMin, const std::string& issueMax) {
  set.DrawList = draws;
  set.DeleteSup = deleteSup;
  set.OverlayRate = OverlayRateOf(percent);
  std::tie(set.IssueMin, set.IssueMax) = OrderedIssues(issueMin, issueMax);
  // Replaces all earlier entries with default ones, one for each draw in DrawList.
  set.DrawArray.assign(set.DrawList.size(), TByteArrayChip());
}

bool ImportChipLines(const std::vector<std::string>& lines, int count, std::vector<std::string>& kept,
                     std::string& badLine) {
  kept.clear();
  badLine.clear();
  // A count of zero or less succeeds with nothing kept.
  if (count <= 0) return true;
  for (const std::string& line : lines) {
    // Length is tested before content, so lines of another length are skipped even when they hold
    // letters. With count 3, "12" and "abcd" are passed over, "123" is kept and "12a" ends the
    // import.
    if (line.size() != static_cast<size_t>(count)) continue;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      badLine = line;
      // Discards the good lines gathered so far, so a failed import never hands over a partial
      // list.
      kept.clear();
      return false;
    }
    kept.push_back(line);
  }
  return true;
}

}  // namespace fltassist
