// The residue plug-ins' dialogs, opened offscreen through each library's QorOpen as the host
// opens them, with a scripted callback interface: the library dialog base (caption, hidden
// simulate page, menu, the assistant buttons) and the lines the dialogs build.
#include <dlfcn.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "ItemGroups.h"
#include "LibSupFltBaseForm.h"
#include "plugin_forms.h"
#include "plugin_lib.h"
#include "qor_test.h"
#include "scripted_wrapper.h"
#include "unt_Filter_Dll.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace {

// Ticks the boxes named prefix_number and leaves the others as they are, so ticks add up over
// calls: {1} and later {3, 5, 7} make 1357. A name that finds no box is skipped here, and only the
// line built afterwards would show it.
void Check(QWidget& w, const std::string& prefix, std::initializer_list<int> items) {
  for (int i : items) {
    if (auto* b = Child<QCheckBox>(w, (prefix + "_" + std::to_string(i)).c_str())) b->setChecked(true);
  }
}

// Returns a copy, so a comparison works on the lines as they stand at that moment.
std::vector<std::string> Lines(TfrmLibSupFltBase& d) {
  return d.Lines;
}

// gtest builds a new fixture for each test, so the call counts of Wrapper start from zero in each
// one. Within a test they run on over all libraries given this wrapper.
class ResidueFormsTest : public TPluginFormsTest {
 protected:
  TScriptedWrapper Wrapper;
};

TEST_F(ResidueFormsTest, RemnantBuildsItsLineThroughTheLibraryBase) {
  TLib lib("remnant");
  ASSERT_TRUE(lib.Loaded());
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "余数个数");
    EXPECT_EQ(d.HelpContext, 1006);
    EXPECT_FALSE(d.pageFlt->isTabVisible(1));
    EXPECT_EQ(d.pageFlt->currentIndex(), 0);
    QStringList items;
    int separators = 0;
    // The comma expression ends in 0 so that both arms of the conditional are int. Separators are
    // counted apart, which keeps them out of the list of captions.
    for (QAction* a : d.pmFilter->actions()) a->isSeparator() ? ++separators : (items << a->text(), 0);
    EXPECT_EQ(items, QStringList({"全条件选定", "全条件取消", "更换为滤除", "更换为保留", "文本导入(慎用)", "过滤助手",
                                  "容错助手"}));
    EXPECT_EQ(separators, 3);
    EXPECT_TRUE(d.btnHisFlt->isVisible());
    EXPECT_TRUE(d.RzButton2->isVisible());
    EXPECT_EQ(d.RzButton2->text(), "容错助手");
    // The library's record was never filled: no test bet.
    EXPECT_EQ(d.edtAChip->text(), "");
    EXPECT_TRUE(Child<QWidget>(d, "fraShotCount1")->isVisible());
    EXPECT_FALSE(Child<QWidget>(d, "cbxMin")->isVisible());
    EXPECT_FALSE(d.lblInfo->isVisible());

    // An empty list: only the warning, the host is not asked.
    Click(d, "btnBatFltAide");
    EXPECT_EQ(Prompt.LastText(), "对不起，当前过滤条件为空！");
    EXPECT_EQ(Wrapper.Count("BatFltSet"), 0);

    auto* div = Child<TRadioGroup>(d, "rdgDiv");
    EXPECT_EQ(div->Text(), "10");
    // One remainder is too few for a line, so the add is refused with a prompt. The tick survives
    // the refusal and becomes the 1 of 1357 below.
    Check(d, "chkgMod", {1});
    Click(d, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), "对不起，请先选择2个以上的余数组合！");
    EXPECT_TRUE(Lines(d).empty());
    Check(d, "chkgMod", {3, 5, 7});
    Check(d, "chkValue", {2, 3});
    EXPECT_TRUE(Child<QRadioButton>(d, "rdbKeep")->isChecked());
    Click(d, "btnAdd");
    // The parts of the line come from the controls in order: K from rdbKeep, the divisor 10 from
    // rdgDiv, the ticked remainders 1357, then the allowed counts 2,3.
    EXPECT_EQ(Lines(d), std::vector<std::string>{"K|10/1357:2,3"});
    Click(d, "btnOK");
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), "K|10/1357:2,3\r\n");
  ASSERT_EQ(lib.Prepare(), 1);
  // Execute answers 1 for a dropped bet and 0 for a kept one. By 10, 1234567 has four digits with
  // remainder 1, 3, 5 or 7, which is outside 2,3; 1300000 has two, which is inside.
  EXPECT_EQ(lib.Execute("1234567"), 1);
  EXPECT_EQ(lib.Execute("1300000"), 0);
  // The lottery record is fetched once, although the dialog, Prepare and two Execute calls have
  // all run by now.
  EXPECT_EQ(Wrapper.Count("GetLotteryInfo"), 1);
}

