// The main window offscreen: start with a fresh data folder, the last project kept at close
// and shown at the next start, the close question, paging through a result of 2500 bets,
// the project commands' dialogs and texts, the open dialogs listing what the saves write, undo, the lottery switch, the
// timers and the clean-up when the window goes.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "ChipCodeFrame.h"
#include "CommFltFrame.h"
#include "CommandBar.h"
#include "LotteryDM.h"
#include "MainCommands.h"
#include "MainForm.h"
#include "RealTimeMarquee.h"
#include "column_fit.h"
#include "file_filter.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_OnlineLogic.h"
#include "unt_QorChip.h"
#include "unt_ShareVar2.h"

namespace {

namespace fs = std::filesystem;

// Counts AfterLotteryChange.
class TCountingMain : public TfrmMain {
 public:
  using TfrmMain::TfrmMain;
  void AfterLotteryChange() override { ++AfterChanges; }
  int AfterChanges = 0;
};

struct TSaveAsk {
  std::string Filter, Dir, Name;
};

class MainFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // The program's own settings file in the fresh data folder.
    ASSERT_TRUE(InitShareVar2(QorCtx()));
  }
  void TearDown() override {
    Window.reset();
    QorTest::TearDown();
  }

  TCountingMain& Open() {
    Window = std::make_unique<TCountingMain>(QorCtx());
    Window->ChooseOpenFile = [this](const std::string&, const std::string&) { return OpenAnswer; };
    Window->ChooseSaveFile = [this](const std::string& filter, const std::string& dir, const std::string& name) {
      SaveAsked = {filter, dir, name};
      return SaveAnswer;
    };
    Window->show();
    return *Window;
  }
  // The window over the test issues with a compound and a bet mode, as a project to save.
  TCountingMain& OpenWithABet() {
    AddIssues();
    TCountingMain& w = Open();
    w.SetChipText("0,1,2,3,4,5,6");
    TQorChip chip(QorCtx());
    chip.Mode = "全排列";
    w.ShowChipModeSettings(chip);
    return w;
  }
  // Closes the window and destroys it; answers whether it closed.
  bool CloseAndDestroy() {
    const bool closed = Window->close();
    if (closed) Window.reset();
    return closed;
  }
  // A row edit of the bet-entry frame typed into as the user would.
  void TypeChip(int pos, const QString& digits) { QTest::keyClicks(Window->fraChipCode1->edtChip[pos - 1], digits); }
  void WriteBets(int count) {
    TChipWriter w(QorCtx().WorkFiles.CurTZ, 7);
    char bet[8];
    for (int i = 0; i < count; ++i) {
      std::snprintf(bet, sizeof bet, "%07d", i);
      w.Write(bet);
    }
    w.Commit();
  }
  static void AddIssues() {
    TdmLottery dm;
    ASSERT_TRUE(dm.OpenDatabase()) << dm.LastError();
    for (auto [issue, date] :
         {std::pair{"2009001", "2009-01-01"}, {"2099001", "2099-01-01"}, {"2099002", "2099-01-04"}})
      ASSERT_TRUE(
          dm.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, Result, Sale) VALUES (1, ?, ?, '', 0)",
                     {issue, std::string(date) + " 20:30:00"}))
          << dm.LastError();
    dm.Close();
  }
  std::string PageText() const { return Window->edtCurPage->text().toStdString(); }
  std::string FirstKey() const { return Window->ResultModel->Row(0).Key; }

  std::unique_ptr<TCountingMain> Window;
  std::string OpenAnswer;
  std::string SaveAnswer;
  TSaveAsk SaveAsked;
};

