// The bet-mode page "原单处理": defaults, mode names and their parameter texts, the settings
// read into a generator and shown back, the dialog buttons.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "ChipModePage.h"
#include "FZDTSetForm.h"
#include "qor_test.h"
#include "unt_QorChip.h"

namespace {

class ChipModePageTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // Seven positions and digits 0 to 9 are what the expected values rest on: range lists from 0
    // to 7, and compounds and conditions with seven fields.
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
    QorCtx().CurLotteryInfo.BaseCodeMin = 0;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
  }
};

// Copies the texts by index, which leaves the box's current entry alone, so a whole list can be
// compared in one expectation.
std::vector<QString> Items(QComboBox* box) {
  std::vector<QString> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i));
  return items;
}

TEST_F(ChipModePageTest, StartsWithColdInjectionAndTheDefaultRanges) {
  TfraChipMode page;
  EXPECT_TRUE(page.rdbCoolImmit->isChecked());
  EXPECT_EQ(page.GetChipModeName(), "冷号注水");
  EXPECT_TRUE(page.chkDoChip->isChecked());
  EXPECT_EQ(page.chkDoChip->text(), QString("使用原单处理对投注复式进行处理"));

  const std::vector<QString> digits = {"0", "1", "2", "3", "4", "5", "6", "7"};
  for (QComboBox* box : {page.cbxFirstShotMin, page.cbxFirstShotMax, page.cbxShotMin, page.cbxShotMax})
    EXPECT_EQ(Items(box), digits) << box->objectName().toStdString();
  // These four defaults are the ranges 1-3 and 5-7 that the next test gets back as parameter
  // texts.
  EXPECT_EQ(page.cbxFirstShotMin->currentText(), QString("1"));
  EXPECT_EQ(page.cbxFirstShotMax->currentText(), QString("3"));
  EXPECT_EQ(page.cbxShotMin->currentText(), QString("5"));
  EXPECT_EQ(page.cbxShotMax->currentText(), QString("7"));
  EXPECT_EQ(page.cbxBZSS->currentText(), QString("中13保12"));
  EXPECT_EQ(Items(page.cbxBZSS), (std::vector<QString>{"中13保12", "中13保11", "中13保10"}));

  // Hidden modes stay hidden; only the checked mode's parameters are enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{page.rdbBZSS, page.cbxBZSS, page.rdbJDSS, page.edtJDSS})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_TRUE(page.edtCoolImmit->isEnabled());
  EXPECT_FALSE(page.cbxFirstShotMin->isEnabled());
  EXPECT_FALSE(page.cbxShotMax->isEnabled());
  // Read-only stops typing only. The set-up dialogs, and setText in these tests, still fill the
  // edits.
  for (QLineEdit* e : {page.edtFZDT, page.edtFZDJ, page.edtJDSS, page.edtCoolImmit}) EXPECT_TRUE(e->isReadOnly());

  // Nothing of the first seven checked at all: still 冷号注水.
  page.rdbCoolImmit->setAutoExclusive(false);
  // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity had to be
  // switched off first.
  page.rdbCoolImmit->setChecked(false);
  EXPECT_EQ(page.GetChipModeName(), "冷号注水");
}

