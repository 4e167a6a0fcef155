// The common filter's frame: the rows' controls and defaults, the condition and tolerance
// texts, the user's changes and the two assistant hooks.
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "CommFltFrame.h"
#include "Filter_Comm.h"
#include "qor_test.h"

namespace {

// Exercises a frame of seventeen filter rows, each with a check box, a minimum and a maximum box,
// a tolerance box and a label, by setting controls and comparing them with the condition and
// tolerance texts. Row numbers count from 1 in control names and in RowName, while the control
// arrays count from 0, so the helpers subtract one. Changes made from code must leave the shared
// ProjModified flag and the Modified signal alone, and clicks and keys must raise both. The two
// assistants come in as hooks, so lambdas stand in for their windows.
class CommFltFrameTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // Tests below expect this flag to stay false after changes from code, so it must start from a
    // known value.
    QorCtx().ProjModified = false;
  }
  static void Check(TfrmCommFlt& f, int row, bool on = true) { f.chkComm[row - 1]->setChecked(on); }
  static QString MinText(TfrmCommFlt& f, int row) { return f.cbxMin[row - 1]->currentText(); }
  static QString MaxText(TfrmCommFlt& f, int row) { return f.cbxMax[row - 1]->currentText(); }
};

// First and Last are both items of the range boxes, and DefMin and DefMax are item texts, not
// indexes. The two differ in row 11, whose items start at 1: its default "7" sits at index 6.
struct TRowCase {
  int Row;
  const char* Name;
  int First, Last, DefMin, DefMax;
};

TEST_F(CommFltFrameTest, RowsCarryTheirNamesItemsAndDefaults) {
  const std::vector<TRowCase> rows = {
      {1, "奇号个数", 0, 7, 2, 5},     {2, "大号个数", 0, 7, 2, 5},      {3, "号码和值", 0, 63, 10, 50},
      {4, "最大号码", 0, 9, 7, 9},     {5, "最小号码", 0, 9, 0, 2},      {6, "最大奇号连续", 0, 7, 1, 3},
      {7, "最大偶号连续", 0, 7, 1, 3}, {8, "邻号间距和", 0, 54, 8, 38},  {9, "极号间距", 0, 9, 5, 9},
      {10, "重号个数", 0, 6, 1, 2},    {11, "数字AC值", 1, 15, 7, 10},   {12, "断点数", 0, 6, 3, 6},
      {13, "质号个数", 0, 7, 2, 5},    {14, "位积和", 0, 252, 20, 150},  {15, "和尾数", 0, 9, 0, 5},
      {16, "平均值", 0, 9, 0, 5},      {17, "最大质号连续", 0, 7, 1, 3},
  };
  TfrmCommFlt f;
  EXPECT_EQ(f.toolTip(), QString("常用过滤"));
  for (const TRowCase& r : rows) {
    SCOPED_TRACE(r.Name);
    const QString n = QString::number(r.Row);
    auto* chk = f.findChild<QCheckBox*>("chkComm" + n);
    auto* min = f.findChild<QComboBox*>("cbxMin" + n);
    auto* max = f.findChild<QComboBox*>("cbxMax" + n);
    auto* err = f.findChild<QCheckBox*>("chkCanErr" + n);
    auto* lbl = f.findChild<QLabel*>("lblCommFlt" + n);
    // The lines below dereference all five pointers, so a missing control has to end the test
    // here.
    ASSERT_TRUE(chk && min && max && err && lbl);
    EXPECT_EQ(chk->toolTip(), QString(r.Name));
    EXPECT_EQ(f.RowName(r.Row), r.Name);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_FALSE(err->isEnabled()) << "tolerance boxes start disabled";
    EXPECT_FALSE(min->isEnabled());
    EXPECT_FALSE(max->isEnabled());
    for (QComboBox* box : {min, max}) {
      // Both ends count: row 3 runs from 0 to 63 and needs 64 items, row 11 from 1 to 15 and needs
      // 15.
      ASSERT_EQ(box->count(), r.Last - r.First + 1);
      EXPECT_EQ(box->itemText(0), QString::number(r.First));
      EXPECT_EQ(box->itemText(box->count() - 1), QString::number(r.Last));
    }
    EXPECT_EQ(min->currentText(), QString::number(r.DefMin));
    EXPECT_EQ(max->currentText(), QString::number(r.DefMax));
  }
  // The default ranges are already selected, but a row adds to the text only once it is checked.
  EXPECT_EQ(f.GetFilterStr(), "");
  EXPECT_EQ(f.btnSelectFltA->text(), QString("选择"));
  EXPECT_EQ(f.btnCanErrA->text(), QString("容错"));
  EXPECT_EQ(f.btnBatFltAide->text(), QString("↓批量过滤助手"));
  // The frame's table and the filter's are one.
  for (int i = 0; i < TfrmCommFlt::RowCount; ++i) EXPECT_EQ(f.RowName(i + 1), CommRows[i].Name);
}

