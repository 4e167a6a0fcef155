// The filter run over the current result file: what the two files hold afterwards, the
// summary, cancel and damaged headers (nothing changed), and the order in which the rows
// of the filter pages become the filter set.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Filter_Comm.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_FilterRun.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_QorChip.h"
#include "unt_ShareFunc.h"

namespace {

namespace fs = std::filesystem;

// Drops bets whose last character is one of Digits; counts the bets it judged.
class TLastDigitFilter : public TFilter {
 public:
  explicit TLastDigitFilter(std::string digits) : Digits(std::move(digits)) { Name = "末位测试"; }
  // A result of 1 eliminates the bet and 0 keeps it. With Digits "0" the bet 0000010 gives 1 and
  // 0000011 gives 0; an empty bet is kept.
  int32_t GetValue(std::string_view chip) override {
    ++Asked;
    return !chip.empty() && Digits.find(chip.back()) != std::string::npos ? 1 : 0;
  }
  bool Prepare() override {
    ++Prepared;
    return PrepareOk;
  }
  std::string Digits;
  int Asked = 0;
  int Prepared = 0;
  bool PrepareOk = true;
};

// Keeps every bet and writes its name into a shared log each time it judges one.
class TLogFilter : public TFilter, public ICanErrFilter {
 public:
  // The log is borrowed, not owned, so the vector must live as long as bets are being judged.
  TLogFilter(std::vector<std::string>* log, std::string name) : FLog(log) { Name = std::move(name); }
  int32_t GetValue(std::string_view) override {
    FLog->push_back(Name);
    return 0;
  }
  bool Prepare() override { return true; }
  const std::string& GetCanErrStr() const override { return FCanErr; }
  void SetCanErrStr(const std::string& text) override { FCanErr = text; }

 private:
  std::vector<std::string>* FLog;
  std::string FCanErr;
};

// Length of a record in these tests: one digit character for each position.
constexpr int Positions = 7;

// Pads with zeros, so Bet(42) is "0000042" and the order of the strings is the order of the
// numbers. k must lie between 0 and 9999999, because an eighth digit would make the unsigned
// padding length wrap around.
std::string Bet(int k) {
  std::string s = std::to_string(k);
  return std::string(Positions - s.size(), '0') + s;
}

class FilterRunTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    Ctx().CurLotteryInfo.BaseCodeCount = Positions;
    Ctx().CurLotteryInfo.BaseCodeMax = 9;
  }
  TQorContext& Ctx() { return QorCtx(); }
  const TWorkFiles& Files() { return Ctx().WorkFiles; }

  // ~CurTZ.qor with the bets 0000000 .. n-1; reserved header words 3 to 7 marked.
  void WriteCurrent(int n) {
    // The marks 100 to 104 let a test see whether a pass carries the reserved words over into the
    // files it writes.
    TChipFileHeader h;
    for (int i = 0; i < 5; ++i) h.Reserved[static_cast<size_t>(i)] = 100 + i;
    TChipWriter w(Files().CurTZ, Positions, h);
    for (int k = 0; k < n; ++k) {
      w.Write(Bet(k));
      // Bets remembers what was written, in ascending order, for comparison after the pass. It is
      // appended to and not cleared, so a second call in the same test would add to it.
      Bets.push_back(Bet(k));
    }
    w.Commit();
  }
  // Reads the whole file through the chip reader and copies each record, since the view only
  // refers to it. The header is handed out only when the caller passes a pointer.
  static std::vector<std::string> Records(const std::string& file, TChipFileHeader* header = nullptr) {
    TChipReader r(file);
    if (header) *header = r.Header();
    std::vector<std::string> out;
    std::string_view rec;
    while (r.Next(rec)) out.emplace_back(rec);
    return out;
  }
  // Files of the data folder other than the settings; a temporary file left behind shows here.
  std::vector<std::string> FolderFiles() {
    // Every entry of the folder is listed, including qor.ini when a test has created one. The
    // iterator has no defined order, so the names are sorted before they are compared.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Home())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Set owns the filter and the returned pointer is borrowed: it may be used to read the counters
  // only until Set is cleared or refilled.
  TLastDigitFilter* AddLastDigit(const std::string& digits) {
    return static_cast<TLastDigitFilter*>(Set.Add(std::make_unique<TLastDigitFilter>(digits)));
  }

  TFilterFactory Set;
  std::vector<std::string> Bets;
};

