// Result files: header, streaming reader and writer, paging, expansion, conversions and the
// per-bet comparisons of TChipResult.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_QorResult.h"

namespace fs = std::filesystem;
using TList = TChipResult::TList;

namespace {

// Builds the 32 header bytes through ToBytes without comparing the words with the records, so a
// test can make a header that contradicts its file. The length is passed to the string constructor
// because the bytes include zeros, where a plain C string would end.
std::string HeaderBytes(int32_t w0, int32_t w1, int32_t len, std::array<int32_t, 5> reserved = {}) {
  TChipFileHeader h;
  h.ChipCount = w0;
  h.RecordCount = w1;
  h.RecordLen = len;
  h.Reserved = reserved;
  unsigned char b[ChipHeaderSize];
  h.ToBytes(b);
  return std::string(reinterpret_cast<char*>(b), ChipHeaderSize);
}

// A binary result file of equal-length records with both counts set.
void WriteBin(const fs::path& p, const std::vector<std::string>& recs, std::array<int32_t, 5> reserved = {}) {
  // The length comes from the first record alone, so all records must be equally long; a shorter
  // one would shift those after it. An empty list still gets a usable length of 7.
  int32_t len = recs.empty() ? 7 : static_cast<int32_t>(recs[0].size());
  std::string bytes = HeaderBytes(static_cast<int32_t>(recs.size()), static_cast<int32_t>(recs.size()), len, reserved);
  for (const auto& r : recs) bytes += r;
  WriteBytes(p, bytes);
}

// Zero-padded numbers from 0, so text order equals numeric order and a sorted result can be
// compared with this list directly. With width 7, 42 becomes "0000042". The count must fit the
// width: a longer number would make the unsigned subtraction wrap round.
std::vector<std::string> Numbers(int count, int width = 7) {
  std::vector<std::string> v;
  for (int i = 0; i < count; ++i) {
    std::string s = std::to_string(i);
    v.push_back(std::string(static_cast<std::size_t>(width) - s.size(), '0') + s);
  }
  return v;
}

// Copies each record into its own string before asking for the next, so the result does not depend
// on how long the reader's view stays valid.
std::vector<std::string> ReadAll(const fs::path& p) {
  TChipReader r(p);
  std::vector<std::string> v;
  std::string_view rec;
  while (r.Next(rec)) v.emplace_back(rec);
  return v;
}

// Directory iteration has no defined order, so the names are sorted before they are compared. The
// writer tests use this to show that no temporary file stays beside the result.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

class ChipResultTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // Seven base digits and no special one give plain bets without a "+". A test that needs the
    // special part sets SpecCodeCount itself after this.
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
    QorCtx().CurLotteryInfo.SpecCodeCount = 0;
  }
  const std::string& Cur() const { return QorCtx().WorkFiles.CurTZ; }
  TQorResult R;
};

}  // namespace

// --- header and streaming --------------------------------------------------------------------

