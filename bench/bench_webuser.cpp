// The purchase request of a large result: the bets read from the result file into one text,
// the signed fields and the form body, for 10^6 bets of seven digits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "unt_ChipResult.h"
#include "unt_WebUser.h"
#include "unt_md5.h"

namespace {

constexpr int64_t Bets = 1000000;

// Writes the file on the first call and returns the same path afterwards. Callers fetch it before
// their timed loop or in it, so the first call may include the writing.
const std::string& ResultFile() {
  static const std::string file = [] {
    const auto path = std::filesystem::temp_directory_path() / "qor_bench_webuser.qor";
    TChipWriter w(path.string(), 7);
    // Seven digits and the terminating zero that snprintf adds.
    char bet[8];
    for (int64_t i = 0; i < Bets; ++i) {
      // Steps of 7 padded to seven digits: i = 3 gives "0000021". The last one is 999999 * 7 =
      // 6999993, still below 10^7, so the remainder never wraps and all bets are distinct.
      std::snprintf(bet, sizeof bet, "%07lld", static_cast<long long>(i * 7 % 10000000));
      w.Write(bet);
    }
    w.Commit();
    return path.string();
  }();
  return file;
}

// The amount is in fen and already includes the multiple: 400 is 200 fen a bet times 2, so three
// bets cost 1200. Change Multiple and this factor together.
TPurchase Purchase(std::string bets, int64_t count) {
  TPurchase p;
  p.Lottery = 22;
  p.Count = count;
  p.Multiple = 2;
  p.AmountFen = count * 400;
  p.Issue = "2024001";
  p.Bets = std::move(bets);
  p.PlayType = "110";
  p.PollType = "01";
  return p;
}

void BM_ReadBets(benchmark::State& state) {
  const std::string& file = ResultFile();
  for (auto _ : state) {
    int64_t count = 0;
    benchmark::DoNotOptimize(webuser::ReadBets(file, count));
  }
  // The flags multiply the value by the iterations, divide by the time and invert the result,
  // giving time per bet. With 10^6 bets the value is 0.001, so an iteration of 20 ms shows as 0.02
  // / 0.001 = 20 ns.
  state.counters["ns/bet"] = benchmark::Counter(
      static_cast<double>(Bets) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadBets)->Unit(benchmark::kMillisecond);

void BM_FieldsAndSignature(benchmark::State& state) {
  int64_t count = 0;
  const TPurchase p = Purchase(webuser::ReadBets(ResultFile(), count), count);
  // Hashed once before the loop, so the timing holds only the building of the fields.
  const std::string key = MD5Hex("abc");
  for (auto _ : state) benchmark::DoNotOptimize(webuser::AgentFields(p, "zhangsan", key, "58316429571"));
  state.counters["ns/bet"] = benchmark::Counter(
      static_cast<double>(Bets) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FieldsAndSignature)->Unit(benchmark::kMillisecond);

// From the file to the body that goes on the line.
void BM_WholeRequestBody(benchmark::State& state) {
  const std::string key = MD5Hex("abc");
  // Reading the file is inside the loop here, so the result covers the reading, the fields and the
  // form body together.
  for (auto _ : state) {
    int64_t count = 0;
    const TPurchase p = Purchase(webuser::ReadBets(ResultFile(), count), count);
    benchmark::DoNotOptimize(webuser::FormBody(webuser::AgentFields(p, "zhangsan", key, "58316429571")));
  }
  state.counters["ns/bet"] = benchmark::Counter(
      static_cast<double>(Bets) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeRequestBody)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
