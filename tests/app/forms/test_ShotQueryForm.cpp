// The prize query window "中奖查询" on a temporary database: its controls, the grades and
// issues it lists, a query into the grid, paging and sorting, save, the draw pickers and LastChip.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "../chip_records.h"
#include "ShotQueryForm.h"
#include "column_fit.h"
#include "lottery_db_fixture.h"

namespace {

// The issues cover both states: two have a stored result and the newest has none. The current
// issue is the middle one, so that selecting it cannot be mistaken for taking the first entry.
class ShotQueryFormTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    AddIssue("2009001", "1234567");
    AddIssue("2009002", "7654321");
    AddIssue("2009003", "");
    QorCtx().CurIssue = "2009002";
  }
  void WriteBets(const std::string& bets) {
    // The count in the header follows from the length, seven digits a bet: 35 digits make 5 bets.
    // The string must be a multiple of seven.
    WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(static_cast<int32_t>(bets.size() / 7), 7) + bets);
  }
};

TEST_F(ShotQueryFormTest, ControlsGradesAndIssues) {
  TfrmShotQuery f(nullptr, &Dm);
  EXPECT_EQ(f.windowTitle(), QString("中奖查询"));
  for (const char* name : {"cbxFW", "cbxIssue", "fraChipSingle1", "btnQuery", "btnComplexInput", "btnSave", "btnClose",
                           "btnHelp", "DBGrid1", "stpInfo"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.btnComplexInput->text(), QString("历史记录"));
  // The grid's titles are the window's words, each shown whole.
  const QStringList titles{"序号", "投注号码", "奖项", "奖级", "奖金"};
  ASSERT_EQ(f.DBGrid1->model()->columnCount(), titles.size());
  for (int c = 0; c < titles.size(); ++c) {
    EXPECT_EQ(f.DBGrid1->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
    EXPECT_TRUE(TitleFits(*f.DBGrid1, c)) << c;
  }
  ASSERT_EQ(f.cbxFW->count(), 7);
  EXPECT_EQ(f.cbxFW->itemText(0), QString("所有奖项"));
  EXPECT_EQ(f.cbxFW->itemText(1), QString("一等奖"));
  EXPECT_EQ(f.cbxIssue->itemText(0), QString("2009003"));
  EXPECT_EQ(f.cbxIssue->currentText(), QString("2009002"));
  EXPECT_TRUE(f.btnQuery->isEnabled());
  EXPECT_TRUE(Prompt.Shown.empty());
  // The user's choice of an issue takes its stored result.
  f.cbxIssue->setCurrentIndex(2);
  EXPECT_EQ(f.GetWinCode(), "*******");
  emit f.cbxIssue->activated(2);
  EXPECT_EQ(f.GetWinCode(), "1234567");
  f.PickDraw = [] { return std::optional<std::string>("7654321"); };
  f.btnComplexInput->click();
  EXPECT_EQ(f.GetWinCode(), "7654321");
}

TEST_F(ShotQueryFormTest, QueryFillsTheGridAndSaves) {
  WriteBets("12345671204567923456900000001234560");
  TfrmShotQuery f(nullptr, &Dm);
  f.show();
  f.SetWinCode("1234567");
  f.btnQuery->click();
  EXPECT_EQ(Prompt.LastText(),
            "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n二等奖  1 个，共 0 元\r\n三等奖  1 个，共 1800 元\r\n"
            "四等奖  1 个，共 300 元\r\n");
  // The status pane shows the whole summary, wrapped where it is wider than the window.
  f.resize(f.minimumSizeHint().width(), f.height());
  QApplication::processEvents();
  const QString info = f.stpInfo->text();
  EXPECT_TRUE(info.startsWith("本次查询结果如下：")) << info.toStdString();
  EXPECT_TRUE(info.endsWith("四等奖  1 个，共 300 元 ")) << info.toStdString();
  const QRect pane = f.stpInfo->contentsRect();
  EXPECT_GT(f.stpInfo->fontMetrics().horizontalAdvance(info), pane.width());  // more than one line
  EXPECT_LE(f.stpInfo->fontMetrics().boundingRect(pane, Qt::TextWordWrap, info).height(), pane.height());
  ASSERT_EQ(f.Model()->rowCount(), 4);
  EXPECT_EQ(f.Model()->index(3, 0).data().toInt(), 5);
  // A title click sorts by that column.
  f.DBGrid1->sortByColumn(4, Qt::DescendingOrder);
  EXPECT_EQ(f.Model()->index(0, 4).data().toInt(), 1800);

  // One grade chosen.
  f.cbxFW->setCurrentIndex(4);
  f.btnQuery->click();
  EXPECT_EQ(f.Model()->rowCount(), 1);

  std::string askedName;
  f.ChooseSaveFile = [&](const std::string&, const std::string& name) {
    askedName = name;
    return HomeFile("won.txt");
  };
  f.btnSave->click();
  EXPECT_EQ(askedName, "2009002中奖查询结果");
  EXPECT_EQ(ReadBytes(HomeFile("won.txt")).substr(0, 10), std::string("2\x07") + "1204567\x07");

  // LastChip is written at closing and shown next time.
  f.SetWinCode("1111111");
  f.reject();
  TfrmShotQuery again(nullptr, &Dm);
  again.show();
  EXPECT_EQ(again.GetWinCode(), "1111111");
}

TEST_F(ShotQueryFormTest, GridFetchesPages) {
  std::string bets;
  // Every bet wins, so the number of rows equals the number of bets.
  for (int k = 0; k < 2500; ++k) bets += "1234567";
  WriteBets(bets);
  TfrmShotQuery f(nullptr, &Dm);
  f.SetWinCode("1234567");
  f.btnQuery->click();
  EXPECT_EQ(f.Model()->TotalRows(), 2500);
  EXPECT_EQ(f.Model()->rowCount(), TShotRowsModel::PageRows);
  // The first page and two fetches must reach all 2500 rows, which needs a page of at least 834.
  // The last fetch may bring fewer rows than a page.
  f.Model()->fetchMore({});
  f.Model()->fetchMore({});
  EXPECT_EQ(f.Model()->rowCount(), 2500);
  EXPECT_FALSE(f.Model()->canFetchMore({}));
}

TEST_F(ShotQueryFormTest, RefusalsWithoutResultGradesOrRows) {
  {
    // No bets are written in this test, so the query is refused and the save finds an empty grid.
    // The block closes this window before the database is changed.
    TfrmShotQuery f(nullptr, &Dm);
    f.btnQuery->click();
    EXPECT_EQ(Prompt.LastText(), "对不起，请先进行投注操作！");
    f.btnSave->click();
    EXPECT_EQ(Prompt.LastText(), "对不起，查询结果为空！");
  }
  // Has to precede the next window, because the prompt is expected from opening it, before any
  // click. The grade list then keeps just its first entry.
  ASSERT_TRUE(Dm.ExecSQL("UPDATE LotteryInfo SET ResultID = 0 WHERE LotteryID = 1"));
  TfrmShotQuery f(nullptr, &Dm);
  EXPECT_EQ(Prompt.LastText(), "对不起，兑奖模板错误或丢失，无法执行中奖查询！");
  EXPECT_FALSE(f.btnQuery->isEnabled());
  EXPECT_EQ(f.cbxFW->count(), 1);
}

}  // namespace
