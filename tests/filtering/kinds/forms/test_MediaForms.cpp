// The media kinds' dialogs offscreen: opened through the kinds' Setup, their controls and
// defaults, the condition text both ways, the range message, the assistant's measure, the
// imports and the recommendation file, and the main window's rows of the two kinds.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../chip_test_lottery.h"
#include "FilterPages.h"
#include "FltShotAvgForm.h"
#include "RangeMessage.h"
#include "SupMediaForm.h"
#include "kind_form_fixture.h"
#include "qor_test.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Media.h"
#include "unt_Gbk.h"

namespace {

using MediaFormsTest = TKindFormTest;

// ------------------------------------------------------------------ 平均命中过滤

TEST_F(MediaFormsTest, ShotAverageSetupShowsItsDialogAndStoresTheText) {
  // Setup blocks until its dialog is closed. OnModal is therefore called first: it takes the
  // checks to run on the open dialog and the name of the button that ends it.
  TShotAvgFilter f;
  OnModal<TfrmFltShotAvg>(
      [](TfrmFltShotAvg& d) {
        EXPECT_EQ(d.windowTitle(), QString("平均命中过滤"));
        EXPECT_EQ(d.HelpContext, 466);
        EXPECT_EQ(d.edtMinVal->text(), QString("1.5"));
        EXPECT_EQ(d.edtMaxVal->text(), QString("3.5"));
        for (const char* name : {"fraChipCode1", "btnCodeAll", "btnCodeClear", "edtMinVal", "edtMaxVal", "btnLoadFile"})
          EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
        EXPECT_EQ(d.btnCodeAll->text(), QString("号码全选"));
        EXPECT_EQ(d.btnCodeClear->text(), QString("号码全清"));
        EXPECT_EQ(d.btnLoadFile->text(), QString("导入文件"));
        EXPECT_EQ(d.btnLoad->text(), QString("调 出"));
        EXPECT_EQ(d.btnSave->text(), QString("保 存"));
        EXPECT_NE(d.findChild<QLabel*>("lblAvgRange"), nullptr);
        // No own tolerance here; both assistants are offered, the batch assistant is not.
        for (QWidget* w : std::initializer_list<QWidget*>{d.chkCanErr, d.edtCanErr1, d.Label6, d.edtCanErr2,
                                                          d.chkCanSupErr, d.btnBatFltAide})
          EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_FALSE(d.btnHisFlt->isHidden());
        EXPECT_FALSE(d.QorErrHelpBtn->isHidden());
        EXPECT_FALSE(d.btnHisFlt->isEnabled());  // until the assistants are there
        d.btnCodeAll->click();
        // One group of digits per position, seven in all, divided by commas.
        EXPECT_EQ(d.BuildItem(), "0123456789,0123456789,0123456789,0123456789,0123456789,0123456789,0123456789");
        d.btnCodeClear->click();
        // The clear button comes first, so the new bet replaces the full groups of the line above.
        d.fraChipCode1->SetChipText("1,2,3,4,5,6,7");
        d.btnAdd->click();
      },
      "btnOK");
  ASSERT_TRUE(f.Setup());
  // The average range is the first line and each bet follows on its own line. The range is that of
  // the untouched edits.
  EXPECT_EQ(f.FilterStr, "1.5-3.5\r\n1,2,3,4,5,6,7\r\n");

  // Opened again: the range in the edits, the bets in the list; a cancel keeps the text.
  f.FilterStr = "2-2.5\r\n1234567\r\n1,2,3,4,5,6,7\r\n";
  OnModal<TfrmFltShotAvg>(
      [](TfrmFltShotAvg& d) {
        EXPECT_EQ(d.edtMinVal->text(), QString("2"));
        EXPECT_EQ(d.edtMaxVal->text(), QString("2.5"));
        // Bets with and without commas stand side by side and keep the form they were written in.
        EXPECT_EQ(d.Lines, std::vector<std::string>({"1234567", "1,2,3,4,5,6,7"}));
        EXPECT_EQ(d.GetFltStr(), "2-2.5\r\n1234567\r\n1,2,3,4,5,6,7\r\n");
        // This change must be lost with the cancel; the stored range is still 2-2.5 afterwards.
        d.edtMinVal->setText("1");
      },
      "btnClose");
  EXPECT_FALSE(f.Setup());
  EXPECT_EQ(f.FilterStr, "2-2.5\r\n1234567\r\n1,2,3,4,5,6,7\r\n");
}

TEST_F(MediaFormsTest, ShotAverageChecksBeforeWritingAndStaysOpen) {
  // One refusal: the two range texts, whether the dialog gets a bet, and the message expected.
  struct Case {
    const char* Min;
    const char* Max;
    bool Lines;
    const char* Warning;
  };
  // The first case has a good range but no bet. The others have a bet and a bad bound, once empty
  // and once a single point, which the edit holds but which is no number.
  const Case cases[] = {
      {"1.5", "3.5", false, "对不起，媒体推荐投注不能为空！"},
      {"", "3.5", true, "对不起，请输入正确的平均命中范围值！"},
      {"1.5", ".", true, "对不起，请输入正确的平均命中范围值！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Warning);
    // A fresh dialog for each case, so that no bet or range is carried over.
    TfrmFltShotAvg d;
    Show(d);
    // The text has no range line, and its only line is still read as a bet. The edits are filled
    // after it, so that loading cannot overwrite the bad bounds.
    if (c.Lines) d.SetFltStr("1234567\r\n");
    d.edtMinVal->setText(c.Min);
    d.edtMaxVal->setText(c.Max);
    Prompt.Shown.clear();
    d.btnOK->click();
    EXPECT_TRUE(d.isVisible());
    // Cancelled stays true as long as no condition was accepted.
    EXPECT_TRUE(d.Cancelled);
    EXPECT_EQ(Prompt.LastText(), c.Warning);
    // The text is empty while the input is bad, so a caller cannot take half a condition.
    EXPECT_EQ(d.GetFltStr(), "");
    EXPECT_EQ(d.Lines.size(), c.Lines ? 1u : 0u);  // nothing lost
    // Nor is it saved: no file is asked for (a file dialog would be closed and counted).
    Prompt.Shown.clear();
    int asked = 0;
    // The timer runs with the next event loop. If saving opened a file dialog, that loop would be
    // the dialog's own, and the timer would count and close it instead of leaving the test
    // waiting.
    QTimer::singleShot(0, [&asked] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ++asked;
        w->close();
      }
    });
    d.btnSave->click();
    // Lets the timer run when no dialog came up. It must fire inside this round, since it holds a
    // reference to asked.
    QApplication::processEvents();
    EXPECT_EQ(asked, 0);
    // The messages were cleared before the click, so this one comes from saving and not from the
    // OK button.
    EXPECT_EQ(Prompt.LastText(), c.Warning);
  }
}

