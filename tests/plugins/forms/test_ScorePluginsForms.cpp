// The dialogs of digitclass, pairscore, oddspoints, totalset and patternkind, opened through
// their libraries' QorOpen with a scripted callback interface, and the score frames and code
// pickers of the code score dialogs (linked here).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>

#include "CodeGradeFrames.h"
#include "ItemGroups.h"
#include "plugin_lib.h"
#include "qor_test.h"
#include "scripted_wrapper.h"

namespace {

// The background a level label takes once it holds codes.
const QColor SkyBlue(0xA6, 0xCA, 0xF0);

// findText gives -1 for an unknown text, which would silently empty the box, hence the assertion.
// It ends only this helper; the calling test goes on.
void Select(QComboBox* c, const char* text) {
  c->setCurrentIndex(c->findText(text));
  ASSERT_GE(c->currentIndex(), 0) << text;
}

// The temporary byte array behind constData lives until the whole expression ends, so the name
// stays valid for the lookup.
TClickLabel* Level(QWidget& d, int level) {
  return Child<TClickLabel>(d, QString("lblCode%1").arg(level).toUtf8().constData());
}

// Pictures of the dialogs for a look by eye, only when QOR_SHOTS names a folder.
void SaveShot(QWidget& w, const char* name) {
  // With the variable unset getenv returns null and no picture is taken, so a normal run writes no
  // files.
  if (const char* dir = std::getenv("QOR_SHOTS")) w.grab().save(QString("%1/%2.png").arg(dir, name));
}

// Each test gets its own wrapper, so the answers a test scripts into it do not reach the next one.
class ScorePluginsFormsTest : public QorTest {
 protected:
  TScriptedWrapper Wrapper;
};

}  // namespace

TEST_F(ScorePluginsFormsTest, DigitclassBuildsAndShowsItsLine) {
  TLib lib("digitclass");
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "号码组合过滤");
    EXPECT_EQ(d.HelpContext, 1007);
    EXPECT_FALSE(d.btnHisFlt->isVisible());
    EXPECT_TRUE(d.RzButton2->isVisible());
    auto* js = Child<QComboBox>(d, "cbxJs");
    EXPECT_EQ(js->count(), 10);
    EXPECT_EQ(js->currentText(), "*");
    Select(js, "4");
    Select(Child<QComboBox>(d, "cbxZs"), "5");
    d.btnAdd->click();
    ASSERT_EQ(d.Lines.size(), 1u);
    // The three boxes are written one after the other: 4 from cbxJs, the untouched * from cbxDs
    // and 5 from cbxZs.
    EXPECT_EQ(d.Lines[0], "K|4*5");
    // The assistant is reached from the list menu.
    d.RefreshList(0);
    Child<QAction>(d, "actFltAssist")->trigger();
    EXPECT_EQ(Wrapper.RangeLine, "K|4*5");
    EXPECT_TRUE(Wrapper.ExplainFits);
    // The numbers are those of 1234567: four odd digits, three from 5 up, and five in the last
    // class, which therefore counts 1 along with 2, 3, 5 and 7. That fits 4*5, as * accepts the 3.
    EXPECT_EQ(Wrapper.ExplainText, "奇号/大号/质号:435");
    d.ShowItem("D|1");
    EXPECT_TRUE(Child<QRadioButton>(d, "rdbDel")->isChecked());
    EXPECT_EQ(js->currentText(), "1");
    // The short line D|1 has a value for the first box only. The others are left with no choice at
    // all, not with *.
    EXPECT_EQ(Child<QComboBox>(d, "cbxDs")->currentIndex(), -1);
    d.ShowItem("K|4*5");
    SaveShot(d, "digitclass");
    d.btnOK->click();
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), "K|4*5\r\n");
  ASSERT_EQ(lib.Prepare(), 1);
  // 1234567 has the four odd digits the line asks for and is kept. 2468024 has none and is
  // dropped.
  EXPECT_EQ(lib.Execute("1234567"), 0);
  EXPECT_EQ(lib.Execute("2468024"), 1);
  // A cancel still answers 1 and keeps the text.
  EXPECT_EQ(lib.Open([](TfrmLibSupFltBase& d) { d.btnClose->click(); }), 1);
  EXPECT_EQ(lib.Text(), "K|4*5\r\n");
}

