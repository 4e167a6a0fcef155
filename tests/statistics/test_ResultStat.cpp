// The bet-result statistics: pair counts, grades, the grade text and digit frequencies.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_ResultStat.h"

namespace {

using namespace resultstat;

// Tests the counting code beneath the statistics windows, without any form. Pairs of neighbouring
// digits are gathered in TPairCounts, from single bets by AddPairs or from a file by
// CountFilePairs, and PairRows turns them into rows of text. ReGrade and GetGroupedText work on
// such texts, in the order given, while CountDigitFreq reads a bet file by position. RowOf returns
// a pointer into the given rows, or null if the combination is not among them.
const TPairRow* RowOf(const std::vector<TPairRow>& rows, const std::string& combo) {
  for (const TPairRow& r : rows)
    if (r.Combo == combo) return &r;
  return nullptr;
}

TEST(ResultStat, PairsInOrderAndAsGroups) {
  TPairCounts c;
  // Seven digits give six overlapping pairs: 12, 21, 13, 31, 14, 41. One of six is 16.67 percent;
  // as a group, 12 and 21 make two of six, 33.33.
  AddPairs(c, "1213141");
  EXPECT_EQ(c.Pairs(), 6);
  const std::vector<TPairRow> direct = PairRows(c, false, false);
  ASSERT_EQ(direct.size(), 100u);
  EXPECT_EQ(direct[12].Grade, "13");
  EXPECT_EQ(direct[12].Combo, "12");
  for (const char* combo : {"12", "21", "13", "31", "14", "41"}) EXPECT_EQ(RowOf(direct, combo)->Count, "1") << combo;
  EXPECT_EQ(RowOf(direct, "11")->Count, "0");
  EXPECT_EQ(RowOf(direct, "12")->Share, "16.67");
  const std::vector<TPairRow> group = PairRows(c, true, false);
  for (const char* combo : {"12", "13", "14"}) {
    EXPECT_EQ(RowOf(group, combo)->Count, "2") << combo;
    EXPECT_EQ(RowOf(group, combo)->Share, "33.33") << combo;
  }
  EXPECT_EQ(RowOf(group, "21")->Count, "0");
  EXPECT_EQ(RowOf(group, "21")->Share, "0.00");
}

TEST(ResultStat, OnlyShownCombinationsAndNoPairs) {
  TPairCounts c;
  for (const char* bet : {"1212121", "2211221", "1111111"}) AddPairs(c, bet);
  const std::vector<TPairRow> rows = PairRows(c, false, true);
  ASSERT_FALSE(rows.empty());
  for (const TPairRow& r : rows) EXPECT_TRUE(r.Combo == "11" || r.Combo == "12" || r.Combo == "21" || r.Combo == "22");
  TPairCounts none;
  AddPairs(none, "1");
  AddPairs(none, "1 2");  // a blank breaks the pairs
  EXPECT_EQ(none.Pairs(), 0);
  // With no pairs at all the share is still 0.00, so the zero total is never divided by.
  EXPECT_EQ(PairRows(none, false, false)[0].Share, "0.00");
  EXPECT_TRUE(PairRows(none, false, true).empty());
}

TEST(ResultStat, ReGradeIsDense) {
  // Equal neighbours share a grade and the next value takes the following number, so 4 gets 2 and
  // not 3.
  EXPECT_EQ(ReGrade({"9", "9", "4", "4", "1"}), (std::vector<std::string>{"1", "1", "2", "2", "3"}));
  EXPECT_TRUE(ReGrade({}).empty());
}

// Builds the expected grade 0 part: every combination from 00 to 99 that is not listed, parted by
// blanks and closed by a comma.
std::string AllBut(const std::vector<std::string>& listed) {
  std::string head = "0=";
  bool first = true;
  for (int k = 0; k < 100; ++k) {
    const std::string c = {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
    if (std::find(listed.begin(), listed.end(), c) != listed.end()) continue;
    if (!first) head += ' ';
    head += c;
    first = false;
  }
  return head + ",";
}

// Builds the expected run of empty grades up to 100, which has no comma after it.
std::string EmptyGrades(int from) {
  std::string t;
  for (int n = from; n <= 100; ++n) {
    t += std::to_string(n);
    t += '=';
    if (n < 100) t += ',';
  }
  return t;
}

TEST(ResultStat, GroupedTexts) {
  // Stops at the zero row (index 3): no grade 3.
  EXPECT_EQ(GetGroupedText({{"12", "9"}, {"21", "9"}, {"35", "4"}, {"44", "0"}, {"45", "0"}}),
            AllBut({"12", "21", "35"}) + "1=12 21,2=35 ," + EmptyGrades(4));
  EXPECT_EQ(GetGroupedText({{"07", "5"}, {"70", "3"}, {"77", "1"}}),
            AllBut({"07", "70", "77"}) + "1=07,2=70,3=77 ," + EmptyGrades(4));
  // With no group to write, the comma of grade 0 is followed directly by the one before the empty
  // grades.
  EXPECT_EQ(GetGroupedText({}), AllBut({}) + "," + EmptyGrades(1));
  EXPECT_EQ(GetGroupedText({{"00", "0"}}), AllBut({}) + "," + EmptyGrades(1));
  // A hundred grades: no tail and no comma after the groups.
  std::vector<std::pair<std::string, std::string>> rows;
  std::string groups;
  for (int k = 0; k < 100; ++k) {
    const std::string c = {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
    // Counts from 200 down to 101 are all different and above 0, so each combination gets a grade
    // of its own and grade 0 is left empty.
    rows.push_back({c, std::to_string(200 - k)});
    if (k > 0) groups += ',';
    groups += std::to_string(k + 1);
    groups += '=';
    groups += c;
  }
  EXPECT_EQ(GetGroupedText(rows), "0=," + groups + " ");
}

class DigitFreqFile : public QorTest {};

TEST_F(DigitFreqFile, RangeCountsOnlyItsRecords) {
  const std::string file = HomeFile("freq.qor");
  {
    TChipWriter w(file, 3);
    for (const char* bet : {"000", "111", "123", "124", "1x5", "666", "777", "888", "999", "555"}) w.Write(bet);
    w.Commit();
  }
  // Records 3 to 5 are 123, 124 and 1x5, whereas Bets still gives the whole file.
  const TDigitFreq range = CountDigitFreq(file, 3, false, 3, 5);
  EXPECT_EQ(range.Bets, 10);
  ASSERT_EQ(range.Counts.size(), 3u);
  EXPECT_EQ(range.Counts[0][1], 3);
  EXPECT_EQ(range.Counts[1][2], 2);
  EXPECT_EQ(range.Counts[1][0] + range.Counts[1][1], 0);  // "x" is no digit
  EXPECT_EQ(range.Counts[2][3] + range.Counts[2][4] + range.Counts[2][5], 3);
  // With the flag for all records set, the ends 0 and 0 are ignored. Ten records in two positions
  // make 20 characters, less the x: 19.
  const TDigitFreq all = CountDigitFreq(file, 2, true, 0, 0);
  int64_t sum = 0;
  for (const auto& pos : all.Counts)
    for (int64_t n : pos) sum += n;
  EXPECT_EQ(sum, 19);
  // A range whose first end lies after its last counts nothing, although record 6 is 666.
  EXPECT_EQ(CountDigitFreq(file, 3, false, 6, 5).Counts[0][6], 0);
  EXPECT_THROW(CountDigitFreq(HomeFile("none.qor"), 3, true, 0, 0), EChipFileError);
}

TEST_F(DigitFreqFile, FilePairsAndCancel) {
  const std::string file = HomeFile("pairs.qor");
  {
    TChipWriter w(file, 7);
    for (int i = 0; i < 70000; ++i) w.Write("1213141");
    w.Commit();
  }
  TPairCounts c;
  ASSERT_TRUE(CountFilePairs(file, c, Progress));
  EXPECT_EQ(c.Bets, 70000);
  // Each bet holds 12 once and 21 once, so the group gets 2 times 70000.
  EXPECT_EQ(c.Group(12), 140000);
  Progress.CancelAfter = 1;
  TPairCounts cut;
  // False tells the caller that the count was cut short, so the caller must not take the counts as
  // complete.
  EXPECT_FALSE(CountFilePairs(file, cut, Progress));
}

}  // namespace