TEST_F(MediaFormsTest, ShotAverageEditsTakeDecimalsOnly) {
  TfrmFltShotAvg d;
  Show(d);
  // Empties the default 1.5, so that the typed keys are the whole text.
  d.edtMinVal->clear();
  // The letter, the second point and the minus sign are refused one by one, which leaves 1, ".", 2
  // and 5.
  QTest::keyClicks(d.edtMinVal, "1a.2.5-");
  EXPECT_EQ(d.edtMinVal->text(), QString("1.25"));
  QApplication::clipboard()->setText("2x");
  d.edtMaxVal->clear();
  // A paste is taken or refused as a whole: the 2 of "2x" is not kept.
  d.edtMaxVal->paste();
  EXPECT_EQ(d.edtMaxVal->text(), QString(""));
  QApplication::clipboard()->setText("2.75");
  d.edtMaxVal->paste();
  EXPECT_EQ(d.edtMaxVal->text(), QString("2.75"));
}

TEST_F(MediaFormsTest, ShotAverageRangeMessageFillsTheTwoEdits) {
  TfrmFltShotAvg d;
  Show(d);
  // Gives the tolerance edits values of their own, to show that the message does not write to
  // them.
  d.edtCanErr1->setValue(1);
  d.edtCanErr2->setValue(2);
  // The message finds the dialog by the name of its filter, and the spaces around both numbers are
  // dropped. An ASSERT, as the edits say nothing if no dialog took it.
  ASSERT_TRUE(qorui::SendRangeMessage("平均命中过滤", " 2.1 - 2.9 "));
  EXPECT_EQ(d.edtMinVal->text(), QString("2.1"));
  EXPECT_EQ(d.edtMaxVal->text(), QString("2.9"));
  EXPECT_EQ(d.edtCanErr1->value(), 1);
  EXPECT_EQ(d.edtCanErr2->value(), 2);
}