TEST_F(FilterRunTest, PassSplitsTheBetsBetweenBothFiles) {
  WriteCurrent(1200);
  WriteBytes(Files().FltTZ, "an older file of eliminated bets");
  // Every tenth bet from 0000000 to 0001199 ends in 0, so 120 of the 1200 are dropped and 1080
  // stay.
  TLastDigitFilter* f = AddLastDigit("0");
  TUnDoList undo(Ctx());
  const std::string before = ReadBytes(Files().CurTZ);

  TFilterRunResult r = RunFilter(Ctx(), Set, undo);

  EXPECT_TRUE(r.Completed);
  EXPECT_EQ(r.Warning, "");
  EXPECT_EQ(r.Message,
            "过滤前为：1200 注。\r\n过滤后为：1080 注。\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n"
            "投注结果是否中奖将取决于你的过滤条件！");
  EXPECT_EQ(f->Prepared, 1);
  // Equal to the number of bets, so none is skipped and none is judged twice.
  EXPECT_EQ(f->Asked, 1200);
  EXPECT_EQ(r.Kept, 1080);
  EXPECT_EQ(r.Dropped, 120);
  EXPECT_EQ(Ctx().FltKeptCount, 1080);

  TChipFileHeader hk, hd;
  std::vector<std::string> kept = Records(Files().CurTZ, &hk);
  std::vector<std::string> dropped = Records(Files().FltTZ, &hd);
  // Both files get their own counts, but the same record length and the reserved words of the
  // source file.
  for (const auto& [h, n] : {std::pair{hk, 1080}, std::pair{hd, 120}}) {
    EXPECT_EQ(h.ChipCount, n);
    EXPECT_EQ(h.RecordCount, n);
    EXPECT_EQ(h.RecordLen, Positions);
    EXPECT_EQ(h.Reserved, (std::array<int32_t, 5>{100, 101, 102, 103, 104}));
  }
  // The sizes must match exactly: 1080 records take 7560 bytes and 120 take 840, each after one
  // header, with nothing left over at the end.
  EXPECT_EQ(fs::file_size(Files().CurTZ), ChipHeaderSize + 1080u * Positions);
  EXPECT_EQ(fs::file_size(Files().FltTZ), ChipHeaderSize + 120u * Positions);
  for (const std::string& b : dropped) EXPECT_EQ(b.back(), '0');
  for (const std::string& b : kept) EXPECT_NE(b.back(), '0');
  // Putting both files together and sorting must give the original bets again, which shows that no
  // bet was lost, doubled or altered by the split.
  std::vector<std::string> all = kept;
  all.insert(all.end(), dropped.begin(), dropped.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, Bets);

  // ~TempTZ.qor holds the bets as they were; the undo copy brings them back.
  EXPECT_EQ(ReadBytes(Files().TempTZ), before);
  // Progress is reported at every 500th record, starting at 0. The 1200 bets therefore give three
  // reports and none for the end.
  EXPECT_EQ(Progress.Positions, (std::vector<int>{0, 500, 1000}));
  EXPECT_EQ(Progress.Info, FltProgressText);
  EXPECT_EQ(Progress.Max, 1200);
  EXPECT_FALSE(Progress.Visible);
  EXPECT_TRUE(r.UndoEnabled);
  // The result does not tell whether the copy was restored: it is false here although the next
  // line finds the old bytes back. Only one copy had been taken, and none is left after it.
  EXPECT_FALSE(undo.Undo());
  EXPECT_EQ(ReadBytes(Files().CurTZ), before);
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(FilterRunTest, EverythingEliminatedGivesTheOtherReminder) {
  WriteCurrent(40);
  // All ten digits are listed, so no bet can pass and the kept file ends up with a header and no
  // records.
  AddLastDigit("0123456789");
  TUnDoList undo(Ctx());
  TFilterRunResult r = RunFilter(Ctx(), Set, undo, {true, "40"});
  EXPECT_TRUE(r.Completed);
  EXPECT_EQ(r.Message,
            "过滤前为：40 注。\r\n过滤后为：0 注。\r\n\r\n特别提醒：请检查您的过滤条件设置是否正确！\r\n"
            "原因分析：您可以使用过滤校验功能对过滤条件进行检验！");
  EXPECT_TRUE(Records(Files().CurTZ).empty());
  EXPECT_EQ(Records(Files().FltTZ).size(), 40u);
  EXPECT_EQ(Ctx().FltKeptCount, 0);
}

TEST_F(FilterRunTest, CancelAtTheFirstCheckLeavesBothFilesAsTheyWere) {
  WriteCurrent(1200);
  WriteBytes(Files().FltTZ, "an older file of eliminated bets");
  TLastDigitFilter* f = AddLastDigit("0");
  TUnDoList undo(Ctx());
  const std::string cur = ReadBytes(Files().CurTZ);
  Progress.CancelAfter = 1;  // pressed at once: seen at record 500

  TFilterRunResult r = RunFilter(Ctx(), Set, undo);

  EXPECT_TRUE(r.Cancelled);
  EXPECT_FALSE(r.Completed);
  EXPECT_EQ(r.Message, FltCancelledText);
  // The check at record 500 comes before that record is judged, so only the 499 bets ahead of it
  // reached the filter.
  EXPECT_EQ(f->Asked, 499);
  EXPECT_EQ(ReadBytes(Files().CurTZ), cur);
  EXPECT_EQ(ReadBytes(Files().FltTZ), "an older file of eliminated bets");
  // The copy ~TempTZ.qor and the undo file were made before the judging and stay. Any further name
  // would be a half-written output the cancel failed to remove.
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"~CurTZ.qor", "~FltTZ.qor", "~TempTZ.qor", "~undo1.int"}));
  EXPECT_FALSE(Progress.Visible);
}

