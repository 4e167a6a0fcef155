// The draw-record dialog: its boxes and tolerance, the condition it writes and reads, the
// tolerance assistant, Setup through the dialog table, and the main window's rows of the
// draw-history and condition-value kinds.
#include <QTest>
#include <string>
#include <vector>

#include "FilterPages.h"
#include "FltKjRecordForm.h"
#include "MainForm.h"
#include "kind_dialog_test.h"
#include "lottery_db_fixture.h"
#include "unt_KjRecFilter.h"

namespace {

using kinddlg::RunSetup;

// Tests here replace the shared dialog services and one also clears the global dmLottery, so each
// starts from the base fixture's setup and leaves no service behind.
class FltKjRecordFormTest : public LotteryDbTest {
 protected:
  // The stored assistant captures locals of its test by reference and must be gone before the next
  // test runs.
  void TearDown() override {
    FltDlgServices() = TFltDlgServices();
    LotteryDbTest::TearDown();
  }
};

TEST_F(FltKjRecordFormTest, SetupShowsTheBoxesOfTheTextAndTakesThemOnOk) {
  TKjRecFilter f;
  f.FilterStr = "E|0-1\r\nD0;D2;";
  EXPECT_TRUE(RunSetup<TfrmFltKjRecord>(f, [](TfrmFltKjRecord& d) {
    EXPECT_EQ(d.windowTitle(), QString("开奖记录过滤"));
    EXPECT_EQ(d.HelpContext, 445);
    // Entry k stands for "Dk;" in the text, so D0 and D2 check the first and the third box.
    const std::vector<bool> checked = {true, false, true, false};
    const QStringList captions = {"滤除与历史开奖结果完全一致的投注结果", "滤除与历史开奖结果仅相差一位数字的投注结果",
                                  "滤除与历史开奖结果仅相差二位数字的投注结果",
                                  "滤除与历史开奖结果仅相差三位数字的投注结果"};
    for (int k = 0; k < 4; ++k) {
      QCheckBox* box = d.findChild<QCheckBox*>("chkDis" + QString::number(k));
      // Stops the lambda if the name finds another box or none, before box is used below.
      ASSERT_EQ(box, d.chkDis[static_cast<size_t>(k)]);
      EXPECT_EQ(box->isChecked(), checked[static_cast<size_t>(k)]) << k;
      EXPECT_EQ(box->text(), captions[k]);
    }
    EXPECT_EQ(d.edtCanErr1->minimum(), 0);
    EXPECT_EQ(d.edtCanErr1->maximum(), 99);
    EXPECT_EQ(d.edtCanErr2->maximum(), 99);
    EXPECT_EQ(d.edtCanErr2->value(), 1);
    EXPECT_TRUE(d.btnLoad->isHidden());
    EXPECT_TRUE(d.btnSave->isHidden());
    EXPECT_EQ(d.ErrHelp->text(), QString("容错助手"));
    EXPECT_FALSE(d.ErrHelp->isEnabled()) << "no assistant yet";
    d.chkDis[1]->setChecked(true);
    d.chkDis[2]->setChecked(false);
    d.btnOK->click();
  }));
  // The distances stay on one line, each closed by a semicolon, and no CRLF follows them as it
  // does after the E line.
  EXPECT_EQ(f.FilterStr, "E|0-1\r\nD0;D1;");
  EXPECT_TRUE(f.Prepare());
  // Bit k of DiffSet stands for distance k, so D0 and D1 together give binary 11.
  EXPECT_EQ(f.DiffSet, 0b11);
}

TEST_F(FltKjRecordFormTest, WritesTheCheckedDistancesAndReadsThemBack) {
  TfrmFltKjRecord d;
  EXPECT_EQ(d.GetFltStr(), "");
  d.chkDis[0]->setChecked(true);
  d.chkDis[1]->setChecked(true);
  EXPECT_EQ(d.GetFltStr(), "D0;D1;");
  // The empty text comes after one with three distances, so it also shows that reading "" unchecks
  // the boxes.
  for (const std::string text : {"D0;D1;", "D3;", "D1;D2;D3;", ""}) {
    d.SetFltStr(text);
    EXPECT_EQ(d.GetFltStr(), text);
  }
  // Line breaks separate the distances as well, and they are written back in rising order whatever
  // order they came in.
  d.SetFltStr("D2\r\nD0");
  EXPECT_EQ(d.GetFltStr(), "D0;D2;");
}

TEST_F(FltKjRecordFormTest, TheToleranceAssistantWorksOnThePreparedBoxes) {
  std::vector<std::string> asked;
  // The cast shows that the assistant receives a real TKjRecFilter, whose FilterStr holds the
  // boxes without a tolerance line.
  FltDlgServices().ErrAssistant = [&](TFilter& f, const std::string& name, int) {
    asked.push_back(name + " " + f.FilterStr + (dynamic_cast<TKjRecFilter*>(&f) ? " prepared" : ""));
    return asked.size() == 1 ? std::string("1-3") : std::string();
  };
  AddIssue("2024001", "1234567");
  TfrmFltKjRecord d;
  ASSERT_TRUE(d.ErrHelp->isEnabled());
  d.chkDis[0]->setChecked(true);
  d.ErrHelp->click();
  // The answer "1-3" is split at the dash into the lower and the upper tolerance.
  EXPECT_EQ(d.edtCanErr1->value(), 1);
  EXPECT_EQ(d.edtCanErr2->value(), 3);
  d.ErrHelp->click();  // nothing answered: both edits emptied
  EXPECT_EQ(d.edtCanErr1->value(), 0);
  EXPECT_EQ(d.edtCanErr2->value(), 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"开奖记录过滤 D0; prepared", "开奖记录过滤 D0; prepared"}));
  // A condition that does not prepare asks nothing.
  d.edtCanErr2->setValue(5);
  // Without the lottery data module the condition cannot be prepared, so the assistant must not be
  // called.
  dmLottery = nullptr;
  d.ErrHelp->click();
  EXPECT_EQ(asked.size(), 2u);
  // The upper tolerance was 5 before the click, so the edits are emptied even when no question is
  // asked.
  EXPECT_EQ(d.edtCanErr2->value(), 0);
}

