// The digit-lottery result class: compound counts, text files and the export, and the
// compound and draw matching of the filters and the prize query.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_QorResult.h"

using TList = TChipResult::TList;

namespace {

// Cuts at CRLF and nowhere else, so a lone LF stays inside its line. A break at the very end adds
// no empty element, while an empty line in the middle does: "a\r\n\r\nb" gives "a", "", "b". The
// fixed line indexes in the export tests rest on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  std::size_t from = 0;
  for (std::size_t e; (e = text.find("\r\n", from)) != std::string::npos; from = e + 2)
    v.push_back(text.substr(from, e - from));
  if (from < text.size()) v.push_back(text.substr(from));
  return v;
}

class QorResultTest : public QorTest {
 protected:
  // The export prints these values in its head. The chip text stands for the bets before
  // filtering: 1*2*1*1*1*1*1 = 2, the divisor of the ratio that the export tests expect.
  void SetUp() override {
    QorTest::SetUp();
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.LotteryName = "七星彩";
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    ctx.CurIssue = "24001";
    ctx.CurChipText = "1,23,4,5,6,7,8";
  }
  // A result of the given compounds, then the singles 1234560, 1234561, ...
  std::string MakeResult(const TList& compounds, int singles) {
    TList list = compounds;
    // The last digit wraps after ten, so 25 singles hold 1234560 three times; duplicates have to
    // survive a round trip as well.
    for (int i = 0; i < singles; ++i) list.push_back("123456" + std::to_string(i % 10));
    // EXPECT and not ASSERT, because a fatal gtest assertion needs a function returning void.
    EXPECT_TRUE(R.WriteBinFile(Cur(), list));
    return Cur();
  }
  // One path serves every MakeResult call of a test, so a result has to be used up before the next
  // one is made.
  const std::string& Cur() const { return QorCtx().WorkFiles.CurTZ; }
  TQorResult R;
};

}  // namespace

TEST_F(QorResultTest, CountAndFormatCompounds) {
  // The count is the product of the group sizes. Empty text counts as 1, but an empty group
  // between commas makes the product 0. Blanks are not counted, whereas "#" is: "#,12" gives 1*2.
  const std::vector<std::pair<std::string, int64_t>> cases = {
      {"1,23,456", 6}, {"", 1}, {"1,,3", 0}, {"#,12", 2}, {" 12 ,3", 2}, {"0123456789", 10},
  };
  for (const auto& [text, n] : cases) EXPECT_EQ(R.CountChips(text), n) << text;
  std::string huge;
  // INT64_MAX is about 9.2 * 10^18, so the product passes it long before the thirtieth group and
  // has to stay at that limit.
  for (int i = 0; i < 30; ++i) huge.append(i ? ",0123456789" : "0123456789");
  EXPECT_EQ(R.CountChips(huge), INT64_MAX);  // 10^30 does not wrap round
  EXPECT_EQ(R.FormatChipCount("12,3"), "共 2 注");
  EXPECT_EQ(R.CalcChipNum("12,3"), 2);
  EXPECT_EQ(R.GetChipNumText("1,2"), "共 1 注");
}

TEST_F(QorResultTest, ComplementCodes) {
  // The digits missing from each entry, in ascending order. An empty entry yields all ten, and a
  // repeated digit is taken out just once.
  EXPECT_EQ(R.GetComplementCodes({"0123", "", "99"}), (TStrArrayChip{"456789", "0123456789", "012345678"}));
}

// --- matching ------------------------------------------------------------------------------

TEST(QorMatch, CountInCompound) {
  // Hits are counted per character of a group, not per position. In the first case "1" meets both
  // "1" and "*" for 2, "2" adds 1 and "3" finds nothing in "45", giving 3. Likewise "11" counts
  // twice in the last case.
  const std::vector<std::tuple<std::string, std::string, int>> cases = {
      {"123", "1*,2,45", 3},  // "*" matches every digit
      {"1234567", "1,2", 2},  // groups beyond the compound add nothing
      {"12", "1,2,3,4", 2},   // groups beyond the bet are not read
      {"1#3", "1,#,3", 2},    // a non-digit bet position matches nothing
      {"113", "11,1,", 3},
  };
  for (const auto& [bet, comp, n] : cases) EXPECT_EQ(TQorResult::CountInCompound(bet, comp), n) << bet << " " << comp;
}

