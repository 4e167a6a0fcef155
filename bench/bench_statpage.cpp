// The statistics window's work per refresh: condition charts and pages over 10^4 loaded draws of
// the 7-digit lottery (the whole history of a daily lottery over 27 years).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "unt_StatCond.h"
#include "unt_StatPage.h"

namespace {

constexpr int kDraws = 10'000;

TLotteryInfo SevenDigits() {
  TLotteryInfo info;
  info.LotteryID = 1;
  info.BaseCodeCount = 7;
  info.BaseCodeMax = 9;
  return info;
}

const TArrIssue& History() {
  // The lambda runs once, at the first call, and later callers share the same vector. A benchmark
  // that calls this first inside its timed loop pays for the generation there.
  static const TArrIssue draws = [] {
    std::mt19937 rng(12);
    TArrIssue out;
    for (int k = 0; k < kDraws; ++k) {
      TLotIssueInfo d;
      // Issues run from 2000000 to 2009999. All have seven digits, so their order as text equals
      // their order as numbers.
      d.Issue = std::to_string(2000000 + k);
      for (int p = 0; p < 7; ++p) d.Result += static_cast<char>('0' + rng() % 10);
      out.push_back(d);
    }
    return out;
  }();
  return draws;
}

// The source and the arguments are prepared once, outside the timing; each iteration then builds
// the whole chart anew from the shared history. The source knows the lottery but is given no
// draws, since these are passed directly.
void RunChart(benchmark::State& state, int32_t code, const std::string& mask) {
  TMemDrawSource src;
  src.AddLottery(SevenDigits());
  TCondChartArgs args;
  args.Code = code;
  args.Mask = mask;
  args.Info = SevenDigits();
  for (auto _ : state) {
    TCondChart c = BuildCondChart(args, History(), "", src);
    benchmark::DoNotOptimize(c.Recs.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
}

void BM_ChartDigitSum(benchmark::State& s) {
  RunChart(s, 21, "");
}
void BM_ChartPosMissTotal(benchmark::State& s) {
  // The mask has seven characters, as many as the lottery has positions.
  RunChart(s, ccPosMissTotal, "YYYYYYY");
}
void BM_ChartBand30Hot(benchmark::State& s) {
  RunChart(s, ccBandHits, "30期热号");
}

void BM_CommPageOther(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qorstat::BuildCommPage(4, History()).size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
}

void BM_DistPage(benchmark::State& state) {
  TArrHisCodeMissRec recs;
  // The walker carries its state from draw to draw, so the history must be fed in order and each
  // record filled right after its own draw. The record copies the rows, because the next Feed may
  // change them. The first row is left out, which needs Rows() to hold at least one.
  drawcalc::TMissWalker walker(7);
  for (const auto& d : History()) {
    walker.Feed(d.Result);
    recs.push_back({d.Issue, d.Result, {}, TArrCodeIntArr(walker.Rows().begin() + 1, walker.Rows().end())});
  }
  for (auto _ : state) benchmark::DoNotOptimize(qorstat::BuildDistPage(recs, 7).size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
}

BENCHMARK(BM_ChartDigitSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPosMissTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartBand30Hot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommPageOther)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
