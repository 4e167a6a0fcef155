// The runs from the main window itself: its bet-mode page and filter pages, "投注" (F5) and
// "过滤" on the shipped 7-digit lottery, with a plug-in row of the contract test plug-in.
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "../chip_records.h"
#include "ChipCodeFrame.h"
#include "ChipModePage.h"
#include "CommFltFrame.h"
#include "FilterPages.h"
#include "MainForm.h"
#include "MainRunActions.h"
#include "main_window_test.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Filter_Dll.h"

namespace {

// Each test builds its own TfrmMain after SetUp, so the context flags are in place before the
// window exists. The tests then work the real widgets and actions and read the outcome from the
// prompts, the bet files and the window.
class MainWindowRunsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Both flags are on because the tests below compare the messages that the bet run and the
    // filter run leave in Prompt.
    QorCtx().ShowChipInfo = QorCtx().ShowFltInfo = true;
  }
};

TEST_F(MainWindowRunsTest, ThePagesStandOnTheWindow) {
  TfrmMain w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // A fatal check, since the four tab titles are read by index next.
  ASSERT_EQ(w.pgcFilter->count(), 4);
  EXPECT_EQ(w.pgcFilter->tabText(0), QString("常用过滤"));
  EXPECT_EQ(w.pgcFilter->tabText(1), QString("高级A"));
  EXPECT_EQ(w.pgcFilter->tabText(2), QString("高级B"));
  EXPECT_EQ(w.pgcFilter->tabText(3), QString("过滤插件"));
  EXPECT_EQ(w.pgcChip->tabText(0), QString("原单处理"));
  ASSERT_NE(w.fraChipMode, nullptr);
  // The page has to sit inside its tab, not merely exist somewhere in the window.
  EXPECT_TRUE(w.tabChipMode->isAncestorOf(w.fraChipMode));
  EXPECT_EQ(w.GetChipModeName(), "冷号注水");
  EXPECT_TRUE(w.fraChipMode->chkDoChip->isChecked());
  // Every row found by its name on the window; the plug-in row built from the settings.
  for (int row = 1; row <= 24; ++row)
    EXPECT_NE(w.findChild<QCheckBox*>("chkSupFlt" + QString::number(row)), nullptr) << row;
  EXPECT_NE(w.findChild<QCheckBox*>("chkDllFlt0"), nullptr);
  auto* min = w.findChild<QComboBox*>("cbxTotalErr1");
  auto* max = w.findChild<QComboBox*>("cbxTotalErr2");
  ASSERT_TRUE(min && max);
  EXPECT_EQ(min->count(), 1 + 42);
  EXPECT_EQ(min->currentText(), QString("0"));
  EXPECT_EQ(max->currentText(), QString("4"));
  EXPECT_FALSE(w.findChild<QCheckBox*>("chkTotalErr")->isChecked());
  EXPECT_EQ(w.RunActions->actChipExecute->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_TRUE(w.mnuChipFlt->actions().contains(w.RunActions->actChipExecute));
  EXPECT_TRUE(w.mnuFltList->actions().contains(w.RunActions->N48));
  EXPECT_FALSE(w.fraFilterPages->mnuFuncPlugin->menuAction()->isVisible());
  // The flag belongs to the shared context, not to w, so it is cleared by hand before w goes out
  // of scope.
  QorCtx().ProjModified = false;
}

TEST_F(MainWindowRunsTest, BetRunThenFilterRunOnASmallCompound) {
  TfrmMain w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(QorCtx().CurLotteryInfo.PosCount(), 7);

  // Seven positions with 3, 2 and then one digit each make 3 x 2 = 6 bets, from 1467890 to
  // 3567890.
  w.SetChipText("123,45,6,7,8,9,0");
  w.fraChipMode->rdbQPL->click();
  // trigger() runs the action without sending a key; the F5 binding itself is checked in
  // ThePagesStandOnTheWindow.
  w.RunActions->actChipExecute->trigger();  // F5
  EXPECT_EQ(w.lblResultCount->text(), QString("6"));
  ASSERT_EQ(Prompt.Shown.size(), 1u) << Prompt.LastText();
  // rfind from position 0 can match only at the start, so this is a "begins with" test.
  EXPECT_EQ(Prompt.Shown[0].Text.rfind("投注原式: ", 0), 0u) << Prompt.Shown[0].Text;
  EXPECT_NE(Prompt.Shown[0].Text.find("\r\n处理后为: 6 注\r\n\r\n您可以使用条件过滤对投注结果进行进一步优化。"),
            std::string::npos);
  EXPECT_TRUE(w.fraChipMode->lblChipMod->text().startsWith("原式："));
  EXPECT_TRUE(w.btnFilter->isEnabled());

  // 号码和值 36-37 keeps 1567890, 2467890, 2567890, 3467890; the plug-in row drops bets with a 1.
  w.frmCommFlt->chkComm[2]->click();
  w.frmCommFlt->cbxMin[2]->setCurrentText("36");
  w.frmCommFlt->cbxMax[2]->setCurrentText("37");
  auto* dll = w.findChild<QCheckBox*>("chkDllFlt0");
  ASSERT_NE(dll, nullptr);
  dll->click();
  w.fraFilterPages->DllRows()[0].edtDllFlt->setText("D|含:1\r\n");
  // The bet run's message is still in the list; without this the exact comparison below would find
  // two.
  Prompt.Shown.clear();
  w.btnFilter->click();
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"2467890", "2567890", "3467890"}));
  // The dropped bets go to FltTZ: 1467890 and 3567890 for their sums, 1567890 for its digit 1.
  // With the three in CurTZ they make up the six again.
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.FltTZ), (std::vector<std::string>{"1467890", "1567890", "3567890"}));
  EXPECT_EQ(Prompt.Texts(),
            std::vector<std::string>{
                "过滤前为：6 注。\r\n过滤后为：3 注。\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,"
                "\r\n投注结果是否中奖将取决于你的过滤条件！"});
  EXPECT_EQ(w.lblResultCount->text(), QString("3"));
  EXPECT_EQ(w.ResultModel->rowCount(), 3);
  EXPECT_TRUE(w.actUnDo->isEnabled());

  // "清空过滤条件" leaves the result and the project unmodified.
  w.RunActions->N48->trigger();
  EXPECT_FALSE(QorCtx().ProjModified);
  // dll is still the pointer found before the run, so clearing has to reset the plug-in row in
  // place, not rebuild it.
  EXPECT_FALSE(dll->isChecked());
  EXPECT_TRUE(w.frmCommFlt->GetFilterStr().empty());
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ).size(), 3u);
}

