// The distribution window and the merge dialog offscreen: captions, named controls, the page
// chosen by a condition name, the counts shown, and the merge's rows and returned bets.
#include <gtest/gtest.h>

#include <QBarSet>

#include "../chip_records.h"
#include "AllInOneForm.h"
#include "FltBaseForm.h"
#include "ResultStatForm.h"
#include "qor_test.h"
#include "unt_Gbk.h"

namespace {

// Seven positions with digits up to 9 are the base for both windows. The merge test lowers the
// count to three before it writes its own bets.
class ResultToolFormsTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
  }
};

TEST_F(ResultToolFormsTest, DistributionWindow) {
  TfrmResultStat f;
  EXPECT_EQ(f.windowTitle(), QString("投注结果分布"));
  for (const char* name : {"btnQuery", "btnHelp", "btnClose", "LocSelect1", "pageStat", "webStat"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.Chart1->objectName(), QString("Chart1"));
  EXPECT_EQ(f.Series1->objectName(), QString("Series1"));
  EXPECT_EQ(f.pageStat->count(), 42);

  // A name that is no page leaves the first page.
  EXPECT_FALSE(f.SelectCondition("号码个数过滤"));
  EXPECT_EQ(f.pageStat->tabText(f.pageStat->currentIndex()), QString("奇号个数"));
  // No bets have been written at this point, so the query has to stop with a prompt.
  f.btnQueryClick();
  EXPECT_EQ(Prompt.LastText(), "投注结果为空，请先进行投注操作！");

  // The header carries the number of bets and their width, here 3 and 7, and has to agree with the
  // digits that follow it.
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 7) + "0055555" + "9911111" + "1299999");
  // The name is passed with blanks around it and must still match; DistCond below holds it without
  // them.
  ASSERT_TRUE(f.SelectCondition(" 号码和值 "));
  // Y takes a position into the sum and n leaves it out. Only the first two digits count: 00 gives
  // 0, 99 gives 18 and 12 gives 3, which explains the limits 0 and 18 below.
  f.LocSelect1->SetMask("YYnnnnn");
  f.btnQueryClick();
  EXPECT_EQ(f.DistCond, "号码和值");
  EXPECT_EQ(f.StatMask, "YYnnnnn");
  EXPECT_EQ(f.MinVal, 0);
  EXPECT_EQ(f.MaxVal, 18);
  EXPECT_EQ(f.RecCount, 3);
  // Every value from 0 to 18 has its bar, those without bets too.
  int bars = 0;
  // With ColorChart on, a bar set counts as one bar; otherwise the bars are the values inside a
  // set. Both ways must come to 19, the sums 0 to 18.
  for (QBarSet* set : f.Series1->barSets()) bars += QorCtx().ColorChart ? 1 : set->count();
  EXPECT_EQ(bars, 19);
  const std::string page = gbk::toUtf8(ReadBytes(QorCtx().WorkDir + "~temp.htm"));
  EXPECT_NE(page.find("号码和值 投注结果分布"), std::string::npos);
  // Sums that no bet reaches still get a table row, with a share of 0.00.
  EXPECT_NE(page.find("<td>0.00</td>"), std::string::npos);
  EXPECT_NE(page.find("结果注数"), std::string::npos);
  // The marker of the page template must have been replaced.
  EXPECT_EQ(page.find("#updatetime#"), std::string::npos);
  EXPECT_NE(f.webStat->toPlainText().indexOf("百分比(%)"), -1);
}

TEST_F(ResultToolFormsTest, FilterDialogsGetTheDistribution) {
  // The service table is shared by the whole process, so the old entry is kept and put back at the
  // end. It is emptied in between, so that only InstallService can make the check pass.
  auto saved = FltDlgServices().ResultDistribution;
  FltDlgServices().ResultDistribution = nullptr;
  TfrmResultStat::InstallService();
  EXPECT_TRUE(static_cast<bool>(FltDlgServices().ResultDistribution));
  FltDlgServices().ResultDistribution = saved;
}

TEST_F(ResultToolFormsTest, MergeDialog) {
  TfrmAllInOne f;
  EXPECT_EQ(f.windowTitle(), QString("合并投注"));
  for (const char* name : {"lstResult", "sgrdResult", "btnCurResult", "btnAdd", "btnClear", "btnMerge", "btnSave",
                           "edtMin", "edtMax", "btnReturn", "btnCancel", "btnHelp"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.edtMin->value(), 1);
  EXPECT_EQ(f.edtMax->value(), 9);

  f.btnCurResult->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，当前投注结果为空！");
  // From here on the records are three digits wide, matching the headers written below.
  QorCtx().CurLotteryInfo.BaseCodeCount = 3;
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(1, 3) + "123");
  f.btnCurResult->click();
  // The current result brings in a single bet, and a merge needs at least two.
  f.btnMerge->click();
  EXPECT_EQ(Prompt.LastText(), "当前投注结果小于2注，无法进行合并处理！");

  // The six digits are two bets, 456 and 123. The second repeats the bet of the current result.
  WriteBytes(HomeFile("b.qor"), ChipHeader(2, 3) + "456123");
  f.AddFile(HomeFile("b.qor"));
  // Two sources are in the list but three rows are expected, so the added file is looked up at
  // index 2.
  EXPECT_EQ(f.lstResult->model()->rowCount(), 3);
  EXPECT_EQ(f.lstResult->model()->index(2, 0).data().toString(), QString("2"));
  f.btnMerge->click();
  QAbstractItemModel* grid = f.sgrdResult->model();
  // Equal bets fall together into one row with their count: 123 occurs in both sources and gets 2,
  // while 456 occurs once. Column 1 holds the bet and column 2 the count.
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->index(0, 1).data().toString(), QString("123"));
  EXPECT_EQ(grid->index(0, 2).data().toString(), QString("2"));
  EXPECT_EQ(grid->index(1, 1).data().toString(), QString("456"));
  EXPECT_EQ(grid->index(1, 2).data().toString(), QString("1"));
  EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), QString("计数"));

  // Stands in for the save dialog, which would block the test.
  f.ChooseSaveFile = [&] { return HomeFile("m.txt"); };
  f.btnSave->click();
  EXPECT_EQ(gbk::toUtf8(ReadBytes(HomeFile("m.txt"))), " 序号   投注结果  计数\r\n1  123  2\r\n2  456  1\r\n");

  // The limits apply to the count, not to the digits. With 2 to 9 the bet 123 stays and 456,
  // counted once, drops out of the returned file.
  f.edtMin->setValue(2);
  f.show();
  f.btnReturn->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"123"}));
}

}  // namespace
