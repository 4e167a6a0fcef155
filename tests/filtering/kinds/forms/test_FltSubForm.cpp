// The dialogs of 特征串过滤, 差值组合过滤 and 和尾组合: Setup, controls and defaults, the lines
// they build, refuse and show, the explanation of a bet and the assistants they call.
#include "FltSubForm.h"
#include "kind_dialog_test.h"
#include "qor_test.h"
#include "unt_SubFilter.h"

namespace {

using kinddlg::Items;
using kinddlg::RunSetup;

// Sets the bet length to seven, which decides how many position boxes a dialog shows and how long
// its mask is. A test that needs another length changes it before it builds the dialog.
class FltSubFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
  }
  // Removes the two services these tests install, whose lambdas refer to locals of the test.
  void TearDown() override {
    FltDlgServices().FltAssistant = {};
    FltDlgServices().ShowHistory = {};
    QorTest::TearDown();
  }
};

TEST_F(FltSubFormTest, CharacterDialogOffersEveryShortStringAndRefusesBadOnes) {
  TCharacterFilter f;
  const bool ok = RunSetup<TfrmFltCharacter>(f, [](TfrmFltCharacter& d) {
    EXPECT_EQ(d.windowTitle(), QString("特征串过滤"));
    EXPECT_EQ(d.HelpContext, 451);
    EXPECT_FALSE(d.btnHisFlt->isHidden());
    const QStringList items = Items(d.cbxCharacter);
    // Ten single digits and a hundred pairs make 110 strings.
    ASSERT_EQ(items.size(), 110);
    // The strings are in text order, so each digit is followed by its ten pairs: "0" is at index
    // 0, "09" at 10 and "1" at 11.
    EXPECT_EQ(items.mid(0, 3), (QStringList{"0", "00", "01"}));
    EXPECT_EQ(items.mid(10, 3), (QStringList{"09", "1", "10"}));
    EXPECT_EQ(items.back(), QString("99"));
    EXPECT_EQ(Items(d.cbxMin), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(d.cbxMin->currentText(), QString("0"));
    EXPECT_EQ(d.cbxMax->currentText(), QString("2"));
    EXPECT_TRUE(d.rdbDel->isChecked());
    EXPECT_EQ(d.BuildItem(), "D|0:0-2");
    d.btnAddAllItem->click();
    d.btnOK->click();
  });
  EXPECT_TRUE(ok);
  ASSERT_TRUE(f.Prepare());
  // Checked before Lines[1] and Lines[109] are read. Add-all gave each string the same bounds,
  // 0-2.
  ASSERT_EQ(f.Lines.size(), 110u);
  EXPECT_EQ(f.Lines[1], "D|00:0-2");
  EXPECT_EQ(f.Lines[109], "D|99:0-2");

  TfrmFltCharacter d;
  // Empty and blank strings are refused, and so are those with ";", ":" or "|", the characters
  // that divide a condition text.
  for (const char* bad : {"", "  ", "1;2", "1:2", "1|2"}) {
    d.cbxCharacter->setEditText(bad);
    EXPECT_EQ(d.BuildItem(), "") << bad;
  }
  // Each refusal gives one message, and BuildItem returns an empty line with it.
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>(5, "对不起，请正确设置特征串！"));
  // 765 is longer than the strings on offer, but the box is editable and takes it.
  for (const std::string line : {"K|12:1-3", "D|765:0-7"}) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  // The assistant gets the string; its range selects the bounds.
  std::string asked;
  FltDlgServices().FltAssistant = [&](const std::string& name, const std::string& cond, int help) {
    asked = name + "/" + cond + "/" + std::to_string(help);
    return std::string("1-5");
  };
  // A new dialog, built after the service is there, as d was built without it.
  TfrmFltCharacter withAssistant;
  withAssistant.cbxCharacter->setEditText("37");
  withAssistant.btnHisFlt->click();
  EXPECT_EQ(asked, "特征串过滤/37/451");
  EXPECT_EQ(withAssistant.BuildItem(), "D|37:1-5");
}

