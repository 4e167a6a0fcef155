// The plug-in list lines of sections 过滤插件 and 功能插件 and the relative-path rule.
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "Unt_Wrapper.h"
#include "qor_test.h"
#include "random_text.h"
#include "unt_DllFltInfo.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

namespace {

using namespace qorplugin;

// Pins the program folder to a fixed path, so the expected relative and absolute plug-in paths do
// not depend on where the test binary runs.
class DllFltInfoTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // The old folder has to be read before the new one is set. Otherwise TearDown would restore
    // the test path, and PluginInfoTest, which finds its libraries through TShareFunc, would look
    // in a folder that does not exist.
    FOldAppDir = TShareFunc::GetAppDir();
    TShareFunc::SetAppDir("/opt/qor/bin");
  }
  void TearDown() override {
    TShareFunc::SetAppDir(FOldAppDir);
    QorTest::TearDown();
  }
  // A settings file on disk (sections are listed only from a file).
  TExtIniFile& DiskIni() {
    // Assigning SysIni destroys the settings object held before, so a reference from an earlier
    // call dangles. The tests here call this at most once each.
    QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
    return QorCtx().Ini();
  }

 private:
  std::string FOldAppDir;
};

TEST_F(DllFltInfoTest, ValueSplitsAtEverySeparator) {
  struct Case {
    std::string Value;
    std::vector<std::string> Parts;
  };
  // n separators give n + 1 parts and empty parts are kept: two separators alone give three empty
  // strings, and an empty value gives one. The pair "&_" without the closing "&" stays part of the
  // text.
  const Case cases[] = {
      {"1.0.1&_&vrelk&_&Com/remnant.so", {"1.0.1", "vrelk", "Com/remnant.so"}},
      {"1.0&_&me", {"1.0", "me"}},
      {"", {""}},
      {"&_&&_&", {"", "", ""}},
      {"a&_&b&_&c&_&d", {"a", "b", "c", "d"}},
      {"a&_b&_&c", {"a&_b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitValue(c.Value), c.Parts) << c.Value;
}

TEST_F(DllFltInfoTest, LineIsNameEqualsVersionAuthorFile) {
  TExtIniFile& ini = DiskIni();
  const std::vector<TDllFltInfo> list = {
      {"余数过滤", "1.0.1", "vrelk", "/opt/qor/bin/Com/remnant.so"},
      {"和值组合", "2.0", "totalset开发组", "/home/me/plug/totalset.so"},
  };
  // The first file lies under /opt/qor/bin and loses that prefix; the second lies elsewhere and
  // keeps its full path.
  WriteList(ini, FilterPluginSection, list);
  EXPECT_EQ(ini.ReadString(FilterPluginSection, "余数过滤", ""), "1.0.1&_&vrelk&_&Com/remnant.so");
  EXPECT_EQ(ini.ReadString(FilterPluginSection, "和值组合", ""), "2.0&_&totalset开发组&_&/home/me/plug/totalset.so");
  // On disk the lines are GBK, one per plug-in, in list order.
  const std::string disk = ReadBytes(HomeFile("qor.ini"));
  // The literal is UTF-8, so it is converted before the raw bytes are searched. It runs from the
  // first line into the second, which checks the CR LF and the list order in one search. The ini
  // object is still alive here, so the text must reach the disk without waiting for its
  // destructor.
  EXPECT_NE(disk.find(gbk::fromUtf8("余数过滤=1.0.1&_&vrelk&_&Com/remnant.so\r\n和值组合=")), std::string::npos);
}

TEST_F(DllFltInfoTest, OnlyPathsStartingWithTheProgramFolderAreStoredRelative) {
  struct Case {
    std::string File, Stored;
  };
  // Backslashes count as slashes when the prefix is compared. The match has to end at a folder
  // boundary: /opt/qor/bin2 shares the first 12 characters with the program folder and is still
  // kept whole.
  const Case cases[] = {
      {"/opt/qor/bin/Com/remnant.so", "Com/remnant.so"},
      {"/opt/qor/bin/remnant.so", "remnant.so"},
      {"\\opt\\qor\\bin\\Com\\remnant.so", "Com/remnant.so"},
      {"/home/me/plug/remnant.so", "/home/me/plug/remnant.so"},
      // The program folder's path inside another path names another file.
      {"/mnt/opt/qor/bin/Com/remnant.so", "/mnt/opt/qor/bin/Com/remnant.so"},
      // A sibling folder that shares the name's beginning is not the program folder.
      {"/opt/qor/bin2/remnant.so", "/opt/qor/bin2/remnant.so"},
      {"Com/remnant.so", "Com/remnant.so"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredFile(c.File), c.Stored) << c.File;
}

// The reverse of StoredFile: outer blanks go, backslashes become slashes, and a path that then has
// no leading slash is joined to the program folder. The slashes must be turned before that test,
// or \home\me\remnant.so would be taken as relative.
TEST_F(DllFltInfoTest, StoredFileReadsAsALibraryPath) {
  struct Case {
    std::string Stored, Path;
  };
  const Case cases[] = {
      {"Com/remnant.so", "/opt/qor/bin/Com/remnant.so"},
      {" Com\\remnant.so ", "/opt/qor/bin/Com/remnant.so"},
      {"/home/me/remnant.so", "/home/me/remnant.so"},
      {"\\home\\me\\remnant.so", "/home/me/remnant.so"},
  };
  for (const Case& c : cases) EXPECT_EQ(LibraryPath(c.Stored), c.Path) << c.Stored;
}

TEST_F(DllFltInfoTest, ReadListKeepsSectionOrderAndShortValues) {
  TExtIniFile& ini = DiskIni();
  // The names are written as b, a, c, so a reader that sorted them would fail the comparison
  // below.
  ini.WriteString(FilterPluginSection, "b", "1&_&x&_&Com/b.so");
  ini.WriteString(FilterPluginSection, "a", "2&_&y");
  ini.WriteString(FilterPluginSection, "c", "3&_&z&_&/p/c.so");
  ini.WriteString(FuncPluginSection, "f", "9&_&w&_&Com/f.so");

  // With false, a value of two parts still gives a record: "2&_&y" fills version and author and
  // leaves the file name empty.
  const std::vector<TDllFltInfo> all = ReadList(ini, FilterPluginSection, false);
  EXPECT_EQ(all,
            (std::vector<TDllFltInfo>{{"b", "1", "x", "Com/b.so"}, {"a", "2", "y", ""}, {"c", "3", "z", "/p/c.so"}}));
  // The main window's rows end before a value of fewer than three parts.
  EXPECT_EQ(ReadList(ini, FilterPluginSection, true), (std::vector<TDllFltInfo>{{"b", "1", "x", "Com/b.so"}}));
  EXPECT_EQ(ReadList(ini, FuncPluginSection, true), (std::vector<TDllFltInfo>{{"f", "9", "w", "Com/f.so"}}));
  // An unknown section is an empty list, not an error.
  EXPECT_TRUE(ReadList(ini, "nosuch", false).empty());
}

TEST_F(DllFltInfoTest, WriteListReplacesTheSectionAndSkipsBlankNames) {
  TExtIniFile& ini = DiskIni();
  ini.WriteString(FilterPluginSection, "old", "1&_&x&_&Com/old.so");
  ini.WriteString("SYSTEM", "RecordEdit", "4");
  // Names are trimmed before they become keys, so " c " is stored as "c" and the name of two
  // blanks leaves no line at all.
  WriteList(
      ini, FilterPluginSection,
      {{" c ", "3", "z", "Com/c.so"}, {"  ", "9", "q", "Com/blank.so"}, {"a", "1", "x", "/opt/qor/bin/Com/a.so"}});
  EXPECT_EQ(ReadList(ini, FilterPluginSection, false),
            (std::vector<TDllFltInfo>{{"c", "3", "z", "Com/c.so"}, {"a", "1", "x", "Com/a.so"}}));
  // The value in SYSTEM was written before the list, so it shows that replacing one section leaves
  // its neighbour alone.
  EXPECT_EQ(ini.ReadString("SYSTEM", "RecordEdit", ""), "4");
  // An empty list leaves an empty section.
  WriteList(ini, FilterPluginSection, {});
  EXPECT_TRUE(ReadList(ini, FilterPluginSection, false).empty());
  EXPECT_EQ(ini.ReadString("SYSTEM", "RecordEdit", ""), "4");
}

TEST_F(DllFltInfoTest, TextsThatWouldBreakTheLineAreNotStorable) {
  struct Case {
    TDllFltInfo Info;
    bool Storable;
  };
  // The name becomes an ini key: "=" would end it early, a leading "[" would read as a section
  // header, and a line break would start a new line. A separator inside a field shifts the later
  // parts: version "1&_&2" would give four parts instead of three. Empty version and author are
  // fine, because the separators still hold their places.
  const Case cases[] = {
      {{"余数过滤", "1.0.1", "vrelk", "/p/a.so"}, true},
      {{"", "1", "x", "/p/a.so"}, false},
      {{"  ", "1", "x", "/p/a.so"}, false},
      {{"a=b", "1", "x", "/p/a.so"}, false},
      {{"[SYSTEM]", "1", "x", "/p/a.so"}, false},
      {{"a\r\nRecordEdit", "1", "x", "/p/a.so"}, false},
      {{"a", "1&_&2", "x", "/p/a.so"}, false},
      {{"a", "1", "x\ny", "/p/a.so"}, false},
      {{"a", "1", "x", "/p/a&_&b.so"}, false},
      {{"a b", "", "", "/p/a.so"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStorable(c.Info), c.Storable) << c.Info.Name << "|" << c.Info.Version;
}

TEST_F(DllFltInfoTest, EveryStorableListReadsBackAsWritten) {
  // The cases found before, then random texts.
  const std::vector<std::pair<TDllFltInfo, bool>> known = {
      {{"a", "1.0&_", "me", "/p/a.so"}, false}, {{"a", "1.0", "me&_", "/p/a.so"}, false},
      {{"a", "1.0", "_&me", "/p/a.so"}, true},  {{"a", "1.0&", "&me", "/p/a.so&_"}, true},
      {{"a😀", "1", "x", "/p/a.so"}, false},     {{"a", "1", "x😀", "/p/a.so"}, false},
  };
  for (const auto& [info, storable] : known)
    EXPECT_EQ(IsStorable(info), storable) << info.Version << "|" << info.Author;

  // A fixed seed makes a failing trial number repeatable.
  std::mt19937 rng(41);
  int stored = 0;
  for (int trial = 0; trial < 100; ++trial) {
    std::vector<TDllFltInfo> list;
    // The first six trials each put one known case in front of the random records.
    if (trial < static_cast<int>(known.size())) list.push_back(known[static_cast<size_t>(trial)].first);
    // n counts down from 0 to 3 through zero, so each trial adds one to four random records. Their
    // files start with /p/, outside the program folder, and so read back unshortened.
    for (int n = static_cast<int>(rng() % 4); n >= 0; --n)
      list.push_back({RandomText(rng, 4), RandomText(rng, 4), RandomText(rng, 4), "/p/" + RandomText(rng, 3) + ".so"});
    std::vector<TDllFltInfo> expected;
    std::vector<std::string> names;
    for (const TDllFltInfo& info : list) {
      const std::string name = qor::Trim(info.Name);
      // An ini key can hold one value, so of several records with the same trimmed name the first
      // is kept in the expected list.
      if (!IsStorable(info) || std::find(names.begin(), names.end(), name) != names.end()) continue;
      names.push_back(name);
      expected.push_back({name, info.Version, info.Author, info.FileName});
    }
    stored += static_cast<int>(expected.size());
    // Without this, lines from the trial before could be read back as if they were new.
    std::filesystem::remove(HomeFile("list.ini"));
    {
      // The inner scope ends the writing object before the file is opened again, so the comparison
      // below reads what really reached the disk.
      TExtIniFile ini(HomeFile("list.ini"));
      ini.WriteString("SYSTEM", "RecordEdit", "4");
      WriteList(ini, FilterPluginSection, expected);
    }
    const TExtIniFile back(HomeFile("list.ini"));
    ASSERT_EQ(ReadList(back, FilterPluginSection, false), expected) << "trial " << trial;
    // Shows that none of the odd texts spilled over into the section written first.
    ASSERT_EQ(back.ReadString("SYSTEM", "RecordEdit", ""), "4") << "trial " << trial;
  }
  EXPECT_GT(stored, 25);  // the random texts are not all refused
}

// The probe of the plug-in manager, on the test libraries of the plug-in host.
class PluginInfoTest : public QorTest {
 protected:
  static std::string TestPlugin(const std::string& name) { return TShareFunc::GetAppFile("testplugins/" + name); }
  // RTLD_NOLOAD gives a handle only when the library is already in the process. That handle adds a
  // reference, so it must be closed again; otherwise this check would itself keep the library
  // loaded and later answers would be true.
  static bool IsLoaded(const std::string& file) {
    void* h = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) ::dlclose(h);
    return h != nullptr;
  }
};

TEST_F(PluginInfoTest, ReadsNameVersionAuthorAndUnloads) {
  struct Case {
    std::string Lib;
    TDllFltInfo Info;
  };
  const Case cases[] = {
      {"qortestflt.so", {"插件测试过滤", "1.0.1", "Qor测试", TestPlugin("qortestflt.so")}},
      // The older entry-point set answers the same three texts.
      {"qortestold.so", {"旧式测试过滤", "1.01", "vrelk", TestPlugin("qortestold.so")}},
      // A library without the three entries: only the file.
      {"qortestraw.so", {"", "", "", TestPlugin("qortestraw.so")}},
  };
  // Taken before the first probe, so that wrappers left over from other tests do not count against
  // this one.
  const size_t wrappers = TWrapper::OwnedCount();
  for (const Case& c : cases) {
    const std::string file = TestPlugin(c.Lib);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // If the library were already loaded here, the check after the probe could not tell whether
    // GetPluginInfo released its own handle.
    ASSERT_FALSE(IsLoaded(file));
    EXPECT_EQ(GetPluginInfo(file), c.Info) << c.Lib;
    EXPECT_FALSE(IsLoaded(file)) << c.Lib << " stayed loaded";
  }
  // The probe hands no callback object to the libraries.
  EXPECT_EQ(TWrapper::OwnedCount(), wrappers);
  // No message appears even for qortestraw.so: a library that loads but lacks the entries is not a
  // failure.
  EXPECT_TRUE(Prompt.Shown.empty());
}

// The second argument chooses the entry whose text becomes Name, so asking for GetAuthor puts the
// author there. An empty argument means the usual name entry, and an entry the library lacks
// leaves Name empty.
TEST_F(PluginInfoTest, TheNameComesFromTheGivenEntry) {
  EXPECT_EQ(GetPluginInfo(TestPlugin("qortestflt.so"), "GetAuthor").Name, "Qor测试");
  EXPECT_EQ(GetPluginInfo(TestPlugin("qortestflt.so"), "").Name, "插件测试过滤");
  EXPECT_EQ(GetPluginInfo(TestPlugin("qortestflt.so"), "NoSuchEntry").Name, "");
}

TEST_F(PluginInfoTest, ALibraryThatCannotBeLoadedLeavesTheRecordEmpty) {
  const std::string junk = HomeFile("junk.so");
  WriteBytes(junk, "not a library");
  // One file exists but is no library, the other does not exist; both must end in the same
  // message.
  for (const std::string& file : {junk, HomeFile("missing.so")}) {
    // Shown keeps growing between calls, so it is emptied for each file; otherwise the second
    // round would find two messages.
    Prompt.Shown.clear();
    // FileName stays empty too, unlike for a library that loads without the three entries, where
    // the path is filled in.
    EXPECT_EQ(GetPluginInfo(file), TDllFltInfo{}) << file;
    ASSERT_EQ(Prompt.Shown.size(), 1u);
    EXPECT_EQ(Prompt.Shown[0].Kind, "info");
    EXPECT_EQ(Prompt.Shown[0].Text, "过滤插件没有成功装入!\r\n" + file);
  }
}

}  // namespace
