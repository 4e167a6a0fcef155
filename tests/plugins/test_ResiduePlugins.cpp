// The residue plug-ins remnant, needresidue and placeremain: their libraries in Com/ through
// the host (texts, verdicts, explanations, a plan run), and their filter classes linked here
// (batch assist, the dialogs' item values, the help topic).
#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "LibSupFltBaseForm.h"
#include "process_memory.h"
#include "qor_test.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_Gbk.h"
#include "unt_ModValFilter.h"
#include "unt_PlaceremainFilter.h"
#include "unt_ShareFunc.h"

namespace {

// The name is appended straight to GetAppDir(), so the path only holds together if that directory
// ends with a separator.
std::string Lib(const std::string& name) {
  return TShareFunc::GetAppDir() + "Com/" + name + ".so";
}

// Keeps at most one host filter per library for the length of a test. Cases naming the same
// library therefore run on the same object, and each new condition text has to replace the state
// left by the one before.
class ResiduePluginsTest : public QorTest {
 protected:
  void TearDown() override {
    // The creator is static state of the registry and would outlive the test. It is cleared after
    // each test of this fixture, whether or not the test installed a host, so that later tests do
    // not inherit it.
    TFilterRegistry::SetDllCreator(nullptr);
    QorTest::TearDown();
  }
  TDllFilter& Host(const std::string& name) {
    // operator[] inserts an empty pointer for a name not seen before, and the next line fills it.
    // The returned reference stays valid when further libraries are added, because the map entry
    // owns the filter through a pointer.
    auto& f = FHosts[name];
    if (!f) f = std::make_unique<TDllFilter>("", Lib(name));
    return *f;
  }