// One damaged header. Records fills both count fields, BodyBytes is the real number of bytes after
// the header, and Reason is the text the warning has to contain.
struct TBadHeader {
  const char* Name;
  int32_t Records;
  int32_t Len;
  size_t BodyBytes;
  const char* Reason;
};

class BadHeaderTable : public FilterRunTest, public ::testing::WithParamInterface<TBadHeader> {};

TEST_P(BadHeaderTable, RefusedBeforeAnyFileIsTouched) {
  const TBadHeader& c = GetParam();
  TChipFileHeader h;
  h.ChipCount = h.RecordCount = c.Records;
  h.RecordLen = c.Len;
  unsigned char bytes[ChipHeaderSize];
  h.ToBytes(bytes);
  // The file is assembled by hand so that the header can disagree with the body. The body is plain
  // digits, which leaves the header as the only thing wrong.
  const std::string cur = std::string(reinterpret_cast<char*>(bytes), ChipHeaderSize) + std::string(c.BodyBytes, '1');
  WriteBytes(Files().CurTZ, cur);
  WriteBytes(Files().FltTZ, "older");
  TLastDigitFilter* f = AddLastDigit("0");
  TUnDoList undo(Ctx());

  TFilterRunResult r = RunFilter(Ctx(), Set, undo);

  EXPECT_FALSE(r.Completed);
  EXPECT_EQ(r.Message, "");
  // rfind with position 0 matches only at the start, so the general error text must come first and
  // the particular reason after it.
  EXPECT_EQ(r.Warning.rfind(FltErrorText, 0), 0u) << r.Warning;
  EXPECT_NE(r.Warning.find(c.Reason), std::string::npos) << r.Warning;
  // The header is checked before the filters are prepared and before ~TempTZ.qor is made, so a
  // refusal leaves no trace in the folder.
  EXPECT_EQ(f->Prepared, 0);
  EXPECT_EQ(ReadBytes(Files().CurTZ), cur);
  EXPECT_EQ(ReadBytes(Files().FltTZ), "older");
  EXPECT_FALSE(fs::exists(Files().TempTZ));
}

// Each case breaks one rule. In the second, 2 records of 256 bytes do fill the 512 bytes, so only
// the length is at fault; in the third, 1199 * 7 = 8393 bytes are one record short of the 8400 the
// header promises.
INSTANTIATE_TEST_SUITE_P(Header, BadHeaderTable,
                         ::testing::Values(TBadHeader{"LengthZero", 1200, 0, 1200 * 7, "记录长度 0"},
                                           TBadHeader{"LengthAbove255", 2, 256, 512, "记录长度 256"},
                                           TBadHeader{"MoreRecordsThanTheFileHolds", 1200, 7, 1199 * 7, "记录数 1200"},
                                           TBadHeader{"NegativeCount", -1, 7, 70, "记录数 -1"}),
                         [](const ::testing::TestParamInfo<TBadHeader>& info) { return std::string(info.param.Name); });

TEST_F(FilterRunTest, EmptyResultWithoutRecordLengthIsRefused) {
  // A header left at its defaults describes no records and a record length of 0, as the warning
  // further down confirms.
  TChipFileHeader h;
  unsigned char bytes[ChipHeaderSize];
  h.ToBytes(bytes);
  const std::string cur(reinterpret_cast<char*>(bytes), ChipHeaderSize);
  WriteBytes(Files().CurTZ, cur);
  AddLastDigit("0");
  TUnDoList undo(Ctx());
  // The list of an empty result shows no bet.
  EXPECT_EQ(RunFilter(Ctx(), Set, undo).Message, FltNoChipText);
  // The pass alone refuses the length 0.
  TFilterRunResult r = FilterResultFile(Ctx(), Set);
  EXPECT_NE(r.Warning.find("记录长度 0"), std::string::npos) << r.Warning;
  EXPECT_EQ(ReadBytes(Files().CurTZ), cur);
  EXPECT_FALSE(fs::exists(Files().FltTZ));
}

TEST_F(FilterRunTest, RefusalsLeaveTheResultUntouched) {
  TUnDoList undo(Ctx());
  // No result file at all.
  AddLastDigit("0");
  // The same missing file gives two messages: RunFilter stops because there are no bets to show,
  // while the pass called directly reports an empty result.
  EXPECT_EQ(RunFilter(Ctx(), Set, undo).Message, FltNoChipText);
  EXPECT_EQ(FilterResultFile(Ctx(), Set).Message, FltEmptyResultText);

  WriteCurrent(10);
  const std::string cur = ReadBytes(Files().CurTZ);
  // The window's list shows no bet (a new project).
  EXPECT_EQ(RunFilter(Ctx(), Set, undo, {false, ""}).Message, FltNoChipText);
  // No filter.
  TFilterFactory empty;
  TFilterRunResult r = RunFilter(Ctx(), empty, undo);
  EXPECT_EQ(r.Message, FltNoFilterText);
  // An empty set is refused before the undo copy is taken. The failed condition further down is
  // found after it, which is why UndoEnabled is true there.
  EXPECT_FALSE(r.UndoEnabled);
  // A condition that cannot be read, and the user answers No.
  Set.Clear();
  AddLastDigit("0")->PrepareOk = false;
  // The answer has to be queued before the run, because the question is asked inside RunFilter. No
  // ends the run before either output or ~TempTZ.qor is written.
  Prompt.Answers.push_back(mbNo);
  r = RunFilter(Ctx(), Set, undo);
  EXPECT_EQ(r.Message, FltBadConditionText);
  EXPECT_EQ(Prompt.LastText(), "末位测试 过滤条件设置错误，忽略并继续吗？");
  EXPECT_EQ(ReadBytes(Files().CurTZ), cur);
  EXPECT_FALSE(fs::exists(Files().FltTZ));
  EXPECT_FALSE(fs::exists(Files().TempTZ));
  EXPECT_TRUE(r.UndoEnabled);  // the copy taken before the pass
}

