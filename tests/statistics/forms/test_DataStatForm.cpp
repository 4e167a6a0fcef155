// The omission-statistics window on a test database: the range, the tree, a run by a click on a
// statistic or a group, the kept rows of a failed run, the number sort of its columns.
#include <QHeaderView>
#include <QTest>

#include "../stat_test_util.h"
#include "DataStatForm.h"
#include "column_fit.h"

namespace {

// Drives the statistics window against a small database of three draws followed by one issue with
// an empty draw. SetUp stores the issues and the context values before a test builds the form,
// because the form chooses its range while it is constructed. The tree is filled on first show, so
// tests show the window before they look up nodes by caption. A run then starts from a click on a
// node or from the query button, and its result is read back from the list view as text.
class DataStatFormTest : public StatDbTest {
 protected:
  void SetUp() override {
    StatDbTest::SetUp();
    AddIssues(1, 2009001, {"0000000", "7654321", "1234567", ""});
    QorCtx().CurIssue = "2009004";
    // Three issues ending before the current 2009004 give the preset range 2009001 to 2009003.
    QorCtx().DefaultIssues = 3;
  }
  // Searches all levels for the exact caption, which keeps the group 号码和值遗漏 apart from its child
  // 号码和值. An unknown caption gives nullptr.
  static QTreeWidgetItem* Node(TfrmDataStat& f, const char* caption) {
    const auto found = f.tvwStat->findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  static QStringList Row(const TfrmDataStat& f, int row) {
    QStringList out;
    for (int c = 0; c < f.BrixListView1->Rows()->columnCount(); ++c) out << f.BrixListView1->Rows()->Text(row, c);
    return out;
  }
  static void ClickNode(TfrmDataStat& f, QTreeWidgetItem* node) {
    // The click is sent to a viewport position, so the item has to be scrolled into view first.
    f.tvwStat->scrollToItem(node);
    QTest::mouseClick(f.tvwStat->viewport(), Qt::LeftButton, {}, f.tvwStat->visualItemRect(node).center());
  }
};

TEST_F(DataStatFormTest, ControlsRangeAndTree) {
  TfrmDataStat f;
  EXPECT_EQ(f.windowTitle(), QString("数据统计"));
  EXPECT_EQ(f.parentWidget(), nullptr);
  EXPECT_EQ(f.RzButton1->text(), QString("全部展开"));
  EXPECT_EQ(f.RzButton2->text(), QString("全部合并"));
  EXPECT_EQ(f.btnQuery->text(), QString("统计"));
  EXPECT_TRUE(f.btnQuery->isDefault());
  EXPECT_EQ(f.btnClose->text(), QString("关 闭"));
  EXPECT_TRUE(f.lblNote->text().isEmpty());
  EXPECT_EQ(f.cbxTo->currentText(), QString("2009003"));
  EXPECT_EQ(f.cbxFrom->currentText(), QString("2009001"));
  EXPECT_EQ(f.tvwStat->topLevelItemCount(), 0);  // built when first shown
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_EQ(f.tvwStat->topLevelItemCount(), 3);
  const std::vector<std::pair<QString, int>> groups = {{"常规号码遗漏", 1}, {"号码和值遗漏", 3}, {"号码特征遗漏", 7}};
  for (int g = 0; g < 3; ++g) {
    QTreeWidgetItem* group = f.tvwStat->topLevelItem(g);
    EXPECT_EQ(group->text(0), groups[static_cast<std::size_t>(g)].first);
    EXPECT_EQ(group->childCount(), groups[static_cast<std::size_t>(g)].second);
    // A group node carries no statistic of its own; only its children do.
    EXPECT_EQ(f.StatOf(group), nullptr);
    for (int c = 0; c < group->childCount(); ++c)
      EXPECT_EQ(QString::fromStdString(f.StatOf(group->child(c))->GetName()), group->child(c)->text(0));
  }
  f.RzButton1Click();
  EXPECT_TRUE(f.tvwStat->topLevelItem(2)->isExpanded());
  f.RzButton2Click();
  EXPECT_FALSE(f.tvwStat->topLevelItem(2)->isExpanded());
  // Showing again builds nothing twice; closing only hides.
  f.btnClose->click();
  EXPECT_FALSE(f.isVisible());
  f.show();
  EXPECT_EQ(f.tvwStat->topLevelItemCount(), 3);
}

TEST_F(DataStatFormTest, AClickRunsTheStatistic) {
  TfrmDataStat f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.RzButton1Click();
  ClickNode(f, Node(f, "单号遗漏"));
  ASSERT_EQ(f.BrixListView1->Rows()->rowCount(), 10);
  EXPECT_EQ(f.BrixListView1->Rows()->Columns()[1].Caption, QString("单号遗漏"));
  EXPECT_EQ(Row(f, 3), (QStringList{"4", "03", "2", "66.6666666666667", "10", "56.6666666666667", "2",
                                    "66.6666666666667", "0", "0"}));
  EXPECT_EQ(Row(f, 8).mid(1, 2) + Row(f, 8).mid(8, 1), (QStringList{"08", "0", "3"}));
  // Every text shows whole: the shares' 15 digits need more than the columns' own 80 pixels.
  EXPECT_GT(CellTextWidth(*f.BrixListView1, "66.6666666666667"), 80);
  for (int c = 0; c < f.BrixListView1->Rows()->columnCount(); ++c) {
    EXPECT_GE(f.BrixListView1->columnWidth(c), f.BrixListView1->Rows()->Columns()[static_cast<std::size_t>(c)].Width);
    EXPECT_TRUE(TitleFits(*f.BrixListView1, c)) << c;
    for (int r = 0; r < f.BrixListView1->Rows()->rowCount(); ++r)
      EXPECT_TRUE(CellFits(*f.BrixListView1, r, c)) << r << "," << c;
  }

  // Clicking 出现次数 twice sorts it ascending, then descending.
  f.BrixListView1->ColClick(2);
  EXPECT_EQ(f.BrixListView1->Rows()->Text(0, 2), QString("0"));
  f.BrixListView1->ColClick(2);
  EXPECT_EQ(f.BrixListView1->Rows()->Text(0, 2), QString("2"));
  EXPECT_FALSE(f.BrixListView1->SortAsc);

  // A group node runs its first statistic and selects it.
  f.RzButton2Click();
  ClickNode(f, Node(f, "号码和值遗漏"));
  EXPECT_EQ(f.tvwStat->currentItem()->text(0), QString("号码和值"));
  EXPECT_EQ(f.BrixListView1->Rows()->Columns()[1].Caption, QString("号码和值"));
  EXPECT_EQ(f.BrixListView1->Rows()->rowCount(), 64);
  EXPECT_EQ(f.BrixListView1->SortColumn, -1);
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(DataStatFormTest, AHeaderClickSortsCountsAndSharesByValue) {
  // Twelve more draws: digit 1 in all of them, 2 in nine, 3 in one.
  std::vector<std::string> draws(8, "1200000");
  draws.push_back("1230000");
  for (int k = 0; k < 3; ++k) draws.push_back("1000000");
  AddIssues(1, 2009005, draws);
  TfrmDataStat f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.cbxTo->setCurrentIndex(f.cbxTo->findText("2009016"));
  f.cbxFrom->setCurrentIndex(f.cbxFrom->findText("2009005"));
  f.tvwStat->setCurrentItem(Node(f, "单号遗漏"));
  f.btnQuery->click();
  ASSERT_EQ(f.BrixListView1->Rows()->rowCount(), 10);
  QHeaderView* header = f.BrixListView1->horizontalHeader();
  auto column = [&](int c) {
    QStringList out;
    for (int r = 0; r < f.BrixListView1->Rows()->rowCount(); ++r) out << f.BrixListView1->Rows()->Text(r, c);
    return out;
  };
  auto click = [&](int c) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2));
  };
  struct TCase {
    int Column;
    int From;
    QStringList Tail;  // ascending, from row From on
  };
  const std::vector<TCase> cases = {
      {2, 6, {"1", "9", "12", "12"}},                          // 出现次数
      {3, 6, {"8.33333333333333", "75", "100", "100"}},        // 出现概率
      {5, 6, {"-1.66666666666667", "65", "90", "90"}},         // 概率偏差
      {8, 2, {"3", "3", "12", "12", "12", "12", "12", "12"}},  // 统计范围遗漏
      {0, 6, {"7", "8", "9", "10"}},                           // 序号
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Column);
    click(c.Column);
    EXPECT_EQ(f.BrixListView1->SortColumn, c.Column);
    EXPECT_TRUE(f.BrixListView1->SortAsc);
    EXPECT_EQ(column(c.Column).mid(c.From), c.Tail);
  }
  // A second click reverses: 12 before 9.
  click(2);
  click(2);
  EXPECT_FALSE(f.BrixListView1->SortAsc);
  EXPECT_EQ(column(2).mid(0, 4), (QStringList{"12", "12", "9", "1"}));
}