TEST(ChipHeader, IsLittleEndianAtFixedOffsets) {
  // The four bytes of the first word all differ, so a wrong byte order would show. The words are 4
  // bytes each: the length is word 2, at offset 8, and the last reserved word is word 7, at offset
  // 28.
  std::string b = HeaderBytes(0x01020304, 5, 7, {1, 2, 3, 4, -1});
  ASSERT_EQ(b.size(), 32u);
  EXPECT_EQ(b.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(b.substr(8, 4), std::string("\x07\0\0\0", 4));
  EXPECT_EQ(b.substr(28, 4), std::string("\xff\xff\xff\xff", 4));
  TChipFileHeader h = TChipFileHeader::FromBytes(reinterpret_cast<const unsigned char*>(b.data()));
  EXPECT_EQ(h.ChipCount, 0x01020304);
  EXPECT_EQ(h.RecordCount, 5);
  EXPECT_EQ(h.RecordLen, 7);
  EXPECT_EQ(h.Reserved[4], -1);
}

TEST_F(ChipResultTest, WriterCommitsHeaderAndKeepsReservedWords) {
  TChipFileHeader tmpl;
  tmpl.ChipCount = 99;  // replaced by the records written
  tmpl.Reserved = {7, 0, 0, 0, 9};
  {
    TChipWriter w(Cur(), 4, tmpl);
    w.Write("1234");
    w.Write("12");  // padded
    // Refusing a record that is too long does not spoil the writer: the commit still succeeds, and
    // the refused record is neither in the data nor in the count of 2.
    EXPECT_THROW(w.Write("12345"), EChipFileError);
    w.Commit();
  }
  std::string b = ReadBytes(Cur());
  EXPECT_EQ(b, HeaderBytes(2, 2, 4, {7, 0, 0, 0, 9}) + "123412  ");
  EXPECT_EQ(FilesIn(Home()), std::vector<std::string>{"~CurTZ.qor"});
}

TEST_F(ChipResultTest, WriterWithoutCommitLeavesOldFileAndNoTemporary) {
  WriteBin(Cur(), {"1111111"});
  const std::string before = ReadBytes(Cur());
  {
    // The inner block matters: the writer is destroyed at its end without a commit, and the file
    // and the directory are looked at after that.
    TChipWriter w(Cur(), 7);
    w.Write("2222222");
  }
  EXPECT_EQ(ReadBytes(Cur()), before);
  EXPECT_EQ(FilesIn(Home()), std::vector<std::string>{"~CurTZ.qor"});
  // Record lengths outside 1 to 255 are refused by the constructor, here just below and just above
  // the range.
  EXPECT_THROW(TChipWriter(Cur(), 0), EChipFileError);
  EXPECT_THROW(TChipWriter(Cur(), 256), EChipFileError);
}

TEST_F(ChipResultTest, ReaderStreamsAcrossBufferRefillsAndSeeks) {
  // 200000 records of 7 bytes are more than one 1 MiB buffer.
  auto recs = Numbers(200000);
  WriteBin(Cur(), recs);
  EXPECT_EQ(ReadAll(Cur()), recs);
  TChipReader r(Cur());
  // Seek counts from 0, so 199999 is the last of 200000 records and the next read finds nothing.
  // Having reached the end does not stop the reader: a seek backwards makes it deliver again.
  r.Seek(199999);
  std::string_view rec;
  ASSERT_TRUE(r.Next(rec));
  EXPECT_EQ(rec, "0199999");
  EXPECT_FALSE(r.Next(rec));
  r.Seek(150000);
  ASSERT_TRUE(r.Next(rec));
  EXPECT_EQ(rec, "0150000");
}

TEST_F(ChipResultTest, AReaderOfAFileThatShrankYieldsOnlyWholeRecords) {
  // The file loses part of its fourth record after the reader has opened it.
  const auto recs = Numbers(5);
  // 32 + 21 + 4 = 57 bytes: the header, three whole records and four of the seven bytes of the
  // fourth.
  const auto cut = ChipHeaderSize + 3 * 7 + 4;
  {
    WriteBin(Cur(), recs);
    TChipReader r(Cur());
    // The cut has to come after the reader is opened. A header that counts five records over a
    // file this short would be refused as damaged by the constructor.
    fs::resize_file(Cur(), cut);
    std::vector<std::string> got;
    std::string_view rec;
    while (r.Next(rec)) got.emplace_back(rec);
    EXPECT_EQ(got, std::vector<std::string>(recs.begin(), recs.begin() + 3));
    EXPECT_EQ(r.Count(), 3);
  }
  {
    WriteBin(Cur(), recs);
    TChipReader r(Cur());
    fs::resize_file(Cur(), cut);
    std::string dest(5 * 7, 'x');
    // Five records are asked for and three answered. Only the first 21 bytes of the destination
    // are compared, since nothing is promised about what lies behind the whole records.
    EXPECT_EQ(r.ReadInto(dest.data(), 5), 3);
    EXPECT_EQ(dest.substr(0, 21), recs[0] + recs[1] + recs[2]);
    std::string_view rec;
    EXPECT_FALSE(r.Next(rec));
    EXPECT_EQ(r.Position(), 3);
  }
}

TEST_F(ChipResultTest, ReaderWalksByTheWordItIsAskedFor) {
  // Word 0 says 1, word 1 says 2, and the file holds 3 records.
  WriteBytes(Cur(), HeaderBytes(1, 2, 2) + "141312");
  EXPECT_EQ(TChipReader(Cur(), TCountWord::Chips).Count(), 1);
  EXPECT_EQ(TChipReader(Cur(), TCountWord::Records).Count(), 2);
  EXPECT_EQ(R.ReadChipCount(Cur()), 1);
  // The page shows the records that sort and shuffle keep, never the one past word 1.
  EXPECT_EQ(TChipReader(Cur(), TCountWord::FileEnd).Count(), 2);
  TList page;
  R.ReadPage(page, "", 1);
  EXPECT_EQ(page, (TList{" 1=14", " 2=13"}));
  // Sorting takes the two records that word 1 counts: "14" and "13" come back as "13" and "14",
  // and the "12" behind them takes no part.
  R.SortChipFile();
  EXPECT_EQ(ReadAll(Cur()), (std::vector<std::string>{"13", "14"}));
  R.ReadPage(page, "", 1);
  EXPECT_EQ(page, (TList{" 1=13", " 2=14"}));
}

// --- damaged files -------------------------------------------------------------------------

struct DamagedCase {
  // Also the suffix of the generated test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  std::string bytes;
  int chipCount;  // what ReadChipCount answers
};

class DamagedFileTest : public ChipResultTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, EveryReaderRefusesWithAMessageAndChangesNothing) {
  const DamagedCase& c = GetParam();
  WriteBytes(Cur(), c.bytes);
  const std::string other = HomeFile("keep.qor");
  WriteBin(other, {"7654321"});
  const std::string keep = ReadBytes(other);