TEST_F(MediaFormsTest, ShotAverageMeasuresItsLinesForTheAssistant) {
  IHelp* seen = nullptr;
  std::string seenName, seenLine;
  int calls = 0;
  // Records what the dialog hands over and answers with a range that has a decimal part. Set
  // before the dialog is built, so its button is enabled.
  FltDlgServices().ExecuteForWindow = [&](IHelp* help, const std::string& name, const std::string& line, int) {
    ++calls;
    seen = help;
    seenName = name;
    seenLine = line;
    return std::string("2-3.25");
  };
  TfrmFltShotAvg d;
  Show(d);
  EXPECT_TRUE(d.btnHisFlt->isEnabled());
  EXPECT_EQ(d.ItemValue("1234567"), 0);  // no lines
  // The button is enabled, but without a line in the list the click asks nothing.
  d.btnHisFlt->click();
  EXPECT_EQ(calls, 0);

  // Hits 2, 3, 3 on 1234567: 8 / 3, the remainder dropped.
  d.SetFltStr("1.5-3.5\r\n1200000\r\n1,2,3,#,#,#,#\r\n0034500\r\n");
  // 1200000 matches at positions 1 and 2, the second bet at 1 to 3 and 0034500 at 3 to 5. A "#"
  // matches no digit.
  EXPECT_EQ(d.ItemValue("1234567"), 2);
  // Two hits over three lines are 2 / 3, which is cut to 0.
  EXPECT_EQ(d.ItemValue("1999999"), 0);  // 1, 1, 0
  // Selects index 1, the second bet, which is the line the assistant must receive.
  d.RefreshList(1);
  d.btnHisFlt->click();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(seen, static_cast<IHelp*>(&d));
  EXPECT_EQ(seenName, "平均命中过滤");
  EXPECT_EQ(seenLine, "1,2,3,#,#,#,#");
  // The answer goes to the average range, and 3.25 keeps its decimals although ItemValue gives
  // whole numbers.
  EXPECT_EQ(d.edtMinVal->text(), QString("2"));
  EXPECT_EQ(d.edtMaxVal->text(), QString("3.25"));
}

TEST_F(MediaFormsTest, ShotAverageImportsRecommendationAndResultFiles) {
  TfrmFltShotAvg d;
  Show(d);
  d.SetFltStr("1.5-3.5\r\n1234567\r\n");
  // Lines as the other media dialog writes them: a K or D, the bet and two ranges. The import
  // keeps the bet alone.
  WriteBytes(HomeFile("X.LSM"), "K|1,23,4,5,6,7,8:0-3:0-4\r\nD|9,8,7,6,5,4,3:1-2:0-5\r\n");
  // The answer is prepared before the click, since the click opens the file dialog and waits for
  // it.
  AnswerFileDialog(QString::fromStdString(HomeFile("X.LSM")));
  d.btnLoadFile->click();
  // Imported bets are added behind those already in the list.
  EXPECT_EQ(d.Lines, std::vector<std::string>({"1234567", "1,23,4,5,6,7,8", "9,8,7,6,5,4,3"}));
  EXPECT_EQ(d.SelectedIndex(), 2);

  // A second dialog, so the list checked after the failed import holds one known bet.
  TfrmFltShotAvg e;
  Show(e);
  e.SetFltStr("1.5-3.5\r\n1234567\r\n");
  WriteBytes(HomeFile("bad.qor"), "not a result file");
  AnswerFileDialog(QString::fromStdString(HomeFile("bad.qor")));
  e.btnLoadFile->click();
  // Checked before Shown[0] is read. A file that cannot be read gives one warning, which names it.
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_NE(Prompt.Shown[0].Text.find("bad.qor"), std::string::npos);
  // The failed import leaves the list as it was.
  EXPECT_EQ(e.Lines, std::vector<std::string>({"1234567"}));
}

// ------------------------------------------------------------------ 超级媒体过滤

