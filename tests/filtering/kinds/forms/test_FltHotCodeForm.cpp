// The hot/warm/cold dialog: window and rows, the condition it writes and reads, the class
// digits it shows as of the current issue, and the rows' "历史" assistant.
#include <QTest>
#include <string>
#include <vector>

#include "FltHotCodeForm.h"
#include "kind_dialog_test.h"
#include "lottery_db_fixture.h"
#include "unt_KjRecFilter.h"

namespace {

using kinddlg::Items;
using kinddlg::Numbers;

// Works on the lottery database, so a test can add draws and set the current issue before it
// builds the dialog.
class FltHotCodeFormTest : public LotteryDbTest {
 protected:
  // FltDlgServices() hands out a shared object, and a test here stores a lambda in it that
  // captures locals by reference. Putting back an empty set keeps a later test from calling into
  // one that has ended. The base teardown runs last.
  void TearDown() override {
    FltDlgServices() = TFltDlgServices();
    LotteryDbTest::TearDown();
  }
};

TEST_F(FltHotCodeFormTest, SetupOpensTheWindowAndTheThreeRows) {
  THotCodeFilter f;
  f.FilterStr = "";
  EXPECT_TRUE(kinddlg::RunSetup<TfrmFltHotCode>(f, [](TfrmFltHotCode& d) {
    EXPECT_EQ(d.windowTitle(), QString("冷温热号过滤"));
    EXPECT_EQ(d.HelpContext, 452);
    EXPECT_EQ(Items(d.cbxIssueCount1), Numbers(1, 100));
    EXPECT_EQ(d.cbxIssueCount1->currentText(), QString("20"));
    EXPECT_EQ(d.edtCanErr1->maximum(), 4);
    const QStringList hints = {"RH", "WH", "LH"};
    const QStringList his = {"热号", "温号", "冷号"};
    const std::vector<std::pair<QString, QString>> defaults = {{"1", "4"}, {"1", "3"}, {"1", "3"}};
    const QStringList displays = {"edtHotCode", "edtWarmCode", "edtCoolCode"};
    // r counts the rows from 0 in the order hot, warm, cold, while the object names count from 1:
    // row 0 owns chkCode1 and cbxMin1.
    for (size_t r = 0; r < 3; ++r) {
      const QString n = QString::number(r + 1);
      EXPECT_EQ(d.findChild<QCheckBox*>("chkCode" + n), d.chkCode[r]);
      EXPECT_EQ(d.chkCode[r]->toolTip(), hints[static_cast<int>(r)]);
      EXPECT_FALSE(d.chkCode[r]->isChecked());
      EXPECT_EQ(d.findChild<QComboBox*>("cbxMin" + n), d.cbxMin[r]);
      EXPECT_EQ(Items(d.cbxMax[r]), Numbers(0, 7));
      EXPECT_EQ(d.cbxMin[r]->currentText(), defaults[r].first);
      EXPECT_EQ(d.cbxMax[r]->currentText(), defaults[r].second);
      EXPECT_FALSE(d.cbxMin[r]->isEnabled());
      EXPECT_FALSE(d.cbxMax[r]->isEnabled());
      EXPECT_EQ(d.edtCode[r]->objectName(), displays[static_cast<int>(r)]);
      EXPECT_TRUE(d.edtCode[r]->isReadOnly());
      EXPECT_EQ(d.btnHisFlt[r]->toolTip(), his[static_cast<int>(r)]);
      EXPECT_FALSE(d.btnHisFlt[r]->isEnabled()) << "no assistant yet";
    }
    // A click on a row's box enables its range, a second one disables it again.
    d.chkCode[1]->click();
    EXPECT_TRUE(d.cbxMin[1]->isEnabled());
    EXPECT_TRUE(d.cbxMax[1]->isEnabled());
    EXPECT_FALSE(d.cbxMin[0]->isEnabled());
    d.chkCode[1]->click();
    EXPECT_FALSE(d.cbxMax[1]->isEnabled());
    d.chkCode[0]->click();
    d.btnOK->click();
  }));
  // Only the hot row is checked at the end, so one class line follows the window line, with the
  // default range 1-4. Unchecked rows write nothing.
  EXPECT_EQ(f.FilterStr, "LWR:20\r\nRH:1-4\r\n");
}

TEST_F(FltHotCodeFormTest, WritesTheCheckedRowsAndReadsThemBack) {
  TfrmFltHotCode d;
  EXPECT_EQ(d.GetFltStr(), "") << "no row checked";
  // Semicolons separate lines as CRLF does, but the text is written back with CRLF. The two LH
  // entries in different case leave a single LH line.
  d.SetFltStr("LWR:30;WH:2-5;lh:0-1;LH:0-1;");
  EXPECT_EQ(d.cbxIssueCount1->currentText(), QString("30"));
  EXPECT_FALSE(d.chkCode[0]->isChecked());
  EXPECT_TRUE(d.chkCode[1]->isChecked());
  EXPECT_TRUE(d.cbxMin[1]->isEnabled());
  EXPECT_EQ(d.GetFltStr(), "LWR:30\r\nWH:2-5\r\nLH:0-1\r\n");
  // Reading a text unchecks the rows it does not name.
  d.SetFltStr("LWR:20\r\nRH:3-7\r\n");
  EXPECT_EQ(d.GetFltStr(), "LWR:20\r\nRH:3-7\r\n");
  EXPECT_FALSE(d.cbxMin[1]->isEnabled());
  d.SetFltStr("");
  EXPECT_EQ(d.GetFltStr(), "LWR:20\r\nRH:3-7\r\n") << "a text without lines changes nothing";
}

TEST_F(FltHotCodeFormTest, ShowsTheClassDigitsOfTheChosenWindow) {
  for (int i = 0; i < 8; ++i) AddIssue(std::to_string(2024001 + i), i == 0 ? "1234567" : "0000000");
  QorCtx().CurIssue = "2024009";
  TfrmFltHotCode d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // Eight draws lie before issue 2024009, fewer than the 20 of the window. At position 1 the digit
  // 0 came seven times and 1 once, so 0 shows as hot and 1 as warm.
  EXPECT_EQ(d.edtCode[0]->text().toStdString(), Dm.RatePick(1, "2024009", 20, 13, 100));
  EXPECT_EQ(d.edtCode[0]->text(), QString("0,0,0,0,0,0,0"));
  EXPECT_EQ(d.edtCode[1]->text(), QString("1,2,3,4,5,6,7"));
  EXPECT_EQ(d.edtCode[2]->text().toStdString(), Dm.RatePick(1, "2024009", 20, 0, 6));
  // One draw in the window: 1 is hot at position 1.
  d.cbxIssueCount1->setCurrentIndex(0);
  // Index 0 is a window of one draw, here the latest one, 0000000.
  EXPECT_EQ(d.edtCode[0]->text(), QString("0,0,0,0,0,0,0"));
  // Only 1234567 was drawn before issue 2024002, so its digits turn hot even in a window of two.
  // The next line picks a different index because QComboBox sends no change signal when the same
  // one is set again.
  QorCtx().CurIssue = "2024002";
  d.cbxIssueCount1->setCurrentIndex(1);
  EXPECT_EQ(d.edtCode[0]->text(), QString("1,2,3,4,5,6,7"));
  d.close();
}

TEST_F(FltHotCodeFormTest, TheHistoryButtonsAskTheAssistantForTheirRow) {
  std::vector<std::string> asked;
  // The first call gets a range and later ones an empty answer. The service is set before the
  // dialog is built, so the buttons are enabled from the start.
  FltDlgServices().FltAssistant = [&](const std::string& name, const std::string& cond, int help) {
    asked.push_back(name + " " + cond + " " + std::to_string(help));
    return asked.size() == 1 ? std::string("2-5") : std::string();
  };
  TfrmFltHotCode d;
  ASSERT_TRUE(d.btnHisFlt[2]->isEnabled());
  d.btnHisFlt[2]->click();
  EXPECT_EQ(d.cbxMin[2]->currentText(), QString("2"));
  EXPECT_EQ(d.cbxMax[2]->currentText(), QString("5"));
  // The items start at 1, so index 9 is a window of 10 draws, the "10期" in the second question.
  d.cbxIssueCount1->setCurrentIndex(9);
  d.btnHisFlt[0]->click();
  // After an empty answer the row keeps its default minimum.
  EXPECT_EQ(d.cbxMin[0]->currentText(), QString("1"));
  EXPECT_EQ(asked, (std::vector<std::string>{"冷温热过滤 20期冷号 452", "冷温热过滤 10期热号 452"}));
}

}  // namespace
