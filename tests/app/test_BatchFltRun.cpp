// The run of a list of batch lists over the current result file: the two files afterwards,
// the summaries, the refusals, and a cancel or a damaged file that change nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cstdio>

#include "../filtering/batch_plans.h"
#include "chip_records.h"
#include "qor_test.h"
#include "unt_BatchFltRun.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace {

// Each test writes four-digit bets to CurTZ, runs filters that drop bets holding certain digits,
// and reads the kept bets back from CurTZ and the dropped ones from FltTZ. BatBatRun judges by
// lists of plans, RunBatch by the plans themselves, and both answer with a TBatBatResult. With
// tolerance on, the number of filters dropping a bet must lie within a minimum and maximum for the
// bet to stay. A run reads the CurTZ left by the one before it, so tests rewrite that file
// whenever they need fresh input.
class BatchFltRunTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 4;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
  }
  const TWorkFiles& Files() { return QorCtx().WorkFiles; }
  // A list holding one checked plan that drops the bets with one of digits.
  TFltProjectSet List(const std::string& name, const std::string& digits, bool checked = true) {
    const std::string plan = WriteDigitPlan(HomeFile(name + ".flt"), digits);
    return {WritePlanList(HomeFile(name + ".vaskb"), {{plan, true}}), 0, checked};
  }
  // The header takes its count from the vector and the record length is fixed at 4, so each bet
  // must have exactly four characters or the records shift.
  void WriteResult(const std::vector<std::string>& bets) {
    std::string body;
    for (const std::string& b : bets) body += b;
    WriteBytes(Files().CurTZ, ChipHeader(static_cast<int32_t>(bets.size()), 4) + body);
  }
  TDigitKindScope Kind;
};

TEST_F(BatchFltRunTest, KeptAndDroppedBetsWithTheSummary) {
  WriteResult({"1000", "2000", "1200", "3000", "4444"});
  // The 9999 is a leftover from an earlier run; it must vanish, which shows that the dropped bets
  // replace the file and are not appended.
  WriteBytes(Files().FltTZ, ChipHeader(1, 4) + "9999");
  // Tolerance 1-1: exactly one of the two lists must drop a bet.
  const TBatBatResult r = BatBatRun(QorCtx(), {List("a", "1"), List("b", "2")}, true, 1, 1);
  ASSERT_TRUE(r.Completed) << r.Answer;
  // 1000 and 2000 are each dropped by one list, so they stay. 1200 is dropped by both, and 3000
  // and 4444 by neither, so their counts of 2, 0 and 0 fall outside 1-1.
  EXPECT_EQ(ChipRecords(Files().CurTZ), (std::vector<std::string>{"1000", "2000"}));
  EXPECT_EQ(ChipRecords(Files().FltTZ), (std::vector<std::string>{"1200", "3000", "4444"}));
  EXPECT_EQ(r.Answer,
            "过滤前为：5 注。\r\n过滤后为：2 注。\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n"
            "投注结果是否中奖将取决于你的过滤条件！");

  // Nothing kept: the result is emptied and the other reminder follows.
  const TBatBatResult none = BatBatRun(QorCtx(), {List("c", "12")}, false, 5, 5);
  ASSERT_TRUE(none.Completed);
  // This run started from the 1000 and 2000 kept above, and list c drops both. The dropped file
  // then holds only these two, without the three from the first run.
  EXPECT_TRUE(ChipRecords(Files().CurTZ).empty());
  EXPECT_EQ(ChipRecords(Files().FltTZ), (std::vector<std::string>{"1000", "2000"}));
  EXPECT_EQ(none.Answer,
            "过滤前为：2 注。\r\n过滤后为：0 注。\r\n\r\n特别提醒：请检查您的过滤条件设置是否正确！\r\n"
            "原因分析：您可以使用过滤校验功能对过滤条件进行检验！");
}

