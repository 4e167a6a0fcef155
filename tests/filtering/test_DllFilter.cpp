// The plug-in contract through the host: TDllFilter over the test libraries in
// bin/testplugins (qortestflt of the current set, qortestold of the older set, qortestraw
// written by hand without the SDK).
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Unt_Wrapper.h"
#include "qor_test.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_Filter_Wrapper.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace {

std::string TestPlugin(const char* name) {
  return TShareFunc::GetAppDir() + "testplugins/" + name + ".so";
}

template <class TFunc>
TFunc Probe(const TDllFilterBase& f, const char* name) {
  return reinterpret_cast<TFunc>(dlsym(f.LibHandle, name));
}

std::string ProbeText(const TDllFilterBase& f, const char* name) {
  auto fn = Probe<const char* (*)()>(f, name);
  return fn ? gbk::toUtf8(fn()) : std::string("<missing>");
}

// The names of the entry points the host bound, in its look-up order.
std::string Bound(const TDllFilterBase& f) {
  std::string names;
  auto add = [&](const void* entry, const char* name) {
    if (entry) names += names.empty() ? name : std::string(" ") + name;
  };
  add(reinterpret_cast<const void*>(f.QorExecute), "QorExecute");
  add(reinterpret_cast<const void*>(f.QorDebug), "QorDebug");
  add(reinterpret_cast<const void*>(f.QorFltDebug), "QorFltDebug");
  add(reinterpret_cast<const void*>(f.QorOpen), "QorOpen");
  add(reinterpret_cast<const void*>(f.QorPrepare), "QorPrepare");
  add(reinterpret_cast<const void*>(f.GetFilterStr), "GetFilterStr");
  add(reinterpret_cast<const void*>(f.SetFilterStr), "SetFilterStr");
  add(reinterpret_cast<const void*>(f.SetIIWrapper), "SetIIWrapper");
  return names;
}

int FreedCount = 0;
void OnFreed() {
  ++FreedCount;
}

class DllFilterTest : public QorTest {
 protected:
  void TearDown() override {
    WrapperWindows() = TWrapperWindows{};
    TFilterRegistry::SetDllCreator(nullptr);
    QorTest::TearDown();
  }
  std::unique_ptr<TDllFilter> Load(const char* name, const std::string& cond = "") {
    auto f = std::make_unique<TDllFilter>("", TestPlugin(name));
    f->FilterStr = cond;
    return f;
  }
};

// ------------------------------------------------------------------ loading

TEST_F(DllFilterTest, LoadsTheLibraryAndReadsItsTexts) {
  auto f = Load("qortestflt");
  ASSERT_NE(f->LibHandle, nullptr);
  EXPECT_TRUE(f->Loaded());
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_EQ(f->Name, "过滤插件");  // no name given
  EXPECT_TRUE(f->MapResult);
  EXPECT_TRUE(f->Available());
  // Every entry of the current set is bound but QorDebug, which no library exports.
  EXPECT_EQ(Bound(*f), "QorExecute QorFltDebug QorOpen QorPrepare GetFilterStr SetFilterStr SetIIWrapper");
  // What the plug-in manager reads: GBK texts of the library.
  EXPECT_EQ(ProbeText(*f, "GetFilterName"), "插件测试过滤");
  EXPECT_EQ(ProbeText(*f, "GetVersion"), "1.0.1");
  EXPECT_EQ(ProbeText(*f, "GetAuthor"), "Qor测试");
  // The debug switch was read at start from <test executable>.ini, which is optional and never made.
  const std::filesystem::path ini = std::filesystem::read_symlink("/proc/self/exe").replace_extension(".ini");
  if (!std::filesystem::exists(ini)) {
    EXPECT_EQ(Probe<int32_t (*)()>(*f, "QorTestDebugOutput")(), 0);
    EXPECT_FALSE(std::filesystem::exists(ini));
  }

  TDllFilter named("我的插件", TestPlugin("qortestflt"));
  EXPECT_EQ(named.Name, "我的插件");
}

