// The position kinds' dialogs offscreen: opened through the kinds' Setup, their controls and
// defaults, a line built, shown and built again, the refusals, the import of result files, the
// enabled digits of the current compound, the history generator and the filter assistant.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../chip_test_lottery.h"
#include "FltPosForms.h"
#include "HisCondFreeForm.h"
#include "kind_form_fixture.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Filter_Registry.h"
#include "unt_PosFilter.h"

namespace {

// CurChipText lives in the shared context and limits which digits the cold dialog enables. It is
// cleared on both sides of each test so that one test's compound can't restrict the next.
class PosFormsTest : public TKindFormTest {
 protected:
  void SetUp() override {
    TKindFormTest::SetUp();
    QorCtx().CurChipText.clear();
  }
  void TearDown() override {
    QorCtx().CurChipText.clear();
    TKindFormTest::TearDown();
  }
  // Looks the controls up by object name, so renaming one in a dialog breaks this check even if
  // the member still exists.
  static void ExpectNamed(QWidget& d, std::initializer_list<const char*> names) {
    for (const char* name : names) EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
  }
  // The line built, shown after the controls were changed, and built again.
  template <class TDialog>
  static void ExpectRoundTrip(TDialog& d, const std::string& line, const std::function<void()>& disturb) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
    disturb();
    // Proves that the disturbance really changed the controls. Without it, a ShowItem that did
    // nothing would still pass the last comparison.
    EXPECT_NE(d.BuildItem(), line);
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
};

TEST_F(PosFormsTest, FreeDialogBuildsPatternsAndAppendsTheGeneratorsLines) {
  TFreeFilter f;
  f.FilterStr = "12*****\r\n";
  OnModal<TfrmFltFree>(
      [](TfrmFltFree& d) {
        EXPECT_EQ(d.windowTitle(), QString("定位过滤"));
        EXPECT_EQ(d.HelpContext, 447);
        ExpectNamed(d, {"fraChipSingle1", "btnAllTotal", "HisChangeBtn"});
        EXPECT_EQ(d.btnAllTotal->text(), QString("全 *"));
        EXPECT_EQ(d.HisChangeBtn->text(), QString("历史生成"));
        EXPECT_EQ(d.lblInfo->text(), QString("注：符合以上格式的投注将被滤除"));
        EXPECT_TRUE(d.btnHisFlt->isHidden());
        EXPECT_TRUE(d.btnBatFltAide->isHidden());
        EXPECT_FALSE(d.QorErrHelpBtn->isHidden());
        EXPECT_EQ(d.Lines, std::vector<std::string>{"12*****"});
        // The round trip ends with 1*3***7 shown again, so the all-stars button is pressed once
        // more before the empty pattern is checked.
        ExpectRoundTrip(d, "1*3***7", [&] { d.btnAllTotal->click(); });
        d.btnAllTotal->click();
        EXPECT_EQ(d.BuildItem(), "*******");
        // Showing a line only sets the controls. It enters the list when btnAdd is clicked, which
        // puts it after the 12***** already there.
        d.ShowItem("**5****");
        d.btnAdd->click();
      },
      "btnOK");
  ASSERT_TRUE(f.Setup());
  EXPECT_EQ(f.FilterStr, "12*****\r\n**5****\r\n");
}

TEST_F(PosFormsTest, FreeDialogAppendsTheGeneratorsLinesAfterTheExistingOnes) {
  TfrmFltFree d;
  Show(d);
  d.LoadCondition("E|1-2\r\n12*****\r\n");
  const auto generate = [&](bool ok) {
    // The timer must be queued before HisChangeBtn is clicked, because that click blocks in the
    // generator's modal loop. The callback runs inside that loop, fills the list and closes the
    // dialog.
    QTimer::singleShot(0, [ok] {
      auto* g = qobject_cast<TfrmHisCondFree*>(QApplication::activeModalWidget());
      ASSERT_NE(g, nullptr);
      g->lstFilter->addItem("*34****");
      g->lstFilter->addItem("**45***");
      (ok ? g->btnOK : g->btnCancel)->click();
    });
    d.HisChangeBtn->click();
  };
  // Cancel must discard the two generated patterns although they are already in the generator's
  // list. The OK run afterwards adds them once, which also shows that nothing was left over from
  // this run.
  generate(false);
  EXPECT_EQ(d.Lines, std::vector<std::string>{"12*****"});
  generate(true);
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"12*****", "*34****", "**45***"}));
  // The tolerance line is not part of Lines, yet it returns at the head of the condition text, and
  // each line ends with a line break.
  EXPECT_EQ(d.GetCondition(), "E|1-2\r\n12*****\r\n*34****\r\n**45***\r\n");
}

