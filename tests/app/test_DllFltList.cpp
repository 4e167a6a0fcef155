// The plug-in manager's list: adding, duplicates, deleting, moving and writing back.
#include "qor_test.h"
#include "unt_DllFltList.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

namespace {

// Each test starts with three stored rows. A value holds version, author and library path joined
// by "&_&"; the first two paths are relative to the program folder and the third is absolute, so
// both forms are exercised.
class DllFltListTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
    Ini().WriteString("过滤插件", "余数过滤", "1.0.1&_&vrelk&_&Com/remnant.so");
    Ini().WriteString("过滤插件", "间距过滤", "1.0.1&_&vrelk&_&Com/gapset.so");
    Ini().WriteString("过滤插件", "和值组合", "1.0.1&_&totalset开发组&_&/home/me/totalset.so");
  }
  TExtIniFile& Ini() { return QorCtx().Ini(); }
  std::vector<std::string> Names(const TDllFltList& list) {
    std::vector<std::string> n;
    for (const auto& r : list.Rows()) n.push_back(r.Name);
    return n;
  }
  // Returns the keys in the order the settings give them, so comparing this vector checks the
  // stored order of the rows and not just their presence.
  std::vector<std::string> SectionKeys() {
    std::vector<std::string> keys;
    Ini().ReadSection("过滤插件", keys);
    return keys;
  }
};

TEST_F(DllFltListTest, KindZeroIsTheFilterPlugins) {
  const TPluginKind k = PluginKind(0);
  EXPECT_EQ(k.NameEntry, "GetFilterName");
  EXPECT_EQ(k.Section, "过滤插件");
  EXPECT_EQ(k.FileFilter, "过滤插件(*.so)|*.so");
  EXPECT_EQ(k.Folder, TShareFunc::GetAppDir() + "Com/");
}

TEST_F(DllFltListTest, ReorderingRewritesTheSectionInTheNewOrder) {
  TDllFltList list;
  list.Load(Ini(), "过滤插件");
  ASSERT_EQ(Names(list), (std::vector<std::string>{"余数过滤", "间距过滤", "和值组合"}));
  EXPECT_TRUE(list.MoveDown(0));
  // After MoveDown(0) the order is 间距, 余数, 和值. MoveUp(2) then swaps the last two, which gives 间距,
  // 和值, 余数.
  EXPECT_TRUE(list.MoveUp(2));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"间距过滤", "和值组合", "余数过滤"}));
  // The three keys already exist in the old order, so overwriting their values in place would not
  // be enough: Save has to write the section anew.
  list.Save(Ini(), "过滤插件");
  EXPECT_EQ(SectionKeys(), (std::vector<std::string>{"间距过滤", "和值组合", "余数过滤"}));
  EXPECT_EQ(Ini().ReadString("过滤插件", "和值组合", ""), "1.0.1&_&totalset开发组&_&/home/me/totalset.so");
  EXPECT_EQ(Ini().ReadString("过滤插件", "余数过滤", ""), "1.0.1&_&vrelk&_&Com/remnant.so");
}

TEST_F(DllFltListTest, MovesStopAtTheEnds) {
  TDllFltList list;
  list.Load(Ini(), "过滤插件");
  EXPECT_FALSE(list.MoveUp(0));
  // With three rows the last index is 2. It cannot move down, and 3 and -1 are outside the list;
  // such calls return false and leave the rows alone.
  EXPECT_FALSE(list.MoveDown(2));
  EXPECT_FALSE(list.MoveUp(-1));
  EXPECT_FALSE(list.MoveDown(3));
  EXPECT_FALSE(list.Delete(3));
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"余数过滤", "间距过滤", "和值组合"}));
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"余数过滤", "和值组合"}));
}

TEST_F(DllFltListTest, ChangesReachTheSectionOnlyWhenSaved) {
  // The raw bytes are taken before the list is loaded, so any write made by Add or Delete would
  // show up in the later comparison.
  const std::string before = ReadBytes(HomeFile("qor.ini"));
  TDllFltList list;
  list.Load(Ini(), "过滤插件");
  TDllFltInfo info{"数字分类", "1.0.1", "vrelk", TShareFunc::GetAppDir() + "Com/digitclass.so"};
  ASSERT_EQ(list.Add(info, Prompt), TDllFltList::TAddResult::Added);
  // Removes 余数过滤. The three loaded rows plus the added one, less this one, leave the three keys
  // expected after Save.
  list.Delete(0);
  EXPECT_EQ(ReadBytes(HomeFile("qor.ini")), before);
  list.Save(Ini(), "过滤插件");
  EXPECT_EQ(SectionKeys(), (std::vector<std::string>{"间距过滤", "和值组合", "数字分类"}));
  // A library under the program folder is stored relative to it.
  EXPECT_EQ(Ini().ReadString("过滤插件", "数字分类", ""), "1.0.1&_&vrelk&_&Com/digitclass.so");
}

TEST_F(DllFltListTest, AddRefusesRecordsThatAreNoPlugin) {
  TDllFltList list;
  // The cases are an empty record, an empty name, a name with "=", which separates key from value
  // in an ini file, and a version containing the "&_&" that separates the parts of a value.
  const TDllFltInfo refused[] = {
      {},
      {"", "1.0", "me", "/p/a.so"},
      {"a=b", "1.0", "me", "/p/a.so"},
      {"ok", "1.0&_&x", "me", "/p/a.so"},
  };
  for (const TDllFltInfo& info : refused) {
    // Cleared for each record, so that Texts() holds exactly the one message the current Add
    // produced.
    Prompt.Shown.clear();
    EXPECT_EQ(list.Add(info, Prompt), TDllFltList::TAddResult::NotPlugin) << info.Name;
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，您所选择的不是正确的过滤插件文件！"});
  }
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(DllFltListTest, ADuplicateNameWarnsAndKeepsTheEarlierRow) {
  TDllFltList list;
  list.Load(Ini(), "过滤插件");
  // The blanks around the name are part of the case: it has to match the stored 间距过滤 after
  // trimming, and the warning quotes the trimmed name.
  TDllFltInfo again{" 间距过滤 ", "2.0", "other", "/home/me/gapset2.so"};
  EXPECT_EQ(list.Add(again, Prompt), TDllFltList::TAddResult::Duplicate);
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(Prompt.Shown[0].Text, TDllFltList::DuplicateText("间距过滤"));
  EXPECT_EQ(list.Count(), 3);
  // The refused record carried another version and path, so the old path shows that row 1 was not
  // overwritten.
  EXPECT_EQ(list.Rows()[1].FileName, "Com/gapset.so");
  // A new name is added with its name trimmed.
  TDllFltInfo fresh{" 新插件 ", "1", "me", "/home/me/new.so"};
  EXPECT_EQ(list.Add(fresh, Prompt), TDllFltList::TAddResult::Added);
  EXPECT_EQ(list.Rows().back().Name, "新插件");
  // Rows 0 to 2 were loaded and the duplicate added nothing, so the new row gets index 3.
  EXPECT_EQ(list.IndexOf("新插件"), 3);
}

TEST_F(DllFltListTest, DisplayFileIsTheFullPath) {
  TDllFltList list;
  list.Load(Ini(), "过滤插件");
  EXPECT_EQ(TDllFltList::DisplayFile(list.Rows()[0]), TShareFunc::GetAppDir() + "Com/remnant.so");
  EXPECT_EQ(TDllFltList::DisplayFile(list.Rows()[2]), "/home/me/totalset.so");
}

}  // namespace
