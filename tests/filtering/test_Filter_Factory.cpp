// The filter set: total tolerance, creation by name, PrepareAll, side files and plan files.
#include <filesystem>
#include <random>
#include <tuple>

#include "filter_test_kinds.h"
#include "qor_test.h"
#include "random_text.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"
#include "unt_SubFilter.h"

namespace fs = std::filesystem;

namespace {

// Already trimmed and without ASCII capitals, because GetFilter normalises the name it is given
// before looking it up.
const char* const DigitKind = "数字测试过滤";

// The registry and its DLL creator are static, so whatever a test puts there outlives the test.
// The fixture adds the digit kind before each test and takes both out again afterwards.
class FilterSetTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    TFilterRegistry::Register(DigitKind, [] { return std::make_unique<TDigitFilter>(); });
  }
  void TearDown() override {
    TFilterRegistry::Unregister(DigitKind);
    // Several tests install lambdas that capture their own local variables by reference. Clearing
    // the creator here keeps a later GetFilter from calling one whose locals are gone.
    TFilterRegistry::SetDllCreator(nullptr);
    QorTest::TearDown();
  }
  // The decoded lines of a plan file as it lies on disk (GBK, CR LF).
  static std::vector<std::string> FileLines(const fs::path& p) { return qor::SplitLines(gbk::toUtf8(ReadBytes(p))); }
};

// ------------------------------------------------------------------ Execute

struct ExecCase {
  const char* What;
  // The second half of the pair decides the road: true adds the value to the total that is weighed
  // against Min and Max, false lets a failing filter drop the ticket by itself.
  std::vector<std::pair<int32_t, bool>> Filters;  // value after CheckChip (MapResult off), InTotal
  int32_t Min, Max;
  bool Drop;
  // Counted because Execute must stop as soon as the answer is certain, not only give the right
  // answer.
  int Asked;  // filters asked before the answer
};

// Worked example: with range 1-2 and three filters of value 1 in the total, the running sum goes
// 1, 2, 3. At 3 it has passed the maximum, so the fourth filter is never asked and Asked is 3.
// With three zeros the sum stays below 1, which is known only after the last filter.
TEST_F(FilterSetTest, ExecuteWeighsTheTotalTolerance) {
  const ExecCase cases[] = {
      {"empty set keeps", {}, 0, 0, false, 0},
      {"empty set with TotalErrMin > 0 drops", {}, 1, 4, true, 0},
      {"1-2, all three fail: dropped at the third", {{1, true}, {1, true}, {1, true}, {0, true}}, 1, 2, true, 3},
      {"1-2, none fails: too few failures", {{0, true}, {0, true}, {0, true}}, 1, 2, true, 3},
      {"1-2, one fails: kept", {{0, true}, {1, true}, {0, true}}, 1, 2, false, 3},
      {"999999 beats an InTotal range of 0-100", {{FilterDropAll, true}, {0, true}}, 0, 100, true, 1},
      {"tolerance off: the first failing filter drops", {{0, false}, {1, false}, {1, false}}, 0, 0, true, 2},
      {"tolerance off: nothing fails", {{0, false}, {0, false}}, 0, 0, false, 2},
      {"failing filter not in the total drops", {{1, true}, {1, false}, {0, true}}, 0, 4, true, 2},
      {"raw count of a filter without mapping", {{2, true}, {0, true}}, 0, 1, true, 1},
      {"raw count within the range", {{2, true}, {0, true}}, 0, 2, false, 2},
  };
  for (const auto& c : cases) {
    TFilterFactory set;
    // Plain pointers for reading the counters later. The set owns the filters, so these are valid
    // only while the set of this round lives.
    std::vector<TFixedFilter*> made;
    for (auto [value, inTotal] : c.Filters) {
      // Distinct names f0, f1 and so on, so that the filters of one case never share a name.
      std::string name = "f";
      name += std::to_string(made.size());
      auto f = std::make_unique<TFixedFilter>(name, value, inTotal);
      // Without mapping the value counts as it is: a filter of value 2 adds 2 to the total, which
      // exceeds 0-1 but fits 0-2.
      f->MapResult = false;
      made.push_back(f.get());
      set.Add(std::move(f));
    }
    // Total tolerance is switched on for each case, including those labelled as off. Those use
    // range 0-0 with filters outside the total, so the first non-zero value drops.
    set.SetTotalErr(true, c.Min, c.Max);
    EXPECT_EQ(set.Execute("1234567"), c.Drop) << c.What;
    int asked = 0;
    for (auto* f : made) asked += f->Asked;
    EXPECT_EQ(asked, c.Asked) << c.What;
  }
}