TEST_F(PosFormsTest, ColdAndMatchDialogsBuildTheirLines) {
  TCoolFilter cool;
  OnModal<TfrmFltCool>(
      [](TfrmFltCool& d) {
        EXPECT_EQ(d.windowTitle(), QString("冷号过滤"));
        EXPECT_EQ(d.HelpContext, 446);
        ExpectNamed(d, {"fraChipCode1", "btnCodeAll", "btnCodeClear", "cbxMin", "cbxMax"});
        EXPECT_EQ(d.btnCodeAll->text(), QString("号码全选"));
        EXPECT_EQ(d.btnCodeClear->text(), QString("号码全清"));
        EXPECT_EQ(d.lblRange->text(), QString("≤冷号个数≤"));
        EXPECT_EQ(d.cbxMin->currentText(), QString("0"));
        EXPECT_EQ(d.cbxMax->currentText(), QString("2"));
        // Eight entries cover the counts 0 to 7, one more than the seven positions.
        EXPECT_EQ(d.cbxMax->count(), 8);
        EXPECT_FALSE(d.btnHisFlt->isHidden());
        EXPECT_FALSE(d.btnHisFlt->isEnabled());  // no assistant set
        ExpectRoundTrip(d, "089,17,#,#,#,#,#:0-1", [&] { d.btnCodeClear->click(); });
        d.btnCodeClear->click();
        d.btnCodeAll->click();
        // Eleven characters are the ten digits and the comma after them, so this checks that the
        // first position is completely filled. No compound is set here, so no digit is held back.
        EXPECT_EQ(d.BuildItem().substr(0, 11), "0123456789,");
        d.ShowItem(":junk");  // a line without groups leaves the controls
        EXPECT_EQ(d.BuildItem().substr(0, 11), "0123456789,");
        // The controls still hold the full selection after the junk line, so the wanted line is
        // shown again before it is added.
        d.ShowItem("089,17,#,#,#,#,#:0-1");
        d.btnAdd->click();
      },
      "btnOK");
  ASSERT_TRUE(cool.Setup());
  EXPECT_EQ(cool.FilterStr, "089,17,#,#,#,#,#:0-1\r\n");

  TShotNumFilter shot;
  OnModal<TfrmFltShotNum>(
      [](TfrmFltShotNum& d) {
        EXPECT_EQ(d.windowTitle(), QString("号码匹配过滤"));
        EXPECT_EQ(d.HelpContext, 448);
        ExpectNamed(d, {"fraChipCode1", "btnCodeAll", "btnCodeClear", "cbxMin", "cbxMax", "rdbKeep", "rdbDelete"});
        EXPECT_EQ(d.lblRange->text(), QString("≤匹配个数≤"));
        EXPECT_EQ(d.cbxMin->currentText(), QString("1"));
        EXPECT_EQ(d.cbxMax->currentText(), QString("4"));
        EXPECT_TRUE(d.rdbKeep->isChecked());
        EXPECT_EQ(d.rdbKeep->text(), QString("保留"));
        EXPECT_EQ(d.rdbDelete->text(), QString("滤除"));
        // The line starts with D, so checking the keep button is enough to change what is built. A
        // line starting with K would not be disturbed by it.
        ExpectRoundTrip(d, "D|0,1,2,3,#,#,#:2-3", [&] { d.rdbKeep->setChecked(true); });
        // Here the upper bound is moved instead, away from 3. This round trip runs last and leaves
        // the K line in the controls, which is why the filter text below starts with K and not D.
        ExpectRoundTrip(d, "K|0,1,2,3,#,#,#:2-3", [&] { d.cbxMax->setCurrentIndex(7); });
        d.btnAdd->click();
      },
      "btnOK");
  ASSERT_TRUE(shot.Setup());
  EXPECT_EQ(shot.FilterStr, "K|0,1,2,3,#,#,#:2-3\r\n");
}

