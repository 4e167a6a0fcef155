// The prize query on a temporary database with the shipped grades of 七星彩: the matcher's
// rules, the run into tmp_ShotQueryResult with its summary, cancel and rollback, the grid's
// pages and the saved lines.
#include <gtest/gtest.h>

#include "chip_records.h"
#include "lottery_db_fixture.h"
#include "unt_QorResult.h"
#include "unt_ShotQuery.h"

using namespace shotq;

namespace {

// Selected keeps its default, and the matcher tests rely on that default being true.
TWinMod Grade(int id, const std::string& shot, int bonus = 0) {
  TWinMod g;
  g.GradeName = std::to_string(id) + "等";
  g.GradeID = id;
  g.ShotType = shot;
  g.GradeBouns = bonus;
  return g;
}

class ShotQueryTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    // The grades are read after the base class has set up the database. A failed assertion here
    // makes gtest skip the test body.
    ASSERT_TRUE(LoadGrades(Dm, 1, Grades));
  }
  void WriteBets(const std::vector<std::string>& bets) {
    std::string body;
    for (const auto& b : bets) body += b;
    // The header states 7 digits whatever the bets are, so each bet must have exactly 7. An empty
    // list still gives a valid header, with count 0 and length 7.
    WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(static_cast<int32_t>(bets.size()), 7) + body);
  }
  std::vector<int64_t> RowIDs() {
    std::vector<int64_t> ids;
    // Column 0 ascending is the order by ChipID, the position of the bet in the file counted from
    // 1. At most 100 rows come back.
    for (const auto& r : FetchRows(Dm, 0, true, 100, 0)) ids.push_back(r.ChipID);
    return ids;
  }
  // Grades goes in with its present selection, so a call of SelectGrades takes effect in the next
  // Run.
  TShotRun Run(const std::string& win) { return RunQuery(QorCtx(), Dm, Result, win, Grades); }

  TArrWinMod Grades;
  TQorResult Result{QorCtx()};
};

TEST_F(ShotQueryTest, ShippedGradesOfTheSevenDigitLottery) {
  ASSERT_EQ(Grades.size(), 6u);
  EXPECT_EQ(Grades[0].GradeName, "一等奖");
  EXPECT_EQ(Grades[0].ShotType, "7");
  EXPECT_EQ(Grades[2].GradeBouns, 1800);
  // Match answers with the first grade that fits, so the ascending order decides which prize a bet
  // gets.
  for (std::size_t k = 1; k < Grades.size(); ++k) EXPECT_LT(Grades[k - 1].GradeID, Grades[k].GradeID);
}

TEST_F(ShotQueryTest, QueryRowsAndSummary) {
  // Against 1234567 the bets share, in place, all seven digits, the last four, the five in the
  // middle, none, and the first six. That gives the first, fourth, third, no and second grade. The
  // fourth bet leaves no row, so the ids jump from 3 to 5.
  WriteBets({"1234567", "1204567", "9234569", "0000000", "1234560"});
  const TShotRun run = Run("1234567");
  ASSERT_TRUE(run.Ran);
  EXPECT_EQ(RowIDs(), (std::vector<int64_t>{1, 2, 3, 5}));
  EXPECT_EQ(run.Message,
            "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n二等奖  1 个，共 0 元\r\n三等奖  1 个，共 1800 元\r\n"
            "四等奖  1 个，共 300 元\r\n");
  const auto rows = FetchRows(Dm, 0, true, 10, 0);
  EXPECT_EQ(rows[1].ChipStr, "1204567");
  EXPECT_EQ(rows[1].WinName, "四等奖");
  EXPECT_EQ(rows[1].WinGrade, 4);
  EXPECT_EQ(rows[1].WinBonus, 300);
  // The literal is split after \x07 because a hex escape takes in the hex digits that follow it:
  // "\x071234567" would be read as one escape.
  EXPECT_EQ(SaveLine(rows[0]), std::string("1\x07") + "1234567\x07" + "一等奖\x07" + "0");

  // A grade chosen in cbxFW: bets that win only other grades give no row.
  SelectGrades(Grades, "三等奖");
  const TShotRun one = Run("1234567");
  // The rows 1, 2 and 5 of the first run are gone: a run replaces the table instead of adding to
  // it. The id stays the position in the file, so it is 3 and not 1.
  EXPECT_EQ(RowIDs(), std::vector<int64_t>{3});
  EXPECT_EQ(one.Message, "本次查询结果如下：\r\n\r\n三等奖  1 个，共 1800 元\r\n");
  SelectGrades(Grades, AllGrades);
  EXPECT_TRUE(std::all_of(Grades.begin(), Grades.end(), [](const TWinMod& g) { return g.Selected; }));
}