TEST_F(MainFormTest, FreshStartShowsLotteryOneAndTheNextStartReloadsTheLastProject) {
  AddIssues();
  TCountingMain& w = Open();
  EXPECT_EQ(w.windowTitle().toStdString(), "vov 1.0");
  EXPECT_EQ(QorCtx().CurLotteryInfo.LotteryID, 1);
  EXPECT_EQ(w.lblLotteryName->text().toStdString(), "七星彩");
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_TRUE(w.Timer2->isActive());
  // Newest first; the current issue is the first that closes today or later.
  ASSERT_EQ(w.cbxIssue->count(), 3);
  EXPECT_EQ(w.cbxIssue->itemText(0).toStdString(), "2099002");
  EXPECT_EQ(w.cbxIssue->currentText().toStdString(), "2099001");
  EXPECT_EQ(QorCtx().CurIssue, "2099001");
  EXPECT_EQ(w.lblIssueTime->text().toStdString(), "2099-01-01 开奖");
  EXPECT_FALSE(QorCtx().ProjModified);
  EXPECT_TRUE(w.ResultModel->RowText(0) == " =");

  // The user enters a compound and a common filter and picks an older issue.
  for (int pos = 1; pos <= 7; ++pos) TypeChip(pos, QString::number(pos % 10));
  EXPECT_TRUE(QorCtx().ProjModified);
  w.frmCommFlt->SetFilterStr("奇号个数:2-5;");
  w.cbxIssue->setCurrentIndex(2);
  w.cbxIssueChange();
  EXPECT_EQ(QorCtx().CurIssue, "2009001");
  const std::string chip = w.GetChipText();
  EXPECT_EQ(chip, "1,2,3,4,5,6,7");

  Prompt.Answers = {mbNo};
  ASSERT_TRUE(CloseAndDestroy());
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Text, mainwin::AskSaveProjectText);
  EXPECT_EQ(Prompt.Shown[0].Buttons, mbYes | mbNo | mbCancel);
  const std::string last = QorCtx().WorkFiles.LastProj;
  ASSERT_TRUE(fs::exists(last));
  EXPECT_EQ(TExtIniFile(last).ReadString("投注", "彩票期号", ""), "2009001");
  EXPECT_EQ(TExtIniFile(QorCtx().WorkDir + "qor.ini").ReadInteger("SYSTEM", "CurLotteryID", 0), 1);
  EXPECT_EQ(dmLottery, nullptr);

  TCountingMain& again = Open();
  EXPECT_EQ(again.GetChipText(), chip);
  EXPECT_EQ(again.fraChipCode1->edtChip[0]->text().toStdString(), "1");
  EXPECT_EQ(again.frmCommFlt->GetFilterStr(), "奇号个数:2-5;");
  EXPECT_FALSE(QorCtx().ProjModified);
  // The issue of the project is not restored: the current one is shown.
  EXPECT_EQ(again.cbxIssue->currentText().toStdString(), "2099001");
  Prompt.Shown.clear();
  ASSERT_TRUE(CloseAndDestroy());
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(MainFormTest, CloseAsksOnlyAfterAChangeAndCancelKeepsTheWindow) {
  Open();
  ASSERT_TRUE(Window->close());
  EXPECT_TRUE(Prompt.Shown.empty());
  // The bet-entry frame is empty: the last project still keeps what the window held.
  EXPECT_TRUE(fs::exists(QorCtx().WorkFiles.LastProj));
  Window.reset();

  Open();
  TypeChip(1, "5");
  Prompt.Answers = {mbCancel};
  EXPECT_FALSE(Window->close());
  EXPECT_TRUE(Window->isVisible());
  EXPECT_EQ(Prompt.Shown.size(), 1u);

  // Yes saves the project through the save dialog, then closes.
  SaveAnswer = HomeFile("user/close");
  Prompt.Answers = {mbYes};
  ASSERT_TRUE(CloseAndDestroy());
  EXPECT_EQ(SaveAsked.Name, "七星彩投注方案");
  // The compound has empty positions: the save is refused and says so.
  EXPECT_EQ(Prompt.LastText(), mainwin::ProjectSaveFailedText);
  EXPECT_FALSE(fs::exists(HomeFile("user/close.chp")));
}

TEST_F(MainFormTest, NoLastProjectWithoutAutoLoad) {
  QorCtx().Ini().WriteBool("SYSTEM", "AutoLoadProj", false);
  Open();
  ASSERT_TRUE(CloseAndDestroy());
  EXPECT_FALSE(fs::exists(QorCtx().WorkFiles.LastProj));
}

