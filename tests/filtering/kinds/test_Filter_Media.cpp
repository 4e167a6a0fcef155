// The media kinds: the average hits with their rounding, the recommended compounds with the
// "s" range, the hit tables against the plain walk, and the recommendation file and imports.
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Media.h"
#include "unt_Filter_Registry.h"
#include "unt_Gbk.h"
#include "unt_QorResult.h"

namespace fs = std::filesystem;

namespace {

class MediaKindsTest : public QorTest {};

// ------------------------------------------------------------------ 平均命中过滤

struct AvgCase {
  const char* What;
  const char* Text;  // condition text, CR LF
  const char* Bet;
  int32_t Value;        // GetValue
  const char* Average;  // DoDebug's Value
};

TEST_F(MediaKindsTest, ShotAverageJudgesTheRoundedAverage) {
  // Against 1234567: 1200000 hits 2, 1230000 and 0034500 hit 3.
  const char* three = "1200000\r\n1230000\r\n0034500\r\n";
  // The hits 2, 3 and 3 make 8/3 = 2.666..., which becomes 2.67 before it meets the bounds. The
  // two texts differ only in an upper bound just below and just above that value.
  const std::string below = std::string("1.5-2.6\r\n") + three;
  const std::string inside = std::string("1.5-2.7\r\n") + three;
  // Five lines of 3, 3, 3, 2, 2 hits (13/5 = 2.60); ten of 23 hits (2.30).
  const std::string five = "2.6-3.5\r\n1230000\r\n1230000\r\n1230000\r\n1200000\r\n1200000\r\n";
  std::string ten = "1.5-2.3\r\n";
  for (int i = 0; i < 3; ++i) ten += "1230000\r\n";
  for (int i = 0; i < 7; ++i) ten += "1200000\r\n";
  // The rows keep bare pointers into the strings built above, so those strings must outlive the
  // table and stay unmodified. In the compound with stars, 1234589 hits the star, 29, 4 and 5,
  // while # accepts nothing: 4 hits, outside 1-1.
  const AvgCase cases[] = {
      {"2.67 above 2.6", below.c_str(), "1234567", 1, "2.67"},
      {"2.67 within 2.7", inside.c_str(), "1234567", 0, "2.67"},
      {"13/5 equal to the lower bound", five.c_str(), "1234567", 0, "2.6"},
      {"23/10 equal to the upper bound", ten.c_str(), "1234567", 0, "2.3"},
      {"single line, five equal positions", "5-5\r\n1234567\r\n", "1234589", 0, "5"},
      {"compound line, five hits", "5-5\r\n1,2,3,4,5,6,7\r\n", "1234589", 0, "5"},
      {"compound with stars and several digits", "1-1\r\n*,29,#,4,5,6,7\r\n", "1234589", 1, "4"},
      {"above five", "5.01-9\r\n1234567\r\n", "1234589", 1, "5"},
      {"first line without a dash is a bet; range 0-0", "1234567\r\n", "1234589", 1, "5"},
      {"no hit within 0-0", "1234567\r\n", "0000000", 0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TShotAvgFilter f;
    f.FilterStr = c.Text;
    ASSERT_TRUE(f.Prepare());
    EXPECT_EQ(f.GetValue(c.Bet), c.Value);
    TDebugResult r;
    f.Debug(c.Bet, false, r);
    ASSERT_EQ(r.Items.size(), 1u);  // also when only failing lines are asked
    EXPECT_EQ(r.Items[0].Value, c.Average);
    // The filter is judged as a whole and not line by line, so its single item fails exactly when
    // the value is 1.
    EXPECT_EQ(r.Items[0].Failed, c.Value);
    EXPECT_EQ(r.FailCount, c.Value);
  }
}

TEST_F(MediaKindsTest, ShotAverageRoundsOnTheBinaryValues) {
  struct Case {
    // Hits added up over all lines, and the number of lines they are divided by.
    int64_t Sum, Count;
    const char* Average;
  };
  // Four-decimal averages 2.125 (exact, half to even), 2.135 (binary below the half) and
  // 2.225 (binary above it).
  const Case cases[] = {{17, 8, "2.12"}, {427, 200, "2.13"}, {89, 40, "2.23"}, {8, 3, "2.67"},
                        {1, 3, "0.33"},  {23, 10, "2.3"},    {3, 1, "3"},      {0, 5, "0"}};
  // The text carries no trailing zeros: 23/10 reads 2.3 and 3/1 reads 3. In the plain double check
  // below, 2.225 / 0.01 comes out as exactly 222.5, and the tie goes to the even 222, one
  // hundredth lower than the 2.23 expected from ShotAverage.
  for (const auto& c : cases)
    EXPECT_EQ(qor::DecimalText(qor::ShotAverage(c.Sum, c.Count)), c.Average) << c.Sum << "/" << c.Count;
  // What a 53-bit quotient would give for 2.225: the reason for the extended type.
  EXPECT_EQ(qor::DecimalText(std::nearbyint(2.225 / 0.01) * 0.01), "2.22");
}

TEST_F(MediaKindsTest, ShotAverageDebugLineAndBadRanges) {
  TShotAvgFilter f;
  f.FilterStr = "1.5-3.5\r\n1234567\r\n";
  ASSERT_TRUE(f.Prepare());
  EXPECT_DOUBLE_EQ(f.AvgMin, 1.5);
  EXPECT_DOUBLE_EQ(f.AvgMax, 3.5);
  TDebugResult r;
  f.Debug("1230000", true, r);
  ASSERT_EQ(r.Items.size(), 1u);
  // The range is printed with two fixed decimals, unlike the average, which appears as plain 3.
  EXPECT_EQ(r.Items[0].Line, "媒体数据:1.50-3.50");
  EXPECT_EQ(r.Items[0].Value, "3");
  EXPECT_EQ(r.Items[0].Failed, 0);

  // A bound that does not convert, or no bet after the range, leaves the filter unusable.
  for (const char* text : {"1.5x-3.5\r\n1234567\r\n", "1.5-\r\n1234567\r\n", "-3.5\r\n1234567\r\n",
                           "1.5-3.5 4\r\n1234567\r\n", "1.5-3.5\r\n", ""}) {
    // A new filter for each text, so that nothing from an earlier Prepare can decide the result.
    TShotAvgFilter g;
    g.FilterStr = text;
    EXPECT_FALSE(g.Prepare()) << text;
  }
}

TEST_F(MediaKindsTest, ShotAverageBoundFarBeyondAnyAverageKeepsEveryBet) {
  // 4·10^40 has no 64-bit count of ten-thousandths: the bound saturates.
  EXPECT_EQ(qor::TenThousandths(4e40), std::numeric_limits<int64_t>::max());
  // Converting a double outside the 64-bit range to an integer is undefined in C++, so both ends
  // have to be clamped before the conversion.
  EXPECT_EQ(qor::TenThousandths(-4e40), std::numeric_limits<int64_t>::min());
  TShotAvgFilter f;
  // The digit 4 followed by 40 zeros is the 4·10^40 from above. With the upper bound saturated,
  // seven hits and no hit at all both lie inside the range.
  f.FilterStr = "0-4" + std::string(40, '0') + "\r\n1234567\r\n";
  ASSERT_TRUE(f.Prepare());
  EXPECT_EQ(f.CheckChip("1234567"), 0);
  EXPECT_EQ(f.CheckChip("0000000"), 0);
}

TEST_F(MediaKindsTest, ShotAverageJudgesSumsBeyondItsTable) {
  // Lines that can give very many sums are judged by rounding each bet's average.
  const std::string stars(300000, '*');
  // The line is a compound of two groups, 300000 stars and then 1. For the bet 12 the first digit
  // hits once for each star and the second digit misses, so the only line averages 300000: above
  // 200000, below 400000.
  for (const auto& [range, value] : {std::pair{"0-200000", 1}, std::pair{"0-400000", 0}}) {
    TShotAvgFilter f;
    f.FilterStr = std::string(range) + "\r\n" + stars + ",1\r\n";
    ASSERT_TRUE(f.Prepare());
    EXPECT_EQ(f.HitSum("12"), 300000);
    EXPECT_EQ(f.GetValue("12"), value) << range;
  }
}

// ------------------------------------------------------------------ 超级媒体过滤

TEST_F(MediaKindsTest, SupMediaParsesItsLines) {
  TSupMTFilter f;
  // A line is K or D, the compound, the hit range and the band, divided by colons. The compound is
  // kept as written: the second one has just three groups and is not filled up to seven.
  f.FilterStr = "K|1,23,4,5,6,7,8:0-3:0-4\r\nD|#,*,9:2-5:1-6\r\n";
  ASSERT_TRUE(f.Prepare());
  ASSERT_EQ(f.MediaSets.size(), 2u);
  const TSupMediaSet& k = f.MediaSets[0];
  EXPECT_EQ(k.Compound, "1,23,4,5,6,7,8");
  EXPECT_FALSE(k.Drop);
  EXPECT_EQ(std::vector<int32_t>({k.HitMin, k.HitMax, k.ErrMin, k.ErrMax}), std::vector<int32_t>({0, 3, 0, 4}));
  const TSupMediaSet& d = f.MediaSets[1];
  EXPECT_EQ(d.Compound, "#,*,9");
  EXPECT_TRUE(d.Drop);
  EXPECT_EQ(std::vector<int32_t>({d.HitMin, d.HitMax, d.ErrMin, d.ErrMax}), std::vector<int32_t>({2, 5, 1, 6}));

  // In turn: a bound that is no number, a missing band, an empty upper bound, no ranges at all, a
  // hit range without a dash, and a band without one. Each makes the whole text unusable.
  for (const char* bad : {"K|1,2:0-x:0-4", "K|1,2:0-3", "K|1,2:0-3:0-", "K|1,2", "K|1,2:03:0-4", "K|1,2:0-3:4"}) {
    TSupMTFilter g;
    g.FilterStr = bad;
    EXPECT_FALSE(g.Prepare()) << bad;
  }
}

TEST_F(MediaKindsTest, SupMediaCountsFailuresAndSuperFailures) {
  // Against the three compounds below, with hit range 0-3 and band 0-4: 5 or more hits fail
  // a K line beyond its band, 4 fail it only.
  const std::string lines = "K|1,2,3,4,5,6,7:0-3:0-4\r\nK|1,2,3,4,5,0,0:0-3:0-4\r\nK|1,2,3,4,0,0,0:0-3:0-4\r\n";
  struct Case {
    const char* What;
    const char* Bet;
    int32_t Plain;  // without an "s" range
    int32_t S12;    // with S|1-2
  };
  // Without an S range one super-failure is enough for FilterDropAll. With S|1-2 the number of
  // super-failures has to lie in that range, so none and three both drop the bet, and otherwise
  // the value counts all failed lines: 1200000 has one line with 5 hits and one with 4, which
  // gives 2.
  const Case cases[] = {
      {"hits 3,3,3: nothing fails", "1239999", 0, FilterDropAll},
      {"hits 2,4,5: one super-failure", "1200000", FilterDropAll, 2},
      {"hits 7,5,4: two", "1234567", FilterDropAll, 3},
      {"hits 5,7,6: three", "1234500", FilterDropAll, FilterDropAll},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TSupMTFilter plain;
    plain.FilterStr = lines;
    ASSERT_TRUE(plain.Prepare());
    EXPECT_EQ(plain.GetValue(c.Bet), c.Plain);
    TSupMTFilter s;
    s.FilterStr = "S|1-2\r\n" + lines;
    ASSERT_TRUE(s.Prepare());
    EXPECT_TRUE(s.LineSupOn);
    EXPECT_EQ(s.GetValue(c.Bet), c.S12);
  }

  // One K line: 6 hits beyond the band, 4 within it.
  TSupMTFilter one;
  one.FilterStr = "K|1,2,3,4,5,6,7:0-3:0-4";
  ASSERT_TRUE(one.Prepare());
  // Hit range and band end at 3 and 4: six hits pass both limits and drop the bet outright, four
  // pass only the first and count as one ordinary failure.
  EXPECT_EQ(one.GetValue("1234560"), FilterDropAll);
  EXPECT_EQ(one.GetValue("1234000"), 1);
  // A D line fails inside its range, beyond it when its hits are in the band too.
  TSupMTFilter drop;
  drop.FilterStr = "D|1,2,3,4,5,6,7:0-3:2-7";
  ASSERT_TRUE(drop.Prepare());
  // Two hits lie in 0-3 and also in the band 2-7, so the line super-fails. One hit lies in the
  // range only. Four hits are in the band but outside the range, and a D line that has not failed
  // cannot super-fail.
  EXPECT_EQ(drop.GetValue("1200000"), FilterDropAll);
  EXPECT_EQ(drop.GetValue("1000000"), 1);
  EXPECT_EQ(drop.GetValue("1234000"), 0);
}

TEST_F(MediaKindsTest, SupMediaDebugMarksEachLine) {
  TSupMTFilter f;
  f.FilterStr = "K|1,2,3,4,0,0,0:0-3:0-4\r\nK|1,2,3,4,5,0,0:0-3:0-4\r\nK|1,2,3,4,5,6,7:0-3:0-4\r\n";
  ASSERT_TRUE(f.Prepare());
  TDebugResult all;
  f.Debug("1200000", true, all);  // hits 5, 4, 2
  ASSERT_EQ(all.Items.size(), 3u);
  // Failed has three levels: 0 for a passed line, 1 for a failed one, 2 for one that is beyond its
  // band as well. Items stay in the order of the lines.
  EXPECT_EQ(all.Items[0].Failed, 2);
  EXPECT_EQ(all.Items[1].Failed, 1);
  EXPECT_EQ(all.Items[2].Failed, 0);
  EXPECT_EQ(all.Items[0].Line, "K|1,2,3,4,0,0,0:0-3:0-4");
  EXPECT_EQ(all.Items[0].Value, "5");
  EXPECT_EQ(all.Items[1].Value, "4");
  EXPECT_EQ(all.FailCount, 2);  // super-failed lines are failed lines too
  EXPECT_EQ(all.SuperCount, 1);

  TDebugResult failing;
  f.Debug("1200000", false, failing);
  // Asked for failing lines only, Debug leaves out the third line with its 2 hits; the other two
  // keep their order.
  ASSERT_EQ(failing.Items.size(), 2u);
  EXPECT_EQ(failing.Items[0].Failed, 2);
  EXPECT_EQ(failing.Items[1].Failed, 1);
}

// ------------------------------------------------------------------ the tables against the walk

TEST_F(MediaKindsTest, HitTablesEqualTheWalk) {
  // A fixed seed lets a failing round be repeated.
  std::mt19937 rng(2917);
  auto pick = [&](const char* chars) {
    const std::string s = chars;
    return s[std::uniform_int_distribution<size_t>(0, s.size() - 1)(rng)];
  };
  // Builds one to nine groups of up to four characters. An empty group is written as #, so every
  // place between the commas holds something, and nine groups go past the longest bet drawn below.
  auto compound = [&] {
    std::string c;
    const int groups = std::uniform_int_distribution<int>(1, 9)(rng);
    for (int g = 0; g < groups; ++g) {
      if (g > 0) c += ',';
      const int n = std::uniform_int_distribution<int>(0, 4)(rng);
      if (n == 0) c += '#';
      for (int i = 0; i < n; ++i) c += pick("0123456789*");
    }
    return c;
  };
  // A line without commas, matched character by character, which may also contain # and stars and
  // be shorter or longer than the bet.
  auto single = [&] {
    std::string s;
    const int n = std::uniform_int_distribution<int>(1, 9)(rng);
    for (int i = 0; i < n; ++i) s += pick("0123456789#*");
    return s;
  };
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> lines;
    std::string avgText = "0.5-1.25\r\n";
    std::string supText;
    // The average filter gets plain and compound lines in turn, since both add to one sum. The
    // super filter takes compounds only; its ranges stay constant because just the hit counts are
    // compared.
    for (int k = 0; k < 12; ++k) {
      lines.push_back(k % 2 ? compound() : single());
      avgText += lines.back() + "\r\n";
      const std::string c = compound();
      supText += "K|" + c + ":0-3:0-4\r\n";
    }
    TShotAvgFilter avg;
    avg.FilterStr = avgText;
    ASSERT_TRUE(avg.Prepare());
    TSupMTFilter sup;
    sup.FilterStr = supText;
    ASSERT_TRUE(sup.Prepare());
    for (int b = 0; b < 50; ++b) {
      std::string bet;
      // Bets of one to eight characters cover lengths on both sides of seven. The digits are
      // listed twice, which leaves # a share of 1 in 21.
      const int n = std::uniform_int_distribution<int>(1, 8)(rng);
      for (int i = 0; i < n; ++i) bet += pick("01234567890123456789#");
      int64_t walk = 0;
      for (const std::string& line : lines) walk += qor::MediaHits(bet, line);
      ASSERT_EQ(avg.HitSum(bet), walk) << bet << " round " << round;
      // GetValue's table of verdicts against the average rounded for this bet.
      const int64_t a = qor::TenThousandths(qor::ShotAverage(walk, static_cast<int64_t>(lines.size())));
      // 5000 and 12500 are the bounds 0.5 and 1.25 in ten-thousandths, both inclusive. Over the 12
      // lines a sum of 15 gives 1.25 and is kept; 16 gives 1.33, or 13300, and fails.
      ASSERT_EQ(avg.GetValue(bet), a < 5000 || a > 12500 ? 1 : 0) << bet;
      for (size_t k = 0; k < sup.MediaSets.size(); ++k)
        ASSERT_EQ(sup.LineHits(k, bet), TQorResult::CountInCompound(bet, sup.MediaSets[k].Compound))
            << bet << " / " << sup.MediaSets[k].Compound;
    }
  }
}

// ------------------------------------------------------------------ files and imports

TEST_F(MediaKindsTest, RecommendationFileRoundTripsAsGbkWithCrLf) {
  const std::string file = HomeFile("媒体推荐文件.lsm");
  const std::vector<std::string> lines = {"K|1,23,4,5,6,7,8:0-3:0-4", "D|#,2,3,4,5,6,7:1-2:0-5", "媒体"};
  qor::WriteLsmFile(file, lines);
  // The raw bytes are compared because reading the file back would not reveal an encoding mistake
  // made alike in both directions. The last four bytes before the line end are 媒体 in GBK.
  EXPECT_EQ(ReadBytes(file), "K|1,23,4,5,6,7,8:0-3:0-4\r\nD|#,2,3,4,5,6,7:1-2:0-5\r\n\xC3\xBD\xCC\xE5\r\n");
  EXPECT_EQ(qor::ReadLsmFile(file), lines);
  // Reading takes bare line feeds too, although writing uses CR LF.
  WriteBytes(HomeFile("lf.lsm"), "K|1,2:0-3:0-4\nK|3,4:0-3:0-4\n");
  EXPECT_EQ(qor::ReadLsmFile(HomeFile("lf.lsm")), std::vector<std::string>({"K|1,2:0-3:0-4", "K|3,4:0-3:0-4"}));
  // A missing file throws, so it cannot be mistaken for an empty list of recommendations.
  EXPECT_THROW(qor::ReadLsmFile(HomeFile("missing.lsm")), std::runtime_error);
}

TEST_F(MediaKindsTest, ShotAverageImportTakesCompoundsOrBets) {
  TQorResult results(QorCtx());
  // Only the compound of each line is imported: the K or D and both ranges are cut off, and the
  // blank line gives no entry.
  const std::string lsm = "K|1,23,4,5,6,7,8:0-3:0-4\r\n\r\nD|9,8,7,6,5,4,3:1-2:0-5\r\n";
  const std::vector<std::string> compounds = {"1,23,4,5,6,7,8", "9,8,7,6,5,4,3"};
  // The extension decides how the file is read, whatever its case.
  for (const char* name : {"a.lsm", "X.LSM", "b.Lsm"}) {
    WriteBytes(HomeFile(name), lsm);
    EXPECT_EQ(qor::LoadShotAvgImport(results, HomeFile(name)), compounds) << name;
  }
  EXPECT_TRUE(qor::IsLsmFile("/a/x.LsM"));
  EXPECT_FALSE(qor::IsLsmFile("/a/x.lsm.txt"));

  WriteBytes(HomeFile("bets.txt"), "1234567\r\n7654321\r\n");
  EXPECT_EQ(qor::LoadShotAvgImport(results, HomeFile("bets.txt")), std::vector<std::string>({"1234567", "7654321"}));
  {
    // The inner block destroys the writer before the import opens the same file; Commit comes
    // after the last bet.
    TChipWriter w(HomeFile("bets.qor"), 7);
    w.Write("1111111");
    w.Write("2222222");
    w.Commit();
  }
  EXPECT_EQ(qor::LoadShotAvgImport(results, HomeFile("bets.qor")), std::vector<std::string>({"1111111", "2222222"}));
  WriteBytes(HomeFile("bad.qor"), "not a result file");
  EXPECT_THROW(qor::LoadShotAvgImport(results, HomeFile("bad.qor")), std::runtime_error);
}

TEST_F(MediaKindsTest, ImportedLinesBecomeConditionLines) {
  struct Case {
    const char* Line;
    const char* Mask;
    bool Keep;
    const char* Expected;
  };
  const Case cases[] = {
      {"1234567", "YnYYnYY", true, "K|1,#,3,4,#,6,7:0-3:0-4"},
      {"1,23,4,5,6,7,8", "YnYYnYY", true, "K|1,#,4,5,#,7,8:0-3:0-4"},
      {"1234567", "YYYYYYY", false, "D|1,2,3,4,5,6,7:0-3:0-4"},
      {"1,23,4", "YYYYYYY", true, "K|1,23,4:0-3:0-4"},
      // Nothing is read past the line or the mask.
      {"12", "YnYYnYY", true, "K|1,#,#,#,#,#,#:0-3:0-4"},
      {"1,2", "YYn", true, "K|1,2,#:0-3:0-4"},
      {"123456789", "YnY", true, "K|1,#,3:0-3:0-4"},
      {"1,,3,4", "YYYn", true, "K|1,#,3,#:0-3:0-4"},
  };
  for (const auto& c : cases) {
    // Only Keep is set, so the 0-3 and 0-4 in the expected lines are the defaults of the set.
    qor::TMediaLineSet set;
    set.Keep = c.Keep;
    EXPECT_EQ(qor::MediaImportLine(c.Line, c.Mask, set), c.Expected) << c.Line << " " << c.Mask;
  }

  qor::TMediaLineSet set;
  set.ShotMin = "1";
  set.ShotMax = "2";
  set.ErrMin = "0";
  set.ErrMax = "5";
  // The upper-case extension must still count as text. Each bet is masked and given the ranges of
  // the set, and the blank line is skipped.
  WriteBytes(HomeFile("media.TXT"), "1234567\r\n\r\n7654321\r\n");
  EXPECT_EQ(qor::LoadSupMediaImport(HomeFile("media.TXT"), "YnYYnYY", set),
            std::vector<std::string>({"K|1,#,3,4,#,6,7:1-2:0-5", "K|7,#,5,4,#,2,1:1-2:0-5"}));
  // Any other file is taken line by line as it is.
  WriteBytes(HomeFile("media.lsm"), "K|1,2:0-3:0-4\r\n");
  EXPECT_EQ(qor::LoadSupMediaImport(HomeFile("media.lsm"), "YnYYnYY", set),
            std::vector<std::string>({"K|1,2:0-3:0-4"}));
}

// ------------------------------------------------------------------ through the filter set

TEST_F(MediaKindsTest, BothKindsRunFromAPlan) {
  EXPECT_TRUE(TFilterRegistry::Contains("平均命中过滤"));
  EXPECT_TRUE(TFilterRegistry::Contains("超级媒体过滤"));
  const fs::path plan = Home() / "media.flt";
  {
    TFilterFactory set;
    TFilter* avg = set.GetFilter("平均命中过滤");
    // The cast checks that the registered name creates the right class, not merely some filter.
    ASSERT_NE(dynamic_cast<TShotAvgFilter*>(avg), nullptr);
    avg->FilterStr = "0-3.5\r\n1234567\r\n";
    TFilter* sup = set.GetFilter("超级媒体过滤");
    ASSERT_NE(dynamic_cast<TSupMTFilter*>(sup), nullptr);
    sup->FilterStr = "K|1,2,3,4,5,6,7:0-3:0-4\r\n";
    ASSERT_TRUE(set.SaveToFile(plan.string())) << set.ErrorText();
  }
  // A second set, created after the first is gone, so its conditions can only come from the saved
  // file.
  TFilterFactory set;
  ASSERT_TRUE(set.LoadFromFile(plan.string())) << set.ErrorText();
  ASSERT_EQ(set.Count(), 2);
  ASSERT_TRUE(set.PrepareAll());
  EXPECT_FALSE(set.Execute("1230000"));  // 3 hits: both keep it
  EXPECT_TRUE(set.Execute("1234000"));   // 4 hits: average above 3.5, the line failed
  EXPECT_TRUE(set.Execute("1234560"));   // 6 hits: beyond the band
  // Saving, loading and running the plan must not have put any message before the user.
  EXPECT_TRUE(Prompt.Shown.empty());
}

}  // namespace
