// The recovery of eliminated bets and the random pick over real result files, the information
// line of the draw-statistics view and the names of its export.
#include <gtest/gtest.h>

#include <cmath>

#include "chip_records.h"
#include "qor_test.h"
#include "unt_QorResult.h"
#include "unt_ResultTools.h"

using namespace restools;

namespace {

// n bets of len digits: the k-th (from 0) is k written with leading zeros.
std::string Bets(int n, int len = 4) {
  // Bets(3) gives "000000010002". len must cover the digits of n - 1: the padding length is
  // unsigned, so a longer number would wrap it round and the string constructor would throw.
  std::string s;
  for (int k = 0; k < n; ++k) {
    std::string b = std::to_string(k);
    s += std::string(static_cast<std::size_t>(len) - b.size(), '0') + b;
  }
  return s;
}

// Builds the w-th 32-bit word of the file low byte first, so the value does not depend on the
// machine's byte order. The cast to unsigned char keeps a byte of 0x80 or more from spreading its
// sign over the higher bytes. The file must hold at least 4 * (w + 1) bytes. In the tests below
// words 0 and 1 are the bet count and word 2 is the bet length.
int32_t HeaderWord(const std::string& file, int w) {
  const std::string bytes = ReadBytes(file);
  uint32_t v = 0;
  for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[w * 4 + b])) << (8 * b);
  return static_cast<int32_t>(v);
}

class ResultToolsTest : public QorTest {
 protected:
  const std::string& Cur() const { return QorCtx().WorkFiles.CurTZ; }
  const std::string& Flt() const { return QorCtx().WorkFiles.FltTZ; }
  // gtest builds a new fixture for each test, so a test starts from this seed whatever ran before
  // it, and its picks can be repeated.
  std::mt19937 Rng{12345};
};

// --- recovery ---------------------------------------------------------------------------------

TEST_F(ResultToolsTest, RecoveryAppendsCheckedBetsInReverseListOrder) {
  WriteBytes(Cur(), ChipHeader(2, 4, 7) + "11112222");
  WriteBytes(Flt(), ChipHeader(5, 4) + "00010002000300040005");
  const std::string fltBefore = ReadBytes(Flt());
  TBetList list;
  list.Load(Flt());
  ASSERT_EQ(list.Count(), 5);
  for (int i : {0, 2, 4}) list.SetChecked(i, true);
  EXPECT_EQ(list.CheckedCount(), 3);
  int shown = 0;
  // Indexes 0, 2 and 4 hold 0001, 0003 and 0005. They are appended from the highest index down,
  // hence 0005, 0003, 0001 behind the old bets. The callback runs once for the whole recovery, not
  // once for each bet.
  const TToolOutcome out = RecoverChecked(QorCtx(), list, [&] { ++shown; });
  EXPECT_TRUE(out.Rewritten);
  EXPECT_EQ(out.Count, 3);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ChipRecords(Cur()), (std::vector<std::string>{"1111", "2222", "0005", "0003", "0001"}));
  EXPECT_EQ(HeaderWord(Cur(), 0), 5);
  EXPECT_EQ(HeaderWord(Cur(), 1), 5);
  EXPECT_EQ(HeaderWord(Cur(), 3), 7);  // the reserved words stay
  // Recovery takes the bets out of the list in memory, while the eliminated file keeps its bytes;
  // loading that file again would bring them back.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Bet(0), "0002");
  EXPECT_EQ(list.Bet(1), "0004");
  EXPECT_EQ(list.CheckedCount(), 0);
  EXPECT_EQ(ReadBytes(Flt()), fltBefore);
  EXPECT_EQ(Prompt.LastText(), "本次总计回收投注数：3注");
  EXPECT_EQ(Prompt.Shown.back().Kind, "info");
}

