// The pattern kinds judged through the filter set over the full 10^7-bet space of a 7-digit
// lottery held in memory: 遗传号码 (four lines), 分组特征 (ten), 特征串 (the 110 lines of "全部"),
// 差值组合 (five full-mask lines), 和尾组合 (five), 数字特征 (four) and 历史排除 (42 lines with
// own tolerance 0-41, so none stops early).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench_bets.h"
#include "bench_onefilter.h"
#include "unt_CodeEigenFilter.h"
#include "unt_InheritFilter.h"
#include "unt_SubFilter.h"

namespace {

// 100 random draws, the current issue after them.
struct TBenchDraws {
  TQorContext Ctx;
  TMemDrawSource Draws;
  // The fixed seed gives the same history in each run: issues 2020000 to 2020099 with random
  // digits, and then 2020100.
  TBenchDraws() {
    Ctx.CurLotteryInfo.LotteryID = 1;
    Ctx.CurLotteryInfo.BaseCodeCount = 7;
    std::mt19937 gen(5);
    for (int i = 0; i < 100; ++i) {
      std::string result(qorbench::SpaceWidth, '0');
      for (char& c : result) c = static_cast<char>('0' + gen() % 10);
      Draws.AddDraw(1, std::to_string(2020000 + i), result);
    }
    Ctx.CurIssue = "2020100";
    // The current issue is added with an empty result, so it follows the 100 draws without
    // bringing digits of its own.
    Draws.AddDraw(1, Ctx.CurIssue, "");
  }
};

// Built on first use and kept until the program ends, because the filters receive the address of
// Draws and must not outlive it. The inheritance and history benchmarks share this one set.
TBenchDraws& BenchDraws() {
  static TBenchDraws d;
  return d;
}

void BM_Inherit4Lines(benchmark::State& state) {
  auto f = std::make_unique<TInheritCodeFilter>(BenchDraws().Ctx, &BenchDraws().Draws);
  f->FilterStr = "K|YYYYYYY:G1TW:0-3\r\nK|YYYYYYY:G1SZ:0-7\r\nD|YYYYYYY:G2JO:7-7\r\nK|YYYYYYY:G3DX:0-6\r\n";
  // The filter is handed over for good, and the library may call a benchmark function several
  // times while it settles the iteration count, so each call builds a new one.
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_FzCharact10Lines(benchmark::State& state) {
  auto f = std::make_unique<TFzCharactFilter>();
  const char* patterns[] = {"AAA****", "*BBB***", "**CCC**", "ABCABCA", "CBACBAC",
                            "A*A*A*A", "*B*B*B*", "AB*****", "****CBA", "ABCCBAA"};
  // Even indexes take the three size groups and odd ones the remainder groups. Index 0 gives
  // "D|大中小|012,3456,789|AAA****" and index 1 gives "D|012路|0369,147,258|*BBB***".
  for (int i = 0; i < 10; ++i)
    f->FilterStr += std::string(i % 2 ? "D|012路|0369,147,258|" : "D|大中小|012,3456,789|") + patterns[i] + "\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

// "全部 =>" of the dialog: every one- and two-digit string.
void BM_Character110Lines(benchmark::State& state) {
  auto f = std::make_unique<TCharacterFilter>();
  // Each first digit adds its own line and then ten pairs, so '3' gives "3" and "30" to "39"; ten
  // rounds of eleven make the 110 lines.
  for (char a = '0'; a <= '9'; ++a) {
    // The std::string wrapper matters: adding a char to a bare literal would move the pointer
    // instead of appending the digit.
    f->FilterStr += std::string("K|") + a + ":0-7\r\n";
    for (char b = '0'; b <= '9'; ++b) f->FilterStr += std::string("K|") + a + b + ":0-7\r\n";
  }
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_Sub5FullMaskLines(benchmark::State& state) {
  auto f = std::make_unique<TSubFilter>();
  // The adjacent literals join into one text, where each "\r\n" ends a condition line. Two digits
  // differ by 9 only when they are 0 and 9, so these lists stay near the ends of the possible
  // range.
  f->FilterStr =
      "K|YYYYYYY:SUB=9\r\nK|YYYYYYY:SUB=-9,9\r\nD|YYYYYYY:SUB=8,-8\r\nK|YYYYYYY:SUB=-9,-8,-7\r\n"
      "D|YYYYYYY:SUB=7,8,9\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_SumEnd5Lines(benchmark::State& state) {
  auto f = std::make_unique<TSumEndFilter>();
  // The masks differ on purpose in width: they carry three, four, seven, four and three Y places.
  f->FilterStr =
      "K|YYYnnnn:SE=0123456\r\nK|nnnYYYY:SE=13579\r\nD|YYYYYYY:SE=0\r\nK|YnYnYnY:SE=024689\r\n"
      "D|nYnYnYn:SE=5\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_CodeEigen4Lines(benchmark::State& state) {
  auto f = std::make_unique<TCodeEigenFilter>();
  f->FilterStr =
      "D|数字奇偶特征:1111111\r\nD|数字大小特征:0000***\r\nK|数字质合特征:*******\r\nD|012路特征:012012*\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_HisItem42Lines(benchmark::State& state) {
  auto f = std::make_unique<THisItemFilter>(BenchDraws().Ctx, &BenchDraws().Draws);
  f->FilterStr = "E|0-41\r\n";
  // The line count follows the size of HisItemConds. The digit after G wraps every ten lines, so
  // indexes 0, 10, 20, 30 and 40 all give "G0".
  for (size_t i = 0; i < HisItemConds.size(); ++i) {
    f->FilterStr += 'G';
    f->FilterStr += std::to_string(i % 10);
    f->FilterStr += ':';
    f->FilterStr += HisItemConds[i];
    f->FilterStr += "\r\n";
  }
  qorbench::JudgeSpaceWith(state, std::move(f));
}

}  // namespace

BENCHMARK(BM_Inherit4Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FzCharact10Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Character110Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sub5FullMaskLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumEnd5Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeEigen4Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HisItem42Lines)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