TEST_F(ResidueFormsTest, TheAssistantButtonsGoThroughTheCallbackInterface) {
  TLib lib("remnant");
  ASSERT_TRUE(lib.Loaded());
  lib.SetWrapper(&Wrapper);
  // Given without a line end, unlike the text OK writes. This lets the last check of the test tell
  // an untouched text from a rewritten one.
  lib.SetText("K|10/1357:2,3");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    // The host's batch dialog cancelled: the result record stays empty, nothing is rewritten.
    Click(d, "btnBatFltAide");
    EXPECT_EQ(Wrapper.Count("BatFltSet"), 1);
    EXPECT_EQ(Lines(d), std::vector<std::string>{"K|10/1357:2,3"});
    EXPECT_TRUE(Prompt.Shown.empty());
    // With draws (present numbers 2, 2 and 4) the counts are rewritten.
    Wrapper.BatDraws = {"1300000", "1500000", "1234567"};
    Click(d, "btnBatFltAide");
    EXPECT_EQ(Prompt.LastText(), "批量过滤助手完成，本次成功更新 1 条过滤条件的参数值！");
    // The new list holds each count found among the draws once: 2, 2 and 4 give 2,4. The old 3
    // goes, as no draw had it.
    EXPECT_EQ(Lines(d), std::vector<std::string>{"K|10/1357:2,4"});
    // The tolerance assistant gets a filter prepared on the lines, under the dialog's caption.
    Click(d, "RzButton2");
    EXPECT_EQ(Wrapper.Count("ErrAssistant"), 1);
    EXPECT_EQ(Wrapper.ErrName, "余数个数");
    EXPECT_EQ(Wrapper.ErrHelp, 0);
    EXPECT_EQ(Wrapper.ErrFilterName, "余数个数");
    // The filter text is the rewritten line, not the 2,3 the library was opened with, so the
    // assistant works on the dialog's present state.
    EXPECT_EQ(Wrapper.ErrFilterStr, "K|10/1357:2,4\r\n");
    EXPECT_EQ(Wrapper.ErrValue, 0);  // 4 present, now allowed
    // The filter assistant charts the selected line's value.
    d.RefreshList(0);
    Click(d, "btnHisFlt");
    EXPECT_EQ(Wrapper.Count("HisDataRange"), 1);
    EXPECT_EQ(Wrapper.RangeName, "余数个数");
    EXPECT_EQ(Wrapper.RangeLine, "K|10/1357:2,4");
    // The digits 1, 3, 5 and 7 of 1234567 make the 4.
    EXPECT_EQ(Wrapper.RangeValue, 4);
    // The menu's 容错助手 clicks the button.
    for (QAction* a : d.pmFilter->actions())
      if (a->text() == "容错助手") a->trigger();
    EXPECT_EQ(Wrapper.Count("ErrAssistant"), 2);
    Click(d, "RzButton1");
    EXPECT_EQ(d.edtAChip->text(), "1234567");
    // A failing host window: the draw picker's is reported, the batch dialog's ends the click.
    Wrapper.Throw = true;
    Click(d, "RzButton1");
    EXPECT_EQ(Prompt.LastText(), "调用开奖数据窗体出现异常,错误位于插件基类窗体-376-line");
    // The prompt of the draw picker would still be the last text after the next click, so LastText
    // cannot show that the batch dialog stayed silent. The number of prompts can.
    const size_t shown = Prompt.Shown.size();
    Click(d, "btnBatFltAide");
    EXPECT_EQ(Prompt.Shown.size(), shown);
    EXPECT_EQ(Lines(d), std::vector<std::string>{"K|10/1357:2,4"});
    Click(d, "btnClose");
  });
  EXPECT_EQ(accepted, 0);
  // btnClose answers 0 and discards the edited lines: the dialog held 2,4 by then, while the
  // library still has 2,3.
  EXPECT_EQ(lib.Text(), "K|10/1357:2,3");
}

