// The digit-frequency window: pages per position, a counted range, the bet count pane, the
// range edits and their keys, a missing or damaged result file.
#include <QBarSet>
#include <QKeyEvent>
#include <QStackedBarSeries>
#include <QTest>

#include "StatAnalysisForm.h"
#include "qor_test.h"
#include "unt_ChipResult.h"

namespace {

// Checks the digit-frequency window from the bet file to the bars on its charts. Each test builds
// the window and calls CreateCharts with the number of positions, which makes one page, chart and
// count row per position. A click on btnStat then reads the file, either whole or between the two
// edits, and refills the charts. Bars turns a chart back into ten counts, so the tests can compare
// plain numbers, while failures are read from Prompt.
class ResultAnalysisTest : public QorTest {
 protected:
  static void WriteBets(const std::vector<std::string>& bets) {
    TChipWriter w(QorCtx().WorkFiles.CurTZ, 3);
    for (const std::string& b : bets) w.Write(b);
    w.Commit();
  }
  static std::vector<qreal> Bars(const TFrmResultAnalysis& f, std::size_t chart) {
    // A digit's count may lie in any of the stacked bar sets, so the sets are added up per digit 0
    // to 9.
    std::vector<qreal> v(10, 0);
    for (QBarSet* set : static_cast<QStackedBarSeries*>(f.Charts[chart]->series().front())->barSets())
      for (int i = 0; i < set->count() && i < 10; ++i) v[static_cast<std::size_t>(i)] += set->at(i);
    return v;
  }
};

TEST_F(ResultAnalysisTest, PagesPerPosition) {
  TFrmResultAnalysis f;
  EXPECT_EQ(f.windowTitle(), QString("投注结果分析-号码频率"));
  EXPECT_EQ(f.btnStat->text(), QString("统  计"));
  EXPECT_EQ(f.btnCancel->text(), QString("取  消"));
  EXPECT_TRUE(f.rbnAllChip->isChecked());
  EXPECT_EQ(f.edtFirstChip->text(), QString("1"));
  EXPECT_FALSE(f.edtFirstChip->isEnabled());
  EXPECT_FALSE(f.edtLastChip->isEnabled());
  f.CreateCharts(10);
  ASSERT_EQ(f.RzPageControl1->count(), 10);
  EXPECT_EQ(f.RzPageControl1->tabText(0), QString("第一位"));
  // The tenth position is named as zero, not as ten.
  EXPECT_EQ(f.RzPageControl1->tabText(9), QString("第零位"));
  EXPECT_EQ(f.Charts[9]->title(), QString("第零位号码出现次数"));
  EXPECT_EQ(f.RzPageControl1->currentIndex(), 0);
  EXPECT_EQ(f.Counts.size(), 10u);
}

TEST_F(ResultAnalysisTest, CountsARangeOfRecords) {
  WriteBets({"000", "111", "123", "124", "1x5", "666", "777", "888", "999", "555"});
  TFrmResultAnalysis f;
  f.CreateCharts(3);
  f.rbnSelectRange->click();
  EXPECT_TRUE(f.edtLastChip->isEnabled());
  // Both ends are included and records count from 1, so 3 to 5 means 123, 124 and 1x5. The x is
  // counted nowhere, which leaves only two hits in the second position.
  f.edtFirstChip->setText("3");
  f.edtLastChip->setText("5");
  f.btnStat->click();
  // The pane shows the size of the whole file, not of the range.
  EXPECT_EQ(f.pnl1->text(), QString("投注数量:10注"));
  EXPECT_EQ(Bars(f, 0), (std::vector<qreal>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bars(f, 1), (std::vector<qreal>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bars(f, 2), (std::vector<qreal>{0, 0, 0, 1, 1, 1, 0, 0, 0, 0}));
  // Empty ends: the first record and the file's count.
  f.edtFirstChip->clear();
  f.edtLastChip->clear();
  f.btnStat->click();
  EXPECT_EQ(f.edtLastChip->text(), QString("10"));
  // Records 111, 123, 124 and 1x5 begin with 1.
  EXPECT_EQ(Bars(f, 0)[1], 4);
  f.rbnAllChip->click();
  EXPECT_FALSE(f.edtFirstChip->isEnabled());
  f.btnStat->click();
  EXPECT_EQ(Bars(f, 0)[9], 1);
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(ResultAnalysisTest, KeysAndBadFiles) {
  // True lets the key through: digits and Backspace pass, while a letter or a minus sign is
  // refused.
  EXPECT_TRUE(TFrmResultAnalysis::edtLastChipKeyPress(Qt::Key_5, "5"));
  EXPECT_TRUE(TFrmResultAnalysis::edtLastChipKeyPress(Qt::Key_Backspace, "\b"));
  EXPECT_FALSE(TFrmResultAnalysis::edtLastChipKeyPress(Qt::Key_A, "a"));
  EXPECT_FALSE(TFrmResultAnalysis::edtLastChipKeyPress(Qt::Key_Minus, "-"));
  TFrmResultAnalysis f;
  f.CreateCharts(3);
  f.rbnSelectRange->click();
  f.edtLastChip->clear();
  f.show();
  f.edtLastChip->setFocus();
  QTest::keyClicks(f.edtLastChip, "1a-2");
  EXPECT_EQ(f.edtLastChip->text(), QString("12"));
  f.btnStat->click();
  EXPECT_EQ(Prompt.LastText(), "投注结果为空，请先进行投注操作！");
  // Forty bytes of 0xff are no valid bet file, so the second click must give its own message
  // instead of the one for an empty result.
  WriteBytes(QorCtx().WorkFiles.CurTZ, std::string(40, '\xff'));
  f.btnStat->click();
  ASSERT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_NE(Prompt.LastText(), "投注结果为空，请先进行投注操作！");
  EXPECT_FALSE(Prompt.LastText().empty());
}

}  // namespace
