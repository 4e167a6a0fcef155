// The group-condition kinds judged through the filter set over the full 10^7-bet space of a
// 7-digit lottery held in memory: one line of 号码个数过滤 (the same condition and mask as
// bench_qorfunc's BM_Odd1Masked), the 15 lines of 号码和值过滤, and two lines of 遗漏总值过滤.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_bets.h"
#include "bench_onefilter.h"
#include "unt_CodeCountFilter.h"
#include "unt_QorFunc.h"

namespace {

constexpr size_t Positions = qorbench::SpaceWidth;

void BM_CountOneLine(benchmark::State& state) {
  auto f = std::make_unique<TCodeCountFilter>();
  f->FilterStr = "K|YYYYYnn:奇号个数:0-7";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

// Every condition of the dialog's 号码和值过滤 mode over its whole range: all 15 valued per bet.
void BM_Totalset15Lines(benchmark::State& state) {
  auto f = std::make_unique<TTotalsetFilter>();
  for (std::string_view name : CodeCountModes[1].Conds) f->FilterStr += "K|YYYYYYY:" + std::string(name) + ":0-63\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

// The same 15 masked values asked of TQorFunc directly, without the filter and the set: the
// floor the 15 lines are compared with.
void BM_Totalset15Direct(benchmark::State& state) {
  const std::string& bets = qorbench::FullSpace7();
  std::vector<int32_t> codes;
  for (std::string_view name : CodeCountModes[1].Conds) codes.push_back(TQorFunc::GetConditionCode(name));
  const std::string mask = "YYYYYYY";
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t off = 0; off < bets.size(); off += Positions) {
      const std::string_view bet = std::string_view(bets).substr(off, Positions);
      for (int32_t code : codes) sum += TQorFunc::GetConditionValueMasked(code, bet, mask);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}

// 1000 random draws; the totals as of the issue before the current one.
void BM_CodeMissTwoLines(benchmark::State& state) {
  static TQorContext ctx;
  static TMemDrawSource draws;
  ctx.CurLotteryInfo.LotteryID = 1;
  ctx.CurLotteryInfo.BaseCodeCount = 7;
  std::mt19937 gen(7);
  for (int i = 0; i < 1000; ++i) {
    std::string result(Positions, '0');
    for (char& c : result) c = static_cast<char>('0' + gen() % 10);
    draws.AddDraw(1, std::to_string(2020000 + i), result);
  }
  ctx.CurIssue = "2021000";
  auto f = std::make_unique<TCodeMissFilter>(ctx, &draws);
  f->FilterStr = "K|YYYYYYY:同位遗漏总值:10-80\r\nD|YYYYYYY:数字遗漏总值:0-5\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

}  // namespace

BENCHMARK(BM_CountOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totalset15Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totalset15Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeMissTwoLines)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
