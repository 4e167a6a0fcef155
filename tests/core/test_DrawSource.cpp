// Both draw sources (in memory and the database) answer the same questions the same way.
#include <numeric>

#include "LotteryDM.h"
#include "qor_test.h"
#include "unt_DrawSource.h"

namespace {

// Only the in-memory source is given this lottery. DbSource adds none, so the opened database must
// already hold lottery 1 with the same name, positions and highest digit for the shared tests to
// pass.
TLotteryInfo SevenDigits() {
  TLotteryInfo info;
  info.LotteryID = 1;
  info.LotteryName = "七星彩";
  info.BaseCodeCount = 7;
  info.BaseCodeMax = 9;
  info.WantSeqShot = true;
  return info;
}

// Has the same four functions as DbSource, which lets the fixture template drive either one
// without a common base class.
struct MemSource {
  void Init() { Src.AddLottery(SevenDigits()); }
  void Add(const std::string& issue, const std::string& result) { Src.AddDraw(1, issue, result); }
  void Ready() {}
  IDrawSource& Source() { return Src; }
  TMemDrawSource Src;
};

struct DbSource {
  // ASSERT_TRUE leaves the enclosing function with a plain return, so Init and Add have to return
  // void.
  void Init() { ASSERT_TRUE(Dm.OpenDatabase()) << Dm.LastError(); }
  void Add(const std::string& issue, const std::string& result) {
    ASSERT_TRUE(Dm.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, Result) VALUES (1, ?, ?)", {issue, result}));
  }
  // Must run after the last Add, because the omission rows are worked out from the draws present
  // at that moment.
  void Ready() { Dm.UpdateLotteryStat(1, false); }
  IDrawSource& Source() { return Dm; }
  TdmLottery Dm;
};

// googletest builds a new fixture for each test, so S starts without the draws of the test before.
// The base SetUp runs first, and only then is the source opened.
template <class T>
class DrawSourceTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    S.Init();
  }
  // The three draws of the omission example, plus an undrawn issue after them.
  void ThreeDraws() {
    S.Add("2009001", "0123456");
    S.Add("2009002", "7890123");
    S.Add("2009003", "0000000");
    S.Add("2009004", "");
    S.Ready();
  }
  IDrawSource& Src() { return S.Source(); }
  T S;
};

using Sources = ::testing::Types<MemSource, DbSource>;
// Each TYPED_TEST below is built and run once per listed type, so one set of expected values binds
// both sources. A new source joins by offering the same four functions and being added to the
// list.
TYPED_TEST_SUITE(DrawSourceTest, Sources);

TYPED_TEST(DrawSourceTest, LotteryInfo) {
  // The fixture base depends on the type parameter, so its members are found only through this->.
  const TLotteryInfo info = this->Src().GetLotteryInfo(1);
  EXPECT_EQ(info.LotteryName, "七星彩");
  EXPECT_EQ(info.PosCount(), 7);
  EXPECT_EQ(info.BaseCodeMax, 9);
  // An unknown lottery is no error: the answer keeps the number asked for and has no positions.
  const TLotteryInfo none = this->Src().GetLotteryInfo(77);
  EXPECT_EQ(none.LotteryID, 77);
  EXPECT_EQ(none.PosCount(), 0);
}

