// The dialogs of hitshare, hitrun and gapset, opened offscreen through each library's QorOpen
// as the host opens them, with a scripted callback interface: their controls, the lines they
// build and what the libraries judge with them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <fstream>

#include "LocSelect2Frame.h"
#include "plugin_forms.h"
#include "plugin_lib.h"
#include "qor_test.h"
#include "scripted_wrapper.h"

namespace {

// A lottery of 7 digits 0 to 9 whose history-condition generator answers Generated.
class TDigitsWrapper : public TScriptedWrapper {
 public:
  // The base fills the record first; only the code range is then replaced, which gives the digit
  // boxes their values 0 to 9.
  void GetLotteryInfo(TLotteryInfo& info) override {
    TScriptedWrapper::GetLotteryInfo(info);
    info.BaseCodeMin = 0;
    info.BaseCodeMax = 9;
  }
  std::string HisCondCreate(IHisCond* face, const std::string&, int32_t, const std::string&, const std::string&,
                            int32_t) override {
    // Logs the call and keeps the caller's interface, so a test can count calls and then question
    // the dialog through Face.
    Calls.push_back("HisCondCreate");
    Face = face;
    return Generated;
  }
  std::string Generated;
  // Belongs to the dialog that passed it, so it is used only inside the Open callback, while that
  // dialog exists.
  IHisCond* Face = nullptr;
};

// Selects a text as a user would, adding it first when the list lacks it, as with the path of a
// file just written. A missing combo box ends the call before the pointer is used.
void Pick(QWidget& w, const char* combo, const QString& text) {
  auto* c = Child<QComboBox>(w, combo);
  if (!c) return;
  if (c->findText(text) < 0) c->addItem(text);
  c->setCurrentIndex(c->findText(text));
}

class HitFormsTest : public TPluginFormsTest {
 protected:
  // Binary mode keeps the \r\n endings as written. The temporary stream closes at the end of its
  // statement, so the file is complete before a library reads it.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = HomeFile(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  TDigitsWrapper Wrapper;  // outlives the libraries
};

TEST_F(HitFormsTest, HitshareBuildsItsLineAndAnswersOneAfterACancel) {
  // Ten forecasts in all, so one forecast weighs 10 percent; the eight zero lines only fill up the
  // total.
  std::string forecasts = "1234567\r\n1234560\r\n";
  for (int i = 0; i < 8; ++i) forecasts += "0000000\r\n";
  const std::string F = File("f.txt", forecasts);
  // The mask has eight places, for 0 to 7 hits, so ticking 6 and 7 gives nnnnnnYY. The main range,
  // the second range and the file path follow.
  const std::string line = "K|nnnnnnYY:5.0~20.0|0.0~30.0/" + F;
  TLib lib("hitshare");
  ASSERT_TRUE(lib.Loaded());
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "超级分布");
    EXPECT_EQ(d.HelpContext, 1009);
    EXPECT_FALSE(d.btnHisFlt->isVisible());
    EXPECT_FALSE(d.RzButton2->isVisible());
    EXPECT_FALSE(d.btnBatFltAide->isVisible());
    EXPECT_TRUE(d.chkCanSupErr->isVisible());
    EXPECT_EQ(Child<QPushButton>(d, "RzBitBtn1")->text(), "添加投注文件路径");
    auto* min = Child<QLineEdit>(d, "edtMinVal");
    EXPECT_EQ(min->text(), "5.0");
    EXPECT_EQ(Child<QLineEdit>(d, "edtMaxVal")->text(), "20.0");
    EXPECT_FALSE(Child<QLineEdit>(d, "edtErrMinVal")->isVisible());
    EXPECT_EQ(Child<QLineEdit>(d, "edtErrMaxVal")->text(), "30.0");
    EXPECT_EQ(min->maxLength(), 6);
    // validate takes its text and position by reference, hence the named variables. A second
    // decimal point has to be refused while typing.
    QString typed = "1.2.3";
    int pos = 0;
    EXPECT_EQ(min->validator()->validate(typed, pos), QValidator::Invalid);
    typed = "12.5";
    EXPECT_EQ(min->validator()->validate(typed, pos), QValidator::Acceptable);
    // No hit count: a warning and no line.
    Click(d, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), "对不起，请至少选择一个命中场数！");
    EXPECT_TRUE(d.Lines.empty());
    Child<QCheckBox>(d, "grpShot_6")->setChecked(true);
    Child<QCheckBox>(d, "grpShot_7")->setChecked(true);
    Pick(d, "RzComboBox1", QString::fromStdString(F));
    Click(d, "btnAdd");
    EXPECT_EQ(d.Lines, std::vector<std::string>{line});
    // A line back into the controls.
    d.Lines = {"D|nYnnnnnn:1.5~2.5|0.5~9.0/" + HomeFile("g.txt")};
    // Changing Lines alone leaves the controls as they were: the list is rebuilt at row 0 and the
    // click handler is called directly.
    d.RefreshList(0);
    d.lstFilterClick();
    EXPECT_TRUE(Child<QRadioButton>(d, "rdbDel")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(d, "grpShot_1")->isChecked());
    // Ticked earlier in this test, so this shows that loading a line also clears boxes its mask
    // leaves out.
    EXPECT_FALSE(Child<QCheckBox>(d, "grpShot_6")->isChecked());
    EXPECT_EQ(min->text(), "1.5");
    EXPECT_EQ(Child<QLineEdit>(d, "edtErrMinVal")->text(), "0.5");
    EXPECT_EQ(Child<QComboBox>(d, "RzComboBox1")->currentText().toStdString(), HomeFile("g.txt"));
    // Puts the built line back, so that OK hands over the text judged after the dialog closes.
    d.Lines = {line};
    Click(d, "btnOK");
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), line + "\r\n");
  ASSERT_EQ(lib.Prepare(), 1);
  // 1234567 agrees with the first forecast in 7 places and with the second in 6, so each of these
  // hit counts has 10 percent, inside 5.0~20.0. 7654321 agrees with those two only in the middle 4
  // and reaches neither count, so it is dropped.
  EXPECT_EQ(lib.Execute("1234567"), 0);
  EXPECT_EQ(lib.Execute("7654321"), 1);
  // A cancel: still 1, the text as it was.
  accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    // Emptied before closing, so a cancel that still stored the list would show up as a changed
    // text.
    d.Lines.clear();
    Click(d, "btnClose");
  });
  // This library answers 1 after a cancel too, unlike gapset, so only the text tells whether
  // something changed.
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), line + "\r\n");
}

