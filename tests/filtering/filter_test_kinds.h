// Small filter kinds for the filter tests and the benchmark.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"

// The draws of a batch-assist run, all walked, at the coverage rate (10000 = 100 %).
inline TBatFltSet BatchDrawSet(const std::vector<std::string>& draws, int64_t rate = 10000) {
  TBatFltSet set;
  set.DrawList = draws;
  set.DrawArray.resize(draws.size());
  set.OverlayRate = rate;
  return set;
}

// Answers a value the test sets; counts how often it was asked and prepared.
class TFixedFilter : public TFilter {
 public:
  explicit TFixedFilter(std::string name, int32_t value = 0, bool inTotal = false) : Value(value) {
    Name = std::move(name);
    InTotal = inTotal;
  }
  int32_t GetValue(std::string_view) override {
    ++Asked;
    return Value;
  }
  bool Prepare() override {
    ++Prepared;
    return PrepareOk;
  }
  int32_t Value;
  int Asked = 0;
  int Prepared = 0;
  bool PrepareOk = true;
};

// A kind with real condition lines: "D|<digits>" is violated when the bet holds any of
// those digits. Parsed once in Prepare into bit masks.
class TDigitFilter : public TSupFilter {
 public:
  TDigitFilter() { Name = "数字测试过滤"; }
  bool Prepare() override {
    FMasks.clear();
    if (!ParseFilterStr()) return false;
    for (const std::string& line : Lines) {
      if (line.size() < 3 || line.compare(0, 2, "D|") != 0) return false;
      unsigned mask = 0;
      for (size_t i = 2; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') return false;
        mask |= 1u << (line[i] - '0');
      }
      FMasks.push_back(mask);
    }
    return true;
  }
  int32_t GetValue(std::string_view chip) override {
    const unsigned held = Held(chip);
    int32_t n = 0;
    for (unsigned m : FMasks) n += (held & m) != 0;
    return n;
  }
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override {
    const unsigned held = Held(chip);
    for (size_t i = 0; i < FMasks.size(); ++i) {
      const bool failed = (held & FMasks[i]) != 0;
      if (failed) ++result.FailCount;
      if (failed || allLines) result.Items.push_back({Lines[i], failed ? "1" : "0", failed ? 1 : 0});
    }
  }

 private:
  static unsigned Held(std::string_view chip) {
    unsigned held = 0;
    for (char c : chip)
      if (c >= '0' && c <= '9') held |= 1u << (c - '0');
    return held;
  }
  std::vector<unsigned> FMasks;
};
