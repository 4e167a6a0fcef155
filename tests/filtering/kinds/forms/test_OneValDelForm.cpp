// The single-value dialog: its conditions and values, the hidden range, the line it builds
// and shows, the refusal of an empty mask, "全部 =>" and Setup through the dialog table.
#include <string>
#include <vector>

#include "OneValDelForm.h"
#include "kind_dialog_test.h"
#include "kind_form_fixture.h"
#include "unt_SwingFilter.h"

namespace {

using OneValDelFormTest = TKindFormTest;

TEST_F(OneValDelFormTest, SetupOpensTheConditionsAndValues) {
  // The text starts with a tolerance line and one item. The dialog appends to both, so the E line
  // and the old item come back unchanged ahead of the new one.
  TOneValDelFilter f;
  f.FilterStr = "E|0-1\r\nYnYnnnn:重号个数:17";
  EXPECT_TRUE(kinddlg::RunSetup<TfrmOneValDel>(f, [](TfrmOneValDel& d) {
    EXPECT_EQ(d.windowTitle(), QString("单值排除过滤"));
    EXPECT_EQ(d.HelpContext, 474);
    EXPECT_EQ(d.lblItem->text(), QString("排除符合以下条件的单值"));
    EXPECT_EQ(kinddlg::Items(d.cbxItem), kinddlg::Names(OneValDelConds));
    EXPECT_EQ(d.cbxItem->currentIndex(), 0);
    EXPECT_EQ(kinddlg::Items(d.cbxVal), kinddlg::Numbers(0, 500));
    EXPECT_EQ(d.cbxVal->currentText(), QString("2"));
    EXPECT_TRUE(d.cbxVal->isEditable());
    for (QWidget* w : std::vector<QWidget*>{d.cbxMin, d.cbxMax, d.lblRange, d.radDel, d.radKeep, d.btnBatFltAide})
      EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    d.SetTeamMask("YYYYYYY");
    // Only the mask was set, so the new line takes the defaults: first condition 奇号个数 and value 2.
    d.btnAdd->click();
    d.btnOK->click();
  }));
  EXPECT_EQ(f.FilterStr, "E|0-1\r\nYnYnnnn:重号个数:17\r\nYYYYYYY:奇号个数:2\r\n");
  EXPECT_TRUE(f.Prepare());
}

TEST_F(OneValDelFormTest, AShownLineBuildsTheSameLineAgain) {
  TfrmOneValDel d;
  // The value 777 is above the numbers offered in the list (0 to 500), so this line only survives
  // because the value box is editable.
  for (const std::string line :
       {"YnYnnnn:重号个数:17", "nnnnnnY:数字AC值:0", "YYYYYYY:号码和值:63", "YYnnnnn:小号个数:777"}) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  // The last line shown was YYnnnnn:小号个数:777. The assistant's form puts the condition before the
  // mask and leaves out the value.
  EXPECT_EQ(d.GetAssistCond(), "小号个数:YYnnnnn");
  ASSERT_NE(dynamic_cast<TOneValDelFilter*>(d.CreateFilter().get()), nullptr);
}

TEST_F(OneValDelFormTest, AMaskWithoutAPositionIsRefusedAndAddAllAddsEachConditionOnce) {
  TfrmOneValDel d;
  d.btnAdd->click();
  d.btnAddAllItem->click();
  EXPECT_TRUE(d.Lines.empty());
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，请正确设置条件参数！", "对不起，请正确设置条件参数！"}));
  d.SetTeamMask("YYYYYYY");
  // The list starts at 0, so index 3 is the value 3.
  d.cbxVal->setCurrentIndex(3);
  d.btnAddAllItem->click();
  // The second click must add nothing: the list stays at 42 lines, one for each condition, with
  // the last (index 41) selected.
  d.btnAddAllItem->click();
  ASSERT_EQ(d.Lines.size(), 42u);
  EXPECT_EQ(d.Lines.front(), "YYYYYYY:奇号个数:3");
  EXPECT_EQ(d.Lines.back(), "YYYYYYY:重号个数:3");
  EXPECT_EQ(d.SelectedIndex(), 41);
}

}  // namespace
