// The rules of the filter and tolerance assistants and of the batch-filter settings.
#include <map>
#include <stdexcept>

#include "filter_test_kinds.h"
#include "qor_test.h"
#include "unt_Filter_Factory.h"
#include "unt_FltAssistant.h"

using namespace fltassist;

namespace {

// Checks the functions behind the filter assistants with fixed tables and small lists of draws.
// The central path is the tolerance walk: a counter built from one filter or from a whole set
// gives an error count per draw, WalkErrors gathers the counts and their bounds, and the range,
// average, table and histogram functions turn such results into what the user reads. Other tests
// cover splitting a condition into its statistic, the batch settings, the grid rows and the bet
// import. A set is prepared before it is walked, because preparing settles which filters the run
// leaves out.
class FltAssistantTest : public QorTest {};

// The part after the colon becomes the mask; without a colon the whole condition serves as mask.
// For an empty condition StatCond falls back on the filter name, while the mask stays empty.
TEST_F(FltAssistantTest, ConditionNamesTheStatistic) {
  struct TCase {
    const char* Name;
    const char* Cond;
    bool Value, Match;
    int32_t Code;  // 0: any negative code
    const char* Mask;
    const char* StatCond;
  } cases[] = {
      {"号码个数过滤", "奇号个数:YYnnnnn", false, false, 10001, "YYnnnnn", "奇号个数:YYnnnnn"},
      // Only a history line: the caption names the condition, and the mask is the whole line.
      {"遗传号码过滤", "YYYYYYY:G1TW", false, false, 10552, "YYYYYYY:G1TW", "YYYYYYY:G1TW"},
      {"常用过滤", "奇号个数", false, false, 10001, "奇号个数", "奇号个数"},
      {"号码个数过滤", "奇号个数:YYnnnnn", true, false, 30000, "YYnnnnn", "奇号个数:YYnnnnn"},
      {"无名过滤", "K|123", false, true, 30, "K|123", "K|123"},
      {"无名过滤", "K|123", true, true, 30, "K|123", "K|123"},
      {"无名过滤", "不知道:YY", false, false, 0, "YY", "不知道:YY"},
      {"无名过滤", "", false, false, 0, "", "无名过滤"},
  };
  for (const TCase& c : cases) {
    // Match outranks Value: both K|123 rows expect code 30, though one also sets Value, which
    // without Match gives 30000.
    const TAssistCond r = AssistCondition(c.Name, c.Cond, c.Value, c.Match);
    if (c.Code == 0)
      EXPECT_LT(r.StatCode, 0) << c.Name << " " << c.Cond;
    else
      EXPECT_EQ(r.StatCode, c.Code) << c.Name << " " << c.Cond;
    EXPECT_EQ(r.StatMask, c.Mask) << c.Cond;
    EXPECT_EQ(r.StatCond, c.StatCond) << c.Cond;
    EXPECT_EQ(r.StatCaption, std::string(c.Name) + "-" + c.Cond);
  }
  EXPECT_EQ(AssistCondition("号码个数过滤", "奇号个数:YYnnnnn", false, false).FltName,
            "号码个数过滤 (奇号个数:YYnnnnn)");
  // The mask holds at most 100 characters.
  EXPECT_EQ(AssistCondition("号码个数过滤", "奇号个数:" + std::string(150, 'Y'), false, false).StatMask.size(), 100u);
}

TEST_F(FltAssistantTest, RangeAnswerIsEmptyWhenNothingWasMeasured) {
  EXPECT_EQ(RangeAnswer(0, 3), "0-3");
  EXPECT_EQ(RangeAnswer(2, 2), "2-2");
  // These are the bounds an empty walk returns. A minimum above the maximum marks that nothing was
  // measured, while 2 and 2 is still a range.
  EXPECT_EQ(RangeAnswer(99999, -99999), "");
  EXPECT_EQ(RangeAnswer(100, 0), "");
}

// Answers a value per issue (one filter, through GetValueEx) and per bet (whole set).
class TByDrawFilter : public TFilter {
 public:
  TByDrawFilter() { MapResult = false; }  // counts as they are, so 999999 reaches the walk
  int32_t GetValueEx(std::string_view, std::string_view issue) override {
    // An issue without an entry throws, so a walk that asks for an unexpected issue fails instead
    // of counting 0.
    const auto it = ByIssue.find(std::string(issue));
    if (it == ByIssue.end()) throw std::runtime_error("no issue " + std::string(issue));
    return it->second;
  }
  // A bet without an entry counts 0 here, where GetValueEx would throw.
  int32_t GetValue(std::string_view chip) override { return ByChip[std::string(chip)]; }
  bool Prepare() override { return PrepareOk; }
  std::map<std::string, int32_t> ByIssue, ByChip;
  bool PrepareOk = true;
};

// Keeps the given order and sets just issue and result; an empty result stands for an issue not
// yet drawn.
TArrIssue Draws(std::initializer_list<std::pair<const char*, const char*>> list) {
  TArrIssue draws;
  for (const auto& [issue, result] : list) {
    TLotIssueInfo d;
    d.Issue = issue;
    d.Result = result;
    draws.push_back(d);
  }
  return draws;
}

// 2003004 has no entry in ByIssue, so walking it would throw. The label drops the first two
// characters of the issue, 2003001 becoming 03001, and the result is trimmed before it is stored.
TEST_F(FltAssistantTest, OneFilterWalkCountsEachDrawAsOfItsIssue) {
  TByDrawFilter f;
  f.ByIssue = {{"2003001", 0}, {"2003002", 1}, {"2003003", 1}};
  const TArrIssue draws =
      Draws({{"2003001", "1234567"}, {"2003002", " 7654321 "}, {"2003003", "1111111"}, {"2003004", ""}});
  const TErrWalk w = WalkErrors(draws, OneFilterCounter(f));
  ASSERT_EQ(w.IssueVals.size(), 3u);  // the undrawn issue is not walked
  EXPECT_EQ(w.IssueVals[0].IssueLabel, "03001");
  EXPECT_EQ(w.IssueVals[1].Draw, "7654321");
  EXPECT_EQ(w.IssueVals[2].Errors, 1);
  EXPECT_EQ(w.MinValue, 0);
  EXPECT_EQ(w.MaxValue, 1);
  // The walk opens the filter's own tolerance upwards.
  EXPECT_TRUE(f.ErrOn);

  // With no draws the bounds keep their starting values, the inverted pair that RangeAnswer turns
  // into an empty text.
  const TErrWalk none = WalkErrors({}, OneFilterCounter(f));
  EXPECT_TRUE(none.IssueVals.empty());
  EXPECT_EQ(none.MinValue, 99999);
  EXPECT_EQ(none.MaxValue, -99999);
  // A filter's failure reaches the window, which shows it.
  EXPECT_THROW(WalkErrors(Draws({{"2003009", "1234567"}}), OneFilterCounter(f)), std::runtime_error);
}

TEST_F(FltAssistantTest, WholeSetWalkSumsTheRunsFiltersAndCounts999999AsOne) {
  TFilterFactory set;
  // The set takes ownership through the unique_ptr; the raw pointers serve for the setup below and
  // must not outlive the set.
  auto* a = static_cast<TByDrawFilter*>(set.Add(std::make_unique<TByDrawFilter>()));
  auto* b = static_cast<TByDrawFilter*>(set.Add(std::make_unique<TByDrawFilter>()));
  auto* left = static_cast<TByDrawFilter*>(set.Add(std::make_unique<TByDrawFilter>()));
  a->Name = "甲";
  b->Name = "乙";
  left->Name = "丙";
  a->ByChip = {{"1234567", 2}, {"7654321", 0}};
  b->ByChip = {{"1234567", 999999}, {"7654321", 1}};
  left->ByChip = {{"1234567", 50}, {"7654321", 50}};
  left->PrepareOk = false;  // the user leaves it out with "Yes"
  // The answer has to be in place before PrepareAll asks about the third filter, which is index 2
  // below.
  Prompt.DefaultAnswer = mbYes;
  ASSERT_TRUE(set.PrepareAll());
  ASSERT_TRUE(set.IgnoredInRun(2));
  const TErrWalk w = WalkErrors(Draws({{"2003001", "1234567"}, {"2003002", "7654321"}}), TotalCounter(set));
  ASSERT_EQ(w.IssueVals.size(), 2u);
  // 2 from the first filter plus 1 for the 999999 of the second makes 3; the ignored filter would
  // have added 50.
  EXPECT_EQ(w.IssueVals[0].Errors, 3);
  EXPECT_EQ(w.IssueVals[1].Errors, 1);
}

// 1/32 is 0.03125 and 3/32 is 0.09375, exact ties that go to the even digits 0.0312 and 0.0938.
// Trailing zeros are dropped, so 3/2 reads 1.5. With a count of 0 the sum itself is shown: 5/0
// reads 5.
TEST_F(FltAssistantTest, AverageTextRoundsHalvesToEvenInShortestForm) {
  struct TCase {
    int64_t Sum, Count;
    const char* Text;
  } cases[] = {{2, 3, "0.6667"}, {1, 32, "0.0312"}, {3, 32, "0.0938"}, {3, 2, "1.5"},
               {2, 2, "1"},      {0, 0, "0"},       {5, 0, "5"},       {-1, 3, "-0.3333"}};
  for (const TCase& c : cases) EXPECT_EQ(AverageText(c.Sum, c.Count), c.Text) << c.Sum << "/" << c.Count;
}

TEST_F(FltAssistantTest, TableRowsHaveHeadersErrorsAndTheTotal) {
  const TArrIssueVal vals = {{"03001", "1234567", 0}, {"03002", "7654321", 1}, {"03003", "1111111", 1}};
  // The bounds are passed in, but the average comes from the rows: (0 + 1 + 1) / 3 = 0.6667. The
  // angle brackets in the name show that it is escaped for HTML.
  const std::string html = ErrTableRows(vals, "测<试>", 0, 1);
  const std::string header =
      "<tr align=\"center\" bgcolor=\"#F3F3F3\"><td><b>期号</b></td><td><b>开奖结果</b></td><td><b>测&lt;试&gt;</b></"
      "td></tr>";
  const size_t first = html.find(header);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(html.find(header, first + 1), std::string::npos);  // again above the total
  EXPECT_NE(html.find("<td>03002</td><td>7654321</td><td><font color=\"#FF0000\">1</font></td>"), std::string::npos);
  EXPECT_NE(html.find("<td><b>合计</b></td><td colspan=\"2\"><font color=\"#000080\">最小值：0, 最大值：1, "
                      "平均值：0.6667</font></td>"),
            std::string::npos);
}

TEST_F(FltAssistantTest, HistogramCountsValuesUpTo500) {
  const TArrIssueVal vals = {{"a", "", 3}, {"b", "", 0}, {"c", "", 3}, {"d", "", 500}, {"e", "", 501}};
  // Pairs of value and count, ascending by value, with no entry for values that do not occur. 500
  // is still counted, 501 is dropped.
  const std::vector<std::pair<int32_t, int32_t>> want = {{0, 1}, {3, 2}, {500, 1}};
  EXPECT_EQ(ErrHistogram(vals), want);
}

TEST_F(FltAssistantTest, BatchSetTakesTheRateAsFourDecimalsAndTheOlderIssueFirst) {
  EXPECT_EQ(OverlayRateOf(80), 8000);
  EXPECT_EQ(OverlayRateOf(100), 10000);
  TBatFltSet set;
  // The newer issue is passed first and with spaces, so the result shows both the trimming and the
  // swap.
  FillBatFltSet(set, {"1234567", "7654321"}, true, 80, " 2009005 ", "2009001");
  EXPECT_EQ(set.DrawList, (std::vector<std::string>{"1234567", "7654321"}));
  EXPECT_EQ(set.DrawArray.size(), 2u);
  EXPECT_TRUE(set.DeleteSup);
  EXPECT_EQ(set.OverlayRate, 8000);
  EXPECT_EQ(set.IssueMin, "2009001");
  EXPECT_EQ(set.IssueMax, "2009005");
}

TEST_F(FltAssistantTest, GridRowsFollowTheOrderOfTheChosenIssues) {
  const TArrIssue all =
      Draws({{"2009001", "1"}, {"2009002", ""}, {"2009003", "3"}, {"2009004", "4"}, {"2009005", "5"}});
  const auto issues = [](const TArrIssue& rows) {
    std::vector<std::string> v;
    for (const auto& d : rows) v.push_back(d.Issue);
    return v;
  };
  // 2009002 lies within the range but has no result, so it gets no row. Both ends are included.
  EXPECT_EQ(issues(BatFltGridRows(all, "2009001", "2009004")),
            (std::vector<std::string>{"2009001", "2009003", "2009004"}));
  // Naming the newer issue first reverses the rows rather than yielding none.
  EXPECT_EQ(issues(BatFltGridRows(all, "2009004", "2009001")),
            (std::vector<std::string>{"2009004", "2009003", "2009001"}));
  EXPECT_EQ(issues(BatFltGridRows(all, "2009003", "2009003")), (std::vector<std::string>{"2009003"}));
}

TEST_F(FltAssistantTest, ImportKeepsDigitLinesOfTheLengthAndStopsAtAnyOther) {
  std::vector<std::string> kept;
  std::string bad;
  EXPECT_TRUE(ImportChipLines({"1234567", "123", "", "12345678", "7654321"}, 7, kept, bad));
  EXPECT_EQ(kept, (std::vector<std::string>{"1234567", "7654321"}));
  EXPECT_TRUE(bad.empty());
  // These have seven characters but not seven digits; even a leading sign is refused. The failing
  // line is returned in bad, and the good line before it is discarded.
  for (const char* line : {"-123456", "12a4567", "+123456", "123 567"}) {
    EXPECT_FALSE(ImportChipLines({"1234567", line}, 7, kept, bad)) << line;
    EXPECT_EQ(bad, line);
    EXPECT_TRUE(kept.empty());
  }
  // Length is tested before content: abc has 3 characters, so it is skipped like any line of
  // another length and the import succeeds with nothing kept.
  EXPECT_TRUE(ImportChipLines({"abc"}, 7, kept, bad));
  EXPECT_TRUE(kept.empty());
}

}  // namespace
