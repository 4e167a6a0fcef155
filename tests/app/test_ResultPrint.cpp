// What the print window writes: the information block, the text export, the ~CurChip.txt notes
// and the workbook (read back from the xlsx file's XML parts).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_QorResult.h"
#include "unt_ResultPrint.h"
#include "unt_ShareFunc.h"

using TList = TChipResult::TList;

namespace {

// tm_year counts from 1900 and tm_mon from 0, so this is 2 January 2009, 03:04:05. A fixed time
// lets the tests compare whole texts.
std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 2009 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 5;
  return t;
}

// Splits at CRLF and keeps empty lines. A last piece without a line end is added if it is not
// empty: "a\r\n\r\nb" gives "a", "" and "b", while "a\r\n" gives just "a".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  std::size_t from = 0;
  for (std::size_t e; (e = text.find("\r\n", from)) != std::string::npos; from = e + 2)
    v.push_back(text.substr(from, e - from));
  if (from < text.size()) v.push_back(text.substr(from));
  return v;
}

// One part of an xlsx file, through unzip.
std::string ZipPart(const std::string& file, const std::string& part) {
  // The -p switch prints the part instead of unpacking it to disk. Both names stand in single
  // quotes for the shell, so they must not contain one themselves.
  return CommandOutput("unzip -p '" + file + "' '" + part + "'");
}

// The cells of sheet1.xml: reference -> (text or number, style index).
struct TCell {
  std::string Value;
  int Style = 0;
};
// Reads the sheet with regular expressions instead of an XML parser, so it depends on the
// attributes coming in the order r, s, t. A cell written in another order would be missing from
// the map.
std::map<std::string, TCell> Cells(const std::string& sheet) {
  std::map<std::string, TCell> cells;
  // Group 1 is the reference, group 2 the style and group 3 the content. A cell closed with "/>"
  // has no content and ends up with an empty value.
  static const std::regex cell(R"re(<c r="([A-Z]+[0-9]+)"(?: s="([0-9]+)")?(?: t="[a-zA-Z]+")?(?:/>|>(.*?)</c>))re");
  // Text is expected inside the cell itself. For a string kept in a shared table, the second form
  // would return its index and not its text.
  static const std::regex text(R"re(<t[^>]*>(.*?)</t>|<v>(.*?)</v>)re");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell); it != std::sregex_iterator(); ++it) {
    TCell c;
    // A cell without a style attribute uses style 0.
    c.Style = (*it)[2].matched ? std::stoi((*it)[2]) : 0;
    const std::string inner = (*it)[3];
    std::smatch m;
    if (std::regex_search(inner, m, text)) c.Value = m[1].matched ? m[1].str() : m[2].str();
    cells[(*it)[1]] = c;
  }
  return cells;
}

// Per cell style (xf of cellXfs): its fill colour ("" for none) and number format.
struct TXf {
  std::string Fill;
  int NumFmt = 0;
};
// The position in the returned list is the style number that a cell carries. Each xf names its
// fill by position in the fills section, so the fills are read first.
std::vector<TXf> Styles(const std::string& styles) {
  std::vector<std::string> fills;
  const std::string fillsPart = styles.substr(styles.find("<fills"), styles.find("</fills>") - styles.find("<fills"));
  static const std::regex fill(R"re(<fill>(.*?)</fill>)re");
  static const std::regex rgb(R"re(<fgColor rgb="FF([0-9A-F]{6})")re");
  for (auto it = std::sregex_iterator(fillsPart.begin(), fillsPart.end(), fill); it != std::sregex_iterator(); ++it) {
    std::smatch m;
    const std::string f = (*it)[1];
    // A fill without a solid colour is stored as "" and not skipped, because the xf entries count
    // every fill. The FF in front of the colour is its opacity and is dropped.
    fills.push_back(std::regex_search(f, m, rgb) ? m[1].str() : "");
  }
  std::vector<TXf> xfs;
  const auto at = styles.find("<cellXfs");
  // The search is limited to this section, since cellStyleXfs holds xf entries as well and they
  // would shift the style numbers.
  const std::string xfPart = styles.substr(at, styles.find("</cellXfs>") - at);
  static const std::regex xf(R"re(<xf numFmtId="([0-9]+)" fontId="[0-9]+" fillId="([0-9]+)")re");
  for (auto it = std::sregex_iterator(xfPart.begin(), xfPart.end(), xf); it != std::sregex_iterator(); ++it) {
    const std::size_t fillId = std::stoul((*it)[2]);
    xfs.push_back({fillId < fills.size() ? fills[fillId] : "", std::stoi((*it)[1])});
  }
  return xfs;
}

