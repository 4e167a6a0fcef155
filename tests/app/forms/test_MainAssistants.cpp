// The main window's ways into the assistants: "总容错助手" (N51), the common filter's row labels
// and its "↓批量过滤助手", over three draws of the shipped 7-digit lottery.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "BatFltSetForm.h"
#include "CommFltFrame.h"
#include "FilterPages.h"
#include "FltAssistantForm.h"
#include "FltErrAssistantForm.h"
#include "LotteryDM.h"
#include "MainForm.h"
#include "MainRunActions.h"
#include "qor_test.h"
#include "when_modal.h"

namespace {

// Drives three assistants from a shown main window and checks that what each works out from past
// draws ends up back in the window's controls. Every test starts from the same three draws, stored
// once the window exists. A modal handler is queued before the click or trigger that opens the
// dialog, because that call does not return until the dialog closes. The handler inspects the
// dialog and accepts it, and the test then reads the controls.
class MainAssistantsTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
    // Written before the window is built, so that no earlier project can preset the filters.
    QorCtx().Ini().WriteString("SYSTEM", "AutoLoadProj", "0");
    W = std::make_unique<TfrmMain>();
    // 奇号个数 of the draws: 3, 4 and 7.
    const std::pair<const char*, const char*> draws[] = {
        {"2003001", "2345678"}, {"2003002", "1234567"}, {"2003003", "1111111"}};
    for (const auto& [issue, result] : draws)
      ASSERT_TRUE(dmLottery->ExecSQL(
          "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, Result, Sale) VALUES (1, ?, '2009-01-01', ?, 0)",
          {issue, result}))
          << dmLottery->LastError();
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    // One past the newest draw, so all three draws count as history.
    QorCtx().CurIssue = "2003004";
  }
  void TearDown() override {
    W.reset();
    QorTest::TearDown();
  }
  std::unique_ptr<TfrmMain> W;
};

TEST_F(MainAssistantsTest, WholeSetAssistantSetsTheTotalTolerance) {
  ASSERT_TRUE(W->RunActions->N51->isEnabled());
  W->frmCommFlt->chkComm[0]->click();  // 奇号个数 2-5: the third draw violates it
  WhenModal<TfrmFltErrAssistant>([](TfrmFltErrAssistant& f) {
    EXPECT_EQ(f.OneFilter, 0);
    EXPECT_EQ(f.lblFltName->text(), QString("总容错 历史总容错统计"));
    ASSERT_EQ(f.IssueVals.size(), 3u);
    // Index 2 is the draw 1111111, whose 7 odd digits fall outside 2-5. The other two draws have 3
    // and 4 and make no error, hence the tolerance of 0 to 1 below.
    EXPECT_EQ(f.IssueVals[2].Errors, 1);
    f.Panel->btnOK->click();
  });
  W->RunActions->N51->trigger();
  auto* on = W->findChild<QCheckBox*>("chkTotalErr");
  auto* min = W->findChild<QComboBox*>("cbxTotalErr1");
  auto* max = W->findChild<QComboBox*>("cbxTotalErr2");
  ASSERT_TRUE(on && min && max);
  EXPECT_TRUE(on->isChecked());
  EXPECT_EQ(min->currentText(), QString("0"));
  EXPECT_EQ(max->currentText(), QString("1"));
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();
}

TEST_F(MainAssistantsTest, CommonRowLabelAsksTheFilterAssistant) {
  TfrmCommFlt& c = *W->frmCommFlt;
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    EXPECT_EQ(f.StatCaption, "常用过滤-奇号个数");
    EXPECT_EQ(f.StatCode, 10001);
    EXPECT_EQ(f.HelpContext, 412);
    f.Panel->btnOK->click();
  });
  QTest::mouseClick(c.lblCommFlt[0], Qt::LeftButton);
  // The lowest and highest odd counts among the draws 3, 4 and 7 replace the row's range.
  EXPECT_EQ(c.cbxMin[0]->currentText(), QString("3"));
  EXPECT_EQ(c.cbxMax[0]->currentText(), QString("7"));
}

TEST_F(MainAssistantsTest, CommonBatchAssistantRewritesTheCheckedRows) {
  TfrmCommFlt& c = *W->frmCommFlt;
  ASSERT_TRUE(c.btnBatFltAide->isEnabled());
  // Only a checked row is rewritten, so the message below counts 1 and the filter text holds this
  // row alone.
  c.chkComm[0]->click();
  WhenModal<TfrmBatFltSetBase>([](TfrmBatFltSetBase& f) {
    EXPECT_EQ(f.IssueModel->rowCount(), 3);
    f.btnOK->click();
  });
  c.btnBatFltAide->click();
  EXPECT_EQ(Prompt.LastText(), "批量过滤助手完成，本次成功更新 1 条过滤条件的参数值！");
  EXPECT_EQ(c.GetFilterStr(), "奇号个数:3-7;");
}

}  // namespace