TEST_F(BatchFltRunTest, AnUncheckedListDropsAtOnce) {
  WriteResult({"1000", "2000", "5000"});
  // 0-1 would keep a bet dropped by one list, but the unchecked list drops it outright.
  const TBatBatResult r = BatBatRun(QorCtx(), {List("a", "1", false), List("b", "2")}, true, 0, 1);
  ASSERT_TRUE(r.Completed);
  // 1000 goes through the unchecked list a. 2000 is dropped by b alone, a count of 1 that 0-1
  // allows, and 5000 has a count of 0.
  EXPECT_EQ(ChipRecords(Files().CurTZ), (std::vector<std::string>{"2000", "5000"}));
}

TEST_F(BatchFltRunTest, RefusalsLeaveBothFilesByteForByte) {
  Prompt.DefaultAnswer = mbNo;
  WriteResult({"1000", "2000"});
  WriteBytes(Files().FltTZ, ChipHeader(1, 4) + "9999");
  const std::string cur = ReadBytes(Files().CurTZ), flt = ReadBytes(Files().FltTZ);
  auto unchanged = [&] {
    EXPECT_EQ(ReadBytes(Files().CurTZ), cur);
    EXPECT_EQ(ReadBytes(Files().FltTZ), flt);
  };

  const std::string bad = WriteDigitPlan(HomeFile("bad.flt"), "x");
  const TFltProjectSet badList{WritePlanList(HomeFile("bad.vaskb"), {{bad, true}}), 0, true};
  TBatBatResult r = BatBatRun(QorCtx(), {List("a", "1"), badList}, false, 0, 0);
  EXPECT_EQ(r.Answer, "过滤条件设置错误，过滤操作被取消！\r\n" + badList.FileName);
  unchanged();

  // A cancel at the first report (after 500 bets).
  std::vector<std::string> many;
  for (int k = 0; k < 1200; ++k) many.push_back(k % 2 ? "1000" : "3000");
  WriteResult(many);
  const std::string cur2 = ReadBytes(Files().CurTZ);
  Progress.CancelAfter = 1;
  r = BatBatRun(QorCtx(), {List("a", "1")}, false, 0, 0, 1);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(r.Answer, "批量过滤操作被取消！");
  EXPECT_EQ(Progress.Positions.back(), 500);
  EXPECT_EQ(ReadBytes(Files().CurTZ), cur2);
  EXPECT_EQ(ReadBytes(Files().FltTZ), flt);
  Progress.CancelAfter = -1;

  // An empty result.
  WriteBytes(Files().CurTZ, ChipHeader(0, 4));
  r = BatBatRun(QorCtx(), {List("a", "1")}, false, 0, 0);
  EXPECT_EQ(r.Answer, "投注结果为空，过滤操作被取消！");
  EXPECT_EQ(ReadBytes(Files().FltTZ), flt);

  // Damaged headers, refused before any plan is read: a record length of 0 with records, a
  // count beyond the file.
  const struct {
    std::string Bytes;
    const char* Reason;
  } damagedCases[] = {{ChipHeader(2, 0) + "10002000", "记录长度 0 不在 1 到 255 之间"},
                      {ChipHeader(9, 4) + "10002000", "记录数 9 超出文件所含的 2 条"}};
  for (const auto& damaged : damagedCases) {
    WriteBytes(Files().CurTZ, damaged.Bytes);
    r = BatBatRun(QorCtx(), {List("a", "1")}, false, 0, 0);
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Answer,
              std::string("对不起，投注结果文件已损坏（") + damaged.Reason + "），过滤操作被取消：" + Files().CurTZ);
    EXPECT_EQ(ReadBytes(Files().CurTZ), damaged.Bytes);
    EXPECT_EQ(ReadBytes(Files().FltTZ), flt);
  }
}

