// The bet-result distribution "投注结果分布" without its window: the conditions of its pages,
// the count of the current result file's bets per value of one condition under a position
// mask, and the page's rows and template.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* StatNoResultText = "投注结果为空，请先进行投注操作！";
inline constexpr int32_t StatMinValue = -40;
inline constexpr int32_t StatMaxValue = 255;

// The 42 condition names of the pages, in page order.
const std::vector<std::string>& ResultStatPages();

struct TDistribution {
  int32_t RecCount = 0;
  // The smallest and largest value counted; MinVal > MaxVal when nothing was counted.
  int32_t MinVal = StatMaxValue;
  int32_t MaxVal = StatMinValue;
  std::array<int32_t, StatMaxValue - StatMinValue + 1> ValueCounts{};
  int32_t Count(int32_t v) const { return ValueCounts[static_cast<size_t>(v - StatMinValue)]; }
};

// Streams the result file: one GetConditionValueMasked per bet. A value outside -40..255 is
// counted in no column. Throws EChipFileError for a missing or damaged file.
TDistribution CountDistribution(const std::string& file, int32_t code, std::string_view mask);

// The three rows of the page: the values, "结果注数" and "百分比(%)", each with its total.
std::string DistributionRows(std::string_view caption, const TDistribution& d);

// "yyyy-mm-dd hh:nn:ss" in local time.
std::string FormatUpdateTime(std::time_t t);
// The template with "#caption#", "#content#" and "#updatetime#" replaced (each its first occurrence).
std::string FillStatTemplate(std::string_view tmpl, std::string_view caption, std::string_view content,
                             std::string_view updateTime);
