// The residue plug-ins remnant, needresidue and placeremain through the host (TDllFilter:
// the condition text handed over before every bet, then the library's QorExecute), each
// with three condition lines, over the full 10^7-bet space of a 7-digit lottery; and the
// same conditions on the filter classes linked in, for the boundary's share.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_plugin.h"
#include "unt_ModValFilter.h"
#include "unt_PlaceremainFilter.h"

namespace {

constexpr const char* RemnantCond = "E|0-1\r\nK|10/1357:2,3\r\nD|3/012:1\r\nK|5/04:1,2,3\r\n";
constexpr const char* NeedresidueCond = "E|0-1\r\n10/13:3-5\r\n3/0:5-7\r\n7/26:4-6\r\n";
constexpr const char* PlaceremainCond =
    "E|0-1\r\nK|9/135,024,,,,,9:2,3\r\nD|3/0,0,0,0,0,0,0:6,7\r\nK|10/01234,56789,01234,,,,:1,2,3\r\n";

using qorbench::JudgeSpaceByChip;
using qorbench::JudgeSpaceByPlugin;

void BM_Remnant(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "remnant", RemnantCond);
}
BENCHMARK(BM_Remnant)->Unit(benchmark::kMillisecond);

void BM_Needresidue(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "needresidue", NeedresidueCond);
}
BENCHMARK(BM_Needresidue)->Unit(benchmark::kMillisecond);

void BM_Placeremain(benchmark::State& state) {
  JudgeSpaceByPlugin(state, "placeremain", PlaceremainCond);
}
BENCHMARK(BM_Placeremain)->Unit(benchmark::kMillisecond);

void BM_RemnantDirect(benchmark::State& state) {
  TModValFilter f(RemnantVariant);
  JudgeSpaceByChip(state, f, RemnantCond);
}
BENCHMARK(BM_RemnantDirect)->Unit(benchmark::kMillisecond);

void BM_NeedresidueDirect(benchmark::State& state) {
  TModValFilter f(NeedresidueVariant);
  JudgeSpaceByChip(state, f, NeedresidueCond);
}
BENCHMARK(BM_NeedresidueDirect)->Unit(benchmark::kMillisecond);

void BM_PlaceremainDirect(benchmark::State& state) {
  TPlaceremainFilter f;
  JudgeSpaceByChip(state, f, PlaceremainCond);
}
BENCHMARK(BM_PlaceremainDirect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
