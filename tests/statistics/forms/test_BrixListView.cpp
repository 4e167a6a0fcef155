// The sortable list view: header clicks sort by the column's Tag and reverse on a second
// click, the header marks the column, check states travel with their rows.
#include <QHeaderView>
#include <QTest>

#include "BrixListView.h"
#include "qor_test.h"

namespace {

QStringList Column(const TBrixListView& v, int column) {
  QStringList out;
  for (int r = 0; r < v.Rows()->rowCount(); ++r) out << v.Rows()->Text(r, column);
  return out;
}

TEST(BrixListView, HeaderClicksSortAndReverse) {
  TBrixListView v;
  v.SetColumns({{"序号", 1, 50}, {"组合号码", 0, 80}, {"出现次数", 0, 80}});
  v.Rows()->AddRow({"1", "b", "9"});
  v.Rows()->AddRow({"10", "A", "10"});
  v.Rows()->AddRow({"", "c", "2"});
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  QHeaderView* h = v.horizontalHeader();
  const auto click = [&](int column) {
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
  };

  // A column without a Tag sorts its texts: 10 before 2 before 9.
  click(2);
  EXPECT_EQ(Column(v, 2), (QStringList{"10", "2", "9"}));
  EXPECT_TRUE(h->isSortIndicatorShown());
  EXPECT_EQ(h->sortIndicatorSection(), 2);
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
  click(2);
  EXPECT_EQ(Column(v, 2), (QStringList{"9", "2", "10"}));
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);

  // Another column starts ascending again; Tag 1 reads integers, the empty key as 0.
  click(0);
  EXPECT_EQ(Column(v, 0), (QStringList{"", "1", "10"}));
  EXPECT_EQ(v.SortColumn, 0);
  EXPECT_TRUE(v.SortAsc);
  EXPECT_EQ(h->sortIndicatorSection(), 0);
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);

  // Texts fold letter case.
  click(1);
  EXPECT_EQ(Column(v, 1), (QStringList{"A", "b", "c"}));

  // No sort when switched off.
  v.SortEnabled = false;
  click(1);
  EXPECT_EQ(Column(v, 1), (QStringList{"A", "b", "c"}));
}

TEST(BrixListView, ChecksTravelWithTheirRows) {
  TBrixListView v;
  v.SetCheckable(true);
  v.SetColumns({{"选", 0, 30}, {"期号", 0, 70}});
  v.Rows()->AddRow({"", "2009002"});
  v.Rows()->AddRow({"", "2009001"});
  v.Rows()->AddRow({"", "2009003"});
  TBrixRowModel* m = v.Rows();
  EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsUserCheckable);
  // The user's click on a check box.
  EXPECT_TRUE(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
  v.ColClick(1);
  EXPECT_EQ(Column(v, 1), (QStringList{"2009001", "2009002", "2009003"}));
  EXPECT_TRUE(m->Checked(0));
  EXPECT_FALSE(m->Checked(1));
  v.InvertChecks();
  EXPECT_EQ((std::vector<bool>{m->Checked(0), m->Checked(1), m->Checked(2)}), (std::vector<bool>{false, true, true}));
  v.CheckAll(false);
  EXPECT_FALSE(m->Checked(1) || m->Checked(2));
  v.CheckAll(true);
  EXPECT_TRUE(m->Checked(0) && m->Checked(1) && m->Checked(2));

  // Without Checkable the rows carry no check box.
  TBrixListView plain;
  plain.SetColumns({{"a", 0, 30}});
  plain.Rows()->AddRow({"x"});
  EXPECT_FALSE(plain.Rows()->data(plain.Rows()->index(0, 0), Qt::CheckStateRole).isValid());
  EXPECT_FALSE(plain.Rows()->setData(plain.Rows()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
}

}  // namespace

namespace {

TEST(BrixListView, NumericTagsAndSortImages) {
  TBrixListView v;
  EXPECT_EQ(v.UpIdx(), 0);
  EXPECT_EQ(v.DownIdx(), 1);
  EXPECT_EQ(v.SortColumn, -1);
  EXPECT_FALSE(v.SortAsc);
  v.SetColumns({{"", 0, 0}, {"出现次数", 1, 80}, {"所占比例(%)", 2, 80}});
  v.Rows()->AddRow({"", "9", "20.5"});
  v.Rows()->AddRow({"", "10", "3"});
  v.Rows()->AddRow({"", "", "3.25"});
  QHeaderView* h = v.horizontalHeader();
  v.ColClick(1);
  EXPECT_EQ(Column(v, 1), (QStringList{"", "9", "10"}));
  EXPECT_EQ(v.SortKind, 1);
  v.ColClick(1);
  EXPECT_EQ(Column(v, 1), (QStringList{"10", "9", ""}));
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
  // Decimal keys read as their own value, with or without a point.
  v.ColClick(2);
  EXPECT_EQ(Column(v, 2), (QStringList{"3", "3.25", "20.5"}));
  EXPECT_EQ(v.SortKind, 2);
  // Swapped images swap the marks; an image that is neither mark shows none.
  v.SetUpIdx(1);
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
  v.SetUpIdx(5);
  EXPECT_FALSE(h->isSortIndicatorShown());
}

}  // namespace