TEST_F(MainFormTest, PagesOfTwoThousandFiveHundredBets) {
  TCountingMain& w = Open();
  WriteBets(2500);
  w.ShowResultPage("", 1, true);
  EXPECT_EQ(w.lblTotalPage->text().toStdString(), "3");
  EXPECT_EQ(w.lblResultCount->text().toStdString(), "2500");
  ASSERT_EQ(w.ResultModel->rowCount(), 1000);
  EXPECT_EQ(w.ResultModel->RowText(0).toStdString(), " 1=0000000");
  EXPECT_EQ(w.lstResult->currentIndex().row(), 0);

  QTest::mouseClick(w.btnNextPage, Qt::LeftButton);
  EXPECT_EQ(PageText(), "2");
  EXPECT_EQ(FirstKey(), " 1001");
  w.btnNextPage->click();
  EXPECT_EQ(PageText(), "3");
  EXPECT_EQ(w.ResultModel->rowCount(), 500);
  w.btnNextPage->click();  // on the last page it stays
  EXPECT_EQ(PageText(), "3");
  EXPECT_EQ(FirstKey(), " 2001");

  w.edtCurPage->setText("1");
  w.btnPriorPage->click();  // on the first page it stays
  EXPECT_EQ(PageText(), "1");
  EXPECT_EQ(FirstKey(), " 1");

  w.edtCurPage->setText("7");
  w.btnGotoPage->click();
  EXPECT_EQ(PageText(), "3");
  EXPECT_EQ(FirstKey(), " 2001");

  // Enter in the page edit jumps; other keys than digits are dropped.
  w.edtCurPage->clear();
  QTest::keyClicks(w.edtCurPage, "2x");
  EXPECT_EQ(PageText(), "2");
  QTest::keyClick(w.edtCurPage, Qt::Key_Return);
  EXPECT_EQ(FirstKey(), " 1001");

  w.edtCurPage->clear();
  w.btnGotoPage->click();
  EXPECT_EQ(Prompt.LastText(), mainwin::PageNumberWrongText);
  EXPECT_EQ(FirstKey(), " 1001");

  // A damaged file: the list and the page edit keep showing page 2.
  w.edtCurPage->setText("2");
  WriteBytes(QorCtx().WorkFiles.CurTZ, std::string(40, '\xff'));
  w.btnNextPage->click();
  EXPECT_EQ(PageText(), "2");
  EXPECT_EQ(FirstKey(), " 1001");
  w.ShowResultPage("", 3, false);
  EXPECT_EQ(PageText(), "2");
  EXPECT_EQ(w.ResultModel->rowCount(), 1000);

  // A new project empties the list (not the file's bets) and the count.
  WriteBets(10);
  QorCtx().ProjModified = true;
  w.actFileNewProj->trigger();
  EXPECT_EQ(w.ResultModel->rowCount(), 1);
  EXPECT_EQ(w.ResultModel->RowText(0).toStdString(), " =");
  EXPECT_EQ(w.lblResultCount->text().toStdString(), "0");
  EXPECT_FALSE(QorCtx().ProjModified);
  EXPECT_TRUE(fs::exists(QorCtx().WorkFiles.CurTZ));
}

TEST_F(MainFormTest, TheKeyColumnShowsEveryKeyWhole) {
  TCountingMain& w = Open();
  const int least = w.lstResult->columnWidth(0);
  // Keys as the pages show them: bet 10,000,000 of a full 7-digit result, and the 32-bit record count's last.
  for (const char* key : {" 10000000", " 2147483647"}) {
    w.ResultModel->SetLines({" 9999998=1234567", std::string(key) + "=7654321"});
    EXPECT_TRUE(CellFits(*w.lstResult, 1, 0)) << key;
    EXPECT_GT(w.lstResult->columnWidth(0), least) << key;
  }
  w.ResultModel->SetLines({" 1=1234567"});
  EXPECT_EQ(w.lstResult->columnWidth(0), least);
}