TEST_F(FilterRunTest, UndoDepthComesFromRecordEditAndIsAtLeastOne) {
  WriteCurrent(10);
  // Only 0000009 ends in 9, so the first run leaves 9 bets and the two later runs find nothing
  // more to drop.
  AddLastDigit("9");
  TUnDoList undo(Ctx());
  RunFilter(Ctx(), Set, undo);
  EXPECT_EQ(undo.Depth, 1);  // RecordEdit missing (0)
  Ctx().Ini().WriteInteger("SYSTEM", "RecordEdit", 4);
  RunFilter(Ctx(), Set, undo);
  RunFilter(Ctx(), Set, undo);
  EXPECT_EQ(undo.Depth, 4);
  // 10 bets, then 9 after the first run at depth 4 and 9 after the second.
  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Records(Files().CurTZ).size(), 9u);
  // The second step also gives 9 bets. The 10 bets from before the run at depth 1 do not come
  // back.
  EXPECT_FALSE(undo.Undo());
  EXPECT_EQ(Records(Files().CurTZ).size(), 9u);
}

// The rows of the pages in the order the filter set evaluates them.
class CollectFiltersTest : public FilterRunTest {
 protected:
  void SetUp() override {
    FilterRunTest::SetUp();
    for (const auto& row : SupFltRows) {
      // The lambda needs its own copy of the name, since it runs later, when the filter set is
      // built, and the loop variable is gone by then.
      const std::string name(row.FilterName);
      TFilterRegistry::Register(name, [this, name] { return std::make_unique<TLogFilter>(&Log, name); });
    }
    TFilterRegistry::Register(TFilterFactoryBase::CommFilterName,
                              [this] { return std::make_unique<TLogFilter>(&Log, "常用过滤"); });
    // Stands in for loading a library: no file is opened, the path is only noted in Libs, so the
    // plug-in paths in this test need not exist.
    TFilterRegistry::SetDllCreator([this](const std::string& name, const std::string& lib) {
      Libs.push_back(lib);
      return std::make_unique<TLogFilter>(&Log, name);
    });
  }
  // The registry outlives the fixture and its lambdas hold this, so they must be replaced before
  // the object goes away. The common filter gets its real class back instead of being removed,
  // because other tests build it by name.
  void TearDown() override {
    for (const auto& row : SupFltRows) TFilterRegistry::Unregister(std::string(row.FilterName));
    TFilterRegistry::Register(TFilterFactoryBase::CommFilterName, [] { return std::make_unique<TCommFilter>(); });
    TFilterRegistry::SetDllCreator({});
    FilterRunTest::TearDown();
  }
  std::vector<std::string> Log;
  std::vector<std::string> Libs;
};

