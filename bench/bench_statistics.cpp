// The omission statistics over a draw history and the bet-result statistics over a result file
// of the full 7-digit space.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_bets.h"
#include "unt_ChipResult.h"
#include "unt_CodeLost.h"
#include "unt_Interfaces.h"
#include "unt_ResultStat.h"

namespace {

using namespace codelost;

// Describes seven positions of digits 0 to 9. Fields not set here keep the defaults of
// TLotteryInfo.
TLotteryInfo SevenDigits() {
  TLotteryInfo info;
  info.LotteryID = 1;
  info.BaseCodeCount = 7;
  info.BaseCodeMax = 9;
  return info;
}

// Each object is created from the same lottery description. They are handed out as unique_ptr to
// the base class, so the caller owns them and can run them all through FillList in one loop.
std::vector<std::unique_ptr<TCodeLost>> AllEleven() {
  const TLotteryInfo i = SevenDigits();
  std::vector<std::unique_ptr<TCodeLost>> s;
  s.push_back(TCodeLost::Create<TOneCodeLost>(i));
  s.push_back(TCodeLost::Create<TSumCodeLost>(i));
  s.push_back(TCodeLost::Create<TAverageLost>(i));
  s.push_back(TCodeLost::Create<TSumEndLost>(i));
  s.push_back(TCodeLost::Create<TOddCountLost>(i));
  s.push_back(TCodeLost::Create<codelost::TEvenCount>(i));
  s.push_back(TCodeLost::Create<TBigCountLost>(i));
  s.push_back(TCodeLost::Create<TLitCountLost>(i));
  s.push_back(TCodeLost::Create<TPrimeCountLost>(i));
  s.push_back(TCodeLost::Create<TBreakPointLost>(i));
  s.push_back(TCodeLost::Create<TReCodeLost>(i));
  return s;
}

// The eleven statistics of the omission window, each over 10^4 draws and the newest 30.
void BM_ElevenOmissionStats(benchmark::State& state) {
  // The constant seed gives the same 10^4 draws in each run, which keeps timings comparable.
  std::mt19937 rng(1);
  TLostDraws all;
  for (int i = 0; i < 10000; ++i) {
    std::string d;
    // One character per position, so a draw is a plain string of seven digits without separators,
    // such as "4071936".
    for (int p = 0; p < 7; ++p) d += static_cast<char>('0' + rng() % 10);
    all.push_back(d);
  }
  // A copy of the last 30 draws, which count as the newest because the history is appended in
  // order. The subtraction needs a history of at least 30 draws.
  const TLostDraws range(all.end() - 30, all.end());
  // Built before the loop, so the time covers FillList alone and not the creation of the objects.
  const auto stats = AllEleven();
  for (auto _ : state)
    for (const auto& s : stats) benchmark::DoNotOptimize(s->FillList(all, range));
}
BENCHMARK(BM_ElevenOmissionStats)->Unit(benchmark::kMillisecond);

// A result file of all 10^7 bets, written once.
const std::string& SpaceFile() {
  // Must stand before the file name: the initializer below uses its folder, and statics are
  // destroyed in reverse order, so the folder object outlives the name.
  static qorbench::TBenchHome home("bench_statistics");
  static const std::string file = [] {
    const std::string name = (home.Dir / "space.qor").string();
    TChipWriter w(name, 7);
    w.WriteBlock(qorbench::FullSpace7().data(), static_cast<int64_t>(qorbench::SpaceBets));
    w.Commit();
    return name;
  }();
  return file;
}

void BM_PairsOverFile(benchmark::State& state) {
  const std::string& file = SpaceFile();
  TNullProgress progress;
  for (auto _ : state) {
    // Fresh counts for each iteration; kept outside the loop, they would be carried from one pass
    // over the file into the next.
    resultstat::TPairCounts c;
    resultstat::CountFilePairs(file, c, progress);
    benchmark::DoNotOptimize(c.Pairs());
  }
  // Reports bets per second: iterations times the 10^7 bets in the file.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_PairsOverFile)->Unit(benchmark::kMillisecond);

void BM_DigitFreqOverFile(benchmark::State& state) {
  const std::string& file = SpaceFile();
  for (auto _ : state) benchmark::DoNotOptimize(resultstat::CountDigitFreq(file, 7, true, 0, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_DigitFreqOverFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
