// The dialogs of statband ("限位取值", opened through its library's QorOpen with a scripted
// callback interface) and of tiphits ("命中分布概率过滤" through VaskOpen, and its class linked
// here for the file and input commands).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "FltSetup.h"
#include "LocSelect2Frame.h"
#include "plugin_lib.h"
#include "qor_test.h"
#include "scripted_wrapper.h"
#include "untOpenMD.h"
#include "unt_ChipResult.h"
#include "unt_QorResult.h"

namespace {

QStringList Items(QComboBox* c) {
  QStringList items;
  for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
  return items;
}

// Both ends are included: Range(0, 7) has eight entries.
QStringList Range(int from, int to) {
  QStringList items;
  for (int v = from; v <= to; ++v) items << QString::number(v);
  return items;
}

// The wrapper serves the statband tests. The tiphits ones set none.
class StatbandTiphitsFormsTest : public QorTest {
 protected:
  TScriptedWrapper Wrapper;
};

using TVaskOpen = int32_t (*)(intptr_t);
using TVaskPrepare = int32_t (*)();

}  // namespace

TEST_F(StatbandTiphitsFormsTest, StatbandListsTheStatisticsAndAddsThemAll) {
  TLib lib("statband");
  ASSERT_TRUE(lib.Loaded());
  Wrapper.BaseCodeCount = 7;
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "限位取值");
    EXPECT_EQ(d.HelpContext, 1015);
    auto* names = Child<QComboBox>(d, "cbxFilterName");
    auto* min = Child<QComboBox>(d, "cbxMin");
    auto* max = Child<QComboBox>(d, "cbxMax");
    ASSERT_EQ(names->count(), 21);
    EXPECT_EQ(names->itemText(0), "号码和值");
    EXPECT_EQ(names->itemText(20), "邻号间距和尾");
    // Filling the statistics leaves the bound lists as the form has them.
    EXPECT_EQ(Items(min), Range(0, 21));
    EXPECT_EQ(min->currentText(), "2");
    EXPECT_EQ(max->currentText(), "15");
    EXPECT_TRUE(d.btnHisFlt->isVisible());
    EXPECT_TRUE(d.RzButton2->isVisible());

    Child<QPushButton>(d, "RzButton3")->click();
    ASSERT_EQ(d.Lines.size(), 21u);
    // Each statistic is added with its widest range, so no bet is excluded yet: seven digits of at
    // most 9 sum to 63, and seven positions hold at most 7 odd digits.
    EXPECT_EQ(d.Lines[0], "K|YYYYYYY:号码和值=0-63");
    EXPECT_EQ(d.Lines[1], "K|YYYYYYY:奇号个数=0-7");
    Child<QPushButton>(d, "RzButton3")->click();
    EXPECT_EQ(d.Lines.size(), 21u);  // nothing added twice

    // A line built from the controls: 奇号个数 over the first three positions, 1 to 2, dropped.
    d.Lines.clear();
    // No line is current after this, as the list has just been emptied.
    d.RefreshList(-1);
    names->setCurrentIndex(names->findText("奇号个数"));
    // Choosing a statistic refills both bound lists with its own values. They start at 0, so index
    // 1 below means 1 and index 2 means 2.
    EXPECT_EQ(Items(max), Range(0, 7));
    min->setCurrentIndex(1);
    max->setCurrentIndex(2);
    Child<QRadioButton>(d, "rdbDel")->setChecked(true);
    auto* loc = Child<TNumLocSelect>(d, "NumLocSelect1");
    loc->SetMask("YYYnnnn");
    EXPECT_EQ(d.BuildItem(), "D|YYYnnnn:奇号个数=1-2");
    // The round trip needs the name set before the bounds: the lists still end at 7 for 奇号个数, and
    // the 9 exists only once 号码和值 has refilled them.
    d.ShowItem("K|YYnnnnn:号码和值=3-9");
    EXPECT_EQ(d.BuildItem(), "K|YYnnnnn:号码和值=3-9");
    // OK stores Lines and not the controls, which show the other line at this point.
    d.Lines = {"D|YYYnnnn:奇号个数=1-2"};
    d.btnOK->click();
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), "D|YYYnnnn:奇号个数=1-2\r\n");
  EXPECT_EQ(lib.Prepare(), 1);
  // Only the first three positions count. A D line drops what lies inside its range, so three odd
  // digits are outside 1-2 and stay, while one is inside and goes.
  EXPECT_EQ(lib.Execute("1350000"), 0);  // three odd: kept
  EXPECT_EQ(lib.Execute("1200000"), 1);  // one odd: dropped
}

