// The validation reports: the page of one batch and of a list of batch lists, escaping, the
// refusals, and what the view shows of a large page.
#include <gtest/gtest.h>

#include "../filtering/batch_plans.h"
#include "chip_records.h"
#include "qor_test.h"
#include "unt_FltValidate.h"
#include "unt_Gbk.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class FltValidateTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 4;
    WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 4) + "100020005000");
  }
  std::string Page() { return gbk::toUtf8(ReadBytes(QorCtx().WorkFiles.FltCheck)); }
  TFltProjectSet Plan(const std::string& digits, bool checked) {
    return {WriteDigitPlan(HomeFile("p" + digits + ".flt"), digits), 0, checked};
  }
  TDigitKindScope Kind;
};

TEST_F(FltValidateTest, BatchReportOfThreeBetsAndTwoPlans) {
  TValidateBets bets;
  bets.File = QorCtx().WorkFiles.CurTZ;
  // Plan 1 (unchecked) drops 1000, plan 2 drops 2000; the tolerance 1-1 would keep either.
  const TReportAnswer r = BuildBatchReport(QorCtx(), bets, {Plan("1", false), Plan("2", true)}, true, 1, 1);
  ASSERT_TRUE(r.Ok) << r.Answer;
  EXPECT_EQ(r.Answer, QorCtx().WorkFiles.FltCheck);
  const std::string page = Page();
  EXPECT_NE(page.find("<title>七星彩批量方案过滤校验结果</title>"), std::string::npos);
  EXPECT_NE(page.find("charset=gb2312"), std::string::npos);
  EXPECT_NE(page.find("方案1"), std::string::npos);
  EXPECT_NE(page.find("方案2"), std::string::npos);
  EXPECT_EQ(Occurrences(page, "×"), 2u);
  EXPECT_EQ(Occurrences(page, "√"), 4u);
  // 1000: dropped by the unchecked plan; 2000: one checked drop, within 1-1; 5000: none, below 1.
  const size_t b1 = page.find("1000"), b2 = page.find("2000"), b3 = page.find("5000");
  ASSERT_TRUE(b1 < b2 && b2 < b3 && b3 != std::string::npos);
  auto verdict = [&](size_t from) {
    const size_t f = page.find("滤除", from), k = page.find("保留", from);
    return f < k ? std::string("滤除") : std::string("保留");
  };
  EXPECT_EQ(verdict(b1), "滤除");
  EXPECT_EQ(verdict(b2), "保留");
  EXPECT_EQ(verdict(b3), "滤除");
  EXPECT_NE(page.find("保留</font></td><td align=center>1</td>"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 14), "</body></html>");
  EXPECT_EQ(Occurrences(page, "<table"), 4u);  // the header and one table per bet
}

TEST_F(FltValidateTest, TypedBetIsEscapedAndToleranceOffDropsAnyDrop) {
  TValidateBets bets;
  bets.List = {"<b>1234"};
  const TReportAnswer r = BuildBatchReport(QorCtx(), bets, {Plan("1", true)}, false, 3, 3);
  ASSERT_TRUE(r.Ok);
  const std::string page = Page();
  EXPECT_NE(page.find("&lt;b&gt;1234"), std::string::npos);
  EXPECT_EQ(page.find("<b>1234"), std::string::npos);
  EXPECT_NE(page.find("滤除"), std::string::npos);
}

TEST_F(FltValidateTest, ListOfListsReportCountsPerList) {
  const std::string l1 = WritePlanList(HomeFile("a.vaskb"), {{Plan("1", true).FileName, true}});
  const std::string l2 = WritePlanList(HomeFile("b.vaskb"), {{Plan("12", true).FileName, true}});
  TValidateBets bets;
  bets.File = QorCtx().WorkFiles.CurTZ;
  const TReportAnswer r = BuildBatBatReport(QorCtx(), bets, {{l1, 0, true}, {l2, 0, true}}, true, 0, 1);
  ASSERT_TRUE(r.Ok) << r.Answer;
  const std::string page = Page();
  EXPECT_NE(page.find("<title>七星彩批量批量方案过滤校验结果</title>"), std::string::npos);
  EXPECT_NE(page.find("批量2"), std::string::npos);
  // List 1 drops 1000; list 2 drops 1000 and 2000: 1000 is dropped by two (above 1).
  EXPECT_NE(page.find("过滤注数</td><td width=40 align=center>1</td><td width=40 align=center>2</td>"),
            std::string::npos);
  EXPECT_NE(page.find("保留注数</td><td width=40 align=center>2</td><td width=40 align=center>1</td>"),
            std::string::npos);
  EXPECT_EQ(Occurrences(page, "滤除"), 1u);
  EXPECT_EQ(Occurrences(page, "保留"), 2u + 1u);  // two bets and the row caption
}

TEST_F(FltValidateTest, RefusalsWriteNothing) {
  Prompt.DefaultAnswer = mbNo;
  TValidateBets none;
  EXPECT_EQ(BuildBatchReport(QorCtx(), none, {Plan("1", true)}, false, 0, 0).Answer,
            "投注结果为空，请先进行投注操作！");
  std::filesystem::remove(QorCtx().WorkFiles.CurTZ);
  EXPECT_EQ(BuildBatBatReport(QorCtx(), none, {}, false, 0, 0).Answer, "过滤结果为空，请先进行投注和过滤操作！");
  TValidateBets one;
  one.List = {"1234"};
  const TFltProjectSet bad = Plan("x", true);
  EXPECT_EQ(BuildBatchReport(QorCtx(), one, {Plan("1", true), bad}, false, 0, 0).Answer,
            "过滤条件设置错误，过滤操作被取消！\r\n" + bad.FileName);
  EXPECT_FALSE(std::filesystem::exists(QorCtx().WorkFiles.FltCheck));

  // A cancel stops before the page is finished; the old page stays.
  WriteBytes(QorCtx().WorkFiles.FltCheck, "old");
  TValidateBets many;
  many.List.assign(1200, "1234");
  Progress.CancelAfter = 1;
  const TReportAnswer r = BuildBatchReport(QorCtx(), many, {Plan("1", true)}, false, 0, 0);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Answer, "批量过滤操作被取消！");
  EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.FltCheck), "old");
}

TEST(ReportView, CutsAfterTheLastWholeTableWithinTheLimit) {
  const std::filesystem::path dir = MakeTempDir();
  const std::string path = (dir / "p.htm").string();
  const std::string head = "<html><body>", t = "<table><tr><td>1</td></tr></table>\r\n";
  WriteBytes(path, head + t + t + t + "</body></html>");
  EXPECT_EQ(ReportViewBytes(path, 1000), head + t + t + t + "</body></html>");
  EXPECT_EQ(ReportViewBytes(path, head.size() + 2 * t.size() + 5),
            head + t + t.substr(0, t.size() - 2) + "\r\n</body></html>");
  EXPECT_EQ(ReportViewBytes((dir / "none.htm").string()), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
