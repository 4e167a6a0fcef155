// The common filter "常用过滤": row parsing, the judgement with tolerant rows, the debug
// explanation and the batch assistant.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Filter_Comm.h"
#include "filter_test_kinds.h"
#include "qor_test.h"
#include "unt_Filter_Factory.h"
#include "unt_QorFunc.h"

namespace {

// Each test hands a filter its text of "name:min-max" rows parted by ";" and, where needed, the
// tolerant names each closed by "|", lets Prepare parse them, and then asks for counts on a bet
// given as a digit string. A count of 0 means that the rows hold, FilterDropAll that an untolerant
// row is violated.
class CommFilterTest : public QorTest {
 protected:
  // The tolerant names go in before Prepare, so that the parsed rows can carry their Tolerant
  // flag. A failing Prepare is reported with EXPECT, because ASSERT would need a void function;
  // the caller gets the filter either way.
  static std::unique_ptr<TCommFilter> Prepared(const std::string& text, const std::string& canErr = "") {
    auto f = std::make_unique<TCommFilter>();
    f->FilterStr = text;
    f->SetCanErrStr(canErr);
    EXPECT_TRUE(f->Prepare()) << text;
    return f;
  }
};

// For 1234567 both rows hold: four odd digits lie in 2-5 and the sum 28 lies in 10-50.
const std::string OddSum = "奇号个数:2-5;号码和值:10-50;";

TEST_F(CommFilterTest, ConstructionGivesTheNameAndTheRawCount) {
  TCommFilter f;
  EXPECT_EQ(f.Name, "常用过滤");
  EXPECT_TRUE(f.InTotal);
  EXPECT_FALSE(f.MapResult);
  EXPECT_TRUE(f.Setup());
  EXPECT_TRUE(f.Available());
}

// Value and Own part ways once an untolerant row is violated: Value then jumps to FilterDropAll,
// while Own goes on counting violated rows, tolerant or not.
struct TJudgeCase {
  const char* What;
  std::string Text;
  std::string CanErr;
  std::string Bet;
  int32_t Value;  // GetValue
  int32_t Own;    // GetValues: every row outside its range
};

// In the first case 1357912 has six odd digits, above 5, and that row is not in the tolerant text,
// so the bet drops although its sum 28 fits. 9998866 has three odd digits and sum 55, so just the
// tolerant row is violated and the count is 1.
TEST_F(CommFilterTest, JudgesRowsWithAndWithoutTolerance) {
  const std::vector<TJudgeCase> cases = {
      {"six odd digits, untolerant row", OddSum, "号码和值|", "1357912", FilterDropAll, 1},
      {"three odd digits, sum 55 on the tolerant row", OddSum, "号码和值|", "9998866", 1, 1},
      {"both rows hold", OddSum, "号码和值|", "1234500", 0, 0},
      {"untolerant row fails after a tolerant one", "号码和值:10-50;奇号个数:2-5;", "号码和值|", "9999999",
       FilterDropAll, 2},
      {"both rows tolerant and violated", OddSum, "奇号个数|号码和值|", "9999998", 2, 2},
      {"no tolerance: a sum of 55 drops", OddSum, "", "9998866", FilterDropAll, 1},
      {"bounds are inclusive", "号码和值:15-15;最大号码:5-5;", "", "1234500", 0, 0},
      {"empty text", "", "号码和值|", "1357912", 0, 0},
      {"blank lines hold no row", "奇号个数:2-5;;号码和值:10-50; ;\r\n", "号码和值|", "9998866", 1, 1},
      {"lines broken by CR, as a plan file gives them", "奇号个数:2-5\r号码和值:10-50\r", "号码和值|", "9998866", 1, 1},
  };
  for (const TJudgeCase& c : cases) {
    SCOPED_TRACE(c.What);
    auto owner = Prepared(c.Text, c.CanErr);
    TCommFilter& f = *owner;
    EXPECT_EQ(f.GetValue(c.Bet), c.Value);
    EXPECT_EQ(f.CheckChip(c.Bet), c.Value) << "MapResult is false: CheckChip answers the raw count";
    // Both start at values that no expected count has, which shows that GetValues writes the first
    // and leaves the second alone.
    int32_t own = -1, second = 77;
    f.GetValues(c.Bet, own, second);
    EXPECT_EQ(own, c.Own);
    EXPECT_EQ(second, 77) << "the second count is not touched";
  }
}

TEST_F(CommFilterTest, PrepareReadsEachRow) {
  // The three rows cover a plain range, an upper bound of eleven digits and a blank after the
  // colon. That blank stays in Lines but does not disturb the number.
  auto owner = Prepared("奇号个数:2-5;号码和值:10-12345678901;数字AC值: 7-10;", "号码和值|");
  TCommFilter& f = *owner;
  ASSERT_EQ(f.Conds.size(), 3u);
  EXPECT_EQ(f.Lines, (std::vector<std::string>{"奇号个数:2-5", "号码和值:10-12345678901", "数字AC值: 7-10"}));
  EXPECT_EQ(f.Conds[0].Code, TQorFunc::GetConditionCode("奇号个数"));
  EXPECT_EQ(f.Conds[0].Min, 2);
  EXPECT_EQ(f.Conds[0].Max, 5);
  EXPECT_FALSE(f.Conds[0].Tolerant);
  EXPECT_EQ(f.Conds[1].Code, TQorFunc::GetConditionCode("号码和值"));
  // Cutting 12345678901 after ten characters gives 1234567890, which still fits in 32 bits. Ten
  // nines would not fit, and such a row is refused.
  EXPECT_EQ(f.Conds[1].Max, 1234567890) << "the upper bound is read from at most 10 characters";
  EXPECT_TRUE(f.Conds[1].Tolerant);
  EXPECT_EQ(f.Conds[2].Min, 7);
  EXPECT_EQ(f.Conds[2].Code, TQorFunc::GetConditionCode("数字AC值"));
}

// A caller's MapResult does not outlive Prepare, so CheckChip goes on answering the raw count that
// the filter set adds up.
TEST_F(CommFilterTest, PrepareSetsMapResultFalseAgain) {
  TCommFilter f;
  f.MapResult = true;
  f.FilterStr = OddSum;
  ASSERT_TRUE(f.Prepare());
  EXPECT_FALSE(f.MapResult);
}

// One bad row refuses the whole text. In the last case the first row is well formed and 1357912
// violates it with six odd digits, yet the answer is 0 because 9999999999 overflows the upper
// bound.
TEST_F(CommFilterTest, RowsWhoseNumbersDoNotConvertRefuseTheText) {
  const std::vector<std::string> bad = {
      "奇号个数:a-5;",
      "奇号个数:2-;",
      "奇号个数:-5;",
      "奇号个数:2-5x;",
      "奇号个数2-5;",
      "奇号个数:25;",
      "奇号个数:2-5;号码和值:10-9999999999;",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    TCommFilter f;
    f.FilterStr = text;
    EXPECT_FALSE(f.Prepare());
    EXPECT_EQ(f.GetValue("1357912"), 0) << "a refused text judges nothing";
  }
}

TEST_F(CommFilterTest, FilterSetAsksAboutARefusedText) {
  TFilterFactory set;
  TFilter* f = set.GetFilter("常用过滤");
  ASSERT_NE(dynamic_cast<TCommFilter*>(f), nullptr);
  f->FilterStr = "奇号个数:2-x;";
  // The answer is queued before PrepareAll asks; No makes PrepareAll give up and return false.
  Prompt.Answers = {mbNo};
  EXPECT_FALSE(set.PrepareAll());
  EXPECT_EQ(Prompt.LastText(), "常用过滤 过滤条件设置错误，忽略并继续吗？");
}

// The set adds the tolerant count to the total sum; the untolerant 999999 drops at once.
TEST_F(CommFilterTest, FilterSetWeighsTheCountByTheTotalTolerance) {
  TFilterFactory set;
  TFilter* f = set.GetFilter("常用过滤");
  f->FilterStr = OddSum;
  // SetCanErrStr belongs to the ICanErrFilter interface and not to TFilter, hence the cast from
  // the pointer that the set hands out.
  dynamic_cast<ICanErrFilter*>(f)->SetCanErrStr("号码和值|");
  ASSERT_TRUE(set.PrepareAll());
  set.SetTotalErr(true, 0, 1);
  EXPECT_FALSE(set.Execute("9998866"));  // one tolerant row violated, total max 1
  EXPECT_TRUE(set.Execute("1357912"));   // untolerant row violated
  // With a maximum of 0 the single tolerated violation of 9998866 is already too much, while
  // 1234500 with its count of 0 still passes. Execute answers true for a dropped bet.
  set.SetTotalErr(true, 0, 0);
  EXPECT_TRUE(set.Execute("9998866"));
  EXPECT_FALSE(set.Execute("1234500"));
}

// Each item as "line=value/failed".
std::vector<std::string> ItemTexts(const TDebugResult& r) {
  std::vector<std::string> t;
  for (const TOneDebugResult& i : r.Items) t.push_back(i.Line + "=" + i.Value + "/" + std::to_string(i.Failed));
  return t;
}

TEST_F(CommFilterTest, DebugExplainsFailedOrAllRows) {
  auto owner = Prepared(OddSum + "最大号码:7-9;", "号码和值|");
  TCommFilter& f = *owner;
  TDebugResult failedOnly;
  // Of the three rows just the sum row fails: three odd digits and a highest digit of 9 both lie
  // in their ranges. The false argument leaves the rows that hold out of the list.
  f.Debug("9998866", false, failedOnly);
  EXPECT_EQ(ItemTexts(failedOnly), (std::vector<std::string>{"号码和值:10-50=55/1"}));
  EXPECT_EQ(failedOnly.FailCount, 1);
  EXPECT_EQ(failedOnly.FilterName, "常用过滤");
  EXPECT_EQ(failedOnly.Verdict, 1) << "the common filter's verdict is its count";

  TDebugResult all;
  // With true all rows are listed in text order, so FailCount has to be read apart from the number
  // of items: three items here, one failure.
  f.Debug("1357912", true, all);
  EXPECT_EQ(ItemTexts(all), (std::vector<std::string>{"奇号个数:2-5=6/1", "号码和值:10-50=28/0", "最大号码:7-9=9/0"}));
  EXPECT_EQ(all.FailCount, 1);
}

// The base class needs the condition functions as soon as there is a row to read. An empty text
// has none, so it prepares, counts 0 and explains nothing without reaching them.
TEST_F(CommFilterTest, BaseWithoutConditionFunctionsIsAbstract) {
  TCommFilterBase f;
  f.FilterStr = OddSum;
  EXPECT_THROW(f.Prepare(), EAbstractError);
  f.FilterStr.clear();
  EXPECT_TRUE(f.Prepare());
  EXPECT_EQ(f.GetValue("1234567"), 0);
  TDebugResult r;
  f.DoDebug("1234567", true, r);
  EXPECT_TRUE(r.Items.empty());
}

// ------------------------------------------------------------------ batch assistant

TEST_F(CommFilterTest, BatchAssistProposesRangesFromTheDraws) {
  // odd digits 4, 7, 0, 5; sums 28, 7, 26, 25
  const TBatFltSet set = BatchDrawSet({"1234567", "1111111", "2468024", "1357900"});
  TCommFilter f;
  std::vector<std::string> lines = {"奇号个数:2-5", "号码和值:10-50"};
  // The answer is the number of rewritten rows. The old ranges play no part in the new ones: the
  // lowest and highest value among the draws replace them, here 0 to 7 odd digits and sums from 7
  // to 28.
  EXPECT_EQ(f.RunBatchAssist(lines, set), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"奇号个数:0-7", "号码和值:7-28"}));

  // Only as many draws as the bet array holds are walked.
  TBatFltSet two = set;
  // The first two draws remain, with 4 and 7 odd digits and sums 28 and 7, so the lower bound of
  // the odd row rises from 0 to 4.
  two.DrawArray.resize(2);
  lines = {"奇号个数:2-5", "号码和值:10-50"};
  EXPECT_EQ(f.RunBatchAssist(lines, two), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"奇号个数:4-7", "号码和值:7-28"}));

  // A bet array longer than the draw list reads no draw that is not there.
  TBatFltSet longer = BatchDrawSet({"1234567", "1111111"});
  // Nine slots against two draws: the walk has to stop at the shorter of the two lengths.
  longer.DrawArray.resize(9);
  lines = {"奇号个数:2-5"};
  EXPECT_EQ(f.RunBatchAssist(lines, longer), 1);
  EXPECT_EQ(lines[0], "奇号个数:4-7");
}

