// The text logic of the bet-entry frame, the mode dialogs' lines, the cold-digit condition,
// the bet editor's rule and the input dialog.
#include <gtest/gtest.h>

#include <set>

#include "chip_test_lottery.h"
#include "unt_ChipCodeModel.h"

namespace {

// Checks the text rules behind bet entry without opening a window. The model holds one string of
// digits per position and converts between these and the comma, plain and column forms. The
// lottery set through ModelFor fixes how many positions there are and which digits each offers;
// MarkCodes then narrows the choice, and selecting, typing and random picks all obey it. The later
// tests cover separate helpers: the mask, bounds and cold-digit lines, the completeness rule, and
// the keys and text of the input dialog.
TChipCodeModel ModelFor(const TLotteryInfo& info) {
  TChipCodeModel m;
  m.SetLotteryInfo(info);
  return m;
}

TEST(ChipCodeModel, CommaFormRoundTripOnThreePositions) {
  TChipCodeModel m = ModelFor(TestLottery(3, 0, 9));
  // "#" stands for a position without digits; it is stored as an empty string and written back as
  // "#".
  m.SetChipText("1,#,23");
  EXPECT_EQ(m.Code(1), "1");
  EXPECT_EQ(m.Code(2), "");
  EXPECT_EQ(m.Code(3), "23");
  EXPECT_EQ(m.GetChipText(), "1,#,23");
}

TEST(ChipCodeModel, SetChipTextForms) {
  struct Case {
    const char* Text;
    std::vector<std::string> Codes;  // positions 1..4 afterwards
    const char* Chip;
  };
  const Case cases[] = {
      {" 12 , 3#,,456", {"12", "", "", "456"}, "12,#,#,456"},  // trimmed; a group holding "#" empties
      {"1#34", {"1", "", "3", "4"}, "1,#,3,4"},                // the plain form, one character each
      {"9,8", {"9", "8", "x", "y"}, "9,8,x,y"},                // later positions keep their text
      {"", {"a", "b", "x", "y"}, "a,b,x,y"},
  };
  for (const auto& c : cases) {
    TChipCodeModel m = ModelFor(TestLottery(4, 0, 9));
    // Gives every position known digits first, so a shorter text such as "9,8" shows which
    // positions it leaves alone.
    m.SetChipText("a,b,x,y");
    m.SetChipText(c.Text);
    for (int pos = 1; pos <= 4; ++pos) EXPECT_EQ(m.Code(pos), c.Codes[pos - 1]) << c.Text << " pos " << pos;
    EXPECT_EQ(m.GetChipText(), c.Chip) << c.Text;
  }
}

TEST(ChipCodeModel, GetCodeAtTakesTheNthDigitOfEachPosition) {
  TChipCodeModel m = ModelFor(TestLottery(3, 0, 9));
  m.SetChipText("12,3,456");
  // The second digits are 2 from "12", none from "3" and 5 from "456"; a position that is too
  // short gives "#".
  EXPECT_EQ(m.GetCodeAt(2), "2#5");
  EXPECT_EQ(m.GetCodeAt(1), "134");
  EXPECT_EQ(m.GetCodeAt(3), "##6");
  // Counting starts at 1, so 0 finds no digit in any position.
  EXPECT_EQ(m.GetCodeAt(0), "###");
}

TEST(ChipCodeModel, TextsCoverOnlyTheLotterysPositions) {
  TChipCodeModel m;  // seven positions at first
  EXPECT_EQ(m.PosCount(), 7);
  EXPECT_EQ(m.GetChipText(), "#,#,#,#,#,#,#");
  m.SetChipText("1,2,3,4,5,6,7");
  m.SetLotteryInfo(TestLottery(3, 0, 9));
  EXPECT_EQ(m.GetChipText(), "1,2,3");
  EXPECT_EQ(m.GetCodeAt(1), "123");
  EXPECT_EQ(m.Code(4), "");  // a hidden row shows no digit, so DropInvalid empties it
}

TEST(ChipCodeModel, MoreThanSevenPositions) {
  // Eight positions offering 0..9, followed by two special ones offering 0..4.
  TChipCodeModel m = ModelFor(TestLottery(8, 0, 9, 2, 0, 4));
  EXPECT_EQ(m.RowCount(), 10);
  m.SetChipText("0,1,2,3,4,5,6,7,8,34");
  EXPECT_EQ(m.GetChipText(), "0,1,2,3,4,5,6,7,8,34");
  // Only the tenth position, "34", has a second digit.
  EXPECT_EQ(m.GetCodeAt(2), "#########4");
  m.SetChipText("0123456789");
  EXPECT_EQ(m.Code(10), "9");
  m.DropInvalid();  // the special positions offer 0..4
  EXPECT_EQ(m.GetChipText(), "0,1,2,3,4,5,6,7,#,#");
}

TEST(ChipCodeModel, PositionsOfferTheirRangesDigits) {
  TChipCodeModel m;
  // Set before the lottery, so the switch itself has to remove what the new ranges do not offer:
  // "0129" becomes "12" under 1..8.
  m.SetChipText("0129,789,0,9,1,2,3");
  m.SetLotteryInfo(TestLottery(2, 1, 8, 1, 0, 3));
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(m.IsVisible(1, d), d >= 1 && d <= 8) << d;
    EXPECT_EQ(m.IsVisible(2, d), d >= 1 && d <= 8) << d;
    EXPECT_EQ(m.IsVisible(3, d), d <= 3) << d;
    // The lottery has 2 + 1 positions, so the fourth offers nothing.
    EXPECT_FALSE(m.IsVisible(4, d));
  }
  EXPECT_EQ(m.GetChipText(), "12,78,0");  // DropInvalid after the switch
  EXPECT_EQ(m.RangeSize(1), 8);
  EXPECT_EQ(m.RangeSize(3), 4);
}

