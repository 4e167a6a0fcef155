// The main window's commands on the current result file, as a table of (bets before, command,
// bets and header after), plus their messages and which of them make an undo copy.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LotteryDM.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_QorChip.h"
#include "unt_QorResult.h"
#include "unt_ResultCmds.h"
#include "unt_UnDoList.h"

using namespace rescmd;
using TBets = std::vector<std::string>;

namespace {

// Packs up to eight words into the 32-byte header, low byte first: 1500 is 0x5DC and becomes DC 05
// 00 00. Words not given are 0, so a call may name the first three alone.
std::string Header(std::vector<int32_t> words) {
  words.resize(8);
  std::string h(32, '\0');
  for (int i = 0; i < 8; ++i) {
    // Shifting is done on the unsigned value, so the bytes of a negative word are well defined
    // too.
    const uint32_t v = static_cast<uint32_t>(words[i]);
    for (int b = 0; b < 4; ++b) h[i * 4 + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
  }
  return h;
}

// A result file with the given header words 0 to 2 and the reserved words 7, 8, 9, 10, 11.
void WriteResult(const std::string& file, const TBets& bets, int len = -1) {
  // Without a length the first bet gives it, or 0 if there is none. Tests of empty files pass one,
  // since such a file can still carry a length in its header.
  if (len < 0) len = bets.empty() ? 0 : static_cast<int>(bets[0].size());
  const int32_t n = static_cast<int32_t>(bets.size());
  // The count goes into words 0 and 1 and the length into word 2. The records follow with nothing
  // between them, so the length is the only way to tell them apart.
  std::string bytes = Header({n, n, len, 7, 8, 9, 10, 11});
  for (const auto& b : bets) bytes += b;
  WriteBytes(file, bytes);
}

// A result file taken apart. Words stays empty if the file is shorter than a header, so a
// comparison with eight words fails instead of reading past the end.
struct TResultFile {
  std::vector<int32_t> Words;
  TBets Bets;
};

TResultFile ReadResult(const std::string& file) {
  const std::string bytes = ReadBytes(file);
  TResultFile r;
  if (bytes.size() < 32) return r;
  for (int i = 0; i < 8; ++i) {
    uint32_t v = 0;
    // Goes from the high byte down to the low one, the reverse of Header.
    for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<unsigned char>(bytes[i * 4 + b]);
    r.Words.push_back(static_cast<int32_t>(v));
  }
  const std::size_t len = static_cast<std::size_t>(r.Words[2]);
  // Records are read up to the end of the file and not up to the count in the header, so a wrong
  // count shows up as a difference between the two. A length of 0 stops the loop at once, as p
  // would not advance, and an incomplete last record is left out.
  for (std::size_t p = 32; len && p + len <= bytes.size(); p += len) r.Bets.push_back(bytes.substr(p, len));
  return r;
}

// "1001", "1002", ... : bet k of a file numbered from 1.
TBets Numbered(int n) {
  TBets b;
  // The number can be read off the bet, 1007 being bet 7. Four digits hold for up to 8999 bets,
  // and the texts are already in ascending order.
  for (int k = 1; k <= n; ++k) b.push_back(std::to_string(1000 + k));
  return b;
}

TBets Pick(const TBets& all, std::initializer_list<int> numbers) {
  TBets b;
  // Numbers count from 1 as in the commands, and their order is kept, so Pick can also describe a
  // bet that moved.
  for (int k : numbers) b.push_back(all[static_cast<std::size_t>(k - 1)]);
  return b;
}

// The first list is taken by value, so the caller's own list is not extended.
TBets Cat(TBets a, const TBets& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ResultCmdsTest : public QorTest {
 protected:
  // Four positions with digits up to 9 fit the bets that Numbered makes. Tests with another bet
  // length change BaseCodeCount first.
  void SetUp() override {
    QorTest::SetUp();
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.LotteryID = 1;
    ctx.CurLotteryInfo.LotteryName = "七星彩";
    ctx.CurLotteryInfo.BaseCodeCount = 4;
    ctx.CurLotteryInfo.BaseCodeMax = 9;
  }
  const std::string& Cur() const { return QorCtx().WorkFiles.CurTZ; }

  TQorResult Result{QorCtx()};
  int Pushes = 0;
  // Stands in for the undo list: it counts the calls and answers true if there is a current file
  // to copy. The commands pass that answer on as Pushed.
  TResultCmds Cmds{QorCtx(), Result, [this] {
                     ++Pushes;
                     return std::filesystem::exists(Cur());
                   }};
};

// ---------------------------------------------------------------- the file operations

TEST_F(ResultCmdsTest, FileOperationsRewriteTheRecordsAndTheHeader) {
  const TBets ten = Numbered(10);
  struct Case {
    const char* Name;
    TBets Before;
    // Each command is a function over the object under test, so one loop can run commands with
    // different arguments.
    std::function<TCmdOutcome(TResultCmds&)> Command;
    TBets After;
    bool Pushed;
  };
  // The compact row shows the same placing with two bets: "12(34)5" gives 1235 and 1245, of which
  // the last takes place 10 and the first goes to the end. An expansion of one bet replaces the
  // old one in place and the file keeps its size.
  const Case cases[] = {
      {"delete 3 to 5", ten, [](TResultCmds& c) { return c.DeleteRange(3, 5); }, Pick(ten, {1, 2, 6, 7, 8, 9, 10}),
       true},
      {"delete the last three", ten, [](TResultCmds& c) { return c.DeleteRange(8, 10); },
       Pick(ten, {1, 2, 3, 4, 5, 6, 7}), true},
      {"delete the first", ten, [](TResultCmds& c) { return c.DeleteRange(1, 1); },
       Pick(ten, {2, 3, 4, 5, 6, 7, 8, 9, 10}), true},
      {"delete all", ten, [](TResultCmds& c) { return c.DeleteRange(1, 10); }, {}, true},
      // The third bet of the expansion takes bet 4's place, the first two go to the end.
      {"edit 4 into three bets",
       ten,
       [](TResultCmds& c) { return c.EditChip(4, "5,5,5,123"); },
       {"1001", "1002", "1003", "5553", "1005", "1006", "1007", "1008", "1009", "1010", "5551", "5552"},
       false},
      {"edit 4 into one bet",
       ten,
       [](TResultCmds& c) { return c.EditChip(4, "9,9,9,9"); },
       {"1001", "1002", "1003", "9999", "1005", "1006", "1007", "1008", "1009", "1010"},
       false},
      {"edit in compact form", ten, [](TResultCmds& c) { return c.EditChip(10, "12(34)5"); },
       Cat(Pick(ten, {1, 2, 3, 4, 5, 6, 7, 8, 9}), {"1245", "1235"}), false},
      // A position without candidates expands to nothing: the last bet moves into the place.
      {"edit the last into nothing", ten, [](TResultCmds& c) { return c.EditChip(10, "123()"); },
       Pick(ten, {1, 2, 3, 4, 5, 6, 7, 8, 9}), false},
      {"edit a middle one into nothing", ten, [](TResultCmds& c) { return c.EditChip(3, "123()"); },
       Pick(ten, {1, 2, 10, 4, 5, 6, 7, 8, 9}), false},
      {"add a compound", Numbered(3), [](TResultCmds& c) { return c.AddChips("1,2,3,45"); },
       Cat(Numbered(3), {"1234", "1235"}), false},
      {"sort",
       {"1003", "1001", "0999", "1002"},
       [](TResultCmds& c) { return c.Sort(); },
       {"0999", "1001", "1002", "1003"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The file is written anew for each case, so the commands do not build on one another.
    WriteResult(Cur(), c.Before);
    Pushes = 0;
    const TCmdOutcome out = c.Command(Cmds);
    EXPECT_TRUE(out.Ran);
    EXPECT_TRUE(out.ShowPage);
    const TResultFile r = ReadResult(Cur());
    EXPECT_EQ(r.Bets, c.After);
    const int32_t n = static_cast<int32_t>(c.After.size());
    // Both counts follow the records; L and the reserved words stay.
    EXPECT_EQ(r.Words, (std::vector<int32_t>{n, n, 4, 7, 8, 9, 10, 11}));
    // Checks that the file is really cut when bets go: after deleting three of ten it has 32 + 4 x
    // 7 = 60 bytes, with no old records behind the last one.
    EXPECT_EQ(ReadBytes(Cur()).size(), 32u + 4u * c.After.size());
    EXPECT_EQ(Pushes, c.Pushed ? 1 : 0);
    // The outcome has to agree with the counter: true where a copy was made and false for commands
    // that did not ask for one.
    EXPECT_EQ(out.Pushed, c.Pushed);
    EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();
  }
}

TEST_F(ResultCmdsTest, PagesShownAfterEachCommand) {
  struct Case {
    const char* Name;
    std::function<TCmdOutcome(TResultCmds&)> Command;
    int Page;
    bool Refresh;
  };
  const Case cases[] = {
      {"delete: the page in the edit", [](TResultCmds& c) { return c.DeleteRange(2, 2); }, 0, true},
      {"edit: the page in the edit", [](TResultCmds& c) { return c.EditChip(2, "1,1,1,1"); }, 0, true},
      {"add: the last page before", [](TResultCmds& c) { return c.AddChips("1,1,1,1"); }, 2, true},
      {"sort: page 1 only", [](TResultCmds& c) { return c.Sort(); }, 1, false},
      {"shuffle: page 1 only", [](TResultCmds& c) { return c.Shuffle(); }, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // 1500 bets take more than one page, so the page expected for adding, 2, differs from the 1 of
    // sort and shuffle.
    WriteResult(Cur(), Numbered(1500));
    const TCmdOutcome out = c.Command(Cmds);
    EXPECT_TRUE(out.ShowPage);
    EXPECT_EQ(out.Page, c.Page);
    EXPECT_EQ(out.RefreshCounts, c.Refresh);
  }
  WriteResult(Cur(), Numbered(1000));
  EXPECT_TRUE(Cmds.AddChips("1,1,1,1").SelectLastRow);
}

TEST_F(ResultCmdsTest, ShuffleKeepsEveryBet) {
  const TBets bets = Numbered(200);
  WriteResult(Cur(), bets);
  Cmds.Shuffle();
  TResultFile r = ReadResult(Cur());
  // An unchanged order is possible in principle, but with 200 different bets the chance is 1 in
  // 200 factorial.
  EXPECT_NE(r.Bets, bets);
  std::sort(r.Bets.begin(), r.Bets.end());
  // The original list is ascending, so once sorted the two are equal only if no bet was lost,
  // doubled or altered.
  EXPECT_EQ(r.Bets, bets);
  EXPECT_EQ(r.Words, (std::vector<int32_t>{200, 200, 4, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Pushes, 0);
}

TEST_F(ResultCmdsTest, AddingNeverMixesRecordLengths) {
  // An empty file (as 全部清除 leaves it, L 0) takes the length of the bets added.
  WriteResult(Cur(), {}, 0);
  EXPECT_TRUE(Cmds.AddChips("1,2,3,4").ShowPage);
  TResultFile r = ReadResult(Cur());
  EXPECT_EQ(r.Bets, TBets{"1234"});
  EXPECT_EQ(r.Words[2], 4);

  // An empty file of another length too.
  WriteResult(Cur(), {}, 7);
  Cmds.AddChips("1,2,3,4");
  // The 7 in the header has given way to the length of the added bet, while the five reserved
  // words are untouched.
  EXPECT_EQ(ReadResult(Cur()).Words, (std::vector<int32_t>{1, 1, 4, 7, 8, 9, 10, 11}));

  // A file with bets refuses another length, the file as it was.
  WriteResult(Cur(), Numbered(3));
  const std::string before = ReadBytes(Cur());
  // Too short, too long, a single bet with five digits and an open bracket: all get the same
  // message.
  for (const char* text : {"1,2,3", "1,2,3,4,5", "12345", "1(23"}) {
    SCOPED_TRACE(text);
    Prompt.Shown.clear();
    EXPECT_FALSE(Cmds.AddChips(text).ShowPage);
    // The bytes are compared, so not even the header may be rewritten by a refused command.
    EXPECT_EQ(ReadBytes(Cur()), before);
    EXPECT_EQ(Prompt.Texts(), TBets{LengthRefused});
  }
  // The same rule for an edit: a text of another length does not delete the bet.
  Prompt.Shown.clear();
  EXPECT_FALSE(Cmds.EditChip(2, "1,2,3").ShowPage);
  EXPECT_EQ(ReadBytes(Cur()), before);
  EXPECT_EQ(Prompt.Texts(), TBets{LengthRefused});
}

TEST_F(ResultCmdsTest, ExpansionBeyondTheHeaderRangeIsRefused) {
  // Ten positions match both the bet in the file and the text below, so the length is not what
  // causes the refusal.
  QorCtx().CurLotteryInfo.BaseCodeCount = 10;
  WriteResult(Cur(), {"0123456789"});
  const std::string before = ReadBytes(Cur());
  // 10^10 bets.
  const std::string all =
      "0123456789,0123456789,0123456789,0123456789,0123456789,"
      "0123456789,0123456789,0123456789,0123456789,0123456789";
  // The header holds counts in 32-bit words, which end at 2,147,483,647 if signed; 10,000,000,000
  // bets do not fit.
  EXPECT_FALSE(Cmds.AddChips(all).ShowPage);
  EXPECT_FALSE(Cmds.EditChip(1, all).ShowPage);
  EXPECT_EQ(ReadBytes(Cur()), before);
  // One message for each command, and the unchanged bytes above show that nothing was written
  // before the number was known.
  EXPECT_EQ(Prompt.Texts(), (TBets{TooManyRefused, TooManyRefused}));
}

TEST_F(ResultCmdsTest, CommandsWithoutBetsDoNothing) {
  // Missing file: adding warns as HasCurResult does, the rest stay silent.
  EXPECT_FALSE(Cmds.AddChips("1,2,3,4").Ran);
  EXPECT_EQ(Prompt.Texts(), TBets{NoResultWarning});
  // Adding has used up its warning, so the check for silence below covers the three commands that
  // follow.
  Prompt.Shown.clear();
  EXPECT_FALSE(Cmds.DeleteRange(1, 3).Ran);
  EXPECT_FALSE(Cmds.EditChip(1, "1,2,3,4").Ran);
  EXPECT_FALSE(Cmds.SaveResult(HomeFile("x.qor")).Ran);
  // None of the refused commands may create the current file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(Cur()));
  EXPECT_TRUE(Prompt.Shown.empty());

  // An empty file: deleting pushes nothing; an edit of a number beyond the file does nothing.
  WriteResult(Cur(), {}, 4);
  EXPECT_FALSE(Cmds.DeleteRange(1, 1).Ran);
  EXPECT_FALSE(Cmds.EditChip(1, "1,2,3,4").Ran);
  WriteResult(Cur(), Numbered(3));
  // Bet 4 of three does not exist, so the edit is not turned into an addition at the end.
  EXPECT_FALSE(Cmds.EditChip(4, "1,2,3,4").Ran);
  // A range that starts behind the last bet is refused before the undo copy, which is why Pushes
  // is still 0.
  EXPECT_FALSE(Cmds.DeleteRange(4, 6).Ran);
  EXPECT_EQ(ReadResult(Cur()).Bets, Numbered(3));
  EXPECT_EQ(Pushes, 0);
}

TEST_F(ResultCmdsTest, CopyPutsTheSelectionBottomUp) {
  const TBets rows = Numbered(5);
  // The last selected row comes first, and each line ends in a line break, the last one included.
  EXPECT_EQ(CopyText(Pick(rows, {2, 3, 4})), "1004\r\n1003\r\n1002\r\n");
  EXPECT_EQ(CopyText({"1234+5"}), "1234+5\r\n");
  EXPECT_EQ(CopyText({}), "");
}

TEST_F(ResultCmdsTest, ClearAllEmptiesTheFileWithoutUndo) {
  WriteResult(Cur(), Numbered(5));
  // Set beforehand, so that the false below has to come from the command.
  QorCtx().ProjModified = true;
  TQorChip chip(QorCtx());
  const TCmdOutcome out = Cmds.ClearAll(chip);
  EXPECT_TRUE(out.ClearList);
  EXPECT_FALSE(QorCtx().ProjModified);
  // Both counts drop to 0, while the length of 4 and the reserved words stay in the header.
  EXPECT_EQ(ReadResult(Cur()).Words, (std::vector<int32_t>{0, 0, 4, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Pushes, 0);
}

// ---------------------------------------------------------------- 还原

TEST_F(ResultCmdsTest, BackToACompound) {
  // Collects what the command hands back to the bet page, so an empty list means that the page was
  // left alone.
  std::vector<std::string> set;
  auto setChip = [&set](const std::string& t) { set.push_back(t); };

  WriteResult(Cur(), {"1234", "1334", "5234"});
  EXPECT_TRUE(Cmds.ResultToCompound(setChip).Ran);
  // The digits are gathered position by position: 1, 1, 5 give 15 and 2, 3, 3 give 23. The
  // compound covers 2 x 2 = 4 bets, so it also takes in 5334, which was not among the three.
  EXPECT_EQ(set, TBets{"15,23,3,4"});
  EXPECT_EQ(Prompt.LastText(), "投注结果还原完毕，结果如下：\r\n\r\n投注复式：15,23,3,4\r\n投注信息：" +
                                   Result.FormatChipCount("15,23,3,4"));

  // No bet: nothing at all, neither the frame nor a message.
  for (int len : {0, 4}) {
    set.clear();
    Prompt.Shown.clear();
    // Header only, once with length 0 and once with 4: the missing bets decide, not the length.
    WriteResult(Cur(), {}, len);
    EXPECT_FALSE(Cmds.ResultToCompound(setChip).Ran);
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(Prompt.Shown.empty());
  }
  // No file: the warning of the result class.
  std::filesystem::remove(Cur());
  // Unlike an empty file, a missing one brings a warning, though the page is left alone here as
  // well.
  EXPECT_FALSE(Cmds.ResultToCompound(setChip).Ran);
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(Prompt.Texts(), TBets{NoResultWarning});
}

// ---------------------------------------------------------------- open and save

TEST_F(ResultCmdsTest, OpenConvertsTextAndRefusesDamagedFiles) {
  WriteResult(Cur(), Numbered(2));
  // The upper-case extension has to count as text too.
  const std::string text = HomeFile("a.TXT");
  WriteBytes(text, "5678\r\n\r\n1(23)45\r\n4321\r\n");
  TCmdOutcome out = Cmds.LoadResult(text);
  EXPECT_TRUE(out.Pushed);
  EXPECT_TRUE(out.UndoEnabled);
  EXPECT_TRUE(out.ShowPage);
  EXPECT_EQ(out.Page, 1);
  EXPECT_TRUE(out.RefreshCounts);
  // A ".txt" source is converted: the compound first, then the singles.
  EXPECT_EQ(ReadResult(Cur()).Bets[0].substr(0, 7), "1(23)45");

  const std::string bin = HomeFile("b.qor");
  WriteResult(bin, Numbered(4));
  Cmds.LoadResult(bin);
  // A file in the result format is taken over byte for byte, reserved words included.
  EXPECT_EQ(ReadBytes(Cur()), ReadBytes(bin));
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();

  // A header that promises more than the file holds, or a foreign kind: refused, result kept.
  const std::string before = ReadBytes(Cur());
  // The header announces nine bets of four characters, 36 bytes, and only four follow.
  WriteBytes(HomeFile("bad.qor"), Header({9, 9, 4}) + "1234");
  WriteBytes(HomeFile("c.dat"), "1234\r\n");
  for (const char* name : {"bad.qor", "c.dat"}) {
    SCOPED_TRACE(name);
    Prompt.Shown.clear();
    out = Cmds.LoadResult(HomeFile(name));
    // The undo copy is made before the content is examined, so it exists even though the open is
    // refused.
    EXPECT_TRUE(out.Pushed);
    EXPECT_EQ(ReadBytes(Cur()), before);
    EXPECT_EQ(Prompt.Texts(), TBets{OpenFailed});
  }
  // Nothing chosen, or a file that does not exist: nothing happens.
  Pushes = 0;
  // An empty or unknown name ends the command earlier, before the copy.
  EXPECT_FALSE(Cmds.LoadResult("").Ran);
  EXPECT_FALSE(Cmds.LoadResult(HomeFile("none.qor")).Ran);
  EXPECT_EQ(Pushes, 0);
}

TEST_F(ResultCmdsTest, SaveKindFollowsTheLowerCaseExtension) {
  WriteResult(Cur(), {"1234", "5678"});
  struct Case {
    const char* Name;
    int Kind;
  };
  // Kind 1 is text and kind 2 the result format. Case does not matter, and a name without an
  // extension gets the result format.
  const Case cases[] = {{"a.txt", 1}, {"b.TXT", 1}, {"c.Txt", 1}, {"d.qor", 2}, {"e.QOR", 2}, {"f", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SaveKind(c.Name), c.Kind);
    Prompt.Shown.clear();
    const std::string target = HomeFile(c.Name);
    EXPECT_TRUE(Cmds.SaveResult(target).Ran);
    EXPECT_EQ(Prompt.Texts(), TBets{SaveDone});
    if (c.Kind == 1) {
      // The header is left out of the text, and each bet has its own line with a line break.
      EXPECT_EQ(ReadBytes(target), "1234\r\n5678\r\n");
    } else {
      const TResultFile r = ReadResult(target);
      EXPECT_EQ(r.Bets, (TBets{"1234", "5678"}));
      EXPECT_EQ(r.Words[0], 2);
    }
  }
  // A target that cannot be written is reported as a failure (after the reason).
  Prompt.Shown.clear();
  Cmds.SaveResult(HomeFile("no/such/dir/x.txt"));
  // Only the last prompt is compared, since the reason for the failure may come before it.
  EXPECT_EQ(Prompt.LastText(), SaveFailed);
  EXPECT_EQ(Prompt.Shown.back().Kind, "warning");
  // No issue is set yet, so the name consists of the lottery and the suffix; once there is an
  // issue, it goes between them.
  EXPECT_EQ(DefaultResultName(QorCtx()), "七星彩投注结果");
  QorCtx().CurIssue = "2024001";
  EXPECT_EQ(DefaultResultName(QorCtx()), "七星彩2024001投注结果");
}

TEST_F(ResultCmdsTest, SendToDiskWritesTextIntoTheProjectFolder) {
  WriteResult(Cur(), {"1234", "5678"});
  Cmds.SaveToDisk();
  // The folder already ends in a slash, so the file name can be appended directly.
  const std::string target = ProjectFolder(QorCtx()) + DiskFileName;
  EXPECT_EQ(ReadBytes(target), "1234\r\n5678\r\n");
  EXPECT_EQ(Prompt.Texts(), TBets{std::string(SaveDone) + "\r\n" + target});
  EXPECT_EQ(ProjectFolder(QorCtx()), QorCtx().WorkDir + "user/");
  QorCtx().WorkFiles.UserDir = "/somewhere/else";
  // A user folder that is set takes the place of the default below WorkDir, and the final slash is
  // added if it is missing.
  EXPECT_EQ(ProjectFolder(QorCtx()), "/somewhere/else/");
}

// ---------------------------------------------------------------- reductions

TEST_F(ResultCmdsTest, ReductionReportsWhatReallyHappened) {
  // The bets here have three digits, and the lottery has to agree with them.
  QorCtx().CurLotteryInfo.BaseCodeCount = 3;
  const TBets three = {"000", "001", "011"};
  struct Case {
    const char* Name;
    TBets Before;
    int Kind;
    // A value of -1 lets the reduction run to its end, and 1 makes the progress window cancel it.
    int CancelAfter;
    const char* Message;  // nullptr: none
    TBets After;
  };
  const Case cases[] = {
      {"done", three, 1, -1, "缩水处理前：3 注\r\n缩水处理后：2 注", {"000", "011"}},
      {"a kind without a routine", three, 5, -1, "缩水处理前：3 注\r\n缩水处理后：3 注", three},
      {"cancelled", three, 1, 1, ReduceCancelled, three},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteResult(Cur(), c.Before);
    Prompt.Shown.clear();
    Progress.CancelAfter = c.CancelAfter;
    // The cancelled state would otherwise stay on the shared progress object and stop the next
    // reduction.
    Progress.ProgressCancelled = false;
    Pushes = 0;
    TQorChip chip(QorCtx());
    const TCmdOutcome out = Cmds.Reduce(chip, c.Kind, "0##");
    // The copy is made before the reduction starts, so it exists also when the kind has no routine
    // or the user cancels.
    EXPECT_EQ(Pushes, 1);
    EXPECT_TRUE(out.UndoEnabled);
    EXPECT_TRUE(out.ShowPage);
    EXPECT_EQ(out.Page, 1);
    EXPECT_TRUE(out.RefreshCounts);
    EXPECT_EQ(Prompt.Texts(), TBets{c.Message});
    // After a cancel the file still holds all three bets: a partial reduction is not written.
    EXPECT_EQ(ReadResult(Cur()).Bets, c.After);
  }
  // Without ShowChipInfo the summary stays quiet.
  QorCtx().ShowChipInfo = false;
  // The last case in the table cancelled, so both progress fields are reset before the next run.
  Progress.CancelAfter = -1;
  Progress.ProgressCancelled = false;
  Prompt.Shown.clear();
  WriteResult(Cur(), three);
  TQorChip chip(QorCtx());
  Cmds.Reduce(chip, 1, "");
  EXPECT_TRUE(Prompt.Shown.empty());
  QorCtx().ShowChipInfo = true;

  // No bets: the message box, no undo copy, no reduction.
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists);
    std::filesystem::remove(Cur());
    // Covers a missing file first and then one with a header but no bets, which have to be
    // answered alike.
    if (exists) WriteResult(Cur(), {}, 3);
    Prompt.Shown.clear();
    Pushes = 0;
    EXPECT_FALSE(Cmds.Reduce(chip, 1, "").Ran);
    EXPECT_EQ(Prompt.Texts(), TBets{ReduceEmpty});
    EXPECT_EQ(Pushes, 0);
  }
  // A damaged file: the reason, not a count.
  WriteBytes(Cur(), Header({5, 5, 3}) + "000001");
  Prompt.Shown.clear();
  Cmds.Reduce(chip, 1, "");
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  // This word is part of the summary with the counts, so its absence shows that no result was
  // reported.
  EXPECT_EQ(Prompt.LastText().find("缩水处理"), std::string::npos);
}

// ---------------------------------------------------------------- undo copies

TEST_F(ResultCmdsTest, UndoCopiesOfOpenReductionAndDeleteOnly) {
  QorCtx().CurLotteryInfo.BaseCodeCount = 3;
  const std::string other = HomeFile("other.qor");
  WriteResult(other, {"999"});
  TQorChip chip(QorCtx());
  struct Case {
    const char* Name;
    // Some commands need the other file or the chip, which the lambdas capture by reference, so
    // the outcome is dropped and only the pushes are compared.
    std::function<void(TResultCmds&)> Command;
    bool Pushes;
  };
  const Case cases[] = {
      {"open", [&](TResultCmds& c) { c.LoadResult(other); }, true},
      {"reduction", [&](TResultCmds& c) { c.Reduce(chip, 1, ""); }, true},
      {"delete", [](TResultCmds& c) { c.DeleteRange(1, 1); }, true},
      {"edit", [](TResultCmds& c) { c.EditChip(1, "1,2,3"); }, false},
      {"add", [](TResultCmds& c) { c.AddChips("1,2,3"); }, false},
      {"sort", [](TResultCmds& c) { c.Sort(); }, false},
      {"shuffle", [](TResultCmds& c) { c.Shuffle(); }, false},
      {"clear", [&](TResultCmds& c) { c.ClearAll(chip); }, false},
      {"back to a compound", [](TResultCmds& c) { c.ResultToCompound({}); }, false},
      {"save", [&](TResultCmds& c) { c.SaveResult(HomeFile("saved.qor")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Written again for each case, since opening, deleting and clearing change what the next
    // command would find.
    WriteResult(Cur(), {"000", "001", "011"});
    Pushes = 0;
    c.Command(Cmds);
    EXPECT_EQ(Pushes, c.Pushes ? 1 : 0);
  }
}

TEST_F(ResultCmdsTest, TheUndoRingRestoresWhatADeleteRemoved) {
  TUnDoList undo(QorCtx());
  undo.SetDepth(4);
  // Here the callback is the real undo list and not the counter of the fixture, so the bytes it
  // brings back can be compared.
  TResultCmds cmds(QorCtx(), Result, [&undo] { return undo.Push(); });
  WriteResult(Cur(), Numbered(10));
  const std::string before = ReadBytes(Cur());
  // An edit makes no copy: nothing to restore.
  cmds.EditChip(1, "9,9,9,9");
  EXPECT_FALSE(undo.CanUndo());
  const std::string edited = ReadBytes(Cur());
  EXPECT_NE(edited, before);
  EXPECT_TRUE(cmds.DeleteRange(2, 9).UndoEnabled);
  // Of ten bets the first, already edited, and the last remain after deleting 2 to 9.
  EXPECT_EQ(ReadResult(Cur()).Bets, (TBets{"9999", "1010"}));
  ASSERT_TRUE(undo.CanUndo());
  undo.Undo();
  // Undo goes back to the state just before the delete. The edit stays, because it made no copy of
  // its own.
  EXPECT_EQ(ReadBytes(Cur()), edited);
}

// ---------------------------------------------------------------- statistics rebuild

class TCountingDm : public TdmLottery {
 public:
  using TdmLottery::TdmLottery;
  // Replaces the real work with a record of the call, so the test sees the arguments without any
  // statistics being built.
  void UpdateLotteryStat(int32_t lotteryID, bool rebuild) override { Calls.push_back({lotteryID, rebuild}); }
  std::vector<std::pair<int32_t, bool>> Calls;
};

TEST_F(ResultCmdsTest, StatisticsRebuildAsksFirst) {
  TCountingDm dm;
  // The answers are used in order: the first call is declined and the second accepted.
  Prompt.Answers = {mbNo, mbYes};
  EXPECT_FALSE(Cmds.RebuildDrawStat(dm).Ran);
  EXPECT_TRUE(dm.Calls.empty());
  EXPECT_TRUE(Cmds.RebuildDrawStat(dm).Ran);
  // One call in total, for the lottery set in SetUp and with the rebuild flag on.
  EXPECT_EQ(dm.Calls, (std::vector<std::pair<int32_t, bool>>{{1, true}}));
  // Two questions and one closing message, since the declined call ends after its question.
  ASSERT_EQ(Prompt.Shown.size(), 3u);
  EXPECT_EQ(Prompt.Shown[0].Text, StatQuestion);
  EXPECT_EQ(Prompt.Shown[0].Buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo));
  EXPECT_EQ(Prompt.Shown[2].Text, StatDone);
}

}  // namespace