TEST_F(DllFilterTest, RoundTripWithAChineseConditionInGbk) {
  const std::string cond = "D|和值:10-20\r\nD|含:9\r\n";
  auto f = Load("qortestflt", cond);
  ASSERT_TRUE(f->Prepare());
  // The text crossed as GBK bytes, and the library understood it after converting back.
  EXPECT_EQ(ProbeText(*f, "QorTestRawFilterStr"), cond);
  EXPECT_EQ(std::string(Probe<const char* (*)()>(*f, "QorTestRawFilterStr")()), gbk::fromUtf8(cond));
  EXPECT_NE(gbk::fromUtf8(cond), cond);

  struct Case {
    const char* Chip;
    int32_t Value;  // GetValue: 0 keep, 1 one failure (the library maps its count)
  } cases[] = {
      {"1234500", 0},  // sum 15, no 9
      {"1234590", 1},  // sum 24 and a 9: two lines, mapped to 1
      {"0000001", 1},  // sum 1
      {"5555000", 0},  // sum 20, the upper bound
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f->GetValue(c.Chip), c.Value) << c.Chip;
    EXPECT_EQ(f->CheckChip(c.Chip), c.Value) << c.Chip;
  }
}

TEST_F(DllFilterTest, OwnToleranceLineDecidesTheVerdict) {
  // Bet 1234590 violates both lines, 1234500 none, 0000009 one (the 9; sum 9 is in 0-10).
  struct Case {
    const char* Cond;
    const char* Chip;
    int32_t Value;
  } cases[] = {
      {"E|0-0\r\nD|和值:0-10\r\nD|含:9\r\n", "0000009", 1},  // one violated line becomes 1
      {"E|0-0\r\nD|和值:0-10\r\nD|含:9\r\n", "0000000", 0},
      {"E|1-1\r\nD|和值:0-10\r\nD|含:9\r\n", "0000009", 0},  // exactly one allowed
      {"E|1-1\r\nD|和值:0-10\r\nD|含:9\r\n", "0000000", 1},  // none is outside 1-1
      {"E|1-1\r\nD|和值:0-10\r\nD|含:9\r\n", "1234590", 1},
      {"D|和值:0-10\r\nD|含:9\r\n", "1234590", 1},        // no E line: any count above 0
      {"D|全弃\r\n", "1234500", FilterDropAll},           // 999999 passes through
      {"E|0-9\r\nD|全弃\r\n", "1234500", FilterDropAll},  // whatever the E line says
  };
  for (const Case& c : cases) {
    auto f = Load("qortestflt", c.Cond);
    ASSERT_TRUE(f->Reset()) << c.Cond;
    EXPECT_EQ(f->CheckChip(c.Chip), c.Value) << c.Cond << " " << c.Chip;
  }
}

