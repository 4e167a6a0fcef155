// The statistic pages: template fill, pages 1-4, omission tables, distribution pages, match and
// value tables.
#include "stat_test_util.h"
#include "unt_QorFunc.h"
#include "unt_StatPage.h"

namespace {

using Cells = std::vector<std::string>;

// Sets just the issue and the result, which is enough for the page builders that take draws. Pages
// built from stored omission rows need the database fixtures further down.
TArrIssue Draws(const std::vector<std::pair<std::string, std::string>>& list) {
  TArrIssue out;
  for (const auto& [issue, result] : list) {
    TLotIssueInfo d;
    d.Issue = issue;
    d.Result = result;
    out.push_back(d);
  }
  return out;
}

TEST(StatTemplate, FirstOccurrenceOrEveryOccurrence) {
  // Both placeholders occur twice, so the flag shows its effect on each: false fills the first
  // caption and the first content and leaves the second ones standing, true fills all four.
  const std::string tmpl = "<title>#caption#</title><h3>#caption#</h3><table>#content#</table><p>#content#</p>";
  EXPECT_EQ(qorstat::FillTemplate(tmpl, "甲", "<tr/>", false),
            "<title>甲</title><h3>#caption#</h3><table><tr/></table><p>#content#</p>");
  EXPECT_EQ(qorstat::FillTemplate(tmpl, "甲", "<tr/>", true),
            "<title>甲</title><h3>甲</h3><table><tr/></table><p><tr/></p>");
}

TEST(StatTemplate, CaptionIsEscapedAndInsertedTextIsNotScannedAgain) {
  // A caption holding the other placeholder must not receive the content.
  EXPECT_EQ(qorstat::FillTemplate("#caption#|#content#", "<b>#content#</b>", "rows", true),
            "&lt;b&gt;#content#&lt;/b&gt;|rows");
  EXPECT_EQ(qorstat::FillTemplate("no marks", "x", "y", true), "no marks");
  // The ampersand needs care: if it were replaced after the other characters, the &lt; made from <
  // would turn into &amp;lt;.
  EXPECT_EQ(qorstat::HtmlEscape("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&#39;");
}

TEST(StatCommPage, CountPageRowsTotalsAndAverages) {
  const auto rows = TableCells(qorstat::BuildCommPage(1, Draws({{"2009001", "1234567"}, {"2009002", "9876500"}})));
  const Cells header{"期号",        "开奖结果",    "奇号|个数",   "大号|个数",  "质号|个数",
                     "大奇号|个数", "小奇号|个数", "大偶号|个数", "小偶号|个数"};
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], header);
  // For 1234567 the odd digits are 1, 3, 5, 7, the big ones 5, 6, 7, and the prime ones 1, 2, 3,
  // 5, 7, because 1 counts as prime here. Big odd is 5, 7, small odd 1, 3, big even 6 and small
  // even 2, 4.
  EXPECT_EQ(rows[1], (Cells{"2009001", "1234567", "4", "3", "5", "2", "2", "1", "2"}));
  EXPECT_EQ(rows[2], (Cells{"2009002", "9876500", "3", "5", "2", "3", "0", "2", "2"}));
  EXPECT_EQ(rows[3], header);
  // The label takes the place of the issue and result columns, so the totals row is one cell
  // shorter and its cell k belongs to column k + 1.
  EXPECT_EQ(rows[4], (Cells{"合计", "7", "8", "7", "5", "2", "3", "4"}));
  // Averages divide the totals by the two draws and keep two decimals, so 7 becomes 3.50.
  EXPECT_EQ(rows[5], (Cells{"平均值", "3.50", "4.00", "3.50", "2.50", "1.00", "1.50", "2.00"}));
}

TEST(StatCommPage, EmptyRangeGivesHeadersZeroSumsAndZeroAverages) {
  // With no draws the two header rows stand next to each other, and the averages must come out as
  // 0.00 instead of a division by zero.
  for (int page = 1; page <= 4; ++page) {
    const auto rows = TableCells(qorstat::BuildCommPage(page, {}));
    ASSERT_EQ(rows.size(), 4u) << page;
    EXPECT_EQ(rows[0], rows[1]) << page;
    EXPECT_EQ(rows[2][0], "合计");
    EXPECT_EQ(rows[3][0], "平均值");
    for (size_t k = 1; k < rows[2].size(); ++k) {
      EXPECT_EQ(rows[2][k], "0") << page;
      EXPECT_EQ(rows[3][k], "0.00") << page;
    }
    EXPECT_EQ(rows[2].size(), rows[0].size() - 1);
  }
  // A page number outside 1 to 4 gives an empty string even when there are draws.
  EXPECT_EQ(qorstat::BuildCommPage(7, Draws({{"2009001", "1234567"}})), "");
}

