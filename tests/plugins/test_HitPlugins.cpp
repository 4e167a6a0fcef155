// The plug-ins hitshare, hitrun and gapset: their libraries in Com/ through the host (texts,
// verdicts over forecast and bet files, explanations), and their classes linked here (the
// batch assist, the history-condition lines, the explanation of a bet).
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plugin_lib.h"
#include "qor_test.h"
#include "scripted_wrapper.h"
#include "unt_CodeDisFilter.h"
#include "unt_Filter_Dll.h"
#include "unt_Gbk.h"
#include "unt_HitFBFilter.h"
#include "unt_HitrunFilter.h"
#include "unt_ShareFunc.h"

namespace {

std::string Lib(const std::string& name) {
  return TShareFunc::GetAppDir() + "Com/" + name + ".so";
}

std::vector<std::string> Repeat(const std::string& line, int n) {
  return std::vector<std::string>(static_cast<size_t>(n), line);
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

using TSetLotInfoFunc = void (*)(const char*, int32_t, int32_t);

class HitPluginsTest : public QorTest {
 protected:
  // Outlives the hosts: a library releases it when it is unloaded.
  TScriptedWrapper Wrapper;  // 7 base positions
  // Hosts are made on first use and kept until the test ends, keyed by name and slot. Two slots of
  // one name give two hosts on the same library file, which the test with two texts needs; the
  // same slot gives back the same host with its earlier state.
  TDllFilter& Host(const std::string& name, int slot = 0) {
    auto& f = FHosts[name + std::to_string(slot)];
    if (!f) f = std::make_unique<TDllFilter>("", Lib(name));
    return *f;
  }
  // A GBK text file of lines (CR LF) in the test's home, by its full path.
  std::string File(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = HomeFile(name);
    // Opening for output truncates, so a second call with the same name replaces the contents.
    // Binary mode keeps the CR LF written below as it is.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines) out << gbk::fromUtf8(l) << "\r\n";
    return path;
  }

 private:
  std::map<std::string, std::unique_ptr<TDllFilter>> FHosts;
};

TEST_F(HitPluginsTest, LibrariesAnswerTheirNamesVersionsAndAuthor) {
  const struct {
    const char* Lib;
    const char* Name;
    const char* Version;
    bool LotInfo;
  } libs[] = {{"hitshare", "超级分布", "1.0.0", true},
              {"hitrun", "连续命中", "1.0.1", false},
              {"gapset", "间距组合", "1.0.1", false}};
  for (const auto& l : libs) {
    TLib lib(l.Lib);
    ASSERT_TRUE(lib.Loaded()) << l.Lib;
    EXPECT_EQ(lib.Answer("GetFilterName"), l.Name);
    EXPECT_EQ(lib.Answer("GetVersion"), l.Version);
    EXPECT_EQ(lib.Answer("GetAuthor"), "vrelk");
    // The entry is optional: of the three libraries hitshare alone exports it, and the other two
    // must answer null here.
    auto setLotInfo = lib.Entry<TSetLotInfoFunc>("SetLotInfo");
    EXPECT_EQ(setLotInfo != nullptr, l.LotInfo) << l.Lib;
    // What it stores is read by nothing: the filter judges as before.
    if (setLotInfo) {
      setLotInfo(gbk::fromUtf8("排列五").c_str(), 5, 0);
      setLotInfo(nullptr, 0, 0);
    }
  }
  EXPECT_TRUE(Prompt.Shown.empty());
}

// The judged value is the percentage of forecast lines whose hit count is chosen. The letter at
// index k of the mask chooses hit count k, so "nnnnnnYY" means 6 or 7 hits: 1234567 reaches them
// on 2 of 10 lines, 20 %. K is violated outside the first range and D inside it. The second range
// has to parse, but the expected verdicts do not depend on it.
TEST_F(HitPluginsTest, HitshareJudgesTheShareOfForecastsHit) {
  // 1234567 hits 7, 6 and eight times 0; 7654321 hits 1, 1 and 0.
  const std::string F = File("预测.txt", Join({{"1234567", "1234560"}, Repeat("0000000", 8)}));
  const std::string S = File("star.txt", {"*,*,*,*,*,*,*"});
  const std::string C = File("compound.txt", {"1,2,3,4,5,6,7"});
  // Each digit listed for a position counts by itself: 3 for "111" and 2 for each of the six
  // others. Fifteen mask letters reach only counts 0 to 14, so 15 hits fall outside even an all-Y
  // mask.
  const std::string Twice = File("twice.txt", {"111,22,33,44,55,66,77"});  // 15 hits on 1234567
  const std::string Empty = File("empty.txt", {});
  std::string back = F;
  std::replace(back.begin(), back.end(), '/', '\\');
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here. Reset has to
  // answer false instead of hanging the test.
  ASSERT_EQ(mkfifo(HomeFile("fifo").c_str(), 0600), 0);
  const struct {
    std::string Cond;
    const char* Chip;
    bool Prepared;
    int32_t Verdict;
  } cases[] = {
      {"K|nnnnnnYY:5.0~20.0|0.0~30.0/" + F, "1234567", true, 0},  // 20 %, the bound included
      {"K|nnnnnnYY:5.0~20.0|0.0~30.0/" + F, "7654321", true, 1},  // 0 %
      {"K|nnnnnnYY:5.0~19.9|0.0~30.0/" + F, "1234567", true, 1},
      {"D|nnnnnnYY:5.0~20.0|0.0~30.0/" + F, "1234567", true, 1},
      {"D|nnnnnnYY:5.0~20.0|0.0~30.0/" + F, "7654321", true, 0},
      {"K|nnnnnnnY:10~10.00001|0.0~30.0/" + F, "1234567", true, 0},  // 10 %, exact decimals
      {"K|Ynnnnnnn:80.0~80.0|0.0~30.0/" + F, "1234567", true, 0},    // hit count 0 chosen
      {"K|nnnnnnYY:5.0~20.0|0.0~30.0/" + back, "1234567", true, 0},  // "\" reads as "/"
      {"K|nnnnnnnY:100.0~100.0|0.0~100.0/" + S, "9081726", true, 0},
      {"K|nnnnnnnY:100.0~100.0|0.0~100.0/" + C, "1234567", true, 0},
      {"K|nnnnnnnY:100.0~100.0|0.0~100.0/" + C, "1234568", true, 1},
      {"K|YYYYYYYYYYYYYYY:100~100|0~100/" + Twice, "1234567", true, 1},  // 15 hits: no chosen count
      {"K|nnnnnnnY:100.0~100.0|0.0~100.0/" + Twice, "1234567", true, 1},
      {"E|1-1\r\nK|nnnnnnYY:5.0~19.9|0.0~30.0/" + F + "\r\nK|nnnnnnnY:10~10|0~1/" + F, "1234567", true, 0},
      {"K|nnnnnnYY:5.0~20.0|0.0~30.0/" + HomeFile("missing.txt"), "1234567", false, 0},
      {"K|nnnnnnYY:5.0~20.0|0.0~30.0/" + Empty, "1234567", false, 0},
      {"K|nnnnnnYY:5.0~20.0|0.0~30.0/" + HomeFile("fifo"), "1234567", false, 0},
      {"K|nnnnnnYY:5.0~20.0|0.0~30.0/" + HomeFile(""), "1234567", false, 0},  // a folder
      {"K|nnnnnnYY:5.x~20.0|0.0~30.0/" + F, "1234567", false, 0},
      {"K|nnnnnnYY:5.0~20.0|0.0~3,0/" + F, "1234567", false, 0},  // the second range must convert too
      {"K|nnnnnnYY:5.0~20.0/" + F, "1234567", false, 0},
  };
  TDllFilter& f = Host("hitshare");
  for (const auto& c : cases) {
    // One host takes the whole table, so each text is prepared over the one before it, including
    // refused ones. Nothing of an earlier case may leak into the next verdict.
    f.FilterStr = c.Cond;
    EXPECT_EQ(f.Reset(), c.Prepared) << c.Cond;
    // A refused text has no verdict to compare; the 0 in those rows is a filler.
    if (c.Prepared) {
      EXPECT_EQ(f.CheckChip(c.Chip), c.Verdict) << c.Cond << " " << c.Chip;
    }
  }
  // Missing files and malformed conditions must be reported by the return value alone, with no
  // message put before the user.
  EXPECT_TRUE(Prompt.Shown.empty());
}

// The measure is the longest stretch of consecutive file lines with the same hit count, where
// stretches of no hits count as 0. Y marks the positions compared. K is violated when that length
// lies outside the range, D when it lies inside.
TEST_F(HitPluginsTest, HitrunJudgesTheLongestRunOfEqualHits) {
  // 1234567 hits 2, 2, 2, 0, 2, 2 on B; 1, 3, 3, 3, 3 on C; never on Z.
  const std::string B = File("投注.txt", Join({Repeat("1200000", 3), {"0000000"}, Repeat("1200000", 2)}));
  // The longest stretch reaches the end of the file, so a count closed only when the hits change
  // would miss it and give 1 instead of 4.
  const std::string C = File("c.txt", Join({{"1000000"}, Repeat("1230000", 4)}));
  const std::string Z = File("z.txt", Repeat("0000000", 3));
  const struct {
    std::string Cond;
    const char* Chip;
    bool Prepared;
    int32_t Verdict;
  } cases[] = {
      {"K|YYYYYYY:标准命中=3-3/" + B, "1234567", true, 0},
      {"K|YYYYYYY:标准命中=4-999/" + B, "1234567", true, 1},
      {"D|YYYYYYY:标准命中=3-3/" + B, "1234567", true, 1},
      {"K|YYYYYYY:标准命中=4-4/" + C, "1234567", true, 0},  // the final run
      {"K|YYYYYYY:标准命中=0-0/" + Z, "1234567", true, 0},
      {"K|nnnnnnY:标准命中=0-0/" + B, "1234567", true, 0},  // position 7 never hits
      {"K|YYYYYYY:标准命中=0-999/" + B, "7777777", true, 0},
      {"K|YYYYYYY:标准命中=3-3/" + B, "12", true, 0},          // positions beyond the bet never hit
      {"K|YYYYYYYYYY:标准命中=3-3/" + B, "1234567", true, 0},  // more positions than a word holds
      {"K|YYYYYYYYYY:标准命中=3-3/" + B, "12", true, 0},
      {"K|YYYYYYYYYY:标准命中=4-4/" + B, "1234567", true, 1},
      {"K|YYYYYYY:标准命中=0-999/" + B, "1200000", true, 0},
      // another measure has run 0, not the previous line's 3
      {"K|YYYYYYY:标准命中=3-3/" + B + "\r\nK|YYYYYYY:别的=0-0/" + B, "1234567", true, 0},
      {"K|YYYYYYY:标准命中=a-3/" + B, "1234567", false, 0},
      {"K|YYYYYYY:标准命中=3/" + B, "1234567", false, 0},
      {"K|YYYYYYY:标准命中=3-3/" + HomeFile("missing.txt"), "1234567", false, 0},
  };
  TDllFilter& f = Host("hitrun");
  for (const auto& c : cases) {
    f.FilterStr = c.Cond;
    EXPECT_EQ(f.Reset(), c.Prepared) << c.Cond;
    if (c.Prepared) {
      EXPECT_EQ(f.CheckChip(c.Chip), c.Verdict) << c.Cond << " " << c.Chip;
    }
  }
  EXPECT_TRUE(Prompt.Shown.empty());
}

// A spacing is the distance between a digit and the one before it; the first digit is set against
// the last, so 1234567 starts with |1-7| = 6. PL compares place by place, ZH takes the values in
// any order, and "*" accepts any spacing, even one beside a non-digit. A line must list as many
// values as the lottery has positions. Unlike the K lines of the other two plug-ins, a match here
// drops the bet.
TEST_F(HitPluginsTest, GapsetDropsTheBetsWhoseSpacingsMatch) {
  TDllFilter& f = Host("gapset");
  // A second handle on the library the host uses. The wrapper set through it has to be in place
  // before the first Reset, since the position count comes from the lottery record; the closing
  // check on GetLotteryInfo shows that it was asked.
  TLib lib("gapset");
  lib.SetWrapper(&Wrapper);
  const struct {
    const char* Cond;
    const char* Chip;
    bool Prepared;
    int32_t Verdict;
  } cases[] = {
      {"PL:6-1-1-1-1-1-1", "1234567", true, 1},  // spacings 6 1 1 1 1 1 1
      {"PL:1-6-1-1-1-1-1", "1234567", true, 0},
      {"ZH:1-6-1-1-1-1-1", "1234567", true, 1},
      {"zh:6-*-*-*-*-*-*", "1234567", true, 1},
      {"zh:6-*-*-*-*-*-*", "1111111", true, 0},
      {"ZH:1-1-1-1-1-1-*", "1234567", true, 1},
      {"ZH:1-1-1-1-1-1-1", "1234567", true, 0},
      {"ZH:6-6-*-*-*-*-*", "1234567", true, 0},  // a value is taken once
      {"ZH:*-*-*-1-1-1-1", "12a4567", true, 1},  // 6 and the two spacings beside "a" take the "*"
      {"ZH:*-*-1-1-1-1-1", "12a4567", true, 0},
      {"PL:6-1-*-*-1-1-1", "12a4567", true, 1},
      {"PL:6-1-1-*-1-1-1", "12a4567", true, 0},
      {"XY:6-1-1-1-1-1-1", "1234567", true, 0},  // another kind never matches
      {"PL:6-1-x-1-1-1-1", "1234567", false, 0},
      {"PL:6-1-1-1-1-1", "1234567", false, 0},
      {"PL:6-1-1-1-1-1-1-1", "1234567", false, 0},
      {"PL:6-1-1-1-1-1-", "1234567", false, 0},
  };
  for (const auto& c : cases) {
    f.FilterStr = c.Cond;
    EXPECT_EQ(f.Reset(), c.Prepared) << c.Cond;
    if (c.Prepared) {
      EXPECT_EQ(f.CheckChip(c.Chip), c.Verdict) << c.Cond << " " << c.Chip;
    }
  }
  EXPECT_GE(Wrapper.Count("GetLotteryInfo"), 1);
}

// With no wrapper set there is no position count to check the seven values against. Prepare must
// answer 0 for a line that is otherwise well formed, and Execute must then keep the bet rather
// than judge by a half-made table.
TEST_F(HitPluginsTest, GapsetWithoutALotteryRecordPreparesNothing) {
  TLib lib("gapset");
  ASSERT_TRUE(lib.Loaded());
  lib.SetText("PL:6-1-1-1-1-1-1");
  EXPECT_EQ(lib.Prepare(), 0);
  EXPECT_EQ(lib.Execute("1234567"), 0);
}

// The shares are 2 of 10 lines, shown as "20", and 1 of 8, shown as "12.5". Hitshare leaves the
// file path out of the explained line, while hitrun keeps it and puts the measure's name before
// the value. For gapset "符合" goes with Failed 1, because fitting the line is what drops the bet.
TEST_F(HitPluginsTest, ExplanationsShowTheMeasuredValues) {
  const std::string F = File("f.txt", Join({{"1234567", "1234560"}, Repeat("0000000", 8)}));
  const std::string G = File("g.txt", Join({{"1234567"}, Repeat("0000000", 7)}));
  const std::string B = File("b.txt", Join({Repeat("1200000", 3), {"0000000"}, Repeat("1200000", 2)}));
  TDllFilter& gapset = Host("gapset");
  TLib lib("gapset");
  lib.SetWrapper(&Wrapper);
  const struct {
    const char* Lib;
    std::string Cond;
    bool All;
    std::vector<TOneDebugResult> Items;
  } cases[] = {
      {"hitshare", "K|nnnnnnYY:5.0~20.0|0.0~30.0/" + F, true, {{"K|nnnnnnYY:5.0~20.0|0.0~30.0", "20", 0}}},
      {"hitshare", "K|nnnnnnnY:0~10|0~1/" + G, false, {{"K|nnnnnnnY:0~10|0~1", "12.5", 1}}},
      {"hitrun", "K|YYYYYYY:标准命中=3-3/" + B, true, {{"K|YYYYYYY:标准命中=3-3/" + B, "标准命中:3", 0}}},
      {"hitrun", "K|YYYYYYY:别的=1-1/" + B, false, {{"K|YYYYYYY:别的=1-1/" + B, "别的:0", 1}}},
      {"gapset",
       "PL:6-1-1-1-1-1-1\r\nPL:1-6-1-1-1-1-1",
       true,
       {{"PL:6-1-1-1-1-1-1", "符合", 1}, {"PL:1-6-1-1-1-1-1", "不符合", 0}}},
  };
  for (const auto& c : cases) {
    TDllFilter& f = std::string(c.Lib) == "gapset" ? gapset : Host(c.Lib);
    f.FilterStr = c.Cond;
    ASSERT_TRUE(f.Reset()) << c.Cond;
    TDebugResult r;
    f.DoDebug("1234567", c.All, r);
    ASSERT_EQ(r.Items.size(), c.Items.size()) << c.Cond;
    // Failing lines are listed whether or not All is set, so adding up the listed ones must give
    // both FailCount and the count from GetValue.
    int failed = 0;
    for (size_t i = 0; i < c.Items.size(); ++i) {
      EXPECT_EQ(r.Items[i].Line, c.Items[i].Line);
      EXPECT_EQ(r.Items[i].Value, c.Items[i].Value) << c.Cond;
      EXPECT_EQ(r.Items[i].Failed, c.Items[i].Failed) << c.Cond;
      failed += c.Items[i].Failed;
    }
    EXPECT_EQ(r.FailCount, failed) << c.Cond;
    EXPECT_EQ(f.GetValue("1234567"), failed) << c.Cond;
  }
}

// Both hosts work on one library, so what was prepared for one text must survive preparing and
// judging the other.
TEST_F(HitPluginsTest, TwoTextsOnOneLibraryEachJudgeByTheirOwnFile) {
  // 1234567 hits 7 on every forecast of A and none of B.
  const std::string A = File("a.txt", Repeat("1234567", 4));
  const std::string B = File("b.txt", Repeat("7654321", 4));
  TDllFilter& a = Host("hitshare", 0);
  TDllFilter& b = Host("hitshare", 1);
  a.FilterStr = "K|nnnnnnnY:100~100|0~100/" + A;
  b.FilterStr = "K|nnnnnnnY:100~100|0~100/" + B;
  ASSERT_TRUE(a.Reset());
  ASSERT_TRUE(b.Reset());
  // Files once: later changes do not reach the prepared texts.
  File("a.txt", Repeat("7654321", 4));
  // The calls alternate between the hosts, so each follows one made for the other text. Had the
  // first host read its rewritten file again, its two verdicts would be swapped: 1234567 would hit
  // 0 % and 7654321 100 %.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(a.CheckChip("1234567"), 0);
    EXPECT_EQ(b.CheckChip("1234567"), 1);
    EXPECT_EQ(a.CheckChip("7654321"), 1);
    EXPECT_EQ(b.CheckChip("7654321"), 0);
  }
}

// ------------------------------------------------------------------ the classes, linked

TEST(HitFilters, SharesAndBoundsAreExactDecimals) {
  const struct {
    const char* Text;
    bool Ok;
    int64_t Value;
  } bounds[] = {{"5.0", true, 50000},
                {"20", true, 200000},
                {"12.34565", true, 123456},
                {"12.34575", true, 123458},
                {"12.345651", true, 123457},
                {" 0.00004 ", true, 0},
                {".5", true, 5000},
                {"-1.5", true, -15000},
                {"", false, 0},
                {".", false, 0},
                {"1.2.3", false, 0},
                {"1e3", false, 0},
                {"1,5", false, 0},
                {"9999999999999", false, 0}};
  for (const auto& b : bounds) {
    // No row expects -7, so a call that reports success without storing a value is noticed.
    int64_t v = -7;
    EXPECT_EQ(THitFBFilter::ParseScaled(b.Text, v), b.Ok) << b.Text;
    if (b.Ok) {
      EXPECT_EQ(v, b.Value) << b.Text;
    }
  }
  const struct {
    int64_t Share;
    const char* Text;
  } shares[] = {{200000, "20"}, {125000, "12.5"}, {0, "0"}, {1000000, "100"}, {333333, "33.3333"}, {5, "0.0005"}};
  // The way back drops trailing zeros and the point when nothing follows it: 125000 becomes "12.5"
  // and 200000 "20", but 5 keeps its leading zeros as "0.0005".
  for (const auto& s : shares) EXPECT_EQ(THitFBFilter::ShareText(s.Share), s.Text);
}

TBatFltSet Draws(std::vector<std::string> draws, int64_t rate = 10000) {
  TBatFltSet set;
  set.DrawList = std::move(draws);
  // The size is taken from set.DrawList because draws has just been moved from. Both lists end up
  // with the same length, one default entry for each draw.
  set.DrawArray.assign(set.DrawList.size(), {});
  set.OverlayRate = rate;
  return set;
}

TEST(HitFilters, HitrunBatchAssistRewritesTheRangeAndKeepsTheFile) {
  const std::string dir = ::testing::TempDir();
  const std::string b = dir + "hitrun_b.txt";
  const std::string longFile = dir + "hitrun_long.txt";
  {
    std::ofstream(b, std::ios::binary) << "1200000\r\n1200000\r\n1200000\r\n0000000\r\n1200000\r\n1200000\r\n";
    // The braces close this stream, and with it flush the 300 lines, before the filter opens the
    // file.
    std::ofstream out(longFile, std::ios::binary);
    for (int i = 0; i < 300; ++i) out << "1200000\r\n";
  }
  std::vector<std::string> lines = {"E|1-1", "K|YYYYYYY:标准命中=0-999/" + b};
  // Without draws there is nothing to measure: the answer is 0 and the wide range must survive for
  // the next call.
  EXPECT_EQ(THitrunFilter().BatchAssist(lines, Draws({})), 0);
  EXPECT_EQ(lines[1], "K|YYYYYYY:标准命中=0-999/" + b);
  // The new range spans the smallest and largest run over the draws. 0034567 hits nothing on
  // "1200000" and 2 on "0000000", so its longest run is that single line. The answer 1 counts the
  // rewritten line; the tolerance line is neither counted nor changed.
  EXPECT_EQ(THitrunFilter().BatchAssist(lines, Draws({"1234567", "0034567"})), 1);  // runs 3 and 1
  EXPECT_EQ(lines, (std::vector<std::string>{"E|1-1", "K|YYYYYYY:标准命中=1-3/" + b}));
  // A run of 300 has no counter: nothing to rewrite.
  std::vector<std::string> longLines = {"K|YYYYYYY:标准命中=0-999/" + longFile};
  EXPECT_EQ(THitrunFilter().BatchAssist(longLines, Draws({"1200000"})), 0);
  EXPECT_EQ(longLines[0], "K|YYYYYYY:标准命中=0-999/" + longFile);
  std::remove(b.c_str());
  std::remove(longFile.c_str());
}

TEST(GapsetFilter, HistoryLinesAndExplanation) {
  // A window of 3 slides over the 7 spacings 6 1 1 1 1 1 1 and gives 7 - 3 + 1 = 5 lines, the
  // places outside it filled with "*". The lines are joined by CR LF with none after the last.
  EXPECT_EQ(TCodeDisFilter::WindowLines("PL:", "1234567", 3, 7, 7),
            "PL:6-1-1-*-*-*-*\r\nPL:*-1-1-1-*-*-*\r\nPL:*-*-1-1-1-*-*\r\nPL:*-*-*-1-1-1-*\r\nPL:*-*-*-*-1-1-1");
  // A window wider than the number of positions fits nowhere and gives an empty text, not a
  // shortened line.
  EXPECT_EQ(TCodeDisFilter::WindowLines("ZH:", "1234567", 8, 7, 7), "");
  // Y keeps a spacing and n turns it into "*". The spacings of 1357924 are 3 2 2 2 2 7 2, of which
  // the first and third stay.
  EXPECT_EQ(TCodeDisFilter::MaskLine("ZH:", "1357924", "YnYnnnn", 7), "ZH:3-*-2-*-*-*-*");
  EXPECT_EQ(TCodeDisFilter::MaskLine("PL:", "12345", "YYYYY", 5), "PL:4-1-1-1-1");
  const struct {
    const char* Line;
    const char* Bet;
    bool Fits;
    const char* Text;
  } cases[] = {{"PL:6-1-1-1-1-1-1", "1234567", true, "6 1 1 1 1 1 1"},
               {"ZH:0-*-*-*-*-*-*", "1234567", false, "6 1 1 1 1 1 1"},
               {"PL:*-*-*-*-*-*-*", "9080706", true, "3 9 8 8 7 7 6"},
               {"PL:6-1-x-1-1-1-1", "1234567", false, ""}};
  for (const auto& c : cases) {
    // The old content shows what happens to the output: a line that parses replaces it with the
    // bet's spacings even when it does not fit, and a line that does not parse must clear it.
    std::string text = "old";
    EXPECT_EQ(TCodeDisFilter::Explain(c.Line, 7, c.Bet, text), c.Fits) << c.Line;
    EXPECT_EQ(text, c.Text) << c.Line;
  }
  std::string text = "old";
  EXPECT_FALSE(TCodeDisFilter::Explain("PL:6-1-1-1-1-1-1", 0, "1234567", text));  // no lottery record
  EXPECT_EQ(text, "");
}

}  // namespace
