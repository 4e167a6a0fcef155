// statband through the host (TDllFilter: the condition text handed over before every bet, then
// QorExecute) with three lines, and tiphits' VaskExecute called directly with ten recommended
// bets, each over the full 10^7-bet space of a 7-digit lottery.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>

#include "bench_bets.h"
#include "unt_Filter_Dll.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace {

std::string Lib(const char* name) {
  return TShareFunc::GetAppDir() + "Com/" + name + ".so";
}

void BM_StatbandThreeLines(benchmark::State& state) {
  TDllFilter f("", Lib("statband"));
  f.FilterStr = "E|0-1\r\nK|YYYYYYY:号码和值=20-45\r\nK|YYYYYYY:奇号个数=2-5\r\nD|YYYnnnn:号码AC值=0-0\r\n";
  if (!f.Loaded() || !f.Reset()) return state.SkipWithError("statband not loaded or condition not usable");
  struct {
    TDllFilter& F;
    bool Execute(std::string_view chip) { return F.CheckChip(chip) != 0; }
  } set{f};
  qorbench::JudgeSpace(state, set);
}
BENCHMARK(BM_StatbandThreeLines)->Unit(benchmark::kMillisecond);

void BM_TiphitsTenBets(benchmark::State& state) {
  void* h = LoadPluginLibrary(Lib("tiphits"));
  if (!h) return state.SkipWithError("tiphits not loaded");
  auto setText = reinterpret_cast<void (*)(const char*)>(PluginEntry(h, "SetFilterStr"));
  auto prepare = reinterpret_cast<int32_t (*)()>(PluginEntry(h, "VaskPrepare"));
  auto execute = reinterpret_cast<int32_t (*)(const char*)>(PluginEntry(h, "VaskExecute"));
  setText(gbk::fromUtf8("M0(10-60|0-80)M1(20-60|10-70)M2(0-40|0-50)E0-1S0-1TJ1234567|7654321|0,1,2,3,4,5,6|"
                        "9876543|1357913|2468024|12,34,5,6,7,8,9|1111111|5555555|0918273|")
              .c_str());
  if (prepare() != 1) return state.SkipWithError("condition not usable");
  // VaskExecute takes a NUL-terminated text: the records are copied into one buffer.
  struct {
    int32_t (*Fn)(const char*);
    char Buf[8] = {};
    bool Execute(std::string_view chip) {
      chip.copy(Buf, 7);
      return Fn(Buf) != 0;
    }
  } set{execute};
  qorbench::JudgeSpace(state, set);
  dlclose(h);
}
BENCHMARK(BM_TiphitsTenBets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
