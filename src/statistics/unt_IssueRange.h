// The issue range of the statistics windows: two pickers over the issue list of the current
// lottery, newest first (index 0 the newest). Every issue-range picker of the program takes its
// default selection from DefaultIssueRange, so they all agree.
#pragma once
#include <string>
#include <vector>

struct TIssueRangeIdx {
  int Min = -1;  // lower end (older issue, larger index); -1 without a selection
  int Max = -1;  // upper end (newer issue, smaller index)
};

// Upper end: the entry after curIssue (the newest drawn issue before the current one), the first
// entry when curIssue is not in the list; lower end: defaultIssues - 1 entries further on, the
// last entry when the list is shorter. Both -1 for an empty list.
TIssueRangeIdx DefaultIssueRange(const std::vector<std::string>& newestFirst, const std::string& curIssue,
                                 int defaultIssues);

enum class TIssueRangeCmd {
  Zoom,    // narrow by one issue at each end
  UnZoom,  // widen by one issue at each end
  Pri,     // shift one issue newer
  Next,    // shift one issue older
};

// Applies a range command to the indexes of a list of count entries; answers whether the range
// is to be refreshed.
bool MoveIssueRange(TIssueRangeIdx& range, int count, TIssueRangeCmd cmd);