  // The count is limited to what the file can hold and raises no error: a header claiming 5 bets
  // over 14 bytes of 7-byte records answers 2, and a negative count answers 0. The page count
  // follows from it, so even a damaged file may have a page.
  EXPECT_EQ(R.ReadChipCount(Cur()), c.chipCount);
  EXPECT_EQ(R.PageCount(Cur()), c.chipCount > 0 ? 1 : 0);
  // Written out as try and catch because the message is checked too, not just the type of the
  // exception.
  try {
    TChipReader reader(Cur());
    ADD_FAILURE() << "reader accepted " << c.name;
  } catch (const EChipFileError& e) {
    EXPECT_NE(std::string(e.what()).find("已损坏"), std::string::npos) << e.what();
  }
  TList list;
  EXPECT_THROW(R.ReadBinFile(Cur(), list, false), EChipFileError);
  // One list serves as both outputs here. That works because the refusal comes before anything is
  // added, which the check for an empty list confirms.
  EXPECT_THROW(R.SplitBinFile(Cur(), list, 7, list), EChipFileError);
  EXPECT_TRUE(list.empty());

  list = {"old"};
  // An empty path stands for the current result. The old line must go, so that a damaged file does
  // not leave the bets of an earlier one on display.
  R.ReadPage(list, "", 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(R.GetPosDigits(Cur()), "");
  R.SortChipFile();
  R.ShuffleCurResult();
  EXPECT_FALSE(R.ConvertFile(Cur(), other));
  EXPECT_FALSE(R.CopyChipFile(HomeFile("out.txt"), Cur(), 1));

  // One warning from each of the six calls since the list was set to "old": page, position digits,
  // sort, shuffle, convert and copy. The calls before them answer or throw without a prompt.
  // Adding another call that warns changes this number.
  EXPECT_EQ(Prompt.Shown.size(), 6u);
  for (const auto& e : Prompt.Shown) {
    EXPECT_EQ(e.Kind, "warning");
    EXPECT_NE(e.Text.find("已损坏"), std::string::npos) << e.Text;
  }
  EXPECT_EQ(ReadBytes(Cur()), c.bytes);
  EXPECT_EQ(ReadBytes(other), keep);
  EXPECT_FALSE(fs::exists(HomeFile("out.txt")));
}

// Each case breaks one rule. L256 has its whole record present, so only the length is wrong. L0 is
// damaged because it claims two bets; with a count of 0 the same length is accepted as an empty
// result. ShortHeader is given a length because its bytes contain zeros.
INSTANTIATE_TEST_SUITE_P(Headers, DamagedFileTest,
                         ::testing::Values(DamagedCase{"L0", HeaderBytes(2, 2, 0) + "12345671234567", 0},
                                           DamagedCase{"L256", HeaderBytes(1, 1, 256) + std::string(256, '1'), 0},
                                           DamagedCase{"CountBeyondFile", HeaderBytes(5, 5, 7) + "12345671234567", 2},
                                           DamagedCase{"NegativeCount", HeaderBytes(-1, -1, 7) + "1234567", 0},
                                           DamagedCase{"ShortHeader", std::string("\x05\0\0\0\x05\0\0", 7), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChipResultTest, AnEmptyResultWithoutRecordLengthIsNotDamaged) {
  WriteBytes(Cur(), HeaderBytes(0, 0, 0));
  TList list{"x"};
  R.ReadPage(list, "", 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(R.PageCount(Cur()), 0);
  EXPECT_TRUE(ReadAll(Cur()).empty());
  EXPECT_TRUE(Prompt.Shown.empty());
}

// --- paging --------------------------------------------------------------------------------

struct PageCase {
  int bets;
  int page;
  int pages;
  std::size_t lines;
  // Compared only when the page has lines; the cases with 0 lines leave both empty.
  std::string first, last;
};

class PagingTest : public ChipResultTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PagingTest, PagesHoldAThousandNumberedBets) {
  const PageCase& c = GetParam();
  WriteBin(Cur(), Numbers(c.bets));
  EXPECT_EQ(R.PageCount(Cur()), c.pages);
  // The stale line shows that the page replaces the list, also when the page asked for is 0 or
  // past the last one and the list ends up empty.
  TList list{"stale"};
  R.ReadPage(list, "", c.page);
  ASSERT_EQ(list.size(), c.lines);
  // front and back of an empty vector are undefined, so the empty pages stop at the size check.
  if (c.lines) {
    EXPECT_EQ(list.front(), c.first);
    EXPECT_EQ(list.back(), c.last);
  }
}

// 1001 bets need a second page for the last one. Numbering runs on across pages, so that page
// starts at 1001, while its bet reads 0001000 because the generated bets start at 0.
INSTANTIATE_TEST_SUITE_P(
    Pages, PagingTest,
    ::testing::Values(PageCase{0, 1, 0, 0, "", ""}, PageCase{1000, 1, 1, 1000, " 1=0000000", " 1000=0000999"},
                      PageCase{1000, 2, 1, 0, "", ""}, PageCase{1001, 1, 2, 1000, " 1=0000000", " 1000=0000999"},
                      PageCase{1001, 2, 2, 1, " 1001=0001000", " 1001=0001000"}, PageCase{1001, 0, 2, 0, "", ""}));

TEST_F(ChipResultTest, PageShowsTheSpecialPartAfterAPlus) {
  QorCtx().CurLotteryInfo.SpecCodeCount = 1;
  WriteBin(Cur(), {"12345678", "87654321"});
  TList list;
  R.ReadPage(list, Cur(), 1);
  EXPECT_EQ(list, (TList{" 1=1234567+8", " 2=8765432+1"}));
}

// Unlike a damaged file, which empties the list, a missing one leaves it untouched and counts as
// zero bets and zero pages.
TEST_F(ChipResultTest, PageOfAMissingFileLeavesTheListAlone) {
  TList list{"kept"};
  R.ReadPage(list, HomeFile("none.qor"), 1);
  EXPECT_EQ(list, TList{"kept"});
  EXPECT_EQ(R.PageCount(HomeFile("none.qor")), 0);
  EXPECT_EQ(R.ReadChipCount(HomeFile("none.qor")), 0);
}

// --- expansion -----------------------------------------------------------------------------

struct ExpandCase {
  const char* text;
  // Positions wanted; 0 asks for the default, which is seven under this fixture.
  int len;
  std::vector<std::string> records;
};

class ExpandTest : public ChipResultTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(ExpandTest, UncombineToStreamWritesTheOdometer) {
  const ExpandCase& c = GetParam();
  // The writer refuses a length of 0, so the default has to be put in as 7 before it is opened.
  const int len = c.len > 0 ? c.len : 7;
  {
    TChipWriter w(Cur(), len);
    // The last position turns fastest: "(12)(34)" gives 13, 14, 23, 24. A text that cannot be
    // expanded answers 0 and writes no record, and the commit then leaves a file that reads as
    // empty.
    EXPECT_EQ(R.UncombineToStream(w, c.text, c.len), static_cast<int64_t>(c.records.size())) << c.text;
    w.Commit();
  }
  EXPECT_EQ(ReadAll(Cur()), c.records) << c.text;
}

// The number of records is the product of the candidates per position. In "1(23)4( 5)" the blank
// is no candidate, so 1 x 2 x 1 x 1 gives two records. A text whose positions do not match the
// length gives nothing at all, not a shortened bet.
INSTANTIATE_TEST_SUITE_P(Texts, ExpandTest,
                         ::testing::Values(ExpandCase{"1(23)4( 5)", 4, {"1245", "1345"}},
                                           ExpandCase{"(12)(34)", 2, {"13", "14", "23", "24"}},
                                           ExpandCase{"1234567", 0, {"1234567"}},
                                           ExpandCase{"123456(78)", 0, {"1234567", "1234568"}},
                                           ExpandCase{"1234567+8", 8, {"12345678"}},  // records hold no "+"
                                           ExpandCase{" 1(23)4 ", 3, {"124", "134"}},
                                           ExpandCase{"1(23", 3, {}},      // unclosed
                                           ExpandCase{"1((2)3)4", 3, {}},  // nested
                                           ExpandCase{"1)23", 3, {}},      // stray ")"
                                           ExpandCase{"12(34)", 4, {}},    // three positions, not four
                                           ExpandCase{"12345678", 7, {}},  // longer than the record
                                           ExpandCase{"1( )3", 3, {}},     // a position without candidates
                                           ExpandCase{"", 3, {}}));

TEST_F(ChipResultTest, ExpandsTheFullSpaceOfThreePositionsInOrder) {
  {
    TChipWriter w(Cur(), 3);
    EXPECT_EQ(R.UncombineToStream(w, "(0123456789)(0123456789)(0123456789)", 3), 1000);
    w.Commit();
  }
  EXPECT_EQ(ReadAll(Cur()), Numbers(1000, 3));
}

TEST_F(ChipResultTest, ExpansionIntoLongerRecordsIsPaddedAndIntoShorterOnesRefused) {
  {
    TChipWriter w(Cur(), 4);
    EXPECT_EQ(R.UncombineToStream(w, "1(23)", 2), 2);
    // Five positions do not fit records of four characters, so this throws. The two records
    // written before it stay and are committed.
    EXPECT_THROW(R.UncombineToStream(w, "12(34)56", 5), EChipFileError);
    w.Commit();
  }
  EXPECT_EQ(ReadAll(Cur()), (std::vector<std::string>{"12  ", "13  "}));
}

TEST_F(ChipResultTest, TextFileExpansionOfTheBaseClassAndTheDigitLottery) {
  const std::string file = HomeFile("bets.txt");
  WriteBytes(file, "12(34)\r\n\r\n567\r\n(8\t9)00\r\n");
  R.UncombineFile(file);  // the digit lottery keeps its files as they are
  EXPECT_EQ(ReadBytes(file), "12(34)\r\n\r\n567\r\n(8\t9)00\r\n");
  // The qualified name calls the base class version directly. It drops the blank line, ignores the
  // tab inside the group and writes each expanded bet on its own line, so three texts become five
  // lines.
  R.TChipResult::UncombineTextFile2(file);
  EXPECT_EQ(ReadBytes(file), "123\r\n124\r\n567\r\n800\r\n900\r\n");
}

// --- bet texts -----------------------------------------------------------------------------

TEST(BetText, CommaToChip) {
  // A part of several digits becomes a group and an empty part becomes "#". What follows the "+"
  // is kept as written, so the comma in "+4,5" stays.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1234567", "1234567"},     {"1,,2", "1#2"}, {"1,23,,4+5", "1(23)#4+5"}, {" 1 , 23 ,4", "1(23)4"},
      {"12(3)+4,5", "12(3)+4,5"}, {"1,2+", "12+"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TChipResult::CommaToChip(in), out) << in;
}

TEST_F(ChipResultTest, SplitPositionsAndPosCodes) {
  TList parts;
  R.SplitPositions("1(23)#*+4", parts);
  EXPECT_EQ(parts, (TList{"1", "23", "#", "*", "+", "4"}));
  // With commas the text is cut at each comma and the blanks are kept; the comma at the end opens
  // one more, empty position. GetPosCodes below trims the blanks and turns "#" into an empty
  // string.
  R.SplitPositions("1, 23,#,", parts);
  EXPECT_EQ(parts, (TList{"1", " 23", "#", ""}));
  R.SplitPositions("1(23", parts);  // an unclosed group stands for nothing
  EXPECT_EQ(parts, TList{"1"});
  EXPECT_EQ(R.GetPosCodes("1, 23,#,"), (TStrArrayChip{"1", "23", "", ""}));
}

TEST(BetText, DigitCountAndExtractChips) {
  EXPECT_EQ(TChipResult::DigitCount("1(23)#*"), 3);
  // What is kept lies between the "|" and the ":", or starts at the beginning when there is no
  // "|". Without a ":" the line becomes empty but keeps its place in the list.
  TList list{"a|1234567:x", "1234567:y", "a|b", "plain"};
  TChipResult::ExtractChips(list);
  EXPECT_EQ(list, (TList{"1234567", "1234567", "", ""}));
}

// --- comparisons ---------------------------------------------------------------------------

struct CompareCase {
  std::string a, b, mask;
  int diff, maskSame, maskCommon;
  bool match;
};

TEST(Compare, PatternAgainstBet) {
  // The order of arguments matters: "12" against "123" differs at one position, the other way
  // round at none. Common digits are paired off regardless of position: under "YnY", "321" and
  // "123" share 3 and 1 though no position agrees, and the three 1s of "111" pair with the single
  // 1 just once.
  const std::vector<CompareCase> cases = {
      // pattern, bet, mask, DiffCount, MaskSameCount, MaskCommonCount, IsMatch
      {"1*3", "123", "YYY", 0, 3, 2, true},
      {"1*3", "1,3", "YYY", 0, 3, 2, true},  // "," in the bet matches anything in IsMatch
      {"123", "124", "YYn", 1, 2, 2, false},
      {"12", "123", "YYY", 1, 2, 2, true},    // the pattern lacks position 3
      {"123", "12", "YYY", 0, 2, 2, false},   // the bet lacks position 3
      {"1#3", "1#3", "YYY", 1, 2, 2, false},  // "#" is no digit
      {"321", "123", "YnY", 2, 0, 2, false},  // common digits at Y positions
      {"111", "123", "YY", 2, 1, 1, false},   // the mask lacks position 3
      {"", "", "", 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b + " / " + c.mask);
    EXPECT_EQ(TChipResult::DiffCount(c.a, c.b), c.diff);
    EXPECT_EQ(TChipResult::MaskSameCount(c.a, c.b, c.mask), c.maskSame);
    EXPECT_EQ(TChipResult::MaskCommonCount(c.a, c.b, c.mask), c.maskCommon);
    EXPECT_EQ(TChipResult::IsMatch(c.a, c.b), c.match);
  }
}

TEST(Compare, DiffPosCount) {
  // Counts the positions of the first text that share no candidate with the second. For "1(23)4"
  // and "1(35)5" the 3 joins the second position, while 4 against 5 is counted, giving 1. The two
  // notations may be mixed.
  const std::vector<std::tuple<std::string, std::string, int>> cases = {
      {"1(23)4", "1(35)5", 1},  // positions 1 and 2 share a candidate
      {"1,23,4", "1,35,5", 1},  // the comma form
      {"1#3", "1#3", 1},        // an empty position shares nothing
      {"123", "12", 1},         // b lacks position 3
      {"12", "123", 0},         // a's positions only
      {"1( 2)3", "1,2,4", 1},  {"", "", 0},
  };
  for (const auto& [a, b, n] : cases) EXPECT_EQ(TChipResult::DiffPosCount(a, b), n) << a << " / " << b;
}

// --- files ---------------------------------------------------------------------------------

TEST_F(ChipResultTest, GetPosDigitsIsOnePassInOrderOfFirstUse) {
  // Position 1 holds 1, 1, 3 and position 2 holds 2, 3, 2; each digit is listed once, giving
  // "13,23". With no records the length in the header still decides how many "#" appear.
  WriteBin(Cur(), {"12", "13", "32"});
  EXPECT_EQ(R.GetPosDigits(Cur()), "13,23");
  WriteBytes(Cur(), HeaderBytes(0, 0, 3));
  EXPECT_EQ(R.GetPosDigits(""), "#,#,#");
  fs::remove(Cur());
  EXPECT_EQ(R.GetPosDigits(Cur()), "");
  EXPECT_EQ(Prompt.LastText(), NoResultWarning);
}

TEST_F(ChipResultTest, GetPosDigitsOfTwoBets) {
  WriteBin(Cur(), {"12", "13"});
  EXPECT_EQ(R.GetPosDigits(Cur()), "1,23");
}

TEST_F(ChipResultTest, WriteBinFileStoresMixedLengthsPaddedToTheLongest) {
  const std::string file = HomeFile("a.qor");
  // An empty list, a list of blanks and a bet over 255 characters are all refused; the first of
  // these is also checked to create no file.
  EXPECT_FALSE(R.WriteBinFile(file, {}));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(R.WriteBinFile(file, {"  ", ""}));
  EXPECT_FALSE(R.WriteBinFile(file, {std::string(256, '1')}));
  // The longest record allowed is written and read back whole.
  const std::string longest = "(" + std::string(253, '5') + ")";
  ASSERT_TRUE(R.WriteBinFile(file, {longest, "1234567"}));
  // The shorter bet is filled with 255 - 7 = 248 blanks. ReadBinFile hands these back, while
  // SplitBinFile trims them, so the two results below differ.
  EXPECT_EQ(ReadBytes(file), HeaderBytes(2, 2, 255) + longest + "1234567" + std::string(248, ' '));
  EXPECT_EQ(R.ReadChipCount(file), 2);
  TList read;
  R.ReadBinFile(file, read, false);
  EXPECT_EQ(read, (TList{longest, "1234567" + std::string(248, ' ')}));
  TList longCompounds, longSingles;
  R.SplitBinFile(file, longCompounds, 7, longSingles);
  EXPECT_EQ(longCompounds, TList{longest});
  EXPECT_EQ(longSingles, TList{"1234567"});
  // A first line with blanks around it does not make the records longer.
  ASSERT_TRUE(R.WriteBinFile(file, {" 1234567 ", "1(23)4567", "7654321"}));
  EXPECT_EQ(ReadBytes(file), HeaderBytes(3, 3, 9) + "1234567  1(23)45677654321  ");
  TList compounds, singles;
  R.SplitBinFile(file, compounds, 7, singles);
  EXPECT_EQ(compounds, TList{"1(23)4567"});
  EXPECT_EQ(singles, (TList{"1234567", "7654321"}));
}

TEST_F(ChipResultTest, SplitRulesForBinaryAndTextFiles) {
  const std::string bin = HomeFile("s.qor");
  WriteBin(bin, {"1234567  ", "         ", "1(2)34567", "123456   ", "7654321  "});
  TList compounds, singles;
  // The blank second record is skipped, but "123456", shorter than the seven asked for, stops the
  // reading, so "7654321" is not reached. The text file below behaves the same way at "123".
  R.SplitBinFile(bin, compounds, 7, singles);  // a short record ends the reading
  EXPECT_EQ(compounds, TList{"1(2)34567"});
  EXPECT_EQ(singles, TList{"1234567"});

  const std::string txt = HomeFile("s.txt");
  WriteBytes(txt, " 1234567 \r\n\r\n1(23)4567\n123\r\n7654321\r\n");
  compounds.clear();
  singles.clear();
  EXPECT_TRUE(R.SplitTextFile(txt, compounds, 7, singles));
  EXPECT_EQ(compounds, TList{"1(23)4567"});
  EXPECT_EQ(singles, TList{"1234567"});
  EXPECT_FALSE(R.SplitTextFile(HomeFile("none.txt"), compounds, 7, singles));
  EXPECT_EQ(R.SplitChipFile(txt, compounds, 7, singles), 4);
}

TEST_F(ChipResultTest, ConvertFileOfAMixedTextFileLosesNothing) {
  const std::string txt = HomeFile("open.TXT");  // extensions are compared without regard to case
  WriteBytes(txt, "1234567\r\n1(23)4567\r\n7654321\r\n");
  ASSERT_TRUE(R.ConvertFile(txt, Cur()));
  auto recs = ReadAll(Cur());
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0], "1(23)4567");  // compounds first
  TList compounds, singles;
  R.SplitBinFile(Cur(), compounds, 7, singles);
  EXPECT_EQ(compounds, TList{"1(23)4567"});
  EXPECT_EQ(singles, (TList{"1234567", "7654321"}));
  EXPECT_EQ(R.ReadChipCount(Cur()), 3);
}

TEST_F(ChipResultTest, ConvertFileCopiesEqualKindsAndRefusesOthers) {
  const std::string src = HomeFile("saved.QOR");
  WriteBin(src, {"1111111", "2222222"});
  ASSERT_TRUE(R.ConvertFile(src, Cur()));
  EXPECT_EQ(ReadBytes(Cur()), ReadBytes(src));
  const std::string before = ReadBytes(Cur());
  WriteBytes(HomeFile("x.dat"), "whatever");
  EXPECT_FALSE(R.ConvertFile(HomeFile("x.dat"), Cur()));
  EXPECT_FALSE(R.ConvertFile(HomeFile("missing.qor"), Cur()));
  WriteBytes(HomeFile("empty.txt"), "\r\n");
  // All three refusals, for an unknown extension, a missing source and a source without bets,
  // leave the target as it was.
  EXPECT_FALSE(R.ConvertFile(HomeFile("empty.txt"), Cur()));  // nothing to write
  EXPECT_EQ(ReadBytes(Cur()), before);
}

TEST_F(ChipResultTest, LoadSaveAndCopyBetweenTextAndBinary) {
  WriteBin(Cur(), {"1234567", "7654321"});
  TList list;
  EXPECT_EQ(R.LoadChips(Cur(), list, true), 2);
  EXPECT_EQ(list, (TList{"1=1234567", "2=7654321"}));

  const std::string txt = HomeFile("out.txt");
  ASSERT_TRUE(R.CopyChipFile(txt, Cur(), 1));
  EXPECT_EQ(ReadBytes(txt), "1234567\r\n7654321\r\n");
  WriteBytes(txt, "1(23)4567\r\n1234567\r\n");
  list.clear();
  EXPECT_EQ(R.LoadChips(txt, list, true), 2);  // singles first, then compounds
  EXPECT_EQ(list, (TList{"1=1234567", "2=1(23)4567"}));

  const std::string bin = HomeFile("back.qor");
  ASSERT_TRUE(R.CopyChipFile(bin, txt, 2));
  // This copy writes singles before compounds, the opposite of ConvertFile, and pads the single to
  // the nine characters of the compound.
  EXPECT_EQ(ReadAll(bin), (std::vector<std::string>{"1234567  ", "1(23)4567"}));
  ASSERT_TRUE(R.CopyChipFile(HomeFile("same.qor"), bin, 2));
  EXPECT_EQ(ReadBytes(HomeFile("same.qor")), ReadBytes(bin));
  EXPECT_FALSE(R.CopyChipFile(HomeFile("x.qor"), HomeFile("none.qor"), 2));

  EXPECT_TRUE(R.SaveChips(HomeFile("k1.txt"), {"1234567", "七"}, 1));
  EXPECT_EQ(ReadBytes(HomeFile("k1.txt")), "1234567\r\n\xc6\xdf\r\n");  // GBK on disk
  // Kind 1 writes text and kind 2 binary; kind 3 answers true yet creates no file, so the answer
  // alone does not prove that something was saved.
  EXPECT_TRUE(R.SaveChips(HomeFile("k3.txt"), {"1"}, 3));
  EXPECT_FALSE(fs::exists(HomeFile("k3.txt")));
  EXPECT_FALSE(R.SaveChips(HomeFile("nodir/k.txt"), {"1"}, 1));
}

TEST_F(ChipResultTest, SortKeepsTheHeaderWordsAndOrdersAsText) {
  WriteBin(Cur(), {"3000000", "0999999", "1000000", "0999998"}, {5, 0, 0, 0, 6});
  R.SortChipFile();
  EXPECT_EQ(ReadBytes(Cur()), HeaderBytes(4, 4, 7, {5, 0, 0, 0, 6}) + "0999998099999910000003000000");
  // Records longer than 8 bytes take the other path; letters compare without regard to case.
  WriteBin(Cur(), {"b12345678", "A12345678", "(1)234567", "a02345678"});
  R.SortChipFile();
  // Plain byte order would put "A12345678" before "a02345678", because capitals come first;
  // ignoring case, the 0 and the 1 decide.
  EXPECT_EQ(ReadAll(Cur()), (std::vector<std::string>{"(1)234567", "a02345678", "A12345678", "b12345678"}));
  fs::remove(Cur());
  R.SortChipFile();  // a missing file: nothing happens
  EXPECT_FALSE(fs::exists(Cur()));
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(ChipResultTest, SortOrdersRecordsOfEveryLengthAsText) {
  // A fixed seed gives the same records on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int len : {1, 3, 7, 8, 9, 20}) {
    SCOPED_TRACE(len);
    std::vector<std::string> recs;
    for (int i = 0; i < 3000; ++i) {
      std::string r;
      // Leading characters take only three values and the last one ten, so many records share long
      // beginnings or are equal: three characters allow just 3 x 3 x 10 = 90 different records
      // among 3000.
      for (int j = 0; j < len; ++j) r.push_back(static_cast<char>('0' + rng() % (j == len - 1 ? 10 : 3)));
      recs.push_back(r);
    }
    WriteBin(Cur(), recs);
    R.SortChipFile();
    std::sort(recs.begin(), recs.end());
    EXPECT_EQ(ReadAll(Cur()), recs);
  }
}

// In a child process whose address space is limited to what it uses now plus extra bytes:
// sorts the current result and answers 0 when it said nothing, 1 when it warned that memory ran
// out, 2 for anything else.
int SortInLimitedMemory(TQorResult& r, TScriptedPrompt& prompt, std::size_t extra) {
  // The limit is set in a child because it would otherwise bind the rest of the test run. The
  // child has its own copy of the prompt, so its outcome comes back as an exit code, while the
  // sorted file on disk is visible to the parent.
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::size_t used = 0;
    // The VmSize line gives the address space in kB, hence the factor 1024. Parsing starts behind
    // the seven characters of the label and stops at the unit.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmSize:", 0) == 0) used = std::stoull(line.substr(7)) * 1024;
    rlimit lim{used + extra, used + extra};
    // A code of its own for a limit that could not be set, so that this is not taken for a result
    // of the sort.
    if (used == 0 || ::setrlimit(RLIMIT_AS, &lim) != 0) ::_exit(3);
    r.SortChipFile();
    // _exit ends the child at once, without running destructors or the rest of the test program a
    // second time.
    if (prompt.Shown.empty()) ::_exit(0);
    ::_exit(prompt.Shown.size() == 1 && prompt.Shown[0].Text == OutOfMemoryText ? 1 : 2);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gives -1, which matches none of the expected answers.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ChipResultTest, SortNeedsTheRecordsAndOneIndexAndWarnsWhenMemoryIsShort) {
  // 3,000,000 bets of 7 digits in falling order: 21 MB of records, 12 MB of index.
  constexpr int count = 3'000'000;
  std::string bytes = HeaderBytes(count, count, 7);
  bytes.reserve(ChipHeaderSize + 7u * count);
  char rec[16];
  for (int i = count - 1; i >= 0; --i) {
    std::snprintf(rec, sizeof rec, "%07d", i);
    bytes.append(rec, 7);
  }
  WriteBytes(Cur(), bytes);
  bytes.clear();
  bytes.shrink_to_fit();
  const std::string before = ReadBytes(Cur());

  // Far too little: a message, and the file as it was.
  EXPECT_EQ(SortInLimitedMemory(R, Prompt, 8u << 20), 1);
  EXPECT_EQ(ReadBytes(Cur()), before);
  EXPECT_EQ(FilesIn(Home()), std::vector<std::string>{"~CurTZ.qor"});

  // Records, index and buffers fit; a copy of the records more would not.
  EXPECT_EQ(SortInLimitedMemory(R, Prompt, 44u << 20), 0);
  TChipReader reader(Cur());
  // Checked before the loop, which ends quietly when the reader runs out and would otherwise pass
  // on too few records.
  ASSERT_EQ(reader.Count(), count);
  std::string_view r;
  for (int i = 0; reader.Next(r); ++i) {
    std::snprintf(rec, sizeof rec, "%07d", i);
    ASSERT_EQ(r, std::string_view(rec, 7));
  }
}

TEST_F(ChipResultTest, ShuffleKeepsEveryBetAndTheHeaderWords) {
  auto recs = Numbers(5000);
  WriteBin(Cur(), recs, {1, 2, 3, 4, 5});
  R.ShuffleCurResult();
  auto after = ReadAll(Cur());
  // The order must have changed; with 5000 different bets a shuffle that returns the same order is
  // practically impossible. Sorting then has to give back the original list, which shows that no
  // bet was lost or doubled.
  EXPECT_NE(after, recs);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, recs);
  EXPECT_EQ(ReadBytes(Cur()).substr(0, 32), HeaderBytes(5000, 5000, 7, {1, 2, 3, 4, 5}));
  WriteBin(Cur(), {"1234567"});
  R.ShuffleCurResult();
  EXPECT_EQ(ReadAll(Cur()), std::vector<std::string>{"1234567"});
}