TEST(QorMatch, CountInCompoundMasked) {
  // Groups belong to the Y positions in order, not to the bet's own positions: "13" is held
  // against the first digit and "5" against the fifth, so both hit.
  EXPECT_EQ(TQorResult::CountInCompoundMasked("12345", "13,5", "YnnnY"), 2);
  EXPECT_EQ(TQorResult::CountInCompoundMasked("12345", "2,13", "nYnnY"), 1);
  EXPECT_EQ(TQorResult::CountInCompoundMasked("12345", "13", "YnnnY"), 1);  // no group for the second Y
  EXPECT_EQ(TQorResult::CountInCompoundMasked("12", "1,2,3", "YYYYY"), 2);  // the bet ends first
  EXPECT_EQ(TQorResult::CountInCompoundMasked("12345", "1,2", "Y"), 1);     // the mask ends first
}

// Expected texts of GetMatchCount and GetMaxRunMatch for one draw and bet. With special at 0 the
// text is a single number, otherwise "main+special".
struct DrawCase {
  std::string draw, bet;
  int special;
  std::string count, run;
};

TEST(QorMatch, MatchCountAndLongestRun) {
  // The bet's length sets the positions, and the main part is that length less special. For seven
  // digits and special 2, the main part is positions 1-5, position 7 is the special one and
  // position 6 counts in neither, hence "5+1" for equal numbers. With special 5 on two digits no
  // main part is left, which gives "0+1".
  const std::vector<DrawCase> cases = {
      {"1234567", "1230567", 0, "6", "3"},
      {"1234567", "1230567", 1, "5+1", "3+1"},  // positions 1-6, then position 7 alone
      {"1234567", "1234560", 1, "6+0", "6+0"},
      {"1234567", "1234567", 2, "5+1", "5+1"},  // only the last position stands for the special part
      {"1234567", "1204567", 0, "6", "4"},
      {"123", "1234567", 1, "3+0", "3+0"},  // a short draw: missing positions do not match
      {"1*3#567", "1234#67", 0, "5", "3"},  // "*" in the draw matches; non-digits in the bet do not
      {"", "", 1, "0+0", "0+0"},
      {"12", "12", 5, "0+1", "0+1"},
  };
  // Shared by both calls in every round, so each call has to replace the text and not append to
  // it.
  std::string out;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw + " / " + c.bet + " / " + std::to_string(c.special));
    TQorResult::GetMatchCount(c.draw, c.bet, out, c.special);
    EXPECT_EQ(out, c.count);
    TQorResult::GetMaxRunMatch(c.draw, c.bet, out, c.special);
    EXPECT_EQ(out, c.run);
  }
}

TEST(QorMatch, BigSmallAndOddEven) {
  // 0-4 is small and 5-9 is big. Here 1/4 are both small, "*" fits anything, and 9/8 and 5/6 are
  // both big, which makes 4.
  EXPECT_EQ(TQorResult::CountBigSmallMatch("1*95", "4286", "YYYY"), 4);
  EXPECT_EQ(TQorResult::CountBigSmallMatch("1*95", "4286", "YnYn"), 2);
  EXPECT_EQ(TQorResult::CountBigSmallMatch("5555", "4#56", "YYYY"), 2);
  EXPECT_EQ(TQorResult::CountBigSmallMatch("1", "1111", "YYYY"), 1);
  EXPECT_EQ(TQorResult::CountOddEvenMatch("1234", "3344", "YYYY"), 2);
  // "*" fits 0, 2/3 differ in parity, the third position is masked out and 4/4 agree, which makes
  // 2.
  EXPECT_EQ(TQorResult::CountOddEvenMatch("*234", "0344", "YYnY"), 2);
  EXPECT_EQ(TQorResult::CountOddEvenMatch("1234", "12", "YYYY"), 2);
}

