// The bet run and the filter run over a window: what each shows, when, what the window is
// told (result page, undo, the "过滤" button, the compound label), and the step that
// regenerates the bets before filtering.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chip_records.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_MainRuns.h"
#include "unt_QorChip.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

namespace {

// The window's side: the bet settings as the page gives them, the pages, the list.
class TTestWindow : public IRunWindow {
 public:
  // Result is built on the same context as the window, so the counts read through it concern the
  // files the run under test writes.
  explicit TTestWindow(TQorContext& ctx) : Ctx(ctx), Result(ctx) {}

  // The leading :: picks the free function. Without it, lookup would stop at this one-argument
  // member and the call with three arguments would not compile.
  bool ReadChipSettings(TChipBase& chip) override { return ::ReadChipSettings(Ctx, chip, Settings); }
  void ShowResultPage(const std::string& file, int page, bool refreshCounts) override {
    // One string per call keeps file, page and flag together, so a comparison with Pages checks
    // the order of the calls as well.
    Pages.push_back(file + " " + std::to_string(page) + (refreshCounts ? " counts" : ""));
    // The count is reread only on a refresh. A page shown without one leaves the earlier text, and
    // with it the answer of ResultListHasBet.
    if (refreshCounts) CountText = std::to_string(Result.ReadChipCount(file));
  }
  // The list counts as empty until a page has been shown with refreshed counts, because CountText
  // starts at "0".
  bool ResultListHasBet() override { return CountText != "0"; }
  std::string ResultCountText() override { return CountText; }
  TFilterPages ReadFilterPages() override { return FilterPages; }
  bool DoChipBeforeFilter() override { return DoChip; }
  void SetUndoEnabled(bool on) override { UndoEnabled.push_back(on); }
  void SetFilterEnabled(bool on) override { FilterEnabled = on; }
  void SetChipModText(const std::string& text) override { ChipMod = text; }
  void SetBusy(bool on) override {
    // A balance of on and off calls: 0 at the end means that each on got its off. BusyCalls is
    // kept beside it, since a run that never touched the busy state would end at 0 too.
    Busy += on ? 1 : -1;
    ++BusyCalls;
  }

  TQorContext& Ctx;
  TQorResult Result;
  // Two positions with ten digits and five with one give 10 x 10 x 1 = 100 bets, over the seven
  // positions set in SetUp.
  TChipSettingsInput Settings{"2009001", "0123456789,0123456789,0,0,0,0,0", "全排列", ""};
  TFilterPages FilterPages;
  bool DoChip = true;
  std::string CountText = "0";
  std::vector<std::string> Pages;
  std::vector<bool> UndoEnabled;
  bool FilterEnabled = false;
  std::string ChipMod;
  int Busy = 0;
  int BusyCalls = 0;
};

// A generator whose generation ends as the test says.
class TScriptedChip : public TQorChip {
 public:
  using TQorChip::TQorChip;
  // The exception leaves first, so in that case neither the error text nor the count reaches the
  // run.
  int64_t Generate() override {
    if (Throw) throw std::runtime_error("磁盘已满");
    ErrorText = Error;
    return Count;
  }
  bool Throw = false;
  int64_t Count = 0;
  std::string Error;
};

class MainRunsTest : public QorTest {
 protected:
  // The base set-up has to come first. Undo is a pointer because plain members are constructed
  // before SetUp runs, which would be too early for its folder.
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
    QorCtx().ShowChipInfo = QorCtx().ShowFltInfo = true;
    Undo = std::make_unique<TUnDoList>(QorCtx());  // its slots go to this test's data folder
  }
  // Each call makes a new run object over the same window, result, filter set and undo list.
  // Successive runs in a test are therefore linked through the fixture, the chip and the files,
  // not through TMainRuns itself.
  TMainRuns Runs(TChipBase& chip) { return TMainRuns(QorCtx(), Window, chip, Result, Set, *Undo); }
  // Bets of the 100-bet compound whose first two digits sum to at most 9.
  static constexpr int KeptBySum = 55;

  TTestWindow Window{QorCtx()};
  TQorResult Result{QorCtx()};
  TFilterFactory Set;
  std::unique_ptr<TUnDoList> Undo;
};