class ResultPrintTest : public QorTest {
 protected:
  // Sets up a lottery of seven places with digits up to 9. Info() below repeats the name, the
  // issue and the bet text, so the text block and the workbook heading describe the same purchase.
  void SetUp() override {
    QorTest::SetUp();
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.LotteryName = "七星彩";
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    ctx.CurLotteryInfo.BaseCodeMax = 9;
    ctx.CurIssue = "09001";
    ctx.CurChipText = "1,23,4,5,6,7,8";
  }
  const std::string& Cur() const { return QorCtx().WorkFiles.CurTZ; }
  // An ASSERT that fails leaves this method, not the test that called it, and it needs a method
  // returning void.
  void Write(const TList& bets) { ASSERT_TRUE(R.WriteBinFile(Cur(), bets)); }
  // The folder's files, temporaries included.
  std::vector<std::string> Files() const {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(Home())) v.push_back(e.path().filename().string());
    // The order in which a folder is listed is not defined, so the names are sorted before they
    // are compared.
    std::sort(v.begin(), v.end());
    return v;
  }
  // The count goes in as given and is not taken from the bets file; the failure tests pass 1 while
  // the file holds far more.
  rprint::TWorkbookInfo Info(int64_t count) const {
    rprint::TWorkbookInfo info;
    info.PosCount = 7;
    info.LotteryName = "七星彩";
    info.Issue = "09001";
    info.ChipText = "1,23,4,5,6,7,8";
    info.Count = count;
    info.Now = FixedTime();
    return info;
  }
  TQorResult R;
};

}  // namespace

TEST_F(ResultPrintTest, InfoBlockHasItsLinesAndEndsWithAnEmptyLine) {
  // The time is handed in and not read from the clock, so the whole block can be compared. Five
  // bets make 10 yuan at 2 yuan each.
  const std::string text = rprint::GetInfoText(QorCtx(), 5, FixedTime());
  EXPECT_EQ(text,
            "[投注结果信息]\r\n彩票名称：七星彩\r\n彩票期号：09001期\r\n投注复式：1,23,4,5,6,7,8\r\n"
            "处理后注数: 5 注\r\n处理后资金: 10 元\r\n投注时间: 2009-01-02 03:04:05\r\n\r\n");
}

TEST_F(ResultPrintTest, SettingsDefaultsAndRoundTrip) {
  rprint::TPrintSettings s;
  // Nothing has been saved yet, so these are the defaults.
  s.Load(QorCtx().Ini());
  EXPECT_EQ(s.ImgLeft, 151);
  EXPECT_EQ(s.ImgTop, 142);
  EXPECT_EQ(s.FSCol, 1);
  EXPECT_EQ(s.DSCol, 3);
  EXPECT_EQ(s.EmptyRowDis, 4);
  // The stored values are positions in lists that start at 0, hence 4 means an interval of 5 and
  // the columns 1 and 3 mean 2 and 4. The interval list does not go on by ones: 12 stands for 100.
  EXPECT_EQ(s.BlankInterval(), 5);
  EXPECT_EQ(s.SeparatorChar, "-");
  EXPECT_EQ(s.SingleColumns(), 2);
  EXPECT_EQ(s.CompoundColumns(), 4);
  s.EmptyRowDis = 12;  // "100"
  // An empty separator is a real choice. It must come back empty after Load and not turn into the
  // default "-".
  s.SeparatorChar = "";
  s.SetTeam = false;
  s.Save(QorCtx().Ini());
  rprint::TPrintSettings back;
  back.Load(QorCtx().Ini());
  EXPECT_EQ(back.BlankInterval(), 100);
  EXPECT_EQ(back.SeparatorChar, "");
  EXPECT_FALSE(back.SetTeam);
  // An index beyond the lists reads as the last item.
  QorCtx().Ini().WriteInteger(rprint::Section, "cbxEmptyRowDis", 99);
  back.Load(QorCtx().Ini());
  EXPECT_EQ(back.BlankInterval(), 100000);
}

