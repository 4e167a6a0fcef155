// The bet run and the filter run driven through the window's pieces: the bet-entry frame,
// the bet-mode page, the filter pages and the actions "投注" (F5) and "过滤", with a window
// that shows the result page as the main window does.
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "../../filtering/chip_test_lottery.h"
#include "ChipCodeFrame.h"
#include "ChipModePage.h"
#include "FilterPages.h"
#include "MainRunActions.h"
#include "qor_test.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_QorChip.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

namespace {

// The main window's side of the runs, over the real pieces.
class TRunWindow : public QWidget, public IRunWindow {
 public:
  // Members are built in the order of their declaration, so Actions comes last: it takes the
  // finished FilterPages. Its factory lambda captures this and makes a TMainRuns over the window's
  // own chip, result, filter set and undo list when it is called.
  explicit TRunWindow(TQorContext& ctx)
      : Ctx(ctx),
        Chip(ctx),
        Result(ctx),
        Undo(ctx),
        fraChipCode1(new TfraChipCode(this)),
        Mode(new TfraChipMode(ctx, this)),
        FilterPages(new TfraFilterPages(ctx, FilterSet, this)),
        lstResult(new QListWidget(this)),
        lblResultCount(new QLabel("0", this)),
        lblChipMod(new QLabel(this)),
        Actions([this] { return std::make_unique<TMainRuns>(Ctx, *this, Chip, Result, FilterSet, Undo); }, *FilterPages,
                this) {
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{fraChipCode1, Mode, FilterPages, lstResult, lblResultCount, lblChipMod})
      layout->addWidget(w);
    // A shortcut works only for an action that belongs to a widget, so without this F5 sent to the
    // window would start nothing.
    addAction(Actions.actChipExecute);
    addAction(Actions.actFilterExecute);
    fraChipCode1->SetLotteryInfo(ctx.CurLotteryInfo);
    Mode->SetChipTextSource([this] { return fraChipCode1->GetChipText(); });
    FilterPages->BindSupFltRows();
    FilterPages->InitFilterPages();
    // The row of an empty result: nothing follows the equals sign, so ResultListHasBet answers
    // false until a page is shown.
    lstResult->addItem(" =");
  }

  bool ReadChipSettings(TChipBase& chip) override {
    return Mode->ReadChipSettings(chip, "2009001", fraChipCode1->GetChipText());
  }
  // Replaces the whole list with one page of the file. The count label changes only when
  // refreshCounts is set, so otherwise it keeps the number of the last counted result.
  void ShowResultPage(const std::string& file, int page, bool refreshCounts) override {
    TChipResult::TList lines;
    Result.ReadPage(lines, file, page);
    lstResult->clear();
    for (const std::string& line : lines) lstResult->addItem(QString::fromStdString(line));
    if (refreshCounts) lblResultCount->setText(QString::number(Result.ReadChipCount(file)));
  }
  // Looks at the first row only and takes what follows its first equals sign. A row such as "
  // 1=2467890" gives a bet, while " =" or a list with no rows gives an empty text and so false.
  bool ResultListHasBet() override {
    const QString row = lstResult->count() ? lstResult->item(0)->text() : QString();
    return !row.section('=', 1).trimmed().isEmpty();
  }
  std::string ResultCountText() override { return lblResultCount->text().toStdString(); }
  TFilterPages ReadFilterPages() override { return FilterPages->ReadPages(); }
  bool DoChipBeforeFilter() override { return Mode->chkDoChip->isChecked(); }
  // This and the next setter only record the state asked for, so that a test can check it without
  // a button.
  void SetUndoEnabled(bool on) override { UndoEnabled = on; }
  void SetFilterEnabled(bool on) override { FilterEnabled = on; }
  void SetChipModText(const std::string& text) override { lblChipMod->setText(QString::fromStdString(text)); }
  void SetBusy(bool) override {}

  TQorContext& Ctx;
  TQorChip Chip;
  TQorResult Result;
  // Must stay declared above FilterPages, whose constructor receives it.
  TFilterFactory FilterSet;
  TUnDoList Undo;
  TfraChipCode* fraChipCode1;
  TfraChipMode* Mode;
  TfraFilterPages* FilterPages;
  QListWidget* lstResult;
  QLabel* lblResultCount;
  QLabel* lblChipMod;
  TMainRunActions Actions;
  bool UndoEnabled = false;
  bool FilterEnabled = false;
};

class MainRunActionsTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // Must be set before a TRunWindow is made, since its constructor hands the lottery to the
    // bet-entry frame.
    QorCtx().CurLotteryInfo = TestLottery(7);
    // Both information messages are switched on because the tests check their texts.
    QorCtx().ShowChipInfo = QorCtx().ShowFltInfo = true;
    QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  }
  // Reads a bet file from start to end in stored order. Each record is copied from the view into a
  // string of its own, so the result does not depend on the reader's buffer.
  static std::vector<std::string> Records(const std::string& file) {
    TChipReader r(file);
    std::vector<std::string> out;
    std::string_view rec;
    while (r.Next(rec)) out.emplace_back(rec);
    return out;
  }
};

TEST_F(MainRunActionsTest, BetRunThenFilterRunFromTheWindow) {
  InstallPluginHost();
  // The plug-in is registered before the window is built, because the constructor already sets up
  // the filter pages. The single plug-in row checked further down comes from this entry.
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  TRunWindow w(QorCtx());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.Actions.actChipExecute->shortcut(), QKeySequence(Qt::Key_F5));

  // A small compound, expanded in full: 3 x 2 = 6 bets.
  w.fraChipCode1->SetChipText("123,45,6,7,8,9,0");
  w.Mode->rdbQPL->click();
  // Goes through the shortcut rather than trigger(), so it also proves that the action is attached
  // to the window. This is why the window had to be shown and exposed first.
  QTest::keyClick(&w, Qt::Key_F5);
  EXPECT_EQ(w.lblResultCount->text(), QString("6"));
  EXPECT_TRUE(w.FilterEnabled);
  EXPECT_TRUE(w.lblChipMod->text().startsWith("原式："));
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Text.rfind("投注原式: ", 0), 0u);
  EXPECT_NE(Prompt.Shown[0].Text.find("处理后为: 6 注"), std::string::npos);
  EXPECT_EQ(w.lstResult->count(), 6);

  // The filter run regenerates (原单处理 is checked) and filters: the common filter keeps the sums
  // 36 and 37 (drops 1467890 and 3567890), the plug-in row drops bets holding a 1 (1567890).
  w.FilterPages->frmCommFlt->chkComm[2]->click();  // 号码和值
  // The last five digits add up to 30, so the first two decide: 1+4 gives 35 and 3+5 gives 38,
  // both outside 36-37. 1+5 gives 36 and passes here, which leaves that bet for the plug-in row to
  // drop.
  w.FilterPages->frmCommFlt->cbxMin[2]->setCurrentText("36");
  w.FilterPages->frmCommFlt->cbxMax[2]->setCurrentText("37");
  ASSERT_EQ(w.FilterPages->DllRows().size(), 1u);
  w.FilterPages->DllRows()[0].chkDllFlt->click();
  w.FilterPages->DllRows()[0].edtDllFlt->setText("D|含:1\r\n");
  // Forgets the bet run's message. The exact comparison below then also shows that regenerating
  // the bets during the filter run brings up no message of its own.
  Prompt.Shown.clear();
  w.Actions.actFilterExecute->trigger();
  const std::vector<std::string> kept = Records(QorCtx().WorkFiles.CurTZ);
  EXPECT_EQ(kept, (std::vector<std::string>{"2467890", "2567890", "3467890"}));
  // Bets dropped by either filter end up together in this file, in the order they were generated.
  // Kept and dropped bets add up to the 6 of the bet run.
  EXPECT_EQ(Records(QorCtx().WorkFiles.FltTZ), (std::vector<std::string>{"1467890", "1567890", "3567890"}));
  EXPECT_EQ(Prompt.Texts(),
            std::vector<std::string>{
                "过滤前为：6 注。\r\n过滤后为：3 注。\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,"
                "\r\n投注结果是否中奖将取决于你的过滤条件！"});
  EXPECT_EQ(w.lblResultCount->text(), QString("3"));
  EXPECT_EQ(w.lstResult->count(), 3);
  EXPECT_TRUE(w.UndoEnabled);
}

TEST_F(MainRunActionsTest, AnEmptyPositionRefusesTheBetRun) {
  TRunWindow w(QorCtx());
  // The # leaves the second position without a digit, so no complete bet can be formed.
  w.fraChipCode1->SetChipText("1,#,3,4,5,6,7");
  w.Mode->rdbQPL->click();
  w.Actions.actChipExecute->trigger();
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，投注条件设置错误！"});
  // The refusal comes before anything is written: there is no result file and undo stays off, so a
  // failed run leaves no trace to take back.
  EXPECT_FALSE(std::filesystem::exists(QorCtx().WorkFiles.CurTZ));
  EXPECT_FALSE(w.UndoEnabled);
  EXPECT_FALSE(w.Actions.N51->isEnabled()) << "no assistant yet";
}

}  // namespace
