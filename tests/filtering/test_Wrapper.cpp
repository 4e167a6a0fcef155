// TWrapper, the host's side of ICallWrapper: what each method answers with and without its
// window, and the callback globals.
#include <stdexcept>

#include "Unt_Wrapper.h"
#include "qor_test.h"
#include "unt_Filter_Wrapper.h"

namespace {

class WrapperTest : public QorTest {
 protected:
  // The hooks set by a test capture its local variables by reference, and those are gone once the
  // test body ends, so the global window table must be emptied before a later test can call it.
  // WrapperText is global too and would carry its last value over.
  void TearDown() override {
    WrapperWindows() = TWrapperWindows{};
    WrapperText.clear();
    QorTest::TearDown();
  }
  TWrapper W;
};

// Both identifiers give the same pointer, the ICallWrapper part of the object. A failed query sets
// the out pointer to null: obj still held an address before the third call. W is a fixture member
// and not a heap object, so a Release that deleted it would be fatal.
TEST_F(WrapperTest, AnswersItsInterfacesAndNeverFreesItself) {
  void* obj = nullptr;
  EXPECT_EQ(W.QueryInterface(IID_ICallWrapper, &obj), QOR_S_OK);
  EXPECT_EQ(obj, static_cast<ICallWrapper*>(&W));
  obj = nullptr;
  EXPECT_EQ(W.QueryInterface(IID_IQorUnknown, &obj), QOR_S_OK);
  EXPECT_EQ(obj, static_cast<ICallWrapper*>(&W));
  EXPECT_EQ(W.QueryInterface(IID_ITestDataMap, &obj), QOR_E_NOINTERFACE);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(W.QueryInterface(IID_ICallWrapper, nullptr), QOR_E_NOINTERFACE);
  for (int i = 0; i < 3; ++i) W.Release();  // counting does not free it
  EXPECT_EQ(W.GetWrapperVer(), 1);
  W.Reserved();
}

// Two calls give two separate maps, and the test releases neither, since W counts them and stays
// their owner.
TEST_F(WrapperTest, TestDataMapsAreOwnedByTheirWrapper) {
  ITestDataMap* a = nullptr;
  ITestDataMap* b = nullptr;
  W.GetTestDataMap(a);
  W.GetTestDataMap(b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetVer(), 999);
  EXPECT_EQ(W.TestDataMapCount(), 2u);
  void* obj = nullptr;
  EXPECT_EQ(a->QueryInterface(IID_ITestDataMap, &obj), QOR_S_OK);
  EXPECT_EQ(obj, a);
  EXPECT_EQ(a->QueryInterface(IID_ICallWrapper, &obj), QOR_E_NOINTERFACE);
}

// The second wrapper, built on a context of its own, shows that the answer does not come from the
// global one; W, made without an argument, reads what QorCtx returns.
TEST_F(WrapperTest, CopiesTheCurrentLotteryType) {
  TLotteryInfo& cur = QorCtx().CurLotteryInfo;
  cur = {3, "排列五", 5, 0, 9, 1, 1, 12, true};
  TLotteryInfo got;
  W.GetLotteryInfo(got);
  EXPECT_EQ(got.LotteryID, 3);
  EXPECT_EQ(got.LotteryName, "排列五");
  EXPECT_EQ(got.BaseCodeCount, 5);
  EXPECT_EQ(got.BaseCodeMin, 0);
  EXPECT_EQ(got.BaseCodeMax, 9);
  EXPECT_EQ(got.SpecCodeCount, 1);
  EXPECT_EQ(got.SpecCodeMin, 1);
  EXPECT_EQ(got.SpecCodeMax, 12);
  EXPECT_TRUE(got.WantSeqShot);
  EXPECT_EQ(WrapperLotteryInfo.LotteryName, "排列五");
  // It reads the context it was made with.
  TQorContext other;
  other.CurLotteryInfo.LotteryName = "其他";
  TWrapper w2(other);
  w2.GetLotteryInfo(got);
  EXPECT_EQ(got.LotteryName, "其他");
}

// The order of calls matters: SelectLotteryData must leave WrapperText alone so that
// ResultStatCond can hand it back, and HisCondCreate then empties it. Without a dialog BatFltSet
// passes the source through, replaces the stale draw in result and fills DrawArray with one entry
// per draw, 2 here.
TEST_F(WrapperTest, WindowsNotInstalledAnswerAsCancelled) {
  TFilter f;
  EXPECT_FALSE(W.ErrAssistant(&f, "名", 0));
  EXPECT_FALSE(W.HisDataAnalyse(nullptr, "名", "D|1"));
  EXPECT_FALSE(W.HisDataRange(nullptr, "名", "D|1"));
  EXPECT_FALSE(W.FltAssistant("名", "D|1", 0));
  WrapperText = "前次";
  EXPECT_EQ(W.SelectLotteryData(), nullptr);
  EXPECT_EQ(WrapperText, "前次");
  std::string lines = "x";
  W.ResultStatCond(lines);
  EXPECT_EQ(lines, "前次");  // the previous lines
  EXPECT_EQ(W.HisCondCreate(nullptr, "D|", 0, "a,b", "1,2", 1), "");
  EXPECT_EQ(WrapperText, "");

  TBatFltSet source;
  source.DrawList = {"1234567", "7654321"};
  source.OverlayRate = 8500;
  source.IssueMin = "2009001";
  source.IssueMax = "2009010";
  source.DeleteSup = true;
  TBatFltSet result;
  result.DrawList = {"旧"};
  W.BatFltSet(source, result);
  EXPECT_EQ(result.DrawList, source.DrawList);
  EXPECT_EQ(result.DrawArray.size(), 2u);
  EXPECT_TRUE(result.DeleteSup);
  EXPECT_EQ(result.OverlayRate, 8500);
  EXPECT_EQ(result.IssueMin, "2009001");
  EXPECT_EQ(result.IssueMax, "2009010");
  EXPECT_EQ(WrapperBatFltSet.DrawList, source.DrawList);
}

// True means that the window threw: the wrapper catches the exception and turns it into the return
// value. A normal run gives false, and so does a null filter, which never reaches the hook, so
// five calls leave four records.
TEST_F(WrapperTest, AssistantsGetTheirArgumentsAndFailuresAnswerTrue) {
  std::vector<std::string> calls;
  TWrapperWindows& win = WrapperWindows();
  win.ErrAssistant = [&](TFilter& f, const std::string& name, int32_t help) {
    calls.push_back(f.Name + "|" + name + "|" + std::to_string(help));
  };
  win.HisDataAnalyse = [&](IHtml*, const std::string& name, const std::string& line) {
    calls.push_back("html|" + name + "|" + line);
  };
  win.HisDataRange = [&](IHelp*, const std::string& name, const std::string& line) {
    calls.push_back("help|" + name + "|" + line);
  };
  win.FltAssistant = [&](const std::string& name, const std::string& cond, int32_t help) {
    calls.push_back("flt|" + name + "|" + cond + "|" + std::to_string(help));
  };
  TFilter f;
  f.Name = "余数过滤";
  EXPECT_FALSE(W.ErrAssistant(&f, "余数对话框", 7));
  EXPECT_FALSE(W.ErrAssistant(nullptr, "无", 7));  // no filter: nothing to assist
  EXPECT_FALSE(W.HisDataAnalyse(nullptr, "间距", "D|1"));
  EXPECT_FALSE(W.HisDataRange(nullptr, "余数", "D|2"));
  EXPECT_FALSE(W.FltAssistant("和值", "D|3", 1006));
  EXPECT_EQ(calls,
            (std::vector<std::string>{"余数过滤|余数对话框|7", "html|间距|D|1", "help|余数|D|2", "flt|和值|D|3|1006"}));

  auto fail = [](auto&&...) { throw std::runtime_error("window failed"); };
  win.ErrAssistant = fail;
  win.HisDataAnalyse = fail;
  win.HisDataRange = fail;
  win.FltAssistant = fail;
  EXPECT_TRUE(W.ErrAssistant(&f, "x", 0));
  EXPECT_TRUE(W.HisDataAnalyse(nullptr, "x", "y"));
  EXPECT_TRUE(W.HisDataRange(nullptr, "x", "y"));
  EXPECT_TRUE(W.FltAssistant("x", "y", 0));
}

// The returned pointer is the address of the global WrapperText, so its text lasts until a later
// pick overwrites it. An empty optional stands for cancel: the answer is null but the previous
// text remains. An exception also gives null.
TEST_F(WrapperTest, TheDrawPickerAnswersTheChosenDrawUntilTheNextCall) {
  std::optional<std::string> answer = "1234567";
  WrapperWindows().SelectLotteryData = [&] { return answer; };
  const std::string* text = W.SelectLotteryData();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, "1234567");
  EXPECT_EQ(text, &WrapperText);
  answer.reset();
  EXPECT_EQ(W.SelectLotteryData(), nullptr);
  EXPECT_EQ(WrapperText, "1234567");
  // The return type is spelled out because a lambda that just throws would deduce void, which does
  // not fit the hook.
  WrapperWindows().SelectLotteryData = []() -> std::optional<std::string> { throw std::runtime_error("db"); };
  EXPECT_EQ(W.SelectLotteryData(), nullptr);
}