TEST_F(DataStatFormTest, AnEmptyRangeWarnsAndKeepsTheRows) {
  TfrmDataStat f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.tvwStat->setCurrentItem(Node(f, "奇号个数"));
  f.btnQuery->click();
  // Seven positions hold 0 to 7 odd digits, hence eight rows.
  ASSERT_EQ(f.BrixListView1->Rows()->rowCount(), 8);
  // Only the undrawn issue lies in the range.
  f.cbxFrom->setCurrentIndex(0);
  f.cbxTo->setCurrentIndex(0);
  f.tvwStat->setCurrentItem(Node(f, "质号个数"));
  f.btnQuery->click();
  EXPECT_EQ(Prompt.LastText(), "统计出错，可能存在错误历史数据或历史数据不存在!");
  // The heading must stay along with the rows, or the old figures would stand under the name of
  // the statistic that failed.
  EXPECT_EQ(f.BrixListView1->Rows()->Columns()[1].Caption, QString("奇号个数"));
  EXPECT_EQ(f.BrixListView1->Rows()->rowCount(), 8);
  // Nothing selected: nothing happens.
  Prompt.Shown.clear();
  f.tvwStat->setCurrentItem(nullptr);
  // Called directly, because a real click on a node would select it.
  f.tvwStatClick();
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(DataStatFormTest, AKeptWindowOpensAgainAsANewOneWould) {
  TfrmDataStat* f = TfrmDataStat::Open();
  f->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  f->tvwStat->setCurrentItem(Node(*f, "奇号个数"));
  f->btnQuery->click();
  ASSERT_EQ(f->BrixListView1->Rows()->rowCount(), 8);
  // Asked for while shown: the same window as it stands.
  EXPECT_EQ(TfrmDataStat::Open(), f);
  EXPECT_EQ(f->BrixListView1->Rows()->rowCount(), 8);

  // Hidden, then asked for in a lottery of four positions: the same window, with that
  // lottery's range, no rows and the tree of that lottery once shown.
  f->btnClose->click();
  AddLotteryType(2, 4);
  AddIssues(2, 2010001, {"1357", "2468", "1234", "5678", ""});
  QorCtx().CurLotteryInfo = Dm.GetLotteryInfo(2);
  QorCtx().CurIssue = "2010005";
  EXPECT_EQ(TfrmDataStat::Open(), f);
  EXPECT_EQ(f->cbxTo->currentText(), QString("2010004"));
  EXPECT_EQ(f->BrixListView1->Rows()->rowCount(), 0);
  EXPECT_EQ(f->tvwStat->topLevelItemCount(), 0);
  f->show();
  ASSERT_EQ(f->tvwStat->topLevelItemCount(), 3);
  f->tvwStat->setCurrentItem(Node(*f, "奇号个数"));
  f->btnQuery->click();
  EXPECT_EQ(f->BrixListView1->Rows()->rowCount(), 5) << "0 to 4 odd digits of four positions";
  delete f;
}

}  // namespace