// Here the filter's own E line sets the tolerance, and no total tolerance is set. A D line is
// violated when its digit occurs in the number: 1234580 holds 8 and 0, giving 2, which lies within
// 1-2 and is kept. Both too few and too many violations drop.
TEST_F(FilterSetTest, ExecuteMapsThroughEachFiltersOwnTolerance) {
  TFilterFactory set;
  auto* f = set.GetFilter(DigitKind);
  f->FilterStr = "E|1-2\r\nD|0\r\nD|9\r\nD|8\r\n";
  // PrepareAll has to come before Execute, since it is what turns the condition text into the
  // tolerance and the digit lines.
  ASSERT_TRUE(set.PrepareAll());
  EXPECT_TRUE(set.Execute("1234567"));   // 0 violated: below 1
  EXPECT_FALSE(set.Execute("1234560"));  // 1
  EXPECT_FALSE(set.Execute("1234580"));  // 2
  EXPECT_TRUE(set.Execute("1234890"));   // 3
}

// ------------------------------------------------------------------ GetFilter

TEST_F(FilterSetTest, GetFilterFindsTheExistingObjectByTrimmedLowerName) {
  TFilterFactory set;
  TFilter* a = set.GetFilter(DigitKind);
  EXPECT_NE(dynamic_cast<TDigitFilter*>(a), nullptr);
  // Pointer equality is the point: a second object for the same name would split the condition
  // text from the filter that runs.
  EXPECT_EQ(set.GetFilter(std::string("  ") + DigitKind + " \t"), a);
  EXPECT_EQ(set.Count(), 1);

  // 定位过滤 is created by name (its kind when built, else the bare fallback) and found again.
  TFilter* free = set.GetFilter("定位过滤");
  EXPECT_EQ(free->Name, "定位过滤");
  EXPECT_EQ(set.GetFilter(" 定位过滤 "), free);
  EXPECT_EQ(set.Count(), 2);

  // Only the stored name is normalised, so the object is reachable by any spelling that trims and
  // lower-cases to abc.
  TFilter* abc = set.GetFilter(" ABC ");
  EXPECT_EQ(abc->Name, "abc");
  EXPECT_EQ(set.GetFilter("abc"), abc);
  EXPECT_EQ(set.Items(2), abc);
  // An index outside the set answers null instead of throwing, on both sides of the range.
  EXPECT_EQ(set.Items(3), nullptr);
  EXPECT_EQ(set.Items(-1), nullptr);
}

