// The validation reports: the page of one batch and of a list of batch lists, escaping, the
// refusals, and what the view shows of a large page.
#include <gtest/gtest.h>

#include <filesystem>

#include "../filtering/batch_plans.h"
#include "chip_records.h"
#include "qor_test.h"
#include "unt_FltValidate.h"
#include "unt_Gbk.h"

namespace fs = std::filesystem;

namespace {

// Counts matches that do not overlap, since the search goes on behind the last match: "aa" is
// found twice in "aaaa". The text searched for must not be empty, or the position would stop
// moving and the loop would not end.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Gives each test a working file of three bets, 1000, 2000 and 5000, and reads the finished report
// back as UTF-8.
class FltValidateTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 4;
    // The header announces 3 bets of 4 digits, and the 12 characters behind it are cut by that
    // width, without separators. BaseCodeCount above has to agree with the 4.
    WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 4) + "100020005000");
  }
  // The report is written in GBK while the literals here are UTF-8, so it is converted before it
  // is searched. The file is read anew at each call and shows the latest report.
  std::string Page() { return gbk::toUtf8(ReadBytes(QorCtx().WorkFiles.FltCheck)); }
  // The digits also name the file, so two calls with the same digits in one test write the same
  // path. The checked flag goes into the returned entry and not into the plan file.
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
  // Three bets against two plans make six marks: a cross for 1000 under plan 1 and for 2000 under
  // plan 2, a tick for the other four.
  EXPECT_EQ(Occurrences(page, "×"), 2u);
  EXPECT_EQ(Occurrences(page, "√"), 4u);
  // 1000: dropped by the unchecked plan; 2000: one checked drop, within 1-1; 5000: none, below 1.
  const size_t b1 = page.find("1000"), b2 = page.find("2000"), b3 = page.find("5000");
  // The lambda below looks forward from a bet, so the bets must stand in the page in this order
  // for the nearest verdict to be their own.
  ASSERT_TRUE(b1 < b2 && b2 < b3 && b3 != std::string::npos);
  // Takes whichever verdict word comes first after the position. A word that is not found gives
  // npos, the largest value, and so loses the comparison; if both are missing the answer is "保留".
  auto verdict = [&](size_t from) {
    const size_t f = page.find("滤除", from), k = page.find("保留", from);
    return f < k ? std::string("滤除") : std::string("保留");
  };
  EXPECT_EQ(verdict(b1), "滤除");
  EXPECT_EQ(verdict(b2), "保留");
  EXPECT_EQ(verdict(b3), "滤除");
  // 2000 is the one bet kept, so this can match in its row alone: the cell after the verdict gives
  // its single drop.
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
  // Both checks are needed: the escaped form could be present while another place still printed
  // the bet raw.
  EXPECT_EQ(page.find("<b>1234"), std::string::npos);
  EXPECT_NE(page.find("滤除"), std::string::npos);
}

TEST_F(FltValidateTest, ListOfListsReportCountsPerList) {
  // Each list file holds one checked plan, so a list drops exactly what its plan drops.
  const std::string l1 = WritePlanList(HomeFile("a.vaskb"), {{Plan("1", true).FileName, true}});
  const std::string l2 = WritePlanList(HomeFile("b.vaskb"), {{Plan("12", true).FileName, true}});
  TValidateBets bets;
  bets.File = QorCtx().WorkFiles.CurTZ;
  // The tolerance 0-1 counts lists here, not plans. 1000 is dropped by 2 lists and goes; 2000 with
  // 1 and 5000 with 0 stay. In the batch test above the lower bound was 1, and there 5000 went for
  // having no drop.
  const TReportAnswer r = BuildBatBatReport(QorCtx(), bets, {{l1, 0, true}, {l2, 0, true}}, true, 0, 1);
  ASSERT_TRUE(r.Ok) << r.Answer;
  const std::string page = Page();
  EXPECT_NE(page.find("<title>七星彩批量批量方案过滤校验结果</title>"), std::string::npos);
  EXPECT_NE(page.find("批量2"), std::string::npos);
  // List 1 drops 1000; list 2 drops 1000 and 2000: 1000 is dropped by two (above 1).
  EXPECT_NE(page.find("过滤注数</td><td width=40 align=center>1</td><td width=40 align=center>2</td>"),
            std::string::npos);
  // Kept per list is the three bets less the dropped ones: 3 - 1 = 2 and 3 - 2 = 1.
  EXPECT_NE(page.find("保留注数</td><td width=40 align=center>2</td><td width=40 align=center>1</td>"),
            std::string::npos);
  // The row caption "过滤注数" does not contain this word, so the one match is the verdict of 1000.
  EXPECT_EQ(Occurrences(page, "滤除"), 1u);
  EXPECT_EQ(Occurrences(page, "保留"), 2u + 1u);  // two bets and the row caption
}