TEST_F(ResultToolsTest, RecoveryRefusalsLeaveTheCurrentResult) {
  WriteBytes(Flt(), ChipHeader(2, 4) + "00010002");
  TBetList list;
  list.Load(Flt());
  // No current result file: nothing happens.
  list.SetChecked(0, true);
  // One bet is checked, so the refusal comes from the absent file alone, and unlike the two
  // refusals below it shows no message.
  EXPECT_FALSE(RecoverChecked(QorCtx(), list).Rewritten);
  EXPECT_TRUE(Prompt.Shown.empty());

  // Nothing checked.
  WriteBytes(Cur(), ChipHeader(1, 5) + "12345");
  const std::string before = ReadBytes(Cur());
  list.ClearChecks();
  EXPECT_FALSE(RecoverChecked(QorCtx(), list).Rewritten);
  EXPECT_EQ(Prompt.LastText(), "对不起，请先选择您想回收的投注！");
  EXPECT_EQ(Prompt.Shown.back().Kind, "info");

  // Another record length.
  list.SetChecked(1, true);
  // The checked bet has 4 digits, the current result 5. Records have no separators and are found
  // by length alone, so one file cannot hold both. The refused bet also stays in the list.
  EXPECT_FALSE(RecoverChecked(QorCtx(), list).Rewritten);
  EXPECT_EQ(Prompt.LastText(), "对不起，投注号码的位数与当前投注结果的位数不一致！");
  EXPECT_EQ(ReadBytes(Cur()), before);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(ResultToolsTest, RecoveryIntoAnEmptyResultTakesTheBetsLength) {
  WriteBytes(Cur(), ChipHeader(0, 0));
  WriteBytes(Flt(), ChipHeader(2, 4) + "00010002");
  TBetList list;
  list.Load(Flt());
  list.SetChecked(1, true);
  // A header with no bets and length 0 gives no length to compare with, so this is not a mismatch:
  // the 4 digits of the bet become the length of the result.
  EXPECT_TRUE(RecoverChecked(QorCtx(), list).Rewritten);
  EXPECT_EQ(ChipRecords(Cur()), std::vector<std::string>{"0002"});
  EXPECT_EQ(HeaderWord(Cur(), 2), 4);
}

TEST_F(ResultToolsTest, DamagedEliminatedFileIsRefusedByTheReader) {
  WriteBytes(Flt(), ChipHeader(9, 4) + "0001");
  TBetList list;
  // The header promises 9 bets of 4 digits, 36 bytes, but only 4 bytes follow. The load has to
  // throw and leave the list empty rather than hold the one bet present.
  EXPECT_THROW(list.Load(Flt()), EChipFileError);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ResultToolsTest, ListQuerySelectSortDeleteAndSave) {
  // The records are 3121, 1200, 3122, 1200 and 3999, so "312*" finds indexes 0 and 2, which the
  // sort moves to 2 and 3. The doubled 1200 has to survive both the sort and the removal.
  WriteBytes(Flt(), ChipHeader(5, 4) + "31211200312212003999");
  TBetList list;
  list.Load(Flt());
  // The default pattern checks every line.
  EXPECT_EQ(list.CheckMatching("****"), 5);
  // Marks left over from "****" would make the two Checked tests below pass whatever the next
  // pattern found.
  list.ClearChecks();
  EXPECT_EQ(list.CheckMatching("312*"), 2);
  EXPECT_TRUE(list.Checked(0));
  EXPECT_TRUE(list.Checked(2));
  // Sorting keeps each bet's mark.
  list.Sort();
  std::vector<std::string> bets;
  for (int64_t i = 0; i < list.Count(); ++i) bets.emplace_back(list.Bet(i));
  EXPECT_EQ(bets, (std::vector<std::string>{"1200", "1200", "3121", "3122", "3999"}));
  EXPECT_TRUE(list.Checked(2));
  EXPECT_TRUE(list.Checked(3));
  EXPECT_FALSE(list.Checked(4));
  list.RemoveChecked();
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CheckedCount(), 0);
  list.SaveText(HomeFile("out.txt"));
  EXPECT_EQ(ReadBytes(HomeFile("out.txt")), "1200\r\n1200\r\n3999\r\n");
}

// --- random pick ------------------------------------------------------------------------------

struct TRandCase {
  const char* Name;
  int Bets;
  bool Limit;
  const char* Money;
  TRandRange Range;
  std::vector<int> Expected;  // the kept bets' indexes; empty with KeptCount for random ones
  int KeptCount;
};