TEST_F(HitFormsTest, HitrunsDefaultLineKeepsEveryBet) {
  const std::string B = File("b.txt", "1200000\r\n1200000\r\n1200000\r\n0000000\r\n1200000\r\n1200000\r\n");
  const std::string line = "K|YYYYYYY:标准命中=0-999/" + B;
  TLib lib("hitrun");
  ASSERT_TRUE(lib.Loaded());
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "连续命中");
    EXPECT_EQ(d.HelpContext, 1020);
    EXPECT_FALSE(d.btnHisFlt->isVisible());
    EXPECT_TRUE(d.RzButton2->isVisible());
    EXPECT_TRUE(d.btnBatFltAide->isVisible());
    auto* warning = Child<QLabel>(d, "lblWarning");
    EXPECT_TRUE(warning->text().startsWith("[警告:不符合玩法的投注结果"));
    EXPECT_TRUE(warning->text().endsWith("以内并单独使用该条件]"));
    auto* loc = Child<TNumLocSelect>(d, "NumLocSelect1");
    EXPECT_EQ(loc->GetMask(), "YYYYYYY");
    EXPECT_EQ(Child<QComboBox>(d, "cbxMin")->currentText(), "0");
    EXPECT_EQ(Child<QComboBox>(d, "cbxMax")->currentText(), "999");
    // One item for each value from 0 to 999.
    EXPECT_EQ(Child<QComboBox>(d, "cbxMax")->count(), 1000);
    EXPECT_EQ(Child<QComboBox>(d, "cbxFilterName")->currentText(), "标准命中");
    EXPECT_FALSE(Child<QWidget>(d, "chkgrpVal")->isVisible());
    Pick(d, "RzComboBox1", QString::fromStdString(B));
    // Only the file has been picked, so the mask, the name and the range in the new line are the
    // dialog's defaults.
    Click(d, "btnAdd");
    EXPECT_EQ(d.Lines, std::vector<std::string>{line});
    // A line back into the controls; its file is added again.
    d.Lines = {"D|YnYnnnn:标准命中=2-5/" + B};
    d.RefreshList(0);
    d.lstFilterClick();
    EXPECT_TRUE(Child<QRadioButton>(d, "rdbDel")->isChecked());
    EXPECT_EQ(loc->GetMask(), "YnYnnnn");
    EXPECT_EQ(Child<QComboBox>(d, "cbxMin")->currentText(), "2");
    EXPECT_EQ(Child<QComboBox>(d, "cbxMax")->currentText(), "5");
    // One item came from Pick and one from loading the line, both with the same path.
    EXPECT_EQ(Child<QComboBox>(d, "RzComboBox1")->count(), 2);
    d.Lines = {line};
    Click(d, "btnOK");
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), line + "\r\n");
  ASSERT_EQ(lib.Prepare(), 1);
  // The file has six lines, so no run of hits can be longer than 6, and 0-999 takes in every
  // possible run, including none.
  for (const char* bet : {"1234567", "1200000", "0000000", "9999999"}) EXPECT_EQ(lib.Execute(bet), 0) << bet;
}