TEST_F(ResultPrintTest, TextExportUsesSeparatorColumnsAndBlankLines) {
  Write({"1234567", "2345678", "3456789", "4567890", "5678901"});
  struct Case {
    std::string Sep;
    int FSCol, EmptyRowDis;
    std::vector<std::string> Rows;  // the single-bet lines of the export, blank lines included
  };
  // In the first case five bets fill two columns, with a separator after the third and sixth
  // digit, and the three rows are too few for a blank line every 5 rows. In the second, column
  // index 2 gives three columns and interval index 0 a blank line after each row.
  const std::vector<Case> cases = {
      {"-", 1, 4, {" 1: 123-456-7     2: 234-567-8    ", " 3: 345-678-9     4: 456-789-0    ", " 5: 567-890-1    "}},
      {"", 2, 0, {" 1: 1234567     2: 2345678     3: 3456789    ", "", " 4: 4567890     5: 5678901    ", ""}},
  };
  for (const auto& c : cases) {
    rprint::TPrintSettings s;
    s.SeparatorChar = c.Sep;
    s.FSCol = c.FSCol;
    s.EmptyRowDis = c.EmptyRowDis;
    const std::string out = HomeFile("TempFile.txt");
    ASSERT_TRUE(rprint::WriteTextExport(R, out, Cur(), s));
    const std::vector<std::string> lines = Lines(gbk::toUtf8(ReadBytes(out)));
    const auto head = std::find(lines.begin(), lines.end(), "[投注处理结果]");
    // Must stop the test here, as the iterators below are computed from the heading and would run
    // past the end without it. They skip the heading, the empty line after it and the last two
    // lines of the file.
    ASSERT_NE(head, lines.end());
    // No compounds: an empty line after the (empty) compound block, then the singles.
    std::vector<std::string> rows(head + 2, lines.end() - 2);
    EXPECT_EQ(rows, c.Rows) << "separator '" << c.Sep << "'";
    EXPECT_EQ(lines.back(), "<打印结束>");
  }
}

TEST_F(ResultPrintTest, CancelledTextExportLeavesTheTarget) {
  TList bets;
  // Enough bets for the cancel to arrive while the export is still running.
  for (int i = 0; i < 200000; ++i) bets.push_back(std::to_string(1000000 + i));
  Write(bets);
  const std::string out = HomeFile("TempFile.txt");
  WriteBytes(out, "earlier");
  Progress.CancelAfter = 2;
  EXPECT_FALSE(rprint::WriteTextExport(R, out, Cur(), rprint::TPrintSettings{}));
  // A target from an earlier export keeps its content, so the text has to be written elsewhere
  // first and put in place when it is complete.
  EXPECT_EQ(ReadBytes(out), "earlier");
  EXPECT_EQ(Files(), (std::vector<std::string>{"TempFile.txt", "~CurTZ.qor"}));  // no temporary left
}

TEST_F(ResultPrintTest, PrintSetPrependsTheBlockAtEveryPress) {
  const std::string file = HomeFile("~CurChip.txt");
  // The first call finds no file and creates it. Each later block goes in front of the others, and
  // the file is kept in GBK.
  rprint::PrependInfoBlock(file, "第一\r\n");
  rprint::PrependInfoBlock(file, "第二\r\n");
  EXPECT_EQ(ReadBytes(file), gbk::fromUtf8("第二\r\n第一\r\n"));
}