TYPED_TEST(DrawSourceTest, OmissionExampleOfThreeDraws) {
  // An omission is the number of draws since the digit last came. For row 0, digit 0 is in the
  // newest draw and has 0, digit 7 was last in 7890123 and has 1, and digit 4 was last in 0123456
  // and has 2.
  this->ThreeDraws();
  IDrawSource& s = this->Src();
  // Anywhere: after 0123456, 7890123, 0000000.
  const TCodeIntRow anywhere = {0, 1, 1, 1, 2, 2, 2, 1, 1, 1};
  // Position 1 saw 0, 7, 0.
  const TCodeIntRow pos1 = {0, 3, 3, 3, 3, 3, 3, 1, 3, 3};
  // Position 7 saw 6, 3, 0.
  const TCodeIntRow pos7 = {0, 3, 3, 1, 3, 3, 2, 3, 3, 3};
  // The start "0" lies below every issue here, so the range begins with the first draw.
  EXPECT_EQ(s.CalcMiss(1, 0, "0", "2009003"), anywhere);
  EXPECT_EQ(s.CalcMiss(1, 1, "0", "2009003"), pos1);
  EXPECT_EQ(s.CalcMiss(1, 7), pos7);  // no range: every draw

  const TArrCodeIntArr rows = s.GetMissStat(1, "2009003");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], anywhere);
  EXPECT_EQ(rows[1], pos1);
  EXPECT_EQ(rows[7], pos7);
  // For the database this sets the rows made by UpdateLotteryStat against a direct calculation, so
  // the two ways of counting cannot drift apart.
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(rows[k], s.CalcMiss(1, k, "0", "2009003")) << "row " << k;

  // The first draw: a digit seen is 0, the rest 1.
  const TArrCodeIntArr first = s.GetMissStat(1, "2009001");
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first[0], (TCodeIntRow{0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
  EXPECT_TRUE(s.GetMissStat(1, "2009004").empty());  // undrawn
  EXPECT_TRUE(s.GetMissStat(1, "2010001").empty());  // unknown
}

TYPED_TEST(DrawSourceTest, MissOfADigitThatNeverCameIsTheDrawCount) {
  this->ThreeDraws();
  // Position 2 saw 8 and 0 in these two draws, so digit 5 gets 2. The next check ends at the
  // undrawn 2009004, which must not raise the count to 3.
  EXPECT_EQ(this->Src().CalcMiss(1, 2, "2009002", "2009003")[5], 2);
  EXPECT_EQ(this->Src().CalcMiss(1, 0, "2009002", "2009004")[4], 2);
}

TYPED_TEST(DrawSourceTest, IssueLookups) {
  this->ThreeDraws();
  IDrawSource& s = this->Src();
  // The issue list runs newest first and includes the undrawn issue, while GetAllResults runs
  // oldest first and leaves it out.
  EXPECT_EQ(s.GetIssueList(1), (std::vector<std::string>{"2009004", "2009003", "2009002", "2009001"}));
  EXPECT_EQ(s.GetPrevIssue(1, "2009003"), "2009002");
  EXPECT_EQ(s.GetPrevIssue(1, "2009001"), "");
  EXPECT_EQ(s.GetAllResults(1), (std::vector<std::string>{"0123456", "7890123", "0000000"}));

  struct Case {
    std::string issue;
    int n;
    std::string result;
  };
  // The search starts at the latest issue at or below the given one and steps back n issues. An
  // undrawn issue counts as a step, so 2009099 with n = 1 passes 2009004 and lands on 2009003.
  for (const Case& c : std::vector<Case>{{"2009003", 0, "0000000"},
                                         {"2009003", 2, "0123456"},
                                         {"2009003", 3, ""},  // not enough issues
                                         {"2009004", 0, ""},  // undrawn
                                         {"2009004", 1, "0000000"},
                                         {"2009099", 0, ""},  // the latest at or below is undrawn
                                         {"2009099", 1, "0000000"},
                                         {"2009003", -1, ""}})
    EXPECT_EQ(s.GetResultBack(1, c.issue, c.n), c.result) << c.issue << " " << c.n;

  TLotIssueInfo d;
  ASSERT_TRUE(s.FindDraw(1, "2009002", d));
  EXPECT_EQ(d.Result, "7890123");
  EXPECT_FALSE(s.FindDraw(1, "2009005", d));

  // Both ends belong to the range, and an empty bound leaves that side open. From 2009002 on there
  // are three issues, the undrawn one included.
  const TArrIssue range = s.GetIssueRange(1, "2009002", "2009003");
  ASSERT_EQ(range.size(), 2u);
  EXPECT_EQ(range[0].Issue, "2009002");
  EXPECT_EQ(s.GetIssueRange(1, "", "2009002").size(), 2u);
  EXPECT_EQ(s.GetIssueRange(1, "2009002", "").size(), 3u);

  const TArrIssue before = s.GetIssuesBefore(1, "2009099", 2, false);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[0].Issue, "2009004");
  EXPECT_EQ(s.GetIssuesBefore(1, "2009099", 2, true)[0].Issue, "2009003");
  // A limit of -1 means no limit, which leaves the three drawn issues.
  EXPECT_EQ(s.GetIssuesBefore(1, "2009099", -1, true).size(), 3u);
}

TYPED_TEST(DrawSourceTest, TopResultsBefore) {
  for (int i = 1; i <= 40; ++i) {
    char issue[16];
    std::snprintf(issue, sizeof issue, "2009%03d", i);
    this->S.Add(issue, i == 20 ? std::string() : std::string(7, static_cast<char>('0' + i % 10)));
  }
  this->S.Ready();
  IDrawSource& s = this->Src();
  const auto all = s.GetTopResultsBefore(1, "2009041", "全部");
  ASSERT_EQ(all.size(), 39u);         // the undrawn issue is left out
  EXPECT_EQ(all.front(), "0000000");  // 2009040, newest first
  EXPECT_EQ(all.back(), "1111111");   // 2009001
  const auto top = s.GetTopResultsBefore(1, "2009041", "30");
  ASSERT_EQ(top.size(), 30u);
  // The thirty results reach from 2009040 down to 2009010. That is 31 issues, so the undrawn
  // 2009020 takes up no place in the limit.
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 30), top);
  // The given issue itself is excluded, leaving 2009001 to 2009009.
  EXPECT_EQ(s.GetTopResultsBefore(1, "2009010", "30").size(), 9u);
  // A limit that is no number gives an empty list, not the whole history.
  EXPECT_TRUE(s.GetTopResultsBefore(1, "2009041", "abc").empty());
  EXPECT_EQ(s.GetResultsBefore(1, "2009041"), all);
}