TEST_F(MediaFormsTest, SupMediaSetupShowsItsDialogAndStoresTheText) {
  // The dialog builds two lines with different choices; the stored text then goes through Prepare
  // and back into a second dialog.
  TSupMTFilter f;
  OnModal<TfrmSupMedia>(
      [](TfrmSupMedia& d) {
        EXPECT_EQ(d.windowTitle(), QString("超级媒体过滤"));
        EXPECT_EQ(d.HelpContext, 465);
        for (const char* name : {"fraChipCode1", "cbxShotMin", "cbxShotMax", "cbxErrMin", "cbxErrMax", "rdbKeep",
                                 "rdbDelete", "NumLocSelect1", "btnLoadFile", "btnSaveFile"})
          EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
        EXPECT_EQ(d.cbxShotMin->currentText(), QString("0"));
        EXPECT_EQ(d.cbxShotMax->currentText(), QString("3"));
        EXPECT_EQ(d.cbxErrMin->currentText(), QString("0"));
        EXPECT_EQ(d.cbxErrMax->currentText(), QString("4"));
        // The counts 0 to 7, one more than the seven positions.
        EXPECT_EQ(d.cbxShotMax->count(), 8);
        EXPECT_TRUE(d.rdbKeep->isChecked());
        EXPECT_EQ(d.rdbDelete->text(), QString("滤除　符合条件投注"));
        EXPECT_EQ(d.btnLoadFile->text(), QString("导入文件"));
        EXPECT_EQ(d.btnSaveFile->text(), QString("保存文件"));
        EXPECT_EQ(d.NumLocSelect1->grpLoc->title(), QString("[导入号码位选择]"));
        // Every position of the lottery shown and checked at the showing.
        EXPECT_EQ(QorCtx().LotPosCount, 7);
        EXPECT_EQ(d.NumLocSelect1->GetMask(), "YYYYYYY");
        // The "s" row is there and usable once the own tolerance is on.
        EXPECT_FALSE(d.chkCanSupErr->isHidden());
        EXPECT_FALSE(d.lblSupErr->isHidden());
        // The "S" tolerance depends on the general one: its box can be used only after chkCanErr
        // is checked.
        EXPECT_FALSE(d.chkCanSupErr->isEnabled());
        d.chkCanErr->setChecked(true);
        EXPECT_TRUE(d.chkCanSupErr->isEnabled());
        d.chkCanSupErr->setChecked(true);
        EXPECT_TRUE(d.edtCanSupErr1->isEnabled());
        d.edtCanSupErr1->setValue(1);
        d.edtCanSupErr2->setValue(2);
        d.fraChipCode1->SetChipText("1,23,4,5,6,7,8");
        d.btnAdd->click();
        // The first line was added with the defaults. The second takes D, a lower hit bound of 1
        // and an upper error bound of 7; the other two bounds stay 3 and 0, which gives 1-3 and
        // 0-7.
        d.rdbDelete->setChecked(true);
        d.cbxShotMin->setCurrentText("1");
        d.cbxErrMax->setCurrentText("7");
        d.fraChipCode1->SetChipText("9,#,#,#,#,#,0");
        d.btnAdd->click();
      },
      "btnOK");
  ASSERT_TRUE(f.Setup());
  // The E line is there because the tolerance was switched on, with both edits at 0. The S line
  // holds the second pair of edits, and the list follows both.
  EXPECT_EQ(f.FilterStr, "E|0-0\r\nS|1-2\r\nK|1,23,4,5,6,7,8:0-3:0-4\r\nD|9,#,#,#,#,#,0:1-3:0-7\r\n");
  ASSERT_TRUE(f.Prepare());
  // Follows from the S line of the text.
  EXPECT_TRUE(f.LineSupOn);
  // One set for each of the two bets.
  EXPECT_EQ(f.MediaSets.size(), 2u);

  // Back into the dialog: the tolerance row and the list.
  OnModal<TfrmSupMedia>(
      [](TfrmSupMedia& d) {
        // The S line checks its box again, and the E and S lines do not appear in the list.
        EXPECT_TRUE(d.chkCanSupErr->isChecked());
        EXPECT_EQ(d.edtCanSupErr2->value(), 2);
        EXPECT_EQ(d.Lines, std::vector<std::string>({"K|1,23,4,5,6,7,8:0-3:0-4", "D|9,#,#,#,#,#,0:1-3:0-7"}));
      },
      "btnClose");
  EXPECT_FALSE(f.Setup());
}

TEST_F(MediaFormsTest, SupMediaShowItemFillsTheControls) {
  TfrmSupMedia d;
  Show(d);
  d.ShowItem("D|1,2,3,4,5,6,7:1-2:0-5");
  EXPECT_TRUE(d.rdbDelete->isChecked());
  EXPECT_FALSE(d.rdbKeep->isChecked());
  EXPECT_EQ(d.fraChipCode1->GetChipText(), "1,2,3,4,5,6,7");
  EXPECT_EQ(d.cbxShotMin->currentText(), QString("1"));
  EXPECT_EQ(d.cbxShotMax->currentText(), QString("2"));
  EXPECT_EQ(d.cbxErrMin->currentText(), QString("0"));
  EXPECT_EQ(d.cbxErrMax->currentText(), QString("5"));
  // The controls together give the shown line again.
  EXPECT_EQ(d.BuildItem(), "D|1,2,3,4,5,6,7:1-2:0-5");
  // A line of four characters changes nothing.
  d.ShowItem("K|1:");
  // "K|1:" is too short to be read. Had its K been used, rdbKeep would be checked now.
  EXPECT_TRUE(d.rdbDelete->isChecked());
  EXPECT_EQ(d.BuildItem(), "D|1,2,3,4,5,6,7:1-2:0-5");
}