TEST(QorMatch, PairDifferences) {
  // The difference is the earlier digit minus the later one, so its sign matters: 1357 has -2 but
  // not 2. Any two selected positions form a pair, not just neighbours, as 1-5 = -4 shows. List
  // entries are compared as text after trimming, so "04" does not stand for 4. A non-digit in the
  // bet is passed over, and 1#3 still gives 1-3 = -2.
  const std::vector<std::tuple<std::string, std::string, std::string, bool>> cases = {
      {"1357", "YYYY", "-2", true},  {"1357", "YYYY", "2", false},  {"7531", "YYYY", "2", true},
      {"1357", "YnYn", "-4", true},  {"1357", "YnYn", "-2", false}, {"1357", "YYYY", " 9, -4 ", true},
      {"5195", "YYnn", "04", false}, {"5195", "YYnn", "4", true},   {"5195", "YYnn", "", false},
      {"12", "YYYYYY", "-1", true},  {"1#3", "YYY", "-2", true},    {"1#3", "YnY", "x,-2", true},
  };
  for (const auto& [bet, mask, list, want] : cases)
    EXPECT_EQ(TQorResult::HasPairDifference(bet, mask, list), want) << bet << " " << mask << " [" << list << "]";
}

TEST(QorMatch, PatternsAndSumTails) {
  // Without commas the pattern has one digit per position. With commas it has one group per
  // position, and a masked-out position still takes up its group, which is why "1,2,,4" has an
  // empty third one.
  EXPECT_TRUE(TQorResult::MatchesPattern("YYnY", "1234", "1294"));
  EXPECT_FALSE(TQorResult::MatchesPattern("YYnY", "1234", "1299"));
  EXPECT_TRUE(TQorResult::MatchesPattern("YYnY", "1234", "1,2,,4"));
  EXPECT_FALSE(TQorResult::MatchesPattern("YYnY", "1234", "13,5,,4"));
  EXPECT_TRUE(TQorResult::MatchesPattern("YYnY", "1234", "13,25,,4"));
  EXPECT_FALSE(TQorResult::MatchesPattern("YYYY", "1234", "1,2"));  // no group for position 3
  EXPECT_FALSE(TQorResult::MatchesPattern("YYYY", "1234", "12"));   // the pattern ends first
  EXPECT_TRUE(TQorResult::MatchesPattern("YY", "1234", "12"));      // the mask ends first
  EXPECT_FALSE(TQorResult::MatchesPattern("YY", "1#", "1#"));       // "#" is no digit

  EXPECT_TRUE(TQorResult::HasSumTail("1234", "YYYY", "0,5"));
  EXPECT_FALSE(TQorResult::HasSumTail("1234", "YYYY", "1,2"));
  // The selected digits give 1+2 = 3, which is in the list.
  EXPECT_TRUE(TQorResult::HasSumTail("1234", "YYnn", "3,9"));
  // 9+9 = 18 has the tail 8; the four extra Y marks add nothing.
  EXPECT_TRUE(TQorResult::HasSumTail("99", "YYYYYY", "8"));  // the mask reaches past the bet
}

// --- text files and the export -------------------------------------------------------------

TEST_F(QorResultTest, ExportNumbersCompoundsThenSinglesInRows) {
  // Two compounds and ten singles make 12 entries. The expected head counts a compound as one, so
  // it shows 12 bets, 24 yuan at 2 each, and 12/2 = 600%.
  const std::string res = MakeResult({"1(23)4567", "(12)34567"}, 10);
  const std::string out = HomeFile("export.txt");
  R.SaveAsText(out, res, "", "-", 3, 5, 4, 3);
  // The export is written in GBK, while the literals here are UTF-8, so the bytes are converted
  // before they are compared.
  auto lines = Lines(gbk::toUtf8(ReadBytes(out)));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_NE(lines[0].find("Qor"), std::string::npos);
  const std::vector<std::string> head = {"",
                                         "",
                                         "网址：",
                                         "",
                                         "[投注结果信息]",
                                         "彩票名称：七星彩",
                                         "彩票期号：24001期",
                                         "投注复式：1,23,4,5,6,7,8",
                                         "处 理 前：共 2 注",
                                         "处理后注数: 12 注",
                                         "处理后资金: 24 元"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 12), head);
  // The time changes with every run, so just its shape is checked.
  EXPECT_TRUE(std::regex_match(lines[12], std::regex("投注时间: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")))
      << lines[12];
  EXPECT_EQ(lines[13], "投注优化比: 600.00%");
  EXPECT_EQ(lines[14], "");
  // This line is the place of the note, which is empty here.
  EXPECT_EQ(lines[15], "[投注处理结果]");
  EXPECT_EQ(lines[16], "  1: 1(23)4567         2: (12)34567       ");
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18], "  3: 123-456-0      4: 123-456-1      5: 123-456-2    ");
  // Numbering runs on from the compounds, so the first single is entry 3. The separator goes in
  // after every three digits.
  EXPECT_EQ(lines[19], "  6: 123-456-3      7: 123-456-4      8: 123-456-5    ");
  EXPECT_EQ(lines[20], "  9: 123-456-6     10: 123-456-7     11: 123-456-8    ");
  EXPECT_EQ(lines[21], " 12: 123-456-9    ");
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[23], "<打印结束>");
}

