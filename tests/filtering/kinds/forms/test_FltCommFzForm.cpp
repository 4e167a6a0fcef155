// The dialog of the five group-condition kinds: its modes, the line it builds and shows,
// "全部 =>", Setup through the dialog table and the main window's row 1.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FilterPages.h"
#include "FltCommFzForm.h"
#include "MainForm.h"
#include "qor_test.h"
#include "unt_CodeCountFilter.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_ShareVar2.h"

namespace {

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The last number is included, so Numbers(7) gives the eight items 0 to 7.
QStringList Numbers(int last) {
  QStringList items;
  for (int i = 0; i <= last; ++i) items << QString::number(i);
  return items;
}

class FltCommFzFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
  }
  // While the next modal dialog is up, act gets it; answers whether it was this dialog.
  static std::shared_ptr<bool> WhenDialog(const std::function<void(TfrmFltCommFz&)>& act) {
    // The flag is set after this function has returned, so the timer's lambda and the caller share
    // its ownership.
    auto seen = std::make_shared<bool>(false);
    QTimer::singleShot(0, [seen, act] {
      auto* dlg = qobject_cast<TfrmFltCommFz*>(QApplication::activeModalWidget());
      if (!dlg) {
        // Any other modal window is closed so that the blocked call can return. The flag stays
        // false and the caller reports it.
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        return;
      }
      *seen = true;
      act(*dlg);
    });
    return seen;
  }
  // Runs the kind's Setup with act on its dialog.
  static bool RunSetup(TFilter& filter, const std::function<void(TfrmFltCommFz&)>& act) {
    // The action must be queued first, because Setup does not return until its dialog is closed.
    const auto seen = WhenDialog(act);
    const bool ok = filter.Setup();
    EXPECT_TRUE(*seen) << "no dialog";
    return ok;
  }
};

// What one kind's dialog must show on opening: its conditions in order, the items of both range
// boxes and the bounds chosen at the start.
struct TModeCase {
  std::string Name;
  QStringList Conds;
  QStringList Range;
  QString Min, Max;
  int Help;
  bool Distribution;  // "结果统计" shown
};

TEST_F(FltCommFzFormTest, EachKindOpensItsDialogInItsMode) {
  // The order of the kinds is the order of the numbers that SetMode takes: 0 is 号码个数过滤 and 4 is
  // 断点过滤. For the sums the range ends at 63, seven digits of at most 9.
  const std::vector<TModeCase> cases = {
      {"号码个数过滤",
       {"奇号个数", "偶号个数", "质号个数", "大号个数", "小号个数", "大奇号个数", "小奇号个数", "大偶号个数",
        "小偶号个数"},
       Numbers(7),
       "0",
       "4",
       442,
       true},
      {"号码和值过滤",
       {"号码和值", "奇号和值", "偶号和值", "质号和值", "小号和值", "大号和值", "除3余数和值", "除4余数和值",
        "除5余数和值", "除6余数和值", "除7余数和值", "除8余数和值", "0路和值", "1路和值", "2路和值"},
       Numbers(63),
       "0",
       "63",
       444,
       true},
      {"连续号码过滤",
       {"升连号个数", "降连号个数", "奇连号个数", "偶连号个数", "最大号码连续", "最大奇号连续", "最大偶号连续",
        "最大小号连续", "最大大号连续"},
       Numbers(7),
       "0",
       "4",
       443,
       true},
      {"遗漏总值过滤", {"同位遗漏总值", "数字遗漏总值"}, Numbers(500), "30", "80", 450, false},
      {"断点过滤", {"断点数", "奇偶断点", "大小断点"}, Numbers(6), "0", "4", 473, true},
  };
  for (const TModeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(c.Name);
    ASSERT_NE(f, nullptr);
    // The loaded line names the last condition, while the box must still start at the first. So
    // loading a condition fills the list without moving the controls to it.
    f->FilterStr = "E|0-1\r\nK|YYnnnnn:" + c.Conds.back().toStdString() + ":1-2";
    const bool ok = RunSetup(*f, [&](TfrmFltCommFz& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.Name);
      EXPECT_EQ(Items(d.cbxFzType), c.Conds);
      EXPECT_EQ(d.cbxFzType->currentIndex(), 0);
      EXPECT_EQ(Items(d.cbxMin), c.Range);
      EXPECT_EQ(Items(d.cbxMax), c.Range);
      EXPECT_EQ(d.cbxMin->currentText(), c.Min);
      EXPECT_EQ(d.cbxMax->currentText(), c.Max);
      EXPECT_EQ(d.HelpContext, c.Help);
      EXPECT_EQ(!d.ResultCalcbtn->isHidden(), c.Distribution);
      EXPECT_EQ(d.lblInfo->text(), QString("注：不符合以上条件的投注将被滤除"));
      EXPECT_EQ(d.btnAddAllItem->text(), QString("全部 =>"));
      // The loaded condition, and what the assistants get.
      EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|YYnnnnn:" + c.Conds.back().toStdString() + ":1-2"}));
      // The E line of the condition turns into this check box and does not appear in Lines.
      EXPECT_TRUE(d.chkCanErr->isChecked());
      d.SetTeamMask("YnYnnnn");
      // The assistants get the name before the mask, the reverse of a condition line, where the
      // mask comes first.
      EXPECT_EQ(d.GetAssistCond(), c.Conds.front().toStdString() + ":YnYnnnn");
      std::unique_ptr<TFilter> made = d.CreateFilter();
      ASSERT_NE(made, nullptr);
      // The filter made has the same kind as the one being set up, so each mode leads back to its
      // own kind.
      EXPECT_EQ(made->Name, c.Name);
      // Services not set: their buttons wait.
      EXPECT_FALSE(d.ResultCalcbtn->isEnabled());
      EXPECT_FALSE(d.btnBatFltAide->isEnabled());
      EXPECT_FALSE(d.QorErrHelpBtn->isEnabled());
      d.btnClose->click();
    });
    EXPECT_FALSE(ok);
    // Even the line break absent from the end is still absent, so a cancel does not write the
    // condition back in the dialog's own form.
    EXPECT_EQ(f->FilterStr, "E|0-1\r\nK|YYnnnnn:" + c.Conds.back().toStdString() + ":1-2") << "cancel keeps it";
  }
}