TEST(StatCommPage, RunAndSumPagesKeepTheirColumnOrder) {
  const auto runs = TableCells(qorstat::BuildCommPage(2, Draws({{"2009001", "1223334"}})));
  EXPECT_EQ(runs[0], (Cells{"期号", "开奖结果", "最大号码|连续", "最大奇号|连续", "最大偶号|连续", "最大质号|连续",
                            "最大大号|连续", "最大小号|连续"}));
  // The longest run of one digit is 333, which is also the longest odd run, and 22 is the longest
  // even run. 1, 2, 2, 3, 3, 3 are six primes in a row, no digit is big, and all seven are small.
  EXPECT_EQ(runs[1], (Cells{"2009001", "1223334", "3", "3", "2", "6", "0", "7"}));

  const auto sums = TableCells(qorstat::BuildCommPage(3, Draws({{"2009001", "1234568"}})));
  EXPECT_EQ(sums[0], (Cells{"期号", "开奖结果", "号码|和值", "奇号|和值", "偶号|和值", "质号|和值", "大号|和值",
                            "小号|和值", "位积|和值"}));
  // Odd 1 + 3 + 5 = 9 and even 2 + 4 + 6 + 8 = 20 add up to 29, as do big 5 + 6 + 8 = 19 and small
  // 1 + 2 + 3 + 4 = 10. The primes are 1 + 2 + 3 + 5 = 11.
  EXPECT_EQ(Cells(sums[1].begin(), sums[1].end() - 1),
            (Cells{"2009001", "1234568", "29", "9", "20", "11", "19", "10"}));
  // The expected value comes from the same condition function, looked up by name, so this checks
  // that the column uses the right condition and not the arithmetic behind it.
  EXPECT_EQ(sums[1].back(),
            std::to_string(TQorFunc::GetConditionValue(TQorFunc::GetConditionCode("位积和"), "1234568")));
}

TEST(StatCommPage, OtherItemsPageTakesTheNamedConditions) {
  const std::string draw = "8027716";
  const auto rows = TableCells(qorstat::BuildCommPage(4, Draws({{"2009001", draw}})));
  EXPECT_EQ(rows[0], (Cells{"期号", "开奖结果", "断点数", "极号|间距", "邻号|间距和", "重号|个数", "最大|号码",
                            "最小|号码", "数字|AC值", "和值|尾数"}));
  // The headings differ in wording from the condition names, so the order of this list ties each
  // column to its condition. The literal checks below add fixed points: 8 is the largest digit, 0
  // the smallest, and the sum 31 ends in 1.
  Cells expected{"2009001", draw};
  for (const char* name :
       {"断点数", "极号间距", "邻号间距和", "重号个数", "最大号码", "最小号码", "数字AC值", "和尾数"})
    expected.push_back(std::to_string(TQorFunc::GetConditionValue(TQorFunc::GetConditionCode(name), draw)));
  EXPECT_EQ(rows[1], expected);
  EXPECT_EQ(rows[1][6], "8");  // 最大号码
  EXPECT_EQ(rows[1][7], "0");  // 最小号码
  EXPECT_EQ(rows[1][9], "1");  // 31 % 10
}

class StatPageDb : public StatDbTest {};

TEST_F(StatPageDb, RangeDrawsAreInclusiveAscendingAndDrawnOnly) {
  AddIssues(1, 2009001, {"1234567", "2345678", "", "4567890"});
  // An empty lower bound means from the first issue on. The undrawn 2009003 lies inside both
  // ranges and is left out of each.
  const TArrIssue all = qorstat::LoadRangeDraws(Dm, 1, "", "2009004");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].Issue, "2009001");
  EXPECT_EQ(all[2].Issue, "2009004");
  const TArrIssue part = qorstat::LoadRangeDraws(Dm, 1, "2009002", "2009003");
  ASSERT_EQ(part.size(), 1u);
  EXPECT_EQ(part[0].Result, "2345678");
}