TEST_F(ResultPrintTest, WorkbookHasHeadingSinglesThenCompounds) {
  // Singles and compounds are mixed on purpose, as the workbook has to sort them apart and keep
  // the order within each kind. The last bet has one digit in each place but is written with
  // commas, and that makes it a compound.
  Write({"12,3,4,5,6,7,8", "1234567", "0,1,2,3,4,5,67", "7654321", "9,8,7,6,5,4,3"});
  const std::string file = HomeFile("out.xlsx");
  const rprint::TWorkbookResult r = rprint::WriteWorkbook(R, file, Cur(), Info(5), Progress);
  ASSERT_EQ(r.Outcome, rprint::TWorkbookOutcome::Written) << r.Message;
  EXPECT_EQ(r.Singles, 2);
  EXPECT_EQ(r.Compounds, 3);

  const std::string sheet = ZipPart(file, "xl/worksheets/sheet1.xml");
  const std::vector<TXf> xf = Styles(ZipPart(file, "xl/styles.xml"));
  ASSERT_FALSE(sheet.empty());
  auto cells = Cells(sheet);
  // Asking for a cell that is not in the sheet adds an empty one with style 0 to the map, so this
  // cannot show that a cell is missing. A style number beyond the list throws.
  auto style = [&](const std::string& ref) { return xf.at(static_cast<std::size_t>(cells[ref].Style)); };

  EXPECT_EQ(cells["A4"].Value, "彩票期号：七星彩 第09001期，投注复式：1,23,4,5,6,7,8");
  EXPECT_EQ(cells["A5"].Value, "投注注数：5 注，10 元");
  EXPECT_EQ(cells["A6"].Value, "投注时间：2009-01-02 03:04:05");
  EXPECT_EQ(cells["A8"].Value, "序号");
  // Column A holds the number of the bet, so place 1 stands in column B and place 7 in column H.
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(cells[std::string(1, 'A' + k) + "8"].Value, "第" + std::to_string(k) + "位");
  // Singles first (numbered 1, 2), whole in column B; then the compounds numbered 3 to 5.
  EXPECT_EQ(cells["A9"].Value, "1");
  EXPECT_EQ(cells["B9"].Value, "1234567");
  EXPECT_EQ(cells["C9"].Value, "");  // empty, but formatted as its row (below)
  EXPECT_EQ(cells["A10"].Value, "2");
  EXPECT_EQ(cells["B10"].Value, "7654321");
  const std::vector<std::vector<std::string>> compounds = {{"3", "12", "3", "4", "5", "6", "7", "8"},
                                                           {"4", "0", "1", "2", "3", "4", "5", "67"},
                                                           {"5", "9", "8", "7", "6", "5", "4", "3"}};
  // The compounds start in row 11: eight heading rows and two singles come before them.
  for (std::size_t j = 0; j < compounds.size(); ++j)
    for (std::size_t k = 0; k < 8; ++k)
      EXPECT_EQ(cells[std::string(1, 'A' + k) + std::to_string(11 + j)].Value, compounds[j][k]) << j << "," << k;
  // Fill colours: rows 1 and 8 index 40, the odd places of each block index 34.
  EXPECT_EQ(style("A1").Fill, "FFCC99");
  EXPECT_EQ(style("A8").Fill, "FFCC99");
  // Counted from 0, row 9 is place 0 of the singles and stays plain, while row 10 is place 1 and
  // is coloured. Rows 11 to 13 are places 0 to 2 of the compounds, so row 12 alone is coloured
  // there.
  EXPECT_EQ(style("B9").Fill, "");
  EXPECT_EQ(style("B10").Fill, "CCFFFF");
  EXPECT_EQ(style("B11").Fill, "");
  EXPECT_EQ(style("B12").Fill, "CCFFFF");
  EXPECT_EQ(style("B13").Fill, "");
  // Format 49 is the built-in text format, which keeps a spreadsheet from reading a bet as a
  // number and dropping its leading zeros.
  for (const char* ref : {"B9", "A10", "H12"}) EXPECT_EQ(style(ref).NumFmt, 49) << ref;
  // Merges, widths and heights.
  for (int r = 1; r <= 7; ++r)
    EXPECT_NE(sheet.find("<mergeCell ref=\"A" + std::to_string(r) + ":H" + std::to_string(r) + "\"/>"),
              std::string::npos)
        << r;
  // The number column has its own width; columns 2 to 8 share one, as they are the seven places.
  EXPECT_NE(sheet.find(R"re(<col min="1" max="1" width="6.7109375")re"), std::string::npos);
  EXPECT_NE(sheet.find(R"re(<col min="2" max="8" width="5.7109375")re"), std::string::npos);
  EXPECT_TRUE(std::regex_search(sheet, std::regex(R"re(<row r="9"[^>]* ht="12")re")));
  EXPECT_EQ(rprint::LastColumnLetter(7), "H");
  // Just the result and the bets file are left, so the temporary was renamed or removed.
  EXPECT_EQ(Files(), (std::vector<std::string>{"out.xlsx", "~CurTZ.qor"}));
}

