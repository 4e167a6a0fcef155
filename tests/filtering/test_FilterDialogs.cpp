// FilterDialogs: a kind's Setup reaches its dialog only through a registered runner.
#include <gtest/gtest.h>

#include "unt_FilterDialogs.h"
#include "unt_Filter_Base.h"

namespace {

TEST(FilterDialogs, RunnerStoresTextOnlyWhenAccepted) {
  TFilter f;
  f.FilterStr = "old";
  EXPECT_FALSE(FilterDialogs().Has("测试过滤"));
  EXPECT_FALSE(FilterDialogs().Run("测试过滤", f));  // no runner: false, text kept
  EXPECT_EQ(f.FilterStr, "old");

  bool accept = true;
  FilterDialogs().Set("测试过滤", [&](TFilter& t) {
    if (!accept) return false;
    t.FilterStr = "new";
    return true;
  });
  EXPECT_TRUE(FilterDialogs().Has("测试过滤"));
  EXPECT_TRUE(FilterDialogs().Run("测试过滤", f));
  EXPECT_EQ(f.FilterStr, "new");

  accept = false;
  f.FilterStr = "kept";
  EXPECT_FALSE(FilterDialogs().Run("测试过滤", f));
  EXPECT_EQ(f.FilterStr, "kept");

  FilterDialogs().Remove("测试过滤");
  EXPECT_FALSE(FilterDialogs().Has("测试过滤"));
}

TEST(FilterDialogs, RunnerMayOpenAnotherKindsDialog) {
  // A dialog that opens another kind's dialog must not deadlock on the table.
  TFilter f;
  FilterDialogs().Set("内层", [](TFilter& t) {
    t.FilterStr += "inner";
    return true;
  });
  FilterDialogs().Set("外层", [](TFilter& t) { return FilterDialogs().Run("内层", t); });
  EXPECT_TRUE(FilterDialogs().Run("外层", f));
  EXPECT_EQ(f.FilterStr, "inner");
  FilterDialogs().Remove("内层");
  FilterDialogs().Remove("外层");
}

}  // namespace