TEST_F(DllFilterTest, AnUnusableConditionFailsPrepare) {
  for (const char* cond : {"", "D|未知:1\r\n", "D|和值:1\r\n", "E|0-0\r\n"}) {
    auto f = Load("qortestflt", cond);
    EXPECT_FALSE(f->Prepare()) << cond;
  }
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(DllFilterTest, DebugFillsTheCallersRecord) {
  auto f = Load("qortestflt", "D|和值:0-10\r\nD|含:9\r\n");
  ASSERT_TRUE(f->Prepare());
  TDebugResult r;
  f->Debug("0000009", false, r);
  ASSERT_EQ(r.Items.size(), 1u);
  EXPECT_EQ(r.Items[0].Line, "D|含:9");
  EXPECT_EQ(r.Items[0].Failed, 1);
  EXPECT_EQ(r.FailCount, 1);
  EXPECT_EQ(r.Verdict, 1);
  TDebugResult all;
  f->Debug("0000009", true, all);
  ASSERT_EQ(all.Items.size(), 2u);
  EXPECT_EQ(all.Items[0].Line, "D|和值:0-10");
  EXPECT_EQ(all.Items[0].Value, "9");
  EXPECT_EQ(all.Items[0].Failed, 0);
  EXPECT_EQ(all.FailCount, 1);
}

// ------------------------------------------------------------------ sharing one library

TEST_F(DllFilterTest, TwoHostFiltersOnOneLibraryKeepTheirOwnConditions) {
  auto a = Load("qortestflt", "D|含:9\r\n");
  auto b = Load("qortestflt", "E|0-0\r\nD|含:1\r\nD|含:2\r\n");
  EXPECT_EQ(a->LibHandle, b->LibHandle);  // one loaded instance
  ASSERT_TRUE(a->Prepare());
  ASSERT_TRUE(b->Prepare());
  struct Case {
    const char* Chip;
    int32_t A, B;
  } cases[] = {
      {"9000000", 1, 0}, {"1000000", 0, 1}, {"1200009", 1, 1}, {"3456780", 0, 0}, {"9000000", 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a->CheckChip(c.Chip), c.A) << c.Chip;
    EXPECT_EQ(b->CheckChip(c.Chip), c.B) << c.Chip;
  }
  // Each also explains with its own lines.
  TDebugResult r;
  a->Debug("1200009", true, r);
  ASSERT_EQ(r.Items.size(), 1u);
  EXPECT_EQ(r.Items[0].Line, "D|含:9");
  EXPECT_EQ(Probe<int32_t (*)()>(*a, "QorTestFormCount")(), 2);
  EXPECT_EQ(Probe<int32_t (*)()>(*a, "QorTestCreated")(), 1);  // one filter object for both
}

TEST_F(DllFilterTest, ATextNeverPreparedJudgesWithTheLastParsedOne) {
  auto f = Load("qortestflt", "D|含:9\r\n");
  ASSERT_TRUE(f->Prepare());
  f->FilterStr = "D|含:1\r\n";
  EXPECT_EQ(f->GetValue("9000000"), 1);
  EXPECT_EQ(f->GetValue("1000000"), 0);
  ASSERT_TRUE(f->Prepare());
  EXPECT_EQ(f->GetValue("9000000"), 0);
  EXPECT_EQ(f->GetValue("1000000"), 1);
  // A text that fails to prepare leaves the form in use, not half a parse.
  f->FilterStr = "D|含:2\r\nD|坏\r\n";
  EXPECT_FALSE(f->Prepare());
  EXPECT_EQ(f->GetValue("1000000"), 1);
  EXPECT_EQ(f->GetValue("2000000"), 0);
}

TEST_F(DllFilterTest, LoadAndUnloadMakeAndFreeExactlyOneFilterObject) {
  FreedCount = 0;
  {
    auto f = Load("qortestflt", "D|含:9\r\n");
    EXPECT_EQ(Probe<int32_t (*)()>(*f, "QorTestCreated")(), 1);
    Probe<void (*)(void (*)())>(*f, "QorTestSetFreedObserver")(&OnFreed);
    // Preparing texts makes parsed forms, not filter objects.
    ASSERT_TRUE(f->Prepare());
    f->FilterStr = "D|含:1\r\n";
    ASSERT_TRUE(f->Prepare());
    EXPECT_EQ(Probe<int32_t (*)()>(*f, "QorTestCreated")(), 1);
    EXPECT_EQ(FreedCount, 0);
  }
  EXPECT_EQ(FreedCount, 1);
  // The library really left: a new load starts from a new filter object.
  auto g = Load("qortestflt");
  EXPECT_EQ(Probe<int32_t (*)()>(*g, "QorTestCreated")(), 1);
  EXPECT_EQ(Probe<int32_t (*)()>(*g, "QorTestFormCount")(), 0);
}

// ------------------------------------------------------------------ the callback interface

TEST_F(DllFilterTest, EachLoadHandsOverANewWrapper) {
  const size_t before = TWrapper::OwnedCount();
  auto f = Load("qortestflt");
  EXPECT_EQ(TWrapper::OwnedCount(), before + 1);
  auto held = Probe<ICallWrapper* (*)()>(*f, "QorTestWrapper");
  ASSERT_NE(held(), nullptr);
  EXPECT_EQ(held(), static_cast<ICallWrapper*>(CallWrapper));
  EXPECT_EQ(held()->GetWrapperVer(), 1);
  ICallWrapper* first = held();

  // SetIIWrapper(nullptr) keeps the interface held.
  f->SetIIWrapper(nullptr);
  EXPECT_EQ(held(), first);

  // A second load (same library, so the same filter object) gets its own wrapper.
  auto g = Load("qortestflt");
  EXPECT_EQ(TWrapper::OwnedCount(), before + 2);
  EXPECT_NE(held(), first);
  EXPECT_EQ(held(), static_cast<ICallWrapper*>(CallWrapper));
  // The earlier one is still alive and answers.
  EXPECT_EQ(first->GetWrapperVer(), 1);
}

TEST_F(DllFilterTest, SetupReadsTheTextBackOnlyWhenAccepted) {
  QorCtx().CurLotteryInfo.BaseCodeCount = 7;
  auto f = Load("qortestflt", "D|含:9\r\n");
  EXPECT_TRUE(f->Setup());
  // The library's dialog used the host's lottery record through the wrapper.
  EXPECT_EQ(f->FilterStr, "D|含:9\r\nD|含:7\r\n");
  ASSERT_TRUE(f->Prepare());
  EXPECT_EQ(f->GetValue("7000000"), 1);

  auto g = Load("qortestflt", "D|含:9\r\n取消");
  EXPECT_FALSE(g->Setup());
  EXPECT_EQ(g->FilterStr, "D|含:9\r\n取消");
}

TEST_F(DllFilterTest, ResultsCountOnlyTheirLowByte) {
  struct Case {
    const char* Cond;
    bool Accepted;
    bool Prepared;
  } cases[] = {
      {"open=256;prepare=256", false, false},  // 0x100: the low byte is 0
      {"open=257;prepare=513", true, true},   {"open=1;prepare=1", true, true},
      {"open=0;prepare=0", false, false},     {"open=-256;prepare=-255", false, true},
  };
  for (const Case& c : cases) {
    auto f = Load("qortestraw", c.Cond);
    EXPECT_EQ(f->Setup(), c.Accepted) << c.Cond;
    EXPECT_EQ(f->FilterStr, c.Accepted ? "已改条件" : c.Cond) << c.Cond;
    f->FilterStr = c.Cond;
    EXPECT_EQ(f->Prepare(), c.Prepared) << c.Cond;
  }
}

TEST_F(DllFilterTest, TextExplanationOfALibraryWithoutTheDebugRecord) {
  auto f = Load("qortestraw", "prepare=1");
  ASSERT_EQ(Bound(*f), "QorDebug QorOpen QorPrepare GetFilterStr SetFilterStr SetIIWrapper");
  TDebugResult r;
  f->DoDebug("1234567", true, r);
  EXPECT_EQ(r.Text, "说明:1234567+");
  // Without QorExecute the library judges nothing: every bet is kept, and the run can tell.
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(f->GetValue("1234567"), 0);
}

// ------------------------------------------------------------------ failures

TEST_F(DllFilterTest, AMissingLibraryGivesOneMessageAndKeepsEveryBet) {
  const std::string path = TShareFunc::GetAppDir() + "testplugins/nosuch.so";
  const size_t wrappers = TWrapper::OwnedCount();
  TDllFilter f("缺失插件", path);
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"过滤插件没有成功装入!\r\n" + path});
  EXPECT_EQ(Prompt.Shown[0].Kind, "info");
  EXPECT_EQ(f.LibHandle, nullptr);
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(TWrapper::OwnedCount(), wrappers);
  f.FilterStr = "D|含:9\r\n";
  EXPECT_TRUE(f.Prepare());
  EXPECT_EQ(f.GetValue("9999999"), 0);
  EXPECT_EQ(f.CheckChip("9999999"), 0);
  EXPECT_FALSE(f.Setup());
  EXPECT_EQ(f.FilterStr, "D|含:9\r\n");
  TDebugResult r;
  f.DoDebug("9999999", true, r);
  EXPECT_TRUE(r.Items.empty());
  EXPECT_EQ(Prompt.Shown.size(), 1u);  // nothing after the creation
}