// Spreadsheet programs restyle every row of a sheet whose rows carry formats: the formats go on
// the cells A to H of each row instead, empty cells included, and on nothing past H.
TEST_F(ResultPrintTest, WorkbookFormatsTheCellsNotTheRows) {
  // The last compound has six places instead of seven, which leaves H13 without a value.
  Write({"1234567", "7654321", "12,3,4,5,6,7,8", "0,1,2,3,4,5,67", "9,8,7,6,5,4"});
  const std::string file = HomeFile("out.xlsx");
  ASSERT_EQ(rprint::WriteWorkbook(R, file, Cur(), Info(5), Progress).Outcome, rprint::TWorkbookOutcome::Written);
  const std::string sheet = ZipPart(file, "xl/worksheets/sheet1.xml");
  const std::vector<TXf> xf = Styles(ZipPart(file, "xl/styles.xml"));
  auto cells = Cells(sheet);

  static const std::regex rowTag(R"re(<row [^>]*>)re");
  int rows = 0;
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), rowTag); it != std::sregex_iterator(); ++it, ++rows) {
    EXPECT_EQ(it->str().find(" s=\""), std::string::npos) << it->str();
    EXPECT_EQ(it->str().find("customFormat"), std::string::npos) << it->str();
  }
  // Eight heading rows, two singles and three compounds.
  EXPECT_EQ(rows, 13);

  struct Row {
    int Number;
    const char* Fill;
    int NumFmt;
  };
  const std::vector<Row> table = {
      {1, "FFCC99", 0}, {2, "", 0},  {3, "", 0},         {4, "", 0},   {5, "", 0},         {6, "", 0},   {7, "", 0},
      {8, "FFCC99", 0}, {9, "", 49}, {10, "CCFFFF", 49}, {11, "", 49}, {12, "CCFFFF", 49}, {13, "", 49},
  };
  for (const Row& r : table) {
    for (char col = 'A'; col <= 'H'; ++col) {
      const std::string ref = std::string(1, col) + std::to_string(r.Number);
      // Asks count() before the lookup below, because operator[] would add a missing cell and hide
      // that it is absent.
      ASSERT_EQ(cells.count(ref), 1u) << ref;
      const TXf& style = xf.at(static_cast<std::size_t>(cells[ref].Style));
      EXPECT_EQ(style.Fill, r.Fill) << ref;
      EXPECT_EQ(style.NumFmt, r.NumFmt) << ref;
    }
    // Nothing may stand past column H, not even an empty cell that carries a format.
    EXPECT_EQ(cells.count("I" + std::to_string(r.Number)), 0u) << r.Number;
  }
  // The short compound leaves its last column empty, formatted.
  EXPECT_EQ(cells["G13"].Value, "4");
  EXPECT_EQ(cells["H13"].Value, "");
}