TEST_F(CommFltFrameTest, FilterStrHoldsTheCheckedRowsInOrder) {
  TfrmCommFlt f;
  // Row 3 is checked before row 1 to show that the text follows the row order, not the order of
  // checking.
  Check(f, 3);
  Check(f, 1);
  EXPECT_EQ(f.GetFilterStr(), "奇号个数:2-5;号码和值:10-50;");
  f.cbxMax[0]->setCurrentIndex(f.cbxMax[0]->findText("7"));
  Check(f, 17);
  EXPECT_EQ(f.GetFilterStr(), "奇号个数:2-7;号码和值:10-50;最大质号连续:1-3;");
  EXPECT_TRUE(f.cbxMin[0]->isEnabled());
  Check(f, 1, false);
  EXPECT_FALSE(f.cbxMin[0]->isEnabled());
  EXPECT_EQ(f.GetFilterStr(), "号码和值:10-50;最大质号连续:1-3;");
  f.ClearChecks();
  EXPECT_EQ(f.GetFilterStr(), "");
}

TEST_F(CommFltFrameTest, CanErrStrOnlyForCheckedEnabledAndTickedBoxes) {
  TfrmCommFlt f;
  Check(f, 1);
  Check(f, 3);
  // setChecked works on a disabled box too, so a tick can be in place before tolerance is enabled.
  f.chkCanErr[2]->setChecked(true);  // row 3 ticked
  f.chkCanErr[4]->setChecked(true);  // row 5 ticked but unchecked
  EXPECT_FALSE(f.chkCanErr[2]->isEnabled());
  EXPECT_EQ(f.GetCanErrStr(), "") << "ticked while disabled does not count";

  // Enabling reaches only the boxes of checked rows: 1 and 3 open up, while row 5 stays disabled
  // in spite of its tick.
  f.SetCanErrEnabled(true);
  EXPECT_TRUE(f.chkCanErr[0]->isEnabled());
  EXPECT_TRUE(f.chkCanErr[2]->isEnabled());
  EXPECT_FALSE(f.chkCanErr[4]->isEnabled());
  EXPECT_EQ(f.GetCanErrStr(), "号码和值|");
  f.chkCanErr[0]->setChecked(true);
  EXPECT_EQ(f.GetCanErrStr(), "奇号个数|号码和值|");
  // Unchecking the row is enough to drop its name; SetCanErrEnabled need not be called again.
  Check(f, 3, false);
  EXPECT_EQ(f.GetCanErrStr(), "奇号个数|");
  f.SetCanErrEnabled(false);
  EXPECT_FALSE(f.chkCanErr[0]->isEnabled());
  EXPECT_EQ(f.GetCanErrStr(), "");
  EXPECT_FALSE(QorCtx().ProjModified) << "changes from code do not mark the project";
}