TEST_F(FltValidateTest, RefusalsWriteNothing) {
  // Any question the run asks is answered with No, so the faulty plan further down ends in a
  // refusal.
  Prompt.DefaultAnswer = mbNo;
  // Neither a file nor typed bets are set, which both reports must refuse, each with its own
  // wording.
  TValidateBets none;
  EXPECT_EQ(BuildBatchReport(QorCtx(), none, {Plan("1", true)}, false, 0, 0).Answer,
            "投注结果为空，请先进行投注操作！");
  std::filesystem::remove(QorCtx().WorkFiles.CurTZ);
  EXPECT_EQ(BuildBatBatReport(QorCtx(), none, {}, false, 0, 0).Answer, "过滤结果为空，请先进行投注和过滤操作！");
  TValidateBets one;
  one.List = {"1234"};
  // "x" is no digit, so this plan cannot be used. It stands second, behind a good one, and the
  // answer must name its file and not the first.
  const TFltProjectSet bad = Plan("x", true);
  EXPECT_EQ(BuildBatchReport(QorCtx(), one, {Plan("1", true), bad}, false, 0, 0).Answer,
            "过滤条件设置错误，过滤操作被取消！\r\n" + bad.FileName);
  EXPECT_FALSE(std::filesystem::exists(QorCtx().WorkFiles.FltCheck));

  // A cancel stops before the page is finished; the old page stays.
  WriteBytes(QorCtx().WorkFiles.FltCheck, "old");
  TValidateBets many;
  // Repeated bets are fine here; the number gives the run enough work to meet the cancel before it
  // is done.
  many.List.assign(1200, "1234");
  Progress.CancelAfter = 1;
  const TReportAnswer r = BuildBatchReport(QorCtx(), many, {Plan("1", true)}, false, 0, 0);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Answer, "批量过滤操作被取消！");
  // The old content must survive byte for byte, so a report may not replace the page file before
  // it is complete.
  EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.FltCheck), "old");
}

TEST_F(FltValidateTest, ReportsRefuseFilesThatAreNoPlanAndAnInvertedTolerance) {
  const std::string crlf = "\r\n";
  TValidateBets one;
  one.List = {"1234"};
  const TFltProjectSet plan = Plan("1", true);
  // Kept for the comparison after all refusals: a refused report must leave the working file as it
  // was.
  const std::string cur = ReadBytes(QorCtx().WorkFiles.CurTZ);
  for (const TNoPlanFile& f : NoPlanFiles(Home().string())) {
    SCOPED_TRACE(f.What);
    EXPECT_EQ(BuildBatchReport(QorCtx(), one, {plan, {f.Path, 0, true}}, false, 0, 0).Answer,
              BatEmptyPlanText + crlf + f.Path);
    // The list is rewritten under the same name for each bad file. Its refusal carries one more
    // line than the batch report's, "<< " and the list, so the user can find which list names the
    // bad file.
    const std::string list = WritePlanList(HomeFile("l.vaskb"), {{f.Path, true}});
    EXPECT_EQ(BuildBatBatReport(QorCtx(), one, {{list, 0, true}}, false, 0, 0).Answer,
              BatEmptyPlanText + crlf + f.Path + crlf + "<< " + list);
  }
  // A list file can carry a tolerance of its own, here switched on as 5-1.
  const std::string inverted = WritePlanList(HomeFile("inv.vaskb"), {{plan.FileName, true}}, true, 5, 1);
  // The report's own tolerance is off in this call, yet the list's inverted one is refused, and
  // the list is named as its source.
  EXPECT_EQ(BuildBatBatReport(QorCtx(), one, {{inverted, 0, true}}, false, 0, 0).Answer,
            BatRangeText + crlf + "批量容错：5-1" + crlf + inverted);
  // An inverted tolerance given with the call itself belongs to no file, so the text ends after
  // the range.
  EXPECT_EQ(BuildBatchReport(QorCtx(), one, {plan}, true, 5, 1).Answer, BatRangeText + crlf + "批量容错：5-1");
  const std::string good = WritePlanList(HomeFile("good.vaskb"), {{plan.FileName, true}});
  EXPECT_EQ(BuildBatBatReport(QorCtx(), one, {{good, 0, true}}, true, 2, 1).Answer,
            BatRangeText + crlf + "批量容错：2-1");
  EXPECT_FALSE(fs::exists(QorCtx().WorkFiles.FltCheck));
  EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.CurTZ), cur);
  // min = max is a range.
  EXPECT_TRUE(BuildBatchReport(QorCtx(), one, {plan}, true, 1, 1).Ok);
  const std::string equal = WritePlanList(HomeFile("eq.vaskb"), {{plan.FileName, true}}, true, 1, 1);
  EXPECT_TRUE(BuildBatBatReport(QorCtx(), one, {{equal, 0, true}}, true, 0, 0).Ok);
}