TEST_F(ChipModePageTest, EachModeButtonGivesItsNameAndParameterText) {
  TfraChipMode page;
  page.edtFZDT->setText("YYnnnnn:1-2");
  // The blanks at both ends must be gone from the expected text below: parameter texts are trimmed
  // when read.
  page.edtFZDJ->setText("  YYYnnnn:1,2,3,#,#,#,#:1-3  ");
  page.edtJDSS->setText("jd");
  page.edtCoolImmit->setText("0,0,0,0,0,0,0:0-2");
  // Index 2 is the third entry, 中13保10.
  page.cbxBZSS->setCurrentIndex(2);
  struct TCase {
    QRadioButton* Button;
    const char* Mode;
    const char* Settings;  // null: no parameter text
  };
  const std::vector<TCase> cases = {
      {page.rdbPTDT, "普通胆拖", "1-3"},
      {page.rdbFZDT, "分组胆拖", "YYnnnnn:1-2"},
      {page.rdbFZDJ, "分组叠加", "YYYnnnn:1,2,3,#,#,#,#:1-3"},
      {page.rdbBZSS, "标准缩水", "中13保10"},
      {page.rdbQPL, "全排列", nullptr},
      {page.rdbJDSS, "加胆缩水", "jd"},
      {page.rdbStdImmit, "标准注水", "5-7"},
      {page.rdbCoolImmit, "冷号注水", "0,0,0,0,0,0,0:0-2"},
  };
  // Checking one button releases the previous one. The two hidden modes, 标准缩水 and 加胆缩水, still
  // answer when checked from code.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    c.Button->setChecked(true);
    EXPECT_EQ(page.GetChipModeName(), c.Mode);
    // A marker value: 全排列 must return false and leave the caller's string as it was, so "kept" has
    // to survive.
    std::string settings = "kept";
    EXPECT_EQ(page.GetModeSettings(c.Mode, settings), c.Settings != nullptr);
    EXPECT_EQ(settings, c.Settings ? c.Settings : "kept");
  }
  // The range lists follow their mode button.
  page.rdbPTDT->setChecked(true);
  // The loop ended on 冷号注水, so this checks that enabling moves over to the newly checked mode.
  EXPECT_TRUE(page.cbxFirstShotMin->isEnabled());
  EXPECT_TRUE(page.cbxFirstShotMax->isEnabled());
  EXPECT_FALSE(page.edtCoolImmit->isEnabled());
  EXPECT_FALSE(page.cbxShotMin->isEnabled());
}

TEST_F(ChipModePageTest, ReadChipSettingsFillsTheGeneratorOrRefusesAnEmptyPosition) {
  TfraChipMode page;
  TQorChip gen;
  page.rdbPTDT->setChecked(true);

  // A marker to show how far a refused call gets.
  gen.Mode = "earlier";
  // The # in the second field stands for a position without digits. The issue and the current
  // compound text are stored before the refusal, so false does not mean that nothing changed.
  EXPECT_FALSE(page.ReadChipSettings(gen, "2024001", "1,#,3,4,5,6,7"));
  EXPECT_EQ(gen.Issue, "2024001");
  EXPECT_EQ(QorCtx().CurChipText, "1,#,3,4,5,6,7");
  EXPECT_EQ(gen.Mode, "earlier") << "nothing else is set";

  // A field may hold several digits: the first position here has 1 and 2.
  EXPECT_TRUE(page.ReadChipSettings(gen, "2024002", "12,3,4,5,6,7,8"));
  EXPECT_EQ(gen.Compound, "12,3,4,5,6,7,8");
  EXPECT_EQ(gen.ResultFile, QorCtx().WorkFiles.CurTZ);
  EXPECT_EQ(gen.Mode, "普通胆拖");
  // The default ends of the two range lists, joined with a hyphen.
  EXPECT_EQ(gen.Settings, "1-3");

  // 全排列 leaves the generator's settings as they were.
  page.rdbQPL->setChecked(true);
  EXPECT_TRUE(page.ReadChipSettings(gen, "2024002", "12,3,4,5,6,7,8"));
  EXPECT_EQ(gen.Mode, "全排列");
  // The old 1-3 belongs to 普通胆拖, so Settings means something only together with a Mode that uses
  // it.
  EXPECT_EQ(gen.Settings, "1-3");

  // 冷号注水 without a condition: the generator refuses with its own message.
  page.rdbCoolImmit->setChecked(true);
  // The condition edit of this page was never filled, so the mode has no parameter text to work
  // with.
  EXPECT_FALSE(page.ReadChipSettings(gen, "2024002", "12,3,4,5,6,7,8"));
  EXPECT_FALSE(gen.ErrorText.empty());
}