TEST_F(CollectFiltersTest, CommonFilterThenRowsByNumberThenPlugins) {
  TFilterPages pages;
  pages.CommFilterStr = "奇号个数:2-5;";
  pages.CommCanErrStr = "奇号个数|";
  // The rows are ticked out of order on purpose; the set must come out as 1, 10, 14, 24. Row
  // numbers start at 1 and the array at 0, so SupRows[13] below is row 14.
  for (int row : {14, 24, 10, 1}) {
    pages.SupRows[static_cast<size_t>(row - 1)].Checked = true;
    pages.SupRows[static_cast<size_t>(row - 1)].Condition = "D|" + std::to_string(row);
  }
  pages.SupRows[13].Tolerant = true;
  pages.SupRows[2].Tolerant = true;  // unchecked: not in the set
  Ctx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  Ctx().Ini().WriteString("过滤插件", "插件甲", "1.0&_&作者&_&Com/a.so");
  Ctx().Ini().WriteString("过滤插件", "插件乙", "1.0&_&作者&_&/opt/b.so");
  Ctx().Ini().WriteString("过滤插件", "插件丙", "1.0&_&only two parts");
  // This value is well formed, but it follows the one with two parts. The count of 2 below shows
  // that reading stops there and does not merely skip the bad value.
  Ctx().Ini().WriteString("过滤插件", "插件丁", "1.0&_&作者&_&/opt/d.so");
  pages.DllRows = LoadFilterPlugins(Ctx());
  ASSERT_EQ(pages.DllRows.size(), 2u);  // the value of two parts ends the rows
  EXPECT_EQ(pages.DllRows[0].Hint(), "插件甲&_&" + TShareFunc::GetAppDir() + "Com/a.so");
  for (TDllFltRow& row : pages.DllRows) row.Checked = true;
  pages.DllRows[1].Tolerant = true;

  // Both rounds fill the same Set, so the exact list of names also proves that CollectFilters
  // replaces the earlier filters and does not append to them.
  for (bool total : {false, true}) {
    SCOPED_TRACE(total ? "total tolerance on" : "total tolerance off");
    pages.TotalErr = total;
    pages.TotalErrMin = 1;
    pages.TotalErrMax = 3;
    ASSERT_TRUE(CollectFilters(Set, pages));
    std::vector<std::string> names;
    for (int i = 0; i < Set.Count(); ++i) names.push_back(Set.Items(i)->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"常用过滤", "号码个数过滤", "开奖记录过滤", "数字特征过滤",
                                               "单值排除过滤", "插件甲", "插件乙"}));
    EXPECT_EQ(Set.Items(3)->FilterStr, "D|14");
    // Item 3 is row 14 and item 6 is the second plug-in, both marked tolerant. They count towards
    // the total only while it is switched on; item 1 is not tolerant and stays out in both rounds.
    EXPECT_EQ(Set.Items(3)->InTotal, total);
    EXPECT_FALSE(Set.Items(1)->InTotal);
    EXPECT_EQ(Set.Items(6)->InTotal, total);
    EXPECT_EQ(dynamic_cast<ICanErrFilter*>(Set.Items(0))->GetCanErrStr(), "奇号个数|");
    EXPECT_EQ(Set.TotalErrOn, total);
    // With the total switched off the limits 1 and 3 from the pages are not passed on, and both
    // are 0 in the set.
    EXPECT_EQ(Set.TotalErrMin, total ? 1 : 0);
    EXPECT_EQ(Set.TotalErrMax, total ? 3 : 0);
  }
  EXPECT_EQ(Libs.back(), "/opt/b.so");

  // The pass asks them in that order.
  WriteCurrent(1);
  // With a single bet each filter writes exactly one entry, and all of them keep it, so the log is
  // the order of evaluation itself.
  TUnDoList undo(Ctx());
  TFilterRunResult r = RunFilter(Ctx(), Set, undo);
  ASSERT_TRUE(r.Completed) << r.Warning << r.Message;
  EXPECT_EQ(Log, (std::vector<std::string>{"常用过滤", "号码个数过滤", "开奖记录过滤", "数字特征过滤", "单值排除过滤",
                                           "插件甲", "插件乙"}));

  // Loading the set back shows the same pages.
  TFilterPages shown;
  // The plug-in rows come from the settings, not from the set, so they have to be loaded before
  // ShowFilterPages can tick them.
  shown.DllRows = LoadFilterPlugins(Ctx());
  ShowFilterPages(Set, shown);
  EXPECT_EQ(shown.CommFilterStr, pages.CommFilterStr);
  EXPECT_EQ(shown.CommCanErrStr, "奇号个数|");
  for (size_t i = 0; i < SupFltRows.size(); ++i) {
    SCOPED_TRACE(SupFltRows[i].Caption);
    EXPECT_EQ(shown.SupRows[i].Checked, pages.SupRows[i].Checked);
    EXPECT_EQ(shown.SupRows[i].Condition, pages.SupRows[i].Condition);
    // Row 3 was tolerant but not ticked, so it never entered the set and its mark cannot be
    // recovered from it.
    EXPECT_EQ(shown.SupRows[i].Tolerant, pages.SupRows[i].Checked && pages.SupRows[i].Tolerant);
  }
  EXPECT_TRUE(shown.DllRows[0].Checked);
  EXPECT_TRUE(shown.DllRows[1].Tolerant);
  EXPECT_TRUE(shown.TotalErr);
}

TEST_F(CollectFiltersTest, EmptyPagesGiveAnEmptySet) {
  // A filter from an earlier collection is put in first, so a count of 0 shows that it was
  // removed. Having nothing to collect still counts as success.
  Set.Add(std::make_unique<TLogFilter>(&Log, "旧的"));
  TFilterPages pages;
  pages.SupRows[4].Condition = "D|5";  // unchecked
  ASSERT_TRUE(CollectFilters(Set, pages));
  EXPECT_EQ(Set.Count(), 0);
}

}  // namespace

