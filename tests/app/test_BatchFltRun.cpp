// The run of a list of batch lists over the current result file: the two files afterwards,
// the summaries, the refusals, and a cancel or a damaged file that change nothing.
#include <gtest/gtest.h>

#include "../filtering/batch_plans.h"
#include "chip_records.h"
#include "qor_test.h"
#include "unt_BatchFltRun.h"

namespace {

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
  void WriteResult(const std::vector<std::string>& bets) {
    std::string body;
    for (const std::string& b : bets) body += b;
    WriteBytes(Files().CurTZ, ChipHeader(static_cast<int32_t>(bets.size()), 4) + body);
  }
  TDigitKindScope Kind;
};

TEST_F(BatchFltRunTest, KeptAndDroppedBetsWithTheSummary) {
  WriteResult({"1000", "2000", "1200", "3000", "4444"});
  WriteBytes(Files().FltTZ, ChipHeader(1, 4) + "9999");
  // Tolerance 1-1: exactly one of the two lists must drop a bet.
  const TBatBatResult r = BatBatRun(QorCtx(), {List("a", "1"), List("b", "2")}, true, 1, 1);
  ASSERT_TRUE(r.Completed) << r.Answer;
  EXPECT_EQ(ChipRecords(Files().CurTZ), (std::vector<std::string>{"1000", "2000"}));
  EXPECT_EQ(ChipRecords(Files().FltTZ), (std::vector<std::string>{"1200", "3000", "4444"}));
  EXPECT_EQ(r.Answer,
            "过滤前为：5 注。\r\n过滤后为：2 注。\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n"
            "投注结果是否中奖将取决于你的过滤条件！");

  // Nothing kept: the result is emptied and the other reminder follows.
  const TBatBatResult none = BatBatRun(QorCtx(), {List("c", "12")}, false, 5, 5);
  ASSERT_TRUE(none.Completed);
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

  // Damaged headers: a record length of 0 with records, a count beyond the file.
  for (const std::string& damaged : {ChipHeader(2, 0) + "10002000", ChipHeader(9, 4) + "10002000"}) {
    WriteBytes(Files().CurTZ, damaged);
    r = BatBatRun(QorCtx(), {List("a", "1")}, false, 0, 0);
    EXPECT_FALSE(r.Completed);
    EXPECT_NE(r.Answer.find("已损坏"), std::string::npos) << r.Answer;
    EXPECT_EQ(ReadBytes(Files().CurTZ), damaged);
    EXPECT_EQ(ReadBytes(Files().FltTZ), flt);
  }
}

TEST_F(BatchFltRunTest, TheTwoFilesTogetherHoldEveryBet) {
  std::vector<std::string> bets;
  for (int k = 0; k < 3000; ++k) {
    char b[5];
    std::snprintf(b, sizeof b, "%04d", (k * 37) % 10000);
    bets.emplace_back(b);
  }
  WriteResult(bets);
  const TBatBatResult r = BatBatRun(QorCtx(), {List("a", "12"), List("b", "3")}, true, 0, 1);
  ASSERT_TRUE(r.Completed);
  std::vector<std::string> all = ChipRecords(Files().CurTZ);
  const std::vector<std::string> dropped = ChipRecords(Files().FltTZ);
  EXPECT_EQ(r.Kept, static_cast<int64_t>(all.size()));
  EXPECT_EQ(r.Dropped, static_cast<int64_t>(dropped.size()));
  all.insert(all.end(), dropped.begin(), dropped.end());
  std::sort(all.begin(), all.end());
  std::sort(bets.begin(), bets.end());
  EXPECT_EQ(all, bets);
}

TEST_F(BatchFltRunTest, CheckInputRefusals) {
  TArrFltProject projects;
  EXPECT_EQ(CheckBatchInput(QorCtx(), {{"x"}}, projects), "对不起，投注结果为空，请先进行投注操作！");
  WriteResult({"1000"});
  EXPECT_EQ(CheckBatchInput(QorCtx(), {}, projects), "对不起，请选择添加过滤方案文件后再进行批量过滤！");
  const std::string plan = WriteDigitPlan(HomeFile("p.flt"), "1");
  EXPECT_EQ(CheckBatchInput(QorCtx(), {{" " + plan + " ", 1}, {HomeFile("gone.flt"), 0}}, projects),
            "过滤方案文件不存在，请检查或删除后重试！\r\n" + HomeFile("gone.flt"));
  EXPECT_EQ(CheckBatchInput(QorCtx(), {{plan, 1}, {plan, 0}}, projects), "");
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].FileName, plan);
  EXPECT_TRUE(projects[0].Tolerant);
  EXPECT_FALSE(projects[1].Tolerant);
}

}  // namespace