TEST_F(ResultPrintTest, WorkbookRefusesMoreBetsThanASheetHolds) {
  {
    // The writer takes the bets one by one, so a million strings need not be held in a list. The
    // inner block ends it after Commit, before the workbook reads the file.
    TChipWriter w(Cur(), 7);
    const std::string bet = "1234567";
    for (int64_t i = 0; i < rprint::MaxWorkbookBets + 1; ++i) w.Write(bet);
    w.Commit();
  }
  const std::string file = HomeFile("big.xlsx");
  const rprint::TWorkbookResult r = rprint::WriteWorkbook(R, file, Cur(), Info(rprint::MaxWorkbookBets + 1), Progress);
  EXPECT_EQ(r.Outcome, rprint::TWorkbookOutcome::TooMany);
  // A sheet has 1048576 rows and eight of them go to the heading, which leaves 1048568 for bets.
  // The test writes one more than that.
  EXPECT_EQ(r.Message, "对不起，投注结果共 1048569 注，超过了Excel工作表所能容纳的 1048568 注！");
  // The refusal must come without a started file left behind.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ResultPrintTest, CancelledOrFailedWorkbookLeavesNoFile) {
  TList bets;
  for (int i = 0; i < 200000; ++i) bets.push_back(std::to_string(1000000 + i));
  Write(bets);
  const std::string file = HomeFile("out.xlsx");
  Progress.CancelAfter = 3;  // during the second pass
  EXPECT_EQ(rprint::WriteWorkbook(R, file, Cur(), Info(200000), Progress).Outcome, rprint::TWorkbookOutcome::Cancelled);
  EXPECT_EQ(Files(), (std::vector<std::string>{"~CurTZ.qor"}));

  // Reset before SetProgress is called, so that the call does not set off the cancel again.
  Progress.CancelAfter = -1;
  Progress.SetProgress(0);  // a new run clears the cancel
  // The folder does not exist. The error must come back as an outcome with a message and not as an
  // exception.
  const rprint::TWorkbookResult bad = rprint::WriteWorkbook(R, HomeFile("nodir/out.xlsx"), Cur(), Info(1), Progress);
  EXPECT_EQ(bad.Outcome, rprint::TWorkbookOutcome::Failed);
  EXPECT_FALSE(bad.Message.empty());
  // A rename that fails (the target is a folder) drops the temporary too.
  std::filesystem::create_directories(HomeFile("taken.xlsx"));
  const rprint::TWorkbookResult taken = rprint::WriteWorkbook(R, HomeFile("taken.xlsx"), Cur(), Info(1), Progress);
  EXPECT_EQ(taken.Outcome, rprint::TWorkbookOutcome::Failed);
  // The message has to name the target, so that the user knows which file could not be written.
  EXPECT_NE(taken.Message.find("taken.xlsx"), std::string::npos);
  EXPECT_EQ(Files(), (std::vector<std::string>{"taken.xlsx", "~CurTZ.qor"}));
  WriteBytes(Cur(), std::string(32, '\xff'));  // a damaged header
  const rprint::TWorkbookResult damaged = rprint::WriteWorkbook(R, file, Cur(), Info(1), Progress);
  EXPECT_EQ(damaged.Outcome, rprint::TWorkbookOutcome::Failed);
  EXPECT_FALSE(damaged.Message.empty());
  // Covers both the cancelled run and the one with the damaged header, as they used the same
  // target.
  EXPECT_FALSE(std::filesystem::exists(file));
}