TEST_F(CommFilterTest, BatchAssistTrimsToTheCoverageRate) {
  // Sums 10 (x8), 11, 12: 80 % is kept by trimming the two high ones.
  std::vector<std::string> draws(8, "1111222");
  draws.push_back("1111223");
  draws.push_back("1111224");
  TCommFilter f;
  std::vector<std::string> lines = {"号码和值:0-63"};
  // Ten draws at 80 % means that eight must stay covered. Dropping the single draws with sums 12
  // and 11 leaves exactly the eight with sum 10, so both bounds become 10.
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet(draws, 8000)), 1);
  EXPECT_EQ(lines[0], "号码和值:10-10");
}

TEST_F(CommFilterTest, BatchAssistLeavesLinesItCannotRewrite) {
  TCommFilter f;
  // A bad row: nothing is rewritten.
  std::vector<std::string> lines = {"奇号个数:2-x", "号码和值:10-50"};
  // The second line is well formed and could be rewritten alone, but one unreadable row stops the
  // whole batch and the answer is 0.
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"1234567"})), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"奇号个数:2-x", "号码和值:10-50"}));
  // No draws.
  lines = {"奇号个数:2-5"};
  // Without draws there is no lowest or highest value to propose, so the line keeps its old range.
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({})), 0);
  EXPECT_EQ(lines[0], "奇号个数:2-5");
}

