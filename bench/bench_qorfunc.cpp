// Condition values over the full 10^7-bet space of a 7-digit lottery, as a filter run meets
// them: fixed-length records in one flat buffer, one value per bet.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_bets.h"
#include "unt_QorFunc.h"

namespace {

constexpr size_t kLen = 7;
constexpr size_t kBets = 10'000'000;

const std::string& AllBets() {
  return qorbench::FullSpace7();
}

void RunCode(benchmark::State& state, int32_t code, const char* mask) {
  const std::string& bets = AllBets();
  for (auto _ : state) {
    int64_t total = 0;
    for (size_t i = 0; i < kBets; ++i) {
      const std::string_view bet(bets.data() + i * kLen, kLen);
      total += mask ? TQorFunc::GetConditionValueMasked(code, bet, mask) : TQorFunc::GetConditionValue(code, bet);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBets));
}

void BM_Sum21Whole(benchmark::State& s) {
  RunCode(s, 21, nullptr);
}  // 号码和值
void BM_Odd1Masked(benchmark::State& s) {
  RunCode(s, 1, "YYYYYnn");
}  // 奇号个数
void BM_Ac63Whole(benchmark::State& s) {
  RunCode(s, 63, nullptr);
}  // 数字AC值
void BM_Run41Whole(benchmark::State& s) {
  RunCode(s, 41, nullptr);
}  // 最大号码连续
void BM_Break61Masked(benchmark::State& s) {
  RunCode(s, 61, "YnYYYnY");
}  // 断点数

}  // namespace

BENCHMARK(BM_Sum21Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Odd1Masked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ac63Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run41Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Break61Masked)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