// A filter whose explanation the test sets: items, a text, or nothing; a bet "5678" it never explains.
class TScriptedDebugFilter : public TFilter {
 public:
  TScriptedDebugFilter(std::string name, std::vector<TOneDebugResult> items, std::string text = {})
      : FItems(std::move(items)), FText(std::move(text)) {
    // Name is a member of the base class and so cannot stand in the initialiser list.
    Name = std::move(name);
  }
  bool Prepare() override { return PrepareOk; }
  int32_t GetValue(std::string_view) override { return 0; }
  // Leaves the result untouched for "5678", which is how a filter says it has nothing to explain.
  // For other bets FailCount is the number of items, whatever their third value is.
  void DoDebug(std::string_view chip, bool, TDebugResult& result) override {
    if (chip == "5678") return;
    result.Items = FItems;
    result.Text = FText;
    result.FailCount = static_cast<int32_t>(FItems.size());
  }
  // Public so that a test can clear it through the pointer from Add, after the set has taken the
  // filter over.
  bool PrepareOk = true;

 private:
  std::vector<TOneDebugResult> FItems;
  std::string FText;
};

// Builds the report from filters held in memory instead of plan files. Filters stay in the set for
// the whole test, so a later report in the same test runs with those added earlier too.
class FltReportTest : public FltValidateTest {
 protected:
  TFilterFactory Set;
  // The plain pointer is taken before the move, which leaves f empty. The set owns the filter, so
  // the pointer is good as long as the set keeps it.
  TScriptedDebugFilter* Add(std::string name, std::vector<TOneDebugResult> items, std::string text = {}) {
    auto f = std::make_unique<TScriptedDebugFilter>(std::move(name), std::move(items), std::move(text));
    auto* raw = f.get();
    Set.Add(std::move(f));
    return raw;
  }
  TReportAnswer Report(std::vector<std::string> list, bool allLines = true) {
    TValidateBets bets;
    bets.List = std::move(list);
    return BuildFltReport(QorCtx(), Set, bets, allLines);
  }
};

