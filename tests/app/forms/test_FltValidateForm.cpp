// The validation view offscreen: its issue-range page over a draw history, the report of the
// draws of the default range, and the page removed when the view closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "../../filtering/batch_plans.h"
#include "FltValidateForm.h"
#include "qor_test.h"
#include "unt_Gbk.h"

namespace fs = std::filesystem;

namespace {

// Fills an in-memory draw source with numbered results and checks which of them the view selects,
// reports and cleans up after. The range ends at the last drawn issue before CurIssue and reaches
// back DefaultIssues draws. GetBetList turns that range into bets, and Validate runs them through
// the filter set given by SetFilterSet and writes the FltCheck page that the view displays.
class FltValidateFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.LotteryID = 1;
    ctx.CurLotteryInfo.BaseCodeCount = 4;
    ctx.CurLotteryInfo.BaseCodeMax = 9;
    // Issues 2024001..2024039 drawn, 2024040 the one being bet on.
    for (int k = 1; k <= 40; ++k) {
      char issue[8], result[5];
      std::snprintf(issue, sizeof issue, "2024%03d", k);
      // Each result is eleven times its number, so a bet tells its issue: 10 gives 0110 and 39
      // gives 0429. The modulo keeps the text within four digits, which with the terminator fill
      // the buffer.
      std::snprintf(result, sizeof result, "%04d", k * 11 % 10000);
      Draws.AddDraw(1, issue, k < 40 ? result : "");
    }
    ctx.CurIssue = "2024040";
    ctx.DefaultIssues = 30;
    Set.GetFilter(BatchDigitKind)->FilterStr = "D|1";
  }
  TMemDrawSource Draws;
  // Members are constructed in this order and destroyed in reverse, so Kind exists for the whole
  // life of Set.
  TDigitKindScope Kind;
  TFilterFactory Set;
};

TEST_F(FltValidateFormTest, DrawsOfTheDefaultRangeAndThePageRemovedOnClose) {
  TfrmFltValidate v(nullptr, QorCtx(), &Draws);
  EXPECT_EQ(v.windowTitle(), QString("过滤校验"));
  EXPECT_EQ(v.objectName(), QString("frmFltValidate"));
  ASSERT_EQ(v.pageValidate->count(), 4);
  EXPECT_EQ(v.pageValidate->tabText(3), QString(" 开奖校验 "));
  EXPECT_EQ(v.btnValidate4->text(), QString("开始校验"));
  EXPECT_EQ(v.btnValidate4->property("Tag").toInt(), 3);
  EXPECT_EQ(v.cbxIssueMax->currentText(), QString("2024039"));
  // Thirty issues counted back from 2024039, both ends included: 39 - 30 + 1 = 10.
  EXPECT_EQ(v.cbxIssueMin->currentText(), QString("2024010"));

  const std::vector<std::string> list = *v.GetBetList();
  ASSERT_EQ(list.size(), 30u);
  EXPECT_EQ(list.front(), "0110");
  EXPECT_EQ(list.back(), "0429");
  EXPECT_EQ(list[1], "0121");  // issue order

  v.SetFilterSet(&Set);
  v.show();
  v.pageValidate->setCurrentIndex(3);
  v.btnValidate4->click();
  // The page is stored as GBK and has to be read before close, which deletes it.
  const std::string page = gbk::toUtf8(ReadBytes(QorCtx().WorkFiles.FltCheck));
  // All lines are explained, so each draw gets its table, the oldest issue first.
  EXPECT_LT(page.find(">0110<"), page.find(">0429<"));
  EXPECT_NE(v.web1->toPlainText().indexOf("D|1"), -1);
  v.close();
  EXPECT_FALSE(fs::exists(QorCtx().WorkFiles.FltCheck));
}

TEST_F(FltValidateFormTest, WithoutAFilterSetOrDrawsTheReportFails) {
  TMemDrawSource none;
  TfrmFltValidate v(nullptr, QorCtx(), &none);
  EXPECT_EQ(v.cbxIssueMin->count(), 0);
  EXPECT_TRUE(v.GetBetList()->empty());
  v.show();
  // No SetFilterSet call came before this, so the run ends in the failure prompt; the index 3
  // matches the tab and the button's Tag.
  v.Validate(3);
  EXPECT_EQ(Prompt.LastText(), "对不起，过滤校验失败！\r\n过滤条件设置错误，过滤操作被取消！");
  v.close();
}

TEST_F(FltValidateFormTest, OpenKeepsOneView) {
  TfrmFltValidate* v = TfrmFltValidate::Open(&Draws);
  EXPECT_EQ(TfrmFltValidate::Find(), v);
  EXPECT_EQ(TfrmFltValidate::Open(&Draws), v);
  // Deleting the view also clears what Find answers, so a later Open can build a new one.
  delete v;
  EXPECT_EQ(TfrmFltValidate::Find(), nullptr);
}

}  // namespace
