/*
 * Turns each line's values over the draws into a histogram and writes the covering range back into
 * the line's text. The caller supplies the values by index, so line i must be the condition its
 * rule knows as i.
 */
#include "unt_RangeAssist.h"

#include <algorithm>
#include <array>

#include "unt_CPShareFunc.h"

namespace qor {

size_t RangeDrawCount(const TBatFltSet& set) {
  return std::min(set.DrawList.size(), set.DrawArray.size());
}

int32_t ProposeRanges(std::vector<std::string>& lines, const TBatFltSet& set, TRangePlace place,
                      const TRangeValue& value) {
  std::array<int32_t, RangeBuckets> counts{};
  const size_t draws = RangeDrawCount(set);
  int32_t rewritten = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    counts.fill(0);
    for (size_t j = 0; j < draws; ++j) {
      const int32_t v = value(i, j);
      if (v >= 0 && v < static_cast<int32_t>(counts.size())) ++counts[static_cast<size_t>(v)];
    }
    const std::string range = TCPBaseFunc::GetCoverRange(counts, false, set.OverlayRate);
    if (range.empty()) continue;
    std::string& line = lines[i];
    size_t colon = line.find(':');
    if (colon != std::string::npos && place == TRangePlace::AfterSecondColon) colon = line.find(':', colon + 1);
    if (colon == std::string::npos) continue;
    // All text after the colon is replaced, so with the range 0-1 the line K|12:0-5 becomes
    // K|12:0-1.
    line.replace(colon + 1, std::string::npos, range);
    ++rewritten;
  }
  return rewritten;
}

}  // namespace qor
