// The bet assistant "投注助手" and the bet-entry frame's "图" that opens it.
#include <memory>

#include "ChipAssistantForm.h"
#include "ChipCodeFrame.h"
#include "lottery_db_fixture.h"

namespace {

// Gives each test five drawn issues, 2009001 to 2009005, and a current issue 2009006 that has no
// result yet.
class ChipAssistantTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    const char* results[] = {"1234567", "1357913", "2468024", "9999999", "1230000"};
    for (int i = 0; i < 5; ++i) AddIssue(std::to_string(2009001 + i), results[i]);
    AddIssue("2009006", "");
    QorCtx().CurIssue = "2009006";
    QorCtx().DefaultIssues = 5;
  }
  void TearDown() override {
    // The assistant opened through the frame's button outlives its test, so it is deleted here
    // before the base class tears down the database. If none is open, Find gives null and the
    // delete does nothing.
    delete TfrmChipAssistant::Find();
    LotteryDbTest::TearDown();
  }
};

TEST_F(ChipAssistantTest, ShowsTheGroupsOfTheLotterysPositions) {
  TfrmChipAssistant f;
  EXPECT_EQ(f.windowTitle(), QString("投注助手"));
  EXPECT_EQ(f.objectName(), QString("frmChipAssistant"));
  f.show();
  EXPECT_FALSE(f.Panel3->isVisible());
  // Nine groups exist whatever the lottery; the seven positions of this one decide how many are
  // shown.
  for (int pos = 1; pos <= 9; ++pos)
    EXPECT_EQ(f.findChild<QWidget*>(QString("grpCode%1").arg(pos))->isVisible(), pos <= 7) << pos;
  f.hide();

  QorCtx().CurLotteryInfo.BaseCodeCount = 3;
  // The changed position count is picked up when the window is shown again, hence the hide before
  // it.
  f.show();
  EXPECT_TRUE(f.grpCode[2]->isVisible());
  EXPECT_FALSE(f.grpCode[3]->isVisible());
}

TEST_F(ChipAssistantTest, ChartsOfAPosition) {
  TfrmChipAssistant f;
  f.show();
  f.ShowCodeChart(3);
  EXPECT_TRUE(f.grpCode[2]->Expanded());
  EXPECT_FALSE(f.grpCode[0]->Expanded());
  // The plain chart's code is 11010 plus the position, so position 3 gives 11013.
  EXPECT_EQ(f.StatCode, 11013);
  EXPECT_EQ(f.StatCaption, "号码走势图");
  EXPECT_TRUE(f.ChartShown());
  EXPECT_EQ(f.lblInfo->text(), QString("感谢您使用vrelk资讯网系列软件！"));
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();

  f.findChild<QToolButton*>("itmCode11022")->click();
  EXPECT_EQ(f.StatCode, 11022);
  EXPECT_EQ(f.StatCaption, "号码奇偶走势图");
  EXPECT_EQ(f.lblInfo->text(), QString("实线表示号码奇偶特征值 虚线表示号码值"));
  f.findChild<QToolButton*>("itmCode11037")->click();
  EXPECT_EQ(f.lblInfo->text(), QString("实线表示号码大小特征值 虚线表示号码值"));
  f.findChild<QToolButton*>("itmCode11041")->click();
  EXPECT_EQ(f.lblInfo->text(), QString("实线表示号码质合特征值 虚线表示号码值"));
  // Opening another position closes the group that was open and brings the general info text back.
  f.ShowCodeChart(1);
  EXPECT_TRUE(f.grpCode[0]->Expanded());
  EXPECT_FALSE(f.grpCode[2]->Expanded());
  EXPECT_EQ(f.lblInfo->text(), QString("感谢您使用vrelk资讯网系列软件！"));
  EXPECT_EQ(TfrmChipAssistant::ChartInfo(11050), "感谢您使用vrelk资讯网系列软件！");
}

TEST_F(ChipAssistantTest, TheFramesChartButtonOpensOneAssistant) {
  EXPECT_EQ(TfrmChipAssistant::Find(), nullptr);
  TfraChipCode frame;
  frame.SetLotteryInfo(QorCtx().CurLotteryInfo);
  // The button index counts from 0, so this is position 2 and its chart is 11012.
  frame.btnChipStat[1]->click();
  TfrmChipAssistant* a = TfrmChipAssistant::Find();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(a->StatCode, 11012);
  EXPECT_TRUE(a->grpCode[1]->Expanded());

  frame.btnChipStat[4]->click();  // the same window again
  EXPECT_EQ(TfrmChipAssistant::Find(), a);
  EXPECT_EQ(TfrmChipAssistant::Open(), a);
  EXPECT_EQ(a->StatCode, 11015);
  // Opening the charts leaves the bet itself empty.
  EXPECT_EQ(frame.GetChipText(), "#,#,#,#,#,#,#");
}

}  // namespace