TEST_F(BatchFltRunTest, TheTwoFilesTogetherHoldEveryBet) {
  std::vector<std::string> bets;
  for (int k = 0; k < 3000; ++k) {
    char b[5];
    // 37 shares no factor with 10000, so the 3000 values are all different. They wrap past 9999: k
    // = 271 gives 10027 and so 0027. The buffer holds four digits and the terminating zero.
    std::snprintf(b, sizeof b, "%04d", (k * 37) % 10000);
    bets.emplace_back(b);
  }
  WriteResult(bets);
  // With 0-1 a bet is lost only if both lists drop it, so it must hold a 3 and also a 1 or a 2.
  const TBatBatResult r = BatBatRun(QorCtx(), {List("a", "12"), List("b", "3")}, true, 0, 1);
  ASSERT_TRUE(r.Completed);
  std::vector<std::string> all = ChipRecords(Files().CurTZ);
  const std::vector<std::string> dropped = ChipRecords(Files().FltTZ);
  EXPECT_EQ(r.Kept, static_cast<int64_t>(all.size()));
  EXPECT_EQ(r.Dropped, static_cast<int64_t>(dropped.size()));
  all.insert(all.end(), dropped.begin(), dropped.end());
  // Joining the two files loses the original order, so both sides are sorted. Equal vectors then
  // mean that no bet was lost, doubled or altered.
  std::sort(all.begin(), all.end());
  std::sort(bets.begin(), bets.end());
  EXPECT_EQ(all, bets);
}

TEST_F(BatchFltRunTest, CheckInputRefusals) {
  TArrFltProject projects;
  // No result has been written yet, and that refusal comes before any complaint about the plan x.
  EXPECT_EQ(CheckBatchInput(QorCtx(), {{"x"}}, projects), "对不起，投注结果为空，请先进行投注操作！");
  WriteResult({"1000"});
  EXPECT_EQ(CheckBatchInput(QorCtx(), {}, projects), "对不起，请选择添加过滤方案文件后再进行批量过滤！");
  const std::string plan = WriteDigitPlan(HomeFile("p.flt"), "1");
  // The blanks around the first path are tolerated, since the refusal names only the second file.
  EXPECT_EQ(CheckBatchInput(QorCtx(), {{" " + plan + " ", 1}, {HomeFile("gone.flt"), 0}}, projects),
            "过滤方案文件不存在，请检查或删除后重试！\r\n" + HomeFile("gone.flt"));
  // An empty answer means the input is accepted. The same plan given twice stays two projects, and
  // the number of each item becomes its Tolerant flag.
  EXPECT_EQ(CheckBatchInput(QorCtx(), {{plan, 1}, {plan, 0}}, projects), "");
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].FileName, plan);
  EXPECT_TRUE(projects[0].Tolerant);
  EXPECT_FALSE(projects[1].Tolerant);
}

// The plan form: each item a plan that drops the bets holding its digits.
class RunBatchTest : public BatchFltRunTest {
 protected:
  // The file name comes from the digits alone, so two calls with the same digits write the same
  // file and differ only in the check mark.
  TCheckListItem Plan(const std::string& digits, bool checked = true) {
    return {WriteDigitPlan(HomeFile("p" + digits + ".flt"), digits), checked ? 1 : 0};
  }
  // Being a member of the derived fixture, this is built after Kind and destroyed before it.
  TDigitKindScope Counting{[] { return std::make_unique<TCountingDigitFilter>(); }};
};

// Reads the 32-bit word at index i, low byte first: the bytes 4, 0, 0, 0 give 4. The cast to
// uint8_t keeps a char above 127 from spreading its sign bits over the word. The text must hold at
// least i * 4 + 4 bytes.
int32_t Word(const std::string& bytes, int i) {
  uint32_t w = 0;
  for (int b = 3; b >= 0; --b) w = (w << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i * 4 + b)]);
  return static_cast<int32_t>(w);
}

struct TRunCase {
  const char* What;
  bool FirstChecked;
  int32_t Min, Max;
  std::vector<std::string> Kept, Dropped;
  int AskedSecond;  // bets the second plan judged
};

