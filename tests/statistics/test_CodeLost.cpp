// The omission statistics: the features of the family, their tables and the one-pass rows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "unt_CodeLost.h"

namespace {

using namespace codelost;

// Seven positions of digits 0 to 9. The expected sizes below follow from this shape: sums run from
// 0 to 63, which makes 64 values, and counts of matching digits run from 0 to 7, which makes 8.
TLotteryInfo SevenDigits() {
  TLotteryInfo info;
  info.LotteryID = 1;
  info.BaseCodeCount = 7;
  info.BaseCodeMin = 0;
  info.BaseCodeMax = 9;
  return info;
}

// Holds a factory rather than a finished statistic, so that each test works on a fresh object.
// Name is both the key Make() searches for and the text GetName() has to return.
struct TKind {
  const char* Name;
  std::function<std::unique_ptr<TCodeLost>(const TLotteryInfo&)> Make;
};

const std::vector<TKind>& Kinds() {
  static const std::vector<TKind> kinds = {
      {"单号遗漏", [](const TLotteryInfo& i) { return TCodeLost::Create<TOneCodeLost>(i); }},
      {"号码和值", [](const TLotteryInfo& i) { return TCodeLost::Create<TSumCodeLost>(i); }},
      {"平均值", [](const TLotteryInfo& i) { return TCodeLost::Create<TAverageLost>(i); }},
      {"和值尾", [](const TLotteryInfo& i) { return TCodeLost::Create<TSumEndLost>(i); }},
      {"奇号个数", [](const TLotteryInfo& i) { return TCodeLost::Create<TOddCountLost>(i); }},
      {"偶号个数", [](const TLotteryInfo& i) { return TCodeLost::Create<codelost::TEvenCount>(i); }},
      {"大号个数", [](const TLotteryInfo& i) { return TCodeLost::Create<TBigCountLost>(i); }},
      {"小号个数", [](const TLotteryInfo& i) { return TCodeLost::Create<TLitCountLost>(i); }},
      {"质号个数", [](const TLotteryInfo& i) { return TCodeLost::Create<TPrimeCountLost>(i); }},
      {"尾号断点", [](const TLotteryInfo& i) { return TCodeLost::Create<TBreakPointLost>(i); }},
      {"尾号重号", [](const TLotteryInfo& i) { return TCodeLost::Create<TReCodeLost>(i); }},
  };
  return kinds;
}

// Gives null for a name that is not in Kinds(). The tests use the result unchecked, so the name
// has to match an entry exactly.
std::unique_ptr<TCodeLost> Make(const std::string& name) {
  for (const TKind& k : Kinds())
    if (name == k.Name) return k.Make(SevenDigits());
  return nullptr;
}

TEST(CodeLost, FeaturesOfADraw) {
  struct TCase {
    const char* Name;
    int Value;
  };
  // Digits 1 3 5 7 9 1 3: all seven are odd, 5, 7 and 9 are big, the other four small. Six count
  // as prime because 1 is taken as prime and 9 is not. The sum is 29.
  const TCase cases[] = {{"奇号个数", 7}, {"偶号个数", 0}, {"大号个数", 3},
                         {"小号个数", 4}, {"质号个数", 6}, {"号码和值", 29}};
  for (const TCase& c : cases) EXPECT_EQ(Make(c.Name)->GetCodeValue("1357913"), c.Value) << c.Name;
}

TEST(CodeLost, FieldsValuesAndColumns) {
  struct TCase {
    const char* Name;
    std::size_t Values;
    const char* First;
    const char* Last;
    int ValueCount;
    double Theory;
  };
  // Theory is 100 / ValueCount, as in 100 / 64 = 1.5625, except for 单号遗漏, whose ValueCount is 9
  // while its share is 10. ValueCount also need not equal the number of Values: 尾号断点 lists 7
  // values but counts 8.
  const TCase cases[] = {
      {"单号遗漏", 10, "00", "09", 9, 10}, {"号码和值", 64, "0", "63", 64, 1.5625}, {"平均值", 10, "0", "9", 10, 10},
      {"和值尾", 10, "0", "9", 10, 10},    {"奇号个数", 8, "0", "7", 8, 12.5},      {"偶号个数", 8, "0", "7", 8, 12.5},
      {"大号个数", 8, "0", "7", 8, 12.5},  {"小号个数", 8, "0", "7", 8, 12.5},      {"质号个数", 8, "0", "7", 8, 12.5},
      {"尾号断点", 7, "0", "6", 8, 12.5},  {"尾号重号", 8, "0", "7", 8, 12.5},
  };
  for (const TCase& c : cases) {
    const auto s = Make(c.Name);
    EXPECT_EQ(s->GetName(), c.Name);
    ASSERT_EQ(s->Values.size(), c.Values) << c.Name;
    EXPECT_EQ(s->Values.front(), c.First) << c.Name;
    EXPECT_EQ(s->Values.back(), c.Last) << c.Name;
    EXPECT_EQ(s->ValueCount, c.ValueCount) << c.Name;
    EXPECT_DOUBLE_EQ(s->Theory, c.Theory) << c.Name;
    EXPECT_EQ(s->Mask, "YYYYYYY");
  }
  const std::vector<TLostColumn> cols = Make("和值尾")->AddColumns();
  const std::vector<std::string> captions = {"序号",     "和值尾",   "出现次数", "出现概率",     "理论概率",
                                             "概率偏差", "全期次数", "全期概率", "统计范围遗漏", "全期遗漏"};
  const std::vector<int> widths = {50, 100, 80, 80, 80, 80, 80, 80, 100, 100};
  // Numbers, counts and omissions sort as integers, shares as decimals.
  const std::vector<int> kinds = {1, 1, 1, 2, 2, 2, 1, 2, 1, 1};
  ASSERT_EQ(cols.size(), captions.size());
  for (std::size_t k = 0; k < cols.size(); ++k) {
    EXPECT_EQ(cols[k].Caption, captions[k]);
    EXPECT_EQ(cols[k].Width, widths[k]);
    EXPECT_EQ(cols[k].Kind, kinds[k]) << captions[k];
  }
}

TEST(CodeLost, SingleDigitRowsOfARange) {
  const auto s = Make("单号遗漏");
  const TLostDraws range = {"0000000", "7654321", "1234567"};  // oldest first
  // The first argument is the full history, the second the counted range. Passing the same draws
  // twice makes the full-history columns repeat the range columns.
  const std::vector<TLostRow> rows = s->FillList(range, range);
  ASSERT_EQ(rows.size(), 10u);
  // Digit 3 is in two of three draws: 2 / 3 gives 66.67, less the theoretical 10 leaves 56.67. The
  // newest draw has it, so both omissions are 0.
  EXPECT_EQ(rows[3], (TLostRow{"4", "03", "2", "66.6666666666667", "10", "56.6666666666667", "2", "66.6666666666667",
                               "0", "0"}));
  // A value that never came has the length of the range as its omission, here 3, and a deviation
  // of 0 - 10 = -10.
  EXPECT_EQ(rows[8], (TLostRow{"9", "08", "0", "0", "10", "-10", "0", "0", "3", "3"}));
  // Draws are counted, not digits: the seven zeros of "0000000" make one hit. The two newer draws
  // without a zero make the omission 2.
  EXPECT_EQ(rows[0][2], "1");  // "00" only in the oldest draw
  EXPECT_EQ(rows[0][8], "2");
}

TEST(CodeLost, NothingToCountIsAnError) {
  const auto s = Make("号码和值");
  // One empty list is enough for the error, whichever of the two it is.
  EXPECT_THROW(s->FillList({"1234567"}, {}), ECodeLostError);
  EXPECT_THROW(s->FillList({}, {"1234567"}), ECodeLostError);
  try {
    s->FillList({}, {});
  } catch (const ECodeLostError& e) {
    EXPECT_STREQ(e.what(), "统计出错，可能存在错误历史数据或历史数据不存在!");
  }
}

TEST(CodeLost, OnePassRowsEqualThePerValueWalk) {
  // The fixed seed gives the same draws on each run, so a failure can be repeated.
  std::mt19937 rng(32);
  TLostDraws all;
  for (int i = 0; i < 2000; ++i) {
    std::string d;
    // Few distinct digits now and then, so that some values never come.
    const unsigned spread = i % 3 == 0 ? 3 : 10;
    for (int p = 0; p < 7; ++p) d += static_cast<char>('0' + rng() % spread);
    all.push_back(d);
  }
  // Thirty draws from the middle of the history, so that range and full-history columns differ.
  // Omissions of the range count back from draw 1529, not from the newest one.
  const TLostDraws range(all.begin() + 1500, all.begin() + 1530);
  for (const TKind& k : Kinds()) {
    const auto s = k.Make(SevenDigits());
    const std::vector<TLostRow> rows = s->FillList(all, range);
    ASSERT_EQ(rows.size(), s->Values.size()) << k.Name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string& v = s->Values[i];
      EXPECT_EQ(rows[i][1], v);
      // GetShotCount and GetLost look at one value at a time and serve as the reference for the
      // rows FillList makes in one go.
      EXPECT_EQ(rows[i][2], std::to_string(s->GetShotCount(v, range))) << k.Name << " " << v;
      EXPECT_EQ(rows[i][6], std::to_string(s->GetShotCount(v, all))) << k.Name << " " << v;
      EXPECT_EQ(rows[i][8], std::to_string(s->GetLost(v, range))) << k.Name << " " << v;
      EXPECT_EQ(rows[i][9], std::to_string(s->GetLost(v, all))) << k.Name << " " << v;
      // 30.0 is the length of the range above and has to change with it.
      EXPECT_EQ(rows[i][3], LostShareText(s->GetShotCount(v, range) / 30.0 * 100)) << k.Name << " " << v;
    }
  }
}

TEST(CodeLost, ShareTexts) {
  // Shares carry up to 15 significant digits, without trailing zeros or a bare decimal point.
  EXPECT_EQ(LostShareText(100.0 / 7), "14.2857142857143");
  EXPECT_EQ(LostShareText(10), "10");
  EXPECT_EQ(LostShareText(-2.5), "-2.5");
  EXPECT_EQ(LostShareText(0), "0");
}

}  // namespace
