// The bet-mode dialogs 分组胆拖设置, 分组叠加设置 and 冷号注水.
#include <QTest>

#include "../chip_test_lottery.h"
#include "CoolImmitForm.h"
#include "FZDJSetForm.h"
#include "FZDTSetForm.h"
#include "qor_test.h"

namespace {

class ChipModeFormsTest : public QorTest {
 protected:
  // The user's click on a line of the list.
  static void ClickLine(TfrmSupFltBase& d, int row) {
    d.show();
    // The rectangle is given in viewport coordinates, so the click has to go to the viewport as
    // well. The dialog is shown first to give the list its layout.
    const QRect r = d.lstFilter->visualRect(d.lstFilter->model()->index(row, 0));
    QTest::mouseClick(d.lstFilter->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }
  // What the main window stores: the accepted condition in one line.
  static std::string Stored(TfrmFltBase& d) { return qor::FltFileText(d.GetCondition()); }
  static void ExpectExtrasHidden(TfrmSupFltBase& d) {
    // Widgets of a dialog that isn't shown are invisible anyway, so without this the checks would
    // pass for the wrong reason.
    d.show();
    for (QWidget* w :
         {static_cast<QWidget*>(d.chkCanErr), static_cast<QWidget*>(d.edtCanErr1), static_cast<QWidget*>(d.edtCanErr2),
          static_cast<QWidget*>(d.Label6), static_cast<QWidget*>(d.chkCanSupErr),
          static_cast<QWidget*>(d.QorErrHelpBtn), static_cast<QWidget*>(d.btnBatFltAide)})
      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // A click that would reach a filter object does nothing: there is none.
    d.QorErrHelpBtnClick();
    d.btnBatFltAideClick();
  }
};

TEST_F(ChipModeFormsTest, BankerDragSettingsRoundTrip) {
  QorCtx().CurLotteryInfo = TestLottery(7);
  TfrmFZDTSet d;
  EXPECT_EQ(d.windowTitle(), QString("分组胆拖设置"));
  EXPECT_EQ(d.lblRange->text(), QString("≤首选任中≤"));
  EXPECT_EQ(d.HelpContext, 312);
  ExpectExtrasHidden(d);

  // Each line is a mask, a colon and the range, and a ";" also closes the last one; the text must
  // come back exactly like this.
  const std::string text = "YYnnnnn:1-2;nnYYYYY:0-3;";  // as the main window stores it
  d.LoadCondition(text);
  ASSERT_EQ(d.Lines, (std::vector<std::string>{"YYnnnnn:1-2", "nnYYYYY:0-3"}));
  // Clicking the second line loads its mask and range into the controls, and OK without an edit
  // must not change the list.
  ClickLine(d, 1);
  EXPECT_EQ(d.GetTeamMask(), "nnYYYYY");
  EXPECT_EQ(d.GetRangeText(), "0-3");
  d.btnOK->click();
  EXPECT_FALSE(d.Cancelled);
  EXPECT_EQ(Stored(d), text);
}

TEST_F(ChipModeFormsTest, BankerDragLinesHaveNoPrefix) {
  QorCtx().CurLotteryInfo = TestLottery(3);
  TfrmFZDTSet d;
  d.btnAdd->click();  // no position chosen
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，请正确设置条件参数！"});
  EXPECT_TRUE(d.Lines.empty());
  d.chkTeam[0]->setChecked(true);
  d.chkTeam[2]->setChecked(true);
  d.cbxMin->setCurrentIndex(1);
  d.cbxMax->setCurrentIndex(2);
  d.btnAdd->click();
  // Positions 1 and 3 give "YnY", and the item indexes 1 and 2 stand for the same numbers as
  // bounds.
  EXPECT_EQ(d.Lines, std::vector<std::string>{"YnY:1-2"});
  d.ShowItem("nYn:2");  // no bounds without "-"
  EXPECT_EQ(d.GetTeamMask(), "nYn");
  // The mask was taken over although the range had no "-", and the bounds kept their earlier
  // values.
  EXPECT_EQ(d.GetRangeText(), "1-2");
  d.ShowItem(":0-1");  // no mask: nothing
  EXPECT_EQ(d.GetTeamMask(), "nYn");
}

TEST_F(ChipModeFormsTest, OverlaySettingsRoundTrip) {
  QorCtx().CurLotteryInfo = TestLottery(3);
  TfrmFZDJSet d;
  EXPECT_EQ(d.windowTitle(), QString("分组叠加设置"));
  EXPECT_EQ(d.lblRange->text(), QString("≤分组复式命中≤"));
  EXPECT_EQ(d.HelpContext, 313);
  EXPECT_FALSE(d.fraChipCode1->edtChip[3]->isVisibleTo(&d));  // set to the current lottery
  ExpectExtrasHidden(d);
  // Limits the frame to the compound's digits before the lines are loaded; the first line's 12 and
  // 34 lie within 1234 and 345.
  d.fraChipCode1->MarkCodes("1234,345,67", true);

  // An overlay line has three parts: the mask of the group, one digit list per position, and the
  // range of hits.
  const std::string text = "YYn:12,34,#:1-2;nYY:#,5,67:0-1;";
  d.LoadCondition(text);
  ASSERT_EQ(d.Lines.size(), 2u);
  ClickLine(d, 0);
  EXPECT_EQ(d.GetTeamMask(), "YYn");
  EXPECT_EQ(d.fraChipCode1->GetChipText(), "12,34,#");
  EXPECT_EQ(d.cbxMin->currentText(), QString("1"));
  EXPECT_EQ(d.cbxMax->currentText(), QString("2"));
  d.btnOK->click();
  EXPECT_FALSE(d.Cancelled);
  EXPECT_EQ(Stored(d), text);
}

TEST_F(ChipModeFormsTest, OverlayLinesFromTheFrame) {
  QorCtx().CurLotteryInfo = TestLottery(3);
  TfrmFZDJSet d;
  d.fraChipCode1->MarkCodes("123,345,6", true);  // only the compound's digits
  d.btnCodeAll->click();
  EXPECT_EQ(d.fraChipCode1->GetChipText(), "123,345,6");
  d.chkTeam[0]->setChecked(true);
  d.cbxMax->setCurrentIndex(3);
  d.btnAdd->click();
  // The lower bound was left alone and is 0; the digits of all positions go into the line, not
  // just those of the chosen group.
  EXPECT_EQ(d.Lines, std::vector<std::string>{"Ynn:123,345,6:0-3"});
  d.btnCodeClear->click();
  EXPECT_EQ(d.fraChipCode1->GetChipText(), "#,#,#");

  d.SetRangeText(":0-1");   // ":" first: nothing
  d.SetRangeText("1,2,3");  // no ":": nothing
  EXPECT_EQ(d.fraChipCode1->GetChipText(), "#,#,#");
  EXPECT_EQ(d.cbxMax->currentText(), QString("3"));
  d.SetRangeText("1,2,3:-2");  // the codes, but no bounds
  // The digits are loaded before the bounds are looked at, so a missing lower bound costs just the
  // range.
  EXPECT_EQ(d.fraChipCode1->GetChipText(), "1,2,3");
  EXPECT_EQ(d.cbxMax->currentText(), QString("3"));

  d.chkTeam[0]->setChecked(false);
  d.btnAdd->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，请正确设置条件参数！");
  // The refused line was not added, and the earlier one is still there.
  EXPECT_EQ(d.Lines.size(), 1u);
}

TEST_F(ChipModeFormsTest, OverlayLinesOfMoreThanSevenPositionsAreNotCut) {
  // Nine base positions and one special make ten digit lists, 109 characters with the commas,
  // which must come back whole.
  QorCtx().CurLotteryInfo = TestLottery(9, 0, 9, 1);
  TfrmFZDJSet d;
  const std::string full =
      "0123456789,0123456789,0123456789,0123456789,0123456789,0123456789,0123456789,"
      "0123456789,0123456789,0123456789";
  d.ShowItem("YYYYYYY:" + full + ":1-5");
  EXPECT_EQ(d.fraChipCode1->GetChipText(), full);
  EXPECT_EQ(d.cbxMax->currentText(), QString("5"));
}

TEST_F(ChipModeFormsTest, ColdDigitsRoundTrip) {
  QorCtx().CurLotteryInfo = TestLottery(7);
  TfrmCoolImmit d;
  EXPECT_EQ(d.windowTitle(), QString("冷号注水"));
  EXPECT_EQ(d.grpCool->title(), QString("冷号选择(&C)"));
  EXPECT_EQ(d.GetCondText(), "#,#,#,#,#,#,#:0-2");  // the defaults
  // The upper bound runs from 0 to the number of positions, so seven positions give eight items.
  ASSERT_EQ(d.cbxMax->count(), 8);

  // Six groups are one short for seven positions, so the text is refused as a whole and the range
  // stays at 0-2 too.
  d.SetCondText("#,#,#,#,#,#:1-3");  // ":" at position 12: not loaded
  EXPECT_EQ(d.GetCondText(), "#,#,#,#,#,#,#:0-2");

  const std::string text = "0,1,#,3,4,56,7:1-3";
  d.fraChipCode1->MarkCodes("12,2,3,4,5,6,8", false);
  // Outer blanks are trimmed. Position 6 keeps its 6 although that digit was disabled above, so
  // loading does not filter by the marks.
  d.SetCondText("  " + text + " ");
  d.show();
  d.btnOK->click();
  EXPECT_FALSE(d.Cancelled);
  EXPECT_EQ(d.GetCondText(), text);

  d.btnClear->click();
  // Clearing empties the digits but keeps the range that was loaded.
  EXPECT_EQ(d.GetCondText(), "#,#,#,#,#,#,#:1-3");
  d.btnSelectAll->click();
  EXPECT_EQ(d.GetCondText(),
            "03456789,013456789,012456789,012356789,012346789,012345789,012345679:1-3");  // the other digits
}

TEST_F(ChipModeFormsTest, ColdDigitsOfAThreePositionLottery) {
  QorCtx().CurLotteryInfo = TestLottery(3);
  TfrmCoolImmit d;
  d.fraChipCode1->MarkCodes("12,3,45", false);
  d.btnSelectAll->click();
  // The marked digits are left out: position 1 lacks 1 and 2, position 2 lacks 3, position 3 lacks
  // 4 and 5.
  EXPECT_EQ(d.GetCondText(), "03456789,012456789,01236789:0-2");
  d.SetCondText("9,#,0:0-1");  // loads although shorter than seven groups
  EXPECT_EQ(d.GetCondText(), "9,#,0:0-1");
  d.btnCancel->click();
  EXPECT_TRUE(d.Cancelled);
}

}  // namespace