TEST_F(RunBatchTest, PlansUnderTheBatchTolerance) {
  // Plan 1 drops bets with a 1, plan 2 those with a 2.
  const std::vector<std::string> bets = {"1000", "2000", "1200", "3000"};
  // With both plans checked, 1000 and 2000 have a drop count of 1, 1200 has 2 and 3000 has 0. So
  // 0-1 loses only 1200 and 2-3 keeps only 1200. With the first unchecked, 1000 and 1200 leave
  // early and the second judges two bets.
  const std::vector<TRunCase> cases = {
      {"0-1, both checked: dropped by one kept, by both dropped", true, 0, 1, {"1000", "2000", "3000"}, {"1200"}, 4},
      {"0-1, first unchecked: dropped at once, unseen by the second",
       false,
       0,
       1,
       {"2000", "3000"},
       {"1000", "1200"},
       2},
      {"2-3: dropped by none is eliminated", true, 2, 3, {"1200"}, {"1000", "2000", "3000"}, 4},
  };
  for (const TRunCase& c : cases) {
    SCOPED_TRACE(c.What);
    WriteResult(bets);
    WriteBytes(Files().FltTZ, ChipHeader(1, 4) + "9999");
    // The counters outlive a run, so they are cleared for each case; the reference is needed to
    // change the elements themselves.
    for (auto& a : DigitPlanAsked) a = 0;
    const TBatBatResult r = RunBatch(QorCtx(), {Plan("1", c.FirstChecked), Plan("2")}, true, c.Min, c.Max);
    ASSERT_TRUE(r.Completed) << r.Answer;
    EXPECT_EQ(ChipRecords(Files().CurTZ), c.Kept);
    EXPECT_EQ(ChipRecords(Files().FltTZ), c.Dropped);
    EXPECT_EQ(DigitPlanAsked[2], c.AskedSecond);
    for (const std::string& file : {Files().CurTZ, Files().FltTZ}) {
      const std::string bytes = ReadBytes(file);
      // The count is worked out from the file size, 32 bytes of header and 4 per bet, and the
      // first two header words must both agree with it.
      const int32_t n = static_cast<int32_t>((bytes.size() - 32) / 4);
      EXPECT_EQ(Word(bytes, 0), n);
      EXPECT_EQ(Word(bytes, 1), n);
      EXPECT_EQ(Word(bytes, 2), 4);
    }
  }
}

TEST_F(RunBatchTest, SummaryAndEveryBetKept) {
  std::vector<std::string> bets;
  for (int k = 0; k < 2000; ++k) {
    char b[5];
    std::snprintf(b, sizeof b, "%04d", (k * 37) % 10000);
    bets.emplace_back(b);
  }
  WriteResult(bets);
  const TBatBatResult r = RunBatch(QorCtx(), {Plan("12"), Plan("3")}, false, 0, 0);
  ASSERT_TRUE(r.Completed);
  std::vector<std::string> all = ChipRecords(Files().CurTZ);
  const std::vector<std::string> dropped = ChipRecords(Files().FltTZ);
  EXPECT_EQ(r.Answer, "过滤前为：2000 注。\r\n过滤后为：" + std::to_string(all.size()) +
                          " 注。\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n"
                          "投注结果是否中奖将取决于你的过滤条件！");
  all.insert(all.end(), dropped.begin(), dropped.end());
  std::sort(all.begin(), all.end());
  std::sort(bets.begin(), bets.end());
  EXPECT_EQ(all, bets);

  WriteResult({"1000", "3000"});
  const TBatBatResult none = RunBatch(QorCtx(), {Plan("13")}, false, 0, 0);
  EXPECT_EQ(none.Answer,
            "过滤前为：2 注。\r\n过滤后为：0 注。\r\n\r\n特别提醒：请检查您的过滤条件设置是否正确！\r\n"
            "原因分析：您可以使用过滤校验功能对过滤条件进行检验！");
}