TEST_F(ShotQueryTest, EmptyFileAndDamagedHeader) {
  WriteBets({"1234567"});
  // This run leaves one row, so the count of 0 further down proves that a query over an empty
  // result clears the table.
  Run("1234567");
  WriteBets({});
  const TShotRun run = Run("1234567");
  EXPECT_EQ(run.Message, "本次查询没有找到符合您的查询条件的投注！");
  EXPECT_EQ(RowCount(Dm), 0);

  // The header claims 50 bets and the file holds one. The query does not run, and a warning takes
  // the place of the summary.
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(50, 7) + "1234567");
  EXPECT_FALSE(Run("1234567").Ran);
  EXPECT_EQ(Prompt.Shown.back().Kind, "warning");
  EXPECT_EQ(RowCount(Dm), 0);
}

TEST_F(ShotQueryTest, CancelKeepsAndSummarisesTheRowsFound) {
  WriteBets(std::vector<std::string>(1000, "1234567"));
  Progress.CancelAfter = 1;
  const TShotRun run = Run("1234567");
  EXPECT_TRUE(run.Cancelled);
  // The first progress step cancels, with 199 bets finished. Each of them wins, so the rows found
  // must be exactly as many, and they are kept rather than rolled back.
  EXPECT_EQ(run.Checked, 199);
  EXPECT_EQ(RowCount(Dm), 199);
  EXPECT_EQ(run.Message,
            "本次查询结果如下：\r\n\r\n一等奖  199 个，共 0 元\r\n"
            "\r\n（中奖查询已被用户取消，以上为前 199 注的查询结果）");
}