TEST_F(FilterSetTest, UnknownNameGivesABareFilterThatNamesItselfWhenPrepared) {
  TFilterFactory set;
  TFilter* f = set.GetFilter("不存在的过滤");
  EXPECT_EQ(f->Name, "不存在的过滤");
  f->FilterStr = "K|1";
  // A try block instead of EXPECT_THROW, because the name carried by the exception has to be
  // checked as well.
  try {
    set.PrepareAll();
    FAIL() << "PrepareAll must pass the abstract error on";
  } catch (const EAbstractError& e) {
    EXPECT_EQ(e.FilterName(), "不存在的过滤");
  }
  // The abstract error is not treated as a wrongly set condition, so the user gets no question
  // about ignoring it.
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(FilterSetTest, KindsNotRegisteredTakeTheUnknownNameRoad) {
  std::string unbuilt;
  // The loop keeps the last built-in name that has no registered kind, or leaves the string empty
  // when each of them is registered.
  for (auto name : BuiltInFilterNames)
    if (!TFilterRegistry::Contains(std::string(name))) unbuilt = std::string(name);
  // With every kind built, one is taken out for the test and put back after it.
  struct TPutBack {
    bool Taken = false;
    // Done in a destructor because a failing ASSERT returns from the test early, and the kind must
    // be back in the registry for later tests even then.
    ~TPutBack() {
      if (Taken)
        TFilterRegistry::Register("和尾组合",
                                  []() -> std::unique_ptr<TFilter> { return std::make_unique<TSumEndFilter>(); });
    }
  } putBack;
  if (unbuilt.empty()) {
    unbuilt = "和尾组合";
    // Unregister answers whether something was removed, so the destructor restores the kind only
    // if this test took it out.
    putBack.Taken = TFilterRegistry::Unregister(unbuilt);
  }
  // A plug-in listed under that name is what the set then creates.
  QorCtx().Ini().WriteString("过滤插件", unbuilt, "1.0&_&me&_&Com/a.so");
  std::vector<std::string> made;
  TFilterRegistry::SetDllCreator([&](const std::string& name, const std::string& path) {
    made.push_back(name + "@" + path);
    auto f = std::make_unique<TFixedFilter>(name);
    return std::unique_ptr<TFilter>(std::move(f));
  });
  TFilterFactory set;
  set.GetFilter(unbuilt);
  // Must be an ASSERT, since the next line indexes the vector.
  ASSERT_EQ(made.size(), 1u);
  // The library is the third part of the value between the &_& separators. A relative path is put
  // behind the application folder.
  EXPECT_EQ(made[0], unbuilt + "@" + TShareFunc::GetAppDir() + "Com/a.so");
}

TEST_F(FilterSetTest, PluginListDecidesTheLibrary) {
  auto& ini = QorCtx().Ini();
  // The blanks around the path test the trimming; without it the expected path below would not
  // match.
  ini.WriteString("过滤插件", "relplug", "1.0.1&_&vrelk&_& Com/rel.so ");
  ini.WriteString("过滤插件", "absplug", "1.0.1&_&vrelk&_&/opt/qor/abs.so");
  ini.WriteString("过滤插件", "winplug", "1.0.1&_&vrelk&_&Com\\win.so");
  ini.WriteString("过滤插件", "shortplug", "1.0.1&_&vrelk");
  ini.WriteString("过滤插件", "badplug", "1.0.1&_&vrelk&_&Com/bad.so");
  std::vector<std::string> paths;
  TFilterRegistry::SetDllCreator([&](const std::string& name, const std::string& path) -> std::unique_ptr<TFilter> {
    // Stands for a library that fails to load. GetFilter has to absorb this exception and go on
    // with a bare filter.
    if (name == "badplug") throw std::runtime_error("cannot load");
    paths.push_back(path);
    return std::make_unique<TFixedFilter>(name);
  });
  TFilterFactory set;
  // The listed key is in lower case and the request is not, so this also shows that the list is
  // searched with the normalised name.
  EXPECT_NE(dynamic_cast<TFixedFilter*>(set.GetFilter("RelPlug")), nullptr);
  set.GetFilter("absplug");
  set.GetFilter("winplug");
  // Relative paths gain the application folder, the absolute one stays as it is, and the backslash
  // of the third becomes a slash.
  EXPECT_EQ(paths, (std::vector<std::string>{TShareFunc::GetAppDir() + "Com/rel.so", "/opt/qor/abs.so",
                                             TShareFunc::GetAppDir() + "Com/win.so"}));
  // With only two parts there is no path to take. Unlike a library that fails to load, this is
  // passed on to the caller.
  EXPECT_THROW(set.GetFilter("shortplug"), EPluginListValue);
  // A library that cannot be created leaves a bare filter of that name.
  TFilter* bad = set.GetFilter("badplug");
  EXPECT_EQ(dynamic_cast<TFixedFilter*>(bad), nullptr);
  EXPECT_EQ(bad->Name, "badplug");
  EXPECT_THROW(bad->Prepare(), EAbstractError);
  // Without a plug-in host, a listed plug-in also falls back.
  TFilterRegistry::SetDllCreator(nullptr);
  // A fresh set is needed: the first one already holds relplug and would return that object
  // without consulting the creator.
  TFilterFactory set2;
  EXPECT_THROW(set2.GetFilter("relplug")->Prepare(), EAbstractError);
}

TEST_F(FilterSetTest, GetDllFilter) {
  TFilterFactory set;
  // An explicit request for a library has no fallback to a bare filter, and the failed call must
  // leave the set unchanged.
  EXPECT_THROW(set.GetDllFilter("X", "/a.so"), ENoPluginHost);
  EXPECT_EQ(set.Count(), 0);
  int created = 0;
  TFilterRegistry::SetDllCreator([&](const std::string& name, const std::string& path) -> std::unique_ptr<TFilter> {
    ++created;
    auto f = std::make_unique<TFixedFilter>(name);
    // Carries the path out through the filter, so the test can see which library the creator was
    // given.
    f->FilterStr = path;
    return f;
  });
  TFilter* f = set.GetDllFilter(" Remnant ", "/opt/Com/remnant.so");
  EXPECT_EQ(f->Name, "remnant");
  EXPECT_EQ(f->FilterStr, "/opt/Com/remnant.so");
  // An existing name wins over the path: the second library is ignored and the creator is not
  // called again.
  EXPECT_EQ(set.GetDllFilter("REMNANT", "/other.so"), f);
  EXPECT_EQ(created, 1);
}

// ------------------------------------------------------------------ PrepareAll

TEST_F(FilterSetTest, PrepareAllAsksAndNoCancels) {
  TFilterFactory set;
  // The cast is valid because Add returns the very object it was handed, now owned by the set.
  auto* a = static_cast<TFixedFilter*>(set.Add(std::make_unique<TFixedFilter>("过滤A")));
  auto* b = static_cast<TFixedFilter*>(set.Add(std::make_unique<TFixedFilter>("过滤B")));
  auto* c = static_cast<TFixedFilter*>(set.Add(std::make_unique<TFixedFilter>("过滤C")));
  b->PrepareOk = false;
  Prompt.Answers.push_back(mbNo);
  EXPECT_FALSE(set.PrepareAll());
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Text, "过滤B 过滤条件设置错误，忽略并继续吗？");
  EXPECT_EQ(Prompt.Shown[0].Buttons, mbYes | mbNo);
  EXPECT_EQ(a->Prepared, 1);
  // No stops the loop at the failed filter, so the ones behind it are not prepared at all.
  EXPECT_EQ(c->Prepared, 0);
}