TEST_F(RunBatchTest, RefusalsCancelAndBadPlanLeaveBothFiles) {
  Prompt.DefaultAnswer = mbNo;
  const TCheckListItem plan = Plan("1");
  EXPECT_EQ(RunBatch(QorCtx(), {plan}, false, 0, 0).Answer, "对不起，投注结果为空，请先进行投注操作！");
  WriteBytes(Files().CurTZ, "1234");
  EXPECT_EQ(RunBatch(QorCtx(), {plan}, false, 0, 0).Answer, "对不起，投注结果为空，请先进行投注操作！");

  std::vector<std::string> many;
  for (int k = 0; k < 1200; ++k) many.push_back(k % 2 ? "1000" : "3000");
  WriteResult(many);
  WriteBytes(Files().FltTZ, ChipHeader(1, 4) + "9999");
  const std::string cur = ReadBytes(Files().CurTZ), flt = ReadBytes(Files().FltTZ);
  auto unchanged = [&] {
    EXPECT_EQ(ReadBytes(Files().CurTZ), cur);
    EXPECT_EQ(ReadBytes(Files().FltTZ), flt);
  };
  EXPECT_EQ(RunBatch(QorCtx(), {}, false, 0, 0).Answer, "对不起，请选择添加过滤方案文件后再进行批量过滤！");
  EXPECT_EQ(RunBatch(QorCtx(), {plan, {HomeFile("gone.flt"), 1}}, false, 0, 0).Answer,
            "过滤方案文件不存在，请检查或删除后重试！\r\n" + HomeFile("gone.flt"));
  unchanged();

  const TCheckListItem bad{WriteDigitPlan(HomeFile("bad.flt"), "x"), 1};
  EXPECT_EQ(RunBatch(QorCtx(), {plan, bad}, false, 0, 0).Answer, "过滤条件设置错误，过滤操作被取消！\r\n" + bad.Text);
  unchanged();

  Progress.CancelAfter = 1;
  const TBatBatResult r = RunBatch(QorCtx(), {plan}, false, 0, 0, 1);
  Progress.CancelAfter = -1;
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(r.Answer, "批量过滤操作被取消！");
  EXPECT_EQ(Progress.Positions.back(), 500);
  EXPECT_EQ(Progress.Info, "正在进行批量过滤处理，请稍等 ...\r\n>> " + plan.Text);
  unchanged();

  const std::string damaged = ChipHeader(2, 0) + "10002000";
  WriteBytes(Files().CurTZ, damaged);
  EXPECT_EQ(RunBatch(QorCtx(), {plan}, false, 0, 0).Answer,
            "对不起，投注结果文件已损坏（记录长度 0 不在 1 到 255 之间），过滤操作被取消：" + Files().CurTZ);
  EXPECT_EQ(ReadBytes(Files().CurTZ), damaged);
}

}  // namespace