TEST(ChipCodeModel, ClicksAndRowButtons) {
  TChipCodeModel m = ModelFor(TestLottery(3, 0, 9));
  m.SetCode(1, "535");
  m.ToggleDigit(1, 5);  // its first occurrence goes
  EXPECT_EQ(m.Code(1), "35");
  m.ToggleDigit(1, 0);
  // A newly chosen digit goes to the end; the string keeps the order of the clicks and is not
  // sorted.
  EXPECT_EQ(m.Code(1), "350");
  EXPECT_TRUE(m.IsChosen(1, 0));
  EXPECT_FALSE(m.IsChosen(1, 1));

  m.MarkCodes("0123,5,#", true);  // only the compound's digits can be chosen
  m.SelectPos(1);
  // SelectPos appends the enabled digits still absent, here 0, 1 and 2, and does not repeat the 3.
  EXPECT_EQ(m.Code(1), "35012");  // 5 was chosen before it was disabled; it stays
  m.ToggleDigit(1, 9);            // a disabled label does nothing
  EXPECT_EQ(m.Code(1), "35012");
  m.SelectAllCodes(true);
  // "#" in the marked text lists no digit for position 3, so selecting everything leaves it empty.
  EXPECT_EQ(m.GetChipText(), "35012,5,#");
  m.ClearPos(1);
  EXPECT_EQ(m.GetChipText(), "#,5,#");
  m.SelectAllCodes(false);
  EXPECT_EQ(m.GetChipText(), "#,#,#");
}

TEST(ChipCodeModel, MarkCodesUnlistedEnablesTheOtherDigits) {
  TChipCodeModel m = ModelFor(TestLottery(2, 0, 9));
  // With false the listed digits are the disabled ones, so "#" disables nothing and position 2
  // gets all ten.
  m.MarkCodes("1234,#", false);  // the cold digits: everything but the compound
  m.SelectAllCodes(true);
  EXPECT_EQ(m.GetChipText(), "056789,0123456789");
}