TEST_F(ResidueFormsTest, WithoutACallbackInterfaceNothingIsCalledAndNoSettingIsWritten) {
  // The settings file may or may not exist beforehand, so both its existence and its bytes are
  // noted. The bytes are read and compared only if it was there.
  const std::filesystem::path ini = HomeFile("qor.ini");
  const bool existed = std::filesystem::exists(ini);
  const std::string before = existed ? ReadBytes(ini) : std::string();
  TLib lib("needresidue");
  ASSERT_TRUE(lib.Loaded());
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "必选余数");
    EXPECT_FALSE(Child<QWidget>(d, "fraShotCount1")->isVisible());
    EXPECT_TRUE(d.lblInfo->isVisible());
    EXPECT_EQ(Child<QComboBox>(d, "cbxMin")->currentText(), "1");
    EXPECT_EQ(Child<QComboBox>(d, "cbxMax")->currentText(), "5");
    Check(d, "chkgMod", {1, 3});
    Click(d, "btnAdd");
    // This dialog's line has no K or D in front and gives a range from cbxMin to cbxMax in place
    // of a list of counts.
    EXPECT_EQ(Lines(d), std::vector<std::string>{"10/13:1-5"});
    // Each of these clicks has to leave the line alone and raise no prompt when no interface was
    // set.
    for (const char* button : {"btnBatFltAide", "RzButton2", "btnHisFlt", "RzButton1", "btnHelp"}) Click(d, button);
    EXPECT_EQ(Lines(d), std::vector<std::string>{"10/13:1-5"});
    EXPECT_TRUE(Prompt.Shown.empty());
    // A line loaded back into the controls.
    d.Lines = {"4/02:2-3"};
    // Lines was assigned directly, so the list has to be refreshed and row 0 made current before
    // lstFilterClick can load it into the controls.
    d.RefreshList(0);
    d.lstFilterClick();
    EXPECT_EQ(Child<TRadioGroup>(d, "rdgDiv")->Text(), "4");
    EXPECT_TRUE(Child<QCheckBox>(d, "chkgMod_2")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(d, "chkgMod_1")->isChecked());
    EXPECT_EQ(Child<QComboBox>(d, "cbxMax")->currentText(), "3");
    // The controls still show 4/02:2-3 here. OK stores Lines and not the controls, as the text
    // below proves.
    d.Lines = {"10/13:1-5"};
    Click(d, "btnOK");
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), "10/13:1-5\r\n");
  // The fixture's wrapper was never handed to this library, so any call recorded in it would be
  // wrong.
  EXPECT_TRUE(Wrapper.Calls.empty());
  EXPECT_EQ(std::filesystem::exists(ini), existed);
  if (existed) {
    EXPECT_EQ(ReadBytes(ini), before);
  }
}