TEST_F(StatPageDb, OmissionTableShowsStoredRowsWithARedDotForZero) {
  AddIssues(1, 2009001, {"1234567", "2000000", "1111111"});
  Dm.UpdateLotteryStat(1, false);
  // The last argument picks position 1. The rows are read as stored, so UpdateLotteryStat has to
  // run first, and the omissions still count draws before the lower bound: 0 is at 2 in 2009002
  // because it was missing in 2009001 too.
  const auto rows = qorstat::LoadMissRows(Dm, 1, "2009002", "2009003", 1);
  ASSERT_EQ(rows.size(), 2u);
  const std::string html = qorstat::BuildMissTable(rows);
  const auto cells = TableCells(html);
  const Cells header{"期号", "开奖结果", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0], header);
  EXPECT_EQ(cells[1], (Cells{"2009002", "2000000", "2", "1", "●", "2", "2", "2", "2", "2", "2", "2"}));
  // Position 1 drew 1, 2, 1. After the third draw 1 is back to zero and shows the dot, 2 has been
  // missing for one draw and the other digits for three.
  EXPECT_EQ(cells[2], (Cells{"2009003", "1111111", "3", "●", "1", "3", "3", "3", "3", "3", "3", "3"}));
  EXPECT_EQ(cells[3], header);
  EXPECT_EQ(CountOf(html, "<font color=\"#FF0000\">●</font>"), 2u);

  // Digits anywhere (BitId 0), and a row whose draw was emptied afterwards is still listed.
  ASSERT_TRUE(Dm.ExecSQL("UPDATE LotteryIssue SET Result = '' WHERE Issue = '2009002'"));
  const auto anywhere = TableCells(qorstat::BuildMissTable(qorstat::LoadMissRows(Dm, 1, "", "2009002", 0)));
  ASSERT_EQ(anywhere.size(), 4u);
  // Counted over all positions, the digits 1 to 7 came in this draw and show dots, while 0, 8 and
  // 9 have been missing for one.
  EXPECT_EQ(anywhere[1], (Cells{"2009001", "1234567", "1", "●", "●", "●", "●", "●", "●", "●", "1", "1"}));
  EXPECT_EQ(anywhere[2], (Cells{"2009002", "", "●", "1", "●", "1", "1", "1", "1", "1", "2", "2"}));
}

class StatDistPage : public StatDbTest {
 protected:
  // The order matters: the type must exist before its issues, and the omission rows must be stored
  // before the records are loaded. The draws give position 1 a run of three 1s and then a 9,
  // position 2 four different digits, and position 3 the digit 3 four times.
  void SetUp() override {
    StatDbTest::SetUp();
    AddLotteryType(2, 3);
    AddIssues(2, 2009001, {"123", "153", "113", "903"});
    Dm.UpdateLotteryStat(2, false);
    Recs = qorstat::LoadHisCodeMiss(Dm, 2, 3, "", "2009004");
  }
  // The digit cells of position p (1-based) in a row of a page.
  static Cells Position(const Cells& row, int p) {
    // Skips the issue and result cells, then takes ten cells per position: position 2 covers cells
    // 12 to 21.
    return Cells(row.begin() + 2 + (p - 1) * 10, row.begin() + 2 + p * 10);
  }
  TArrHisCodeMissRec Recs;
};

TEST_F(StatDistPage, LoadsOneRecordPerDrawWithItsPositionRows) {
  ASSERT_EQ(Recs.size(), 4u);
  EXPECT_EQ(Recs[1].Issue, "2009002");
  EXPECT_EQ(Recs[1].Draw, "153");
  ASSERT_EQ(Recs[1].Miss.size(), 3u);
  // Miss is indexed by position from zero and then by digit, so [1][5] is digit 5 at position 2. A
  // zero means that it came in this draw.
  EXPECT_EQ(Recs[1].Miss[1][5], 0);  // 5 came at position 2
  EXPECT_EQ(Recs[1].Miss[1][2], 1);  // 2 came there one draw before
  EXPECT_EQ(Recs[3].Miss[0][1], 1);
  // HitRunLength takes the record from zero but the position from one. It measures the whole run
  // that the record belongs to, looking both ways, so the first and the third draw both give 3. A
  // digit not drawn there gives 0.
  EXPECT_EQ(qorstat::HitRunLength(Recs, 0, 1, 1), 3);
  EXPECT_EQ(qorstat::HitRunLength(Recs, 2, 1, 1), 3);
  EXPECT_EQ(qorstat::HitRunLength(Recs, 3, 1, 9), 1);
  EXPECT_EQ(qorstat::HitRunLength(Recs, 3, 3, 3), 4);
  EXPECT_EQ(qorstat::HitRunLength(Recs, 1, 2, 2), 0);  // not drawn there
}