TEST_F(FltReportTest, HeadRowsVerdictWordsAndEscaping) {
  // The third value of an item chooses its verdict word: 0 gives "对", 1 gives "错" and 2 gives
  // "超错".
  Add("号码<和值>", {{"s|1-2", "3", 0}, {"s|5", "3", 1}, {"m|9", "3", 2}});
  Add("插件", {}, "第一行\r\n<第二行>");
  Add("无解释", {});
  const TReportAnswer r = Report({"<i>1234", "5678"});
  ASSERT_TRUE(r.Ok) << r.Answer;
  const std::string page = Page();
  const std::string open =
      "<table width=700 border=1 cellspacing=0 cellpadding=0 align=center style=\"border-collapse:collapse\" "
      "bordercolor=\"#669999\">";
  EXPECT_NE(page.find("<title>七星彩过滤校验结果</title>"), std::string::npos);
  EXPECT_NE(page.find("charset=gb2312"), std::string::npos);
  EXPECT_NE(page.find("font-size:12px;color:#666666;font-family:宋体"), std::string::npos);
  EXPECT_NE(page.find(open + "<tr bgcolor=\"#C0C0C0\" height=25><td width=130>被校验投注</td><td width=80>过滤名称</td>"
                             "<td width=180>过滤条件</td><td width=60>校验结果</td><td width=40>判定</td>"
                             "<td width=60>容错范围</td><td width=30>本容</td><td width=30>超容</td>"
                             "<td width=40>总容错</td></tr></table>\r\n"),
            std::string::npos);
  // One line for the explained bet: its cell spans the 3 item rows and the text row.
  const std::string row = open +
                          "<tr><td width=130 rowspan=4>&lt;i&gt;1234</td><td width=80 rowspan=3>号码&lt;和值&gt;</td>"
                          "<td width=180>s|1-2</td><td width=60>3</td><td width=40><font color=#0000FF>对</font></td>";
  EXPECT_NE(page.find(row), std::string::npos) << page;
  // The cells that span all three items belong to the first row, so the second row has just
  // condition, value and verdict.
  EXPECT_NE(page.find("<td width=40 rowspan=3>1</td></tr><tr><td width=180>s|5</td><td width=60>3</td>"
                      "<td width=40><font color=#FF0000>错</font></td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<td width=40><font color=#FF0000>超错</font></td></tr>"), std::string::npos);
  // A text takes one row: of the nine columns the bet and the name use two, and the text spans the
  // other seven. Its line break becomes <br>, while its own angle brackets are escaped.
  EXPECT_NE(page.find("<tr><td width=80>插件</td><td colspan=7>第一行<br>&lt;第二行&gt;</td></tr></table>\r\n"),
            std::string::npos);
  // A filter without items and text gets no row, not even its name.
  EXPECT_EQ(page.find("无解释"), std::string::npos);
  EXPECT_EQ(page.find("5678"), std::string::npos);  // no filter explains it
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(Occurrences(page, "<table"), 2u);
  EXPECT_EQ(page.substr(page.size() - 14), "</body></html>");
}

TEST_F(FltReportTest, CancelAndRefusedPrepare) {
  Add("和值", {{"s|1", "1", 0}});
  std::vector<std::string> many(100, "1234");
  Progress.CancelAfter = 1;
  TReportAnswer r = Report(many);
  // Switched off again, or the reports below would be cancelled as well.
  Progress.CancelAfter = -1;
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Answer, "过滤操作被取消！");
  EXPECT_FALSE(fs::exists(QorCtx().WorkFiles.FltCheck));

  // A filter left out with Yes is left out of the report; No stops it.
  Add("坏条件", {{"x", "1", 1}})->PrepareOk = false;
  Prompt.DefaultAnswer = mbYes;
  r = Report({"1234"});
  ASSERT_TRUE(r.Ok) << r.Answer;
  EXPECT_EQ(Page().find("坏条件"), std::string::npos);
  EXPECT_NE(Page().find("和值"), std::string::npos);
  Prompt.DefaultAnswer = mbNo;
  r = Report({"1234"});
  EXPECT_FALSE(r.Ok);
  // No plan file stands behind this filter, so unlike the batch report the text ends without a
  // path.
  EXPECT_EQ(r.Answer, "过滤条件设置错误，过滤操作被取消！");
}

TEST(DrawBetList, DrawnIssuesOfTheRangeAscending) {
  TMemDrawSource src;
  // The issues are added out of order and this one with blanks around its digits; the result must
  // be sorted and trimmed.
  src.AddDraw(1, "2024003", " 3333 ");
  src.AddDraw(1, "2024001", "1111");
  src.AddDraw(1, "2024002", "2222");
  // An issue without digits has not been drawn yet and adds nothing, although the range names it
  // as its end.
  src.AddDraw(1, "2024004", "");
  src.AddDraw(1, "2024005", "5555");
  // The lower bound belongs to the range: 2222 is the draw of 2024002 itself.
  EXPECT_EQ(DrawBetList(src, 1, "2024002", "2024004"), (std::vector<std::string>{"2222", "3333"}));
}

}  // namespace
