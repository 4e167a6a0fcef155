// The plug-ins statband ("限位取值") and tiphits ("分布概率", the older entry-point set): their
// libraries in Com/ through their entry points and the host, and their classes linked here
// (the statistics manager, the batch assist, the condition grammar).
#include <dlfcn.h>

#include <memory>
#include <string>

#include "plugin_lib.h"
#include "qor_test.h"
#include "unt_Filter_Dll.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"
#include "unt_StatbandFilter.h"
#include "unt_Tiphits.h"

namespace {

std::string Lib(const std::string& name) {
  return TShareFunc::GetAppDir() + "Com/" + name + ".so";
}


using TVaskPrepare = int32_t (*)();
using TVaskExecute = int32_t (*)(const char*);
using TVaskDebug = const char* (*)(const char*, int32_t);

std::string Repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

// Three recommended bets that 1234567 hits twice, seven it hits not at all.
const std::string T = "TJ" + Repeat("1200000|", 3) + Repeat("0000000|", 7);

}  // namespace

class StatbandTiphitsTest : public QorTest {};

TEST_F(StatbandTiphitsTest, TiphitsJudgesSharesThroughItsVaskEntries) {
  TLib lib("tiphits");
  ASSERT_NE(lib.Handle(), nullptr);
  EXPECT_EQ(lib.Answer("GetFilterName"), "分布概率");
  EXPECT_EQ(lib.Answer("GetVersion"), "1.01");
  EXPECT_EQ(lib.Answer("GetAuthor"), "vrelk");
  for (const char* current : {"SetIIWrapper", "QorPrepare", "QorExecute", "QorOpen", "QorFltDebug"})
    EXPECT_EQ(PluginEntry(lib.Handle(), current), nullptr) << current;
  auto prepare = lib.Entry<TVaskPrepare>("VaskPrepare");
  auto execute = lib.Entry<TVaskExecute>("VaskExecute");
  ASSERT_TRUE(prepare && execute);

  const struct {
    std::string Cond;
    int32_t Prepared;
    int32_t Verdict;  // of 1234567
  } cases[] = {
      {"M2(10-40|5-50)" + T, 1, 0},                                 // share 30 inside
      {"M2(35-40|5-50)" + T, 1, 1},                                 // outside its range, inside the tolerance
      {"M2(35-40|31-50)" + T, 1, 999998},                           // outside the tolerance without an S part
      {"M2(35-40|31-50)S0-1" + T, 1, 1},                            // the S part allows one
      {"M7(14-14|0-100)TJ1234567|" + Repeat("0000000|", 6), 1, 0},  // 100 div 7 = 14
      {"M2(10-40|5-50)E10-12" + T, 1, 1},                           // own count 0 outside 10-12, read as written
      {"M2(35-40|5-50)E1-1" + T, 1, 0},
      {"M3(20-10|5-50)" + T, 0, 0},  // lower above upper
      {"M2(10-40|5-50)E5-3" + T, 0, 0},
      {"E5-3" + T, 0, 0},        // no block
      {"M2(10-40|5-50)", 0, 0},  // no recommended bet: no share to take
      {"M2(10-40|5-50)TJ", 0, 0},
      {"M2(1x-40|5-50)" + T, 0, 0},          // a bound that does not convert
      {"M2(10-40|5-50)E0-2S0-1" + T, 0, 0},  // S narrower than E
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    lib.SetText(c.Cond);
    EXPECT_EQ(prepare(), c.Prepared) << c.Cond;
    if (c.Prepared) {
      EXPECT_EQ(execute("1234567"), c.Verdict) << c.Cond;
    }
  }
  // The explanation: one line per block outside its range, fields split by character 7.
  lib.SetText("M2(35-40|5-50)M0(60-80|50-90)" + T);
  ASSERT_EQ(prepare(), 1);
  auto debug = lib.Entry<TVaskDebug>("VaskDebug");
  EXPECT_EQ(gbk::toUtf8(debug("1234567", 0)),
            "1234567\x07分布概率\x07"
            "2:35%-40%|5%-50%\x07"
            "30%\r\n");
  EXPECT_EQ(gbk::toUtf8(debug("1234567", 1)),
            "1234567\x07分布概率\x07"
            "2:35%-40%|5%-50%\x07"
            "30%\r\n"
            "1234567\x07分布概率\x07"
            "0:60%-80%|50%-90%\x07"
            "70%\r\n");
}