TEST_F(FltCommFzFormTest, AShownLineBuildsTheSameLineAgain) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "D|YYnnnnn:小偶号个数:2-7"},
      {1, "K|nnnnYYY:2路和值:0-63"},
      {3, "K|YnYnYnY:数字遗漏总值:120-480"},
      {4, "D|YYYYYYY:大小断点:0-0"},
  };
  for (const auto& [mode, line] : cases) {
    TfrmFltCommFz d;
    d.SetMode(mode);
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
    // And after the controls were moved elsewhere.
    d.ShowItem("K|nnnnnnY:" + d.cbxFzType->itemText(1).toStdString() + ":1-1");
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  // A name or a bound the mode does not offer selects nothing.
  TfrmFltCommFz d;
  // A new dialog is in mode 0, whose bounds end at 7. The 1 is found, the 9 is not, and the name
  // belongs to mode 1.
  d.ShowItem("K|YYYYYYY:号码和值:1-9");
  EXPECT_EQ(d.cbxFzType->currentIndex(), -1);
  EXPECT_EQ(d.cbxMin->currentText(), QString("1"));
  EXPECT_EQ(d.cbxMax->currentIndex(), -1);
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(FltCommFzFormTest, AMaskWithoutAPositionIsRefused) {
  TfrmFltCommFz d;
  // A new dialog has no position chosen, so its mask is refused and no line is added.
  d.btnAdd->click();
  EXPECT_TRUE(d.Lines.empty());
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，请正确设置条件参数！"}));

  // "全部 =>" warns once, not once per condition.
  d.SetMode(1);
  d.btnAddAllItem->click();
  EXPECT_TRUE(d.Lines.empty());
  // One prompt came from btnAdd and one from this click, although the mode has fifteen conditions.
  EXPECT_EQ(Prompt.Shown.size(), 2u);
}

TEST_F(FltCommFzFormTest, AddAllAppendsEachConditionOnce) {
  TfrmFltCommFz d;
  d.setWindowTitle("号码和值过滤");
  d.SetMode(1);
  d.SetTeamMask("YYYYYYY");
  d.radKeep->setChecked(true);
  // Puts the second condition of the mode in first, so that the order of the lines shows which one
  // was skipped.
  d.ShowItem("K|YYYYYYY:奇号和值:0-63");
  d.btnAdd->click();  // one of the fifteen is there already
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.btnAddAllItem->click();
  // One line was there and fourteen were added. The existing one keeps its place at the top, and
  // 号码和值, the mode's first condition, follows it.
  ASSERT_EQ(d.Lines.size(), 15u);
  EXPECT_EQ(d.Lines[0], "K|YYYYYYY:奇号和值:0-63");
  EXPECT_EQ(d.Lines[1], "K|YYYYYYY:号码和值:0-63");
  EXPECT_EQ(d.Lines[14], "K|YYYYYYY:2路和值:0-63");
  // The selection moves to the last line added, which is why btnReplace is enabled afterwards.
  EXPECT_EQ(d.SelectedIndex(), 14);
  EXPECT_TRUE(d.btnReplace->isEnabled());
  // All fifteen are there now, so a second click adds nothing and shows no prompt either.
  d.btnAddAllItem->click();
  EXPECT_EQ(d.Lines.size(), 15u);
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();
}

TEST_F(FltCommFzFormTest, TheBatchAssistantRewritesTheRangesThroughTheModesKind) {
  // Stands in for the assistant's dialog: it supplies two draws and answers true, as if accepted.
  // DrawArray is resized to match the two entries of DrawList.
  FltDlgServices().BatFltSet = [](TBatFltSet& set) {
    set.DrawList = {"1234567", "1111111"};
    set.DrawArray.resize(2);
    set.OverlayRate = 10000;
    return true;
  };
  TfrmFltCommFz d;
  d.SetMode(1);
  d.LoadCondition("K|YYYYYYY:号码和值:0-63\r\nD|YYnnnnn:奇号和值:0-63\r\n");
  d.btnBatFltAide->click();
  // This fixture has no TearDown of its own, so the service is taken back here, before the checks.
  FltDlgServices() = TFltDlgServices();
  // The digit sums of the two draws are 28 and 7, which gives 7-28. The second line looks at the
  // first two positions: 1 and 2 have the odd sum 1, 1 and 1 have 2, which gives 1-2. The prefixes
  // and masks stay.
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|YYYYYYY:号码和值:7-28", "D|YYnnnnn:奇号和值:1-2"}));
  EXPECT_EQ(Prompt.LastText(), "批量过滤助手完成，本次成功更新 2 条过滤条件的参数值！");
}

TEST_F(FltCommFzFormTest, SetupTakesTheConditionOnOk) {
  TCodeMissFilter f;
  f.FilterStr = "";
  EXPECT_TRUE(RunSetup(f, [](TfrmFltCommFz& d) {
    d.SetTeamMask("YYYYYYY");
    d.btnAdd->click();
    d.chkCanErr->setChecked(true);
    d.btnOK->click();
  }));
  // The added line takes the mode's starting bounds 30-80 and the prefix D, as no radio button was
  // touched. The checked box adds the E line, and in the stored text each line ends with a break.
  EXPECT_EQ(f.FilterStr, "E|0-0\r\nD|YYYYYYY:同位遗漏总值:30-80\r\n");
  EXPECT_TRUE(f.Prepare());
  // A filter of another family has no such dialog.
  TFilter other;
  EXPECT_FALSE(RunFltCommFz(other));
}

TEST_F(FltCommFzFormTest, TheMainWindowsFirstRowOpensTheCountDialog) {
  QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  // Written before the window is constructed, so the setting is in place when the window starts
  // up.
  QorCtx().Ini().WriteString("SYSTEM", "AutoLoadProj", "0");
  TfrmMain w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QPushButton* row1 = w.fraFilterPages->btnSupFlt[0];
  ASSERT_TRUE(row1->isEnabled());
  std::string accepted;
  // Queued before the click on the row, which blocks while the dialog is open.
  const auto seen = WhenDialog([&](TfrmFltCommFz& d) {
    EXPECT_EQ(d.windowTitle(), QString("号码个数过滤"));
    EXPECT_EQ(d.Mode(), 0);
    d.SetTeamMask("YYnnnnn");
    d.btnAdd->click();
    // Read while the dialog is still open, to compare it with the text that the row shows
    // afterwards.
    accepted = d.GetCondition();
    d.btnOK->click();
  });
  row1->click();
  EXPECT_TRUE(*seen) << "no dialog";
  // With only the mask set, the line has the first condition and the starting bounds 0-4 of mode
  // 0.
  EXPECT_EQ(accepted, "D|YYnnnnn:奇号个数:0-4\r\n");
  EXPECT_EQ(w.fraFilterPages->edtSupFlt[0]->text().toStdString(), accepted);
  // The flag lives in the shared context, so it is cleared before the window goes out of scope.
  QorCtx().ProjModified = false;
}

}  // namespace