TEST_F(DllFilterTest, AFailingEntryAtLoadIsReported) {
  ::setenv("QORTESTRAW_THROW", "1", 1);
  TDllFilter f("", TestPlugin("qortestraw"));
  ::unsetenv("QORTESTRAW_THROW");
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"定位应用入口函数失败!\r\n" + TestPlugin("qortestraw")});
  // The entry points were bound before the failure.
  EXPECT_EQ(Bound(f), "QorDebug QorOpen QorPrepare GetFilterStr SetFilterStr SetIIWrapper");
}

TEST_F(DllFilterTest, ALibraryOfTheOlderSetPassesEveryBetAndOpensNoDialog) {
  auto f = Load("qortestold", "M0(10-40|5-50)");
  EXPECT_TRUE(Prompt.Shown.empty());
  ASSERT_NE(f->LibHandle, nullptr);
  EXPECT_EQ(Bound(*f), "GetFilterStr SetFilterStr");
  EXPECT_FALSE(f->Loaded());
  EXPECT_TRUE(f->Prepare());
  for (const char* chip : {"1234567", "0000000", "9999999"}) EXPECT_EQ(f->CheckChip(chip), 0) << chip;
  EXPECT_FALSE(f->Setup());
  EXPECT_EQ(f->FilterStr, "M0(10-40|5-50)");
  TDebugResult r;
  f->DoDebug("1234567", true, r);
  EXPECT_TRUE(r.Text.empty());
  // Its own entries exist under their own names and would drop the bet.
  EXPECT_EQ(ProbeText(*f, "GetFilterName"), "旧式测试过滤");
  EXPECT_EQ(ProbeText(*f, "GetVersion"), "1.01");
  EXPECT_EQ(Probe<int32_t (*)(const char*)>(*f, "VaskExecute")("1234567"), 1);
  EXPECT_EQ(ProbeText(*f, "GetFilterStr"), "M0(10-40|5-50)");
}