// The ignored state belongs to the run and is kept by index, apart from the list of filters
// itself.
TEST_F(FilterSetTest, PrepareAllYesLeavesTheFailedFilterOutOfTheRun) {
  TFilterFactory set;
  set.Add(std::make_unique<TFixedFilter>("好过滤", 0));
  auto* bad = static_cast<TFixedFilter*>(set.Add(std::make_unique<TFixedFilter>("坏过滤", 1)));
  bad->PrepareOk = false;
  Prompt.Answers.push_back(mbYes);
  ASSERT_TRUE(set.PrepareAll());
  EXPECT_FALSE(set.IgnoredInRun(0));
  EXPECT_TRUE(set.IgnoredInRun(1));
  EXPECT_EQ(set.Count(), 2);  // still in the set, so saving loses nothing
  // The bad filter has value 1 and would drop the number if asked, as the last line of this test
  // shows. Its zero count proves it was skipped, not outvoted.
  EXPECT_FALSE(set.Execute("1234567"));
  EXPECT_EQ(bad->Asked, 0);

  // The next PrepareAll decides anew.
  bad->PrepareOk = true;
  ASSERT_TRUE(set.PrepareAll());
  EXPECT_FALSE(set.IgnoredInRun(1));
  EXPECT_TRUE(set.Execute("1234567"));
}

// The text has no E line, so a tolerance of 0-5 left over from before would survive if it were not
// cleared. 9000000 violates one line, which 0-5 would keep; the drop shows the reset.
TEST_F(FilterSetTest, PrepareAllClearsTheOwnToleranceFirst) {
  TFilterFactory set;
  TFilter* f = set.GetFilter(DigitKind);
  f->ErrOn = true;
  f->ErrMin = 0;
  f->ErrMax = 5;
  f->FilterStr = "D|9\r\n";
  ASSERT_TRUE(set.PrepareAll());
  EXPECT_FALSE(f->ErrOn);
  EXPECT_TRUE(set.Execute("9000000"));
}

// ------------------------------------------------------------------ side files

TEST_F(FilterSetTest, SideFilesForTextsOver2000Characters) {
  TFilterFactory set;
  // Exactly at the limit: 2000 characters still stay inline, and 2001 are the first to move to a
  // file.
  const std::string inl(2000, 'x');
  EXPECT_EQ(set.SaveModText(inl, "定位过滤"), inl);

  const std::string text = "K|" + std::string(1999, '1');  // 2001 characters
  const std::string path = set.SaveModText(text, "定位过滤");
  ASSERT_NE(path, text);
  const fs::path p(path);
  EXPECT_EQ(p.parent_path(), Home());
  const std::string file = p.filename().string();
  EXPECT_EQ(file.rfind("~定位过滤", 0), 0u) << file;
  EXPECT_EQ(p.extension(), ".mod");
  EXPECT_EQ(ReadBytes(p), text);
  EXPECT_EQ(set.LoadModText(path), text);

  // The same set and name reuse their file; another set never overwrites it.
  EXPECT_EQ(set.SaveModText(text + "2", "定位过滤"), path);
  TFilterFactory other;
  // The first set's file still exists at this moment, so the second set has to choose another name
  // for the same filter.
  const std::string otherPath = other.SaveModText(text + "3", "定位过滤");
  EXPECT_NE(otherPath, path);
  EXPECT_EQ(set.LoadModText(path), text + "2");

  // A missing side file reads back as an empty condition.
  fs::remove(p);
  EXPECT_EQ(set.LoadModText(path), "");
}

TEST_F(FilterSetTest, SideFileLengthCountsGbkBytes) {
  TFilterFactory set;
  // 1000 Chinese characters: 3000 UTF-8 bytes, 2000 GBK bytes -> inline.
  std::string zh;
  for (int i = 0; i < 1000; ++i) zh += "码";
  EXPECT_EQ(set.SaveModText(zh, "定位过滤"), zh);
  // One ASCII character more makes 2001 GBK bytes, the first length that goes to a file.
  const std::string path = set.SaveModText(zh + "1", "定位过滤");
  ASSERT_NE(path, zh + "1");
  EXPECT_EQ(ReadBytes(path), gbk::fromUtf8(zh + "1"));  // GBK on disk
  EXPECT_EQ(set.LoadModText(path), zh + "1");
}

TEST_F(FilterSetTest, SideFileNamesAreSanitisedAndOnlyOwnPathsAreRead) {
  TFilterFactory set;
  const std::string text(2500, '7');
  // The filter name becomes part of the file name, so separators and dots in it must not lead out
  // of the working folder.
  const std::string path = set.SaveModText(text, "../../etc/x\\y");
  const fs::path p(path);
  EXPECT_EQ(p.parent_path(), Home());
  EXPECT_EQ(p.filename().string().find(".."), std::string::npos);
  EXPECT_EQ(ReadBytes(p), text);

  // Other texts holding ".mod" are conditions, not paths.
  WriteBytes(Home() / "~foreign.mod", "secret");
  for (std::string cond : {(Home() / "~foreign.mod").string(), std::string("/etc/passwd.mod"), std::string("K|x.mod"),
                           std::string(".mod")})
    EXPECT_EQ(set.LoadModText(cond), cond);
}