TEST_F(ChipModePageTest, ShowChipSettingsChecksTheModeAndShowsItsSettings) {
  struct TCase {
    const char* Mode;
    const char* Settings;
    // Object name of the radio button that must end up checked.
    const char* Button;
    const char* Control;  // the control that shows the settings
    const char* Shown;
  };
  // The values expected in the lists differ from a fresh page's defaults, for example 4 against 3,
  // so an ignored setting would show. "0-6x" has a stray character after the range and its lower
  // end must still be read. The unknown mode 其他 falls back to 全排列.
  const std::vector<TCase> cases = {
      {"普通胆拖", "2-4", "rdbPTDT", "cbxFirstShotMax", "4"},
      {"普通胆拖", "0-6x", "rdbPTDT", "cbxFirstShotMin", "0"},
      {"标准注水", "3-6", "rdbStdImmit", "cbxShotMin", "3"},
      {"分组胆拖", "YYnnnnn:1-2;nnYYnnn:0-1", "rdbFZDT", "edtFZDT", "YYnnnnn:1-2;nnYYnnn:0-1"},
      {"分组叠加", "YYnnnnn:1,2,#,#,#,#,#:1-2", "rdbFZDJ", "edtFZDJ", "YYnnnnn:1,2,#,#,#,#,#:1-2"},
      {"冷号注水", "1,2,3,4,5,6,7:0-2", "rdbCoolImmit", "edtCoolImmit", "1,2,3,4,5,6,7:0-2"},
      {"加胆缩水", "abc", "rdbJDSS", "edtJDSS", "abc"},
      {"标准缩水", "中13保11", "rdbBZSS", "cbxBZSS", "中13保11"},
      {"全排列", "", "rdbQPL", nullptr, nullptr},
      {"其他", "", "rdbQPL", nullptr, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Mode) + " " + c.Settings);
    // A new page for each case, so no mode or text is left over from the case before.
    TfraChipMode page;
    // Attached before the settings are shown, so that a signal sent meanwhile would be counted.
    QSignalSpy modified(&page, &TfraChipMode::Modified);
    TQorChip gen;
    gen.Mode = c.Mode;
    gen.Settings = c.Settings;
    page.ShowChipSettings(gen);
    EXPECT_TRUE(page.findChild<QRadioButton*>(c.Button)->isChecked());
    if (c.Control) {
      QWidget* w = page.findChild<QWidget*>(c.Control);
      ASSERT_NE(w, nullptr);
      // A control that is not a combo box must be a line edit, as the second cast is used without
      // a check.
      if (auto* box = qobject_cast<QComboBox*>(w))
        EXPECT_EQ(box->currentText(), QString(c.Shown));
      else
        EXPECT_EQ(qobject_cast<QLineEdit*>(w)->text(), QString(c.Shown));
    }
    // std::string makes this a comparison of contents; two const char pointers would compare
    // addresses.
    EXPECT_EQ(page.GetChipModeName(), c.Mode == std::string("其他") ? "全排列" : c.Mode);
    EXPECT_EQ(modified.count(), 0) << "settings shown from code are no change of the user";
    EXPECT_FALSE(QorCtx().ProjModified);
  }

  // "2-4" gives both ends; the generator's settings read back equal.
  TfraChipMode page;
  TQorChip gen;
  gen.Mode = "普通胆拖";
  gen.Settings = "2-4";
  page.ShowChipSettings(gen);
  std::string settings;
  ASSERT_TRUE(page.GetModeSettings(page.GetChipModeName(), settings));
  EXPECT_EQ(settings, "2-4");
}

TEST_F(ChipModePageTest, UserChangesOfTheListsAndModesMarkTheProject) {
  TfraChipMode page;
  page.show();
  QSignalSpy modified(&page, &TfraChipMode::Modified);
  // click() acts like the user and emits clicked, which setChecked() does not.
  page.rdbPTDT->click();
  EXPECT_TRUE(QorCtx().ProjModified);
  // Cleared so that the next checks see only what the list does.
  QorCtx().ProjModified = false;
  page.cbxFirstShotMax->setCurrentIndex(5);  // from code: no change of the user
  EXPECT_FALSE(QorCtx().ProjModified);
  // Qt sends activated when a user picks an entry, not on setCurrentIndex, so the test emits it by
  // hand.
  emit page.cbxFirstShotMax->activated(5);
  EXPECT_TRUE(QorCtx().ProjModified);
  // One from the mode button and one from activated; the index set from code added none.
  EXPECT_EQ(modified.count(), 2);
}