TEST_F(PosFormsTest, ColdDialogEnablesOnlyTheCurrentCompoundsDigits) {
  // The compound is set before the dialog is constructed, and the enabled digits are checked
  // straight after construction, without showing the dialog.
  QorCtx().CurChipText = "12,34,5,6,7,8,9";
  TfrmFltCool cool;
  const std::vector<std::string> groups = {"12", "34", "5", "6", "7", "8", "9"};
  // Positions count from 1 in the model and from 0 in groups. For position 1 the group is 12, so
  // digits 1 and 2 must be enabled and the other eight disabled.
  for (int pos = 1; pos <= 7; ++pos)
    for (int digit = 0; digit <= 9; ++digit)
      EXPECT_EQ(cool.fraChipCode1->Model().IsEnabled(pos, digit),
                groups[static_cast<size_t>(pos - 1)].find(static_cast<char>('0' + digit)) != std::string::npos)
          << pos << " " << digit;
  // Selecting all takes only the enabled digits, so the result is the compound itself and not ten
  // digits per position.
  cool.btnCodeAll->click();
  EXPECT_EQ(cool.fraChipCode1->GetChipText(), "12,34,5,6,7,8,9");
  // The match dialog offers every digit.
  TfrmFltShotNum shot;
  shot.btnCodeAll->click();
  EXPECT_EQ(shot.fraChipCode1->GetChipText().substr(0, 11), "0123456789,");
}

TEST_F(PosFormsTest, ColdAssistantMeasuresTheCurrentLineAndFillsTheTolerance) {
  std::vector<int32_t> values;
  // Stands in for the filter assistant. It is installed before the dialog is built, since the
  // button is enabled only with an assistant present. It values three bets through the dialog's
  // IHelp while the dialog is still waiting for the answer.
  FltDlgServices().ExecuteForWindow = [&](IHelp* help, const std::string& name, const std::string& line, int ctx) {
    EXPECT_EQ(name, "号码匹配过滤");
    EXPECT_EQ(line, "D|0,1,2,3,#,#,#:2-3");
    EXPECT_EQ(ctx, 448);
    values = {help->ItemValue("0199999"), help->ItemValue("0123999"), help->ItemValue("9999999")};
    // The answer is read as a range: 1 goes to the lower tolerance box and 3 to the upper one.
    return std::string("1-3");
  };
  TfrmFltShotNum d;
  d.setWindowTitle("号码匹配过滤");
  Show(d);
  EXPECT_TRUE(d.btnHisFlt->isEnabled());
  d.SetFltStr("D|0,1,2,3,#,#,#:2-3\r\n");
  // The list is refreshed at row 0 before the click, so that the assistant is handed the line just
  // loaded.
  d.RefreshList(0);
  d.btnHisFlt->click();
  // The "D|" prefix stays in the first group, where it matches no digit.
  EXPECT_EQ(values, (std::vector<int32_t>{2, 4, 0}));
  EXPECT_EQ(d.edtCanErr1->value(), 1);
  EXPECT_EQ(d.edtCanErr2->value(), 3);
}