namespace {

// The step 原单处理 and the whole road with the real generator and common filter.
class OriginalChipTest : public FilterRunTest {};

TEST_F(OriginalChipTest, RegeneratesFromTheCompoundThenFilters) {
  WriteCurrent(3);  // an earlier result: the undo copy finds it
  TQorChip chip(Ctx());
  TUnDoList undo(Ctx());
  // Two candidates on six positions, all ten on the last: 640 bets.
  const std::string compound = "01,01,01,01,01,01,0123456789";
  ASSERT_TRUE(ReadChipSettings(Ctx(), chip, {"2009001", compound, "全排列", ""}));
  EXPECT_EQ(Ctx().CurChipText, compound);
  EXPECT_EQ(chip.ResultFile, Files().CurTZ);
  // Replaces the three bets written above with the generated ones. The undo copy is taken from
  // those three, which is why undo is available afterwards.
  TOriginalChipResult g = DoOriginalChip(Ctx(), chip, undo, true);
  ASSERT_TRUE(g.Ok) << g.Warning;
  EXPECT_EQ(g.Count, 640);
  EXPECT_TRUE(g.UndoEnabled);
  ASSERT_EQ(Records(Files().CurTZ).size(), 640u);

  TFilterPages pages;
  pages.CommFilterStr = "奇号个数:2-5;号码和值:3-9;";
  pages.CommCanErrStr = "号码和值|";
  // The sum condition is marked tolerant, but the total allows from 0 to 0 failures, so in effect
  // it has to hold like the strict one.
  pages.TotalErr = true;
  pages.TotalErrMin = 0;
  pages.TotalErrMax = 0;
  CollectFilters(Set, pages);
  TFilterRunResult r = RunFilter(Ctx(), Set, undo);
  ASSERT_TRUE(r.Completed) << r.Warning;

  // The same judgement by hand: odd digits 2 to 5 and, with no tolerance left, a sum of 3 to 9.
  std::vector<std::string> expected;
  // The six bits of k are the first six digits, highest bit first. For k = 5 and last = 7 the bet
  // is 0001017 with 3 odd digits and the sum 9, so it is expected to stay.
  for (int k = 0; k < 1 << 6; ++k)
    for (int last = 0; last < 10; ++last) {
      std::string bet;
      int odd = last & 1, sum = last;
      for (int p = 5; p >= 0; --p) {
        const int d = (k >> p) & 1;
        bet += static_cast<char>('0' + d);
        odd += d;
        sum += d;
      }
      bet += static_cast<char>('0' + last);
      if (odd >= 2 && odd <= 5 && sum >= 3 && sum <= 9) expected.push_back(bet);
    }
  std::vector<std::string> kept = Records(Files().CurTZ);
  // Both sides are sorted, so the test depends on which bets remain and not on the order in which
  // they were generated.
  std::sort(kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(r.Kept + r.Dropped, 640);
  EXPECT_EQ(r.Message.rfind("过滤前为：640 注。\r\n过滤后为：" + std::to_string(expected.size()) + " 注。", 0), 0u);
}

TEST_F(OriginalChipTest, RefusedSettingsGenerateNothing) {
  WriteCurrent(3);
  const std::string cur = ReadBytes(Files().CurTZ);
  TQorChip chip(Ctx());
  TUnDoList undo(Ctx());
  // A position without candidates.
  EXPECT_FALSE(ReadChipSettings(Ctx(), chip, {"", "01,#,01,01,01,01,01", "全排列", ""}));
  // Called even though the settings were refused, to show that this step stops by itself: it gives
  // a warning and enables no undo.
  TOriginalChipResult g = DoOriginalChip(Ctx(), chip, undo, false);
  EXPECT_FALSE(g.Ok);
  EXPECT_EQ(g.Warning, OriginalChipRefusedText);
  EXPECT_FALSE(g.UndoEnabled);
  // Settings the generator refuses carry its own message.
  EXPECT_FALSE(ReadChipSettings(Ctx(), chip, {"", "01,01,01,01,01,01,01", "标准注水", ""}));
  g = DoOriginalChip(Ctx(), chip, undo, false);
  EXPECT_EQ(g.Warning, ChipErrorSettings);
  // Neither refusal may reach the result file or the undo list; the three bets from the start are
  // still there, byte for byte.
  EXPECT_EQ(ReadBytes(Files().CurTZ), cur);
  EXPECT_FALSE(undo.CanUndo());
}

}  // namespace

namespace {

// Plug-in rows over the test library of the plug-in host, and a row whose library is gone.
class PluginRowsTest : public FilterRunTest {
 protected:
  // The plug-in host is installed for real here, so checked rows load actual libraries. The
  // creator it sets belongs to the whole process, and TearDown therefore clears it again.
  void SetUp() override {
    FilterRunTest::SetUp();
    InstallPluginHost(Ctx());
    Ctx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  }
  void TearDown() override {
    TFilterRegistry::SetDllCreator({});
    FilterRunTest::TearDown();
  }
};

TEST_F(PluginRowsTest, LibraryThatDidNotLoadKeepsEveryBetAndIsNamed) {
  const std::string lib = TShareFunc::GetAppDir() + "testplugins/qortestflt.so";
  // Without the test library both rows would fail to load and the expected count would be wrong
  // for another reason, so the test ends here in that case.
  ASSERT_TRUE(fs::exists(lib));
  Ctx().Ini().WriteString("过滤插件", "和值插件", "1.0&_&测试&_&" + lib);
  Ctx().Ini().WriteString("过滤插件", "缺失插件", "1.0&_&测试&_&" + HomeFile("gone.so"));
  WriteCurrent(1200);
  TFilterPages pages;
  pages.DllRows = LoadFilterPlugins(Ctx());
  ASSERT_EQ(pages.DllRows.size(), 2u);
  for (TDllFltRow& row : pages.DllRows) row.Checked = true;
  pages.DllRows[0].Condition = "D|和值:0-9";
  // The missing library is reported while the set is being built, not during the pass, and its row
  // still takes a place in the set.
  CollectFilters(Set, pages);
  EXPECT_EQ(Prompt.LastText(), "过滤插件没有成功装入!\r\n" + HomeFile("gone.so"));

  TUnDoList undo(Ctx());
  TFilterRunResult r = RunFilter(Ctx(), Set, undo);
  ASSERT_TRUE(r.Completed) << r.Warning;
  int expected = 0;
  for (const std::string& b : Bets) {
    int sum = 0;
    for (char c : b) sum += c - '0';
    // Adds 1 when the digit sum is at most 9: 0000108 counts, 0000109 does not. The missing
    // plug-in must not lower this number, so the working one alone decides it.
    expected += sum <= 9;
  }
  EXPECT_EQ(r.Kept, expected);
  EXPECT_EQ(r.NotLoaded, (std::vector<std::string>{"缺失插件"}));
  EXPECT_EQ(r.Message, FilterSummary("1200", expected) + "\r\n\r\n过滤插件没有成功装入，未参与本次过滤：缺失插件");
}

}  // namespace

namespace {

// The pass with several threads: the same files as with one, and a cancel in its middle.
class PassThreadsTest : public PluginRowsTest {
 protected:
  static constexpr int Count = 1000000;