TEST_F(ScorePluginsFormsTest, PairscoreScoresCodesPickedForALevel) {
  TLib lib("pairscore");
  // With seven positions a bet has six neighbouring pairs, and six times the top level 100 is the
  // 600 at the end of cbxMax.
  Wrapper.BaseCodeCount = 7;
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "二码概率积分");
    EXPECT_EQ(d.HelpContext, 1019);
    EXPECT_TRUE(d.btnHisFlt->isVisible());
    auto* type = Child<QComboBox>(d, "FilterType");
    EXPECT_EQ(type->currentText(), "直选");
    auto* min = Child<QComboBox>(d, "cbxMin");
    auto* max = Child<QComboBox>(d, "cbxMax");
    EXPECT_EQ(max->itemText(max->count() - 1), "600");
    EXPECT_EQ(min->currentText(), "2");
    EXPECT_EQ(max->currentText(), "48");
    auto* pool = Child<QLineEdit>(d, "edtCode0");
    EXPECT_TRUE(pool->text().startsWith("00 01 02"));
    EXPECT_TRUE(pool->text().endsWith("98 99"));
    EXPECT_TRUE(Level(d, 100)->isVisible());

    // Level 3 takes 12 and 23 through the picker.
    QTimer::singleShot(0, [] {
      // The picker is the library's own class: reached by its children's names.
      QWidget* p = QApplication::activeModalWidget();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->windowTitle(), "选择二码");
      EXPECT_EQ(p->findChildren<TClickLabel*>().size(), 100);
      SaveShot(*p, "pairscore_picker");
      // The signal is emitted directly, which stands for a mouse click on the label.
      emit Child<TClickLabel>(*p, "lblCode12")->clicked();
      emit Child<TClickLabel>(*p, "lblCode23")->clicked();
      Child<QPushButton>(*p, "btnOK")->click();
    });
    // The picker is modal, so this emit returns only after it has closed. The timer had to be set
    // first: its function runs inside the picker's own event loop, and without it nothing would
    // press OK.
    emit Level(d, 3)->clicked();
    EXPECT_EQ(Level(d, 3)->palette().color(QPalette::Window), SkyBlue);
    EXPECT_NE(Level(d, 4)->palette().color(QPalette::Window), SkyBlue);
    EXPECT_EQ(Level(d, 3)->toolTip(), "12 23");
    // A code belongs to one level at a time, so picking 12 for level 3 takes it out of the pool.
    // Blanks between the codes keep the search from matching across two of them.
    EXPECT_FALSE(pool->text().contains("12"));
    Select(min, "6");
    Select(max, "6");
    d.btnAdd->click();
    ASSERT_EQ(d.Lines.size(), 1u);
    EXPECT_TRUE(d.Lines[0].starts_with("直选:0=00 01 02 03 04 05 06 07 08 09 10 11 13 14")) << d.Lines[0];
    // Levels without codes are written too, as an empty entry, so the line always runs from 0, the
    // pool, to 100.
    EXPECT_NE(d.Lines[0].find(",2=,3=12 23,4=,"), std::string::npos);
    EXPECT_TRUE(d.Lines[0].ends_with(",100=:6-6"));
    // The range assistant measures the current line on 1234567.
    d.RefreshList(0);
    d.btnHisFlt->click();
    // 1234567 contains the pairs 12 and 23, each worth 3, so the score is 6.
    EXPECT_EQ(Wrapper.RangeValue, 6);

    // "条件生成": an empty table adds nothing; a table adds a line with it.
    auto* gen = Child<QPushButton>(d, "RzButton3");
    EXPECT_EQ(gen->text(), "条件生成");
    // StatCond is still empty here, so the wrapper is asked once but the list stays as it was.
    gen->click();
    EXPECT_EQ(Wrapper.StatCondCalls, 1);
    EXPECT_EQ(d.Lines.size(), 1u);
    Wrapper.StatCond = "0=,5=45";
    gen->click();
    ASSERT_EQ(d.Lines.size(), 2u);
    // The generator supplies only the table in the middle. The type in front and the range 6-6
    // behind come from the controls.
    EXPECT_EQ(d.Lines[1], "直选:0=,5=45:6-6");
    // Takes the generated line away again so that OK stores only the first one, on which the two
    // Execute results below rest.
    d.Lines.pop_back();
    SaveShot(d, "pairscore");
    d.btnOK->click();
  });
  EXPECT_EQ(accepted, 1);
  ASSERT_EQ(lib.Prepare(), 1);
  EXPECT_EQ(lib.Execute("1234567"), 0);
  // The pairs are ordered: 7654321 has 32 and 21 but neither 23 nor 12, scores 0 and falls outside
  // 6-6.
  EXPECT_EQ(lib.Execute("7654321"), 1);
}

