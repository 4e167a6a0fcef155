// The full bet space of a 7-digit lottery, shared by the benchmarks.
#pragma once
#include <cstddef>
#include <string>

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

}  // namespace qorbench