TEST_F(StatDistPage, DistributionPageMarksHitsAndRunsAndMirrorsItsHeader) {
  const std::string html = qorstat::BuildDistPage(Recs, 3);
  const auto rows = TableCells(html);
  ASSERT_EQ(rows.size(), 3u + 4u + 3u);
  EXPECT_EQ(rows[0], (Cells{"期号", "中奖号码", "第 1 位", "第 2 位", "第 3 位", "数据区"}));
  EXPECT_EQ(rows[1], (Cells{"小号", "大号", "小号", "大号", "小号", "大号", "和值", "奇偶", "大小", "重号"}));
  EXPECT_EQ(rows[2].size(), 30u);
  // Upside down at the end; the spanning cells open the block.
  EXPECT_EQ(rows[7][0], "期号");
  EXPECT_EQ(rows[8], Cells(rows[1].begin(), rows[1].begin() + 6));
  EXPECT_EQ(rows[9], Cells(rows[0].begin() + 2, rows[0].end()));

  const Cells& second = rows[4];  // 2009002, 153
  ASSERT_EQ(second.size(), 2u + 30u + 4u);
  // Position 2 drew 2 and then 5. The hit shows the digit itself, 2 has been missing for one draw,
  // and the rest have been missing for two.
  EXPECT_EQ(Position(second, 2), (Cells{"2", "2", "1", "2", "2", "5", "2", "2", "2", "2"}));
  // For 153 the sum is 9, all three digits are odd, 5 is the one big digit against two small ones,
  // and no digit repeats.
  EXPECT_EQ(Cells(second.end() - 4, second.end()), (Cells{"9&nbsp;", "3:0", "1:2", "0"}));
  // Position 1 digit 1 came three draws running; digit 9 once; position 3 digit 3 four times.
  const size_t row2 = html.find("2009002");
  const size_t row4 = html.find("2009004");
  const std::string second_html = html.substr(row2, html.find("</tr>", row2) - row2);
  const std::string fourth_html = html.substr(row4, html.find("</tr>", row4) - row4);
  // Hits in a run of three or more have their own colour. The 1 at position 1 (run of 3) and the 3
  // at position 3 (run of 4) get it, the single 5 at position 2 does not.
  EXPECT_EQ(CountOf(second_html, "#FF33FF"), 2u);  // positions 1 and 3
  EXPECT_EQ(CountOf(second_html, "#FF3300"), 1u);  // position 2
  EXPECT_EQ(CountOf(fourth_html, "#FF3300"), 2u);
  EXPECT_EQ(CountOf(fourth_html, "#FF33FF"), 1u);
  // Ten digits less the hit leave nine misses per position: 18 for the two odd positions in one
  // background and 9 for position 2 in the other.
  EXPECT_EQ(CountOf(second_html, "#CCFFFF"), 18u);  // odd positions 1 and 3, misses
  EXPECT_EQ(CountOf(second_html, "#FFFFCC"), 9u);
}

TEST_F(StatDistPage, SecondDistributionPageUsesPicturesSpanAndBlankRows) {
  // The last argument asks for blank rows between the draws and the closing header. They keep the
  // full 37 cells, filled with a full-width space, and with 0 no such space appears at all.
  const std::string html = qorstat::BuildDistPage2(Recs, 3, 2);
  const auto rows = TableCells(html);
  ASSERT_EQ(rows.size(), 2u + 4u + 2u + 2u);
  EXPECT_EQ(rows[0],
            (Cells{"期号", "中奖号码", "第 1 位", "第 2 位", "第 3 位", "和值", "奇偶", "大小", "重号", "极号|间距"}));
  EXPECT_EQ(rows[1].size(), 30u);
  const Cells& second = rows[3];
  ASSERT_EQ(second.size(), 2u + 30u + 5u);
  // The extra column against the first page is the span, here 5 - 1 = 4.
  EXPECT_EQ(second.back(), "4");  // span of 153
  for (int r : {6, 7}) {
    ASSERT_EQ(rows[r].size(), 37u);
    EXPECT_EQ(rows[r][0], "　");
  }
  EXPECT_EQ(rows[8][0], "期号");
  EXPECT_EQ(rows[8].size(), 2u + 30u + 5u);
  EXPECT_EQ(rows[9].size(), 3u);
  // Green marks the hits of long runs, so all three 1s are green from the first one on, although
  // the run is complete only at the third draw.
  EXPECT_EQ(CountOf(html, "Stat_Pic/Green/1.JPG"), 3u);
  EXPECT_EQ(CountOf(html, "Stat_Pic/Green/3.JPG"), 4u);
  EXPECT_EQ(CountOf(html, "Stat_Pic/Red/9.JPG"), 1u);
  EXPECT_EQ(CountOf(html, "Stat_Pic/Red/"), 5u);  // 2, 5, 1, 0 at position 2 and 9 at position 1
  EXPECT_EQ(qorstat::BuildDistPage2(Recs, 3, 0).find("　"), std::string::npos);
}

