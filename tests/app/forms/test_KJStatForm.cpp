// The draw-statistics view "开奖数据分析": one window found again by name, its group bar and
// information line, and the export of every statistic as web pages.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "KJStatForm.h"
#include "lottery_db_fixture.h"
#include "unt_Gbk.h"
#include "unt_ResultTools.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

namespace {

// Fills a lottery with a few draws, opens the statistics window and checks its navigation and its
// export to web pages. Open creates the window or returns the existing one, so it outlives a test
// body and TearDown has to delete it. The export walks through every statistic, returns the number
// of pages written and leaves the files in Soft/www below the work folder, where the tests look
// for them.
class KJStatFormTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    const char* results[] = {"1234567", "1357913", "2468024", "9999999", "1230000", "0000001"};
    for (int i = 0; i < 6; ++i) AddIssue(std::to_string(2009001 + i), results[i]);
    // The seventh issue has no result yet: it is the current one, and the default range of 6
    // matches the six drawn before it.
    AddIssue("2009007", "");
    QorCtx().CurIssue = "2009007";
    QorCtx().DefaultIssues = 6;
  }
  void TearDown() override {
    // Deleted before the base fixture is torn down, while the data the window was opened on still
    // exists. If no window is open, Find gives null and delete does nothing.
    delete TfrmKJStat::Find();
    LotteryDbTest::TearDown();
  }
};

TEST_F(KJStatFormTest, OneNamedWindowWithGroupsAndInformationLine) {
  TfrmKJStat* f = TfrmKJStat::Open();
  EXPECT_EQ(TfrmKJStat::Open(), f);
  EXPECT_EQ(TfrmKJStat::Find(), f);
  EXPECT_EQ(f->objectName(), QString("frmKJStat"));
  EXPECT_EQ(f->windowTitle(), QString("开奖数据分析"));
  f->show();
  EXPECT_FALSE(f->Panel3->isVisible());
  EXPECT_TRUE(f->pnlInfo->isVisible());
  ASSERT_EQ(f->Groups.size(), 2u);
  EXPECT_EQ(f->Groups[0]->Header->text(), QString("常规数据分析"));
  EXPECT_EQ(f->Groups[1]->Header->text(), QString("走势图分析"));
  EXPECT_EQ(f->Groups[0]->findChildren<QToolButton*>().size(), 7);  // the header and six items
  // Counted like the first group: the header and five items.
  EXPECT_EQ(f->Groups[1]->findChildren<QToolButton*>().size(), 6);
  EXPECT_EQ(f->btnCreateWWW->text(), QString("网页生成"));

  f->ShowFirst();
  EXPECT_EQ(f->StatCode, 5);
  EXPECT_EQ(f->StatCaption, "中奖号码分布图");
  EXPECT_EQ(f->lblInfo->text(), QString("感谢您使用Qor软件！"));
  // The items are found by object name, so renaming one makes findChild return null here.
  f->findChild<QToolButton*>("itmactZstOddCount")->click();
  EXPECT_EQ(f->StatCode, 10001);
  EXPECT_TRUE(f->ChartShown());
  f->findChild<QToolButton*>("itmStat6")->click();
  EXPECT_EQ(f->StatCaption, "中奖号码分布图2");
  // Called directly, without an item, to show that the information line changes with the
  // statistic's code.
  f->BuildPage(10052);
  EXPECT_EQ(f->lblInfo->text(), QString("实线表示空行个数 虚线表示空列个数"));
  f->BuildPage(10053);
  EXPECT_EQ(f->lblInfo->text(), QString("实线表示热线码命中个数 虚线表示热线码个数"));
}

TEST_F(KJStatFormTest, ExportWritesAPagePerStatistic) {
  TfrmKJStat* f = TfrmKJStat::Open();
  f->resize(900, 600);
  f->show();
  f->ShowFirst();
  ASSERT_EQ(f->actStat.size(), 46u);
  const int pages = f->btnCreateWWWClick();
  EXPECT_EQ(pages, 46);
  const fs::path folder = QorCtx().WorkDir + "Soft/www/";
  int pictures = 0;
  for (int k = 0; k < 46; ++k) {
    EXPECT_TRUE(fs::exists(folder / ("vqt" + std::to_string(k) + ".htm"))) << k;
    // Codes from 100 up are charts and have a picture beside their page; lower codes must have
    // none, which the comparison with the flag checks too.
    const bool chart = f->actStat[static_cast<std::size_t>(k)]->data().toInt() >= 100;
    EXPECT_EQ(fs::exists(folder / ("pic/vqt" + std::to_string(k) + ".png")), chart) << k;
    // Adds 1 for a chart and 0 otherwise; 34 charts leave 12 pages without a picture.
    pictures += chart;
  }
  EXPECT_EQ(pictures, 34);
  // A chart's page is the template with its caption and picture.
  const std::string page = gbk::toUtf8(ReadBytes(folder / "vqt20.htm"));
  EXPECT_NE(page.find("<img src=\"pic/vqt20.png\">"), std::string::npos);
  // The template's placeholder must have been replaced, not just followed by the content.
  EXPECT_EQ(page.find("#content#"), std::string::npos);
  EXPECT_EQ(Prompt.LastText(), "恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：46\r\n保存路径：" + folder.string());
  // The window shows its statistic again afterwards.
  EXPECT_EQ(f->StatCode, f->actStat.back()->data().toInt());
}

