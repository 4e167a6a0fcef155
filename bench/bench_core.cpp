// Small benchmarks of the foundation: the GBK codec and the ini class.
#include <benchmark/benchmark.h>

#include "unt_Gbk.h"
#include "unt_IniFile.h"

static void BM_GbkRoundTrip(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "七星彩过滤条件 1234567;";
  for (auto _ : state) {
    std::string g = gbk::fromUtf8(text);
    benchmark::DoNotOptimize(gbk::toUtf8(g));
  }
  // Counts the UTF-8 input once per iteration, although each iteration converts it both ways.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_GbkRoundTrip);

static void BM_IniReadString(benchmark::State& state) {
  // Held in memory, so lookups are measured without disk access.
  TExtIniFile ini = TExtIniFile::InMemory();
  for (int s = 0; s < 10; ++s) {
    std::string section = std::string("S").append(std::to_string(s));
    for (int k = 0; k < 50; ++k) ini.WriteString(section, std::string("Key").append(std::to_string(k)), "value");
  }
  // Asks for the last of the 500 keys written, the far end for any lookup that scans in writing
  // order.
  for (auto _ : state) benchmark::DoNotOptimize(ini.ReadString("S9", "Key49", ""));
}
BENCHMARK(BM_IniReadString);

BENCHMARK_MAIN();