TEST_F(FilterSetTest, SideFileThatCannotBeWrittenKeepsTheTextInline) {
  // The folder does not exist, so writing the side file fails. The text itself is then returned
  // and nothing is lost.
  QorCtx().WorkDir = (Home() / "missing" / "folder/").string();
  TFilterFactory set;
  const std::string text(2001, 'a');
  EXPECT_EQ(set.SaveModText(text, "定位过滤"), text);
}

TEST_F(FilterSetTest, PrepareAllReadsSideFilesBack) {
  TFilterFactory set;
  TFilter* f = set.GetFilter(DigitKind);
  std::string text;
  // Five characters a line times 700 gives 3500, well over the limit, so the condition is sure to
  // take the side file road.
  for (int i = 0; i < 700; ++i) text += "D|9\r\n";  // 3500 characters
  f->FilterStr = set.SaveModText(text, f->Name);
  ASSERT_NE(f->FilterStr, text);
  ASSERT_TRUE(set.PrepareAll());
  EXPECT_EQ(f->FilterStr, text);
  // Each D|9 line counts once, however often the digit occurs: 700 lines give 700, not seven times
  // as many.
  EXPECT_EQ(f->GetValue("9999999"), 700);
}

// ------------------------------------------------------------------ plan files

TEST_F(FilterSetTest, PlanFileLayoutAndReload) {
  const fs::path plan = Home() / "plan.flt";
  {
    TFilterFactory set;
    TFilter* comm = set.GetFilter("常用过滤");
    comm->FilterStr = "奇号个数:2-5;号码和值:10-50;";
    // Not each filter has an error string of its own, so the interface is asked for at run time.
    // The cast gives null for a filter without it.
    auto* holder = dynamic_cast<ICanErrFilter*>(comm);
    ASSERT_NE(holder, nullptr);
    holder->SetCanErrStr("号码和值|");
    TFilter* d = set.GetFilter(DigitKind);
    // The line ends matter: CR LF cannot stand inside one line of the plan, so each is written as
    // a semicolon followed by the 0x07 character.
    d->FilterStr = "E|0-1\r\nD|3\r\n";
    d->InTotal = true;
    TFilter* free = set.GetFilter("定位过滤");
    free->FilterStr = "K|1:2-3";
    set.SetTotalErr(true, 1, 3);
    ASSERT_TRUE(set.SaveToFile(plan.string())) << set.ErrorText();
  }
  // The literal after \x07 is split on purpose. A hex escape takes in as many hex digits as
  // follow, and the D of the next condition is one.
  const std::vector<std::string> expected = {
      "[过滤]",
      "常用过滤=奇号个数:2-5;号码和值:10-50;",
      std::string(DigitKind) +
          "=E|0-1;\x07"
          "D|3;\x07",
      "定位过滤=K|1:2-3",
      "[容错]",
      "常用过滤=号码和值|",
      std::string("高级过滤=") + DigitKind + "|",
      "总容错=Y|1-3",
  };
  EXPECT_EQ(FileLines(plan), expected);
  // Checked on the raw bytes, because FileLines has already split the lines and no longer shows
  // how they ended.
  EXPECT_NE(ReadBytes(plan).find("\r\n"), std::string::npos);

  TFilterFactory set;
  ASSERT_TRUE(set.LoadFromFile(plan.string())) << set.ErrorText();
  ASSERT_EQ(set.Count(), 3);
  EXPECT_EQ(set.Items(0)->Name, "常用过滤");
  // This text is not identical to the one saved: plain semicolons come back as CR. The digit
  // condition below, which used CR LF, returns exactly.
  EXPECT_EQ(set.Items(0)->FilterStr, "奇号个数:2-5\r号码和值:10-50\r");  // ";" decodes to CR
  EXPECT_EQ(dynamic_cast<ICanErrFilter*>(set.Items(0))->GetCanErrStr(), "号码和值|");
  EXPECT_EQ(set.Items(1)->FilterStr, "E|0-1\r\nD|3\r\n");
  EXPECT_TRUE(set.Items(1)->InTotal);
  EXPECT_EQ(set.Items(2)->FilterStr, "K|1:2-3");
  EXPECT_FALSE(set.Items(2)->InTotal);
  // Starting values differ from the expected ones, so a GetTotalErr that wrote nothing would be
  // noticed.
  bool on = false;
  int32_t lo = 0, hi = 0;
  set.GetTotalErr(on, lo, hi);
  EXPECT_TRUE(on);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 3);
}