  void SetUp() override {
    PluginRowsTest::SetUp();
    // The text is copied at once, because a later setenv may invalidate the pointer. The flag
    // keeps an unset variable apart from an empty one, so that TearDown can restore either state.
    const char* old = std::getenv("QOR_THREADS");
    if (old) FOldThreads = old;
    FHadThreads = old != nullptr;
  }
  void TearDown() override {
    if (FHadThreads)
      ::setenv("QOR_THREADS", FOldThreads.c_str(), 1);
    else
      ::unsetenv("QOR_THREADS");
    PluginRowsTest::TearDown();
  }
  // Changes the environment of the whole process, so it has to be called before the pass starts.
  static void UseThreads(int n) { ::setenv("QOR_THREADS", std::to_string(n).c_str(), 1); }

  // ~CurTZ.qor with Count random bets (fixed seed), reserved header words marked; its bytes.
  std::string WriteRandomCurrent() {
    // The fixed seed makes the bets repeatable, though the distribution may give other digits with
    // another standard library. The tests therefore compare only with bytes written in the same
    // run and hold no fixed counts.
    std::mt19937 random(7001);
    std::uniform_int_distribution<int> digit(0, 9);
    TChipFileHeader h;
    for (int i = 0; i < 5; ++i) h.Reserved[static_cast<size_t>(i)] = 200 + i;
    TChipWriter w(Files().CurTZ, Positions, h);
    std::string bet(Positions, '0');
    for (int k = 0; k < Count; ++k) {
      for (char& c : bet) c = static_cast<char>('0' + digit(random));
      w.Write(bet);
    }
    w.Commit();
    return ReadBytes(Files().CurTZ);
  }
  // The common filter at its default rows, every second row tolerant; the test plug-in's row
  // when withPlugin.
  TFilterPages Plan(bool total, bool withPlugin) {
    TFilterPages pages;
    for (size_t i = 0; i < CommRows.size(); ++i) {
      const TCommRowDef& r = CommRows[i];
      // Builds one entry per row in the form name:min-max; from the defaults of the table, so a
      // row added to the table is covered without a change here.
      pages.CommFilterStr +=
          std::string(r.Name) + ":" + std::to_string(r.DefMin) + "-" + std::to_string(r.DefMax) + ";";
      // Rows 1, 3, 5 and so on are tolerant, but only when the total is switched on; otherwise the
      // tolerance text stays empty.
      if (i % 2 && total) pages.CommCanErrStr += std::string(r.Name) + "|";
    }
    pages.TotalErr = total;
    pages.TotalErrMin = 0;
    pages.TotalErrMax = 3;
    if (withPlugin) {
      const std::string lib = TShareFunc::GetAppDir() + "testplugins/qortestflt.so";
      // Repeated calls write the same key and so leave a single row. The at(0) below throws if
      // that row was not loaded, before an unchecked index is used.
      Ctx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&" + lib);
      pages.DllRows = LoadFilterPlugins(Ctx());
      pages.DllRows.at(0).Checked = true;
      pages.DllRows[0].Tolerant = true;
      pages.DllRows[0].Condition = "D|和值:18-45\r\nD|含:7\r\n";
    }
    return pages;
  }

