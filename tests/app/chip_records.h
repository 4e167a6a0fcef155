// The records of a result file, in file order.
#pragma once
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
