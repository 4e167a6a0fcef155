/*
 * Compares column keys as integers, decimals or texts and turns that comparison into a row order.
 * Numeric keys are first parsed to int64_t, so both numeric kinds end in the same exact integer
 * comparison. The order is built over indexes, and the keys themselves never move.
 */
#include "unt_BrixSort.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace brix {

namespace {

std::string_view Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

bool ToInteger(std::string_view s, int64_t& v) {
  s = Trim(s);
  if (s.empty()) {
    v = 0;
    return true;
  }
  // from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
  if (s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole key must be used up: "12a" and a number beyond 64 bits both fail.
  return ec == std::errc() && end == s.data() + s.size();
}

// A decimal at four decimals, as a count of ten-thousandths.
bool ToDecimal(std::string_view s, int64_t& v) {
  s = Trim(s);
  if (s.empty()) {
    v = 0;
    return true;
  }
  if (s.front() == '+') s.remove_prefix(1);
  double d = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // The limit keeps the scaled value inside int64_t: 9e14 * 10000 is 9e18, below about 9.22e18.
  // from_chars also reads "inf" and "nan", which isfinite rejects.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d) || std::fabs(d) > 9e14) return false;
  v = std::llround(d * 10000.0);
  return true;
}

int Sign(int64_t a, int64_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

unsigned char Fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

}  // namespace

int CompareKeys(std::string_view a, std::string_view b, int kind) {
  if (kind == skInteger || kind == skDecimal) {
    int64_t x = 0, y = 0;
    const bool ok = kind == skInteger ? ToInteger(a, x) && ToInteger(b, y) : ToDecimal(a, x) && ToDecimal(b, y);
    return ok ? Sign(x, y) : 0;
  }
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal common part the shorter text sorts first, "ab" before "abc".
  return Sign(static_cast<int64_t>(a.size()), static_cast<int64_t>(b.size()));
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string_view>& keys, int kind, bool ascending) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Keys "10", "9", " 9" as integers give 1, 2, 0 ascending and 0, 1, 2 descending.
  MergeSort(order, [&](std::size_t x, std::size_t y) {
    const int c = CompareKeys(keys[x], keys[y], kind);
    return ascending ? c : -c;
  });
  return order;
}

}  // namespace brix