// The two generators treat cancel differently: HisCondCreate answers an empty text, while
// ResultStatCond hands back the previous lines.
TEST_F(WrapperTest, GeneratorsSetTheCallbackText) {
  std::optional<std::string> lines = "D|1\r\nD|2\r\n";
  std::string seen;
  WrapperWindows().HisCondCreate = [&](IHisCond*, const std::string& text, int32_t help, const std::string& types,
                                       const std::string& values, int32_t page) {
    seen = text + "|" + std::to_string(help) + "|" + types + "|" + values + "|" + std::to_string(page);
    return lines;
  };
  WrapperWindows().ResultStatCond = [&] { return lines; };
  EXPECT_EQ(W.HisCondCreate(nullptr, "D|", 1008, "和值,跨度", "1,2", 2), "D|1\r\nD|2\r\n");
  EXPECT_EQ(seen, "D||1008|和值,跨度|1,2|2");
  EXPECT_EQ(WrapperText, "D|1\r\nD|2\r\n");
  lines.reset();
  EXPECT_EQ(W.HisCondCreate(nullptr, "D|", 0, "", "", 0), "");

  lines = "K|5\r\n";
  std::string got;
  W.ResultStatCond(got);
  EXPECT_EQ(got, "K|5\r\n");
  lines.reset();
  got.clear();
  W.ResultStatCond(got);
  EXPECT_EQ(got, "K|5\r\n");  // cancel: the previous lines
}