// ------------------------------------------------------------------ in the filter set

TEST_F(DllFilterTest, TheFilterSetCreatesLibraryFiltersThroughTheHost) {
  InstallPluginHost();
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  TFilterFactory set;
  TFilter* f = set.GetFilter("插件测试过滤");
  auto* dll = dynamic_cast<TDllFilter*>(f);
  ASSERT_NE(dll, nullptr);
  EXPECT_EQ(dll->LibPath, TestPlugin("qortestflt"));
  f->FilterStr = "D|含:9\r\n";
  TFilter* g = set.GetDllFilter("第二个", TestPlugin("qortestflt"));
  g->FilterStr = "D|含:1\r\n";
  ASSERT_TRUE(set.PrepareAll());
  EXPECT_TRUE(set.Execute("9000000"));
  EXPECT_TRUE(set.Execute("1000000"));
  EXPECT_FALSE(set.Execute("2345678"));
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(DllFilterTest, FindFilterAnswersAFilterOfWrapperFiltersByItsExactName) {
  TFilter named;
  named.Name = "测试内置过滤";
  WrapperFilters().Add(&named);
  auto f = Load("qortestflt");
  ICallWrapper* w = Probe<ICallWrapper* (*)()>(*f, "QorTestWrapper")();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->FindFilter("测试内置过滤"), &named);
  EXPECT_EQ(w->FindFilter("测试内置过滤 "), nullptr);
  EXPECT_EQ(w->FindFilter("测试内置"), nullptr);
  EXPECT_EQ(w->FindFilter(""), nullptr);
  WrapperFilters().Remove(&named);
  EXPECT_EQ(w->FindFilter("测试内置过滤"), nullptr);
}

}  // namespace