// 位积和 of a nine-digit draw is 405: counted in no bucket, so the row keeps its range while
// the other row is rewritten.
TEST_F(CommFilterTest, BatchAssistCountsValuesBeyondTheTableInNoBucket) {
  TCommFilter f;
  std::vector<std::string> lines = {"位积和:20-150", "最大号码:7-9"};
  // Neither draw gives the first row a countable value, so only the second line is rewritten and
  // the answer is 1.
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"999999999", "99999999"})), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"位积和:20-150", "最大号码:9-9"}));
  lines = {"位积和:20-150"};
  // One countable draw is enough: the nine-digit one is passed over and 1000000 alone sets both
  // bounds to 1.
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"999999999", "1000000"})), 1);
  EXPECT_EQ(lines[0], "位积和:1-1");
}

TEST_F(CommFilterTest, BatchAssistSplitsALineHoldingSeveralRows) {
  TCommFilter f;
  std::vector<std::string> lines = {"奇号个数:2-5;号码和值:10-50;"};
  // The vector grows from one element to two, so a caller must not match the lines to their old
  // indexes afterwards. The closing ";" is gone as well.
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"1234567"})), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"奇号个数:4-4", "号码和值:28-28"}));
}

TEST_F(CommFilterTest, RegisteredWithTheFilterSet) {
  TFilterFactory set;
  TFilter* f = set.GetFilter(" 常用过滤 ");
  EXPECT_NE(dynamic_cast<TCommFilter*>(f), nullptr);
  EXPECT_EQ(set.GetFilter("常用过滤"), f);
}