namespace {

// Refusals of a batch that would judge nothing or everything: each names the file at fault
// and leaves both work files byte for byte.
class BatchRefusalTest : public RunBatchTest {
 protected:
  void SetUp() override {
    RunBatchTest::SetUp();
    Prompt.DefaultAnswer = mbNo;
    WriteResult({"1000", "2000", "3000"});
    WriteBytes(Files().FltTZ, ChipHeader(1, 4) + "9999");
    FCur = ReadBytes(Files().CurTZ);
    FFlt = ReadBytes(Files().FltTZ);
  }
  void ExpectUnchanged() {
    EXPECT_EQ(ReadBytes(Files().CurTZ), FCur);
    EXPECT_EQ(ReadBytes(Files().FltTZ), FFlt);
  }
  void Restore() {
    WriteBytes(Files().CurTZ, FCur);
    WriteBytes(Files().FltTZ, FFlt);
  }
  std::string FCur, FFlt;
};

const std::string CrLf = "\r\n";

TEST_F(BatchRefusalTest, PlanRunRefusesFilesThatAreNoPlanAndAnInvertedTolerance) {
  const TCheckListItem plan = Plan("1");
  std::vector<TNoPlanFile> files = NoPlanFiles(Home().string());
  // A list naming itself, read as the window reads it.
  const std::string self = HomeFile("self.vaskb");
  WritePlanList(self, {{plan.Text, true}, {self, true}});
  files.push_back({"the list itself", self});
  for (const TNoPlanFile& f : files) {
    SCOPED_TRACE(f.What);
    TPlanList list;
    ASSERT_TRUE(LoadPlanList(HomeFile("self.vaskb"), list));
    list.Items.back().Text = f.Path;
    const TBatBatResult r = RunBatch(QorCtx(), list.Items, false, 0, 0);
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Answer, BatEmptyPlanText + CrLf + f.Path);
    ExpectUnchanged();
  }
  // The tolerance of the boxes (or of a list loaded into them): a minimum above the maximum
  // is refused; min = max runs.
  const struct {
    int32_t Min, Max;
    bool Runs;
    std::vector<std::string> Kept;
  } ranges[] = {{5, 1, false, {}}, {1, 0, false, {}}, {1, 1, true, {"1000"}}, {0, 0, true, {"2000", "3000"}}};
  for (const auto& c : ranges) {
    SCOPED_TRACE(std::to_string(c.Min) + "-" + std::to_string(c.Max));
    const TBatBatResult r = RunBatch(QorCtx(), {plan}, true, c.Min, c.Max);
    EXPECT_EQ(r.Completed, c.Runs) << r.Answer;
    if (c.Runs) {
      EXPECT_EQ(ChipRecords(Files().CurTZ), c.Kept);
      Restore();
    } else {
      EXPECT_EQ(r.Answer, BatRangeText + CrLf + "批量容错：" + std::to_string(c.Min) + "-" + std::to_string(c.Max));
      ExpectUnchanged();
    }
  }
  // An unchecked tolerance box leaves its numbers unused.
  EXPECT_TRUE(RunBatch(QorCtx(), {plan}, false, 5, 1).Completed);
}

TEST_F(BatchRefusalTest, ListRunRefusesListsAndPlansThatAreNone) {
  const std::string plan = WriteDigitPlan(HomeFile("p1.flt"), "1");
  const std::string good = WritePlanList(HomeFile("good.vaskb"), {{plan, true}});
  const std::string bad = "过滤条件设置错误，过滤操作被取消！";
  struct TCase {
    std::string What, List, Answer;
  };
  std::vector<TCase> cases;
  for (const TNoPlanFile& f : NoPlanFiles(Home().string())) {
    // A plan of a list that is no plan.
    const std::string list = WritePlanList(HomeFile(std::string("in") + std::to_string(cases.size()) + ".vaskb"),
                                           {{plan, true}, {f.Path, true}});
    cases.push_back(
        {std::string("a plan that is ") + f.What, list, BatEmptyPlanText + CrLf + f.Path + CrLf + "<< " + list});
    // The list itself is no list: its lines name no plan that exists, or none at all.
    const bool empty = std::string(f.What) == "an empty file";
    cases.push_back(
        {std::string("a list that is ") + f.What, f.Path, (empty ? BatEmptyListText : bad) + CrLf + f.Path});
  }
  const std::string self = HomeFile("self.zbb");
  WritePlanList(self, {{good, true}, {self, true}});
  // Read as a list, its first item, a batch list, is a plan of no filter.
  cases.push_back({"the list of lists itself", self, BatEmptyPlanText + CrLf + good + CrLf + "<< " + self});
  const std::string inverted = WritePlanList(HomeFile("inverted.vaskb"), {{plan, true}}, true, 5, 1);
  cases.push_back({"E|5-1", inverted, BatRangeText + CrLf + "批量容错：5-1" + CrLf + inverted});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TBatBatResult r = BatBatRun(QorCtx(), {{good, 0, true}, {c.List, 0, true}}, false, 0, 0);
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Answer, c.Answer);
    ExpectUnchanged();
  }
  // The boxes: 5-1 refused; a list's E|2-2 and the boxes' 1-1 (min = max) run.
  EXPECT_EQ(BatBatRun(QorCtx(), {{good, 0, true}}, true, 5, 1).Answer, BatRangeText + CrLf + "批量容错：5-1");
  ExpectUnchanged();
  const std::string equal = WritePlanList(HomeFile("equal.vaskb"), {{plan, true}, {plan, true}}, true, 2, 2);
  const TBatBatResult r = BatBatRun(QorCtx(), {{equal, 0, true}}, true, 1, 1);
  ASSERT_TRUE(r.Completed) << r.Answer;
  // The list keeps what both its plans drop (1000) and drops the rest, which 1-1 then keeps.
  EXPECT_EQ(ChipRecords(Files().CurTZ), (std::vector<std::string>{"2000", "3000"}));
}