TEST_F(FilterSetTest, DisabledTotalToleranceReadsBackAsZero) {
  const fs::path plan = Home() / "off.chp";
  TFilterFactory set;
  set.GetFilter(DigitKind)->FilterStr = "D|1";
  set.SetTotalErr(false, 0, 4);
  ASSERT_TRUE(set.SaveToFile(plan.string()));
  // The range is still written when the tolerance is off, yet the reader ignores it and sets both
  // bounds to zero.
  EXPECT_EQ(FileLines(plan).back(), "总容错=N|0-4");
  EXPECT_EQ(FileLines(plan)[FileLines(plan).size() - 2], "高级过滤=");

  TFilterFactory back;
  // Values that differ from the expected result, so the zeros below must come from loading and not
  // from a fresh set.
  back.SetTotalErr(true, 7, 9);
  ASSERT_TRUE(back.LoadFromFile(plan.string()));
  EXPECT_FALSE(back.TotalErrOn);
  EXPECT_EQ(back.TotalErrMin, 0);
  EXPECT_EQ(back.TotalErrMax, 0);
}

// The mark list holds one name that ends in 定位过滤 and one that starts with it. A plain substring
// search would mark that filter wrongly; names must be compared whole between the separators.
TEST_F(FilterSetTest, InTotalIsAnExactNameMatch) {
  const fs::path plan = Home() / "marks.flt";
  WriteBytes(plan,
             gbk::fromUtf8("[过滤]\r\n定位过滤=K|1\r\n" + std::string(DigitKind) +
                           "=D|1\r\n[容错]\r\n高级过滤=超级定位过滤|定位过滤2|" + DigitKind + "|\r\n总容错=Y|0-2\r\n"));
  TFilterFactory set;
  ASSERT_TRUE(set.LoadFromFile(plan.string())) << set.ErrorText();
  ASSERT_EQ(set.Count(), 2);
  EXPECT_FALSE(set.Items(0)->InTotal) << "neither the end nor the start of a marked name is a mark";
  EXPECT_TRUE(set.Items(1)->InTotal);
  EXPECT_EQ(set.TotalErrMax, 2);
}

// Loading is all or nothing: filters read before the faulty line must not reach the set. AB and ab
// count as one filter because names are lower-cased, and a name containing | could not be told
// apart in the mark list.
TEST_F(FilterSetTest, MalformedPlanAnswersFalseAndKeepsTheSet) {
  const std::string filters = "[过滤]\r\n定位过滤=K|1\r\n";
  const std::string tolerance = "[容错]\r\n高级过滤=\r\n总容错=";
  const struct {
    const char* What;
    std::string Plan;
    const char* Says;  // part of the reason
  } cases[] = {
      {"no dash", filters + tolerance + "Y|13\r\n", "总容错="},
      {"lower bound not a number", filters + tolerance + "Y|a-3\r\n", "总容错="},
      {"upper bound not a number", filters + tolerance + "Y|1-x\r\n", "总容错="},
      {"too short", filters + tolerance + "Y\r\n", "总容错="},
      // Keys that would not come back from the next save as they are.
      {"trims to a section line", "[过滤]\r\na=D|1\r\n [x]=D|2\r\nb=D|3\r\n" + tolerance + "Y|1-2\r\n", "过滤名称"},
      {"two empty names", "[过滤]\r\n=D|1\r\n=D|2\r\n" + tolerance + "Y|1-2\r\n", "过滤名称"},
      {"one filter twice", "[过滤]\r\nab=D|1\r\nAB=D|2\r\n" + tolerance + "Y|1-2\r\n", "过滤名称"},
      {"a mark separator in the name", "[过滤]\r\na|b=D|1\r\n" + tolerance + "Y|1-2\r\n", "过滤名称"},
  };
  for (const auto& c : cases) {
    const fs::path plan = Home() / "bad.flt";
    WriteBytes(plan, gbk::fromUtf8(c.Plan));
    TFilterFactory set;
    // The set is filled before loading, since an empty one could not show that its contents were
    // kept.
    TFilter* kept = set.GetFilter(DigitKind);
    set.SetTotalErr(true, 2, 5);
    EXPECT_FALSE(set.LoadFromFile(plan.string())) << c.What;
    EXPECT_NE(set.ErrorText().find(plan.string()), std::string::npos) << c.What;
    EXPECT_NE(set.ErrorText().find(c.Says), std::string::npos) << c.What << ": " << set.ErrorText();
    ASSERT_EQ(set.Count(), 1) << c.What;
    // The same object, not an equal copy, so pointers held by a caller remain valid after a failed
    // load.
    EXPECT_EQ(set.Items(0), kept);
    EXPECT_TRUE(set.TotalErrOn);
    EXPECT_EQ(set.TotalErrMin, 2);
    EXPECT_EQ(set.TotalErrMax, 5);
  }
  // A 过滤插件 value of fewer than three parts is refused the same way.
  QorCtx().Ini().WriteString("过滤插件", "shortplug", "1.0&_&me");
  const fs::path plan = Home() / "plug.flt";
  WriteBytes(plan, gbk::fromUtf8("[过滤]\r\nshortplug=x\r\n"));
  TFilterFactory set;
  // GetFilter throws for such a plug-in value, while LoadFromFile turns the failure into a false
  // answer.
  EXPECT_FALSE(set.LoadFromFile(plan.string()));
  EXPECT_EQ(set.Count(), 0);
  // A missing file is no plan.
  EXPECT_FALSE(set.LoadFromFile((Home() / "none.flt").string()));
}

