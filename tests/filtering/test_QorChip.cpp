/*
 * Checks how TQorChip parses and checks its settings, generates bets into the current result file
 * and reduces that file. A test first sets the shape of the lottery in the shared context, then
 * runs the chip and reads the file back byte by byte with helpers of its own, so the format is
 * checked independently of the code under test. Refused, cancelled and failed runs are compared
 * with a copy of the bytes taken beforehand, and a count of the files in the home folder shows
 * that no temporary file stayed. The scripted Progress object is shared by the runs of a test, so
 * its cancel settings carry over until they are reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_QorChip.h"

namespace {

struct TResultFile {
  std::vector<int32_t> Words;
  std::vector<std::string> Bets;
};

// Reads a result file as the format defines it: eight little-endian words, then records of word 2 bytes.
TResultFile ReadResult(const std::string& path) {
  std::string bytes = ReadBytes(path);
  TResultFile r;
  // A file too short for the header leaves both lists empty, so a comparison with expected words
  // or bets fails instead of reading past the end.
  if (bytes.size() < 32) return r;
  for (int w = 0; w < 8; ++w) {
    uint32_t u = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign extended over the
    // higher bytes. The bytes 2C 01 00 00 give 300.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[w * 4 + i])) << (8 * i);
    r.Words.push_back(static_cast<int32_t>(u));
  }
  const std::size_t len = static_cast<std::size_t>(r.Words[2]);
  // A record length of 0 must stop the loop, since the offset would never advance. An incomplete
  // last record is left out: with length 3 and 40 bytes, records start at 32 and 35, and the 2
  // bytes from 38 are ignored.
  for (std::size_t off = 32; len && off + len <= bytes.size(); off += len) r.Bets.push_back(bytes.substr(off, len));
  return r;
}

// Puts the low byte first, the reverse of what ReadResult does: 300 becomes 2C 01 00 00. The shift
// is made on the unsigned value, so a negative word keeps its bit pattern.
std::string Header(const std::vector<int32_t>& words) {
  std::string h;
  for (int32_t w : words)
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(static_cast<uint32_t>(w) >> (8 * i)));
  return h;
}

// Takes the record length from the first bet, so the bets must all be equally long. Without bets
// the length word is 0 and the file is the bare header.
void WriteResult(const std::string& path, const std::vector<std::string>& bets) {
  int32_t n = static_cast<int32_t>(bets.size());
  std::string bytes = Header({n, n, bets.empty() ? 0 : static_cast<int32_t>(bets[0].size()), 0, 0, 0, 0, 0});
  for (const auto& b : bets) bytes += b;
  WriteBytes(path, bytes);
}

std::size_t FilesIn(const std::filesystem::path& dir) {
  // The empty braces become a default constructed iterator, which is the end of a directory
  // listing. Subfolders count as entries but are not entered.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

class QorChipTest : public QorTest {
 protected:
  // Writes into the shared context that the chip works from, so it has to run before the chip is
  // used. The defaults describe a lottery without special positions and with the digits 0 to 9.
  void SetLottery(int base, int spec = 0, int lo = 0, int hi = 9, int slo = 0, int shi = 9) {
    TLotteryInfo& li = QorCtx().CurLotteryInfo;
    li.LotteryID = 1;
    li.BaseCodeCount = base;
    li.BaseCodeMin = lo;
    li.BaseCodeMax = hi;
    li.SpecCodeCount = spec;
    li.SpecCodeMin = slo;
    li.SpecCodeMax = shi;
  }
  std::string Cur() const { return QorCtx().WorkFiles.CurTZ; }
};

// The bets are listed in the order in which the file must hold them, because the test compares
// sequences and not sets.
struct GenCase {
  const char* name;
  int positions;
  const char* compound;
  const char* mode;
  const char* settings;
  const char* keepMask;  // nullptr: the default
  std::vector<std::string> bets;
};

TEST_F(QorChipTest, EveryModeWritesItsBetsInOrder) {
  // In 胆拖 the first digit of a group is the banker and the rest are drag digits: 12,34,56 has
  // bankers 1, 3 and 5, and 1-1 allows one of them per bet, which gives 146, 236 and 245. With Ynn
  // the first position uses up that one banker and takes both 1 and 2, leaving 4 and 6 for the
  // others. In 注水 the range counts digits from the compound: the complements 89 and 9 give 89 and
  // 99 for 0-0, and 0-1 adds 8 bets with the first digit from the compound and 18 with the second,
  // 28 in all.
  const std::vector<GenCase> cases = {
      {"banker and drag, one banker", 3, "12,34,56", "普通胆拖", "1-1", nullptr, {"146", "236", "245"}},
      {"a single candidate has no drag digit", 3, "1,34,56", "普通胆拖", "1-3", nullptr, {"146", "136", "145", "135"}},
      {"a kept position takes all its candidates", 3, "12,34,56", "普通胆拖", "1-1", "Ynn", {"146", "246"}},
      {"max read from two characters", 3, "12,34,56", "普通胆拖", "3-3 x", nullptr, {"135"}},
      {"min above the positions gives nothing", 3, "12,34,56", "普通胆拖", "4-5", nullptr, {}},
      {"grouped banker and drag", 3, "12,34,56", "分组胆拖", "YYn:1-1;nnY: 0 - 0 ", nullptr, {"146", "236"}},
      {"full expansion", 3, "12,3,45", "全排列", "", nullptr, {"134", "135", "234", "235"}},
      {"full expansion ignores blanks", 3, " 1 2 ,3, 45", "全排列", "", nullptr, {"134", "135", "234", "235"}},
      {"standard injection 0-0", 2, "01234567,012345678", "标准注水", "0-0", nullptr, {"89", "99"}},
      {"standard injection 0-1", 2, "01234567,012345678", "标准注水", "0-1", nullptr, {"89", "99", "09", "19", "29",
                                                                                       "39", "49", "59", "69", "79",
                                                                                       "80", "81", "82", "83", "84",
                                                                                       "85", "86", "87", "88", "90",
                                                                                       "91", "92", "93", "94", "95",
                                                                                       "96", "97", "98"}},
      {"injection without complement gives nothing", 1, "0123456789", "标准注水", "0-0", nullptr, {}},
      {"cold injection", 2, "12,34", "冷号注水", "5,#:1-1", nullptr, {"53", "54"}},
      {"cold injection 0-1", 2, "12,34", "冷号注水", "5,#:0-1", nullptr, {"13", "14", "23", "24", "53", "54"}},
      {"overlay", 3, "12,34,5", "分组叠加", "YYn:1,3,#:1-1", nullptr, {"145", "235"}},
      // Code groups stand per position: the groups of positions 2 and 3 are "3" and "5".
      {"overlay groups per position", 3, "12,34,5", "分组叠加", "nYY:#,3,5:2-2", nullptr, {"135", "235"}},
      {"overlay of two lines", 3, "12,34,5", "分组叠加", "Ynn:1,#,#:1-1;nYn:#,4,#:1-1", nullptr, {"145"}},
      {"standard overlay without lines keeps all", 2, "12,3", "标准叠加", "", nullptr, {"13", "23"}},
      {"reduction modes write nothing", 2, "12,3", "标准缩水", "", nullptr, {}},
  };
  // Cold injection 5,# offers digit 5 at the first position and nothing at the second, so 1-1
  // gives 53 and 54. An overlay line instead sifts the full expansion: YYn:1,3,#:1-1 keeps bets
  // with either 1 at the first or 3 at the second position but not both, which are 145 and 235.
  // Several lines must all hold.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLottery(c.positions);
    TQorChip chip;
    chip.Compound = c.compound;
    chip.Mode = c.mode;
    chip.Settings = c.settings;
    // A null mask leaves the chip's own default in place, which differs from setting an empty
    // mask.
    if (c.keepMask) chip.KeepMask = c.keepMask;
    // A failed ASSERT returns from the whole test, so the cases after it are not run.
    ASSERT_EQ(chip.Generate(), static_cast<int64_t>(c.bets.size())) << chip.ErrorText;
    TResultFile r = ReadResult(Cur());
    EXPECT_EQ(r.Bets, c.bets);
    EXPECT_EQ(chip.ChipCount, static_cast<int64_t>(c.bets.size()));
  }
}

TEST_F(QorChipTest, HeaderWordsAfterGenerate) {
  SetLottery(3);
  TQorChip chip;
  chip.Compound = "12,3,45";
  chip.Mode = "全排列";
  ASSERT_EQ(chip.Generate(), 4);
  EXPECT_EQ(ReadResult(Cur()).Words, (std::vector<int32_t>{4, 4, 3, 0, 0, 0, 0, 0}));
  // Two times one times two candidates make 4 bets of 3 bytes, 12 bytes behind the 32 of the
  // header.
  EXPECT_EQ(std::filesystem::file_size(Cur()), 32u + 12u);

  // Nothing produced: both counts and the record length stay 0.
  chip.Mode = "加胆缩水";
  // Zero bets is not a refusal: the result is 0 and not -1, and the earlier file is replaced by a
  // bare header, although ErrorText is set.
  ASSERT_EQ(chip.Generate(), 0);
  EXPECT_EQ(ReadResult(Cur()).Words, (std::vector<int32_t>(8, 0)));
  EXPECT_EQ(chip.ErrorText, "执行投注操作时出错或投注结果为0注！");
}

struct RefuseCase {
  const char* name;
  int positions;
  const char* compound;
  const char* mode;
  const char* settings;
  std::string text;  // a prefix of ErrorText
};

TEST_F(QorChipTest, RefusedGenerationLeavesTheEarlierFile) {
  // The header holds its counts as signed 32 bit words, so 2147483647 is the most it can state.
  // Ten positions with ten digits give 10 to the power of 10 bets. The injection case gets there
  // too: a position has 1 compound digit and 9 complement digits, and 0-10 admits every mix of
  // them.
  const std::vector<RefuseCase> cases = {
      {"empty compound", 3, "", "全排列", "", "对不起，投注复式错误！"},
      {"unknown mode", 3, "1,2,3", "自由投注", "", "执行投注操作时出错或投注结果为0注！"},
      {"fewer groups than positions", 3, "1,2", "全排列", "", "对不起，投注复式错误！"},
      {"more groups than positions", 3, "1,2,3,4", "普通胆拖", "1-1", "对不起，投注复式错误！"},
      {"no lottery loaded", 0, "1,2,3", "全排列", "", "对不起，投注复式错误！"},
      {"settings that do not convert", 3, "1,2,3", "普通胆拖", "a-2", "对不起，过滤条件设置错误或不完整！"},
      {"overlay line without codes", 3, "1,2,3", "分组叠加", "YYY:1-2", "对不起，过滤条件设置错误或不完整！"},
      {"beyond the header's count", 10,
       "0123456789,0123456789,0123456789,0123456789,0123456789,0123456789,"
       "0123456789,0123456789,0123456789,0123456789",
       "全排列", "", "对不起，投注结果共 10000000000 注，超过了结果文件所能保存的 2147483647 注！"},
      {"injection beyond the header's count", 10, "0,1,2,3,4,5,6,7,8,9", "标准注水", "0-10",
       "对不起，投注结果共 10000000000 注，超过了结果文件所能保存的 2147483647 注！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier file is laid down under a valid lottery of three positions; the shape the case
    // asks for is set only afterwards.
    SetLottery(3);
    WriteResult(Cur(), {"111", "222"});
    const std::string before = ReadBytes(Cur());
    SetLottery(c.positions);
    TQorChip chip;
    chip.Compound = c.compound;
    chip.Mode = c.mode;
    chip.Settings = c.settings;
    EXPECT_EQ(chip.Generate(), -1);
    EXPECT_EQ(chip.ErrorText, c.text);
    EXPECT_EQ(ReadBytes(Cur()), before);
    // The one remaining file is the result file itself.
    EXPECT_EQ(FilesIn(Home()), 1u) << "a temporary file was left";
  }
}

struct CheckCase {
  const char* name;
  const char* mode;
  const char* settings;
  bool ok;
  std::string text;
};

TEST_F(QorChipTest, CheckSettingsRefusals) {
  SetLottery(3);
  const std::string settingsError = "对不起，过滤条件设置错误或不完整！";
  // The compound has three groups, so the cold setting 7,8 is refused for having two. In 7,4,9 the
  // 4 also stands in the second compound group 34, and the message shows the cold groups without
  // the range after the colon. A # marks a position without cold digits and cannot overlap.
  const std::vector<CheckCase> cases = {
      {"grouped overlay needs settings", "分组叠加", "", false, settingsError},
      {"grouped banker needs settings", "分组胆拖", "", false, settingsError},
      {"cold injection needs settings", "冷号注水", "", false, settingsError},
      {"standard injection needs settings", "标准注水", "", false, settingsError},
      {"full expansion needs none", "全排列", "", true, ""},
      {"standard overlay needs none", "标准叠加", "", true, ""},
      {"banker range without dash", "普通胆拖", "13", false, settingsError},
      {"banker range not a number", "普通胆拖", "1-x", false, settingsError},
      {"banker range empty", "普通胆拖", "", false, settingsError},
      {"grouped banker line without colon", "分组胆拖", "YYn1-2", false, settingsError},
      {"grouped banker good", "分组胆拖", "YYn:1-2;nnY:0-1", true, ""},
      {"injection good", "标准注水", "2-3", true, ""},
      {"cold without colon", "冷号注水", "7,8,9", false, settingsError},
      {"cold of another number of positions", "冷号注水", "7,8:0-1", false, settingsError},
      {"cold good", "冷号注水", "7,#,9:0-2", true, ""},
      {"cold overlapping the compound", "冷号注水", "7,4,9:0-2", false,
       "对不起，所选冷号不能包含投注复式中的投注结果！\r\n\r\n投注复式: 12,34,56\r\n冷号复式: 7,4,9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TQorChip chip;
    chip.Compound = "12,34,56";
    chip.Mode = c.mode;
    chip.Settings = c.settings;
    EXPECT_EQ(chip.CheckSettings(), c.ok);
    // An accepted setting must leave the error text empty, not merely return true.
    EXPECT_EQ(chip.ErrorText, c.text);
  }
}

TEST_F(QorChipTest, ParseCompoundAndDefaults) {
  SetLottery(3, 1);
  TQorChip chip;
  EXPECT_EQ(chip.KeepMask, "nnnnnnnnnnnnnn");
  EXPECT_EQ(chip.ResultFile, Cur());
  // An empty group between commas stays as an empty position, but the trailing comma does not open
  // another one: 12,,3,4, gives four groups and not five.
  chip.ParseCompound("12,,3,4,");
  EXPECT_EQ(chip.ChipText, "12,,3,4,");
  EXPECT_EQ(chip.Positions, (std::vector<std::string>{"12", "", "3", "4"}));
  EXPECT_EQ(chip.PosCount, 4);

  chip.Issue = "2024001";
  chip.Compound = "1,2,3,4";
  chip.Mode = "全排列";
  chip.Settings = "x";
  // Init clears the mode, the settings and the parsed text but keeps the issue and the compound,
  // so a caller may fill those two in beforehand.
  chip.Init();
  EXPECT_EQ(chip.Mode, "");
  EXPECT_EQ(chip.Settings, "");
  EXPECT_EQ(chip.ChipText, "");
  EXPECT_EQ(chip.Issue, "2024001");
  EXPECT_EQ(chip.Compound, "1,2,3,4");
}

TEST_F(QorChipTest, BetSettingsSection) {
  const std::string path = HomeFile("proj.chp");
  // The file starts with a foreign section in GBK, which shows that saving adds the bet section
  // and leaves the other keys alone.
  WriteBytes(path, gbk::fromUtf8("[过滤]\r\nA=1\r\n"));
  TQorChip chip;
  chip.Issue = "2024050";
  chip.Compound = "12,3,45";
  chip.Mode = "冷号注水";
  chip.Settings = "7,8,9:0-2";
  chip.KeepMask = "YnY";
  chip.ChipType = 3;
  chip.PosCodes = "1234";
  chip.SaveToFile(path);

  TExtIniFile ini(path);
  std::vector<std::string> keys;
  ini.ReadSection("投注", keys);
  // The order of the keys is part of what is checked, as the lists are compared element by
  // element.
  EXPECT_EQ(keys, (std::vector<std::string>{"彩票期号", "投注复式", "投注方式", "投注设置", "复式保留", "投注类型",
                                            "位势号码"}));
  EXPECT_EQ(ini.ReadString("过滤", "A", ""), "1");
  EXPECT_EQ(ini.ReadString("投注", "投注类型", ""), "3");

  TQorChip back;
  back.LoadFromFile(path);
  EXPECT_EQ(back.Issue, "2024050");
  EXPECT_EQ(back.Compound, "12,3,45");
  EXPECT_EQ(back.Mode, "冷号注水");
  EXPECT_EQ(back.Settings, "7,8,9:0-2");
  EXPECT_EQ(back.KeepMask, "YnY");
  EXPECT_EQ(back.ChipType, 3);
  EXPECT_EQ(back.PosCodes, "1234");

  // Missing keys read as empty, the type as 0.
  WriteBytes(path, gbk::fromUtf8("[投注]\r\n投注方式=全排列\r\n"));
  // Loads into an object that still holds the values of the first load, so the empty results show
  // that missing keys overwrite old values instead of leaving them.
  back.LoadFromFile(path);
  EXPECT_EQ(back.Mode, "全排列");
  EXPECT_EQ(back.Issue, "");
  EXPECT_EQ(back.KeepMask, "");
  EXPECT_EQ(back.ChipType, 0);
}

TEST_F(QorChipTest, ClearResultFileKeepsTheOtherWords) {
  SetLottery(3);
  // The odd values 7 and 9 in the other words show that only the two counts are set to 0. The bets
  // are cut off, so the file ends after the header.
  WriteBytes(Cur(), Header({2, 2, 3, 7, 0, 0, 0, 9}) + "123456");
  TQorChip chip;
  chip.ClearResultFile();
  EXPECT_EQ(ReadBytes(Cur()), Header({0, 0, 3, 7, 0, 0, 0, 9}));
}

TEST_F(QorChipTest, RandomCompoundStaysInTheRanges) {
  SetLottery(5, 1, 1, 5, 0, 1);
  TQorChip chip;
  // A fixed seed makes the run repeatable, which the checks on the largest groups below depend on.
  chip.SetRandomSeed(42);
  // A group is drawn as often as its range has digits, so now and then it holds all of them.
  std::size_t largestBase = 0, largestSpecial = 0;
  // With even draws, five picks from five digits hold all of them in 120 of 3125 cases, about 4
  // percent. Fifty runs with five base groups give 250 tries, so a full group is expected several
  // times.
  for (int run = 0; run < 50; ++run) {
    std::string text;
    chip.RandomCompound(text);
    std::vector<std::string> groups;
    std::string g;
    // The added comma closes the last group, which would otherwise never be pushed.
    for (char c : text + ",") {
      if (c == ',') {
        groups.push_back(g);
        g.clear();
      } else {
        g.push_back(c);
      }
    }
    ASSERT_EQ(groups.size(), 6u) << text;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const char lo = i < 5 ? '1' : '0', hi = i < 5 ? '5' : '1';
      EXPECT_FALSE(groups[i].empty()) << text;
      for (char c : groups[i]) EXPECT_TRUE(c >= lo && c <= hi) << text;
      // A set drops repeats, so equal sizes mean that no digit occurs twice in the group.
      EXPECT_EQ(std::set<char>(groups[i].begin(), groups[i].end()).size(), groups[i].size()) << text;
      std::size_t& largest = i < 5 ? largestBase : largestSpecial;
      largest = std::max(largest, groups[i].size());
    }
  }
  EXPECT_EQ(largestBase, 5u);
  EXPECT_EQ(largestSpecial, 2u);
  // An empty special range still gives the special position a digit of its own.
  SetLottery(2, 1, 0, 9, 3, 2);
  std::string text;
  // The special range runs from 3 down to 2 and so holds no digit; the lower bound 3 is used.
  chip.RandomCompound(text);
  EXPECT_EQ(text.substr(text.rfind(',') + 1), "3");
}

TEST_F(QorChipTest, CoverReduceExample) {
  SetLottery(3);
  WriteResult(Cur(), {"000", "001", "011"});
  TQorChip chip;
  // 001 differs from 000 in one place and is dropped, while 011 differs in two and stays. This is
  // not the smallest cover, as 001 alone lies within one place of all three, so the test fixes
  // which bets are chosen and not just how many.
  EXPECT_EQ(chip.ReduceResult(1, "0##"), 2);
  EXPECT_EQ(chip.ReduceState(), TReduceState::Done);
  TResultFile r = ReadResult(Cur());
  EXPECT_EQ(r.Bets, (std::vector<std::string>{"000", "011"}));
  EXPECT_EQ(r.Words, (std::vector<int32_t>{2, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Progress.Info, "正在处理投注结果，请稍等 ...");
  EXPECT_EQ(Progress.Max, 1);
}

TEST_F(QorChipTest, RunReduceExample) {
  SetLottery(3);
  WriteResult(Cur(), {"123", "124", "523"});
  TQorChip chip;
  // 12 of 123 reappears at the same place in 124, which is kept in its stead; 523 has no partner.
  EXPECT_EQ(chip.ReduceResult(81, ""), 2);
  EXPECT_EQ(ReadResult(Cur()).Bets, (std::vector<std::string>{"124", "523"}));
}

// Bets kept and dropped from the file and, for each dropped bet, the promise of its routine.
void CheckCover(const std::vector<std::string>& all, const std::vector<std::string>& kept, int k) {
  // A kept bet is at distance 0 from itself, so the loop may run over all bets without sorting out
  // the dropped ones first.
  for (const auto& b : all) {
    bool covered = false;
    for (const auto& c : kept) {
      int d = 0;
      // The comparison yields 0 or 1, so d ends as the number of differing positions.
      for (std::size_t i = 0; i < b.size(); ++i) d += b[i] != c[i];
      covered = covered || d <= k;
    }
    EXPECT_TRUE(covered) << b;
  }
}

// For each window of p - a digits in a dropped bet, some piece of p - b digits inside it must
// stand at the same place in a kept bet. With p = 5, kind 81 passes a = 0 and b = 1: there is one
// window, and either of its two pieces of 4 digits will do. Kind 11 passes 1 and 1: there are two
// windows of 4 digits, and both must be found.
void CheckRuns(const std::vector<std::string>& all, const std::vector<std::string>& kept, int a, int b) {
  const int p = static_cast<int>(all[0].size()), l1 = p - a, l2 = p - b;
  // Taking the kept bets out one copy at a time leaves the dropped ones, and a bet written more
  // often than it was read fails the lookup.
  std::multiset<std::string> rest(all.begin(), all.end());
  for (const auto& x : kept) {
    auto it = rest.find(x);
    ASSERT_NE(it, rest.end()) << "kept twice or never there: " << x;
    rest.erase(it);
  }
  // find gives the first occurrence, so a piece that also occurs earlier in the bet does not
  // count: 11 at place 1 of 111 is found at 0.
  auto firstAt = [&](const std::string& piece, const std::string& x, int at) {
    return x.find(piece) == static_cast<std::size_t>(at);
  };
  for (const auto& d : rest) {
    for (int s = 0; s <= a; ++s) {
      bool found = false;
      for (int t = 0; t <= l1 - l2 && !found; ++t)
        for (const auto& x : kept) found = found || firstAt(d.substr(s + t, l2), x, s + t);
      EXPECT_TRUE(found) << d << " window " << s;
    }
  }
}

TEST_F(QorChipTest, ReductionsKeepTheirPromiseOnRandomFiles) {
  SetLottery(5);
  std::mt19937 rng(7);
  for (int kind : {1, 2, 81, 82, 11, 22}) {
    SCOPED_TRACE(kind);
    std::set<std::string> unique;
    // Draws until there are 400 different bets out of the 1024 that five digits from 0 to 3 allow.
    // That is dense enough for near neighbours, so a reduction has something to drop.
    while (unique.size() < 400) {
      std::string b;
      for (int i = 0; i < 5; ++i) b.push_back(static_cast<char>('0' + rng() % 4));
      unique.insert(b);
    }
    std::vector<std::string> all(unique.begin(), unique.end());
    // The set delivers its bets sorted; shuffling gives the routines an unsorted file. The
    // standard does not fix the order that shuffle produces, so the checks rest on the promise and
    // not on certain bets.
    std::shuffle(all.begin(), all.end(), rng);
    WriteResult(Cur(), all);
    TQorChip chip;
    int32_t n = chip.ReduceResult(kind, "");
    std::vector<std::string> kept = ReadResult(Cur()).Bets;
    ASSERT_EQ(n, static_cast<int32_t>(kept.size()));
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 400);
    // The number of the kind carries the parameter: 1 and 2 are the distance itself, 81 and 82
    // hold it above 80, and 11 and 22 repeat it as both digits.
    if (kind < 10)
      CheckCover(all, kept, kind);
    else if (kind > 80)
      CheckRuns(all, kept, 0, kind - 80);
    else
      CheckRuns(all, kept, kind / 11, kind / 11);
  }
}

TEST_F(QorChipTest, ReduceResultTellsItsOutcomes) {
  SetLottery(3);
  TQorChip chip;
  // No file.
  EXPECT_EQ(chip.ReduceResult(1, ""), -1);
  EXPECT_EQ(chip.ReduceState(), TReduceState::Failed);

  // A file with no bets returns -1 just as a missing file does, so only ReduceState tells the two
  // apart.
  WriteResult(Cur(), {});
  EXPECT_EQ(chip.ReduceResult(1, ""), -1);
  EXPECT_EQ(chip.ReduceState(), TReduceState::Empty);

  WriteResult(Cur(), {"000", "001", "011"});
  const std::string before = ReadBytes(Cur());
  // Here 0 means that nothing was done and not that no bets are left; the state Unchanged makes
  // the difference.
  EXPECT_EQ(chip.ReduceResult(5, ""), 0);
  EXPECT_EQ(chip.ReduceState(), TReduceState::Unchanged);
  EXPECT_EQ(ReadBytes(Cur()), before);

  for (int kind : {1, 81, 11}) {
    Progress.CancelAfter = 1;
    // The flag stays set from the round before, so it is cleared to let each kind meet its own
    // cancel.
    Progress.ProgressCancelled = false;
    EXPECT_EQ(chip.ReduceResult(kind, ""), -1);
    EXPECT_EQ(chip.ReduceState(), TReduceState::Cancelled);
    EXPECT_EQ(ReadBytes(Cur()), before);
  }

  // A header promising more records than the file holds.
  WriteBytes(Cur(), Header({5, 5, 3, 0, 0, 0, 0, 0}) + "000001");
  const std::string damaged = ReadBytes(Cur());
  EXPECT_EQ(chip.ReduceResult(1, ""), -1);
  EXPECT_EQ(chip.ReduceState(), TReduceState::Failed);
  EXPECT_FALSE(chip.ErrorText.empty());
  EXPECT_EQ(ReadBytes(Cur()), damaged);
  EXPECT_EQ(FilesIn(Home()), 1u);
}

TEST_F(QorChipTest, ReductionsRewriteTheWholeFile) {
  SetLottery(3);
  std::mt19937 rng(12);
  std::vector<std::string> bets;
  // 900 draws from 900 values will hold repeats, which is why the check below uses a multiset and
  // not a set.
  for (int i = 0; i < 900; ++i) bets.push_back(std::to_string(100 + rng() % 900));
  // With length 4 the records are one character longer than the three positions of the lottery.
  // The padding shows that whole records are copied with the length from the file, not that of the
  // lottery.
  auto file = [&](int len) {
    // Stale reserved words and counts that say nothing of what stays.
    std::string bytes = Header({900, 900, len, 7, 7, 7, 7, 7});
    for (const auto& b : bets) bytes += b + std::string(static_cast<std::size_t>(len) - 3, '9');
    return bytes;
  };
  for (int kind : {1, 2, 3, 4, 81, 82, 83, 11, 22, 33}) {
    for (int len : {3, 4}) {
      SCOPED_TRACE(std::to_string(kind) + " len " + std::to_string(len));
      WriteBytes(Cur(), file(len));
      TQorChip chip;
      const int32_t n = chip.ReduceResult(kind, "");
      ASSERT_EQ(chip.ReduceState(), TReduceState::Done);
      const std::string bytes = ReadBytes(Cur());
      // Counts, the record length of the records read, zeros; then every kept record whole.
      EXPECT_EQ(bytes.substr(0, 32), Header({n, n, len, 0, 0, 0, 0, 0}));
      ASSERT_EQ(bytes.size(), 32u + static_cast<std::size_t>(n) * static_cast<std::size_t>(len));
      EXPECT_GT(n, 0);
      EXPECT_LE(n, 900);
      std::multiset<std::string> rest;
      for (const auto& b : bets) rest.insert(b + std::string(static_cast<std::size_t>(len) - 3, '9'));
      for (int32_t i = 0; i < n; ++i) {
        // Each record read back uses up one copy of its bet, so a record cut short, shifted or
        // written too often is not found.
        auto it = rest.find(bytes.substr(32 + static_cast<std::size_t>(i) * len, static_cast<std::size_t>(len)));
        ASSERT_NE(it, rest.end()) << "record " << i;
        rest.erase(it);
      }
      EXPECT_EQ(FilesIn(Home()), 1u);
    }
  }
  // A file without bets: -1 from every routine, the file as it was.
  WriteResult(Cur(), {});
  const std::string empty = ReadBytes(Cur());
  for (int kind : {1, 4, 81, 83, 11, 33}) {
    SCOPED_TRACE(kind);
    TQorChip chip;
    EXPECT_EQ(chip.ReduceResult(kind, ""), -1);
    EXPECT_EQ(chip.ReduceState(), TReduceState::Empty);
    EXPECT_EQ(ReadBytes(Cur()), empty);
  }
  // A cancel at the second report, after 200 rounds or bets, leaves the file as it was.
  SetLottery(5);
  bets.clear();
  for (int i = 0; i < 3000; ++i) bets.push_back(std::to_string(10000 + rng() % 90000));
  WriteResult(Cur(), bets);
  const std::string before = ReadBytes(Cur());
  for (int kind : {1, 81, 11}) {
    SCOPED_TRACE(kind);
    // A fresh object drops the cancel flag and the positions of the kind before, so the last
    // position checked below belongs to this run.
    Progress = TScriptedProgress();
    Progress.CancelAfter = 2;
    TQorChip chip;
    EXPECT_EQ(chip.ReduceResult(kind, ""), -1);
    EXPECT_EQ(chip.ReduceState(), TReduceState::Cancelled);
    EXPECT_GE(Progress.Positions.back(), 201);
    EXPECT_EQ(ReadBytes(Cur()), before);
    EXPECT_EQ(FilesIn(Home()), 1u);
  }
}

// Ten digits at seven positions make 10000000 bets, enough work for a cancel to arrive in the
// middle.
const char* const AllDigits7 = "0123456789,0123456789,0123456789,0123456789,0123456789,0123456789,0123456789";

TEST_F(QorChipTest, FullSpaceOfSevenPositionsInOdometerOrder) {
  SetLottery(7);
  TQorChip chip;
  chip.Compound = AllDigits7;
  chip.Mode = "全排列";
  ASSERT_EQ(chip.Generate(), 10000000);
  const std::string bytes = ReadBytes(Cur());
  // Checked before the loop, which reads 7 bytes per record straight from the buffer and would run
  // past the end of a shorter file.
  ASSERT_EQ(bytes.size(), 32u + 70000000u);
  EXPECT_EQ(bytes.substr(0, 32), Header({10000000, 10000000, 7, 0, 0, 0, 0, 0}));
  char expect[8] = "0000000";
  std::size_t bad = 0;
  for (std::size_t k = 0; k < 10000000; ++k) {
    // Only the first five mismatches are reported, but bad goes on counting, so a wholly wrong
    // file does not print millions of lines.
    if (std::memcmp(bytes.data() + 32 + k * 7, expect, 7) != 0 && bad++ < 5) ADD_FAILURE() << "record " << k;
    // Counts up like an odometer: the rightmost digit is raised, and only one that passes 9 is set
    // to 0 and carries to the left. From 0000199 two digits roll over and the third stops the loop
    // at 0000200.
    for (int i = 6; i >= 0 && ++expect[i] > '9'; --i) expect[i] = '0';
  }
  EXPECT_EQ(bad, 0u);
}

TEST_F(QorChipTest, CancelledGenerationLeavesTheEarlierFile) {
  SetLottery(7);
  TQorChip chip;
  chip.Compound = "1,2,3,4,5,6,78";
  chip.Mode = "全排列";
  ASSERT_EQ(chip.Generate(), 2);
  const std::string before = ReadBytes(Cur());
  // The three settings all span the full space: the injection has no complement digits, so 7-7
  // takes every position from the compound, and the overlay has no lines to sift with.
  const std::vector<std::pair<const char*, const char*>> runs = {{"全排列", ""}, {"标准注水", "7-7"}, {"标准叠加", ""}};
  for (const auto& [mode, settings] : runs) {
    SCOPED_TRACE(mode);
    Progress.ProgressCancelled = false;
    Progress.CancelAfter = 3;
    chip.Compound = AllDigits7;
    chip.Mode = mode;
    chip.Settings = settings;
    EXPECT_EQ(chip.Generate(), -1);
    EXPECT_EQ(chip.ErrorText, "投注操作被用户取消！");
    EXPECT_EQ(ReadBytes(Cur()), before);
    EXPECT_EQ(FilesIn(Home()), 1u);
  }
  // A cancel flag still set from an earlier run does not cancel the next one.
  chip.Mode = "全排列";
  chip.Compound = "1,2,3,4,5,6,78";
  // Makes sure the flag really is still set, since the next call would prove nothing otherwise.
  EXPECT_TRUE(Progress.Cancelled());
  EXPECT_EQ(chip.Generate(), 2);
}

}  // namespace
