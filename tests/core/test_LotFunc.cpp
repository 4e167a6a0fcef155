#include <gtest/gtest.h>

#include "Unit_LotFunc.h"

namespace {

TEST(LotFunc, SumAndAverageUnderMask) {
  struct Case {
    const char* code;
    const char* mask;
    int sum, avg;
  } cases[] = {
      {"1234", "", 10, 2},      // 2.5 goes to the even 2
      {"1234", "NNYY", 7, 2},   // 7 / 4: divided by every position, not the included ones
      {"1234", "nYnY", 6, 2},   // 6 / 4 = 1.5 goes to the even 2
      {"1238", "", 14, 4},      // 3.5 goes to the even 4
      {"9999", "N", 27, 7},     // a short mask includes the rest
      {"9999", "xYzn", 27, 7},  // only N and n exclude
      {"12a4", "", 7, 2},       // a non-digit adds nothing but still counts in the length
      {" 99 ", "", 18, 9},      // the length is taken trimmed
      {"", "", 0, 0},           // nothing to divide by
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TLotFunc::GetSumValue(c.code, c.mask), c.sum) << c.code << " " << c.mask;
    EXPECT_EQ(TLotFunc::GetAvgValue(c.code, c.mask), c.avg) << c.code << " " << c.mask;
  }
}

TEST(LotFunc, RoundDivHalfEven) {
  EXPECT_EQ(qor::RoundDivHalfEven(5, 2), 2);
  EXPECT_EQ(qor::RoundDivHalfEven(7, 2), 4);
  EXPECT_EQ(qor::RoundDivHalfEven(7, 3), 2);
  EXPECT_EQ(qor::RoundDivHalfEven(8, 3), 3);
  EXPECT_EQ(qor::RoundDivHalfEven(-5, 2), -2);
  EXPECT_EQ(qor::RoundDivHalfEven(-7, 2), -4);
  EXPECT_EQ(qor::RoundDivHalfEven(-8, 3), -3);
  EXPECT_EQ(qor::RoundDivHalfEven(5, -2), -2);
}

TEST(LotFunc, FormatMultiChip) {
  EXPECT_EQ(TLotFunc::FormatMultiChip("1,,23"), "1#(23)");
  EXPECT_EQ(TLotFunc::FormatMultiChip("12(34)"), "12(34)");  // no comma: unchanged
  EXPECT_EQ(TLotFunc::FormatMultiChip(" 1 , 234 ,5,"), "1(234)5#");
  EXPECT_EQ(TLotFunc::FormatMultiChip("01+2,3"), "(01+2)3");  // no special part is recognised
}

TEST(LotFunc, PosStrAndPosFrom) {
  EXPECT_EQ(TLotFunc::PosStr("3", "1213"), 4);
  EXPECT_EQ(TLotFunc::PosStr("4", "1213"), 0);
  EXPECT_EQ(TLotFunc::PosStr("", "1213"), 0);
  EXPECT_EQ(TLotFunc::PosFrom("1", "1213", 2), 3);
  EXPECT_EQ(TLotFunc::PosFrom("1", "1213", 5), 0);
  EXPECT_EQ(TLotFunc::PosFrom("1", "1213", -3), 1);
  EXPECT_EQ(TLotFunc::PosFrom("13", "1213", 4), 0);  // cannot fit after the start
  EXPECT_EQ(TLotFunc::PosFrom("13", "1213", 3), 3);
  EXPECT_EQ(TLotFunc::PosFrom("", "1213", 1), 0);
}

}  // namespace
