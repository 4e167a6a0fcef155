// Plan files and batch lists for the batch tests: each plan holds one digit kind that drops
// the bets holding any of its digits.
#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "filter_test_kinds.h"
#include "qor_test.h"
#include "unt_BatchFltFactory.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"

inline constexpr const char* BatchDigitKind = "数字测试过滤";

// How often the plan of each digit judged a bet, counted by TCountingDigitFilter.
inline std::array<std::atomic<int>, 10> DigitPlanAsked{};

// The digit kind counting its calls under its condition's last digit.
class TCountingDigitFilter : public TDigitFilter {
 public:
  int32_t GetValue(std::string_view chip) override {
    ++DigitPlanAsked[static_cast<size_t>(FilterStr.back() - '0') % 10];
    return TDigitFilter::GetValue(chip);
  }
};

// Registers the digit kind for the life of the object.
struct TDigitKindScope {
  explicit TDigitKindScope(TFilterRegistry::TCreator creator = [] { return std::make_unique<TDigitFilter>(); }) {
    TFilterRegistry::Register(BatchDigitKind, std::move(creator));
  }
  ~TDigitKindScope() { TFilterRegistry::Unregister(BatchDigitKind); }
};

// A plan dropping the bets that hold one of digits ("x" makes a plan that cannot be prepared).
inline std::string WriteDigitPlan(const std::string& path, const std::string& digits) {
  TFilterFactory set;
  set.GetFilter(BatchDigitKind)->FilterStr = "D|" + digits;
  if (!set.SaveToFile(path)) throw std::runtime_error(set.ErrorText());
  return path;
}

// A batch list of those paths, each item checked or not.
inline std::string WritePlanList(const std::string& path, const std::vector<std::pair<std::string, bool>>& items,
                                 bool canErr = false, int32_t min = 0, int32_t max = 0) {
  TPlanList list;
  list.CanErr = canErr;
  list.CanErrMin = min;
  list.CanErrMax = max;
  for (const auto& [file, checked] : items) list.Items.push_back({file, checked ? 1 : 0});
  SavePlanList(path, list);
  return path;
}

// Files that read as no plan, as a list may name them: bytes of no format, a line of text,
// an empty file and a system file. (The list naming itself is the test's own.)
struct TNoPlanFile {
  const char* What;
  std::string Path;
};
inline std::vector<TNoPlanFile> NoPlanFiles(const std::string& dir) {
  std::string bytes;
  uint32_t x = 20240601;
  for (int i = 0; i < 4096; ++i) {
    x = x * 1103515245u + 12345u;
    bytes += static_cast<char>(x >> 24);
  }
  const std::vector<std::pair<const char*, std::string>> made = {
      {"random bytes", bytes}, {"a line of text", "hello world"}, {"an empty file", ""}};
  std::vector<TNoPlanFile> files;
  for (size_t i = 0; i < made.size(); ++i) {
    const std::string path = dir + "/noplan" + std::to_string(i) + ".flt";
    WriteBytes(path, made[i].second);
    files.push_back({made[i].first, path});
  }
  files.push_back({"a system file", "/etc/passwd"});
  return files;
}
