// The filter set's Execute over the full 10^7-bet space of a 7-digit lottery held in memory,
// with ten simple filters of the dialog kind (condition lines parsed once in Prepare).
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench_bets.h"
#include "unt_Filter_Factory.h"

namespace {

constexpr int Positions = 7;
constexpr int BetCount = 10'000'000;

const std::string& AllBets() {
  return qorbench::FullSpace7();
}

// "K|<measure>:min-max": keep bets whose measure lies in the range; each line outside
// counts one violation. Measures: 0 sum, 1 odd digits, 2 big digits (5-9), 3 largest
// digit, 4 smallest digit, 5 span, 6 repeated neighbours.
class TBenchFilter : public TSupFilter {
 public:
  explicit TBenchFilter(std::string name) { Name = std::move(name); }
  bool Prepare() override {
    FConds.clear();
    if (!ParseFilterStr()) return false;
    for (const std::string& line : Lines) {
      size_t colon = line.find(':');
      size_t dash = line.find('-', colon);
      if (line.compare(0, 2, "K|") != 0 || colon == std::string::npos || dash == std::string::npos) return false;
      TCond c{};
      if (!qor::StrToInt32(std::string_view(line).substr(2, colon - 2), c.Measure) ||
          !qor::StrToInt32(std::string_view(line).substr(colon + 1, dash - colon - 1), c.Min) ||
          !qor::StrToInt32(std::string_view(line).substr(dash + 1), c.Max))
        return false;
      FConds.push_back(c);
    }
    return true;
  }
  int32_t GetValue(std::string_view chip) override {
    int32_t fails = 0;
    for (const TCond& c : FConds) {
      int32_t v = Measure(chip, c.Measure);
      fails += (v < c.Min || v > c.Max);
    }
    return fails;
  }

 private:
  struct TCond {
    int32_t Measure, Min, Max;
  };
  static int32_t Measure(std::string_view chip, int32_t m) {
    int32_t sum = 0, odd = 0, big = 0, hi = 0, lo = 9, rep = 0;
    for (size_t i = 0; i < chip.size(); ++i) {
      int32_t d = chip[i] - '0';
      sum += d;
      odd += d & 1;
      big += d >= 5;
      hi = d > hi ? d : hi;
      lo = d < lo ? d : lo;
      rep += i > 0 && chip[i] == chip[i - 1];
    }
    switch (m) {
      case 0:
        return sum;
      case 1:
        return odd;
      case 2:
        return big;
      case 3:
        return hi;
      case 4:
        return lo;
      case 5:
        return hi - lo;
      default:
        return rep;
    }
  }
  std::vector<TCond> FConds;
};

// Ten filters; wide ranges keep most bets, so nearly every bet meets all ten.
void FillSet(TFilterFactoryBase& set, bool wide) {
  static const char* const wideConds[10] = {
      "K|0:3-60", "K|1:0-7", "K|2:0-7", "E|0-1\r\nK|3:2-9\r\nK|4:0-6\r\n", "K|5:1-9", "K|6:0-5", "K|0:1-62\r\nK|1:0-7",
      "K|3:1-9",  "K|4:0-8", "K|5:0-9",
  };
  static const char* const typicalConds[10] = {
      "K|0:20-43",
      "K|1:2-5",
      "K|2:2-5",
      "E|0-1\r\nK|3:7-9\r\nK|4:0-2\r\n",
      "K|5:5-9",
      "K|6:0-2",
      "K|0:15-48\r\nK|1:1-6",
      "K|3:6-9",
      "K|4:0-3",
      "K|5:4-9",
  };
  for (int i = 0; i < 10; ++i) {
    auto f = std::make_unique<TBenchFilter>("测试过滤" + std::to_string(i));
    f->FilterStr = wide ? wideConds[i] : typicalConds[i];
    set.Add(std::move(f));
  }
}

// One Execute per bet of the whole space per iteration; answers the bets kept.
int64_t PassOverAllBets(benchmark::State& state, TFilterFactoryBase& set) {
  const std::string& bets = AllBets();
  int64_t kept = 0;
  for (auto _ : state) {
    kept = 0;
    const char* p = bets.data();
    for (int i = 0; i < BetCount; ++i, p += Positions) kept += !set.Execute(std::string_view(p, Positions));
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(state.iterations() * BetCount);
  return kept;
}

void RunExecute(benchmark::State& state, bool wide) {
  TFilterFactory set;
  FillSet(set, wide);
  set.SetTotalErr(false, 0, 0);
  if (!set.PrepareAll()) {
    state.SkipWithError("PrepareAll failed");
    return;
  }
  state.counters["kept"] = static_cast<double>(PassOverAllBets(state, set));
}

// The set's own cost: ten filters that keep every bet without looking at it.
class TKeepFilter : public TSupFilter {
 public:
  int32_t GetValue(std::string_view chip) override { return chip.empty() ? 1 : 0; }
};

void BM_ExecuteTenKeepFilters(benchmark::State& state) {
  TFilterFactory set;
  for (int i = 0; i < 10; ++i) set.Add(std::make_unique<TKeepFilter>());
  PassOverAllBets(state, set);
}

void BM_ExecuteTenFiltersWide(benchmark::State& state) {
  RunExecute(state, true);
}
void BM_ExecuteTenFiltersTypical(benchmark::State& state) {
  RunExecute(state, false);
}

}  // namespace

BENCHMARK(BM_ExecuteTenKeepFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteTenFiltersWide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteTenFiltersTypical)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
