// The draw-record text: format, export, import.
#include "lottery_db_fixture.h"
#include "unt_DrawRecord.h"
#include "unt_Gbk.h"

namespace {

using DrawRecord = LotteryDbTest;

// The closing date is fixed so that expected texts can spell it out. The prize counts and bonuses
// keep the zeros they start with, as the second FormatDrawLine check shows.
TLotIssueInfo Draw(const std::string& issue, const std::string& result, int sale = 0) {
  TLotIssueInfo d;
  d.Issue = issue;
  d.EndTime = qordb::EncodeDate(2009, 1, 3);
  d.Result = result;
  d.Sale = sale;
  return d;
}

TEST(DrawRecordText, LineFormatAndSplit) {
  TLotIssueInfo d = Draw("2009001", "1234567", 5000);
  d.Count1 = 1;
  d.Bonus1 = 500000;
  d.Count3 = 12;
  d.Bonus3 = 1800;
  // A line has ten fields joined by two blanks: issue, date, result, sale, then count and bonus
  // for three prize levels. Count2 and Bonus2 were not set, so "0  0" stands between 500000 and
  // 12.
  EXPECT_EQ(FormatDrawLine(d), "2009001  2009-01-03  1234567  5000  1  500000  0  0  12  1800");
  // An empty result still keeps its place: the separators before and after it meet as four blanks.
  // Dropping the field would shift the sale into the result's position.
  EXPECT_EQ(FormatDrawLine(Draw("2009002", "")), "2009002  2009-01-03    0  0  0  0  0  0  0");

  // Splitting must not treat a run of blanks as one separator. The four blanks here are two
  // separators around an empty field 2, and the last zero has to land in field 9.
  const TDrawFields undrawn = SplitDrawLine("2009002  2009-01-03    0  0  0  0  0  0  0");
  EXPECT_EQ(undrawn[0], "2009002");
  EXPECT_EQ(undrawn[2], "");
  EXPECT_EQ(undrawn[9], "0");
  // Fields missing at the end are filled in, so a caller can index all ten. The numeric ones
  // become "0", but an empty result must stay empty, because that is what marks a draw as undrawn.
  const TDrawFields shortLine = SplitDrawLine("2009003  2009-01-05");
  EXPECT_EQ(shortLine[1], "2009-01-05");
  EXPECT_EQ(shortLine[2], "");  // the result stays empty
  for (size_t i = 3; i < shortLine.size(); ++i) EXPECT_EQ(shortLine[i], "0");
  EXPECT_EQ(SplitDrawLine("2009004  2009-01-05  7654321   88")[3], "88");  // three blanks: the field is trimmed
}

TEST_F(DrawRecord, ExportOfNoDrawsWritesTheLotteryLineOnly) {
  EXPECT_EQ(ExportDrawRecords(Dm, Dm.GetLotteryInfo(1), HomeFile("out.txt")), 0);
  EXPECT_EQ(ReadBytes(HomeFile("out.txt")), gbk::fromUtf8("[七星彩]\r\n"));
}

TEST_F(DrawRecord, ExportClearImportKeepsEveryDraw) {
  AddIssue("2009001", "1234567", "2009-01-01", 1, 100);
  AddIssue("2009002", "0000009", "2009-01-03", 1, 250);
  AddIssue("2009003", "", "2009-01-06");  // undrawn
  // Count2 is made NULL here to show that the export writes it as a number: it comes back as 0.
  ASSERT_TRUE(Dm.ExecSQL("UPDATE LotteryIssue SET Count1 = 2, Bonus1 = 300000, Count2 = NULL WHERE Issue = '2009002'"));
  const TArrIssue before = Dm.GetDraws(1);
  ASSERT_EQ(ExportDrawRecords(Dm, Dm.GetLotteryInfo(1), HomeFile("kj.txt")), 3);

  // Draws of a lottery this database does not know follow.
  std::string text = ReadBytes(HomeFile("kj.txt"));
  // Issue 2009009 is new to lottery 1. If the unknown heading left the previous lottery current,
  // that line would be stored there as an undrawn draw and the import count would be 4. The
  // heading itself is not counted, which leaves two skipped lines.
  text += gbk::fromUtf8("[未知彩票]\r\n2009001  2009-01-01  12345  0  0  0  0  0  0  0\r\n2009009  2009-02-01\r\n");
  WriteBytes(HomeFile("kj.txt"), text);

  // The draws have to go first, since an issue that already exists is skipped on import.
  ASSERT_TRUE(Dm.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1"));
  const TDrawImportResult r = ImportDrawRecords(Dm, HomeFile("kj.txt"));
  EXPECT_EQ(r.Imported, 3);
  EXPECT_EQ(r.Skipped, 2);
  const TArrIssue after = Dm.GetDraws(1);
  ASSERT_EQ(after.size(), before.size());
  // Comparing by index relies on GetDraws giving the same order both times, whatever order the
  // rows were inserted in.
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].Issue, before[i].Issue);
    EXPECT_EQ(after[i].Result, before[i].Result);
    EXPECT_DOUBLE_EQ(after[i].EndTime, before[i].EndTime);
    EXPECT_EQ(after[i].Sale, before[i].Sale);
    EXPECT_EQ(after[i].Count1, before[i].Count1);
    EXPECT_EQ(after[i].Bonus1, before[i].Bonus1);
    EXPECT_EQ(after[i].Count2, 0);
  }
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue", -1), 3);
}