// main_road runs a list as the windows do: a refused list ends it with a non-zero status and
// the message, and the bets it generated stay as they were.
struct TRunOutput {
  int Status = -1;
  std::string Text;  // standard output and error
};
TRunOutput MainRoad(const std::string& args) {
  TRunOutput out;
  const std::string command = "'" + TShareFunc::GetAppDir() + "main_road' --compound 12,3,4,5,6,7,8 " + args + " 2>&1";
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.Text.append(buf, n);
    const int status = ::pclose(p);
    out.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return out;
}

TEST_F(BatchRefusalTest, MainRoadEndsWithTheRefusalOfAListThatIsNone) {
  // A plan of the program's own kinds: the common filter's sum row 0-0 drops both bets.
  const std::string plan = HomeFile("sum.flt");
  WriteBytes(plan, gbk::fromUtf8("[过滤]\r\n常用过滤=号码和值:0-0;\r\n"));
  const std::string noPlan = NoPlanFiles(Home().string())[1].Path;  // "hello world"
  const std::string batch = WritePlanList(HomeFile("a.vaskb"), {{plan, true}, {noPlan, true}});
  const std::string inverted = WritePlanList(HomeFile("inv.vaskb"), {{plan, true}}, true, 5, 1);
  const std::string zbb = WritePlanList(HomeFile("a.zbb"), {{batch, true}});
  const std::string zbbInverted = WritePlanList(HomeFile("inv.zbb"), {{inverted, true}});
  const struct {
    std::string Args, Message;
  } cases[] = {
      {"--batch '" + batch + "'", std::string("batch: ") + BatEmptyPlanText + CrLf + noPlan},
      {"--batch '" + inverted + "'", std::string("batch: ") + BatRangeText + CrLf + "批量容错：5-1"},
      {"--batbat '" + zbb + "'", std::string("batbat: ") + BatEmptyPlanText + CrLf + noPlan + CrLf + "<< " + batch},
      {"--batbat '" + zbbInverted + "'",
       std::string("batbat: ") + BatRangeText + CrLf + "批量容错：5-1" + CrLf + inverted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    const TRunOutput run = MainRoad(c.Args);
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Text.find(c.Message), std::string::npos) << run.Text;
    EXPECT_EQ(run.Text.find("kept:"), std::string::npos) << run.Text;
    // The two generated bets are the current result still; nothing was eliminated.
    EXPECT_EQ(ChipRecords(Files().CurTZ).size(), 2u);
    EXPECT_EQ(ReadBytes(Files().FltTZ), FFlt);
  }
  // The same lists with a plan in place of the file that is none run.
  WritePlanList(batch, {{plan, true}});
  const TRunOutput run = MainRoad("--batch '" + batch + "'");
  EXPECT_EQ(run.Status, 0) << run.Text;
  EXPECT_NE(run.Text.find("kept: 0\neliminated: 2"), std::string::npos) << run.Text;
}

}  // namespace