TEST_F(ShotQueryTest, DatabaseErrorRollsBackToTheEarlierRows) {
  WriteBets({"1234567", "1234560", "1234500"});
  Run("1234567");
  ASSERT_EQ(RowCount(Dm), 3);
  // RAISE(ABORT) undoes just the failing insert, so taking back the row written before it is left
  // to the query's own rollback.
  Dm.conShare()->exec(
      "CREATE TRIGGER fail_third BEFORE INSERT ON tmp_ShotQueryResult WHEN NEW.ChipID = 3 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // The second bet now wins nothing, so this run writes row 1 and fails at row 3. Without the
  // rollback the table would hold row 1 alone; ids 1, 2, 3 show the rows of the first run again.
  WriteBets({"1234567", "0000000", "1234500"});
  const TShotRun run = Run("1234567");
  EXPECT_FALSE(run.Ran);
  EXPECT_EQ(Prompt.Shown.back().Kind, "warning");
  EXPECT_NE(Prompt.LastText().find("disk full"), std::string::npos);
  EXPECT_EQ(RowIDs(), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(ShotQueryTest, LotteryWithoutPrizeTable) {
  ASSERT_TRUE(
      Dm.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) "
                 "VALUES (7, '无奖', 0, 1, 0)"));
  // The list goes in filled, to show that a failed load empties it and no grades of another
  // lottery remain.
  TArrWinMod grades = Grades;
  EXPECT_FALSE(LoadGrades(Dm, 7, grades));
  EXPECT_TRUE(grades.empty());
}

TEST_F(ShotQueryTest, GridPagesSortByTheFixedColumns) {
  WriteBets({"1234567", "1204567", "9234569", "0000000", "1234560"});
  Run("1234567");
  // The arguments are column, ascending, page size and offset. Column 4 falling puts the bonuses
  // 1800 and 300 ahead of the two rows with 0.
  const auto byBonus = FetchRows(Dm, 4, false, 2, 0);
  ASSERT_EQ(byBonus.size(), 2u);
  EXPECT_EQ(byBonus[0].WinBonus, 1800);
  EXPECT_EQ(byBonus[1].WinBonus, 300);
  // The winning ids are 1, 2, 3 and 5; skipping two leaves 3 and 5.
  const auto page2 = FetchRows(Dm, 0, true, 2, 2);
  ASSERT_EQ(page2.size(), 2u);
  EXPECT_EQ(page2[0].ChipID, 3);
  EXPECT_EQ(page2[1].ChipID, 5);
  // Out-of-range columns fall back to a listed one.
  EXPECT_EQ(FetchRows(Dm, 99, true, 10, 0).size(), 4u);

  const std::string file = HomeFile("shot.txt");
  ASSERT_TRUE(SaveRows(Dm, file));
  const std::string text = ReadBytes(file);
  EXPECT_EQ(text.substr(0, 10), std::string("1\x07") + "1234567\x07");
  // Each of the four winning rows ends its line, the last one too.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_NE(text.find("\r\n2\x07"), std::string::npos);
  EXPECT_FALSE(SaveRows(Dm, HomeFile("missing/dir/shot.txt")));
}

// --- the matcher ------------------------------------------------------------------------------

struct TMatchCase {
  const char* Win;
  TArrWinMod Grades;
  int Spec;
  bool Seq;
  std::vector<std::pair<const char*, int>> Bets;  // bet, index of the grade won (-1 none)
};

TEST(ShotMatcher, RulesTable) {
  // Worked sums for "12*4567": 1204567 gives 25 and 1294567 gives 34, the two limits; 1104567
  // gives 24 and 1394567 gives 35, both outside; 0007999 gives 34 and wins although the digits
  // differ. With one special code, 1234507 matches five base codes and the special one, so it is
  // 5+1. 1234567 is 6+1, which neither text names, so it wins nothing.
  const std::vector<TMatchCase> cases = {
      // "*" counts as BaseCodeMin for the least sum and BaseCodeMax for the greatest: 25..34.
      {"12*4567",
       {Grade(1, "SUM")},
       0,
       true,
       {{"1204567", 0}, {"1294567", 0}, {"1104567", -1}, {"1394567", -1}, {"0007999", 0}}},
      // Several match texts in one shot type each win.
      {"1234567",
       {Grade(1, "6+0|5+1")},
       1,
       false,
       {{"1234560", 0}, {"1234507", 0}, {"1230567", 0}, {"1200567", -1}, {"1234567", -1}}},
      // Big/small and parity patterns, "*" any digit.
      {"1*67", {Grade(1, "LARGE")}, 0, false, {{"4089", 0}, {"0955", 0}, {"5089", -1}, {"4049", -1}}},
      {"1*67", {Grade(1, "ODD")}, 0, false, {{"3087", 0}, {"9167", 0}, {"2067", -1}, {"1068", -1}}},
      // Two grades won: the first in grade order.
      {"1234567", {Grade(1, "7"), Grade(2, "SUM")}, 0, true, {{"1234567", 0}, {"7654321", 1}, {"1234560", -1}}},
      // Substring matching: "7" occurs in "17".
      {"1234567", {Grade(1, "17")}, 0, true, {{"1234567", 0}, {"1234560", -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Win + std::string(" ") + c.Grades[0].ShotType);
    TLotteryInfo info;
    // The codes in the winning number are the base codes followed by the special ones, so its
    // length less Spec is the base count.
    info.BaseCodeCount = static_cast<int32_t>(std::string_view(c.Win).size()) - c.Spec;
    info.BaseCodeMax = 9;
    info.SpecCodeCount = c.Spec;
    info.WantSeqShot = c.Seq;
    TShotMatcher m;
    m.Prepare(c.Win, info, c.Grades);
    // Match gives an index into the grade list, not a GradeID, and -1 for no prize.
    for (const auto& [bet, want] : c.Bets) EXPECT_EQ(m.Match(bet), want) << bet;
  }
  TShotMatcher m;
  TLotteryInfo info;
  info.BaseCodeMin = 1;
  info.BaseCodeMax = 8;
  // With codes from 1 to 8 the two stars add 2 at least and 16 at most to 5 + 2, hence 9 and 23.
  // In the patterns 1 stands for big or odd and 0 for small or even, so 5 gives 1 and 2 gives 0 in
  // both.
  m.Prepare("5*2*", info, {});
  EXPECT_EQ(m.MinSum(), 9);
  EXPECT_EQ(m.MaxSum(), 23);
  EXPECT_EQ(m.LargePattern(), "1*0*");
  EXPECT_EQ(m.OddPattern(), "1*0*");
}

TEST(ShotMatcher, UnselectedGradesAreNotTried) {
  TArrWinMod grades = {Grade(1, "7"), Grade(2, "SUM")};
  grades[0].Selected = false;
  TLotteryInfo info;
  info.BaseCodeCount = 7;
  info.BaseCodeMax = 9;
  TShotMatcher m;
  m.Prepare("1234567", info, grades);
  // The bet equals the winning number, but grade 0 is not selected, so the sum grade wins. Its
  // index still counts the unselected grade before it.
  EXPECT_EQ(m.Match("1234567"), 1);
}

}  // namespace