TEST_F(HitFormsTest, GapsetBuildsAnArrangementAndGeneratesFromTheHistory) {
  TLib lib("gapset");
  ASSERT_TRUE(lib.Loaded());
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  // Set before the dialog opens; the wrapper returns it when the generate button asks for lines.
  Wrapper.Generated = "PL:1-1-1-1-1-1-1\r\n";
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "间距组合");
    EXPECT_EQ(d.HelpContext, 1012);
    EXPECT_TRUE(d.btnHisFlt->isVisible());
    EXPECT_TRUE(d.RzButton2->isVisible());
    EXPECT_FALSE(d.btnBatFltAide->isVisible());
    EXPECT_EQ(Child<QPushButton>(d, "RzButton3")->text(), "历史生成");
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(Child<QWidget>(d, ("P" + std::to_string(i)).c_str())->isVisible()) << i;
    auto* ball1 = Child<QComboBox>(d, "cbxBall1");
    EXPECT_EQ(ball1->count(), 11);  // "*" and 0 to 9
    EXPECT_EQ(ball1->currentText(), "*");
    auto* info1 = Child<QLabel>(d, "lblInfo1");
    // The first gap wraps round from the last digit to the first, so seven digits give seven gaps.
    // For 1234567 they are 7-1=6 and then six times 1.
    EXPECT_EQ(info1->text(), "（D7-D1）");
    EXPECT_EQ(Child<QLabel>(d, "lblInfo2")->text(), "（D1-D2）");
    EXPECT_FALSE(info1->isVisible());
    Click(d, "rdbDeletePL");
    // The gap labels belong to the PL form, where each box stands for a fixed pair of digits; they
    // are hidden for ZH.
    EXPECT_TRUE(info1->isVisible());
    Pick(d, "cbxBall1", "6");
    for (int i = 2; i <= 7; ++i) Pick(d, ("cbxBall" + std::to_string(i)).c_str(), "1");
    Click(d, "btnAdd");
    EXPECT_EQ(d.Lines, std::vector<std::string>{"PL:6-1-1-1-1-1-1"});
    // The history analysis explains a draw under the selected line.
    d.RefreshList(0);
    Click(d, "btnHisFlt");
    EXPECT_EQ(Wrapper.Count("HisDataAnalyse"), 1);
    EXPECT_EQ(Wrapper.RangeLine, "PL:6-1-1-1-1-1-1");
    EXPECT_TRUE(Wrapper.ExplainFits);
    EXPECT_EQ(Wrapper.ExplainText, "6 1 1 1 1 1 1");
    // The generator gets the dialog's IHisCond; its lines follow the list.
    Click(d, "RzButton3");
    EXPECT_EQ(Wrapper.Count("HisCondCreate"), 1);
    ASSERT_NE(Wrapper.Face, nullptr);
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"PL:6-1-1-1-1-1-1", "PL:1-1-1-1-1-1-1"}));
    std::string lines;
    // The call yields several lines, of which only the first is compared. It covers the first 3 of
    // 7 gaps of 1234567, which are 6, 1 and 1, and leaves the others as stars.
    Wrapper.Face->WindowConds("1234567", 3, 7, lines);
    EXPECT_EQ(lines.substr(0, lines.find('\r')), "PL:6-1-1-*-*-*-*");
    // Only the seventh place is marked, so only the last gap, between 6 and 7, is written. The
    // result replaces what lines held and has no line ending.
    Wrapper.Face->MaskCond("1234567", "nnnnnnY", lines);
    EXPECT_EQ(lines, "PL:*-*-*-*-*-*-1");
    // Filled beforehand, so the empty result proves that the refusing method clears its output.
    lines = "old";
    Wrapper.Face->TypeCombCond("1234567", "", "", lines);
    EXPECT_EQ(lines, "");
    EXPECT_EQ(Prompt.LastText(), "该过滤条件不支持该生成方式!");
    // A combination line back into the controls.
    d.Lines = {"ZH:*-2-*-*-*-*-0"};
    d.RefreshList(0);
    d.lstFilterClick();
    EXPECT_TRUE(Child<QRadioButton>(d, "rdbDeleteZH")->isChecked());
    // The labels were visible under PL, so loading a ZH line has to switch the form as well as
    // fill the boxes.
    EXPECT_FALSE(info1->isVisible());
    EXPECT_EQ(Child<QComboBox>(d, "cbxBall2")->currentText(), "2");
    EXPECT_EQ(Child<QComboBox>(d, "cbxBall7")->currentText(), "0");
    d.Lines = {"PL:6-1-1-1-1-1-1"};
    Click(d, "btnOK");
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), "PL:6-1-1-1-1-1-1\r\n");
  ASSERT_EQ(lib.Prepare(), 1);
  // The gaps of 1234567 are exactly 6-1-1-1-1-1-1, so the bet is dropped. Ending in 8 makes the
  // first gap 7 and the last 2, so 1234568 stays.
  EXPECT_EQ(lib.Execute("1234567"), 1);
  EXPECT_EQ(lib.Execute("1234568"), 0);
}

TEST_F(HitFormsTest, GapsetWithoutACallbackInterfaceShowsNoRows) {
  // SetWrapper is left out on purpose here: with no interface to ask for the lottery, the dialog
  // has no digit count to build rows from.
  TLib lib("gapset");
  ASSERT_TRUE(lib.Loaded());
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(Child<QWidget>(d, ("P" + std::to_string(i)).c_str())->isVisible()) << i;
    Click(d, "btnAdd");
    // With no rows there are no parts to join, so only the prefix of the default form is left.
    EXPECT_EQ(d.Lines, std::vector<std::string>{"ZH:"});
    Click(d, "RzButton3");
    // Without an interface there is no generator to call, so the click leaves the list as it was.
    EXPECT_EQ(d.Lines, std::vector<std::string>{"ZH:"});
    Click(d, "btnClose");
  });
  // Here a cancel answers 0, where hitshare answers 1.
  EXPECT_EQ(accepted, 0);
  // The fixture's wrapper was never handed to this library, so its call log has to stay empty.
  EXPECT_TRUE(Wrapper.Calls.empty());
}

}  // namespace