TEST_F(QorResultTest, ExportPutsABlankLineAfterEveryIntervalOfRows) {
  const std::string res = MakeResult({}, 10);
  QorCtx().SysIni->WriteString("SYSTEM", "MakerUrl", "http://example.org/");
  const std::string out = HomeFile("export.txt");
  R.SaveAsText(out, res, "备注", "", 3, 2, 4, 3);
  auto lines = Lines(gbk::toUtf8(ReadBytes(out)));
  EXPECT_EQ(lines[3], "网址：http://example.org/");
  EXPECT_EQ(lines[14], "备注");
  // The interval is two rows here. The fourth row completes an interval too, so its blank line
  // comes before the one that closes the list, and two stand in a row at the end.
  const std::vector<std::string> body = {"",  // no compounds
                                         "  1: 1234560      2: 1234561      3: 1234562    ",
                                         "  4: 1234563      5: 1234564      6: 1234565    ",
                                         "",
                                         "  7: 1234566      8: 1234567      9: 1234568    ",
                                         " 10: 1234569    ",
                                         "",
                                         "",
                                         "<打印结束>"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 16, lines.end()), body);
}

class ExportReadBackTest : public QorResultTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExportReadBackTest, AnExportReadBackGivesTheSameBets) {
  const TList compounds = {"1(23)4567", "(0123456789)(0123456789)(01)4567", "( 12)34567",
                           "(12)(34)(56)(78)(90)(12)(34)"};
  // Fewer than ten entries have one-digit numbers: only the blank after a long compound then
  // parts it from the next entry's number.
  for (int singleCount : {25, 3}) {
    const std::string res = MakeResult(compounds, singleCount);
    TList wantCompounds, wantSingles;
    // The expected lists come from the result file itself, so the comparison follows the order and
    // the split that the file gives.
    R.SplitBinFile(res, wantCompounds, 7, wantSingles);
    // Reading an export back drops the blanks inside a compound, so "( 12)34567" is expected as
    // "(12)34567".
    for (auto& c : wantCompounds) c.erase(std::remove(c.begin(), c.end(), ' '), c.end());
    for (int cols : {1, 3, 9}) {
      const std::string out = HomeFile("export.txt");
      R.SaveAsText(out, res, "", GetParam(), 3, 5, cols, cols);
      // ReadTextFile appends to its lists, so each pass needs fresh ones.
      TList gotCompounds, gotSingles;
      EXPECT_TRUE(R.ReadTextFile(out, gotCompounds, gotSingles));
      EXPECT_EQ(gotCompounds, wantCompounds) << singleCount << " singles, columns " << cols;
      EXPECT_EQ(gotSingles, wantSingles) << singleCount << " singles, columns " << cols;
    }
  }
}

// gtest allows just letters, digits and underscores in these names, so the index stands in for
// separators such as "-" or "|".
INSTANTIATE_TEST_SUITE_P(Separators, ExportReadBackTest, ::testing::Values("-", "", " ", ",", "|"),
                         [](const auto& info) { return "sep" + std::to_string(info.index); });