TEST_F(ScorePluginsFormsTest, OddspointsSizesItsListsFromThePositions) {
  TLib lib("oddspoints");
  // Three positions with ten digits each give 30 codes and 30 levels, and three hits at level 30
  // give the highest score, 90.
  Wrapper.BaseCodeCount = 3;
  lib.SetWrapper(&Wrapper);
  lib.SetText("5=11 22:10-10");
  lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "概率积分");
    EXPECT_EQ(d.HelpContext, 1014);
    // These two controls belong to pairscore's dialog, so here the search has to come back null.
    EXPECT_EQ(d.findChild<QComboBox*>("FilterType"), nullptr);
    EXPECT_EQ(d.findChild<QPushButton*>("RzButton3"), nullptr);
    auto* max = Child<QComboBox>(d, "cbxMax");
    EXPECT_EQ(max->itemText(max->count() - 1), "90");
    EXPECT_TRUE(Level(d, 30)->isVisible());
    EXPECT_FALSE(Level(d, 31)->isVisible());
    auto* pool = Child<QLineEdit>(d, "edtCode0");
    // The first digit of a code is the position, the second the digit drawn there: 10 to 19 for
    // position 1, up to 39 for position 3.
    EXPECT_TRUE(pool->text().startsWith("10 11"));
    EXPECT_TRUE(pool->text().endsWith("38 39"));
    QTimer::singleShot(0, [] {
      QWidget* p = QApplication::activeModalWidget();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->windowTitle(), "选号");
      // isVisibleTo leaves the state of the picker itself out of the question and tells only
      // whether the label was hidden within it.
      EXPECT_TRUE(Child<TClickLabel>(*p, "lblCode39")->isVisibleTo(p));
      EXPECT_FALSE(Child<TClickLabel>(*p, "lblCode40")->isVisibleTo(p));
      SaveShot(*p, "oddspoints_picker");
      Child<QPushButton>(*p, "btnCancel")->click();
    });
    // Blocks until the timer's function has pressed Cancel. A cancelled picker must leave the
    // level as it was, here without codes.
    emit Level(d, 1)->clicked();
    EXPECT_TRUE(Level(d, 1)->toolTip().isEmpty());
    // A clicked line goes back into the controls.
    d.RefreshList(0);
    d.lstFilterClick();
    EXPECT_EQ(Level(d, 5)->toolTip(), "11 22");
    EXPECT_EQ(Child<QComboBox>(d, "cbxMin")->currentText(), "10");
    EXPECT_EQ(max->currentText(), "10");
    d.btnHisFlt->click();
    // Code 11 is a 1 in position 1 and code 22 a 2 in position 2. 1234567 has both, and 5 + 5 =
    // 10.
    EXPECT_EQ(Wrapper.RangeValue, 10);
    SaveShot(d, "oddspoints");
  });
}

TEST_F(ScorePluginsFormsTest, ScoreFrameTextAndPickerLimits) {
  TTwoGradeFrame f;
  // Level 200 lies above the last level, 100, so its 77 is not taken over: it is not in the pool,
  // and the text written later ends with 100.
  f.SetText("0=00 01,3=12 23,5=45,200=77");
  EXPECT_EQ(CodeText(f.Pool()), "00 01");
  EXPECT_EQ(CodeText(f.LevelCodes(3)), "12 23");
  // The free codes of a level are the pool plus the codes it already holds. The 45 of level 5 is
  // not offered.
  EXPECT_EQ(CodeText(f.FreeCodes(3)), "00 01 12 23");
  // Moves codes both ways: 01 leaves the pool, 12 stays in the level, and 23, no longer listed,
  // returns to the pool.
  f.SetLevelCodes(3, {1, 12});
  EXPECT_EQ(CodeText(f.Pool()), "00 23");
  const std::string text = f.GetText();
  EXPECT_TRUE(text.starts_with("0=00 23,1=,2=,3=01 12,4=,5=45,6=,")) << text;
  EXPECT_TRUE(text.ends_with(",100="));
  TTwoGradeFrame back;
  back.SetText(text);
  // A written text read back and written again must not change, empty levels included.
  EXPECT_EQ(back.GetText(), text);

  // The picker offers the free codes only and at most 99 of them.
  TfrmSelectTwo two;
  TCodeList all;
  for (int c = 0; c < 100; ++c) all.push_back(c);
  // The first list holds the free codes, the second those already chosen. 8 is chosen but not free
  // and is therefore dropped.
  two.SetCodes({5, 7, 9}, {7, 8});
  EXPECT_EQ(two.ChosenText(), "07");
  two.ClickCode(50);  // not free
  two.ClickCode(9);
  EXPECT_EQ(two.ChosenText(), "07 09");
  // A second click on a chosen code takes it out again.
  two.ClickCode(7);
  EXPECT_EQ(two.ChosenText(), "09");
  two.SetCodes(all, {});
  // The first 99 codes go in without a prompt. The hundredth is refused, so at least one code
  // always stays unchosen.
  for (int c = 0; c < 99; ++c) two.ClickCode(c);
  EXPECT_TRUE(Prompt.Shown.empty());
  two.ClickCode(99);
  EXPECT_FALSE(two.IsChosen(99));
  EXPECT_EQ(Prompt.LastText(), "对不起，您最多只能选择 99 个号码！");
  two.ClickCode(0);  // unchoosing makes room
  two.ClickCode(99);
  EXPECT_TRUE(two.IsChosen(99));
  // The limit follows the number of positions: seven give the 70 codes 10 to 79, of which at most
  // 69 can be chosen. The loop clicks all 70, and the last click brings the prompt.
  TfrmSelectBall ball(7);
  TCodeList codes;
  for (int c = 10; c <= 79; ++c) codes.push_back(c);
  ball.SetCodes(codes, {});
  for (int c : codes) ball.ClickCode(c);
  EXPECT_EQ(ball.Chosen().size(), 69u);
  EXPECT_EQ(Prompt.LastText(), "对不起，您最多只能选择 69 个号码！");
}