namespace {

// A child process started by path with its arguments; its standard output is read through Out.
struct TChild {
  // -1 stands for no process, and in Out for no open pipe. Kill checks both fields and sets them
  // back to this state, so a second call does nothing.
  pid_t Pid = -1;
  int Out = -1;
};
// Returns a child with Pid -1 if the pipe or the start fails; the caller has to check it. The
// program is looked up in PATH if its name has no slash, which is how "sleep" is found.
TChild Start(const std::vector<std::string>& args) {
  TChild c;
  int fds[2];
  if (::pipe(fds) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The write end of the pipe becomes the child's standard output, and the child has no use for
  // the read end.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end with a null pointer. Its entries point into args, which therefore
  // has to live until the child is started.
  argv.push_back(nullptr);
  // posix_spawnp returns its error number directly. Pid is set back to -1 then, because its value
  // is not defined after a failure.
  if (posix_spawnp(&c.Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.Pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  // The parent keeps just the read end. With its own copy of the write end still open, reading
  // would not see an end of file when the child dies.
  c.Out = fds[0];
  return c;
}
// The first line the child prints, waiting at most seconds.
std::string FirstLine(const TChild& c, int seconds) {
  std::string line;
  pollfd p{c.Out, POLLIN, 0};
  char ch;
  // Reads one character at a time, so nothing behind the line end is taken from the pipe. The time
  // limit starts again for each character. When it runs out or the child closes its output, the
  // part read so far is returned, without a line end.
  while (line.find('\n') == std::string::npos && ::poll(&p, 1, seconds * 1000) > 0 && ::read(c.Out, &ch, 1) == 1)
    line += ch;
  return line;
}
void Kill(TChild& c) {
  // The check matters, because kill with -1 would signal every process this user may signal.
  // Waiting for the child afterwards removes its entry; without that the dead process would still
  // count as existing, and its temporary would look busy.
  if (c.Pid > 0) {
    ::kill(c.Pid, SIGKILL);
    ::waitpid(c.Pid, nullptr, 0);
  }
  if (c.Out >= 0) ::close(c.Out);
  c = TChild{};
}
// Returns the names that the program itself takes for its temporaries, sorted so that they can be
// compared as a list.
std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (qor::IsTempPathName(e.path().filename().string())) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST_F(ResultPrintTest, AKilledExportsTemporaryGoesWithTheNextExportIntoItsFolder) {
  TList bets;
  for (int i = 0; i < 300000; ++i) bets.push_back(std::to_string(1000000 + i));
  Write(bets);
  const std::filesystem::path folder = Home() / "导出";
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "out.txt").string();

  // An export into its own folder, killed while it writes.
  TChild killee = Start({TShareFunc::GetAppDir() + "testhelpers/export_killee", Cur(), target});
  ASSERT_GT(killee.Pid, 0);
  // Waits for the child to say that it is writing, so that the kill falls into the export and not
  // before it.
  ASSERT_EQ(FirstLine(killee, 60), "writing\n");
  // Saved here because Kill resets the structure, and the number is needed below.
  const pid_t dead = killee.Pid;
  Kill(killee);
  const std::vector<std::string> left = Temporaries(folder);
  // SIGKILL gives the process no chance to clean up. Its temporary is left with its process id in
  // the name, and the target was not created.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(qor::TempPathPid(left[0]), dead);
  EXPECT_FALSE(std::filesystem::exists(target));

  // Temporaries of running processes: this one and another.
  TChild sleeper = Start({"sleep", "120"});
  // This process has to be running during all the exports below. The 120 seconds limit its life
  // should an assertion end the test before it is killed.
  ASSERT_GT(sleeper.Pid, 0);
  // The first number after the target's name is the process id. One name belongs to the test
  // itself and the other to the sleeper, so an export must not take them for leftovers.
  const std::string live[] = {".out.txt." + std::to_string(::getpid()) + ".1.0.tmp",
                              ".out.xlsx." + std::to_string(sleeper.Pid) + ".2.0.tmp"};
  for (const std::string& name : live) WriteBytes(folder / name, "busy");
  // Files that only look alike stay too.
  WriteBytes(folder / "out.txt.1.2.3.tmp", "mine");

  // The next export, a workbook, deletes only the dead process's temporary; so does a text export
  // after another kill's temporary (made here by name).
  const struct {
    const char* What;
    // std::function lets two different lambdas stand in one table.
    std::function<bool()> Export;
  } exports[] = {
      {"workbook",
       [&] {
         return rprint::WriteWorkbook(R, (folder / "out.xlsx").string(), Cur(), Info(300000), Progress).Outcome ==
                rprint::TWorkbookOutcome::Written;
       }},
      {"text", [&] { return rprint::WriteTextExport(R, target, Cur(), rprint::TPrintSettings{}); }},
  };
  for (const auto& e : exports) {
    SCOPED_TRACE(e.What);
    ASSERT_TRUE(e.Export());
    // In the first pass the killed child's temporary must be gone, in the second the one made by
    // name at the end of the first. The two live ones remain both times.
    EXPECT_EQ(Temporaries(folder), (std::vector<std::string>{live[0], live[1]}));
    EXPECT_TRUE(std::filesystem::exists(folder / "out.txt.1.2.3.tmp"));
    WriteBytes(folder / (".out.txt." + std::to_string(dead) + ".9.9.tmp"), "dead");
    // Numbers that can be no process id run nothing (0 would name this process group).
    WriteBytes(folder / ".out.txt.0.9.9.tmp", "none");
    // This number does not fit into a 32-bit process id. The second pass meets both odd names, and
    // neither may appear among the temporaries.
    WriteBytes(folder / ".out.txt.12345678901.9.9.tmp", "none");
  }
  // Ended after the last export, since its temporary had to belong to a running process until
  // then.
  Kill(sleeper);
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::exists(folder / "out.xlsx"));
}