TEST_F(KJStatFormTest, ExportWithFewerPositionsRunsEveryStatistic) {
  // A lottery with three positions instead of the seven digits of the fixture's draws, so a
  // statistic that counted on seven would show up here.
  ASSERT_TRUE(
      Dm.ExecSQL("INSERT INTO TradLotteryRule (RuleID, BaseCodeCount, BaseCodeMin, BaseCodeMax, SpecCodeCount, "
                 "SpecCodeMin, SpecCodeMax) VALUES (3, 3, 0, 9, 0, 0, 0)"));
  ASSERT_TRUE(
      Dm.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, RuleID, ResultID) VALUES (3, '排列三', 3, 0)"));
  // Gives the results 123, 234, 345, 456 and 567, each with exactly three digits, stored under
  // lottery 3.
  for (int i = 0; i < 5; ++i) AddIssue(std::to_string(2009001 + i), std::to_string(123 + 111 * i), "2009-01-01", 3);
  // Set before the window is opened, so that it works on this lottery from the start.
  QorCtx().CurLotteryInfo = Dm.GetLotteryInfo(3);
  QorCtx().CurIssue = "2009005";
  TfrmKJStat* f = TfrmKJStat::Open();
  f->show();
  EXPECT_EQ(f->btnCreateWWWClick(), 46);
  for (const auto& e : Prompt.Shown) EXPECT_NE(e.Kind, "warning") << e.Text;
}

TEST_F(KJStatFormTest, AFailedWriteWarnsAndIsNotCounted) {
  // A folder in the place of two pages: a page and a chart's page cannot be written.
  const fs::path folder = QorCtx().WorkDir + "Soft/www/";
  // The inner folder keeps "vqt0.htm" from being empty, so it can neither be opened as a file nor
  // simply be removed or replaced by one.
  fs::create_directories(folder / "vqt0.htm" / "x");
  fs::create_directories(folder / "vqt30.htm" / "x");
  TfrmKJStat* f = TfrmKJStat::Open();
  f->show();
  // 46 statistics less the two blocked pages: a failure is skipped and the export carries on with
  // the next one.
  EXPECT_EQ(f->btnCreateWWWClick(), 44);
  std::vector<std::string> warnings;
  for (const auto& e : Prompt.Shown)
    if (e.Kind == "warning") warnings.push_back(e.Text);
  // One warning per blocked page, in the order of the export, each naming its file.
  EXPECT_EQ(warnings, (std::vector<std::string>{"对不起，文件保存失败！\r\n" + (folder / "vqt0.htm").string(),
                                                "对不起，文件保存失败！\r\n" + (folder / "vqt30.htm").string()}));
  EXPECT_EQ(Prompt.LastText(), "恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：44\r\n保存路径：" + folder.string());
}

TEST_F(KJStatFormTest, WebPagesWithoutTheirTemplateWarnAndTheWindowGoesOn) {
  // A program folder whose Soft/ lacks the chart pages' template.
  const fs::path program = Home() / "program";
  fs::create_directories(program);
  // Copies the whole Soft folder, so that the template removed next is the only thing lacking.
  fs::copy(TShareFunc::GetAppDir() + "Soft", program / "Soft", fs::copy_options::recursive);
  fs::remove(program / "Soft" / "vqt.htm");
  TShareFunc::SetAppDir(program.string());
  TfrmKJStat* f = TfrmKJStat::Open();
  f->show();
  f->ShowFirst();
  QTest::mouseClick(f->btnCreateWWW, Qt::LeftButton);
  // The folder setting is shared by the process. It is reset before the ASSERT below, which could
  // leave the test and pass the changed folder on to later ones.
  TShareFunc::SetAppDir("");
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(Prompt.Shown[0].Text, std::string(restools::ExportNoTemplate) + (program / "Soft" / "vqt.htm").string());
  // The missing template is noticed before anything is created, so not even the output folder
  // exists.
  EXPECT_FALSE(fs::exists(QorCtx().WorkDir + "Soft/www"));
  // The window goes on: another statistic, and the pages once the template is back.
  f->findChild<QToolButton*>("itmactZstOddCount")->click();
  EXPECT_EQ(f->StatCode, 10001);
  EXPECT_EQ(f->btnCreateWWWClick(), 46);
}

}  // namespace