TEST_F(ResultToolsTest, RandomPickTable) {
  // The amount is halved to get the number of bets: "6" keeps 3, "1" rounds down to 0, "-10"
  // counts as 0, and "2000" allows 1000, more than these files hold. Odd and even go by the
  // position counted from 1, so Odd means indexes 0, 2, 4, 6. Where the amount allows more than
  // the range offers, the whole range stays: 4 of 7 for Odd, 3 for Even.
  const std::vector<TRandCase> cases = {
      {"2000 over 600 keeps all", 600, true, "2000", TRandRange::All, {}, 600},
      {"evenly 10 n 3", 10, true, "6", TRandRange::Evenly, {0, 3, 6}, 3},
      {"evenly n 0", 10, true, "1", TRandRange::Evenly, {}, 0},
      {"random n 0", 10, true, "1", TRandRange::All, {}, 0},
      {"negative amount", 10, true, "-10", TRandRange::All, {}, 0},
      {"odd 7 bets below the amount", 7, true, "2000", TRandRange::Odd, {0, 2, 4, 6}, 4},
      {"even 7 bets below the amount", 7, true, "2000", TRandRange::Even, {1, 3, 5}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(Cur(), ChipHeader(c.Bets, 4) + Bets(c.Bets));
    TQorResult result(QorCtx());
    int shown = 0;
    const TToolOutcome out = RandSelect(QorCtx(), result, {c.Limit, c.Money, c.Range}, Rng, [&] { ++shown; }, {});
    // Keeping no bets is still a completed pick: the file is rewritten with a count of 0 and the
    // callback runs, unlike in a refusal.
    EXPECT_TRUE(out.Rewritten);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(out.Count, c.KeptCount);
    EXPECT_EQ(HeaderWord(Cur(), 0), c.KeptCount);
    EXPECT_EQ(HeaderWord(Cur(), 2), 4);  // an empty result keeps its length
    const auto recs = ChipRecords(Cur());
    EXPECT_EQ(static_cast<int>(recs.size()), c.KeptCount);
    // An empty Expected leaves just the count to check, which settles the matter when all bets or
    // none are kept.
    if (!c.Expected.empty()) {
      std::vector<std::string> want;
      const std::string all = Bets(c.Bets);
      // Index 3 is cut out at character 12, as the bets are 4 characters long.
      for (int i : c.Expected) want.push_back(all.substr(static_cast<std::size_t>(i) * 4, 4));
      EXPECT_EQ(recs, want);
    }
    EXPECT_EQ(Prompt.LastText(), RandSelectDoneText(c.KeptCount));
  }
}

TEST_F(ResultToolsTest, RandomPickOver5000KeepsTheLastInOrder) {
  WriteBytes(Cur(), ChipHeader(5000, 4) + Bets(5000));
  TQorResult result(QorCtx());
  const TToolOutcome out = RandSelect(QorCtx(), result, {true, "2000", TRandRange::All}, Rng);
  EXPECT_EQ(out.Count, 1000);
  const auto recs = ChipRecords(Cur());
  ASSERT_EQ(recs.size(), 1000u);
  EXPECT_EQ(recs.back(), "4999");
  // The bets have equal width, so text order is number order. Sorted and without equal neighbours
  // means that the picked bets keep their file order and none is taken twice.
  EXPECT_TRUE(std::is_sorted(recs.begin(), recs.end()));
  EXPECT_EQ(std::adjacent_find(recs.begin(), recs.end()), recs.end());
  EXPECT_EQ(Prompt.LastText(),
            "随机选注完成！\r\n经随机选注后注数为：1000 注\r\n\r\n随机选注后的投注结果将无法保证中奖，请谨慎使用！");
}

TEST_F(ResultToolsTest, RandomRemovalIsUniformOverAllButTheLast) {
  // The last always stays, each other one with probability (n - 1) / (count - 1); the cases take
  // selection sampling, Floyd's sampling and Floyd's sampling of the removed ones.
  struct TCase {
    int Count, N;
  };
  for (const TCase c : {TCase{20, 5}, TCase{200, 3}, TCase{200, 198}}) {
    SCOPED_TRACE(std::to_string(c.Count) + " to " + std::to_string(c.N));
    constexpr int runs = 20000;
    std::vector<int> kept(static_cast<std::size_t>(c.Count), 0);
    for (int r = 0; r < runs; ++r) {
      const auto mask = RandKeepMask(c.Count, c.N, TRandRange::All, Rng);
      // The number kept is exact in each single run; chance decides only which bets they are.
      ASSERT_EQ(std::count(mask.begin(), mask.end(), 1), c.N);
      for (int i = 0; i < c.Count; ++i) kept[static_cast<std::size_t>(i)] += mask[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(kept.back(), runs);
    // With the last bet fixed, n - 1 places are shared by count - 1 bets: for 20 to 5, p = 4 / 19,
    // about 0.21. The tolerance below is five standard deviations of a share over 20000 runs, here
    // about 0.014, so a fair pick hardly ever fails.
    const double p = (c.N - 1) / double(c.Count - 1);
    for (int i = 0; i + 1 < c.Count; ++i)
      EXPECT_NEAR(kept[static_cast<std::size_t>(i)] / double(runs), p, 5 * std::sqrt(p * (1 - p) / runs)) << i;
  }
  // Keeping most of them takes the other way round; still n in all.
  const auto most = RandKeepMask(1000, 990, TRandRange::Odd, Rng);
  // 1000 bets have 500 odd positions, so the 990 asked for are cut to those 500.
  EXPECT_EQ(std::count(most.begin(), most.end(), 1), 500);
  const auto many = RandKeepMask(1000, 400, TRandRange::Odd, Rng);
  EXPECT_EQ(std::count(many.begin(), many.end(), 1), 400);
  // Index 998 is the last odd position. The bet that must stay is the last one of the range, not
  // the last of the file, which would be 999.
  EXPECT_TRUE(many[998]);
  for (int i = 1; i < 1000; i += 2) EXPECT_FALSE(many[static_cast<std::size_t>(i)]);
}

TEST_F(ResultToolsTest, RandomPickWithoutLimitKeepsAtMostTheCandidates) {
  WriteBytes(Cur(), ChipHeader(7, 4) + Bets(7));
  TQorResult result(QorCtx());
  const TToolOutcome out = RandSelect(QorCtx(), result, {false, "", TRandRange::Odd}, Rng);
  EXPECT_LE(out.Count, 4);
  // Bet k is the number k, so the odd positions hold even digits. With no limit the empty amount
  // is no ground for refusal; a refused pick would leave 0001 in the file and fail here.
  for (const auto& b : ChipRecords(Cur())) EXPECT_EQ((b.back() - '0') % 2, 0) << b;
}

TEST_F(ResultToolsTest, RandomPickRefusals) {
  TQorResult result(QorCtx());
  int focused = 0;
  // No current result, then one without bets.
  RandSelect(QorCtx(), result, {}, Rng);
  EXPECT_EQ(Prompt.LastText(), "对不起，投注结果为空，请先进行投注操作！");
  WriteBytes(Cur(), ChipHeader(0, 4));
  RandSelect(QorCtx(), result, {}, Rng);
  EXPECT_EQ(Prompt.LastText(), "对不起，投注结果为空，请先进行投注操作！");

  WriteBytes(Cur(), ChipHeader(10, 4) + Bets(10));
  const std::string before = ReadBytes(Cur());
  // Refused are letters, nothing, a fraction, a number beyond 32 bits and a lone sign. A
  // well-formed negative such as "-10" in the table above is accepted and keeps no bets.
  for (const char* money : {"abc", "", "12.5", "3000000000", "-"}) {
    SCOPED_TRACE(money);
    const TToolOutcome out = RandSelect(QorCtx(), result, {true, money, TRandRange::All}, Rng, {}, [&] { ++focused; });
    EXPECT_FALSE(out.Rewritten);
    EXPECT_EQ(Prompt.LastText(), "对不起，请正确设置投注金额！");
    EXPECT_EQ(ReadBytes(Cur()), before);
  }
  // The last callback ran once for each of the five bad amounts, and not for the empty results
  // before them.
  EXPECT_EQ(focused, 5);
  // A cancel leaves the file.
  Progress.CancelAfter = 1;
  EXPECT_FALSE(RandSelect(QorCtx(), result, {true, "4", TRandRange::All}, Rng).Rewritten);
  EXPECT_EQ(ReadBytes(Cur()), before);
}

// --- the draw-statistics view -----------------------------------------------------------------

TEST(KJStat, InfoLineAndExportNames) {
  EXPECT_EQ(KJStatInfo(10052), "实线表示空行个数 虚线表示空列个数");
  EXPECT_EQ(KJStatInfo(10053), "实线表示热线码命中个数 虚线表示热线码个数");
  for (int code : {0, 1, 5, 10001, 11011}) EXPECT_EQ(KJStatInfo(code), "感谢您使用Qor软件！");
  EXPECT_EQ(ExportPageName(45), "vqt45.htm");
  EXPECT_EQ(ExportPicName(7), "pic/vqt7.png");
  // Just the first #caption# and the first #content# are filled in; the second pair stays as text.
  // The number 7 chooses the picture, by the same name that ExportPicName gives.
  EXPECT_EQ(FillChartTemplate("<h1>#caption#</h1><table>#content#</table>#caption##content#", "奇号个数走势图", 7),
            "<h1>奇号个数走势图</h1><table><tr><td><img src=\"pic/vqt7.png\"></td></tr></table>#caption##content#");
  EXPECT_EQ(ExportDoneMessage(46, "/d/Soft/www/"),
            "恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：46\r\n保存路径：/d/Soft/www/");
}

}  // namespace