// The hook edits a working copy, so source stays empty. It fills DrawList alone; the three
// DrawArray entries come from the wrapper, which also stores the set in WrapperBatFltSet.
TEST_F(WrapperTest, BatchSettingsComeBackFromTheDialog) {
  WrapperWindows().BatFltSet = [](TBatFltSet& set) {
    EXPECT_TRUE(set.DrawList.empty());
    set.DrawList = {"1111111", "2222222", "3333333"};
    set.OverlayRate = 9000;
    set.IssueMin = "2009001";
    set.IssueMax = "2009030";
    return true;
  };
  TBatFltSet source;
  TBatFltSet result;
  W.BatFltSet(source, result);
  EXPECT_EQ(result.DrawList.size(), 3u);
  EXPECT_EQ(result.DrawArray.size(), 3u);
  EXPECT_EQ(result.OverlayRate, 9000);
  EXPECT_EQ(result.IssueMax, "2009030");
  EXPECT_FALSE(result.DeleteSup);
  EXPECT_EQ(WrapperBatFltSet.IssueMin, "2009001");
  EXPECT_TRUE(source.DrawList.empty());
}

// The count is shared by the process and may already be above zero, so it is compared with its
// earlier value. CallWrapper moves on to the newest wrapper.
TEST_F(WrapperTest, OwnedWrappersBecomeCallWrapper) {
  const size_t before = TWrapper::OwnedCount();
  TWrapper* a = TWrapper::CreateOwned();
  EXPECT_EQ(CallWrapper, a);
  TWrapper* b = TWrapper::CreateOwned();
  EXPECT_EQ(CallWrapper, b);
  EXPECT_EQ(TWrapper::OwnedCount(), before + 2);
  EXPECT_EQ(a->GetWrapperVer(), 1);  // the earlier one stays alive
}

// The list is shared by the process and may already hold filters, so counts are relative, and the
// check for the exact filter a applies only if the list was empty. Adding null changes nothing:
// four Add calls raise the count by 3.
TEST(WrapperFilters, FindsByExactNameInListOrder) {
  TFilter a, b, c;
  a.Name = "号码个数过滤";
  b.Name = "别的过滤";
  c.Name = "号码个数过滤";
  TWrapperList& list = WrapperFilters();
  const int before = list.Count();
  list.Add(&b);
  list.Add(&a);
  list.Add(&c);
  list.Add(nullptr);
  EXPECT_EQ(list.Count(), before + 3);
  TFilter* found = FindWrapperFilter("号码个数过滤");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Name, "号码个数过滤");
  if (before == 0) {
    EXPECT_EQ(found, &a);  // the first of that name
  }
  EXPECT_EQ(FindWrapperFilter("别的过滤"), &b);
  EXPECT_EQ(FindWrapperFilter("号码个数"), nullptr);
  // The list holds the addresses of these locals, so they must be taken out before the test
  // returns.
  list.Remove(&a);
  list.Remove(&b);
  list.Remove(&c);
  EXPECT_EQ(list.Count(), before);
  EXPECT_EQ(FindWrapperFilter("别的过滤"), nullptr);
  // Valid indexes run from 0 to Count() - 1; the two just outside give null.
  EXPECT_EQ(list.Items(-1), nullptr);
  EXPECT_EQ(list.Items(list.Count()), nullptr);
}

}  // namespace