TEST_F(FilterSetTest, UnknownEntriesAndLongTextsSurviveASecondSave) {
  const fs::path plan = Home() / "keep.flt";
  // 2102 characters, so loading moves the condition to a side file.
  const std::string longText = "D|" + std::string(2100, '5');
  WriteBytes(plan, gbk::fromUtf8("[投注]\r\n投注复式=0123\r\n\r\n[过滤]\r\n未知插件过滤=K|1:2-3;\x07K|2\r\n" +
                                 std::string(DigitKind) + "=" + longText + "\r\n[容错]\r\n高级过滤=未知插件过滤|\r\n" +
                                 "总容错=Y|0-1\r\n"));
  TFilterFactory set;
  ASSERT_TRUE(set.LoadFromFile(plan.string())) << set.ErrorText();
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.Items(0)->Name, "未知插件过滤");
  EXPECT_TRUE(set.Items(0)->InTotal);
  EXPECT_NE(set.Items(1)->FilterStr, longText);  // the side file's path stands in its place
  EXPECT_EQ(set.LoadModText(set.Items(1)->FilterStr), longText);

  const fs::path again = Home() / "again.flt";
  ASSERT_TRUE(set.SaveToFile(again.string()));
  const auto lines = FileLines(again);
  EXPECT_EQ(lines[1], "未知插件过滤=K|1:2-3;\x07K|2");
  // Saving resolves the side file's path again, so the plan holds the full condition and does not
  // depend on that file.
  EXPECT_EQ(lines[2], std::string(DigitKind) + "=" + longText);
  EXPECT_EQ(lines[4], "高级过滤=未知插件过滤|");

  // Keys the set does not write stay in an existing file.
  ASSERT_TRUE(set.SaveToFile(plan.string()));
  EXPECT_EQ(FileLines(plan)[1], "投注复式=0123");

  // The run refuses with the entry's name.
  try {
    set.PrepareAll();
    FAIL();
  } catch (const EAbstractError& e) {
    EXPECT_EQ(e.FilterName(), "未知插件过滤");
  }
}

// What a plan keeps of a set: names, conditions, marks and the total tolerance.
struct TPlanView {
  // In the order name, condition, mark for the total tolerance.
  std::vector<std::tuple<std::string, std::string, bool>> Filters;
  bool On = false;
  int32_t Min = 0, Max = 0;
  bool operator==(const TPlanView&) const = default;
  // GoogleTest finds this function by its argument type and uses it to show both views when a
  // comparison fails.
  friend void PrintTo(const TPlanView& v, std::ostream* os) {
    for (const auto& [name, text, mark] : v.Filters) *os << "[" << name << "|" << text << "|" << mark << "]";
    *os << (v.On ? " on " : " off ") << v.Min << "-" << v.Max;
  }
};

// Conditions are read through LoadModText, so a long text compares by content even though each set
// keeps it under a different path.
TPlanView ViewOf(const TFilterFactoryBase& set) {
  TPlanView v;
  for (int i = 0; i < set.Count(); ++i)
    v.Filters.emplace_back(set.Items(i)->Name, set.LoadModText(set.Items(i)->FilterStr), set.Items(i)->InTotal);
  set.GetTotalErr(v.On, v.Min, v.Max);
  return v;
}

TEST_F(FilterSetTest, PlanRoundTripHoldsOrTheSaveIsRefused) {
  // A fixed seed makes each run produce the same names, so a failing trial number can be
  // reproduced.
  std::mt19937 rng(41);
  int saved = 0, refused = 0;
  for (int trial = 0; trial < 100; ++trial) {
    TFilterFactory set;
    // The cases found before come first: a name that trims to a section line, two empty names.
    std::vector<std::string> names;
    if (trial == 0) names = {"a", " [x]", "b"};
    if (trial == 1) names = {"", ""};
    // Gives one to four random names from the third trial on. The first two trials keep their
    // fixed lists.
    for (int n = static_cast<int>(rng() % 4); n >= 0 && trial > 1; --n) names.push_back(RandomText(rng, 4));
    for (const std::string& name : names) {
      TFilter* f = set.GetFilter(name);
      // Conditions are digit texts with their own line coding; only the names are at stake here.
      std::string cond = "D|";
      for (int k = static_cast<int>(rng() % 6); k > 0; --k) cond.push_back("0123456789:-,"[rng() % 13]);
      f->FilterStr = cond;
      f->InTotal = rng() % 2;
    }
    // The minimum is 0 to 4 and the maximum 5 to 9, so the range is valid and a refusal must come
    // from the names.
    set.SetTotalErr(true, static_cast<int32_t>(rng() % 5), static_cast<int32_t>(5 + rng() % 5));
    const fs::path plan = Home() / ("p" + std::to_string(trial) + ".flt");
    if (!set.SaveToFile(plan.string())) {
      ++refused;
      EXPECT_FALSE(set.ErrorText().empty());
      // The refusal has to come before anything is written; a partial plan on disk would look like
      // a good one.
      EXPECT_FALSE(fs::exists(plan)) << "trial " << trial;
      continue;
    }
    // Trials 0 and 1 hold names that cannot be read back, so they must have been refused above.
    ASSERT_GT(trial, 1) << "a set that cannot come back was saved";
    ++saved;
    TFilterFactory back;
    ASSERT_TRUE(back.LoadFromFile(plan.string())) << "trial " << trial << ": " << back.ErrorText();
    ASSERT_EQ(ViewOf(back), ViewOf(set)) << "trial " << trial;
    // A second save of what was read writes the same file.
    const fs::path again = Home() / ("q" + std::to_string(trial) + ".flt");
    ASSERT_TRUE(back.SaveToFile(again.string()));
    EXPECT_EQ(ReadBytes(again), ReadBytes(plan)) << "trial " << trial;
  }
  // Guards the test itself: if nearly all sets were saved or nearly all refused, one of the two
  // roads would go almost unchecked.
  EXPECT_GT(saved, 15);
  EXPECT_GT(refused, 15);
}

