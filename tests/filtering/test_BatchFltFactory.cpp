// One batch of plans: the batch tolerance over the plans that drop a bet, the check-list
// text of the batch lists, and the streamed pass over a list of batches.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "batch_plans.h"
#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_TextUtil.h"

namespace {

// Checks batches of plans end to end, from files on disk to verdicts on bets. Plan files that drop
// a bet holding a given digit are written first and then named in a list file. LoadFromFile reads
// that list, Prepare turns its plans into filters, and only then can Execute judge. The shared
// DigitPlanAsked counters show which plans were asked, so early stops are tested as well as
// verdicts. The last test puts two prepared batches under one judge and streams a record file
// through it into two collecting sinks.
class BatchFltFactoryTest : public QorTest {
 protected:
  TDigitKindScope Kind{[] { return std::make_unique<TCountingDigitFilter>(); }};
  // Plans dropping bets with 1, with 2, with 3; the bet's digits choose which plans drop it.
  std::string Plan(int k) { return WriteDigitPlan(HomeFile("p" + std::to_string(k) + ".flt"), std::to_string(k)); }
};

struct TExecCase {
  const char* What;
  std::vector<bool> Checked;  // per plan 1, 2, 3
  bool CanErr;
  // Inclusive bounds on how many plans may drop a bet that is still kept: with 1-2, a count of 0
  // or 3 drops it.
  int32_t Min, Max;
  const char* Bet;
  bool Dropped;
  // Below 3 when an earlier plan already settles the verdict.
  int AskedPlans;  // plans whose filter judged the bet
};

TEST_F(BatchFltFactoryTest, ExecuteFollowsTheBatchTolerance) {
  // With 2300 and plan 2 unchecked, plan 1 keeps the bet and plan 2 drops it. An unchecked plan
  // has no share in the tolerance, so judging ends there after two plans.
  const std::vector<TExecCase> cases = {
      {"no E line: the first dropping plan drops", {true, true, true}, false, 0, 0, "2000", true, 2},
      {"no E line: dropped by none is kept", {true, true, true}, false, 0, 0, "4000", false, 3},
      {"1-2: dropped by one is kept", {true, true, true}, true, 1, 2, "2000", false, 3},
      {"1-2: dropped by two is kept", {true, true, true}, true, 1, 2, "1300", false, 3},
      {"1-2: dropped by none is dropped", {true, true, true}, true, 1, 2, "4000", true, 3},
      {"1-2: dropped by three at the third", {true, true, true}, true, 1, 2, "1230", true, 3},
      {"unchecked plan drops at once", {true, false, true}, true, 1, 2, "2300", true, 2},
      {"unchecked first plan drops at once", {false, true, true}, true, 1, 2, "1230", true, 1},
  };
  const std::string p1 = Plan(1), p2 = Plan(2), p3 = Plan(3);
  for (const TExecCase& c : cases) {
    SCOPED_TRACE(c.What);
    WritePlanList(HomeFile("b.vaskb"), {{p1, c.Checked[0]}, {p2, c.Checked[1]}, {p3, c.Checked[2]}}, c.CanErr, c.Min,
                  c.Max);
    TBatchFltFactory batch;
    ASSERT_TRUE(batch.LoadFromFile(HomeFile("b.vaskb")));
    EXPECT_EQ(batch.CanErr, c.CanErr);
    ASSERT_TRUE(batch.Prepare()) << batch.ErrorText;
    // The counters outlive each case, so they are zeroed after Prepare and count only what Execute
    // asks.
    for (auto& a : DigitPlanAsked) a = 0;
    EXPECT_EQ(batch.Execute(c.Bet), c.Dropped);
    EXPECT_EQ(DigitPlanAsked[1] + DigitPlanAsked[2] + DigitPlanAsked[3], c.AskedPlans);
    // Plans are asked in list order, so the third is reached only when neither of the first two
    // ended the judging.
    EXPECT_EQ(DigitPlanAsked[3], c.AskedPlans == 3 ? 1 : 0);
  }
}

TEST_F(BatchFltFactoryTest, SavedListReadsBackWithPathsAndStates) {
  // The blank and the Chinese characters in the name check that a path is read to the end of its
  // line and survives the GBK conversion.
  const std::string a = HomeFile("方案 一.chp"), b = HomeFile("b.flt");
  WritePlanList(HomeFile("l.vaskb"), {{a, true}, {b, false}}, true, 1, 2);
  const std::string bytes = ReadBytes(HomeFile("l.vaskb"));
  EXPECT_EQ(gbk::toUtf8(bytes), "E|1-2\r\n@1 1 --- --- " + a + "\r\n@1 0 --- --- " + b + "\r\n");

  TBatchFltFactory batch;
  ASSERT_TRUE(batch.LoadFromFile(HomeFile("l.vaskb")));
  EXPECT_TRUE(batch.CanErr);
  EXPECT_EQ(batch.CanErrMin, 1);
  EXPECT_EQ(batch.CanErrMax, 2);
  ASSERT_EQ(batch.Projects.size(), 2u);
  EXPECT_EQ(batch.Projects[0].FileName, a);
  EXPECT_TRUE(batch.Projects[0].Tolerant);
  EXPECT_EQ(batch.Projects[1].FileName, b);
  EXPECT_FALSE(batch.Projects[1].Tolerant);

  // The older "&" lines and plain lines; no E line.
  WriteBytes(HomeFile("old.vaskb"), gbk::fromUtf8("&1 1 /x/a.flt\r\n/x/b.chp \r\n@1 2 --- --- /x/c.flt\r\n"));
  // Loading into the same object must replace its contents: the tolerance goes back to off and
  // there are three projects, not five.
  ASSERT_TRUE(batch.LoadFromFile(HomeFile("old.vaskb")));
  EXPECT_FALSE(batch.CanErr);
  ASSERT_EQ(batch.Projects.size(), 3u);
  EXPECT_EQ(batch.Projects[0].FileName, "/x/a.flt");
  EXPECT_TRUE(batch.Projects[0].Tolerant);
  EXPECT_EQ(batch.Projects[1].FileName, "/x/b.chp");
  EXPECT_FALSE(batch.Projects[1].Tolerant);
  EXPECT_EQ(batch.Projects[2].FileName, "/x/c.flt");
  EXPECT_FALSE(batch.Projects[2].Tolerant);  // greyed is not checked

  EXPECT_FALSE(batch.LoadFromFile(HomeFile("none.vaskb")));

  // The form's reader keeps the states and the tolerance apart from the items.
  TPlanList list;
  ASSERT_TRUE(LoadPlanList(HomeFile("l.vaskb"), list));
  EXPECT_TRUE(list.CanErr);
  ASSERT_EQ(list.Items.size(), 2u);
  EXPECT_EQ(list.Items[0].State, 1);
  // Writing the loaded list out again gives the same text, so a load and save loses nothing.
  EXPECT_EQ(PlanListText(list), gbk::toUtf8(bytes));
}

TEST_F(BatchFltFactoryTest, PrepareStopsAtAPlanThatCannotBeUsed) {
  Prompt.DefaultAnswer = mbNo;  // "忽略并继续吗？" answered No
  const std::string good = Plan(1);
  const std::string bad = WriteDigitPlan(HomeFile("bad.flt"), "x");
  // A plan that exists but cannot be prepared and a plan file that is absent must end in the same
  // message, naming the path.
  for (const std::string& second : {bad, HomeFile("missing.flt")}) {
    WritePlanList(HomeFile("b.vaskb"), {{good, true}, {second, true}, {good, true}});
    TBatchFltFactory batch;
    ASSERT_TRUE(batch.LoadFromFile(HomeFile("b.vaskb")));
    EXPECT_FALSE(batch.Prepare());
    EXPECT_EQ(batch.ErrorText, "过滤条件设置错误，批量过滤操作被取消！\r\n" + second);
    // Only the good first plan has a factory; the failing one leaves none and the third is never
    // reached.
    EXPECT_EQ(batch.Factories.size(), 1u);
  }
}

// Counts the records handed to a side.
struct TCollect : IChipSink {
  explicit TCollect(int len) : Len(len) {}
  // Records lie back to back without terminators, so record i starts at i * Len and its length
  // must be given.
  void Put(const char* records, int64_t count) override {
    for (int64_t i = 0; i < count; ++i) Bets.emplace_back(records + i * Len, static_cast<size_t>(Len));
  }
  int Len;
  std::vector<std::string> Bets;
};

TEST_F(BatchFltFactoryTest, BatBatPassSplitsInFileOrderOnAnyThreadCount) {
  const std::string l1 = WritePlanList(HomeFile("l1.vaskb"), {{Plan(1), true}});
  const std::string l2 = WritePlanList(HomeFile("l2.vaskb"), {{Plan(2), true}});
  // The judge takes the addresses of both batches, so they must outlive it.
  TBatchFltFactory b1, b2;
  ASSERT_TRUE(b1.LoadFromFile(l1) && b1.Prepare());
  ASSERT_TRUE(b2.LoadFromFile(l2) && b2.Prepare());
  std::string bytes;
  std::vector<std::string> expectKept, expectDropped;
  for (int k = 0; k < 20000; ++k) {
    char bet[5];
    // 7919 shares no factor with 10000, so every four-digit bet turns up exactly twice, in
    // scattered order.
    std::snprintf(bet, sizeof bet, "%04d", (k * 7919) % 10000);
    bytes += bet;
    const std::string s(bet);
    // 0100 gives 1 and is kept; 0120 gives 2 and 0300 gives 0, and both are dropped.
    const int n = (s.find('1') != std::string::npos) + (s.find('2') != std::string::npos);
    (n == 1 ? expectKept : expectDropped).push_back(s);  // tolerance 1-1
  }
  const std::string file = HomeFile("r.qor");
  std::string h(32, '\0');
  const int32_t words[3] = {20000, 20000, 4};
  std::memcpy(h.data(), words, sizeof words);
  WriteBytes(file, h + bytes);
  const TBatBatJudge judge({{&b1, true}, {&b2, true}}, 1, 1);
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    TChipReader source(file);
    TCollect kept(4), dropped(4);
    TFilterPassOptions options;
    options.Threads = threads;
    const TFilterPassResult r = RunBatBatPass(judge, source, &kept, &dropped, Progress, options);
    EXPECT_FALSE(r.Cancelled);
    EXPECT_EQ(r.Judged, 20000);
    // Comparing whole vectors checks the order too, so with four threads the results must still
    // arrive in file order.
    EXPECT_EQ(kept.Bets, expectKept);
    EXPECT_EQ(dropped.Bets, expectDropped);
  }
}

}  // namespace
