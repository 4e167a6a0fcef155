/*
 * Sums, averages, reformats and searches digit strings without keeping any state. The average
 * rests on the masked sum and PosStr on PosFrom; positions in the searches and flags count from 1,
 * which leaves 0 free to mean not found.
 */
#include "Unit_LotFunc.h"

namespace {

bool Excluded(std::string_view mask, size_t i) {
  return i < mask.size() && (mask[i] == 'N' || mask[i] == 'n');
}

// Strips control characters as well as blanks. The unsigned cast keeps UTF-8 bytes above 127 from
// comparing as negative and being cut off.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

int32_t TLotFunc::GetSumValue(std::string_view code, std::string_view mask) {
  int32_t sum = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    const int d = qor::DigitOf(code[i]);
    if (d > 0 && !Excluded(mask, i)) sum += d;
  }
  return sum;
}

int32_t TLotFunc::GetAvgValue(std::string_view code, std::string_view mask) {
  // Only the length is trimmed; the sum takes the untrimmed code so that mask positions still line
  // up.
  const size_t len = Trimmed(code).size();
  if (len == 0) return 0;
  return static_cast<int32_t>(qor::RoundDivHalfEven(GetSumValue(code, mask), static_cast<int64_t>(len)));
}

std::string TLotFunc::FormatMultiChip(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (;;) {
    const size_t comma = text.find(',');
    // Without a further comma this takes the whole rest. The loop ends only after adding that
    // group, so "1," gives "1#".
    const std::string_view group = Trimmed(text.substr(0, comma));
    if (group.empty())
      out += '#';
    else if (group.size() == 1)
      out += group;
    else
      out.append("(").append(group).append(")");
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

int32_t TLotFunc::PosStr(std::string_view part, std::string_view text) {
  return PosFrom(part, text, 1);
}

int32_t TLotFunc::PosFrom(std::string_view part, std::string_view text, int32_t start) {
  if (part.empty()) return 0;
  if (start < 1) start = 1;
  // The search starts at a 0-based byte offset, but the answer counts from the start of text: "1"
  // in "121" from 2 gives 3.
  const size_t from = static_cast<size_t>(start) - 1;
  if (from >= text.size()) return 0;
  const size_t at = text.find(part, from);
  return at == std::string_view::npos ? 0 : static_cast<int32_t>(at) + 1;
}

int32_t TLotFunc::MaskFlags(std::string_view mask, std::span<bool> flags) {
  int32_t count = 0;
  const size_t n = mask.size() < 9 ? mask.size() : 9;
  for (size_t i = 0; i < n; ++i) {
    const bool on = mask[i] == 'Y';
    // A Y whose flag does not fit in the span is still counted.
    if (i + 1 < flags.size()) flags[i + 1] = on;
    count += on;
  }
  return count;
}