TEST_F(FilterSetTest, PlanWithoutTotalToleranceLeavesItAsItWas) {
  const fs::path plan = Home() / "nototal.flt";
  WriteBytes(plan, gbk::fromUtf8("[过滤]\r\n" + std::string(DigitKind) + "=D|1\r\n[容错]\r\n高级过滤=\r\n"));
  for (bool on : {true, false}) {
    TFilterFactory set;
    set.SetTotalErr(on, 2, 6);
    ASSERT_TRUE(set.LoadFromFile(plan.string())) << set.ErrorText();
    // Begins as the opposite of the expected value, so the check cannot pass unless GetTotalErr
    // writes it.
    bool gotOn = !on;
    int32_t lo = 0, hi = 0;
    set.GetTotalErr(gotOn, lo, hi);
    EXPECT_EQ(gotOn, on);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 6);
  }
}

TEST_F(FilterSetTest, SaveToFileReportsAWriteFailure) {
  TFilterFactory set;
  set.GetFilter(DigitKind)->FilterStr = "D|1";
  // Missing parent folders are not created; the save answers false and leaves a reason in
  // ErrorText.
  EXPECT_FALSE(set.SaveToFile((Home() / "no" / "such" / "plan.flt").string()));
  EXPECT_FALSE(set.ErrorText().empty());
}

}  // namespace

namespace {

// Every kind must register under the name its constructor gives it, or GetFilter would
// create it again instead of finding it.
TEST(FilterRegistry, EveryKindIsRegisteredUnderItsOwnName) {
  // Walks whatever is registered at this moment, so a newly added kind is covered without changing
  // the test.
  for (const std::string& name : TFilterRegistry::Names()) {
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->Name, name);
    EXPECT_EQ(qor::LowerAscii(qor::Trim(name)), name) << "GetFilter looks names up trimmed and lower-cased";
  }
}

TEST(FilterRegistry, RegisterReplaceAndUnregister) {
  EXPECT_TRUE(TFilterRegistry::Register("注册测试", [] { return std::make_unique<TFixedFilter>("注册测试", 1); }));
  EXPECT_TRUE(TFilterRegistry::Contains("注册测试"));
  // False here means the name was already taken, not that the call was refused: the new creator
  // replaces the old one, as the value 2 on the next line shows.
  EXPECT_FALSE(TFilterRegistry::Register("注册测试", [] { return std::make_unique<TFixedFilter>("注册测试", 2); }));
  EXPECT_EQ(TFilterRegistry::Create("注册测试")->GetValue("1"), 2);
  // This test runs without the fixture, so it has to clear its own entry; otherwise the name would
  // stay in the registry for the tests that follow.
  EXPECT_TRUE(TFilterRegistry::Unregister("注册测试"));
  EXPECT_FALSE(TFilterRegistry::Unregister("注册测试"));
  EXPECT_EQ(TFilterRegistry::Create("注册测试"), nullptr);
}

}  // namespace

namespace {

class TMacroFilter : public TSupFilter {
 public:
  // Must be the same text as in the macro below, or GetFilter would not find the created object
  // under its registered name.
  TMacroFilter() { Name = "宏注册测试"; }
};
// Registers at namespace scope, so the kind is present without any call from a test.
QOR_REGISTER_FILTER(TMacroFilter, "宏注册测试");

TEST(FilterRegistry, MacroRegistersWhenTheUnitIsLoaded) {
  ASSERT_TRUE(TFilterRegistry::Contains("宏注册测试"));
  // There is no fixture here, and the context is passed explicitly.
  TFilterFactory set(QorCtx());
  TFilter* f = set.GetFilter(" 宏注册测试 ");
  EXPECT_NE(dynamic_cast<TMacroFilter*>(f), nullptr);
}

}  // namespace