// Both kinds open the same dialog class and differ only in DropMatches, which decides the title,
// the note with its colour, and the filter the dialog creates.
TEST_F(PosFormsTest, IntersectionDialogFollowsItsKind) {
  for (const char* name : {"交集滤除", "交集保留"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(name);
    // The name is wrapped in a std::string because comparing two const char pointers would compare
    // addresses, not text.
    const bool drop = std::string(name) == "交集滤除";
    OnModal<TfrmFltIntersection>(
        [&](TfrmFltIntersection& d) {
          EXPECT_EQ(d.windowTitle(), QString(name));
          EXPECT_EQ(d.HelpContext, 449);
          EXPECT_EQ(d.DropMatches(), drop);
          ExpectNamed(d, {"fraChipCode1", "btnCodeAll", "btnCodeClear", "btnLoadFile", "chkTeam1", "chkTeam7"});
          EXPECT_EQ(d.btnLoadFile->text(), QString("导入文件"));
          EXPECT_EQ(d.lblInfo->text(),
                    QString(drop ? "注：跟以上投注相同的注将被滤除" : "注：跟以上投注相同的注将被保留"));
          // Compares two truth values: the note must be navy for the keeping kind and must not be
          // navy for the dropping kind.
          EXPECT_EQ(d.lblInfo->palette().color(QPalette::WindowText) == QColor("navy"), !drop);
          EXPECT_TRUE(d.QorErrHelpBtn->isHidden());
          EXPECT_TRUE(d.btnHisFlt->isHidden());
          EXPECT_TRUE(d.btnBatFltAide->isHidden());
          EXPECT_EQ(d.GetMask(), "YYYYYYY");
          // Unchecking the first position turns the mask YYnnnnn into nYnnnnn, which is enough to
          // change the line.
          ExpectRoundTrip(d, "YYnnnnn:01,23,0,0,0,0,0", [&] { d.chkTeam[0]->setChecked(false); });
          d.btnAdd->click();
          auto made = d.CreateFilter();
          // The cast is to a reference, so a filter of another type throws std::bad_cast and fails
          // the test instead of yielding null.
          EXPECT_EQ(dynamic_cast<TIntersectDeleteFilter&>(*made).DropMatches, drop);
        },
        "btnOK");
    ASSERT_TRUE(f->Setup());
    EXPECT_EQ(f->FilterStr, "YYnnnnn:01,23,0,0,0,0,0\r\n");
  }
}

TEST_F(PosFormsTest, IntersectionRefusesAPositionWithoutDigits) {
  TfrmFltIntersection d;
  Show(d);
  // The third position holds #, meaning no digit. One such position is enough to refuse the line,
  // even with the other six filled.
  d.fraChipCode1->SetChipText("1,2,#,4,5,6,7");
  d.btnAdd->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，请正确设置交集号码！");
  EXPECT_TRUE(d.Lines.empty());
}

TEST_F(PosFormsTest, IntersectionImportsTheBetsOfAResultFile) {
  // The lottery must have its five positions before the dialog is built. The box at index 5 is the
  // sixth position and so has to be hidden.
  QorCtx().CurLotteryInfo = TestLottery(5);
  TfrmFltIntersection d;
  Show(d);
  EXPECT_TRUE(d.chkTeam[5]->isHidden());
  // Unchecking the second position makes the current mask YnYYY. The import puts this mask on each
  // bet it reads, while the line already in the list keeps its own YYYYY.
  d.chkTeam[1]->setChecked(false);
  d.SetFltStr("YYYYY:1,2,3,4,5\r\n");
  WriteBytes(HomeFile("three.txt"), "12345\r\n54321\r\n00000\r\n");
  AnswerFileDialog(QString::fromStdString(HomeFile("three.txt")));
  d.btnLoadFile->click();
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"YYYYY:1,2,3,4,5", "YnYYY:12345", "YnYYY:54321", "YnYYY:00000"}));

  // A damaged file is refused with the reader's reason; the list stays as it was.
  TfrmFltIntersection e;
  Show(e);
  e.SetFltStr("YYYYY:1,2,3,4,5\r\n");
  // Forty identical letters are not a readable result file, so the import has to fail in the
  // reader.
  WriteBytes(HomeFile("junk.qor"), std::string(40, 'x'));
  AnswerFileDialog(QString::fromStdString(HomeFile("junk.qor")));
  // Forgets earlier messages so that the count of one below covers this import alone.
  Prompt.Shown.clear();
  e.btnLoadFile->click();
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_NE(Prompt.Shown[0].Text.find("junk.qor"), std::string::npos);
  EXPECT_EQ(e.Lines, std::vector<std::string>{"YYYYY:1,2,3,4,5"});
}

}  // namespace