TEST_F(MainRunsTest, BetRunGeneratesShowsTheSummaryAndEnablesTheFilterButton) {
  TQorChip chip;
  EXPECT_EQ(Runs(chip).actChipExecute(), 100);
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ).size(), 100u);
  EXPECT_EQ(Window.Pages, std::vector<std::string>{QorCtx().WorkFiles.CurTZ + " 1 counts"});
  const std::string chipCount = Result.FormatChipCount("0123456789,0123456789,0,0,0,0,0");
  EXPECT_EQ(Window.ChipMod, "原式：" + chipCount);
  EXPECT_EQ(Prompt.Texts(),
            std::vector<std::string>{"投注原式: " + chipCount +
                                     "\r\n处理后为: 100 注\r\n\r\n您可以使用条件过滤对投注结果进行进一步优化。"});
  EXPECT_TRUE(Window.FilterEnabled);
  // No earlier result to copy: undo stays off; the second run copies the first one's bets.
  EXPECT_EQ(Window.UndoEnabled, std::vector<bool>{false});
  EXPECT_EQ(Window.Busy, 0);
  EXPECT_GT(Window.BusyCalls, 0);
  EXPECT_EQ(Progress.Info, "正在进行投注操作，请稍等...");

  QorCtx().ShowChipInfo = false;
  // The first run's summary is removed, so the check for silence below concerns the second run
  // alone.
  Prompt.Shown.clear();
  EXPECT_EQ(Runs(chip).actChipExecute(), 100);
  EXPECT_TRUE(Prompt.Shown.empty()) << "the summary only when asked for";
  // The vector keeps the history of both runs: false from the first, which had nothing to copy,
  // and true from the second.
  EXPECT_EQ(Window.UndoEnabled, (std::vector<bool>{false, true}));
}

TEST_F(MainRunsTest, RefusedAndFailedBetRunsAlwaysSayWhy) {
  struct TCase {
    const char* Name;
    TChipSettingsInput Settings;
    bool Throw;
    int64_t Count;
    const char* Error;
    const char* Shown;
  };
  const std::vector<TCase> cases = {
      {"empty position", {"1", "1,#,3,4,5,6,7", "全排列", ""}, false, 0, "", "对不起，投注条件设置错误！"},
      {"settings refused", {"1", "1,2,3,4,5,6,7", "普通胆拖", "x"}, false, 0, "", ChipErrorSettings},
      {"nothing generated", {"1", "1,2,3,4,5,6,7", "全排列", ""}, false, 0, "", ChipErrorDefault},
      {"generator's message",
       {"1", "1,2,3,4,5,6,7", "全排列", ""},
       false,
       -1,
       "对不起，投注复式错误！",
       "对不起，投注复式错误！"},
      {"error raised", {"1", "1,2,3,4,5,6,7", "全排列", ""}, true, 0, "", "磁盘已满"},
  };
  // With the summary off, the single prompt expected for each case can only be the refusal.
  QorCtx().ShowChipInfo = false;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Prompt.Shown.clear();
    // Reset for each case, so a balance left over by one does not fail those after it.
    Window.Busy = 0;
    Window.Settings = c.Settings;
    // A new generator for each case keeps the error text of one from showing up as the message of
    // the next.
    TScriptedChip chip(QorCtx());
    chip.Throw = c.Throw;
    chip.Count = c.Count;
    chip.Error = c.Error;
    // Both 0 and a negative count stand for a failed run, and the table has generators returning
    // each.
    EXPECT_LE(Runs(chip).actChipExecute(), 0);
    ASSERT_EQ(Prompt.Shown.size(), 1u);
    EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
    EXPECT_EQ(Prompt.Shown[0].Text, c.Shown);
    // This holds for the raised error as well: the busy state has to be released on the way out of
    // an exception.
    EXPECT_EQ(Window.Busy, 0);
  }
}

TEST_F(MainRunsTest, FilterRunRegeneratesFirstThenFilters) {
  TQorChip chip;
  Window.FilterPages.CommFilterStr = "号码和值:0-9;";
  // No bet run comes before this. DoChip is on, so the filter run itself generates the 100 bets.
  Runs(chip).actFilterExecute();
  const std::vector<std::string> kept = ChipRecords(QorCtx().WorkFiles.CurTZ);
  // A first digit d leaves 10 - d second digits with a sum up to 9, so 10 + 9 + ... + 1 = 55 bets
  // stay. The other five positions hold 0 and add nothing.
  EXPECT_EQ(kept.size(), static_cast<size_t>(KeptBySum));
  // The dropped bets go to their own file, so kept and dropped together make up the 100 again.
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.FltTZ).size(), 100u - KeptBySum);
  EXPECT_EQ(Prompt.Texts(),
            std::vector<std::string>{
                "过滤前为：100 注。\r\n过滤后为：55 注。\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,"
                "\r\n投注结果是否中奖将取决于你的过滤条件！"});
  // The regenerated page, then the filtered one; both copies made, so undo is on.
  EXPECT_EQ(Window.Pages.size(), 2u);
  EXPECT_EQ(Window.CountText, "55");
  EXPECT_EQ(Window.UndoEnabled.back(), true);
  EXPECT_EQ(Window.Busy, 0);

  // Unchecked 原单处理: the current result is filtered as it stands (nothing more to drop).
  Window.DoChip = false;
  Prompt.Shown.clear();
  Runs(chip).actFilterExecute();
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), kept);
  // rfind with position 0 returns 0 only if the text starts with the given string, so the reminder
  // that follows the counts is not compared.
  EXPECT_EQ(Prompt.LastText().rfind("过滤前为：55 注。\r\n过滤后为：55 注。", 0), 0u) << Prompt.LastText();
}

