/*
 * Works out and then shifts a pair of indexes into a newest-first issue list. DefaultIssueRange
 * sets the pair and MoveIssueRange edits it in place. Because index 0 is the newest issue,
 * widening raises Min and lowers Max.
 */
#include "unt_IssueRange.h"

#include <algorithm>

TIssueRangeIdx DefaultIssueRange(const std::vector<std::string>& newestFirst, const std::string& curIssue,
                                 int defaultIssues) {
  TIssueRangeIdx r;
  const int count = static_cast<int>(newestFirst.size());
  if (count == 0) return r;
  const int last = count - 1;
  const auto it = std::find(newestFirst.begin(), newestFirst.end(), curIssue);
  // With 10 issues, curIssue at index 4 and defaultIssues 3, Max becomes 5 and Min 7. When
  // curIssue is the oldest entry, Max stays on it.
  r.Max = it == newestFirst.end() ? 0 : std::min(static_cast<int>(it - newestFirst.begin()) + 1, last);
  r.Min = std::clamp(r.Max + defaultIssues - 1, 0, last);
  return r;
}

bool MoveIssueRange(TIssueRangeIdx& range, int count, TIssueRangeCmd cmd) {
  const int last = count - 1;
  if (count <= 0 || range.Min < 0 || range.Max < 0) return false;
  switch (cmd) {
    case TIssueRangeCmd::Zoom:
      if (range.Min <= range.Max) {
        range.Min = range.Max;
        return false;
      }
      if (range.Min > 0) --range.Min;
      if (range.Max < last) ++range.Max;
      return true;
    case TIssueRangeCmd::UnZoom:
      if (range.Max > 0) --range.Max;
      if (range.Min < last) ++range.Min;
      return true;
    case TIssueRangeCmd::Pri:
      // At the newest issue neither end moves, so the range keeps its width.
      if (range.Max > 0) {
        --range.Max;
        if (range.Min > 0) --range.Min;
      }
      return true;
    case TIssueRangeCmd::Next:
      if (range.Min < last) {
        ++range.Min;
        if (range.Max < last) ++range.Max;
      }
      return true;
  }
  return false;
}
