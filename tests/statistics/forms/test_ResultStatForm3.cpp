// The pair-statistics window: its controls, counts from the current bets and from draws, 重排,
// the grade text of the table as left, a missing source and a cancelled count.
#include <QTest>

#include "../stat_test_util.h"
#include "ResultStatForm3.h"
#include "unt_ChipResult.h"

namespace {

// Drives the pair-statistics window through its controls and reads the outcome back from the
// table's cells. The fixture fills the test database before a window is built, and a test may also
// write a bet file. A click on btnQuery then counts whichever source is chosen, and the table
// keeps that count until the next one succeeds. Prompt and Progress stand in for the user: one
// records the messages, the other can cancel a count.
class ResultStat3Test : public StatDbTest {
 protected:
  // The fourth issue has no result and is the current one, so the default range of 3 stops before
  // it: 2009001 to 2009003, the three issues with a draw.
  void SetUp() override {
    StatDbTest::SetUp();
    AddIssues(1, 2009001, {"1212121", "2211212", "1111111", ""});
    QorCtx().CurIssue = "2009004";
    QorCtx().DefaultIssues = 3;
  }
  static void WriteBets(const std::vector<std::string>& bets, int repeat = 1) {
    TChipWriter w(QorCtx().WorkFiles.CurTZ, 7);
    for (int k = 0; k < repeat; ++k)
      for (const std::string& b : bets) w.Write(b);
    w.Commit();
  }
  static QString Cell(const TfrmResultStat3& f, int row, int column) { return f.lvwChip->Rows()->Text(row, column); }
  // Rows move when the table is sorted or filtered, so a combination is looked up by its text in
  // column 2; -1 means it is not listed.
  static int RowOf(const TfrmResultStat3& f, const char* combo) {
    for (int r = 0; r < f.lvwChip->Rows()->rowCount(); ++r)
      if (Cell(f, r, 2) == combo) return r;
    return -1;
  }
};

TEST_F(ResultStat3Test, ControlsAndColumns) {
  TfrmResultStat3 f;
  EXPECT_EQ(f.windowTitle(), QString("投注结果统计"));
  EXPECT_EQ(f.RzComboBox1->currentText(), QString("投注结果"));
  EXPECT_EQ(f.RzComboBox1->itemText(1), QString("历史数据"));
  EXPECT_EQ(f.cbxIssueMax->currentText(), QString("2009003"));
  EXPECT_EQ(f.cbxIssueMin->currentText(), QString("2009001"));
  EXPECT_TRUE(f.btnQuery->isDefault());
  EXPECT_EQ(f.btnClose->text(), QString("关 闭"));
  EXPECT_EQ(f.btnHelp->text(), QString("帮助"));
  EXPECT_EQ(f.pageStat->currentWidget(), f.TabSheet2);
  EXPECT_FALSE(f.pageStat->isTabVisible(0));
  EXPECT_EQ(f.pageStat->tabText(1), QString("多码组合统计"));
  EXPECT_TRUE(f.RzButton1->isHidden());
  EXPECT_EQ(f.RzButton1->text(), QString("生成过滤条件"));
  EXPECT_TRUE(f.rdbCode2->isChecked());
  EXPECT_TRUE(f.rdbCode1->isHidden());
  EXPECT_TRUE(f.btnOutput->isHidden());
  EXPECT_EQ(f.RzComboBox2->currentText(), QString("直选"));
  EXPECT_EQ(f.N1->text(), QString("重排"));
  EXPECT_EQ(f.lvwChip->toolTip(), QString("点击表格标题可排序"));
  const auto& cols = f.lvwChip->Rows()->Columns();
  ASSERT_EQ(cols.size(), 5u);
  // Column 0 has no width, so the visible cells start at 1: grade 1, combination 2, count 3, share
  // 4.
  EXPECT_EQ(cols[0].Width, 0);
  const std::vector<std::pair<QString, int>> expected = {
      {"", 0}, {"序号", 1}, {"组合号码", 0}, {"出现次数", 1}, {"所占比例(%)", 2}};
  for (std::size_t c = 0; c < cols.size(); ++c) {
    EXPECT_EQ(cols[c].Caption, expected[c].first);
    EXPECT_EQ(cols[c].Tag, expected[c].second);
  }
}

TEST_F(ResultStat3Test, CountsTheCurrentBets) {
  WriteBets({"1213141"});
  TfrmResultStat3 f;
  f.btnQuery->click();
  // With no filter every combination from 00 to 99 has a row, even with count 0, so 12 is the
  // thirteenth row and has grade 13.
  ASSERT_EQ(f.lvwChip->Rows()->rowCount(), 100);
  const int r12 = RowOf(f, "12");
  EXPECT_EQ(Cell(f, r12, 1), QString("13"));
  EXPECT_EQ(Cell(f, r12, 3), QString("1"));
  EXPECT_EQ(Cell(f, RowOf(f, "41"), 3), QString("1"));
  // As groups, 12 and 21 are counted together under 12: 2 of the 6 pairs, 33.33 percent. The row
  // of 21 stays in the table with 0.
  f.RzComboBox2->setCurrentIndex(1);
  f.btnQuery->click();
  EXPECT_EQ(Cell(f, RowOf(f, "12"), 3), QString("2"));
  EXPECT_EQ(Cell(f, RowOf(f, "12"), 4), QString("33.33"));
  EXPECT_EQ(Cell(f, RowOf(f, "21"), 3), QString("0"));
  EXPECT_EQ(Prompt.Shown.size(), 0u);
}

TEST_F(ResultStat3Test, DrawsOnlyShownReGradeAndGradeText) {
  TfrmResultStat3 f;
  EXPECT_EQ(f.GetGroupedText().substr(0, 5), "0=00 ");  // no rows: every combination at grade 0
  f.RzComboBox1->setCurrentIndex(1);
  f.chkOnlyShow->setChecked(true);
  f.btnQuery->click();
  // 1212121, 2211212, 1111111: 11 x7, 12 x5, 21 x5, 22 x1.
  ASSERT_EQ(f.lvwChip->Rows()->rowCount(), 4);
  f.lvwChip->ColClick(3);
  f.lvwChip->ColClick(3);  // descending counts
  EXPECT_EQ(Cell(f, 0, 2), QString("11"));
  // The sort has to come first, as grades follow the row order: the counts 7, 5, 5, 1 give 1, 2,
  // 2, 3.
  f.N1Click();
  QStringList grades;
  for (int r = 0; r < 4; ++r) grades << Cell(f, r, 1);
  EXPECT_EQ(grades, (QStringList{"1", "2", "2", "3"}));
  std::string text;
  f.GetGroupedText(text);
  // The expected tail from grade 7 on is taken from the text itself, so this pins grades 1 to 6,
  // including the blank after the last filled grade.
  EXPECT_EQ(text.substr(text.find(",1=")), ",1=11,2=12 21,3=22 ,4=,5=,6=" + text.substr(text.find(",7=")));
  EXPECT_EQ(text.substr(text.size() - 8), "99=,100=");
}

TEST_F(ResultStat3Test, MissingSourceAndCancelKeepTheTable) {
  TfrmResultStat3 f;
  f.btnQuery->click();
  EXPECT_EQ(Prompt.LastText(), "无投注结果请先投注或选择历史数据进行统计!");
  EXPECT_EQ(f.lvwChip->Rows()->rowCount(), 0);
  WriteBets({"1111111"});
  f.btnQuery->click();
  ASSERT_EQ(f.lvwChip->Rows()->rowCount(), 100);
  EXPECT_EQ(Cell(f, RowOf(f, "11"), 3), QString("6"));
  // The new bets hold only the pair 22. Had the cancelled count reached the table, 22 would no
  // longer show 0 and 11 would have lost its 6.
  WriteBets({"2222222"}, 70000);
  Progress.CancelAfter = 1;
  f.btnQuery->click();
  EXPECT_EQ(Cell(f, RowOf(f, "11"), 3), QString("6"));
  EXPECT_EQ(Cell(f, RowOf(f, "22"), 3), QString("0"));
}

}  // namespace