TEST_F(ChipModePageTest, DialogButtonsNeedTheirDialogsAndStoreWhatWasAccepted) {
  TfraChipMode page;
  EXPECT_TRUE(page.btnFZDT->isEnabled()) << "the program's own dialogs";
  EXPECT_TRUE(page.btnFZDJ->isEnabled());
  // Without a dialog function a button is disabled, even the one for 冷号注水, whose mode is checked.
  page.SetDialogs({});
  EXPECT_FALSE(page.btnFZDT->isEnabled());
  EXPECT_FALSE(page.btnFZDJ->isEnabled());
  EXPECT_FALSE(page.btnCoolImmit->isEnabled());

  std::vector<std::string> seen;
  // Captured by reference, so changing it later also changes the answer of the dialogs already
  // handed to the page.
  bool accept = true;
  TChipModeDialogs dialogs;
  dialogs.FZDTSet = [&](QWidget*, std::string& text) {
    seen.push_back("FZDT " + text);
    // The dialog returns one group per line. The page stores each line end as a semicolon, which
    // is why the edit's text ends with one.
    text = "YYnnnnn:1-2\r\nnnYYnnn:0-1\r\n";
    return accept;
  };
  dialogs.FZDJSet = [&](QWidget*, const std::string& compound, std::string& text) {
    seen.push_back("FZDJ " + compound + " " + text);
    text = "YYnnnnn:1,2,#,#,#,#,#:1-2";
    return accept;
  };
  dialogs.CoolImmit = [&](QWidget*, const std::string& compound, std::string& text) {
    seen.push_back("Cool " + compound + " " + text);
    text = "0,0,0,0,0,0,0:0-2";
    return accept;
  };
  page.SetDialogs(dialogs);
  // Supplies the compound that the FZDJ and CoolImmit dialogs receive.
  page.SetChipTextSource([] { return std::string("12,3,4,5,6,7,8"); });
  EXPECT_TRUE(page.btnFZDT->isEnabled());
  EXPECT_TRUE(page.btnFZDJ->isEnabled());
  EXPECT_TRUE(page.btnCoolImmit->isEnabled()) << "冷号注水 is checked";

  page.edtFZDT->setText("old");
  page.btnFZDT->click();
  EXPECT_EQ(page.edtFZDT->text(), QString("YYnnnnn:1-2;nnYYnnn:0-1;"));
  // Accepting a dialog also selects its mode, and that in turn disables the 冷号注水 button.
  EXPECT_TRUE(page.rdbFZDT->isChecked());
  EXPECT_FALSE(page.btnCoolImmit->isEnabled()) << "follows its mode";
  EXPECT_TRUE(QorCtx().ProjModified);

  page.btnFZDJ->click();
  EXPECT_EQ(page.edtFZDJ->text(), QString("YYnnnnn:1,2,#,#,#,#,#:1-2"));
  EXPECT_TRUE(page.rdbFZDJ->isChecked());
  // The compound fetched for the dialog is also stored as the current one.
  EXPECT_EQ(QorCtx().CurChipText, "12,3,4,5,6,7,8");

  // Needed before the click, because a disabled button ignores click().
  page.rdbCoolImmit->setChecked(true);
  page.btnCoolImmit->click();
  EXPECT_EQ(page.edtCoolImmit->text(), QString("0,0,0,0,0,0,0:0-2"));

  // A cancelled dialog changes nothing.
  accept = false;
  QorCtx().ProjModified = false;
  page.btnFZDT->click();
  EXPECT_EQ(page.edtFZDT->text(), QString("YYnnnnn:1-2;nnYYnnn:0-1;"));
  EXPECT_TRUE(page.rdbCoolImmit->isChecked());
  EXPECT_FALSE(QorCtx().ProjModified);

  // The calls in order, each with the text it was given. The blank at the end of the second and
  // third comes from edits that were still empty, and the cancelled call is the fourth.
  EXPECT_EQ(seen, (std::vector<std::string>{"FZDT old", "FZDJ 12,3,4,5,6,7,8 ", "Cool 12,3,4,5,6,7,8 ",
                                            "FZDT YYnnnnn:1-2;nnYYnnn:0-1;"}));
}

}  // namespace

namespace {

// The program's own dialog behind "分组胆拖": opened with the edit's lines, its OK stores them back.
TEST_F(ChipModePageTest, TheBankerDragButtonOpensItsDialog) {
  TfraChipMode page;
  page.edtFZDT->setText("YYnnnnn:1-2;nnYYnnn:0-1;");
  QString title;
  // Queued before the click, because the click does not return until the modal dialog closes. The
  // timer fires inside the dialog's own event loop, where the dialog is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TfrmFZDTSet*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    // Copied out here, while the dialog is certain to exist.
    title = dlg->windowTitle();
    dlg->btnOK->click();
  });
  page.btnFZDT->click();
  EXPECT_EQ(title, QString("分组胆拖设置"));
  // The text comes back unchanged: two groups, each closed by its semicolon.
  EXPECT_EQ(page.edtFZDT->text(), QString("YYnnnnn:1-2;nnYYnnn:0-1;"));
  EXPECT_TRUE(page.rdbFZDT->isChecked());
}

}  // namespace