TEST_F(StatDistPage, LotteriesWithMorePositionsThanSevenKeepAllOfThem) {
  AddLotteryType(3, 9);
  AddIssues(3, 2009001, {"123456789", "987654321"});
  Dm.UpdateLotteryStat(3, false);
  // Empty bounds on both sides load the whole history.
  const TArrHisCodeMissRec recs = qorstat::LoadHisCodeMiss(Dm, 3, 9, "", "");
  ASSERT_EQ(recs.size(), 2u);
  ASSERT_EQ(recs[1].Miss.size(), 9u);
  // The ninth position drew 9 and then 1, so in the second record 1 is at zero and 9 has been
  // missing for one draw.
  EXPECT_EQ(recs[1].Miss[8][1], 0);
  EXPECT_EQ(recs[1].Miss[8][9], 1);
  const auto rows = TableCells(qorstat::BuildDistPage(recs, 9));
  EXPECT_EQ(rows[3].size(), 2u + 90u + 4u);
  EXPECT_EQ(rows[0][10], "第 9 位");
}

// Puts angle brackets into the explanation so that the table test can see them escaped.
class TFirstDigitOne : public IHtml {
 public:
  bool ItemExplain(const std::string& bet, std::string& text) override {
    text = "首位<" + bet.substr(0, 1) + ">";
    return bet[0] == '1';
  }
};

TEST(StatMatchTable, RowsHeadersTwiceAndTheClosingLine) {
  TFirstDigitOne intf;
  const TArrStatRec recs =
      qorstat::MatchRecords(Draws({{"2009001", "1234567"}, {"2009002", " 2345678 "}, {"2009003", "1999999"}}), &intf);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_TRUE(recs[0].Matched);
  EXPECT_FALSE(recs[1].Matched);
  EXPECT_EQ(recs[1].Draw, "2345678");
  const std::string html = qorstat::BuildMatchTable(recs, "号码组合");
  const auto rows = TableCells(html);
  const Cells header{"期  号", "开奖号码", "号码特征", "号码组合"};
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], header);
  EXPECT_EQ(rows[1], (Cells{"2009001", "1234567", "首位&lt;1&gt;", "匹配"}));
  EXPECT_EQ(rows[2], (Cells{"2009002", "2345678", "首位&lt;2&gt;", "不匹配"}));
  EXPECT_EQ(rows[4], header);
  // Two of three draws match, 2 / 3 = 66.67%. Headers and closing line surround the rows, so three
  // records give six rows.
  EXPECT_EQ(rows[5], (Cells{"合计", "共计:3个开奖结果, 其中有:2 个匹配, 匹配比率为:66.67%"}));
  EXPECT_NE(html.find("<font color=\"#FF0000\">不匹配</font>"), std::string::npos);
}

TEST(StatMatchTable, NoDrawOrNoInterfaceGivesARatioOfZero) {
  // Without an interface there is nothing to judge a draw by, so no records come back even though
  // a draw was passed. The table then reports 0.00% instead of dividing by zero.
  EXPECT_TRUE(qorstat::MatchRecords(Draws({{"2009001", "1234567"}}), nullptr).empty());
  const auto rows = TableCells(qorstat::BuildMatchTable({}, "x"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], (Cells{"合计", "共计:0个开奖结果, 其中有:0 个匹配, 匹配比率为:0.00%"}));
}

TEST(StatValueTable, RowsAndTheLastLine) {
  TArrStatRec recs(2);
  recs[0] = {"2009001", 1, "1234567", "", false};
  recs[1] = {"2009002", 4, "2345678", "", false};
  // The minimum, maximum and average are passed in and printed as given, not worked out from the
  // records. That is why the empty table below shows the 100 and 0 that a chart without rows
  // starts from.
  const auto rows = TableCells(qorstat::BuildValueTable(recs, "奇号个数:YYYYYYY", 1, 4, 2.5));
  const Cells header{"期  号", "开奖号码", "奇号个数:YYYYYYY"};
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], header);
  EXPECT_EQ(rows[2], (Cells{"2009002", "2345678", "4"}));
  EXPECT_EQ(rows[3], header);
  EXPECT_EQ(rows[4], (Cells{"合   计", "最小值：1  最大值：4  平均值：2.50"}));
  EXPECT_EQ(TableCells(qorstat::BuildValueTable({}, "c", 100, 0, 0)).back()[1], "最小值：100  最大值：0  平均值：0.00");
}

}  // namespace
