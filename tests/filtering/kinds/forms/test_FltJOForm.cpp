// The parity dialog: its conditions and buttons, the line it builds and shows, "全部 =>" and
// Setup through the dialog table.
#include <string>
#include <vector>

#include "FltJOForm.h"
#include "kind_dialog_test.h"
#include "kind_form_fixture.h"
#include "unt_SwingFilter.h"

namespace {

using FltJOFormTest = TKindFormTest;

// The E line of the text goes to the tolerance controls and not into the list, so d.Lines holds
// just the K line. On OK it is written in front of the list again.
TEST_F(FltJOFormTest, SetupOpensTheConditionsAndTakesTheLinesOnOk) {
  TJOFilter f;
  f.FilterStr = "E|0-0\r\nK|位积和:0";
  EXPECT_TRUE(kinddlg::RunSetup<TfrmFltJO>(f, [](TfrmFltJO& d) {
    EXPECT_EQ(d.windowTitle(), QString("奇偶过滤"));
    EXPECT_EQ(d.HelpContext, 470);
    EXPECT_EQ(kinddlg::Items(d.cbxSelItem), kinddlg::Names(JOConds));
    EXPECT_EQ(d.cbxSelItem->currentIndex(), 0);
    EXPECT_TRUE(d.radJS->isChecked());
    EXPECT_TRUE(d.radDel->isChecked());
    EXPECT_EQ(d.radDel->text(), QString("滤除　符合条件的投注"));
    EXPECT_TRUE(d.btnBatFltAide->isHidden());
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|位积和:0"}));
    // With the controls untouched the new line takes the first condition, D for radDel and 1 for
    // radJS.
    d.btnAdd->click();
    d.btnOK->click();
  }));
  // Each line ends in CRLF now, also the loaded one that came without it.
  EXPECT_EQ(f.FilterStr, "E|0-0\r\nK|位积和:0\r\nD|号码和值:1\r\n");
  EXPECT_TRUE(f.Prepare());
}

TEST_F(FltJOFormTest, AShownLineBuildsTheSameLineAgain) {
  std::vector<std::string> asked;
  FltDlgServices().FltAssistant = [&](const std::string& name, const std::string& cond, int) {
    asked.push_back(name + " " + cond);
    return std::string("1-2");
  };
  TfrmFltJO d;
  for (const std::string line : {"K|位积和:0", "D|2路和值:1", "K|奇号和值:1", "D|极号间距:0"}) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  // The parity lines carry no position mask, yet the condition for the assistant is a mask with
  // all seven positions set.
  EXPECT_EQ(d.GetAssistCond(), "YYYYYYY");
  d.btnHisFlt->click();
  // The question joins the condition of the line shown last and the mask with a colon.
  EXPECT_EQ(asked, (std::vector<std::string>{"奇偶过滤 极号间距:YYYYYYY"}));
  EXPECT_EQ(d.BuildItem(), "D|极号间距:0") << "the assistant's answer is not used";
}

TEST_F(FltJOFormTest, AddAllAddsOneLinePerCondition) {
  TfrmFltJO d;
  d.radOS->setChecked(true);
  d.btnAddAllItem->click();
  // An ASSERT, because front() and back() on an empty list would be undefined.
  ASSERT_EQ(d.Lines.size(), 17u);
  // radOS puts 0 after the colon where radJS puts 1.
  EXPECT_EQ(d.Lines.front(), "D|号码和值:0");
  EXPECT_EQ(d.Lines.back(), "D|位积和:0");
  // The line added last is selected, index 16 of 17.
  EXPECT_EQ(d.SelectedIndex(), 16);
}

}  // namespace
