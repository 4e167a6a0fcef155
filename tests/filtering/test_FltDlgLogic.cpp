// The condition state behind the filter dialogs: tolerance lines, range texts, .flt files,
// the import question, the list position text and the simulate test.
#include <memory>

#include "filter_test_kinds.h"
#include "qor_test.h"
#include "unt_FltDlgLogic.h"
#include "unt_Gbk.h"

namespace {

using qor::TFltCondState;
using qor::TSimulateResult;

// Checks the logic behind the filter dialogs without opening a window. A condition travels as
// text: TFltCondState puts the tolerance lines before the kind's own lines, FltFileText joins them
// into one line for a .flt file, and loading takes the tolerance lines off again. The simulate
// tests run condition lines one by one against a bet and judge the sum of the violations by the
// tolerance. This fixture serves the tests that need settings, prompts or files; the others work
// on plain values.
class FltDlgLogicTest : public QorTest {};

// Drops every bet outright.
class TDropAllFilter : public TSupFilter {
 public:
  // A condition that does not parse still fails here, before the constant value comes into play.
  bool Prepare() override { return ParseFilterStr(); }
  int32_t GetValue(std::string_view) override { return FilterDropAll; }
};

// The order is fixed: E, then S, then the kind's lines unchanged. Switching a tolerance off drops
// its line though its bounds stay set, and a fresh state has both off.
TEST(FltCondState, GetConditionWritesTheToleranceLinesFirst) {
  TFltCondState s;
  s.ErrOn = true;
  s.ErrMin = 1;
  s.ErrMax = 2;
  EXPECT_EQ(s.GetCondition("K|YYnnnnn:1-3\r\n"), "E|1-2\r\nK|YYnnnnn:1-3\r\n");
  s.SupOn = true;
  s.SupMin = 0;
  s.SupMax = 3;
  EXPECT_EQ(s.GetCondition("K|1\r\n"), "E|1-2\r\nS|0-3\r\nK|1\r\n");
  // An S line without an E line is kept.
  s.ErrOn = false;
  EXPECT_EQ(s.GetCondition("K|1\r\n"), "S|0-3\r\nK|1\r\n");
  EXPECT_EQ(TFltCondState().GetCondition("D|5\r\n"), "D|5\r\n");
}

// Tolerance lines are recognised at the head of the text; after K|1 an E line stays in the rest.
// Lines may be parted by CR LF, a semicolon, or a semicolon and character 7, and small letters are
// accepted. A missing line switches its tolerance off but leaves its bounds, hence the 7-8 and 5-6
// among the expected values.
TEST(FltCondState, LoadConditionTakesTheToleranceLinesOff) {
  struct Case {
    const char* text;
    bool errOn;
    int errMin, errMax;
    bool supOn;
    int supMin, supMax;
    const char* rest;
  };
  // The state starts at E 7-8 and S 5-6 so that untouched bounds show.
  const Case cases[] = {
      {"E|1-2;K|YYnnnnn:1-3", true, 1, 2, false, 5, 6, "K|YYnnnnn:1-3"},
      {"E|1-2\r\nK|1\r\nK|2\r\n", true, 1, 2, false, 5, 6, "K|1\r\nK|2\r\n"},
      {"S|0-3", false, 7, 8, true, 0, 3, ""},
      {"S|0-3\r\nK|1\r\n", false, 7, 8, true, 0, 3, "K|1\r\n"},
      {"E|0-1\r\nS|2-4\r\nD|9\r\n", true, 0, 1, true, 2, 4, "D|9\r\n"},
      {"e|3-4;\x07s|1-1;\x07K|1", true, 3, 4, true, 1, 1, "K|1"},  // the plan files' one-line form
      {"K|1\r\nE|1-2\r\n", false, 7, 8, false, 5, 6, "K|1\r\nE|1-2\r\n"},
      {"E|1-x\r\nK|1", false, 7, 8, false, 5, 6, "E|1-x\r\nK|1"},  // no range: a line of the kind
  };
  for (const Case& c : cases) {
    TFltCondState s{true, 7, 8, true, 5, 6};
    // The preset text shows that rest is overwritten even when nothing remains, as for S|0-3.
    std::string rest = "unchanged";
    ASSERT_TRUE(s.LoadCondition(c.text, rest)) << c.text;
    EXPECT_EQ(s.ErrOn, c.errOn) << c.text;
    EXPECT_EQ(s.ErrMin, c.errMin) << c.text;
    EXPECT_EQ(s.ErrMax, c.errMax) << c.text;
    EXPECT_EQ(s.SupOn, c.supOn) << c.text;
    EXPECT_EQ(s.SupMin, c.supMin) << c.text;
    EXPECT_EQ(s.SupMax, c.supMax) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

// Blank text is refused as a whole and leaves the switches on, unlike a text that merely lacks
// tolerance lines, which turns them off.
TEST(FltCondState, EmptyTextChangesNothing) {
  for (const char* text : {"", "  \r\n"}) {
    TFltCondState s{true, 1, 2, true, 3, 4};
    std::string rest = "unchanged";
    EXPECT_FALSE(s.LoadCondition(text, rest));
    EXPECT_TRUE(s.ErrOn && s.SupOn);
    EXPECT_EQ(s.ErrMax, 2);
    EXPECT_EQ(rest, "unchanged");
  }
}

TEST(FltCondState, SavedConditionLoadsBackTheSame) {
  TFltCondState s{true, 1, 2, true, 0, 3};
  const std::string saved = qor::FltFileText(s.GetCondition("K|1:2-3\r\nD|4\r\n"));
  // Each CR LF becomes a semicolon, the last one included, so the whole condition fits on one line
  // of the file.
  EXPECT_EQ(saved, "E|1-2;S|0-3;K|1:2-3;D|4;");
  TFltCondState back;
  std::string rest;
  ASSERT_TRUE(back.LoadCondition(saved, rest));
  EXPECT_TRUE(back.ErrOn && back.SupOn);
  EXPECT_EQ(back.ErrMax, 2);
  EXPECT_EQ(back.SupMax, 3);
  // Loading does not turn the semicolons of the saved form back into line ends.
  EXPECT_EQ(rest, "K|1:2-3;D|4;");
}

TEST(RangeText, ParsesOneOrTwoNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int lower, upper;
  };
  // One number sets both bounds. Of 12345678901 the first ten digits are taken, giving 1234567890,
  // which still fits int32_t. A leading minus is not read as a sign, so -5 is no range.
  const Case cases[] = {
      {"2-5", true, 2, 5},    {"7", true, 7, 7},      {" 3 - 12 ", true, 3, 12}, {"0-12345678901", true, 0, 1234567890},
      {"", false, -1, -1},    {"a-5", false, -1, -1}, {"2-", false, -1, -1},     {"-5", false, -1, -1},
      {"1-x", false, -1, -1},
  };
  for (const Case& c : cases) {
    // No valid text yields -1, so finding it afterwards shows that a failed parse leaves both
    // outputs untouched.
    int32_t lo = -1;
    int32_t hi = -1;
    EXPECT_EQ(qor::ParseRangeText(c.text, lo, hi), c.ok) << c.text;
    EXPECT_EQ(lo, c.lower) << c.text;
    EXPECT_EQ(hi, c.upper) << c.text;
  }
}

// The index counts from 0 and is shown from 1, so -1 comes out as position 0 whatever the count.
TEST(FltCountInfo, ShowsPositionAndCount) {
  EXPECT_EQ(qor::FltCountInfo(2, 5), "当前序号/总数：3/5");
  EXPECT_EQ(qor::FltCountInfo(-1, 0), "当前序号/总数：0/0");
  EXPECT_EQ(qor::FltCountInfo(-1, 4), "当前序号/总数：0/4");
}

TEST_F(FltDlgLogicTest, ClearFlt4LoadDecidesOrAsks) {
  TExtIniFile& ini = QorCtx().Ini();
  ini.WriteInteger("SYSTEM", "ClearFlt4Load", 1);
  EXPECT_TRUE(qor::AskClearBeforeLoad(QorCtx()));
  ini.WriteInteger("SYSTEM", "ClearFlt4Load", 2);
  EXPECT_FALSE(qor::AskClearBeforeLoad(QorCtx()));
  EXPECT_TRUE(Prompt.Shown.empty());

  for (int other : {0, 3}) {
    ini.WriteInteger("SYSTEM", "ClearFlt4Load", other);
    // The answers are used up in order, so the first call returns true and the second false. Two
    // settings with two calls each make the four questions counted below.
    Prompt.Answers = {mbYes, mbNo};
    EXPECT_TRUE(qor::AskClearBeforeLoad(QorCtx()));
    EXPECT_FALSE(qor::AskClearBeforeLoad(QorCtx()));
  }
  ASSERT_EQ(Prompt.Shown.size(), 4u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "question");
  EXPECT_EQ(Prompt.Shown[0].Text, "导入文件前需要先清空原有数据吗？");
  EXPECT_EQ(Prompt.Shown[0].Buttons, mbYes | mbNo);
}

TEST_F(FltDlgLogicTest, FltFileHoldsOneLinePerCaptionInItsSection) {
  const std::string file = HomeFile("plan.flt");
  // The S members keep their defaults, which are off, so the saved entry has no S part.
  TFltCondState s{true, 1, 2};
  ASSERT_TRUE(qor::WriteFltFile(file, "号码和值过滤", qor::FltFileText(s.GetCondition("K|YYYYYYY:10-20\r\n"))));
  ASSERT_TRUE(qor::WriteFltFile(file, "断点过滤", "D|1"));
  // Raw bytes are compared because the file holds GBK while the literals here are UTF-8. The
  // second write joined the existing section and kept the first entry.
  EXPECT_EQ(ReadBytes(file), gbk::fromUtf8("[过滤]\r\n号码和值过滤=E|1-2;K|YYYYYYY:10-20;\r\n断点过滤=D|1\r\n"));
  EXPECT_EQ(qor::ReadFltFile(file, "号码和值过滤"), "E|1-2;K|YYYYYYY:10-20;");
  // A missing caption and a missing file both read as empty text, so a caller cannot tell them
  // apart.
  EXPECT_EQ(qor::ReadFltFile(file, "未保存过滤"), "");
  EXPECT_EQ(qor::ReadFltFile(HomeFile("missing.flt"), "号码和值过滤"), "");
  // Missing folders are not created; the write reports failure.
  EXPECT_FALSE(qor::WriteFltFile(HomeFile("no/such/folder/plan.flt"), "号码和值过滤", "D|1"));
}

// The plus sign is removed and the digits are then cut to the base count: 1234567+8 gives eight
// digits for 8 but loses the last one for 7. A count of 0 means no cut.
TEST(HisDrawToChip, KeepsEveryBaseDigit) {
  EXPECT_EQ(qor::HisDrawToChip("1234567", 7), "1234567");
  EXPECT_EQ(qor::HisDrawToChip("123456+7", 7), "1234567");
  EXPECT_EQ(qor::HisDrawToChip("1234567+8", 8), "12345678");
  EXPECT_EQ(qor::HisDrawToChip("1234567+8", 7), "1234567");
  EXPECT_EQ(qor::HisDrawToChip("12345678", 0), "12345678");
}

TEST(ResultStatName, MapsThreeCaptions) {
  EXPECT_EQ(qor::ResultStatName("连续号码过滤"), "最大号码连续");
  EXPECT_EQ(qor::ResultStatName("号码和值过滤"), "号码和值");
  EXPECT_EQ(qor::ResultStatName("断点过滤"), "断点数");
  EXPECT_EQ(qor::ResultStatName("奇偶过滤"), "奇偶过滤");
}

TEST(Simulate, CountsEveryLineAndJudgesWithTheOwnTolerance) {
  TDigitFilter f;
  // 1234567 holds 1 and 2, not 8 or 9: two of three lines violated.
  const std::string lines = "D|1\r\nD|89\r\nD|2\r\n";
  // The lines count 1 + 0 + 1 = 2. With tolerance off these 2 violations drop the bet, while the 0
  // of the last run below keeps it.
  TSimulateResult r = qor::RunSimulate(&f, lines, " 1234567 ", 7, false, 0, 0);
  ASSERT_EQ(r.Status, TSimulateResult::Done);
  EXPECT_EQ(r.Lines, (std::vector<std::string>{"1234567 - 数字测试过滤 - D|1 - 1", "1234567 - 数字测试过滤 - D|89 - 0",
                                               "1234567 - 数字测试过滤 - D|2 - 1"}));
  EXPECT_EQ(r.Times, 2);
  EXPECT_EQ(r.CanErrText, "无容错");
  EXPECT_TRUE(r.Dropped);
  EXPECT_EQ(r.ResultText(), "滤除");

  // The bounds are inclusive: 2 violations lie within 1 - 2, so the same bet is now kept.
  r = qor::RunSimulate(&f, lines, "1234567", 7, true, 1, 2);
  EXPECT_EQ(r.CanErrText, "1 - 2");
  EXPECT_FALSE(r.Dropped);
  EXPECT_EQ(r.ResultText(), "保留");

  r = qor::RunSimulate(&f, lines, "3456789", 7, true, 0, 0);  // only D|89
  EXPECT_EQ(r.Times, 1);
  EXPECT_TRUE(r.Dropped);
  r = qor::RunSimulate(&f, "D|0\r\n", "3456789", 7, false, 0, 0);
  EXPECT_EQ(r.Times, 0);
  EXPECT_FALSE(r.Dropped);
}

TEST(Simulate, RefusesAWrongBetBeforeAskingTheFilter) {
  TDigitFilter f;
  TSimulateResult r = qor::RunSimulate(&f, "D|1\r\n", "123456", 7, false, 0, 0);
  EXPECT_EQ(r.Status, TSimulateResult::BadChip);
  EXPECT_EQ(
      r.Message,
      "对不起，所设置的投注结果错误，请重新设置！\r\n\r\n请按数字格式输入一个单式投注结果（不能带加号），例如：\r\n●"
      " 1234567");
  // The empty FilterStr shows that the condition was not handed to the filter. The null filter
  // below shows that the bet is also checked before the pointer.
  EXPECT_TRUE(f.FilterStr.empty());
  EXPECT_EQ(qor::RunSimulate(nullptr, "D|1\r\n", "123456", 7, false, 0, 0).Status, TSimulateResult::BadChip);
  EXPECT_EQ(qor::RunSimulate(nullptr, "D|1\r\n", "1234567", 7, false, 0, 0).Status, TSimulateResult::NoFilter);
}

TEST(Simulate, AnUnusableConditionIsRefused) {
  TDigitFilter f;
  for (const char* lines : {"", "X|1\r\n"}) {
    TSimulateResult r = qor::RunSimulate(&f, lines, "1234567", 7, false, 0, 0);
    EXPECT_EQ(r.Status, TSimulateResult::BadCondition) << lines;
    EXPECT_EQ(r.Message, "对不起，过滤条件未设置或设置错误!");
    EXPECT_TRUE(r.Lines.empty());
  }
  TFilter bare;  // what the set makes of a missing kind: every operation throws
  // The exception does not leave RunSimulate; the caller gets the same status as for a condition
  // that does not parse.
  EXPECT_EQ(qor::RunSimulate(&bare, "D|1\r\n", "1234567", 7, false, 0, 0).Status, TSimulateResult::BadCondition);
}

TEST(Simulate, DropAllValuePassesThrough) {
  TDropAllFilter f;
  TSimulateResult r = qor::RunSimulate(&f, "K|1\r\n", "1234567", 7, true, 0, 1000000);
  // The value is neither capped nor counted as a single violation, so the tolerance alone decides:
  // the range up to 1000000 keeps the bet and 0 - 5 drops it.
  EXPECT_EQ(r.Times, FilterDropAll);
  EXPECT_FALSE(r.Dropped);  // within 0 - 1000000
  r = qor::RunSimulate(&f, "K|1\r\n", "1234567", 7, true, 0, 5);
  EXPECT_TRUE(r.Dropped);
}

}  // namespace