TEST_F(MainFormTest, ProjectCommandsUseTheirDialogsAndTexts) {
  TCountingMain& w = OpenWithABet();
  QorCtx().ProjModified = true;

  SaveAnswer = HomeFile("user/mine");
  w.actFileSaveProj->trigger();
  EXPECT_EQ(SaveAsked.Filter, "投注方案文件(*.chp)|*.chp");
  EXPECT_EQ(SaveAsked.Dir, w.Setup().ChipDir);
  EXPECT_EQ(SaveAsked.Name, "2099001七星彩投注方案");
  EXPECT_EQ(Prompt.LastText(), mainwin::ProjectSavedText);
  EXPECT_TRUE(fs::exists(HomeFile("user/mine.chp")));
  EXPECT_FALSE(QorCtx().ProjModified);

  w.actFileSaveFltSet->trigger();
  EXPECT_EQ(SaveAsked.Dir, "");
  EXPECT_EQ(SaveAsked.Name, "2099001七星彩过滤方案");
  EXPECT_TRUE(fs::exists(HomeFile("user/mine.vaskp")));
  w.actFileSaveChipSet->trigger();  // over it: asks before it overwrites
  EXPECT_EQ(SaveAsked.Name, "2099001七星彩投注方案");
  EXPECT_EQ(Prompt.Shown.back().Kind, "question");

  w.SetChipText("9,9,9,9,9,9,9");
  OpenAnswer = HomeFile("user/mine.chp");
  w.actFileLoadProj->trigger();
  EXPECT_EQ(w.GetChipText(), "0,1,2,3,4,5,6");

  Prompt.Shown.clear();
  WriteBytes(Home() / "user" / "bad.chp", "nothing here");
  OpenAnswer = HomeFile("user/bad.chp");
  w.actFileLoadProj->trigger();
  EXPECT_EQ(Prompt.LastText(), mainwin::ProjectLoadFailedText);
  w.actFileLoadChipSet->trigger();
  EXPECT_EQ(Prompt.LastText().rfind(mainwin::ChipSetLoadFailedText, 0), 0u);
  w.actFileLoadFltSet->trigger();
  EXPECT_EQ(Prompt.LastText().rfind(mainwin::FltSetLoadFailedText, 0), 0u);
  EXPECT_EQ(w.GetChipText(), "0,1,2,3,4,5,6");

  // Filter settings alone change the window: closing asks again.
  QorCtx().ProjModified = false;
  OpenAnswer = HomeFile("user/mine.vaskp");
  w.actFileLoadFltSet->trigger();
  EXPECT_TRUE(QorCtx().ProjModified);

  // Cancelled dialogs do nothing.
  Prompt.Shown.clear();
  OpenAnswer.clear();
  SaveAnswer.clear();
  w.actFileLoadProj->trigger();
  w.actFileSaveProj->trigger();
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(MainFormTest, EachOpenDialogListsWhatItsSaveWritesWhereItWroteIt) {
  TCountingMain& w = OpenWithABet();
  WriteBets(3);
  w.ShowResultPage("", 1, true);
  struct TCase {
    const char* Save;
    const char* Open;
    const char* Name;
  };
  const std::vector<TCase> cases = {
      {"actFileSaveProj", "actFileLoadProj", "project"},
      {"actFileSaveChipSet", "actFileLoadChipSet", "bets"},
      {"actFileSaveFltSet", "actFileLoadFltSet", "filters"},
      {"actSaveResult", "actLoadResult", "result"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Save);
    // A name without extension: the save gives its own.
    SaveAnswer = HomeFile(std::string("user/") + c.Name);
    w.findChild<QAction*>(c.Save)->trigger();
    const TSaveAsk saved = SaveAsked;
    std::string written;
    for (const fs::directory_entry& e : fs::directory_iterator(HomeFile("user")))
      if (e.path().stem() == c.Name) written = e.path().string();
    ASSERT_FALSE(written.empty()) << "nothing saved " << saved.Dir << " " << Prompt.LastText();
    EXPECT_TRUE(fs::path(written).has_extension());

    std::string filter, dir;
    w.ChooseOpenFile = [&](const std::string& f, const std::string& d) {
      filter = f;
      dir = d;
      return std::string();
    };
    w.findChild<QAction*>(c.Open)->trigger();
    EXPECT_TRUE(FilterLists(filter, written)) << filter << " does not list " << written;
    EXPECT_EQ(dir, saved.Dir);
  }
  QorCtx().ProjModified = false;
}

TEST_F(MainFormTest, UndoRestoresTheCopyAndTurnsItselfOff) {
  TCountingMain& w = Open();
  EXPECT_FALSE(w.actUnDo->isEnabled());
  WriteBets(5);
  ASSERT_TRUE(w.UndoList->Push());
  WriteBets(2000);
  w.ShowResultPage("", 2, true);
  w.SetUndoEnabled(true);
  w.actUnDo->trigger();
  EXPECT_EQ(w.lblResultCount->text().toStdString(), "5");
  EXPECT_EQ(PageText(), "1");
  EXPECT_FALSE(w.actUnDo->isEnabled());
  w.actUnDo->trigger();  // disabled: nothing happens
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(MainFormTest, LotterySwitchThroughTheSelector) {
  TCountingMain& w = Open();
  int asked = 0;
  w.SelectLottery = [&](QWidget*, int32_t current) {
    ++asked;
    EXPECT_EQ(current, 1);
    return 0;
  };
  w.actFileLotteryType->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(w.AfterChanges, 1);  // once after the dialog, chosen or not

  w.SelectLottery = [](QWidget*, int32_t) { return 1; };
  w.lblLotteryName->clear();
  w.actFileLotteryType->trigger();
  EXPECT_EQ(w.AfterChanges, 3);
  EXPECT_EQ(w.lblLotteryName->text().toStdString(), "七星彩");
}

TEST_F(MainFormTest, UpdateCheckOfTheSecondTimerFollowsItsSetting) {
  TCountingMain& w = Open();
  int checks = 0;
  w.SilentUpdateCheck = [&] { ++checks; };
  w.Timer2Timer();
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(w.Timer2->isActive());
  QorCtx().Ini().WriteBool("SYSTEM", "chkAutoUpdateInfo", false);
  w.Timer2->start();
  w.Timer2Timer();
  EXPECT_EQ(checks, 1);
  w.Timer1Timer();
  EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(MainFormTest, DestroyDeletesTheWindowsOwnFilesOnly) {
  Open();
  WriteBets(3);
  WriteBytes(Home() / "~undo3.int", "x");
  WriteBytes(Home() / "~定位过滤_1.mod", "x");
  ASSERT_TRUE(CloseAndDestroy());
  EXPECT_FALSE(fs::exists(Home() / "~undo3.int"));
  EXPECT_FALSE(fs::exists(Home() / "~定位过滤_1.mod"));
  EXPECT_TRUE(fs::exists(QorCtx().WorkFiles.CurTZ));
  EXPECT_TRUE(fs::exists(QorCtx().WorkFiles.LastProj));
  EXPECT_TRUE(fs::exists(Home() / "qor.ini"));
}

TEST_F(MainFormTest, DatabaseThatCannotBeOpenedIsReported) {
  fs::create_directories(Home() / "data" / "qor.db");  // a folder where the file should be
  TCountingMain& w = Open();
  ASSERT_FALSE(Prompt.Shown.empty());
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(Prompt.Shown[0].Text.rfind(mainwin::DatabaseFailedText, 0), 0u);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.cbxIssue->count(), 0);
  ASSERT_TRUE(CloseAndDestroy());
}

}  // namespace

namespace {

TEST_F(MainFormTest, OnlineItemsAreBoundAndTheNoticeBarSitsUnderTheResults) {
  TCountingMain& w = Open();
  TCommandBar* bar = MainCommandBar(w);
  ASSERT_NE(bar, nullptr);
  for (const char* name : {"actDownIssueData", "actDownHistory", "actDownRules", "actSoftUpdate", "tbnDownIssueData"})
    EXPECT_TRUE(bar->Action(name)->isEnabled()) << name;
  EXPECT_EQ(bar->Action("tbnDownIssueData")->text(), "彩期更新");
  EXPECT_TRUE(w.btnDownIssueData->isEnabled());
  EXPECT_TRUE(w.SilentUpdateCheck);
  ASSERT_NE(w.RealTimeMarquee, nullptr);
  EXPECT_EQ(w.RealTimeMarquee->parentWidget()->objectName(), "pnlResult");
  EXPECT_EQ(w.RealTimeMarquee->height(), 30);
  // Unset servers are placeholders: the command fails at once, naming the setting to fill in.
  Prompt.Shown.clear();
  QTest::mouseClick(w.btnDownIssueData, Qt::LeftButton);
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{online::UnsetServerText("daturl")});
}

}  // namespace
