// The bet merge: counting equal bets across files, the refusal of fewer than two bets (in the
// window), returning the bets of a count range and the saved text.
#include <gtest/gtest.h>

#include "chip_records.h"
#include "qor_test.h"
#include "unt_AllInOne.h"

namespace {

// Bets enter a TBetBuffer as strings or from files, and MergeBets turns the buffer into sorted
// distinct rows with a parallel list of counts. ReturnBets then writes the rows of a chosen count
// range to the current result file, while MergeText renders them all. The fixture sets three codes
// per bet after the base SetUp.
class AllInOneTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 3;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
  }
};

TEST_F(AllInOneTest, EqualBetsBecomeOneRowWithTheirCount) {
  struct TCase {
    const char* What;
    std::vector<std::string> Bets;
    std::vector<std::string> Rows;
    std::vector<int32_t> Counts;
  };
  const std::vector<TCase> cases = {
      {"digits", {"123", "456", "123"}, {"123", "456"}, {2, 1}},
      {"leading zeros sort as text", {"010", "001", "100", "001"}, {"001", "010", "100"}, {2, 1, 1}},
      {"other characters take the text road", {"12A", "123", "12A", "12"}, {"12 ", "123", "12A"}, {1, 1, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TBetBuffer bets;
    for (const std::string& b : c.Bets) bets.Add(b);
    const TMergeResult m = MergeBets(bets, &Progress);
    std::vector<std::string> rows;
    // Row i belongs to Counts[i]. The short bet 12 comes back padded to "12 ", and since a space
    // sorts before 3 and A, it precedes 123 and 12A.
    for (int64_t i = 0; i < m.Bets.Count(); ++i) rows.emplace_back(m.Bets.Bet(i));
    EXPECT_EQ(rows, c.Rows);
    EXPECT_EQ(m.Counts, c.Counts);
  }
}

TEST_F(AllInOneTest, FilesAreNumberedAndReturnedBetsReplaceTheResult) {
  WriteBytes(HomeFile("a.qor"), ChipHeader(2, 3) + "123456");
  WriteBytes(HomeFile("b.txt"), "123\r\n789\r\n");
  TBetBuffer bets;
  EXPECT_EQ(bets.AddFile(QorCtx(), HomeFile("a.qor")), 2);
  EXPECT_EQ(bets.AddFile(QorCtx(), HomeFile("b.txt")), 2);
  ASSERT_EQ(bets.Count(), 4);
  // Indexes start at 0, but numbers start at 1 and restart with each file: index 2 is the first
  // bet of b.txt.
  EXPECT_EQ(bets.Number(1), 2);
  EXPECT_EQ(bets.Number(2), 1);
  EXPECT_THROW(bets.AddFile(QorCtx(), HomeFile("none.qor")), EChipFileError);

  const TMergeResult m = MergeBets(bets, nullptr);
  EXPECT_EQ(ReturnBets(QorCtx(), m, 2, 9), 1);
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"123"}));
  // 456 and 789 occur once each, and the 123 returned before must not remain beside them.
  EXPECT_EQ(ReturnBets(QorCtx(), m, 1, 1), 2);
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"456", "789"}));
  EXPECT_EQ(MergeText(m), " 序号   投注结果  计数\r\n1  123  2\r\n2  456  1\r\n3  789  1\r\n");
}

}  // namespace