TEST_F(FltSubFormTest, DifferenceDialogBuildsRefusesAndExplains) {
  TSubFilter f;
  RunSetup<TfrmFltSub>(f, [](TfrmFltSub& d) {
    EXPECT_EQ(d.windowTitle(), QString("差值组合过滤"));
    EXPECT_EQ(d.HelpContext, 468);
    EXPECT_TRUE(d.lblInfo->isHidden());
    EXPECT_TRUE(d.btnBatFltAide->isHidden());
    EXPECT_FALSE(d.btnHisFlt->isEnabled()) << "no history window yet";
    d.btnClose->click();
  });

  // With five positions the boxes from index 5 on are hidden and the mask has five letters.
  QorCtx().CurLotteryInfo.BaseCodeCount = 5;
  TfrmFltSub d;
  EXPECT_FALSE(d.chkSum[4]->isHidden());
  EXPECT_TRUE(d.chkSum[5]->isHidden());
  // The differences run from -9 to 9, so a difference v has its box at index v + 9.
  ASSERT_EQ(d.chkGrpSubItems.size(), 19u);
  EXPECT_EQ(d.chkGrpSubItems.front()->text(), QString("-9"));
  EXPECT_EQ(d.chkGrpSubItems.back()->text(), QString("9"));
  // One position gives no pair to subtract, so the first click is refused for the positions. With
  // two positions the second click fails for the missing difference.
  d.chkSum[0]->setChecked(true);
  d.btnAdd->click();
  d.chkSum[1]->setChecked(true);
  d.btnAdd->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，请选择2个以上号码！", "对不起，请至少选择一个差值！"}));
  EXPECT_TRUE(d.Lines.empty());
  d.btnSelAll->click();
  // All differences but 0 are checked here. The next button turns every check around, which leaves
  // 0 alone.
  d.chkGrpSubItems[9]->setChecked(false);  // "0"
  d.btnUnSel->click();
  EXPECT_EQ(d.BuildItem(), "D|YYnnn:SUB=0");
  // Clears the differences but not the positions, as the mask YYnnn in the next line shows.
  d.btnClearAll->click();
  // Index 8 is -1 and index 12 is 3.
  d.chkGrpSubItems[8]->setChecked(true);
  d.chkGrpSubItems[12]->setChecked(true);
  d.radKeep->setChecked(true);
  EXPECT_EQ(d.BuildItem(), "K|YYnnn:SUB=-1,3");
  d.ShowItem("D|nYYnY:SUB=-9,0,9");
  EXPECT_EQ(d.BuildItem(), "D|nYYnY:SUB=-9,0,9");

  // The current line, the selected one or else the one of the controls, explains a bet.
  d.ShowItem("D|YYYnnnn:SUB=-2");
  std::string text;
  EXPECT_TRUE(d.ItemExplain("1234567", text));
  // Each chosen digit minus each later one: 1-2, 1-3 and 2-3 for the digits 1, 2, 3. The -2 of the
  // line is among them, so the result is true.
  EXPECT_EQ(text, "-1,-2,-1");
  d.ShowItem("D|YYYnnnn:SUB=2");
  // The sign counts: the pairs give -2 but not 2.
  EXPECT_FALSE(d.ItemExplain("1234567", text));
}

TEST_F(FltSubFormTest, DifferenceHistoryNeedsALineAndGetsTheDialogsExplanation) {
  std::vector<std::string> calls;
  IHtml* face = nullptr;
  FltDlgServices().ShowHistory = [&](IHtml* html, const std::string& name, const std::string& line) {
    face = html;
    calls.push_back(name + "/" + line);
  };
  TfrmFltSub d;
  ASSERT_TRUE(d.btnHisFlt->isEnabled());
  // Nothing is selected and the controls form no line yet, so the click gives a message and opens
  // no history.
  d.btnHisFlt->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"请先设置一个过滤条件或在右侧过滤条件窗体进行选择!"}));
  // The line is only in the controls and was not added to the list, which is enough for the
  // history.
  d.ShowItem("K|YYnnnnn:SUB=1");
  d.btnHisFlt->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"差值组合过滤/K|YYnnnnn:SUB=1"}));
  // The cast converts the dialog to its IHtml base, so that both pointers have the same type and
  // address.
  EXPECT_EQ(face, static_cast<IHtml*>(&d));
}

TEST_F(FltSubFormTest, SumTailDialogWritesTheDigitsTogether) {
  TSumEndFilter f;
  RunSetup<TfrmFltSumEnd>(f, [](TfrmFltSumEnd& d) {
    EXPECT_EQ(d.windowTitle(), QString("和尾组合"));
    EXPECT_EQ(d.HelpContext, 472);
    d.btnClose->click();
  });

  TfrmFltSumEnd d;
  ASSERT_EQ(d.chkGrpSubItems.size(), 10u);
  EXPECT_EQ(d.chkGrpSubItems[9]->text(), QString("9"));
  for (int i : {0, 1, 2}) d.chkSum[static_cast<size_t>(i)]->setChecked(true);
  // Three positions are chosen but no tail digit, so nothing is added.
  d.btnAdd->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，请至少选择一个和尾值！"}));
  for (int i : {0, 3, 6}) d.chkGrpSubItems[static_cast<size_t>(i)]->setChecked(true);
  // Tails are single digits and need no comma: 0, 3 and 6 become 036.
  EXPECT_EQ(d.BuildItem(), "D|YYYnnnn:SE=036");
  // The assistant gets the positions only, not the chosen tails.
  EXPECT_EQ(d.GetAssistCond(), "和尾数:YYYnnnn");
  d.ShowItem("K|nnnnYYY:SE=159");
  EXPECT_EQ(d.BuildItem(), "K|nnnnYYY:SE=159");
  std::string asked;
  FltDlgServices().FltAssistant = [&](const std::string& name, const std::string& cond, int help) {
    asked = name + "/" + cond + "/" + std::to_string(help);
    return std::string("1-2");
  };
  TfrmFltSumEnd withAssistant;
  // One position is enough to ask the assistant, and no tail has to be chosen.
  withAssistant.chkSum[0]->setChecked(true);
  withAssistant.btnHisFlt->click();
  EXPECT_EQ(asked, "和尾组合/和尾数:Ynnnnnn/472");
}

}  // namespace
