// The plug-ins digitclass, pairscore, oddspoints, totalset and patternkind through the host
// (TDllFilter: the condition text handed over before every bet, then the library's
// QorExecute), each with three condition lines, over the full 10^7-bet space of a 7-digit
// lottery.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_plugin.h"

namespace {

using qorbench::JudgeSpaceByPlugin;

void BM_Digitclass(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "digitclass", "E|0-1\r\nK|4**\r\nD|*1*\r\nK|**3\r\n");
}
BENCHMARK(BM_Digitclass)->Unit(benchmark::kMillisecond);

void BM_Pairscore(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "pairscore",
                     "E|0-1\r\n直选:0=00 01,3=12 23 34,5=45 56 67 78:2-15\r\n组选:1=12 13 14,2=23 24,9=99:0-5\r\n"
                     "直选:4=10 20 30 40 50:0-8\r\n");
}
BENCHMARK(BM_Pairscore)->Unit(benchmark::kMillisecond);

void BM_Oddspoints(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "oddspoints",
                     "E|0-1\r\n0=10 12,2=11 21,4=17:2-48\r\n5=11 22 33 44:0-10\r\n3=70 71 72,6=60 61:0-6\r\n");
}
BENCHMARK(BM_Oddspoints)->Unit(benchmark::kMillisecond);

void BM_Totalset(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "totalset",
                     "E|0-1\r\nK-YYYYYYY|SUM2=9,10,11:1~8\r\nD-YYnnnnn|SUM2=3,5:1~1\r\nK-nnYYYYY|SUM2=0,18,17:0~2\r\n");
}
BENCHMARK(BM_Totalset)->Unit(benchmark::kMillisecond);

void BM_Patternkind(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "patternkind",
                     "E|0-1\r\n奇偶|02468,02468,02468,02468,02468,02468,02468|1010101,0101010,1111111\r\n"
                     "大小|01234,01234,01234,01234,01234,01234,01234|0000000,1111111\r\n"
                     "质合|04689,04689,04689,04689,04689,04689,04689|0011001,1100110\r\n");
}
BENCHMARK(BM_Patternkind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