TEST_F(QorResultTest, TheNoteOfAnExportIsNeverTakenForBets) {
  const std::string res = MakeResult({"1(23)4567"}, 3);
  TList wantCompounds, wantSingles;
  R.SplitBinFile(res, wantCompounds, 7, wantSingles);
  // Each note imitates numbered entries, and the last one even brings rows of its own. The export
  // puts the note ahead of the result heading, and nothing from there may turn up among the bets.
  for (const std::string note : {"备注 1: 9999999", "  1: 8888888    2: 7777777", "第一行\r\n 1: (12)34567\r\n 2: 1"}) {
    const std::string out = HomeFile("noted.txt");
    R.SaveAsText(out, res, note, "", 3, 5, 4, 3);
    TList gotCompounds, gotSingles;
    EXPECT_TRUE(R.ReadTextFile(out, gotCompounds, gotSingles));
    EXPECT_EQ(gotCompounds, wantCompounds) << note;
    EXPECT_EQ(gotSingles, wantSingles) << note;
  }
}

TEST_F(QorResultTest, ReadingAnExportRowWithTwoSingles) {
  const std::string file = HomeFile("exp.txt");
  // The stated count of 13 does not fit the three entries, and the entry numbers jump from 1 to
  // 12. The reader goes by the numbered entries alone and strips the separators from them.
  WriteBytes(file, gbk::fromUtf8("七星彩Qor\r\n处理后注数: 13 注\r\n\r\n  1: 111-111-1    \r\n"
                                 " 12: 123-456-7     13: 234-567-8\r\n\r\n<打印结束>\r\n"));
  TList compounds, singles;
  R.ReadTextFile(file, compounds, singles);
  EXPECT_TRUE(compounds.empty());
  EXPECT_EQ(singles, (TList{"1111111", "1234567", "2345678"}));
}

TEST_F(QorResultTest, PlainTextFilesAndMissingFiles) {
  const std::string file = HomeFile("plain.txt");
  // The empty line is passed over, but nothing after the short line "12" is taken, not even the
  // well-formed 1111111. The call still returns true.
  WriteBytes(file, "1(23)4567\r\n1234567\r\n\r\n7654321\r\n12\r\n1111111\r\n");
  TList compounds{"old"}, singles;
  EXPECT_TRUE(R.ReadTextFile(file, compounds, singles));
  EXPECT_EQ(compounds, (TList{"old", "1(23)4567"}));
  EXPECT_EQ(singles, (TList{"1234567", "7654321"}));
  // A missing file is reported by the return value, not by an exception, and the lists keep what
  // they held.
  EXPECT_FALSE(R.ReadTextFile(HomeFile("none.txt"), compounds, singles));
  EXPECT_EQ(compounds.size(), 2u);
  // An export without numbered rows holds no bets.
  WriteBytes(file, "Qor\r\n1234567\r\n");
  // Needed because the reader appends; the singles read above would otherwise hide the result of
  // this call.
  singles.clear();
  R.ReadTextFile(file, compounds, singles);
  EXPECT_TRUE(singles.empty());
}

TEST_F(QorResultTest, ExportFailuresReachTheCaller) {
  const std::string res = MakeResult({}, 2);
  EXPECT_THROW(R.SaveAsText(HomeFile("nodir/x.txt"), res, "", "-", 3, 5, 4, 2), EChipFileError);
  EXPECT_THROW(R.SaveAsText(HomeFile("x.txt"), HomeFile("none.qor"), "", "-", 3, 5, 4, 2), EChipFileError);
  // A result that cannot be read must not leave an empty or partial export behind.
  EXPECT_FALSE(std::filesystem::exists(HomeFile("x.txt")));
  // The empty group makes the count before filtering 0, and the ratio is then printed as 0.00%.
  QorCtx().CurChipText = "1,,3";  // no bets before: the ratio cannot be divided by zero
  R.SaveAsText(HomeFile("x.txt"), res, "", "-", 3, 5, 4, 2);
  EXPECT_EQ(Lines(gbk::toUtf8(ReadBytes(HomeFile("x.txt"))))[13], "投注优化比: 0.00%");
}