TEST(ChipCodeModel, TypedKeys) {
  TChipCodeModel m = ModelFor(TestLottery(2, 1, 9));
  // A position the text does not reach is left unrestricted, unlike one given as "#", which loses
  // every digit.
  m.MarkCodes("123", true);  // position 2 keeps every digit enabled
  m.SetCode(1, "2");
  EXPECT_TRUE(m.AcceptKey(1, '1'));
  EXPECT_FALSE(m.AcceptKey(1, '2'));  // already there
  EXPECT_FALSE(m.AcceptKey(1, '4'));  // disabled by MarkCodes
  EXPECT_FALSE(m.AcceptKey(1, 'a'));
  EXPECT_FALSE(m.AcceptKey(1, ','));
  EXPECT_FALSE(m.AcceptKey(2, '0'));  // outside the range 1..9
  EXPECT_TRUE(m.AcceptKey(2, '9'));
}

TEST(ChipCodeModel, RandomPickDrawsDistinctSelectableDigits) {
  TChipCodeModel m = ModelFor(TestLottery(2, 2, 7));
  m.MarkCodes("23456,", true);
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    std::mt19937 random(seed);
    // 9 lies outside the range 2..7, so the digit check below fails if a draw adds to the old
    // digits instead of replacing them.
    m.SetCode(1, "9");
    m.RandomPick(1, random);
    const std::string code = m.Code(1);
    EXPECT_LE(code.size(), 5u);
    EXPECT_EQ(std::set<char>(code.begin(), code.end()).size(), code.size()) << code;
    for (char c : code) EXPECT_TRUE(c >= '2' && c <= '6') << code;
    seen.insert(code);
  }
  EXPECT_GT(seen.size(), 10u);  // the picks differ from draw to draw
  std::mt19937 a(7), b(7);
  // Copied before the draw, so both models start alike; equal seeds must then give equal picks,
  // with no other source of chance.
  TChipCodeModel m2 = m;
  m.RandomPick(2, a);
  m2.RandomPick(2, b);
  EXPECT_EQ(m.Code(2), m2.Code(2));
}

TEST(ChipModeLines, MaskLinesAndBounds) {
  std::string mask, rest;
  EXPECT_FALSE(chipmode::SplitMaskLine(":0-1", mask, rest, 100));
  EXPECT_FALSE(chipmode::SplitMaskLine("YYn", mask, rest, 100));
  // The split is at the first colon; the later one belongs to the rest.
  ASSERT_TRUE(chipmode::SplitMaskLine("YYn:1,2,3:0-2", mask, rest, 100));
  EXPECT_EQ(mask, "YYn");
  EXPECT_EQ(rest, "1,2,3:0-2");
  // The last argument limits the length of the rest, so "123456" is cut to "123".
  ASSERT_TRUE(chipmode::SplitMaskLine("Y:123456", mask, rest, 3));
  EXPECT_EQ(rest, "123");

  std::string min = "x", max = "y";
  EXPECT_FALSE(chipmode::SplitBounds("-3", min, max));
  EXPECT_FALSE(chipmode::SplitBounds("3", min, max));
  // A refused text leaves both outputs as they were.
  EXPECT_EQ(min + max, "xy");
  // Each bound holds at most ten characters, so the eleventh digit is cut off.
  ASSERT_TRUE(chipmode::SplitBounds("2-12345678901", min, max));
  EXPECT_EQ(min, "2");
  EXPECT_EQ(max, "1234567890");

  // A mask without any Y selects no position and gives no line at all.
  EXPECT_EQ(chipmode::BuildMaskLine("nnn", "0-1"), "");
  EXPECT_EQ(chipmode::BuildMaskLine("nYn", "0-1"), "nYn:0-1");
}