TEST_F(ScorePluginsFormsTest, TotalsetBuildsItsLineAndRefusesHistoryGeneration) {
  TLib lib("totalset");
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "和值组合");
    EXPECT_EQ(d.HelpContext, 1008);
    EXPECT_TRUE(qorui::LibHelpTopic(d.HelpContext, d.HelpBook).File.ends_with("/qorkte.chm"));
    auto* sums = Child<TCheckGroup>(d, "lstSum");
    // Two digits can add up to anything from 0 to 18, which makes 19 boxes.
    ASSERT_EQ(sums->Count(), 19);
    EXPECT_EQ(Child<QComboBox>(d, "cbxMin")->currentText(), "1");
    EXPECT_EQ(Child<QComboBox>(d, "cbxMax")->currentText(), "8");
    // Nothing chosen: a warning and no line.
    d.btnAdd->click();
    EXPECT_EQ(Prompt.LastText(), "对不起，请至少选择一个和值！");
    // Nothing is ticked yet, so reversing ticks every sum. Clearing then leaves 9 as the only one.
    Child<QPushButton>(d, "btnRevSelect")->click();
    EXPECT_TRUE(sums->Checked(18));
    Child<QPushButton>(d, "btnClearAll")->click();
    sums->SetChecked(9, true);
    Select(Child<QComboBox>(d, "cbxMax"), "1");
    // A sum is chosen now, so what stops the line is the lack of positions.
    for (int i = 1; i <= 7; ++i)
      Child<QCheckBox>(d, QString("chkBall%1").arg(i).toUtf8().constData())->setChecked(false);
    d.btnAdd->click();
    EXPECT_EQ(Prompt.LastText(), "对不起，请选择两个以上号码！");
    EXPECT_TRUE(d.Lines.empty());
    for (int i = 1; i <= 7; ++i)
      Child<QCheckBox>(d, QString("chkBall%1").arg(i).toUtf8().constData())->setChecked(true);
    d.btnAdd->click();
    ASSERT_EQ(d.Lines.size(), 1u);
    // Seven Y stand for the seven ticked positions, 9 is the sum, and 1~1 is the range from cbxMin
    // to cbxMax.
    EXPECT_EQ(d.Lines[0], "K-YYYYYYY|SUM2=9:1~1");
    // "历史生成": the generator refuses, so no line is added.
    Child<QPushButton>(d, "RzButton3")->click();
    EXPECT_EQ(Wrapper.HisCondCalls, 1);
    EXPECT_EQ(Prompt.LastText(), "该过滤条件不支持该生成方式!");
    EXPECT_TRUE(Wrapper.HisCondLine.empty());
    EXPECT_EQ(d.Lines.size(), 1u);
    // A mask of eight characters sets only the kind.
    d.ShowItem("D-YYnnnnnn|SUM2=3:2~2");
    EXPECT_TRUE(Child<QRadioButton>(d, "rdbDelete")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(d, "chkBall7")->isChecked());
    EXPECT_TRUE(sums->Checked(9));
    // A line without a range part is still accepted: the upper bound becomes 21, which is also the
    // number of pairs among seven positions (7 * 6 / 2). The blank before the 5 does no harm.
    d.ShowItem("K-YYnnnnn|SUM2=3, 5");
    EXPECT_FALSE(Child<QCheckBox>(d, "chkBall3")->isChecked());
    EXPECT_TRUE(sums->Checked(5));
    EXPECT_FALSE(sums->Checked(9));
    EXPECT_EQ(Child<QComboBox>(d, "cbxMax")->currentText(), "21");
    d.ShowItem("K-YYYYYYY|SUM2=9:1~1");
    SaveShot(d, "totalset");
    d.btnOK->click();
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), "K-YYYYYYY|SUM2=9:1~1\r\n");
}