TEST_F(MediaFormsTest, SupMediaImportsSavesAndShotAverageReadsTheFile) {
  TfrmSupMedia d;
  Show(d);
  // Index 1 and index 4 are the second and the fifth position. They are unchecked before the
  // import, which reads the selection.
  d.NumLocSelect1->NumLoc[1]->setChecked(false);
  d.NumLocSelect1->NumLoc[4]->setChecked(false);
  // One bet without commas and one with them, where the second position holds two digits.
  WriteBytes(HomeFile("media.txt"), "1234567\r\n1,23,4,5,6,7,8\r\n");
  AnswerFileDialog(QString::fromStdString(HomeFile("media.txt")));
  d.btnLoadFile->click();
  // An unchecked position becomes "#", so the group 23 is dropped as a whole. The K and both
  // ranges come from the dialog's controls, as the file holds bets only.
  const std::vector<std::string> lines = {"K|1,#,3,4,#,6,7:0-3:0-4", "K|1,#,4,5,#,7,8:0-3:0-4"};
  EXPECT_EQ(d.Lines, lines);
  // The last imported line is selected.
  EXPECT_EQ(d.SelectedIndex(), 1);

  const std::string lsm = HomeFile("媒体推荐文件.lsm");
  AnswerFileDialog(QString::fromStdString(lsm));
  d.btnSaveFile->click();
  // The saved file holds the list as it stands, one line each with CRLF and no tolerance line.
  EXPECT_EQ(ReadBytes(lsm), "K|1,#,3,4,#,6,7:0-3:0-4\r\nK|1,#,4,5,#,7,8:0-3:0-4\r\n");

  TfrmFltShotAvg avg;
  Show(avg);
  AnswerFileDialog(QString::fromStdString(lsm));
  avg.btnLoadFile->click();
  // The other dialog reads the saved file, cuts off the K and the ranges and keeps each "#".
  EXPECT_EQ(avg.Lines, std::vector<std::string>({"1,#,3,4,#,6,7", "1,#,4,5,#,7,8"}));
  // Neither the two imports nor the saving gave a message.
  EXPECT_TRUE(Prompt.Shown.empty());
}

// ------------------------------------------------------------------ the main window's rows

TEST_F(MediaFormsTest, RowsOfBothKindsOpenTheirDialogs) {
  QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  // Declared before pages, which is built with it, so it is destroyed after pages.
  TFilterFactory set;
  TfraFilterPages pages(QorCtx(), set);
  pages.BindSupFltRows();
  pages.InitFilterPages();
  // Index is the place in the button array and counts from 0.
  const struct {
    int Index;
    const char* Name;
  } rows[] = {{15, "平均命中过滤"}, {16, "超级媒体过滤"}};
  for (const auto& r : rows) {
    EXPECT_TRUE(pages.btnSupFlt[r.Index]->isEnabled()) << r.Name;
    EXPECT_EQ(pages.btnSupFlt[r.Index]->toolTip(), QString(r.Name));
  }
  OnModal<TfrmFltShotAvg>(
      [](TfrmFltShotAvg& d) {
        EXPECT_EQ(d.windowTitle(), QString("平均命中过滤"));
        // The text is put in as a whole; the OK click that follows must pass the checks for range
        // and bets.
        d.SetFltStr("1.5-3.5\r\n1234567\r\n");
      },
      "btnOK");
  pages.btnSupFlt[15]->click();
  // After OK the row's edit holds the accepted text with its line breaks.
  EXPECT_EQ(pages.edtSupFlt[15]->text(), QString("1.5-3.5\r\n1234567\r\n"));
  OnModal<TfrmSupMedia>([](TfrmSupMedia& d) { EXPECT_EQ(d.windowTitle(), QString("超级媒体过滤")); }, "btnClose");
  pages.btnSupFlt[16]->click();
  // The dialog was closed without OK, so the row's text stays empty.
  EXPECT_EQ(pages.edtSupFlt[16]->text(), QString(""));
}

}  // namespace