TEST_F(StatbandTiphitsFormsTest, StatbandAssistantMeasuresTheCurrentLine) {
  TLib lib("statband");
  Wrapper.BaseCodeCount = 7;
  lib.SetWrapper(&Wrapper);
  lib.SetText("K|YYYYYYY:号码和值=10-30\r\nK|YYYYYYY:和值=0-9");
  lib.Open([&](TfrmLibSupFltBase& d) {
    d.RefreshList(0);
    d.btnHisFlt->click();
    EXPECT_EQ(Wrapper.RangeLine, "K|YYYYYYY:号码和值=10-30");
    // The sum of the digits 1 to 7.
    EXPECT_EQ(Wrapper.RangeValue, 28);
    d.RefreshList(1);
    d.btnHisFlt->click();
    // The 28 of the first line must not linger: a name that is not among the statistics measures
    // as 0.
    EXPECT_EQ(Wrapper.RangeValue, 0);  // an unknown name
  });
}

TEST_F(StatbandTiphitsFormsTest, TiphitsDialogBuildsTheConditionVaskPrepareTakes) {
  TLib lib("tiphits");
  ASSERT_TRUE(lib.Loaded());
  lib.SetText("");
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "命中分布概率过滤");
    // "添加" opens the input box.
    QTimer::singleShot(0, [] {
      QWidget* in = QApplication::activeModalWidget();
      ASSERT_NE(in, nullptr);
      Child<QLineEdit>(*in, "edtInput")->setText("1200000");
      Child<QPushButton>(*in, "btnOK")->click();
    });
    // The click opens a second modal window and returns when that closes. The inner timer is set
    // before it for this reason, just as the outer one is set before VaskOpen.
    Child<QPushButton>(*d, "btnAdd")->click();
    EXPECT_EQ(Child<QListWidget>(*d, "lbMVDChip")->count(), 1);
    EXPECT_EQ(Child<QLabel>(*d, "lblMVDInfo")->text(), " 媒体个数： 1");
    auto* chk = Child<QCheckBox>(*d, "chkShot2");
    // The spin boxes are locked until their check box is ticked, so the tick has to come before
    // the values.
    EXPECT_FALSE(Child<QSpinBox>(*d, "edtShot2a")->isEnabled());
    chk->setChecked(true);
    EXPECT_TRUE(Child<QSpinBox>(*d, "edtShot2a")->isEnabled());
    Child<QSpinBox>(*d, "edtShot2a")->setValue(10);
    Child<QSpinBox>(*d, "edtShot2b")->setValue(100);
    Child<QSpinBox>(*d, "edtCanErr2a")->setValue(0);
    Child<QSpinBox>(*d, "edtCanErr2b")->setValue(100);
    Child<QPushButton>(*d, "btnOK")->click();
  });
  EXPECT_EQ(lib.Entry<TVaskOpen>("VaskOpen")(0), 1);
  // The 2 of M2 is the number of the ticked row, followed by its two ranges, edtShot2a to
  // edtShot2b and edtCanErr2a to edtCanErr2b. After TJ each bet is closed by a bar.
  EXPECT_EQ(lib.Text(), "M2(10-100|0-100)TJ1200000|");
  EXPECT_EQ(lib.Entry<TVaskPrepare>("VaskPrepare")(), 1);
}