TEST(ChipModeLines, ColdTextLoadsOnlyAfterTheShortestCommaForm) {
  struct Case {
    const char* Text;
    int Positions;
    bool Loads;
    const char* Chip;
    const char* Min;
    const char* Max;
  };
  // The place of the colon decides, not the number of groups: with seven positions a six-group
  // text is refused with its colon at 12 but loads with it at 13.
  const Case cases[] = {
      {" 0,1,2,3,4,5,6:1-3 ", 7, true, "0,1,2,3,4,5,6", "1", "3"},
      {"#,#,#,#,#,#:0-2", 7, false, "", "", ""},  // ":" at position 12
      {"#,#,#,#,#,1#:0-2", 7, true, "#,#,#,#,#,1#", "0", "2"},
      {"1,2,3:0-2", 3, true, "1,2,3", "0", "2"},  // would be refused by a fixed seven-position rule
      {"1,2:0-2", 3, false, "", "", ""},
      {"12,3,45:2", 3, true, "12,3,45", "", ""},  // no bounds without "-"
      {"1,2,3", 3, false, "", "", ""},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so a refused text must show empty fields.
    chipmode::TCoolCond cond;
    EXPECT_EQ(chipmode::ParseCoolText(c.Text, c.Positions, cond), c.Loads) << c.Text;
    EXPECT_EQ(cond.Chip, c.Chip) << c.Text;
    EXPECT_EQ(cond.Min, c.Min) << c.Text;
    EXPECT_EQ(cond.Max, c.Max) << c.Text;
  }
  EXPECT_EQ(chipmode::CoolText("#,1,23", "0", "2"), "#,1,23:0-2");
}

TEST(ChipEdit, IncompleteBetsNeedMustCompleteOff) {
  EXPECT_TRUE(IsChipComplete("1,2,3", true));
  EXPECT_FALSE(IsChipComplete("1,#,3", true));
  EXPECT_TRUE(IsChipComplete("1,#,3", false));
  EXPECT_STREQ(ChipIncompleteWarning, "对不起，请正确设置投注结果！");
}

TEST(ChipInput, PromptText) {
  const std::string p = chipinput::DefaultPrompt;
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(p.rfind("请按数字格式输入投注复式，每个号码间无间隔或用逗号、空格或减号隔开，例如：\r\n● 01 03 06 11 15 16 "
                    "18 22 30\r\n",
                    0),
            0u);
  EXPECT_NE(p.find("\r\n● 010306111516182230\r\n● 01,03,06,11,15,16,18,22,30\r\n\r\n提示：按回车键将生成一个空格。"),
            std::string::npos);
}

TEST(ChipInput, KeyRules) {
  using A = chipinput::TKeyAction;
  struct Case {
    const char* Text;
    char Key;
    // When true, Enter submits only after a trailing blank and otherwise makes one; when false, it
    // submits at once.
    bool EnterSubmits;
    A Action;
  };
  const Case cases[] = {
      {"01", chipinput::KeyEnter, true, A::Blank},    // the first Enter makes a blank
      {"01 ", chipinput::KeyEnter, true, A::Submit},  // the second submits
      {"", chipinput::KeyEnter, true, A::Blank},
      {"01", chipinput::KeyEnter, false, A::Submit},
      {"01", ' ', true, A::Blank},
      {"01", '-', true, A::Blank},
      {"01", '_', true, A::Blank},
      {"01", ',', true, A::Pass},  // commas stay, as the prompt's third example shows
      {"01", '+', true, A::Pass},
      {"01", '7', true, A::Pass},
      {"01", chipinput::KeyBackspace, true, A::Pass},
      {"01", 'a', true, A::Drop},
      {"01", '.', true, A::Drop},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chipinput::KeyAction(c.Text, c.Key, c.EnterSubmits), c.Action) << c.Text << " key " << int(c.Key);
}

TEST(ChipInput, GetValue) {
  // Text without separators is cut into pairs from the left, so "01030" ends in a single "0".
  const std::pair<const char*, const char*> cases[] = {
      {"0103", "01 03"},
      {" 010306 ", "01 03 06"},
      {"01030", "01 03 0"},
      {"01,03,06", "01,03,06"},  // stays as typed
      {"01 03  06", "01 03  06"},
      {"01-03-06", "01 03 06"},  // dashes separate like blanks
      {"", ""},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(chipinput::GetValue(text), value) << text;
}

}  // namespace
