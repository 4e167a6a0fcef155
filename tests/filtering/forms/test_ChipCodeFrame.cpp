// The bet-entry frame, the single-bet and position frames, the input box and the bet editor base.
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "../chip_test_lottery.h"
#include "BaseChipEditForm.h"
#include "ChipCodeFrame.h"
#include "ChipSingleFrame.h"
#include "InputForm.h"
#include "LocSelect2Frame.h"
#include "LocSelectFrame.h"
#include "qor_test.h"
#include "unt_DrawSource.h"

namespace {

// Finds a child by its object name. The check is an EXPECT because an ASSERT can't be used in a
// function that returns a value; a wrong name is therefore reported here before the caller meets
// the null pointer.
template <typename T>
T* Child(QWidget& parent, const QString& name) {
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

class ChipCodeFrameTest : public QorTest {};

TEST_F(ChipCodeFrameTest, SwitchingToThreePositionsHidesTheOtherRows) {
  TfraChipCode f;
  f.SetLotteryInfo(TestLottery(7));
  f.SetChipText("1,2,3,4,5,6,7");
  // The frame itself is not shown in this test, so isVisible would be false for every row;
  // isVisibleTo tells whether the row would appear with its frame.
  for (int pos = 1; pos <= 7; ++pos) EXPECT_TRUE(Child<QLineEdit>(f, QString("edtChip%1").arg(pos))->isVisibleTo(&f));

  f.SetLotteryInfo(TestLottery(3));
  for (int pos = 1; pos <= 7; ++pos) {
    const bool shown = pos <= 3;
    for (const QString& name :
         {QString("edtChip%1"), QString("lblBit%1"), QString("btnSelectAll%1"), QString("btnClear%1"),
          QString("btnRandom%1"), QString("btnSmartSelect%1"), QString("btnChipStat%1")})
      EXPECT_EQ(Child<QWidget>(f, name.arg(pos))->isVisibleTo(&f), shown) << name.arg(pos).toStdString();
    // The digit is padded to two places, so digit 4 of position 3 is named "lblCode304".
    for (int d = 0; d <= 9; ++d)
      EXPECT_EQ(Child<QWidget>(f, QString("lblCode%1%2").arg(pos).arg(d, 2, 10, QChar('0')))->isVisibleTo(&f), shown);
  }
  EXPECT_EQ(Child<QLabel>(f, "lblBit3")->text(), QString("第3位"));
  EXPECT_EQ(f.GetChipText(), "1,2,3");

  f.SetLotteryInfo(TestLottery(7));
  EXPECT_EQ(f.GetChipText(), "1,2,3,#,#,#,#");  // the hidden rows lost their digits
}

TEST_F(ChipCodeFrameTest, RangesOfBaseAndSpecialPositions) {
  TfraChipCode f;
  // The digits are set before the lottery on purpose: the switch has to drop those outside the new
  // ranges. Base positions take 1 to 8, which removes both 0 and 9, and the special position takes
  // 0 to 3, which keeps 0 and removes 4.
  f.SetChipText("09,09,04");
  f.SetLotteryInfo(TestLottery(2, 1, 8, 1, 0, 3));
  EXPECT_FALSE(f.lblCode[0][0]->isVisibleTo(&f));
  EXPECT_TRUE(f.lblCode[0][1]->isVisibleTo(&f));
  EXPECT_FALSE(f.lblCode[1][9]->isVisibleTo(&f));
  EXPECT_TRUE(f.lblCode[2][3]->isVisibleTo(&f));
  EXPECT_FALSE(f.lblCode[2][4]->isVisibleTo(&f));
  EXPECT_EQ(f.GetChipText(), "#,#,0");
  EXPECT_EQ(f.edtChip[2]->text(), QString("0"));
}

TEST_F(ChipCodeFrameTest, AllAndClearOnOnePosition) {
  TfraChipCode f;
  f.SetLotteryInfo(TestLottery(3, 0, 9));
  QSignalSpy changed(&f, &TfraChipCode::ChipChanged);
  // With false the listed digits are disabled; with true, as in other tests here, they are the
  // ones left enabled.
  f.MarkCodes("#,1357,#", false);  // 1, 3, 5, 7 disabled at position 2
  f.btnSelectAll[1]->click();
  EXPECT_EQ(f.edtChip[1]->text(), QString("024689"));
  for (int d = 0; d <= 9; ++d) {
    // 9 is the one odd digit that was not disabled, so it is chosen along with the even ones.
    EXPECT_EQ(f.lblCode[1][d]->Chosen(), d % 2 == 0 || d == 9) << d;
    EXPECT_EQ(f.lblCode[1][d]->isEnabled(), d % 2 == 0 || d == 9) << d;
  }
  EXPECT_EQ(f.lblCode[1][0]->palette().color(QPalette::Window), QColor(255, 0, 255));
  EXPECT_EQ(f.GetChipText(), "#,024689,#");
  // Filling a whole row reports one change, not one for each digit.
  EXPECT_EQ(changed.count(), 1);

  f.btnClear[1]->click();
  EXPECT_EQ(f.edtChip[1]->text(), QString());
  for (int d = 0; d <= 9; ++d) EXPECT_FALSE(f.lblCode[1][d]->Chosen());
  EXPECT_NE(f.lblCode[1][0]->palette().color(QPalette::Window), QColor(255, 0, 255));
  EXPECT_EQ(changed.count(), 2);
  f.btnClear[1]->click();  // nothing changed, nothing reported
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(ChipCodeFrameTest, ClicksAndTypingChangeTheRow) {
  TfraChipCode f;
  f.SetLotteryInfo(TestLottery(3, 0, 9));
  f.MarkCodes("123,,", true);
  // Shown for real, because the test sends mouse clicks and key strokes and moves the focus.
  f.show();
  QSignalSpy changed(&f, &TfraChipCode::ChipChanged);
  QTest::mouseClick(f.lblCode[0][2], Qt::LeftButton);
  QTest::mouseClick(f.lblCode[0][1], Qt::LeftButton);
  // Digits stand in the order they were clicked, not sorted; a second click on 2 takes it out
  // again.
  EXPECT_EQ(f.edtChip[0]->text(), QString("21"));
  QTest::mouseClick(f.lblCode[0][2], Qt::LeftButton);
  EXPECT_EQ(f.edtChip[0]->text(), QString("1"));
  EXPECT_EQ(changed.count(), 3);

  f.edtChip[0]->setFocus();
  // The caret goes behind the "1" so that the typed digits are appended.
  f.edtChip[0]->end(false);
  QTest::keyClicks(f.edtChip[0], "1a3 94,2");  // 1 is there, 9 and 4 are disabled
  EXPECT_EQ(f.edtChip[0]->text(), QString("132"));
  EXPECT_TRUE(f.lblCode[0][3]->Chosen());
  QTest::keyClick(f.edtChip[0], Qt::Key_Backspace);
  EXPECT_EQ(f.edtChip[0]->text(), QString("13"));
  // Deleting a character in the edit field also releases its digit label, so both views of the row
  // stay equal.
  EXPECT_FALSE(f.lblCode[0][2]->Chosen());
  EXPECT_EQ(f.GetChipText(), "13,#,#");
  EXPECT_GT(changed.count(), 3);

  const int before = changed.count();
  f.SetChipText("2,3,4");  // set from code: no user change
  // Filling all rows by a direct call counts as a change from code too, unlike a click on the
  // row's own button.
  f.SelectAllCodes(false);
  EXPECT_EQ(changed.count(), before);
}

TEST_F(ChipCodeFrameTest, RandomPickAndMorePositions) {
  TfraChipCode f;
  // Eight base positions and one special make nine rows, which shows that the frame grows past
  // seven and names the added widgets by the same pattern.
  f.SetLotteryInfo(TestLottery(8, 0, 9, 1, 0, 4));
  ASSERT_EQ(f.edtChip.size(), 9u);
  EXPECT_EQ(f.edtChip[8]->objectName(), QString("edtChip9"));
  EXPECT_EQ(f.lblCode[8][4]->objectName(), QString("lblCode904"));
  EXPECT_FALSE(f.lblCode[8][5]->isVisibleTo(&f));
  f.MarkCodes("#,#,#,#,#,#,#,#,0124", true);
  // The pick is random, so it is repeated to give a digit outside the allowed set, such as 3, a
  // fair chance to turn up.
  for (int k = 0; k < 20; ++k) {
    f.btnRandom[8]->click();
    for (QChar c : f.edtChip[8]->text()) EXPECT_TRUE(QString("0124").contains(c)) << f.edtChip[8]->text().toStdString();
  }
  f.SetChipText("1,2,3,4,5,6,7,8,0");
  EXPECT_EQ(f.GetChipText(), "1,2,3,4,5,6,7,8,0");
}

TEST_F(ChipCodeFrameTest, SmartSelectAsksTheGoldenPickOfThePosition) {
  // Declared before the frame, so it outlives the frame that holds a pointer to it.
  TMemDrawSource draws;
  const TLotteryInfo info = TestLottery(2, 0, 9, 1, 0, 4);
  draws.AddLottery(info);
  const char* results[] = {"123", "454", "781", "120", "993", "452", "672", "003", "551", "334"};
  for (int i = 0; i < 10; ++i) draws.AddDraw(info.LotteryID, "20240" + std::to_string(10 + i), results[i]);
  // The current issue has no result yet; the picks are made from the ten draws before it.
  draws.AddDraw(info.LotteryID, "2024020", "");
  QorCtx().CurIssue = "2024020";

  TfraChipCode f;
  f.DrawSource = &draws;
  f.SetLotteryInfo(info);
  f.btnSmartSelect[0]->click();
  f.btnSmartSelect[2]->click();
  const std::string base = draws.GoldenPick(info.LotteryID, 1, 10, 3, "1,3,5", 30, "2024020");
  // The special position is number 3, counted after the two base ones, and its 5 matches the
  // digits 0 to 4, as the 10 above matches 0 to 9.
  const std::string spec = draws.GoldenPick(info.LotteryID, 3, 5, 3, "1,3,5", 30, "2024020");
  // Rules out an empty pick, which would make the comparisons below pass without any digit having
  // been chosen.
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(f.Model().Code(1), base);
  EXPECT_EQ(f.Model().Code(3), spec);
  EXPECT_EQ(f.edtChip[0]->text().toStdString(), base);
}

TEST_F(ChipCodeFrameTest, SingleBetFrame) {
  TfraChipSingle f;
  // A new frame starts with seven positions, all on "*", the item after the ten digits.
  EXPECT_EQ(f.GetCode(), "*******");
  ASSERT_EQ(f.cbxChip[0]->count(), 11);
  EXPECT_EQ(f.cbxChip[0]->itemText(10), QString("*"));
  f.SetLotteryInfo(TestLottery(3));
  EXPECT_FALSE(f.cbxChip[3]->isVisibleTo(&f));
  EXPECT_FALSE(f.lblBit[3]->isVisibleTo(&f));
  f.SetCode("1#9");
  // "#" is read as an open position, but the frame writes it back as "*".
  EXPECT_EQ(f.GetCode(), "1*9");
  f.SetLotteryInfo(TestLottery(9));
  EXPECT_EQ(f.cbxChip.size(), 9u);
  EXPECT_EQ(f.cbxChip[8]->objectName(), QString("cbxChip9"));
  f.SetCode("012345678");
  EXPECT_EQ(f.GetCode(), "012345678");
}

TEST_F(ChipCodeFrameTest, PositionRangeFrame) {
  TLocSelect f;
  // The mask is read from its first character, but the frame covers positions from 2 on; GetMask
  // then returns four characters, without the one for position 1.
  f.SetMask("nnYnY", 2);  // positions 2 to 5
  EXPECT_FALSE(f.NumBall[0]->isVisibleTo(&f));
  EXPECT_TRUE(f.NumBall[1]->isVisibleTo(&f));
  EXPECT_TRUE(f.NumBall[4]->isVisibleTo(&f));
  EXPECT_FALSE(f.NumBall[5]->isVisibleTo(&f));
  EXPECT_EQ(f.NumBall[0]->text(), QString("01"));
  EXPECT_EQ(f.LocName[4]->text(), QString("第5位"));
  EXPECT_EQ(f.GetMask(), "nYnY");
  f.btnInvert->click();
  EXPECT_EQ(f.GetMask(), "YnYn");
  f.btnAll->click();
  EXPECT_EQ(f.GetMask(), "YYYY");

  QorCtx().CurLotteryInfo = TestLottery(3);
  f.ShowAllPositions();
  EXPECT_EQ(f.First(), 1);
  EXPECT_EQ(f.Last(), 3);
  EXPECT_TRUE(f.NumBall[0]->isVisibleTo(&f));
  EXPECT_FALSE(f.NumBall[3]->isVisibleTo(&f));
  // Position 1 was hidden while the others were inverted and set, so it is still unchecked,
  // whereas 2 and 3 keep the check from the "all" button.
  EXPECT_EQ(f.GetMask(), "nYY");

  f.SetMask("YnYnYnYnY");  // nine positions
  EXPECT_EQ(f.GetMask(), "YnYnYnYnY");
  EXPECT_EQ(f.NumBall[8]->text(), QString("09"));
}

TEST_F(ChipCodeFrameTest, PositionChoiceFrame) {
  QorCtx().CurLotteryInfo = TestLottery(3);
  TNumLocSelect f;
  EXPECT_EQ(f.grpLoc->title(), QString("[号码位选择]"));
  f.ShowPositions();
  EXPECT_TRUE(f.NumLoc[2]->isVisibleTo(&f));
  EXPECT_FALSE(f.NumLoc[3]->isVisibleTo(&f));
  // Without a chosen position the mask is all "n", one character per shown position.
  EXPECT_EQ(f.GetMask(), "nnn");
  f.NumLoc[1]->setChecked(true);
  f.btnInvert->click();
  EXPECT_EQ(f.GetMask(), "YnY");
  f.btnAll->click();
  EXPECT_EQ(f.GetMask(), "YYY");
  // The buttons leave hidden positions alone.
  EXPECT_FALSE(f.NumLoc[3]->isChecked());

  // A plug-in's frame covers the positions of its own lottery record.
  f.SetPosCount(5);
  EXPECT_TRUE(f.NumLoc[4]->isVisibleTo(&f));
  f.SetMask("nYnYYY");  // longer than the positions: the rest is not read
  EXPECT_EQ(f.GetMask(), "nYnYY");
  f.SetMask("Y");  // shorter: the other positions are cleared
  EXPECT_EQ(f.GetMask(), "Ynnnn");
  f.SetPosCount(0);
  EXPECT_EQ(f.GetMask(), "");
  EXPECT_FALSE(f.NumLoc[0]->isVisibleTo(&f));
  f.SetPosCount(-1);  // back to the current lottery
  // The check on position 1 survived the count of 0, which hid the box without clearing it.
  EXPECT_EQ(f.GetMask(), "Ynn");
}

TEST_F(ChipCodeFrameTest, InputBoxTypingAndEnter) {
  TfrmInput f;
  EXPECT_EQ(f.windowTitle(), QString("输入"));
  EXPECT_TRUE(
      f.lblInfo->text().startsWith("请按数字格式输入投注复式，每个号码间无间隔或用逗号、空格或减号隔开，例如：\r\n"));
  f.show();
  f.edtVal->setFocus();
  QTest::keyClicks(f.edtVal, "01,03-05x_+7");
  // The minus and the underscore turn into blanks, the letter is dropped, and comma and plus stay
  // as typed.
  EXPECT_EQ(f.edtVal->text(), QString("01,03 05 +7"));
  f.edtVal->clear();
  QTest::keyClicks(f.edtVal, "0103");
  QTest::keyClick(f.edtVal, Qt::Key_Return);  // a blank first
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.edtVal->text(), QString("0103 "));
  // Digits typed without a gap are split into pairs when the value is read.
  EXPECT_EQ(f.GetValue(), "01 03");
  QTest::keyClick(f.edtVal, Qt::Key_Return);  // after a blank Enter submits
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.Cancelled);

  f.EnterSubmits = false;
  f.show();
  // Showing the box again sets Cancelled back, so the accepted input from before does not count
  // for the new round.
  EXPECT_TRUE(f.Cancelled);
  f.SetValue("  12 ");
  EXPECT_EQ(f.edtVal->text(), QString("12"));
  EXPECT_EQ(f.edtVal->selectedText(), QString("12"));
  // With EnterSubmits off, the first Enter closes the box at once instead of adding a blank.
  QTest::keyClick(f.edtVal, Qt::Key_Enter);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(f.EnterSubmits);  // back after the close

  f.show();
  f.btnCancel->click();
  EXPECT_TRUE(f.Cancelled);
}

// A bet editor as the main window's one is built: a bet-entry frame in the group.
class TTestChipEdit : public TfrmBaseChipEdit {
 public:
  TTestChipEdit() {
    // The group box is the parent and so deletes the frame; the pointer just refers to it.
    fraChipCode1 = new TfraChipCode(grpChip);
    grpChip->layout()->addWidget(fraChipCode1);
    fraChipCode1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  }
  std::string GetChipText() override { return fraChipCode1->GetChipText(); }
  void SelectAllCodes(bool on) override { fraChipCode1->SelectAllCodes(on); }
  TfraChipCode* fraChipCode1;
};

TEST_F(ChipCodeFrameTest, BetEditorRefusesAnIncompleteBet) {
  QorCtx().CurLotteryInfo = TestLottery(3);
  TTestChipEdit f;
  EXPECT_EQ(f.windowTitle(), QString("投注编辑"));
  EXPECT_EQ(f.grpChip->title(), QString("投注编辑(&C)"));
  EXPECT_TRUE(f.MustComplete);
  f.show();
  // Position 2 is empty, so OK must report the error, keep the editor open and leave it marked as
  // cancelled.
  f.fraChipCode1->SetChipText("1,#,3");
  f.btnOK->click();
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，请正确设置投注结果！"});
  EXPECT_TRUE(f.Cancelled);
  EXPECT_TRUE(f.isVisible());

  f.btnCodeAll->click();
  // Digits already chosen stay in front and the missing ones follow in ascending order: "1"
  // becomes "1023456789".
  EXPECT_EQ(f.GetChipText(), "1023456789,0123456789,3012456789");
  f.btnOK->click();
  EXPECT_FALSE(f.Cancelled);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  f.btnCodeClear->click();
  EXPECT_EQ(f.GetChipText(), "#,#,#");

  TTestChipEdit g;
  g.MustComplete = false;
  g.show();
  g.btnOK->click();  // an empty bet passes without MustComplete
  EXPECT_FALSE(g.Cancelled);
  // The one message is still the refusal from the first editor.
  EXPECT_EQ(Prompt.Shown.size(), 1u);
}

}  // namespace