TEST_F(StatbandTiphitsFormsTest, TiphitsInputRuleAndEmptyList) {
  // A bet is either seven digits in a row or seven parts split by commas; six of either are
  // refused. Repeated digits in a part are merged, so 112 becomes 12. An empty input has its own
  // message, and a refused one leaves the bet empty.
  const struct {
    const char* Text;
    const char* Error;
    const char* Bet;
  } cases[] = {
      {"1,2,3,4,5,6", "您输入的投注复式不正确！请重新输入。", ""},
      {"112,3,4,5,6,7,8", "", "12,3,4,5,6,7,8"},
      {"1234567", "", "1234567"},
      {"123456", "您输入的投注复式不正确！请重新输入。", ""},
      {"", "请输入媒体推荐投注！", ""},
  };
  for (const auto& c : cases) {
    std::string bet;
    EXPECT_EQ(CheckMDChip(c.Text, bet), c.Error) << c.Text;
    EXPECT_EQ(bet, c.Bet) << c.Text;
  }
  TfrmInputMDChip input;
  input.edtInput->setText("1,2,3");
  input.btnOK->click();
  EXPECT_EQ(Prompt.LastText(), "您输入的投注复式不正确！请重新输入。");
  // A refused input is cleared, so the user starts again from an empty edit.
  EXPECT_TRUE(input.edtInput->text().isEmpty());
  input.edtInput->setText("12a,3");  // the edit takes digits and "," only
  // Either outcome will do: the edit refuses the text, or it keeps it and reports it as not
  // acceptable.
  EXPECT_TRUE(input.edtInput->text().isEmpty() || !input.edtInput->hasAcceptableInput());

  // "确定" with no recommended bet: the error box captioned "错误的操作", the dialog stays.
  TfrmFltSetup d;
  QString title, text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    box->accept();
  });
  // The error box holds this click until the timer's function has read and closed it. The texts
  // are copied out there because the box is gone afterwards.
  d.btnOK->click();
  EXPECT_EQ(title, "错误的操作");
  EXPECT_EQ(text, " 对不起，媒体推荐投注不能为空！");
  EXPECT_TRUE(d.Cancelled);
}

TEST_F(StatbandTiphitsFormsTest, TiphitsFilesSaveLoadAndImport) {
  TfrmFltSetup d;
  d.LoadCondition("M2(10-40|5-50)M0(20-60|10-70)E0-12S0-15TJ1234567|0,1,2,3,4,5,6|");
  EXPECT_TRUE(d.chkShot[2]->isChecked());
  EXPECT_EQ(d.edtCanErr1->value(), 0);
  EXPECT_EQ(d.edtCanErr2->value(), 12);  // read as written, not as one digit
  EXPECT_EQ(d.edtCanSupErr2->value(), 15);
  // The bar ends a bet while commas belong to it, so the list has two entries and not eight.
  EXPECT_EQ(d.lblMVDInfo->text(), " 媒体个数： 2");
  // Written back exactly, with M2 still ahead of M0.
  EXPECT_EQ(d.BuildCondition(), "M2(10-40|5-50)M0(20-60|10-70)E0-12S0-15TJ1234567|0,1,2,3,4,5,6|");

  const std::string saved = HomeFile("cond.txt");
  // Stands in for the file dialog, so the menu command runs through without a window.
  d.ChooseSaveFile = [&] { return saved; };
  d.mnuSaveFlt->trigger();
  // The file is GBK, not UTF-8: a title line, then the condition, both ended by CR LF.
  EXPECT_EQ(
      ReadBytes(saved),
      gbk::fromUtf8("vov-分布概率过滤条件:\r\nM2(10-40|5-50)M0(20-60|10-70)E0-12S0-15TJ1234567|0,1,2,3,4,5,6|\r\n"));
  TfrmFltSetup again;
  again.ChooseConditionFile = [&] { return saved; };
  again.mnuLoadFlt->trigger();
  EXPECT_EQ(again.BuildCondition(), d.BuildCondition());

  // "导入": the records of a result file replace the list; a damaged file changes nothing.
  TQorResult r;
  const std::string bets = HomeFile("bets.qor");
  ASSERT_TRUE(r.WriteBinFile(bets, {"7654321", "1111111", "2222222"}));
  d.ChooseLoadFile = [&] { return bets; };
  d.btnLoad->click();
  ASSERT_EQ(d.lbMVDChip->count(), 3);
  EXPECT_EQ(d.lbMVDChip->item(0)->text(), "7654321");
  EXPECT_EQ(d.lblMVDInfo->text(), " 媒体个数： 3");
  d.lbMVDChip->setCurrentRow(1);
  // The row index counts from 0, the label from 1.
  EXPECT_EQ(d.lblMVDInfo->text(), "媒体个数： 3, 当前序号： 2");
  const std::string junk = HomeFile("junk.qor");
  WriteBytes(junk, std::string(32, '\x7f') + "xyz");
  d.ChooseLoadFile = [&] { return junk; };
  d.btnLoad->click();
  // The bets read before are still there, so the list is replaced only after a file has been read
  // successfully.
  EXPECT_EQ(d.lbMVDChip->count(), 3);
  EXPECT_FALSE(Prompt.LastText().empty());
  // Removes the selected row only.
  d.btnDelete->click();
  EXPECT_EQ(d.lbMVDChip->count(), 2);
  d.btnClear->click();
  EXPECT_EQ(d.lbMVDChip->count(), 0);
}