 private:
  std::string FOldThreads;
  bool FHadThreads = false;
};

TEST_F(PassThreadsTest, TheSamePlanGivesTheSameFilesWithAnyThreadCount) {
  const std::string source = WriteRandomCurrent();
  std::vector<int32_t> keptWithout;
  // The rounds without the plug-in must come first: they fill keptWithout, with index 0 for total
  // off and 1 for total on, and the later rounds read it.
  for (bool withPlugin : {false, true}) {
    for (bool total : {false, true}) {
      SCOPED_TRACE(std::string(withPlugin ? "with" : "without") + " the plug-in, total tolerance " +
                   (total ? "on" : "off"));
      std::string cur1, flt1;
      int32_t kept1 = 0;
      // One thread has to come first, as its files and count are the reference for 2 and 8
      // threads.
      for (int threads : {1, 2, 8}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        UseThreads(threads);
        // Each pass replaces ~CurTZ.qor with the kept bets, so the full source is put back before
        // the next one.
        WriteBytes(Files().CurTZ, source);
        WriteBytes(Files().FltTZ, "older");
        ASSERT_TRUE(CollectFilters(Set, Plan(total, withPlugin)));
        const TFilterRunResult r = FilterResultFile(Ctx(), Set);
        ASSERT_TRUE(r.Completed) << r.Warning << r.Message;
        ASSERT_TRUE(r.NotLoaded.empty());
        EXPECT_EQ(r.Kept + r.Dropped, Count);
        const std::string cur = ReadBytes(Files().CurTZ);
        const std::string flt = ReadBytes(Files().FltTZ);
        if (threads == 1) {
          cur1 = cur;
          flt1 = flt;
          kept1 = r.Kept;
          // If all bets fell on one side, equal files would say little about the order in which
          // the threads' results are joined.
          EXPECT_GT(r.Kept, 0);
          EXPECT_GT(r.Dropped, 0);
          continue;
        }
        EXPECT_EQ(r.Kept, kept1);
        EXPECT_EQ(cur.size(), cur1.size());
        // Compared as a plain truth value, because EXPECT_EQ would print millions of bytes if the
        // files differed.
        EXPECT_TRUE(cur == cur1) << "~CurTZ.qor differs";
        EXPECT_TRUE(flt == flt1) << "~FltTZ.qor differs";
      }
      if (withPlugin) {
        EXPECT_LT(kept1, keptWithout.at(total ? 1 : 0));  // the plug-in took part
      } else {
        keptWithout.push_back(kept1);
      }
    }
  }
  EXPECT_NE(keptWithout.at(0), keptWithout.at(1));  // the total tolerance took part
}

// Holds back the judging of one bet until the pass has been cancelled, so the cancel falls
// in the middle of the pass however fast the machine is.
class TGateFilter : public TFilter {
 public:
  TGateFilter(std::string bet, const std::atomic<bool>* open) : FBet(std::move(bet)), FOpen(open) { Name = "闸门测试"; }
  int32_t GetValue(std::string_view chip) override {
    if (chip != FBet) return 0;
    // Waits in steps of a millisecond, at most 20000 of them. If the cancel never comes, the wait
    // ends after some twenty seconds and the test fails instead of hanging.
    for (int i = 0; i < 20000 && !FOpen->load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
  }
  bool Prepare() override { return true; }

 private:
  const std::string FBet;
  // Borrowed from the progress object and atomic, since it may be read on one thread while another
  // one sets it.
  const std::atomic<bool>* FOpen;
};

// Cancels at its first report and opens the gate.
class TCancellingProgress : public TScriptedProgress {
 public:
  void SetProgress(int position, bool autoHide = true) override {
    // The base class must run first, because that call is what sets ProgressCancelled. The gate
    // then opens only once the cancel is in place.
    TScriptedProgress::SetProgress(position, autoHide);
    if (ProgressCancelled) Open.store(true);
  }
  std::atomic<bool> Open{false};
};

TEST_F(PassThreadsTest, ACancelInTheMiddleLeavesBothFilesAsTheyWere) {
  const std::string cur = WriteRandomCurrent();
  WriteBytes(Files().FltTZ, "an older file of eliminated bets");
  TCancellingProgress progress;
  progress.CancelAfter = 1;
  Ctx().Progress = &progress;
  UseThreads(8);
  ASSERT_TRUE(CollectFilters(Set, Plan(true, true)));
  // The bet at index 500000, which starts 3500000 bytes after the header. The gate compares the
  // text and not the position, so an equal bet elsewhere would wait as well.
  const std::string middle = cur.substr(ChipHeaderSize + size_t{Count / 2} * Positions, Positions);
  Set.Add(std::make_unique<TGateFilter>(middle, &progress.Open));

  // The pass is called directly, without RunFilter, so no undo copy is taken and the list of files
  // below has no ~undo1.int.
  const TFilterRunResult r = FilterResultFile(Ctx(), Set);

  EXPECT_TRUE(r.Cancelled);
  EXPECT_FALSE(r.Completed);
  EXPECT_EQ(r.Message, FltCancelledText);
  EXPECT_TRUE(progress.Open.load());
  EXPECT_TRUE(ReadBytes(Files().CurTZ) == cur);
  EXPECT_EQ(ReadBytes(Files().FltTZ), "an older file of eliminated bets");
  std::vector<std::string> files = FolderFiles();
  // The fixture's settings file is there as well and says nothing about the pass, so it is taken
  // out before the names are compared.
  std::erase(files, "qor.ini");
  EXPECT_EQ(files, (std::vector<std::string>{"~CurTZ.qor", "~FltTZ.qor", "~TempTZ.qor"}));
}

}  // namespace