TYPED_TEST(DrawSourceTest, RatePickGroupsByShare) {
  IDrawSource& s = this->Src();
  EXPECT_EQ(s.RatePick(1, "2010001", 10, 0, 100), "");  // no draws before the issue
  // Position 1: digit 1 five times, 2 three times, 3 twice; the other positions always 0.
  const std::string firsts = "1111122233";
  for (int i = 0; i < 10; ++i) this->S.Add("200900" + std::to_string(i), std::string(1, firsts[i]) + "000000");
  this->S.Ready();
  // At position 1 the shares are 50, 30 and 20 percent, so 25 to 100 picks digits 1 and 2. The
  // next check shows that the upper bound is included, as digit 3 has exactly 20, and that a
  // position with no match gives #.
  EXPECT_EQ(s.RatePick(1, "2010001", 10, 25, 100), "12,0,0,0,0,0,0");
  EXPECT_EQ(s.RatePick(1, "2010001", 10, 10, 20), "3,#,#,#,#,#,#");
  // Only the newest 5 draws (issues 5..9): 2,2,2,3,3 at position 1.
  EXPECT_EQ(s.RatePick(1, "2010001", 5, 50, 100), "2,0,0,0,0,0,0");
  EXPECT_EQ(s.CountPosDigits(1, 1, "2010001", 10), (TCodeIntRow{0, 5, 3, 2, 0, 0, 0, 0, 0, 0}));
  // Ten draws are asked for, but only issues 0 to 4 lie before 2009005, and all five have digit 1.
  EXPECT_EQ(s.CountPosDigits(1, 1, "2009005", 10), (TCodeIntRow{0, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TYPED_TEST(DrawSourceTest, GoldenPickThroughTheSource) {
  // Digit d comes d times at position 3.
  int n = 0;
  for (int d = 0; d < 10; ++d)
    for (int k = 0; k < d; ++k) {
      char issue[16];
      std::snprintf(issue, sizeof issue, "2009%03d", ++n);
      this->S.Add(issue, "00" + std::to_string(d) + "0000");
    }
  this->S.Ready();
  // The limit of 100 covers all 45 draws, so the counts are 0 to 9 in digit order, the same as c
  // in the next test, and the answer must agree with it.
  EXPECT_EQ(this->Src().GoldenPick(1, 3, 10, 3, "2", 100, "2010001"), "567");
}

TEST(DrawCalc, GoldenPickRanksTheWindowedCounts) {
  const TCodeIntRow c = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Window 2: s[i] = 2c[i] + c[i-2]; ranks 5..7 (start round(6.18) - 1) are 5, 6, 7.
  EXPECT_EQ(drawcalc::GoldenPick(c, 10, 3, "2"), "567");
  EXPECT_EQ(drawcalc::GoldenPick(c, 10, 3, "2").size(), 3u);
  // Entries join; an empty entry is skipped.
  EXPECT_EQ(drawcalc::GoldenPick(c, 10, 3, "2,,"), "567");
  EXPECT_EQ(drawcalc::GoldenPick(c, 10, 3, ""), "");
  // Values past the ten counters are clamped: a value count of 20, a huge and a negative window.
  EXPECT_EQ(drawcalc::GoldenPick(c, 20, 3, "2,100,-4"), "789");
  // Twelve ranks are more than the ten there are, so the run begins at 0 instead of 5 and takes
  // them all. In the case above, round(12.36) - 1 = 11 likewise moves back to 7 to fit three
  // ranks.
  EXPECT_EQ(drawcalc::GoldenPick(c, 10, 12, "0"), "0123456789");
  // Only digits below the value count are answered.
  // Value count 6: start round(3.708) - 1 = 3.
  EXPECT_EQ(drawcalc::GoldenPick(c, 6, 3, "0"), "345");
  // Ranks go from the smallest count up, so the falling counts put digit 9 at rank 0. The picked
  // digits are still answered in digit order, 45 and not 54.
  const TCodeIntRow r = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  EXPECT_EQ(drawcalc::GoldenPick(r, 6, 3, "0"), "45");  // ranks 3..5 are 6, 5, 4; 6 is no value
  EXPECT_EQ(drawcalc::GoldenPick(c, 0, 3, "2"), "");
}

TEST(DrawCalc, IndexOfMinTakesTheFirstOnTies) {
  // The smallest value 3 stands at 1, 2 and 4. A comparison that also accepted equal values would
  // answer 4 here and 9 in the next check.
  EXPECT_EQ(drawcalc::IndexOfMin({5, 3, 3, 9, 3, 4, 4, 4, 4, 4}), 1);
  EXPECT_EQ(drawcalc::IndexOfMin({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
}

}  // namespace