// The one-pass judgement against the rows judged one by one with TQorFunc, over random row
// sets (any vocabulary name or none, ranges around the values, empty ranges, tolerant and
// untolerant mixes) and random bets, some of them outside the pass (other lengths, non-digits).
TEST_F(CommFilterTest, OnePassJudgesAsTheRowsDo) {
  // The fixed seed repeats the same rows and bets from run to run with one standard library; the
  // distribution's output may differ in another.
  std::mt19937 rng(7031);
  // Both ends are included, so pick(0, 9) has ten outcomes.
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto names = TQorFunc::ConditionNames();
  struct TRow {
    std::string Name;
    int32_t Code, Min, Max;
    bool Tolerant;
  };
  // These tallies guard against an empty success: agreement would mean little if nearly all bets
  // gave 0.
  int checked = 0, dropped = 0, counted = 0;
  for (int set = 0; set < 400; ++set) {
    std::vector<TRow> rows(static_cast<size_t>(pick(1, 20)));
    std::string text, canErr;
    for (TRow& r : rows) {
      // About 70 % of the rows take a name from CommRows, 27 % one from the whole vocabulary and 3
      // % a name that is not in it. The same name may come up twice in a set.
      if (pick(0, 9) < 7)
        r.Name = std::string(CommRows[static_cast<size_t>(pick(0, CommRowCount - 1))].Name);
      else
        r.Name =
            pick(0, 9) ? std::string(names[static_cast<size_t>(pick(0, int(names.size()) - 1))].Name) : "没有的条件";
      r.Min = pick(0, 30);
      // An empty range after Min 0 is written as "0--1", which Prepare has to accept as an upper
      // bound of -1.
      r.Max = pick(0, 9) ? r.Min + pick(0, 30) : r.Min - 1;  // now and then a range nothing meets
      text += r.Name + ":" + std::to_string(r.Min) + "-" + std::to_string(r.Max) + ";";
      if (pick(0, 1)) canErr += r.Name + "|";
    }
    // This needs its own loop after canErr is complete: a later row of the same name, or one whose
    // name contains this one, can still make an earlier row tolerant.
    for (TRow& r : rows) {  // as the filter reads them: a name inside the tolerant text is tolerant
      r.Code = TQorFunc::GetConditionCode(r.Name);
      r.Tolerant = canErr.find(r.Name) != std::string::npos;
    }
    auto owner = Prepared(text, canErr);
    TCommFilter& f = *owner;
    for (int b = 0; b < 500; ++b) {
      std::string bet(static_cast<size_t>(b % 50 == 0 ? pick(0, 12) : 7), '0');
      for (char& c : bet) c = static_cast<char>('0' + pick(0, 9));
      // Bet 0 can have length 0, and pick must not be called with an upper end of -1, hence the
      // check for an empty bet.
      if (b % 97 == 0 && !bet.empty()) bet[static_cast<size_t>(pick(0, int(bet.size()) - 1))] = b % 2 ? 'x' : ' ';
      int32_t verdict = 0, violated = 0;
      for (const TRow& r : rows) {
        const int32_t v = TQorFunc::GetConditionValue(r.Code, bet);
        if (v >= r.Min && v <= r.Max) continue;
        ++violated;
        // FilterDropAll sticks whatever the order of the rows. Two tolerant violations followed by
        // an untolerant one give FilterDropAll, and tolerant ones after it add nothing.
        if (!r.Tolerant)
          verdict = FilterDropAll;
        else if (verdict != FilterDropAll)
          ++verdict;
      }
      // ASSERT stops at the first mismatch and prints the rows, the tolerant names and the bet,
      // which is all that is needed to replay it by hand.
      ASSERT_EQ(f.GetValue(bet), verdict) << text << " / " << canErr << " / " << bet;
      int32_t own = -1, second = 5;
      f.GetValues(bet, own, second);
      ASSERT_EQ(own, violated) << text << " / " << bet;
      ASSERT_EQ(second, 5);
      ++checked;
      dropped += verdict == FilterDropAll;
      counted += verdict > 0 && verdict != FilterDropAll;
    }
  }
  // The draw of sets and bets reached both outcomes often.
  EXPECT_GT(dropped, checked / 10);
  // With 400 sets of 500 bets there are 200000 checks, so more than 20000 must have dropped and
  // more than 10000 must have ended with a tolerated count.
  EXPECT_GT(counted, checked / 20);
}

}  // namespace