TEST_F(MainWindowRunsTest, AnEmptyPositionRefusesTheBetRun) {
  TfrmMain w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The second position holds "#", no digit, so no bet can be formed.
  w.SetChipText("1,#,3,4,5,6,7");
  w.fraChipMode->rdbQPL->click();
  w.RunActions->actChipExecute->trigger();
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，投注条件设置错误！"});
  // The refusal has to come before any result is written: no bet file, nothing to undo and nothing
  // to filter.
  EXPECT_FALSE(std::filesystem::exists(QorCtx().WorkFiles.CurTZ));
  EXPECT_FALSE(w.actUnDo->isEnabled());
  EXPECT_FALSE(w.btnFilter->isEnabled());
  EXPECT_TRUE(w.RunActions->N51->isEnabled()) << "the tolerance assistant is installed";
  QorCtx().ProjModified = false;
}

TEST_F(MainWindowRunsTest, ProjectsKeepTheModeAndTheRows) {
  const std::string project = HomeFile("p.chp");
  {
    // The inner block destroys this window before the second is built, so the values checked later
    // cannot come from its widgets.
    TfrmMain w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.SetChipText("12,3,4,5,6,7,8");
    w.fraChipMode->rdbStdImmit->click();
    // Set by index but checked by text after loading: item 4 reads "4".
    w.fraChipMode->cbxShotMin->setCurrentIndex(4);
    w.fraFilterPages->chkSupFlt[9]->click();
    w.fraFilterPages->edtSupFlt[9]->setText("K|1-2");
    w.findChild<QCheckBox*>("chkDllFlt0")->click();
    w.fraFilterPages->DllRows()[0].edtDllFlt->setText("D|含:3\r\n");
    ASSERT_TRUE(w.SaveProject(project)) << w.LastProjectError();
    QorCtx().ProjModified = false;
  }
  TfrmMain w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.LoadProject(project)) << w.LastProjectError();
  EXPECT_EQ(w.GetChipModeName(), "标准注水");
  EXPECT_EQ(w.fraChipMode->cbxShotMin->currentText(), QString("4"));
  // The test never sets the upper bound; "7" is what the mode shows beside the chosen minimum.
  EXPECT_EQ(w.fraChipMode->cbxShotMax->currentText(), QString("7"));
  EXPECT_TRUE(w.fraFilterPages->chkSupFlt[9]->isChecked());
  EXPECT_EQ(w.fraFilterPages->edtSupFlt[9]->text(), QString("K|1-2"));
  EXPECT_TRUE(w.fraFilterPages->DllRows()[0].chkDllFlt->isChecked());
  EXPECT_EQ(w.fraFilterPages->DllRows()[0].edtDllFlt->text(), QString("D|含:3\r\n"));
  QorCtx().ProjModified = false;
}

}  // namespace