TEST_F(DrawRecord, ImportSkipsBadLinesAndDropsLaterOmissions) {
  AddIssue("2009001", "1111111");
  AddIssue("2009005", "5555555");
  AddIssue("2009010", "9999999");
  Dm.UpdateLotteryStat(1, false);
  // Each drawn issue has 8 rows: one for the whole result and one for each of the 7 positions.
  ASSERT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat", 0), 3 * 8);

  WriteBytes(HomeFile("in.txt"), gbk::fromUtf8("2009002  2009-01-02  2222222\r\n"  // before any lottery line
                                               "[七星彩]\r\n"
                                               "\r\n"
                                               "  2009006  2009-01-06  6666666  10  \r\n"
                                               "2009007  2009-01-07\r\n"                 // an issue and a date only
                                               "2009005  2009-01-05  5555555\r\n"        // exists already
                                               "2009008  2009-01-08  123456\r\n"         // one digit short
                                               "2009008  2009-01-08  12345678\r\n"       // one digit too many
                                               "2009008  2009-01-08  12345a7\r\n"        // not a digit
                                               "2009008  2009-01-08  1234567  12.5\r\n"  // no integer
                                               "2009008  2009-02-30  1234567\r\n"        // no date
                                               "2009004\n"));                            // the date becomes 0: unknown
  const TDrawImportResult r = ImportDrawRecords(Dm, HomeFile("in.txt"));
  // Stored are 2009006, 2009007 and 2009004. Skipped are 2009002, 2009005 and the five forms of
  // 2009008. The heading and the blank line count as neither.
  EXPECT_EQ(r.Imported, 3);
  EXPECT_EQ(r.Skipped, 7);
  TLotIssueInfo d;
  ASSERT_TRUE(Dm.FindDraw(1, "2009006", d));
  EXPECT_EQ(d.Result, "6666666");
  EXPECT_EQ(d.Sale, 10);
  ASSERT_TRUE(Dm.FindDraw(1, "2009007", d));
  EXPECT_EQ(d.Result, "");
  EXPECT_EQ(d.Sale, 0);
  EXPECT_DOUBLE_EQ(d.EndTime, qordb::EncodeDate(2009, 1, 7));
  // This line ends in a bare LF and names just an issue, yet it is stored, with 0 standing for the
  // unknown date.
  ASSERT_TRUE(Dm.FindDraw(1, "2009004", d));
  EXPECT_EQ(d.EndTime, 0);
  EXPECT_FALSE(Dm.FindDraw(1, "2009008", d));
  EXPECT_FALSE(Dm.FindDraw(1, "2009002", d));

  // Rows from 2009004 on are gone; the next update brings back the same rows a rebuild gives.
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat WHERE Issue >= '2009004'", -1), 0);
  // The earliest imported issue is 2009004, so omissions before it are still right and stay. Those
  // of 2009005 and 2009010 had to go, because draws may now lie before them.
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat WHERE Issue = '2009001'", -1), 8);
  Dm.UpdateLotteryStat(1, false);
  // Undrawn 2009004 and 2009007 do not count as draws. The drawn sequence is 1s, 5s, 6s, 9s, so at
  // 2009010 digit 9 is at 0, 6 at 1, 5 at 2, 1 at 3, and digits never drawn at 4.
  EXPECT_EQ(Dm.GetMissStat(1, "2009010")[0], (TCodeIntRow{4, 3, 4, 4, 4, 2, 1, 4, 4, 0}));
}

TEST_F(DrawRecord, ImportOfALotteryWithASpecialPartTakesBothForms) {
  AddLotteryType(5, 4, 1, "四加一测试");
  WriteBytes(HomeFile("in.txt"), gbk::fromUtf8("[四加一测试]\r\n"
                                               "2009001  2009-01-01  1234+5\r\n"
                                               "2009002  2009-01-03  67890\r\n"
                                               "2009003  2009-01-06  123+45\r\n"      // "+" in the wrong place
                                               "2009004  2009-01-08  1234+56\r\n"));  // one special digit too many
  const TDrawImportResult r = ImportDrawRecords(Dm, HomeFile("in.txt"));
  EXPECT_EQ(r.Imported, 2);
  EXPECT_EQ(r.Skipped, 2);
  // Both spellings end up in the same stored form, five digits without the "+".
  EXPECT_EQ(Dm.GetResultBack(5, "2009001", 0), "12345");
  EXPECT_EQ(Dm.GetResultBack(5, "2009002", 0), "67890");
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 5", -1), 2);
  // The omission table reads the stored form: the special position of 2009001 holds 5.
  Dm.UpdateLotteryStat(5, false);
  const auto miss = Dm.GetMissStat(5, "2009001");
  ASSERT_EQ(miss.size(), 6u);
  // 2009001 is the first draw, so each digit other than the 5 has been missing for one draw.
  EXPECT_EQ(miss[5], (TCodeIntRow{1, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
}

TEST_F(DrawRecord, UnreadableFileRaises) {
  // Both directions report an unusable file by throwing, not by a count of 0, which is what an
  // export without draws returns.
  EXPECT_THROW(ImportDrawRecords(Dm, HomeFile("missing.txt")), std::runtime_error);
  EXPECT_THROW(ExportDrawRecords(Dm, Dm.GetLotteryInfo(1), HomeFile("no/such/folder/x.txt")), std::runtime_error);
}

}  // namespace
