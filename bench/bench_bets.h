// The full bet space of a 7-digit lottery, shared by the benchmarks.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "unt_LotteryVar.h"

namespace qorbench {

constexpr size_t SpaceWidth = 7;
constexpr size_t SpaceBets = 10'000'000;

// Bets 0000000..9999999 in order, as one flat buffer of 7-byte records (the way a filter run reads them).
inline const std::string& FullSpace7() {
  static const std::string space = [] {
    std::string s(SpaceBets * SpaceWidth, '0');
    for (size_t i = 0; i < SpaceBets; ++i) {
      size_t v = i;
      for (size_t p = SpaceWidth; p-- > 0; v /= 10) s[i * SpaceWidth + p] = static_cast<char>('0' + v % 10);
    }
    return s;
  }();
  return space;
}

// A data folder of the benchmark's own under the temporary folder, removed at the end; the
// context's work files and a 7-digit lottery point into it.
struct TBenchHome {
  std::filesystem::path Dir;
  explicit TBenchHome(const std::string& stem) {
    Dir = std::filesystem::temp_directory_path() / (stem + "." + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    ctx.WorkDir = Dir.string() + "/";
    ctx.WorkFiles = TWorkFiles{};
    ctx.WorkFiles.PrefixWith(ctx.WorkDir);
  }
  ~TBenchHome() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  TBenchHome(const TBenchHome&) = delete;
  TBenchHome& operator=(const TBenchHome&) = delete;
};

}  // namespace qorbench