TEST_F(MainRunsTest, RefusalsAreShownEvenWithoutTheFilterSummary) {
  TQorChip chip;
  QorCtx().ShowFltInfo = false;
  Window.DoChip = false;
  Runs(chip).actFilterExecute();  // no bets yet
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，请先进行投注操作！"});

  Window.DoChip = true;
  Prompt.Shown.clear();
  // DoChip is on now, so bets exist and the run gets as far as the missing filter.
  Runs(chip).actFilterExecute();  // bets, but no filter
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，请先设置过滤条件！"});

  Window.FilterPages.CommFilterStr = "号码和值:0-9;";
  Prompt.Shown.clear();
  Runs(chip).actFilterExecute();
  EXPECT_TRUE(Prompt.Shown.empty()) << "the summary is not shown: " << Prompt.LastText();
  // Silence alone could also mean that nothing ran; the 55 records show that the filter did its
  // work.
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ).size(), static_cast<size_t>(KeptBySum));
}

TEST_F(MainRunsTest, RefusedRegenerationStopsTheFilterRun) {
  TQorChip chip;
  Window.FilterPages.CommFilterStr = "号码和值:0-9;";
  // Bets are made first, so the record count below can show that the refused run left them alone.
  ASSERT_EQ(Runs(chip).actChipExecute(), 100);
  Prompt.Shown.clear();
  Window.Settings.ChipText = "1,#,3,4,5,6,7";
  // The chip is used again, so text left by the run above is cleared before the refusal is
  // checked.
  chip.ErrorText.clear();
  Runs(chip).actFilterExecute();
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，原单处理条件设置错误！"});
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ).size(), 100u) << "nothing filtered";

  // Bets refused by the generator: its own message.
  Prompt.Shown.clear();
  Window.Settings = {"1", "1,2,3,4,5,6,7", "普通胆拖", "x"};
  Runs(chip).actFilterExecute();
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{ChipErrorSettings});
}

TEST_F(MainRunsTest, APluginRowTakesPartInTheFilterRun) {
  InstallPluginHost();
  TQorChip chip;
  TDllFltRow row;
  row.Key = "插件测试过滤";
  row.LibPath = TShareFunc::GetAppDir() + "testplugins/qortestflt.so";
  row.Checked = true;
  row.Condition = "D|含:9\r\n";
  Window.FilterPages.DllRows.push_back(row);
  Runs(chip).actFilterExecute();
  // Of 00xxxxx .. 99xxxxx the bets holding a 9 in the first two positions are dropped.
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ).size(), 81u);
  for (const std::string& bet : ChipRecords(QorCtx().WorkFiles.CurTZ)) EXPECT_EQ(bet.find('9'), std::string::npos);
  EXPECT_EQ(Prompt.LastText().rfind("过滤前为：100 注。\r\n过滤后为：81 注。", 0), 0u) << Prompt.LastText();
}

TEST_F(MainRunsTest, APluginRowWithoutAHostIsRefused) {
  // The creator is set without an object and outlasts this test, which is why the host is
  // installed again at the end.
  TFilterRegistry::SetDllCreator({});
  TQorChip chip;
  TDllFltRow row;
  row.Key = "插件测试过滤";
  row.LibPath = "/nowhere/x.so";
  row.Checked = true;
  Window.FilterPages.DllRows.push_back(row);
  Runs(chip).actFilterExecute();
  ASSERT_FALSE(Prompt.Shown.empty());
  // The last prompt is looked at because the regeneration shows its own summary while ShowChipInfo
  // is on.
  EXPECT_EQ(Prompt.Shown.back().Kind, "warning");
  EXPECT_EQ(Prompt.LastText().rfind("过滤条件设置错误，过滤操作被取消！", 0), 0u) << Prompt.LastText();
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ).size(), 100u) << "regenerated, not filtered";
  EXPECT_EQ(Window.Busy, 0);
  InstallPluginHost();
}

}  // namespace
