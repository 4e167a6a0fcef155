// The batch assist of the plug-ins whose lines end in a range: each condition line's value is
// counted over the draws of the set, and the line's range is replaced by the one that covers
// the set's share of them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "unt_CPShareFunc.h"
#include "unt_Filter_Base.h"

namespace qorplugin {

// lines: the caller's list (tolerance lines on top are kept); condLines: the filter's prepared
// condition lines; value(i, draw): line i's value of a draw (values outside 0 to size - 1
// count nowhere); rewrite(line, range): the line with its range replaced, false to leave it.
// Answers the number of rewritten lines.
template <class TValue, class TRewrite>
int32_t AssistRanges(std::vector<std::string>& lines, const std::vector<std::string>& condLines, const TBatFltSet& set,
                     size_t size, TValue value, TRewrite rewrite) {
  if (size == 0) return 0;
  if (lines.size() < condLines.size()) lines = condLines;
  const size_t offset = lines.size() - condLines.size();
  const size_t draws = set.DrawArray.size() < set.DrawList.size() ? set.DrawArray.size() : set.DrawList.size();
  std::vector<int32_t> histogram(size);
  int32_t rewritten = 0;
  for (size_t i = 0; i < condLines.size(); ++i) {
    std::fill(histogram.begin(), histogram.end(), 0);
    for (size_t j = 0; j < draws; ++j) {
      const int32_t v = value(i, set.DrawList[j]);
      if (v >= 0 && static_cast<size_t>(v) < size) ++histogram[static_cast<size_t>(v)];
    }
    const std::string text = TCPBaseFunc::GetCoverRange(histogram, false, set.OverlayRate);
    if (!text.empty() && rewrite(lines[i + offset], text)) ++rewritten;
  }
  return rewritten;
}

}  // namespace qorplugin
