/*
 * Counts how many bets of a result file take each value of one condition and turns the counts into
 * an HTML page. CountDistribution fills a TDistribution in one pass over the file,
 * DistributionRows makes table rows from it, and FillStatTemplate puts rows and time into the
 * template.
 */
#include "unt_ResultDist.h"

#include <cstdio>

#include "unt_BatchFltRun.h"
#include "unt_ChipResult.h"
#include "unt_QorFunc.h"
#include "unt_StatPage.h"

const std::vector<std::string>& ResultStatPages() {
  static const std::vector<std::string> pages = {
      "奇号个数",     "偶号个数",     "质号个数",     "大号个数",     "小号个数",     "大奇号个数",  "小奇号个数",
      "大偶号个数",   "小偶号个数",   "号码和值",     "奇号和值",     "偶号和值",     "质号和值",    "小号和值",
      "大号和值",     "除3余数和值",  "除4余数和值",  "除5余数和值",  "除6余数和值",  "除7余数和值", "除8余数和值",
      "0路和值",      "1路和值",      "2路和值",      "升连号个数",   "降连号个数",   "奇连号个数",  "偶连号个数",
      "最大号码连续", "最大奇号连续", "最大偶号连续", "最大小号连续", "最大大号连续", "断点数",      "奇偶断点",
      "大小断点",     "邻号间距和",   "数字AC值",     "最大号码",     "最小号码",     "极号间距",    "重号个数"};
  return pages;
}

TDistribution CountDistribution(const std::string& file, int32_t code, std::string_view mask) {
  TDistribution d;
  TChipFileHeader header;
  // An empty file, with count and length both 0, skips the result check. An unreadable header is
  // left for the reader below to refuse.
  if (ReadChipHeader(file, header) && (header.RecordCount != 0 || header.RecordLen != 0)) {
    const std::string refusal = CheckResultHeader(file);
    if (!refusal.empty()) throw EChipFileError(refusal);
  }
  TChipReader reader(file, TCountWord::Records);
  // Includes bets whose value falls outside the columns, so the shares refer to the whole result.
  d.RecCount = static_cast<int32_t>(reader.Count());
  std::string_view rec;
  int32_t* counts = d.ValueCounts.data();
  // lo starts at 255 and hi at -40, so the first value counted sets both.
  int32_t lo = d.MinVal, hi = d.MaxVal;
  while (reader.Next(rec)) {
    const int32_t v = TQorFunc::GetConditionValueMasked(code, TrimView(rec), mask);
    if (v < StatMinValue || v > StatMaxValue) continue;
    // The offset moves -40 to index 0, so value 3 is counted at index 43; the range check above
    // keeps the index inside the array.
    ++counts[v - StatMinValue];
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  d.MinVal = lo;
  d.MaxVal = hi;
  return d;
}

std::string DistributionRows(std::string_view caption, const TDistribution& d) {
  const std::string label = "<td nowrap><b>";
  std::string values = "<tr align=center>" + label + qorstat::HtmlEscape(caption) + "</b></td>";
  std::string counts = "<tr align=center>" + label + "结果注数</b></td>";
  std::string shares = "<tr align=center>" + label + "百分比(%)</b></td>";
  // When nothing was counted MinVal exceeds MaxVal, and the rows hold only their label and total.
  for (int32_t v = d.MinVal; v <= d.MaxVal; ++v) {
    values += "<td>" + std::to_string(v) + "</td>";
    counts += "<td>" + std::to_string(d.Count(v)) + "</td>";
    // 5 of 8 bets give 62.5; an empty result gives 0 instead of a division by zero.
    const double share = d.RecCount > 0 ? d.Count(v) * 100.0 / d.RecCount : 0.0;
    shares += "<td>" + qorstat::FormatFloat(share, 2) + "</td>";
  }
  values += "<td nowrap>合计</td></tr>\r\n";
  counts += "<td nowrap>" + std::to_string(d.RecCount) + "</td></tr>\r\n";
  shares += "<td nowrap>100.00</td></tr>\r\n";
  return values + counts + shares;
}

std::string FormatUpdateTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string FillStatTemplate(std::string_view tmpl, std::string_view caption, std::string_view content,
                             std::string_view updateTime) {
  // The time first, so that a caption or content holding the mark is never touched.
  std::string page(tmpl);
  const size_t at = page.find("#updatetime#");
  // 12 is the length of the mark "#updatetime#"; the two must change together.
  if (at != std::string::npos) page.replace(at, 12, updateTime);
  return qorstat::FillTemplate(page, caption, content, false);
}