TEST_F(StatbandTiphitsTest, TiphitsCountsHitsOnSinglesAndCompounds) {
  const struct {
    const char* Bet;
    const char* Recommended;
    int32_t Hits;
  } cases[] = {
      {"1234567", "1234567", 7},
      {"1234567", "7654321", 1},
      {"1234567", "12", 2},
      {"1234567", "12,3,4,5,6,7,8", 1},
      {"1234567", "12,23,34,45,56,67,78", 7},
      {"1234567", "*,*,*,*,*,*,*", 7},
      // A group repeating the digit counts it twice: more than seven hits have no counter.
      {"1111111", "11,11,11,11,11,11,11", 14},
      {"1234567", "1,2", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(TiphitsHits(c.Bet, c.Recommended), c.Hits) << c.Recommended;
  TTiphitsState s;
  ASSERT_TRUE(s.Prepare("M7(0-0|0-100)TJ11,11,11,11,11,11,11|"));
  EXPECT_EQ(s.Execute("1111111"), 0);  // 14 hits count for no k, so the share of 7 is 0
  // The grammar reads back as it is built.
  TTiphitsCondition c;
  ASSERT_TRUE(ParseTiphitsCondition("M7(10-40|5-50)M0(20-60|10-70)E0-12S0-15TJ1234567|0,1,2,3,4,5,6|", c));
  EXPECT_EQ(BuildTiphitsCondition(c), "M7(10-40|5-50)M0(20-60|10-70)E0-12S0-15TJ1234567|0,1,2,3,4,5,6|");
}

TEST_F(StatbandTiphitsTest, InsideTheProgramTiphitsPassesEveryBet) {
  TDllFilter f("", Lib("tiphits"));
  EXPECT_FALSE(f.Loaded());  // no QorExecute
  f.FilterStr = "M2(35-40|31-50)" + T;
  EXPECT_TRUE(f.Reset());
  for (const char* chip : {"1234567", "0000000", "9999999"}) EXPECT_EQ(f.CheckChip(chip), 0) << chip;
  EXPECT_FALSE(f.CallSetup());
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(StatbandTiphitsTest, StatbandVerdictsThroughTheHost) {
  TDllFilter f("", Lib("statband"));
  ASSERT_TRUE(f.Loaded());
  const struct {
    const char* Cond;
    const char* Chip;
    bool Prepared;
    int32_t Verdict;
  } cases[] = {
      {"K|YYYYYYY:号码和值=10-30", "1234567", true, 0},
      {"K|YYYYYYY:号码和值=10-30", "9999999", true, 1},
      {"D|YYYYYYY:号码和值=10-30", "1234567", true, 1},
      {"D|YYYYYYY:号码和值=10-30", "9999999", true, 0},
      {"K|YYYnnnn:号码和值=6-6", "1234567", true, 0},
      {"K|YYYnnnn:号码和值=6-6", "1244567", true, 1},
      {"E|0-1\r\nK|YYYYYYY:号码和值=10-30\r\nK|YYYYYYY:奇号个数=0-2", "9999999", true, 1},
      {"E|0-1\r\nK|YYYYYYY:号码和值=10-30\r\nK|YYYYYYY:奇号个数=0-2", "1234567", true, 0},
      {"E|0-2\r\nK|YYYYYYY:号码和值=10-30\r\nK|YYYYYYY:奇号个数=0-2", "9999999", true, 0},
      {"K|nnnnnnn:平均值=0-0", "9999999", true, 0},
      {"K|nnnnnnn:平均值=0-0", "1234567", true, 0},
      // An unknown name values 0, never the previous line's value.
      {"K|YYYYYYY:号码和值=0-63\r\nK|YYYYYYY:和值=5-63", "1234567", true, 1},
      {"K|YYYYYYY:和值=0-0", "1234567", true, 0},
      {"K|YYYYYYY:号码和值=1x-30", "1234567", false, 0},
      // Without "-" the bound text reads as both bounds.
      {"K|YYYYYYY:号码和值=28", "1234567", true, 0},
  };
  for (const auto& c : cases) {
    f.FilterStr = c.Cond;
    EXPECT_EQ(f.Reset(), c.Prepared) << c.Cond;
    if (c.Prepared) {
      EXPECT_EQ(f.CheckChip(c.Chip), c.Verdict) << c.Cond << " " << c.Chip;
    }
  }
  f.FilterStr = "K|YYYYYYY:号码和值=30-40\r\nK|YYYYYYY:奇号个数=0-7";
  ASSERT_TRUE(f.Reset());
  TDebugResult r;
  f.DoDebug("1234567", true, r);
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[0].Value, "号码和值:28");
  EXPECT_TRUE(r.Items[0].Failed);
  EXPECT_EQ(r.Items[1].Value, "奇号个数:4");
  EXPECT_FALSE(r.Items[1].Failed);
  EXPECT_EQ(r.FailCount, 1);
}

TEST_F(StatbandTiphitsTest, StatbandOwnsTheStatisticsInListOrder) {
  TStatbandFilter f;
  const char* names[] = {"号码和值",     "奇号个数",     "最大号码",    "最小号码", "平均值",   "和尾数",
                         "位积和",       "极号间距",     "邻号间距和",  "号码AC值", "跨度",     "大号个数",
                         "小号个数",     "重号个数",     "断点数",      "偶号个数", "质号个数", "最大奇号连续",
                         "最大偶号连续", "最大质号连续", "邻号间距和尾"};
  ASSERT_EQ(f.StatManager.Count(), 21u);
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(f.StatManager.At(i).GetStatName(), names[i]) << i;
  EXPECT_EQ(f.StatManager.FindByName("号码和值"), &f.StatManager.At(0));
  EXPECT_EQ(f.StatManager.FindByName("和值"), nullptr);
  // Maxima that depend on the positions are 0 until the lottery is known.
  EXPECT_EQ(f.StatManager.At(0).GetMaxValue(), 0);
  f.StatManager.SetPosCount(7);
  EXPECT_EQ(f.StatManager.At(0).GetMaxValue(), 63);
}

TEST_F(StatbandTiphitsTest, StatbandBatchAssistCoversTheDrawsValues) {
  TStatbandFilter f;
  TBatFltSet set;
  set.DrawList = {"2222228", "1234555", "4444555"};  // sums 20, 25, 31; odd digits 0, 5, 3
  set.DrawArray.resize(3);
  set.OverlayRate = 10000;
  std::vector<std::string> lines = {"K|YYYYYYY:号码和值=0-63", "K|YYYYYYY:奇号个数=0-7"};
  EXPECT_EQ(f.BatchAssist(lines, set), 2);
  EXPECT_EQ(lines[0], "K|YYYYYYY:号码和值=20-31");
  EXPECT_EQ(lines[1], "K|YYYYYYY:奇号个数=0-5");
  // A tolerance line on top is not rewritten; no draws rewrites nothing.
  std::vector<std::string> withTol = {"E|0-1", "K|YYYYYYY:号码和值=0-63"};
  EXPECT_EQ(f.BatchAssist(withTol, set), 1);
  EXPECT_EQ(withTol, (std::vector<std::string>{"E|0-1", "K|YYYYYYY:号码和值=20-31"}));
  TBatFltSet none;
  std::vector<std::string> same = {"K|YYYYYYY:号码和值=0-63"};
  EXPECT_EQ(f.BatchAssist(same, none), 0);
  EXPECT_EQ(same[0], "K|YYYYYYY:号码和值=0-63");
  std::vector<std::string> bad = {"K|YYYYYYY:号码和值=a-63"};
  EXPECT_EQ(f.BatchAssist(bad, set), 0);
}
