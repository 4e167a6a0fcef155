// The swing dialog: its conditions and their ranges, the line it builds and shows, the refusal
// of an empty mask, "全部 =>" and Setup through the dialog table.
#include <string>
#include <vector>

#include "FltSwingForm.h"
#include "kind_dialog_test.h"
#include "kind_form_fixture.h"
#include "unt_SwingFilter.h"

namespace {

using kinddlg::Items;
using kinddlg::Numbers;

using FltSwingFormTest = TKindFormTest;

TEST_F(FltSwingFormTest, EachConditionRefillsTheRangesWithItsDefaults) {
  TSwingFilter f;
  f.FilterStr = "K|YYnnnnn:位积和:10-200";
  // RunSetup returns false because the dialog is left with the close button, and the stored text
  // must then stay as it was.
  EXPECT_FALSE(kinddlg::RunSetup<TfrmFltSwing>(f, [](TfrmFltSwing& d) {
    EXPECT_EQ(d.windowTitle(), QString("振幅过滤"));
    EXPECT_EQ(d.HelpContext, 471);
    EXPECT_EQ(Items(d.cbxSwing),
              kinddlg::Names(std::vector<std::string>{"号码和值", "邻号间距和", "极号间距", "位积和", "和尾数"}));
    EXPECT_FALSE(d.ErrButton->isHidden());
    EXPECT_FALSE(d.ResultCalcbtn->isHidden());
    // The loaded line shows its condition and bounds.
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|YYnnnnn:位积和:10-200"}));
    d.ShowItem(d.Lines[0]);
    EXPECT_EQ(d.cbxSwing->currentText(), QString("位积和"));
    // Showing the line also refills both boxes for its condition; the first condition ends at 63
    // and could not hold 200.
    EXPECT_EQ(Items(d.cbxMin), Numbers(0, 252));
    EXPECT_EQ(d.cbxMax->currentText(), QString("200"));
    d.btnClose->click();
  }));
  EXPECT_EQ(f.FilterStr, "K|YYnnnnn:位积和:10-200");

  // Each entry holds the index of a condition, the last value on offer and the default upper
  // bound.
  const std::vector<std::tuple<int, int, QString>> ranges = {
      {0, 63, "35"}, {1, 54, "25"}, {2, 10, "5"}, {3, 252, "90"}, {4, 10, "5"}};
  TfrmFltSwing d;
  EXPECT_EQ(d.cbxSwing->currentIndex(), 0);
  EXPECT_EQ(Items(d.cbxMax), Numbers(0, 63));
  EXPECT_EQ(d.cbxMax->currentText(), QString("35"));
  for (const auto& [index, last, def] : ranges) {
    d.cbxSwing->setCurrentIndex(index);
    // setCurrentIndex alone does not send activated, which Qt keeps for a choice by the user, so
    // the test sends it to have the ranges refilled.
    emit d.cbxSwing->activated(index);
    EXPECT_EQ(Items(d.cbxMin), Numbers(0, last)) << index;
    EXPECT_EQ(d.cbxMin->currentText(), QString("0"));
    EXPECT_EQ(d.cbxMax->currentText(), def);
  }
}

TEST_F(FltSwingFormTest, AShownLineBuildsTheSameLineAgain) {
  TfrmFltSwing d;
  // The ranges differ from line to line. 252 can be selected only if the boxes are refilled before
  // the bounds are set, as the line before it ends at 10.
  for (const std::string line : {"D|YYYYYYY:号码和值:0-12", "K|nnnYYYY:和尾数:3-10", "K|YnYnYnY:位积和:100-252"}) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  d.SetTeamMask("YnnnnnY");
  // The new mask replaces that of the last line, while its condition stays chosen.
  EXPECT_EQ(d.GetAssistCond(), "位积和:YnnnnnY");
  ASSERT_NE(dynamic_cast<TSwingFilter*>(d.CreateFilter().get()), nullptr);
}

TEST_F(FltSwingFormTest, AMaskWithoutAPositionIsRefusedAndAddAllAddsEachConditionOnce) {
  TfrmFltSwing d;
  d.btnAdd->click();
  // The mask is checked once for the whole run, so add-all gives one message and not one per
  // condition.
  d.btnAddAllItem->click();
  EXPECT_TRUE(d.Lines.empty());
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，请正确设置条件参数！", "对不起，请正确设置条件参数！"}));
  d.SetTeamMask("YYYYYYY");
  d.btnAddAllItem->click();
  // A second click adds nothing, since the lines are already in the list.
  d.btnAddAllItem->click();
  // Each line takes the bounds that stand in the controls, 0-35 from the first condition.
  EXPECT_EQ(d.Lines,
            (std::vector<std::string>{"D|YYYYYYY:号码和值:0-35", "D|YYYYYYY:邻号间距和:0-35", "D|YYYYYYY:极号间距:0-35",
                                      "D|YYYYYYY:位积和:0-35", "D|YYYYYYY:和尾数:0-35"}));
  // The last of the five lines is selected.
  EXPECT_EQ(d.SelectedIndex(), 4);
}

TEST_F(FltSwingFormTest, SetupTakesTheLinesOnOk) {
  TSwingFilter f;
  EXPECT_TRUE(kinddlg::RunSetup<TfrmFltSwing>(f, [](TfrmFltSwing& d) {
    d.SetTeamMask("YYnnnnn");
    d.radKeep->setChecked(true);
    d.btnAdd->click();
    d.btnOK->click();
  }));
  // K comes from radKeep, and condition and bounds are the defaults of a fresh dialog.
  EXPECT_EQ(f.FilterStr, "K|YYnnnnn:号码和值:0-35\r\n");
}

}  // namespace