TEST_F(ScorePluginsFormsTest, PatternkindBuildsAPatternLine) {
  TLib lib("patternkind");
  lib.SetWrapper(&Wrapper);
  lib.SetText("");
  // Name, the digits of class 0 for each of the seven positions, then the pattern. Class 1 is not
  // written, as it is the rest of the ten digits.
  const std::string line = "奇偶|02468,02468,02468,02468,02468,02468,02468|1010101";
  const int32_t accepted = lib.Open([&](TfrmLibSupFltBase& d) {
    EXPECT_EQ(d.windowTitle(), "超级码型");
    EXPECT_EQ(d.HelpContext, 1003);
    EXPECT_TRUE(qorui::LibHelpTopic(d.HelpContext, d.HelpBook).File.ends_with("/qorkte.chm"));
    EXPECT_FALSE(d.btnHisFlt->isVisible());
    EXPECT_EQ(d.edtAChip->text(), "1234567");
    auto* patterns = Child<TCheckGroup>(d, "lstAllMX");
    // Seven positions with two classes give 2^7 = 128 patterns, and the text of an item is its
    // index in binary.
    ASSERT_EQ(patterns->Count(), 128);
    EXPECT_EQ(patterns->ItemText(0), "0000000");
    EXPECT_EQ(patterns->ItemText(127), "1111111");
    d.btnAdd->click();
    EXPECT_EQ(Prompt.LastText(), "对不起，请选择要删除的码型！");
    EXPECT_TRUE(d.Lines.empty());
    Child<QPushButton>(d, "btnOdd")->click();
    EXPECT_EQ(Child<QLineEdit>(d, "edtMxName")->text(), "奇偶");
    EXPECT_EQ(Child<QLineEdit>(d, "edtCode1_7")->text(), "13579");
    // Binary 1010101 is both the index and the text of the pattern: odd digits in positions 1, 3,
    // 5 and 7, even ones between.
    patterns->SetChecked(0b1010101, true);
    d.btnAdd->click();
    ASSERT_EQ(d.Lines.size(), 1u);
    EXPECT_EQ(d.Lines[0], line);
    // A class edit takes each digit once.
    auto* c0 = Child<QLineEdit>(d, "edtCode0_1");
    c0->clear();
    QTest::keyClicks(c0, "1a213");
    EXPECT_EQ(c0->text(), "123");
    // The opposite edit follows each key, so together the two always hold the ten digits once: 123
    // here leaves 0456789 there.
    EXPECT_EQ(Child<QLineEdit>(d, "edtCode1_1")->text(), "0456789");
    d.ShowItem("大小|01234,56789|0000000,1111111");
    EXPECT_EQ(c0->text(), "01234");
    EXPECT_EQ(Child<QLineEdit>(d, "edtCode0_2")->text(), "56789");
    EXPECT_EQ(Child<QLineEdit>(d, "edtCode0_3")->text(), "02468");  // as many as there are
    // The patterns are replaced by those of the line, so the one ticked earlier is gone.
    EXPECT_TRUE(patterns->Checked(0));
    EXPECT_FALSE(patterns->Checked(0b1010101));
    d.ShowItem(line);
    SaveShot(d, "patternkind");
    d.btnOK->click();
  });
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(lib.Text(), line + "\r\n");
  ASSERT_EQ(lib.Prepare(), 1);
  // The listed patterns are dropped. 1234567 alternates odd and even, gives 1010101 and is
  // dropped; 2345678 gives 0101010 and is kept.
  EXPECT_EQ(lib.Execute("1234567"), 1);
  EXPECT_EQ(lib.Execute("2345678"), 0);
  EXPECT_EQ(Wrapper.Count("GetLotteryInfo"), 1);
}
