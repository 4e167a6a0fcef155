// The default issue range and the range commands.
#include <gtest/gtest.h>

#include "unt_IssueRange.h"

namespace {

std::vector<std::string> Issues(int count) {
  std::vector<std::string> list;  // newest first
  for (int k = 0; k < count; ++k) list.push_back(std::to_string(2009100 - k));
  return list;
}

TEST(IssueRange, DefaultSelection) {
  struct Case {
    int Count;
    std::string Cur;
    int Default;
    int Min, Max;
  };
  const std::vector<Case> cases = {
      {50, "2009100", 30, 30, 1},  // current issue first: the range starts after it
      {50, "2009090", 30, 40, 11},
      {50, "2008001", 30, 29, 0},  // not in the list: the first entry is the upper end
      {50, "", 30, 29, 0},
      {10, "2009100", 30, 9, 1},  // shorter than the default range: the last entry is the
                                  // lower end
      {10, "2009091", 30, 9, 9},  // current issue last: the upper end stays on it
      {1, "2009100", 30, 0, 0},
      {0, "2009100", 30, -1, -1},
      {50, "2009100", 1, 1, 1},
      {50, "2009100", 0, 0, 1},  // a range of no issues cannot reach past the list
  };
  for (const auto& c : cases) {
    const TIssueRangeIdx r = DefaultIssueRange(Issues(c.Count), c.Cur, c.Default);
    EXPECT_EQ(r.Min, c.Min) << c.Count << " " << c.Cur << " " << c.Default;
    EXPECT_EQ(r.Max, c.Max) << c.Count << " " << c.Cur << " " << c.Default;
  }
}

TEST(IssueRange, Commands) {
  struct Case {
    TIssueRangeCmd Cmd;
    int Min, Max;
    int NewMin, NewMax;
    bool Refresh;
  };
  const int count = 10;
  const std::vector<Case> cases = {
      {TIssueRangeCmd::Zoom, 6, 2, 5, 3, true},
      {TIssueRangeCmd::Zoom, 3, 3, 3, 3, false},  // nothing left to narrow
      {TIssueRangeCmd::Zoom, 2, 4, 4, 4, false},
      {TIssueRangeCmd::Zoom, 0, 0, 0, 0, false},
      {TIssueRangeCmd::UnZoom, 6, 2, 7, 1, true},
      {TIssueRangeCmd::UnZoom, 9, 0, 9, 0, true},  // both ends at the list's ends
      {TIssueRangeCmd::Pri, 6, 2, 5, 1, true},
      {TIssueRangeCmd::Pri, 5, 0, 5, 0, true},  // already at the newest issue
      {TIssueRangeCmd::Next, 6, 2, 7, 3, true},
      {TIssueRangeCmd::Next, 9, 4, 9, 4, true},  // already at the oldest issue
  };
  for (const auto& c : cases) {
    TIssueRangeIdx r{c.Min, c.Max};
    EXPECT_EQ(MoveIssueRange(r, count, c.Cmd), c.Refresh) << static_cast<int>(c.Cmd) << " " << c.Min << "," << c.Max;
    EXPECT_EQ(r.Min, c.NewMin) << static_cast<int>(c.Cmd) << " " << c.Min << "," << c.Max;
    EXPECT_EQ(r.Max, c.NewMax) << static_cast<int>(c.Cmd) << " " << c.Min << "," << c.Max;
  }
  TIssueRangeIdx none;
  EXPECT_FALSE(MoveIssueRange(none, 0, TIssueRangeCmd::UnZoom));
}

}  // namespace