TEST_F(CommFltFrameTest, SetFilterStrChecksTheNamedRowsAndSelectsTheirRanges) {
  TfrmCommFlt f;
  Check(f, 2);
  QSignalSpy modified(&f, &TfrmCommFltBase::Modified);
  // Each pair tests one way of reading a bound: 12 lies outside the items 0 to 7, "x" is no
  // number, and "05" must find the item "5".
  f.SetFilterStr("奇号个数:12-5;号码和值:20-40;数字AC值:x-9;位积和:05-252;");
  EXPECT_TRUE(f.chkComm[0]->isChecked());
  EXPECT_EQ(f.cbxMin[0]->currentIndex(), -1) << "12 is not an item of the box";
  EXPECT_EQ(MaxText(f, 1), "5");
  EXPECT_TRUE(f.cbxMin[0]->isEnabled());
  EXPECT_FALSE(f.chkComm[1]->isChecked()) << "a row the text does not name is unchecked";
  EXPECT_FALSE(f.cbxMin[1]->isEnabled());
  EXPECT_EQ(MinText(f, 3), "20");
  EXPECT_EQ(MaxText(f, 3), "40");
  EXPECT_TRUE(f.chkComm[10]->isChecked());
  EXPECT_EQ(f.cbxMin[10]->currentIndex(), -1);
  EXPECT_EQ(MaxText(f, 11), "9");
  EXPECT_EQ(MinText(f, 14), "5");
  EXPECT_EQ(MaxText(f, 14), "252");
  // A box without a selection writes an empty bound, which gives "奇号个数:-5" while the other end is
  // kept.
  EXPECT_EQ(f.GetFilterStr(), "奇号个数:-5;号码和值:20-40;数字AC值:-9;位积和:5-252;");
  EXPECT_EQ(modified.count(), 0);
  EXPECT_FALSE(QorCtx().ProjModified);

  // A plan's decoded text (CR between the lines) reads the same.
  f.SetFilterStr("最小号码:1-3\r大号个数:0-7\r");
  EXPECT_EQ(f.GetFilterStr(), "大号个数:0-7;最小号码:1-3;");
  f.SetFilterStr("");
  EXPECT_EQ(f.GetFilterStr(), "");
}

TEST_F(CommFltFrameTest, SetCanErrStrTicksTheNamedRows) {
  TfrmCommFlt f;
  f.SetCanErrStr("号码和值|最大质号连续|奇号个数");
  EXPECT_TRUE(f.chkCanErr[2]->isChecked());
  EXPECT_TRUE(f.chkCanErr[16]->isChecked());
  EXPECT_FALSE(f.chkCanErr[0]->isChecked()) << "a name counts with its \"|\"";
  // Row 1 is now checked but not ticked, and row 17 ticked but not checked, so only row 3 meets
  // both conditions.
  f.SetFilterStr("号码和值:10-50;奇号个数:2-5;");
  f.SetCanErrEnabled(true);
  EXPECT_EQ(f.GetCanErrStr(), "号码和值|");
}

TEST_F(CommFltFrameTest, TheUsersChangesMarkTheProject) {
  TfrmCommFlt f;
  f.show();
  QSignalSpy modified(&f, &TfrmCommFltBase::Modified);
  // click() takes the user's path through the check box, where setChecked() in the tests above
  // left flag and signal untouched.
  f.chkComm[3]->click();
  EXPECT_TRUE(f.chkComm[3]->isChecked());
  EXPECT_TRUE(f.cbxMin[3]->isEnabled());
  EXPECT_TRUE(QorCtx().ProjModified);
  EXPECT_EQ(modified.count(), 1);

  QorCtx().ProjModified = false;
  f.cbxMin[3]->setFocus();
  // Row 4 starts at its default minimum 7, so one step down the list selects 8.
  QTest::keyClick(f.cbxMin[3], Qt::Key_Down);
  EXPECT_EQ(MinText(f, 4), "8");
  EXPECT_TRUE(QorCtx().ProjModified);
  EXPECT_EQ(modified.count(), 2);

  // This has to come before the click, because click() does nothing on a disabled box.
  f.SetCanErrEnabled(true);
  f.chkCanErr[3]->click();
  EXPECT_EQ(modified.count(), 3);
  EXPECT_EQ(f.GetCanErrStr(), "最大号码|");
}