 private:
  // These filters are destroyed with the fixture object, which happens after TearDown, so they are
  // still alive while the registry's creator is being cleared.
  std::map<std::string, std::unique_ptr<TDllFilter>> FHosts;
};

TEST_F(ResiduePluginsTest, LibrariesAnswerTheirNamesVersionAndAuthorInGbk) {
  const struct {
    const char* Lib;
    const char* Name;
  } libs[] = {{"remnant", "余数个数"}, {"needresidue", "必选余数"}, {"placeremain", "定位余数"}};
  for (const auto& l : libs) {
    void* h = LoadPluginLibrary(Lib(l.Lib));
    ASSERT_NE(h, nullptr) << l.Lib;
    // Copies the answer into a std::string, so nothing points into the library once it is closed.
    // A missing entry point yields "<missing>", which fails the comparison instead of calling
    // through a null pointer.
    auto text = [&](const char* entry) {
      auto fn = reinterpret_cast<TPluginTextFunc>(PluginEntry(h, entry));
      return fn ? std::string(fn()) : std::string("<missing>");
    };
    EXPECT_EQ(text("GetFilterName"), gbk::fromUtf8(l.Name)) << l.Lib;
    EXPECT_EQ(text("GetVersion"), "1.0.1") << l.Lib;
    EXPECT_EQ(text("GetAuthor"), "vrelk") << l.Lib;
    for (const char* entry : {"SetIIWrapper", "SetFilterStr", "QorPrepare", "QorOpen", "QorFltDebug", "QorExecute"})
      EXPECT_NE(PluginEntry(h, entry), nullptr) << l.Lib << " " << entry;
    // Only the entry points leave the library.
    EXPECT_EQ(PluginEntry(h, "_ZN13TModValFilter8GetValueESt17basic_string_viewIcSt11char_traitsIcEE"), nullptr);
    dlclose(h);
  }
  EXPECT_TRUE(Prompt.Shown.empty());
}

// Each row sets a text, prepares it and judges one bet. In the E rows the K and D lines carry the
// same condition, so exactly one of them is violated whatever the bet: E|1-1 then keeps both bets
// and E|0-0 drops both. For placeremain's "K\|9/135,024,,,,,9:2,3" and 1234567, position 1 gives 1
// (in 135), position 2 gives 2 (in 024) and position 7 gives 7 (not 9): two hits, which is listed,
// so the bet is kept.
TEST_F(ResiduePluginsTest, VerdictsThroughTheHost) {
  struct Case {
    const char* Lib;
    const char* Cond;
    const char* Chip;
    // The answer expected from Reset. Where it is false the Verdict column is only a filler and is
    // not compared.
    bool Prepared;
    int32_t Verdict;  // CheckChip: 0 keep, 1 drop
  } cases[] = {
      // remnant: the number of chosen residues present, against the listed counts.
      {"remnant", "K|10/1357:2,3", "1234567", true, 1},  // 4 present: not 2 or 3
      {"remnant", "K|10/1357:2,3", "1300000", true, 0},  // 1 and 3
      {"remnant", "D|10/1357:2,3", "1234567", true, 0},
      {"remnant", "D|10/1357:2,3", "1300000", true, 1},
      {"remnant", "K|10/05:0", "0000000", true, 0},  // zeros are not counted
      {"remnant", "K|10/05:0", "5000000", true, 1},
      {"remnant", "K|10/13579:10", "1000000", true, 1},  // 1 is not a part of 10
      {"remnant", "K|10/13:1", "13 13 13 13", true, 0},  // two-digit numbers: 13 mod 10 = 3
      {"remnant", "K|10/13:1", "1x00000", true, 0},      // a non-digit counts as no digit
      {"remnant", "K|0/12:1", "1234567", false, 0},
      {"remnant", "K|10:1", "1234567", false, 0},
      {"remnant", "K|10/1a:1", "1234567", false, 0},
      {"remnant", "E|1-1\r\nK|10/1357:2,3\r\nD|10/1357:2,3", "1234567", true, 0},
      {"remnant", "E|1-1\r\nK|10/1357:2,3\r\nD|10/1357:2,3", "1300000", true, 0},
      {"remnant", "E|0-0\r\nK|10/1357:2,3\r\nD|10/1357:2,3", "1234567", true, 1},
      {"remnant", "E|0-0\r\nK|10/1357:2,3\r\nD|10/1357:2,3", "1300000", true, 1},
      // needresidue: violated when a chosen residue occurs lower to upper times.
      {"needresidue", "10/1357:1-5", "1234567", true, 1},
      {"needresidue", "10/1357:1-5", "2468024", true, 0},
      {"needresidue", "3/0:1-5", "0001111", true, 1},        // zeros count: residue 0 three times
      {"needresidue", "20/13:1-5", "13 13 13 13", true, 0},  // residue 13 has no counter
      {"needresidue", "20/13:1-5", "13 13 01 02", true, 1},
      {"needresidue", "10/13:1", "1234567", false, 0},
      {"needresidue", "10/13-5", "1234567", false, 0},
      // placeremain: positions hitting their residue sets, against the hit counts.
      {"placeremain", "K|3/0,0,0,0,0,0,0:7", "3690369", true, 0},
      {"placeremain", "K|3/0,0,0,0,0,0,0:7", "1234567", true, 1},
      {"placeremain", "D|10/1,,,,,,:1", "1234567", true, 1},
      {"placeremain", "D|10/1,,,,,,:1", "2345678", true, 0},
      {"placeremain", "K|10/12345:1", "5000000", true, 0},
      {"placeremain", "K|10/12345:1", "6000000", true, 1},
      {"placeremain", "K|9/135,024,,,,,9:2,3", "1234567", true, 0},
      {"placeremain", "K|9/135,024,,,,,9:2,3", "9999999", true, 1},
      {"placeremain", "K|10/12345:1,20", "5000000", true, 0},  // a count above 15 is never met
      {"placeremain", "K|10/1234:1", "1234567", false, 0},
      {"placeremain", "K|100/1,,,,,,:1", "1234567", false, 0},
      {"placeremain", "K|0/1,,,,,,:1", "1234567", false, 0},
      {"placeremain", "K|10/1,,,,,,:", "1234567", false, 0},
      {"placeremain", "K|10/1x,,,,,:1", "1234567", false, 0},
  };
  for (const Case& c : cases) {
    TDllFilter& f = Host(c.Lib);
    f.FilterStr = c.Cond;
    // EXPECT rather than ASSERT, so one wrong row does not hide the results of the rows after it.
    EXPECT_EQ(f.Reset(), c.Prepared) << c.Lib << " " << c.Cond;
    if (c.Prepared) {
      EXPECT_EQ(f.CheckChip(c.Chip), c.Verdict) << c.Lib << " " << c.Cond << " " << c.Chip;
    }
  }
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(ResiduePluginsTest, ExplanationsFailALineExactlyWhenTheVerdictDoes) {
  struct Case {
    const char* Lib;
    const char* Cond;
    const char* Chip;
    // With false only the violated lines are listed: the remnant row has two condition lines but
    // expects one item, because its D line holds. With true the lines that hold are listed as
    // well, with Failed 0.
    bool All;
    std::vector<TOneDebugResult> Items;
    int32_t FailCount;
  } cases[] = {
      // needresidue: residue 0 occurs three times (a violation); one chosen residue is present.
      {"needresidue", "3/0:1-5", "0001111", false, {{"3/0:1-5", "1", 1}}, 1},
      {"needresidue", "10/1357:1-5\r\n10/89:1-5", "1234567", true, {{"10/1357:1-5", "4", 1}, {"10/89:1-5", "0", 0}}, 1},
      {"remnant", "K|10/1357:2,3\r\nD|10/1357:2,3", "1234567", false, {{"K|10/1357:2,3", "4", 1}}, 1},
      {"placeremain", "K|9/135,024,,,,,9:2,3", "1234567", true, {{"K|9/135,024,,,,,9:2,3", "2", 0}}, 0},
  };
  for (const Case& c : cases) {
    TDllFilter& f = Host(c.Lib);
    f.FilterStr = c.Cond;
    // The explanation works on the prepared text, so a refused text ends the test here.
    ASSERT_TRUE(f.Reset()) << c.Cond;
    TDebugResult r;
    f.DoDebug(c.Chip, c.All, r);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(r.Items.size(), c.Items.size()) << c.Cond;
    for (size_t i = 0; i < c.Items.size(); ++i) {
      EXPECT_EQ(r.Items[i].Line, c.Items[i].Line) << c.Cond;
      EXPECT_EQ(r.Items[i].Value, c.Items[i].Value) << c.Cond;
      EXPECT_EQ(r.Items[i].Failed, c.Items[i].Failed) << c.Cond;
    }
    EXPECT_EQ(r.FailCount, c.FailCount) << c.Cond;
    // Only whether each number is positive is compared, not the numbers themselves. This works
    // because none of these texts has a tolerance line, so a single violated line is enough for a
    // positive value.
    EXPECT_EQ(r.FailCount > 0, f.GetValue(c.Chip) > 0) << c.Cond;
  }
}

TEST_F(ResiduePluginsTest, WithoutAWindowSystemTheDialogsAnswerAsAfterACancel) {
  const struct {
    const char* Lib;
    const char* Cond;
    bool Answer;
  } cases[] = {{"remnant", "K|10/1357:2,3", false},
               {"needresidue", "10/13:1-5", false},
               {"placeremain", "K|9/1,,,,,,:1", true}};  // placeremain answers 1 whatever happened
  for (const auto& c : cases) {
    TDllFilter& f = Host(c.Lib);
    f.FilterStr = c.Cond;
    EXPECT_EQ(f.Setup(), c.Answer) << c.Lib;
    // The text must be unchanged even where Setup answers true, so for placeremain a true answer
    // does not show that the condition was edited.
    EXPECT_EQ(f.FilterStr, c.Cond) << c.Lib;
  }
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(ResiduePluginsTest, APlanNamingTheFilterKeepsWhatTheLibraryKeeps) {
  InstallPluginHost();
  // The key is the filter's name and the value holds version, author and library path, joined by
  // "&_&". The path is relative here, unlike the full one Lib() builds.
  QorCtx().Ini().WriteString("过滤插件", "余数个数", "1.0.1&_&vrelk&_&Com/remnant.so");
  const std::string plan = HomeFile("余数.flt");
  {
    // This factory lives in its own scope and is gone before the second one loads the plan, so the
    // filter checked below can only have come from the file.
    TFilterFactory set;
    TFilter* f = set.GetFilter("余数个数");
    // Shows that the name led to a filter backed by a library. The pointer is used only while the
    // factory that returned it is alive.
    ASSERT_NE(dynamic_cast<TDllFilter*>(f), nullptr);
    f->FilterStr = "E|0-0\r\nK|10/1357:2,3\r\n";
    ASSERT_TRUE(set.SaveToFile(plan)) << set.ErrorText();
  }
  TFilterFactory set;
  ASSERT_TRUE(set.LoadFromFile(plan)) << set.ErrorText();
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Items(0)->Name, "余数个数");
  ASSERT_TRUE(set.PrepareAll());
  // A second host filter, outside the plan, is given the text as it came back from the file and
  // serves as the reference for the verdicts.
  TDllFilter& lib = Host("remnant");
  lib.FilterStr = set.Items(0)->FilterStr;
  ASSERT_TRUE(lib.Reset());
  for (const char* chip : {"1234567", "1300000", "0000000", "1357000", "9999999", "5100000"})
    EXPECT_EQ(set.Execute(chip), lib.CheckChip(chip) != 0) << chip;
  // Execute answers true for a dropped bet. These two fixed verdicts are needed beside the
  // comparison above, which would also pass if both sides kept everything. Under E\|0-0 one
  // violated line drops: four present is not in 2,3, two is.
  EXPECT_TRUE(set.Execute("1234567"));   // four chosen residues present
  EXPECT_FALSE(set.Execute("1300000"));  // two
  EXPECT_TRUE(Prompt.Shown.empty());
}

using qortest::ResidentBytes;

TEST_F(ResiduePluginsTest, ManyPreparedTextsKeepMemoryFlatAndEachHostFilterItsOwnText) {
  auto a = std::make_unique<TDllFilter>("", Lib("needresidue"));
  auto b = std::make_unique<TDllFilter>("", Lib("needresidue"));
  // Both host filters work on one loaded library and share whatever it keeps, so only their texts
  // tell them apart. Without this the test would not exercise the sharing.
  ASSERT_EQ(a->LibHandle, b->LibHandle);
  a->FilterStr = "10/9:1-5";  // a 9 drops
  ASSERT_TRUE(a->Prepare());
  // Taken after the library is loaded and a has prepared its text, so neither cost counts as
  // growth.
  const int64_t before = ResidentBytes();
  constexpr int Texts = 100000;
  for (int i = 0; i < Texts; ++i) {
    // Distinct texts of several lines, as a long session or a generated batch would make.
    b->FilterStr = "10/13579:" + std::to_string(1 + i % 7) + "-" + std::to_string(8 + i) + "\r\n10/02468:1-" +
                   std::to_string(7 + i % 3) + "\r\n7/0123:2-" + std::to_string(10 + i / 7);
    ASSERT_TRUE(b->Prepare()) << b->FilterStr;
  }
  const int64_t grown = ResidentBytes() - before;
  // Puts the figure into the test report even when the test passes.
  RecordProperty("ResidentGrowthBytes", std::to_string(grown));
#if !defined(__SANITIZE_ADDRESS__)
  // The limit is 20 MiB, roughly 210 bytes for each of the 100000 texts. It is not checked under
  // the address sanitizer, which holds back freed memory and so inflates the resident size.
  EXPECT_LT(grown, int64_t{20} << 20) << grown;  // about 220 MB when every form stays
#endif
  // b's last text: a 1, 3, 5, 7 or 9 occurring 1 to 100007 times drops; a has not been used
  // since before the texts and still judges by its own.
  b->FilterStr = "10/13579:1-100007";
  ASSERT_TRUE(b->Prepare());
  // 2999999 separates the two by count: six nines lie outside a's 1-5, so a keeps it, while b's
  // upper bound is far higher and drops it. 1000000 separates them by residue, as a has only 9
  // chosen.
  const struct {
    const char* Chip;
    int32_t A, B;
  } cases[] = {{"9000000", 1, 1}, {"1000000", 0, 1}, {"2468024", 0, 0}, {"2999999", 0, 1}, {"0000000", 0, 0}};
  // The calls alternate between a and b, and the second round asks a again after b has judged, so
  // a form left over from the other filter would show.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      EXPECT_EQ(a->CheckChip(c.Chip), c.A) << c.Chip;
      EXPECT_EQ(b->CheckChip(c.Chip), c.B) << c.Chip;
    }
  EXPECT_TRUE(Prompt.Shown.empty());
}

// ------------------------------------------------------------------ the classes, linked

TBatFltSet Draws(std::vector<std::string> draws, int64_t rate = 10000) {
  TBatFltSet set;
  set.DrawList = std::move(draws);
  // Gives DrawArray one empty entry per draw, keeping the two lists the same length.
  set.DrawArray.assign(set.DrawList.size(), {});
  set.OverlayRate = rate;
  return set;
}

// For K\|10/1357 the draws hold 1 and 3, then 1 and 5, then 1, 3, 5 and 7, which gives 2, 2 and 4.
// The list form becomes 2,4 without the 3 that no draw had, whereas the range form becomes 2-4. No
// draw holds an 8 or 9, so the D line's count becomes 0.
TEST(ResidueFilters, BatchAssistRewritesTheCountsFromTheDraws) {
  const TBatFltSet draws = Draws({"1300000", "1500000", "1234567"});
  struct Case {
    // A maker rather than an object, because the rows use different filter classes and each call
    // below then starts on a fresh filter.
    std::function<std::unique_ptr<TFilter>()> Make;
    std::vector<std::string> Lines;
    std::vector<std::string> WithDraws;
  } cases[] = {
      // present numbers 2, 2 and 4, as a list
      {[] { return std::make_unique<TModValFilter>(RemnantVariant); },
       {"K|10/1357:2,3", "D|10/89:1"},
       {"K|10/1357:2,4", "D|10/89:0"}},
      // the same as a range; zeros count but residue 0 is not chosen
      {[] { return std::make_unique<TModValFilter>(NeedresidueVariant); }, {"10/1357:1-5"}, {"10/1357:2-4"}},
      // hits 2, 1 and 1
      {[] { return std::make_unique<TPlaceremainFilter>(); }, {"K|10/1,3,,,,,:1"}, {"K|10/1,3,,,,,:1,2"}},
      // a tolerance line on top is no condition line and stays
      {[] { return std::make_unique<TModValFilter>(RemnantVariant); },
       {"E|1-1", "K|10/1357:2,3"},
       {"E|1-1", "K|10/1357:2,4"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.Lines;
    // Without draws the answer is 0 and the lines must stay as they were, which also leaves them
    // ready for the second call.
    EXPECT_EQ(c.Make()->BatchAssist(lines, Draws({})), 0) << c.Lines.back();
    EXPECT_EQ(lines, c.Lines);
    // The answer is the number of condition lines rewritten, so a leading E line is subtracted:
    // two lines starting with E\|1-1 give 1.
    EXPECT_EQ(c.Make()->BatchAssist(lines, draws), static_cast<int32_t>(c.Lines.size() - (c.Lines[0][0] == 'E')))
        << c.Lines.back();
    EXPECT_EQ(lines, c.WithDraws);
  }
  // A line that does not parse rewrites nothing.
  std::vector<std::string> bad = {"K|0/12:1"};
  EXPECT_EQ(TModValFilter(RemnantVariant).BatchAssist(bad, draws), 0);
  EXPECT_EQ(bad, std::vector<std::string>{"K|0/12:1"});
}

// The value is the measured number, not a verdict, so K and D lines are measured alike. The two
// variants treat zeros differently: remnant finds nothing in 0000000 for residue 0, while
// needresidue finds residue 0 in 0001111. A line that does not parse also gives 0, so 0 alone does
// not tell a bad line from an empty count.
TEST(ResidueFilters, ItemValueMeasuresTheDialogsLine) {
  const TModValFilter remnant(RemnantVariant);
  const TModValFilter need(NeedresidueVariant);
  struct Case {
    const TModValFilter* Filter;
    const char* Item;
    const char* Bet;
    int32_t Value;
  } cases[] = {
      {&remnant, "K|10/1357:2,3", "1234567", 4}, {&remnant, "D|10/1357:2,3", "1300000", 2},
      {&remnant, "K|10/0:1", "0000000", 0},      {&need, "3/0:1-5", "0001111", 1},
      {&need, "10/1357:1-5", "1234567", 4},      {&remnant, "K|10:2", "1234567", 0},
      {&remnant, "K|0/12:1", "1234567", 0},      {&remnant, "K|1a/12:1", "1234567", 0},
      {&remnant, "K|10/1x:1", "1234567", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Filter->ItemValue(c.Item, c.Bet), c.Value) << c.Item << " " << c.Bet;
  EXPECT_EQ(TPlaceremainFilter::ItemValue("K|9/135,024,,,,,9:2,3", "1234567"), 2);
  // 9 mod 9 is 0, which only the second position's set 024 contains. The last position asks for
  // residue 9, which a division by 9 cannot leave, so the value is 1.
  EXPECT_EQ(TPlaceremainFilter::ItemValue("K|9/135,024,,,,,9:2,3", "9999999"), 1);
  EXPECT_EQ(TPlaceremainFilter::ItemValue("K|100/1,,,,,,:1", "1234567"), 0);
  EXPECT_EQ(TPlaceremainFilter::ItemValue("K|10/1234:1", "1234567"), 0);
}

// The rows fix both sides of the boundary: contexts 0, 50 and 99 lead to topic 101, while 100 and
// the larger ones are used as the topic number unchanged.
TEST(LibDialogHelp, TheBookBesideTheProgramAndTheTopicNumber) {
  const struct {
    int Context;
    int Topic;
  } cases[] = {{50, 101}, {0, 101}, {99, 101}, {100, 100}, {1006, 1006}, {1018, 1018}};
  for (const auto& c : cases) {
    const qorui::TLibHelpTopic t = qorui::LibHelpTopic(c.Context);
    EXPECT_EQ(t.File, TShareFunc::GetAppDir() + "zez.chm");
    EXPECT_EQ(t.Topic, c.Topic) << c.Context;
  }
}

}  // namespace
