// TFilter / TSupFilter: tolerance mapping, range lines, condition text, storage form, debug.
#include <gtest/gtest.h>

#include <limits>

#include "filter_test_kinds.h"
#include "unt_Filter_Base.h"

namespace {

// Both tolerances of a filter, as a table row sets them.
struct TTol {
  bool ErrOn;
  int32_t ErrMin, ErrMax;
  bool SupOn;
  int32_t SupMin, SupMax;
};

void ApplyTol(TFilter& f, const TTol& t) {
  f.ErrOn = t.ErrOn;
  f.ErrMin = t.ErrMin;
  f.ErrMax = t.ErrMax;
  f.SupOn = t.SupOn;
  f.SupMin = t.SupMin;
  f.SupMax = t.SupMax;
}

struct MapCase {
  bool ErrOn;
  int32_t ErrMin, ErrMax;
  bool MapResult;
  int32_t Value, Expected;
};

TEST(FilterCheckChip, MapsThroughOwnTolerance) {
  const MapCase cases[] = {
      // 999999 passes unchanged whatever the tolerance
      {false, 0, 0, true, FilterDropAll, FilterDropAll},
      {true, 0, 0, true, FilterDropAll, FilterDropAll},
      {true, 0, 2000000, true, FilterDropAll, FilterDropAll},
      {true, 0, 0, false, FilterDropAll, FilterDropAll},
      // range 0 to 0
      {true, 0, 0, true, 0, 0},
      {true, 0, 0, true, 1, 1},
      // range 1 to 2: no violated line is outside too
      {true, 1, 2, true, 0, 1},
      {true, 1, 2, true, 1, 0},
      {true, 1, 2, true, 2, 0},
      {true, 1, 2, true, 3, 1},
      // no own tolerance: any violation fails
      {false, 0, 0, true, 0, 0},
      {false, 0, 0, true, 1, 1},
      {false, 0, 0, true, 5, 1},
      // MapResult off: the raw count
      {true, 0, 0, false, 3, 3},
      {false, 0, 0, false, 2, 2},
      {false, 0, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    TFixedFilter f("f", c.Value);
    f.ErrOn = c.ErrOn;
    f.ErrMin = c.ErrMin;
    f.ErrMax = c.ErrMax;
    f.MapResult = c.MapResult;
    EXPECT_EQ(f.CheckChip("1234567"), c.Expected)
        << "ErrOn=" << c.ErrOn << " " << c.ErrMin << "-" << c.ErrMax << " Map=" << c.MapResult << " v=" << c.Value;
    if (c.MapResult) {
      EXPECT_EQ(f.MapValue(c.Value), c.Expected);
    }
  }
}

TEST(FilterBase, NewObjectState) {
  TSupFilter f;
  EXPECT_EQ(f.Name, "过滤");
  EXPECT_TRUE(f.MapResult);
  EXPECT_TRUE(f.FilterStr.empty());
  EXPECT_FALSE(f.InTotal || f.ErrOn || f.SupOn || f.LineSupOn);
  EXPECT_EQ(f.ErrMin + f.ErrMax + f.SupMin + f.SupMax + f.LineSupMin + f.LineSupMax, 0);
}

TEST(FilterBase, BareFilterRaisesOneAbstractErrorNamingTheFilter) {
  TFilter f;
  f.Name = "没有的过滤";
  try {
    f.Prepare();
    FAIL() << "Prepare of a bare filter must raise";
  } catch (const EAbstractError& e) {
    EXPECT_EQ(e.FilterName(), "没有的过滤");
    EXPECT_EQ(e.Operation(), "Prepare");
  }
  EXPECT_THROW(f.Reset(), EAbstractError);
  EXPECT_THROW(f.CheckChip("123"), EAbstractError);
  EXPECT_THROW(f.GetValueEx("123", "2024001"), EAbstractError);  // goes to GetValue
  TDebugResult r;
  EXPECT_THROW(f.Debug("123", false, r), EAbstractError);
  EXPECT_THROW(f.CallSetup(), EAbstractError);
  EXPECT_THROW(f.Available(), EAbstractError);
  std::vector<std::string> lines{"x"};
  TBatFltSet set;
  set.DrawList = {"1234567"};
  EXPECT_EQ(f.RunBatchAssist(lines, set), 0);  // BatchAssist is not abstract
}

struct RangeCase {
  const char* Line;
  bool Ok;
  bool On;  // flag afterwards (starts true for "kept" checks where noted)
  int32_t Min, Max;
};

TEST(FilterBase, SetToleranceReadsTheELine) {
  // Every case starts from ErrOn = true, 7-8 so that "left as it was" is visible.
  const RangeCase cases[] = {
      {"E|0-3", true, true, 0, 3},
      {"e|1-2", true, true, 1, 2},                    // lower-case e
      {"E#12-345", true, true, 12, 345},              // the separator character is anything
      {"E|0-12345678901", true, true, 0, 123456789},  // at most 9 characters of the upper bound
      {"E|5", false, true, 7, 8},                     // no "-": not a range line, flag untouched
      {"E-3", false, true, 7, 8},                     // "-" at position 2: empty lower bound
      {"E|-3", false, true, 7, 8},                    // "-" at position 3: empty lower bound
      {"X|0-3", false, false, 7, 8},                  // another letter clears the flag
      {"S|0-3", false, false, 7, 8},
      {"E|a-3", false, true, 7, 8},            // lower bound does not convert
      {"E|2-x", false, true, 2, 8},            // upper fails: the lower bound was read
      {"E|99999999999-1", false, true, 7, 8},  // beyond 32 bits
      {"E|2-3 ", false, true, 2, 8},           // trailing blank: no conversion
  };
  for (const auto& c : cases) {
    TSupFilter f;
    f.ErrOn = true;
    f.ErrMin = 7;
    f.ErrMax = 8;
    EXPECT_EQ(f.SetTolerance(c.Line), c.Ok) << c.Line;
    EXPECT_EQ(f.ErrOn, c.On) << c.Line;
    EXPECT_EQ(f.ErrMin, c.Min) << c.Line;
    EXPECT_EQ(f.ErrMax, c.Max) << c.Line;
  }
}

TEST(FilterBase, ParseRangeComparesTheLetterWithoutCase) {
  const struct {
    const char* Line;
    char Letter;
    bool Ok, On;
    int32_t Min, Max;
  } cases[] = {
      {"S|1-4", 's', true, true, 1, 4},   {"s|1-4", 's', true, true, 1, 4}, {"s|1-4", 'S', true, true, 1, 4},
      {"E|1-4", 's', false, false, 9, 9}, {"S|14", 's', false, true, 9, 9},  // no "-": flag untouched
  };
  for (const auto& c : cases) {
    bool on = true;
    int32_t lo = 9, hi = 9;
    EXPECT_EQ(TFilter::ParseRange(c.Line, on, lo, hi, c.Letter), c.Ok) << c.Line;
    EXPECT_EQ(on, c.On) << c.Line;
    EXPECT_EQ(lo, c.Min) << c.Line;
    EXPECT_EQ(hi, c.Max) << c.Line;
  }
}

TEST(ConditionText, SplitLinesLikeAStringList) {
  const struct {
    const char* Text;
    std::vector<std::string> Lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},  // no empty last line after a final break
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // empty line in the middle kept
      {"\r\n", {""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two breaks
  };
  for (const auto& c : cases) EXPECT_EQ(qor::SplitLines(c.Text), c.Lines) << c.Text;
  EXPECT_EQ(qor::JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(ConditionText, EncodeAndDecodeLines) {
  EXPECT_EQ(TSupFilter::EncodeLines("a\r\nb"), std::string("a;\x07") + "b");
  const struct {
    std::string Text, Stored;
  } cases[] = {
      {"a\r\nb",
       "a;\x07"
       "b"},
      {"E|0-1\r\nS|2-3\r\nK|1:2-3\r\n", "E|0-1;\x07S|2-3;\x07K|1:2-3;\x07"},
      {"a\rb", "a;b"},  // a CR alone
      {"a\r", "a;"},    // a CR as the very last character
      {"", ""},
      {"a\r\n\r\nb",
       "a;\x07;\x07"
       "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TSupFilter::EncodeLines(c.Text), c.Stored);
    EXPECT_EQ(TSupFilter::DecodeLines(c.Stored), c.Text);
  }
  // A ";" inside a line comes back as a line break; a character 7 not after ";" stays.
  EXPECT_EQ(TSupFilter::DecodeLines("a;b"), "a\rb");
  EXPECT_EQ(TSupFilter::DecodeLines("a\x07"
                                    "b"),
            "a\x07"
            "b");
  // A lone LF is stored as a line break, never as a raw LF that would split the ini line.
  EXPECT_EQ(TSupFilter::EncodeLines("a\nb"),
            "a;\x07"
            "b");
  EXPECT_EQ(TSupFilter::EncodeLines("a\nb").find('\n'), std::string::npos);
}

TEST(ConditionText, ParseFilterStrTakesToleranceLinesOffTheTop) {
  const struct {
    std::string Text;
    bool Ok;
    std::vector<std::string> Lines;
    bool ErrOn;
    int32_t ErrMin, ErrMax;
    bool LineSupOn;
    int32_t SupMin, SupMax;
  } cases[] = {
      {"", false, {}, false, 0, 0, false, 0, 0},
      {" \r\n ", false, {}, false, 0, 0, false, 0, 0},    // trimmed empty: false before splitting
      {"E|0-1\r\n", false, {}, true, 0, 1, false, 0, 0},  // tolerance only
      {"E|0-1\r\nS|2-3\r\n", false, {}, true, 0, 1, true, 2, 3},
      // the three-line stored form
      {"E|0-1;\x07S|2-3;\x07K|1:2-3", true, {"K|1:2-3"}, true, 0, 1, true, 2, 3},
      {"S|2-3\r\nK|a\r\n", true, {"K|a"}, false, 0, 0, true, 2, 3},  // S line first
      {"e|1-2\r\nK|a\r\n\r\nK|b\r\n", true, {"K|a", "", "K|b"}, true, 1, 2, false, 0, 0},
      {"K|a", true, {"K|a"}, false, 0, 0, false, 0, 0},
      {"E|x-1\r\nK|a", true, {"E|x-1", "K|a"}, true, 0, 0, false, 0, 0},  // malformed line stays on top
  };
  for (const auto& c : cases) {
    TSupFilter f;
    f.FilterStr = c.Text;
    EXPECT_EQ(f.ParseFilterStr(), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(f.Lines, c.Lines) << c.Text;
    }
    EXPECT_EQ(f.ErrOn, c.ErrOn) << c.Text;
    EXPECT_EQ(f.ErrMin, c.ErrMin) << c.Text;
    EXPECT_EQ(f.ErrMax, c.ErrMax) << c.Text;
    EXPECT_EQ(f.LineSupOn, c.LineSupOn) << c.Text;
    EXPECT_EQ(f.LineSupMin, c.SupMin) << c.Text;
    EXPECT_EQ(f.LineSupMax, c.SupMax) << c.Text;
    EXPECT_FALSE(f.SupOn) << "the s line never reaches SupOn";
  }
}

TEST(ConditionText, ResetLetsTheCurrentELineDecide) {
  TDigitFilter f;
  f.FilterStr = "E|1-2\r\nD|1\r\n";
  ASSERT_TRUE(f.Reset());
  EXPECT_TRUE(f.ErrOn);
  f.FilterStr = "D|1\r\n";
  ASSERT_TRUE(f.Reset());
  EXPECT_FALSE(f.ErrOn);
  EXPECT_EQ(f.ErrMin, 0);
  EXPECT_EQ(f.ErrMax, 0);
}

TEST(ConditionText, PreparedKindCountsViolatedLines) {
  TDigitFilter f;
  f.FilterStr = "E|1-1\r\nD|0\r\nD|9\r\nD|5\r\n";
  ASSERT_TRUE(f.Reset());
  EXPECT_EQ(f.GetValue("1234567"), 1);   // holds 5
  EXPECT_EQ(f.CheckChip("1234567"), 0);  // one violation allowed exactly
  EXPECT_EQ(f.CheckChip("1234678"), 1);  // none violated: below the range
  EXPECT_EQ(f.CheckChip("0956781"), 1);  // three
  EXPECT_TRUE(f.IsRejected(2));
  EXPECT_FALSE(f.IsRejected(1));
  f.ErrOn = false;
  f.ErrMax = 0;
  EXPECT_TRUE(f.IsRejected(1));
  EXPECT_FALSE(f.IsRejected(0));
}

TEST(FilterDebug, NoToleranceTwoViolatedLines) {
  TDigitFilter f;
  f.FilterStr = "D|1\r\nD|2\r\nD|9\r\n";
  ASSERT_TRUE(f.Reset());
  TDebugResult r;
  r.Items.push_back({"stale", "1", 1});
  r.FailCount = 5;
  f.Debug("1234567", false, r);
  EXPECT_EQ(r.FilterName, "数字测试过滤");
  EXPECT_EQ(r.FailCount, 2);
  EXPECT_EQ(r.Verdict, 1);
  EXPECT_EQ(r.Summary, "本容(无)<br>超容(无)");
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[0].Line, "D|1");
  EXPECT_EQ(r.Items[1].Line, "D|2");

  f.Debug("1234567", true, r);
  ASSERT_EQ(r.Items.size(), 3u);
  EXPECT_EQ(r.Items[2].Failed, 0);
  EXPECT_EQ(r.FailCount, 2);
}

// A filter whose DoDebug reports given counts, to walk the verdict rules.
class TCountDebugFilter : public TSupFilter {
 public:
  void DoDebug(std::string_view, bool, TDebugResult& r) override {
    r.FailCount = Fails;
    r.SuperCount = Super;
    r.Summary = OwnSummary;
  }
  int32_t Fails = 0, Super = 0;
  std::string OwnSummary;
};

TEST(FilterDebug, VerdictAndSummaryRules) {
  const struct {
    TTol Tol;
    int32_t Fails, Super;
    const char* Name;
    int32_t Verdict;
    const char* Summary;
  } cases[] = {
      {{false, 0, 0, false, 0, 0}, 0, 0, "x", 0, "本容(无)<br>超容(无)"},
      {{true, 1, 2, false, 0, 0}, 0, 0, "x", 1, "本容:1-2<br>超容(无)"},
      {{true, 1, 2, false, 0, 0}, 2, 0, "x", 0, "本容:1-2<br>超容(无)"},
      {{false, 0, 0, false, 0, 0}, 0, 1, "x", 1, "本容(无)<br>超容(无)"},  // a second count without SupOn
      {{false, 0, 0, true, 0, 3}, 0, 2, "x", 0, "本容(无)<br>超容(无)"},   // within SupMax, no own
      {{false, 0, 0, true, 0, 3}, 0, 4, "x", 1, "本容(无)<br>超容(无)"},
      // both tolerances: the second range decides
      {{true, 0, 0, true, 1, 3}, 5, 2, "x", 0, "本容:0-0<br>超容:1-3"},
      {{true, 0, 0, true, 1, 3}, 5, 1, "x", 0, "本容:0-0<br>超容:1-3"},  // both bounds belong to the range
      {{true, 0, 0, true, 1, 3}, 5, 3, "x", 0, "本容:0-0<br>超容:1-3"},
      {{true, 0, 0, true, 1, 3}, 5, 4, "x", 1, "本容:0-0<br>超容:1-3"},
      {{true, 0, 9, true, 1, 3}, 0, 0, "x", 1, "本容:0-9<br>超容:1-3"},
      // the common filter's verdict is its count
      {{false, 0, 0, false, 0, 0}, 3, 0, "常用过滤", 3, "本容(无)<br>超容(无)"},
  };
  for (const auto& c : cases) {
    TCountDebugFilter f;
    f.Name = c.Name;
    ApplyTol(f, c.Tol);
    f.Fails = c.Fails;
    f.Super = c.Super;
    TDebugResult r;
    f.Debug("1", false, r);
    EXPECT_EQ(r.Verdict, c.Verdict) << c.Summary << " fails=" << c.Fails << " super=" << c.Super;
    EXPECT_EQ(r.Summary, c.Summary);
  }
}

TEST(FilterDebug, OwnSummaryOfDoDebugIsTheAnswer) {
  TCountDebugFilter f;
  f.Name = "过滤A";
  f.Fails = 3;
  f.OwnSummary = "条件无效";
  TDebugResult r;
  r.FilterName = "before";
  r.Verdict = 7;
  f.Debug("1", false, r);
  EXPECT_EQ(r.Summary, "条件无效");
  EXPECT_EQ(r.FilterName, "before");
  EXPECT_EQ(r.Verdict, 7);
}

// GetValues writes both counts, for CheckChipEx.
class TTwoCountFilter : public TSupFilter {
 public:
  void GetValues(std::string_view, int32_t& own, int32_t& second) override {
    own = Own;
    second = Second;
  }
  int32_t GetValueEx(std::string_view, std::string_view issue) override {
    LastIssue = std::string(issue);
    return Own;
  }
  int32_t Own = 0, Second = 0;
  std::string LastIssue;
};

TEST(FilterCheckChipEx, BothTolerances) {
  const struct {
    TTol Tol;
    bool MapResult;
    int32_t Own, Second, Expected;
  } cases[] = {
      {{false, 0, 0, false, 0, 0}, true, 0, 5, 0},  // second count ignored without SupOn
      {{false, 0, 0, false, 0, 0}, true, 3, 0, 1},  // own counted as is: 3 > 1 maps to 1
      {{false, 0, 0, false, 0, 0}, false, 3, 0, 3},
      {{true, 1, 2, false, 0, 0}, true, 1, 0, 0},
      {{true, 1, 2, false, 0, 0}, true, 0, 0, 1},  // 0 outside the range counts as 1
      {{true, 1, 2, false, 0, 0}, false, 4, 0, 4},
      {{true, 0, 0, true, 1, 2}, false, 0, 0, 1},  // second 0 outside [1,2] -> 1
      {{true, 0, 0, true, 1, 2}, false, 0, 2, 0},
      {{true, 0, 0, true, 1, 2}, false, 3, 5, 8},
      {{true, 0, 0, true, 1, 2}, true, 3, 5, 1},
  };
  for (const auto& c : cases) {
    TTwoCountFilter f;
    ApplyTol(f, c.Tol);
    f.MapResult = c.MapResult;
    f.Own = c.Own;
    f.Second = c.Second;
    EXPECT_EQ(f.CheckChipEx("1"), c.Expected) << "own=" << c.Own << " second=" << c.Second;
  }
}

TEST(FilterCountValue, OpensBothTolerancesUpwards) {
  TTwoCountFilter f;
  f.ErrMin = 3;
  f.SupMin = 4;
  f.Own = 6;
  EXPECT_EQ(f.CountValue("1234567", 1, "2024010"), 6);
  EXPECT_EQ(f.LastIssue, "2024010");
  EXPECT_TRUE(f.ErrOn);
  EXPECT_TRUE(f.SupOn);
  EXPECT_EQ(f.ErrMax, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(f.SupMax, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(f.ErrMin, 3);  // lower bounds untouched
  EXPECT_EQ(f.SupMin, 4);
  EXPECT_EQ(f.CountValue("1234567", 2, "2024010"), 0);
}

TEST(FilterBase, GetValuesAndBatchAssistDefaults) {
  TFixedFilter f("f", 4);
  int32_t own = 0, second = 11;
  f.GetValues("1", own, second);
  EXPECT_EQ(own, 4);
  EXPECT_EQ(second, 11);  // left as the caller set it

  // RunBatchAssist asks BatchAssist only when there are draws.
  struct TCountingAssist : TSupFilter {
    int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet&) override {
      ++Calls;
      lines.push_back("new");
      return 1;
    }
    int Calls = 0;
  } a;
  std::vector<std::string> lines;
  TBatFltSet set;
  EXPECT_EQ(a.RunBatchAssist(lines, set), 0);
  EXPECT_EQ(a.Calls, 0);
  set.DrawList = {"1234567"};
  EXPECT_EQ(a.RunBatchAssist(lines, set), 1);
  EXPECT_EQ(a.Calls, 1);
}

TEST(ConditionText, StrToInt32) {
  const struct {
    const char* Text;
    bool Ok;
    int32_t Value;
  } cases[] = {{"12", true, 12},         {" 12", true, 12}, {"+7", true, 7},
               {"-3", true, -3},         {"", false, 0},    {"12 ", false, 0},
               {"1a", false, 0},         {"+-1", false, 0}, {"2147483647", true, 2147483647},
               {"2147483648", false, 0}, {"$10", false, 0}};
  for (const auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(qor::StrToInt32(c.Text, v), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
}

}  // namespace