TEST_F(CommFltFrameTest, SelectAndToleranceButtonsFlipEveryRowAfterRowOne) {
  TfrmCommFlt f;
  Check(f, 5);
  // Row 1 is unchecked, so every row becomes checked, row 5 included; toggling each row by itself
  // would have unchecked it.
  f.btnSelectFltA->click();
  for (QCheckBox* c : f.chkComm) EXPECT_TRUE(c->isChecked());
  EXPECT_TRUE(QorCtx().ProjModified);
  f.btnSelectFltA->click();
  for (QCheckBox* c : f.chkComm) EXPECT_FALSE(c->isChecked());

  // With row 1 ticked the first click clears all boxes and the second ticks them all, although
  // they are still disabled.
  f.chkCanErr[0]->setChecked(true);
  f.btnCanErrA->click();
  for (QCheckBox* c : f.chkCanErr) EXPECT_FALSE(c->isChecked());
  f.btnCanErrA->click();
  for (QCheckBox* c : f.chkCanErr) EXPECT_TRUE(c->isChecked());
}

TEST_F(CommFltFrameTest, LabelClickAsksTheAssistantForTheRowsRange) {
  TfrmCommFlt f;
  f.show();
  QTest::mouseClick(f.lblCommFlt[2], Qt::LeftButton);  // no assistant yet: nothing happens
  EXPECT_EQ(MinText(f, 3), "10");
  EXPECT_FALSE(QorCtx().ProjModified);

  std::vector<std::string> asked;
  std::string answer = "12-45";
  // The hook returns the range as "min-max" text. It captures answer by reference, so later
  // assignments change the next reply.
  f.SetAskRangeHook([&](const std::string& name, int help) {
    asked.push_back(name + "#" + std::to_string(help));
    return answer;
  });
  QTest::mouseClick(f.lblCommFlt[2], Qt::LeftButton);
  EXPECT_EQ(asked, (std::vector<std::string>{"号码和值#412"}));
  EXPECT_EQ(MinText(f, 3), "12");
  EXPECT_EQ(MaxText(f, 3), "45");
  EXPECT_TRUE(QorCtx().ProjModified);

  answer.clear();  // cancelled: the row keeps its range
  QTest::mouseClick(f.lblCommFlt[2], Qt::LeftButton);
  EXPECT_EQ(MinText(f, 3), "12");
  answer = "3-99";  // 99 is not an item of 大号个数
  QTest::mouseClick(f.lblCommFlt[1], Qt::LeftButton);
  EXPECT_EQ(MinText(f, 2), "3");
  // The two ends are applied separately: 3 is selected although 99 finds no item.
  EXPECT_EQ(f.cbxMax[1]->currentIndex(), -1);
}

TEST_F(CommFltFrameTest, BatchAssistantRewritesTheCheckedRows) {
  TfrmCommFlt f;
  EXPECT_FALSE(f.btnBatFltAide->isEnabled()) << "disabled until the settings dialog is wired";
  int dialogs = 0;
  bool accept = true;
  f.SetBatFltSetHook([&](TBatFltSet& set) {
    ++dialogs;
    set.DrawList = {"1234567", "1111111", "2468024", "1357900"};
    set.DrawArray.resize(set.DrawList.size());
    // 10000 stands for 100 percent, so the new ranges must cover all four draws.
    set.OverlayRate = 10000;
    return accept;
  });
  ASSERT_TRUE(f.btnBatFltAide->isEnabled());

  // With no row checked the prompt appears and the hook is not called.
  f.btnBatFltAide->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，请选择要处理的常用过滤项目！");
  EXPECT_EQ(dialogs, 0);

  Check(f, 1);
  Check(f, 3);
  f.SetCanErrEnabled(true);
  f.chkCanErr[2]->setChecked(true);
  accept = false;
  f.btnBatFltAide->click();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(f.GetFilterStr(), "奇号个数:2-5;号码和值:10-50;");

  accept = true;
  Prompt.Shown.clear();
  f.btnBatFltAide->click();
  // The four draws hold 4, 7, 0 and 5 odd digits, which gives 0-7, and their sums 28, 7, 26 and 25
  // give 7-28.
  EXPECT_EQ(f.GetFilterStr(), "奇号个数:0-7;号码和值:7-28;");
  EXPECT_EQ(f.GetCanErrStr(), "号码和值|") << "the tolerance boxes stay";
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"批量过滤助手完成，本次成功更新 2 条过滤条件的参数值！"}));
  EXPECT_TRUE(QorCtx().ProjModified);
}

}  // namespace