TEST_F(ChipResultTest, HasCurResultWarnsOnlyWhenAsked) {
  // No result file has been written yet, and a missing file counts as an empty result.
  EXPECT_FALSE(R.HasCurResult(false));
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_FALSE(R.HasCurResult(true));
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(Prompt.Shown[0].Text, "对不起，投注结果为空，请先进行投注操作！");
  WriteBin(Cur(), {"1234567"});
  EXPECT_TRUE(R.HasCurResult(true));
}

TEST_F(ChipResultTest, TextLinesEndAtCrLfOrEitherAloneAcrossBufferRefills) {
  const std::string file = HomeFile("lines.txt");
  // The CR of the first line is the last byte of the first buffer, its LF the first of the next.
  std::string first(ChipBufferSize - 1, 'a');
  WriteBytes(file, first + "\r\nb\rc\n\nd");
  TTextLineReader reader;
  ASSERT_TRUE(reader.Open(file));
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  // A line break split between two buffers must count once, or an empty line would follow the
  // first. The two LFs after "c" do give an empty line, and "d" is delivered although no line end
  // follows it.
  EXPECT_EQ(lines, (std::vector<std::string>{first, "b", "c", "", "d"}));
  TTextLineReader none;
  EXPECT_FALSE(none.Open(HomeFile("none.txt")));
}