TEST_F(ResidueFormsTest, PlaceremainShowsTheHostsPositionsAndBuildsItsLine) {
  {
    // A library that never got the lottery record shows no rows and only the count 0.
    TLib lib("placeremain");
    ASSERT_TRUE(lib.Loaded());
    lib.SetText("K|9/1,,,,,,:1");
    EXPECT_EQ(lib.Open([&](TfrmLibSupFltBase& d) {
      EXPECT_EQ(d.windowTitle(), "定位余数");
      EXPECT_EQ(d.HelpContext, 1018);
      // isHidden asks about the row's own hidden flag, while isVisible would also be false because
      // of a hidden parent.
      for (int i = 1; i <= 7; ++i) EXPECT_TRUE(Child<QWidget>(d, ("lstMod" + std::to_string(i)).c_str())->isHidden());
      auto* counts = Child<TCheckGroup>(d, "chkgrpVal");
      EXPECT_EQ(counts->Count(), 1);
      EXPECT_EQ(counts->ItemText(0), "0");
    }),
              1);  // answers 1 after a cancel
    EXPECT_EQ(lib.Text(), "K|9/1,,,,,,:1");
  }
  // The first TLib ended with the block above. This one gets the wrapper before it opens, which is
  // what brings the seven rows and the counts 0 to 7.
  TLib lib("placeremain");
  ASSERT_TRUE(lib.Loaded());
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(Child<QWidget>(d, ("lstMod" + std::to_string(i)).c_str())->isHidden());
    EXPECT_EQ(Child<TCheckGroup>(d, "chkgrpVal")->Count(), 8);
    EXPECT_EQ(Child<QComboBox>(d, "cbxDiv")->currentText(), "9");
    EXPECT_EQ(d.edtAChip->text(), "1234567");
    // Only a count is ticked, so the add fails for want of a remainder. The 2 stays ticked and
    // joins the 3 in the line below.
    Check(d, "chkgrpVal", {2});
    Click(d, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), "对不起，请至少选择一个余数值！");
    Check(d, "lstMod1", {1, 3, 5});
    Check(d, "lstMod2", {0, 2, 4});
    Check(d, "lstMod7", {9});
    Check(d, "chkgrpVal", {3});
    Click(d, "btnAdd");
    // Between the slash and the colon stands one field per position, split by commas. Positions 3
    // to 6 have nothing ticked and leave empty fields, which keeps the 9 in seventh place.
    EXPECT_EQ(Lines(d), std::vector<std::string>{"K|9/135,024,,,,,9:2,3"});
    // Loaded back, then dropping the counts warns.
    d.lstFilterClick();
    // Only three fields are given: 1 for position 1, none for position 2 and 2 for position 3.
    // Ticks from the line shown before must go, in the rows as well as in the counts.
    d.ShowItem("D|5/1,,2:0,4");
    EXPECT_TRUE(Child<QRadioButton>(d, "radDelete")->isChecked());
    EXPECT_EQ(Child<QComboBox>(d, "cbxDiv")->currentText(), "5");
    EXPECT_TRUE(Child<QCheckBox>(d, "lstMod3_2")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(d, "lstMod1_3")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(d, "chkgrpVal_4")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(d, "chkgrpVal_2")->isChecked());
    // The remainders stay ticked, so it is the missing counts that cause this refusal.
    Child<TCheckGroup>(d, "chkgrpVal")->CheckAll(false);
    Click(d, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), "对不起，请至少选择一个以上保留值！");
    d.RefreshList(0);
    Click(d, "btnHisFlt");
    EXPECT_EQ(Wrapper.RangeName, "定位余数");
    // On 1234567 the 1 fits 135 and the 2 fits 024, while the 7 does not fit the last field, so
    // two positions match. The measured line is the one in the list, not the D line last shown in
    // the controls.
    EXPECT_EQ(Wrapper.RangeValue, 2);
    Click(d, "btnOK");
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), "K|9/135,024,,,,,9:2,3\r\n");
  ASSERT_EQ(lib.Prepare(), 1);
  // Two matching positions are within 2,3 and keep 1234567. 9999999 does not reach two and is
  // dropped.
  EXPECT_EQ(lib.Execute("1234567"), 0);
  EXPECT_EQ(lib.Execute("9999999"), 1);
  EXPECT_EQ(Wrapper.Count("GetLotteryInfo"), 1);
}

TEST_F(ResidueFormsTest, OpenCloseUnloadReloadOpen) {
  for (int round = 0; round < 2; ++round) {
    for (const char* name : {"remnant", "needresidue", "placeremain"}) {
      // Made inside the loop, so each library is let go before the next name and opened anew in
      // the second round, with the same wrapper throughout.
      TLib lib(name);
      ASSERT_TRUE(lib.Loaded()) << name;
      lib.SetWrapper(&Wrapper);
      lib.SetText("");
      // The answer is ignored because it differs: after a cancel remnant gives 0 and placeremain
      // gives 1.
      lib.Open([](TfrmLibSupFltBase& d) { Click(d, "btnClose"); });
    }
  }
}

}  // namespace
