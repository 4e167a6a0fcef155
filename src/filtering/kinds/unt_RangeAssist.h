// ProposeRanges: the range proposal that the built-in kinds' BatchAssist share. For every
// condition line it counts the line's value on each draw of the batch set in a histogram of
// the values 0 to 252 and rewrites the line's range to the span that covers the set's
// OverlayRate of the draws (TCPBaseFunc::GetCoverRange).
//
// A kind prepares its lines first (BatchAssist: FilterStr := the lines, Prepare), then hands
// ProposeRanges its own value rule:
//
//     lines = Lines;  // line i is condition i
//     return qor::ProposeRanges(lines, set, qor::TRangePlace::AfterSecondColon,
//                               [&](size_t i, size_t j) { return ValueOf(Conds[i], set.DrawList[j]); });
//
// The logic shows no cursor; the dialog that starts the assistant does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "unt_Filter_Base.h"

namespace qor {

// The histogram's size: values 0 to 252. A value outside is counted in no bucket.
inline constexpr size_t RangeBuckets = 253;

// Where the proposed range replaces the line's text.
enum class TRangePlace {
  AfterFirstColon,   // "mask:min-max", "codes:min-max"
  AfterSecondColon,  // "K|mask:name:min-max"
};

// The value of line i on draw j of the set (j indexes set.DrawList).
using TRangeValue = std::function<int32_t(size_t line, size_t draw)>;

// Rewrites the range of every line whose draws give a range; answers how many were rewritten.
// The draws walked are the first min(DrawList, DrawArray) of the set; none rewrites nothing.
// A line without the colon its place needs is left as it is.
int32_t ProposeRanges(std::vector<std::string>& lines, const TBatFltSet& set, TRangePlace place,
                      const TRangeValue& value);

// How many draws of the set a proposal walks.
size_t RangeDrawCount(const TBatFltSet& set);

}  // namespace qor
