// The records of a result file, in file order, and the header that starts one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_ChipResult.h"

inline std::vector<std::string> ChipRecords(const std::string& file) {
  TChipReader r(file);
  std::vector<std::string> out;
  std::string_view rec;
  while (r.Next(rec)) out.emplace_back(rec);
  return out;
}

// The 32-byte header of a binary result file of n bets of len characters; the first reserved
// word given (the others 0).
inline std::string ChipHeader(int32_t n, int32_t len, int32_t reserved = 0) {
  std::string h(32, '\0');
  const int32_t words[4] = {n, n, len, reserved};
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 4; ++b) h[i * 4 + b] = static_cast<char>((static_cast<uint32_t>(words[i]) >> (8 * b)) & 0xFF);
  return h;
}