TEST_F(FltKjRecordFormTest, TheMainWindowsRowsOfTheFiveKindsAreOpen) {
  QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  // Turns off the loading of a project and has to be written before TfrmMain is built.
  QorCtx().Ini().WriteString("SYSTEM", "AutoLoadProj", "0");
  TfrmMain w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const std::vector<std::pair<int, QString>> rows = {
      {10, "开奖记录过滤"}, {11, "冷温热号过滤"}, {21, "奇偶过滤"}, {22, "振幅过滤"}, {24, "单值排除过滤"}};
  for (const auto& [row, name] : rows) {
    // Row numbers count from 1 and the button array from 0, so row 10 is button 9.
    QPushButton* btn = w.fraFilterPages->btnSupFlt[static_cast<size_t>(row - 1)];
    EXPECT_TRUE(btn->isEnabled()) << row;
    EXPECT_EQ(btn->toolTip(), name) << row;
  }
  // Row 10 opens the draw-record dialog over the row's text.
  std::string accepted;
  // Shows that the callback ran at all; without it a dialog that never opened would skip the
  // checks inside.
  bool seen = false;
  // Registered before the click, because the click does not return until the modal dialog is
  // closed.
  WhenModal<TfrmFltKjRecord>([&](TfrmFltKjRecord& d) {
    seen = true;
    EXPECT_EQ(d.windowTitle(), QString("开奖记录过滤"));
    d.chkDis[3]->setChecked(true);
    accepted = d.GetCondition();
    d.btnOK->click();
  });
  w.fraFilterPages->btnSupFlt[9]->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(accepted, "D3;");
  EXPECT_EQ(w.fraFilterPages->edtSupFlt[9]->text().toStdString(), accepted);
  // Accepting a condition can leave the project marked as changed. The mark is cleared before w
  // goes out of scope.
  QorCtx().ProjModified = false;
}

}  // namespace
