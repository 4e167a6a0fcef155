// The helpers the plug-ins share: position flags of a mask and the digits of a bet text.
#include <gtest/gtest.h>

#include <array>

#include "Unit_LotFunc.h"
#include "unt_CPShareFunc.h"

namespace {

TEST(ChipHelpers, MaskFlagsAreOneBasedAndReadAtMostNineCharacters) {
  struct Case {
    const char* Mask;
    int32_t Count;
    const char* Flags;  // flags 1..10 as 0/1; flag 0 stays as it was
  } cases[] = {
      {"YnYn", 2, "1010000000"},       {"", 0, "0000000000"}, {"yYNY", 2, "0101000000"},  // only an upper-case Y counts
      {"YYYYYYYYYY", 9, "1111111110"},  // the tenth character is not read
      {"nnnnnnnnnY", 0, "0000000000"},
  };
  for (const Case& c : cases) {
    std::array<bool, 11> flags;
    flags.fill(true);
    EXPECT_EQ(TLotFunc::MaskFlags(c.Mask, flags), c.Count) << c.Mask;
    EXPECT_TRUE(flags[0]) << c.Mask;
    // A flag beyond the mask's length is left as it was.
    const size_t len = std::char_traits<char>::length(c.Mask);
    for (size_t i = 1; i <= 10; ++i) {
      const bool expected = i <= len && i <= 9 ? c.Flags[i - 1] == '1' : true;
      EXPECT_EQ(flags[i], expected) << c.Mask << " flag " << i;
    }
  }
  // A short flag array is never written past its end.
  std::array<bool, 3> small{};
  EXPECT_EQ(TLotFunc::MaskFlags("YYYYY", small), 5);
  EXPECT_TRUE(small[1] && small[2]);
}

TEST(ChipHelpers, ChipNumCountCountsTwoDigitNumbers) {
  EXPECT_EQ(TCPBaseFunc::ChipNumCount("01 02 03"), 3);
  EXPECT_EQ(TCPBaseFunc::ChipNumCount("  01 02 03  "), 3);
  EXPECT_EQ(TCPBaseFunc::ChipNumCount("01"), 1);
  EXPECT_EQ(TCPBaseFunc::ChipNumCount("1"), 0);
  EXPECT_EQ(TCPBaseFunc::ChipNumCount(""), 0);
  EXPECT_EQ(TCPBaseFunc::ChipNumCount("1234"), 1);
}

TEST(ChipHelpers, ChipToBytes) {
  struct Case {
    const char* Bet;
    TByteArrayChip Digits;
  } cases[] = {
      {"123", {1, 2, 3}},
      {"12345", {1, 2, 3, 4, 5}},
      {"1234567", {1, 2, 3, 4, 5, 6, 7}},
      {"0000000", {0, 0, 0, 0, 0, 0, 0}},
      {"01 02 33", {1, 2, 33}},  // eight characters: numbers of two digits
      {"07 12 13 14", {7, 12, 13, 14}},
      {"123456", {12, 45}},  // six characters: (6 + 1) div 3 = 2 numbers, at 0 and 3
      {"", {}},
  };
  for (const Case& c : cases) {
    TByteArrayChip digits = {9, 9};
    TCPBaseFunc::ChipToBytes(c.Bet, digits);
    EXPECT_EQ(digits, c.Digits) << c.Bet;
  }
  TByteArrayChip digits;
  EXPECT_THROW(TCPBaseFunc::ChipToBytes("12a", digits), EConvertError);
  EXPECT_THROW(TCPBaseFunc::ChipToBytes("01 0x 03", digits), EConvertError);
  // Five characters are read one by one, so two numbers written "07 12" do not convert.
  EXPECT_THROW(TCPBaseFunc::ChipToBytes("07 12", digits), EConvertError);
  // Three trimmed characters are read from the untrimmed text, blank included.
  EXPECT_THROW(TCPBaseFunc::ChipToBytes(" 123", digits), EConvertError);
}

}  // namespace
