// The bet-result distribution: counts per value under a mask, the page's rows, the template
// and the refusals of a missing or damaged file.
#include <gtest/gtest.h>

#include "chip_records.h"
#include "qor_test.h"
#include "unt_QorFunc.h"
#include "unt_ResultDist.h"

namespace {

class ResultStatTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // Seven positions with codes up to 9 match the seven-character bets and masks used below.
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
  }
};

TEST_F(ResultStatTest, PagesNameKnownConditions) {
  ASSERT_EQ(ResultStatPages().size(), 42u);
  EXPECT_EQ(ResultStatPages().front(), "奇号个数");
  EXPECT_EQ(ResultStatPages().back(), "重号个数");
  // A page's name is also its lookup key, so each must resolve to a positive condition code.
  for (const std::string& name : ResultStatPages()) EXPECT_GT(TQorFunc::GetConditionCode(name), 0) << name;
}

TEST_F(ResultStatTest, SumUnderTheMaskSpansItsPositions) {
  // 号码和值 over the first two positions: 0+0, 9+9 and 1+2.
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 7) + "0055555" + "9911111" + "1299999");
  const int32_t code = TQorFunc::GetConditionCode("号码和值");
  // Y includes a position and n leaves it out. Without the mask "0055555" would sum to 25 instead
  // of 0.
  const TDistribution d = CountDistribution(QorCtx().WorkFiles.CurTZ, code, "YYnnnnn");
  EXPECT_EQ(d.RecCount, 3);
  EXPECT_EQ(d.MinVal, 0);
  EXPECT_EQ(d.MaxVal, 18);
  EXPECT_EQ(d.Count(0), 1);
  EXPECT_EQ(d.Count(3), 1);
  EXPECT_EQ(d.Count(18), 1);
  // A value inside the range that no bet reaches counts as zero.
  EXPECT_EQ(d.Count(5), 0);

  const std::string rows = DistributionRows("号码和值", d);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(rows.rfind("<tr align=center><td nowrap><b>号码和值</b></td><td>0</td><td>1</td>", 0), 0u);
  // Gaps are filled in: the values 0, 1, 2 and 3 occur 1, 0, 0 and 1 times.
  EXPECT_NE(rows.find("<td nowrap><b>结果注数</b></td><td>1</td><td>0</td><td>0</td><td>1</td>"), std::string::npos);
  // One bet of three is 33.33 percent, with two decimals even for zero.
  EXPECT_NE(rows.find("<td nowrap><b>百分比(%)</b></td><td>33.33</td><td>0.00</td>"), std::string::npos);
  EXPECT_NE(rows.find("<td nowrap>合计</td>"), std::string::npos);
  EXPECT_NE(rows.find("<td nowrap>3</td></tr>"), std::string::npos);
  EXPECT_NE(rows.find("<td nowrap>100.00</td></tr>"), std::string::npos);
}

TEST_F(ResultStatTest, EmptyFileGivesOnlyLabelsAndTotals) {
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(0, 7));
  const TDistribution d = CountDistribution(QorCtx().WorkFiles.CurTZ, 1, "YYYYYYY");
  EXPECT_EQ(d.RecCount, 0);
  const std::string rows = DistributionRows("奇号个数", d);
  // Value cells are bare td tags while labels and totals carry nowrap, so finding none means no
  // value columns.
  EXPECT_EQ(rows.find("<td>"), std::string::npos);
  // The total share stays 100.00 even with no bets to divide by.
  EXPECT_NE(rows.find("100.00"), std::string::npos);
}

TEST_F(ResultStatTest, MissingOrDamagedFilesAreRefused) {
  // Nothing has written the file yet in this test.
  EXPECT_THROW(CountDistribution(QorCtx().WorkFiles.CurTZ, 1, "YYYYYYY"), EChipFileError);
  // The first header declares zero positions, the second five bets where only one follows.
  for (const std::string& bytes : {ChipHeader(2, 0) + "12345671234567", ChipHeader(5, 7) + "1234567"}) {
    WriteBytes(QorCtx().WorkFiles.CurTZ, bytes);
    EXPECT_THROW(CountDistribution(QorCtx().WorkFiles.CurTZ, 1, "YYYYYYY"), EChipFileError);
  }
}

TEST(ResultStatPage, TemplateMarksAndTime) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 20;
  tm.tm_hour = 5;
  tm.tm_min = 9;
  tm.tm_sec = 14;
  // A negative flag lets mktime work out daylight saving, so the local hour comes back unchanged.
  tm.tm_isdst = -1;
  const std::string time = FormatUpdateTime(std::mktime(&tm));
  EXPECT_EQ(time, "2026-12-20 05:09:14");
  // The caption is escaped but the content goes in as raw markup, and only the first caption mark
  // is replaced.
  EXPECT_EQ(FillStatTemplate("<h>#caption#</h><t>#content#</t><p>#updatetime#</p>#caption#", "<和值>", "<tr/>", time),
            "<h>&lt;和值&gt;</h><t><tr/></t><p>2026-12-20 05:09:14</p>#caption#");
}

}  // namespace
