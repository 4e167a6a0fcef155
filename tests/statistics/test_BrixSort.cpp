// The column sort of the sortable list view: key comparison by Tag and the stable sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "unt_BrixSort.h"

namespace {

// Pins down the comparison and the stable merge sort behind the sortable list columns. CompareKeys
// decides by the column's kind whether two cell texts compare as integers, decimals or text;
// SortedOrder applies it and returns positions rather than texts, which Sorted maps back to the
// keys for easy reading. MergeSort is also tested directly against std::stable_sort. Throughout,
// rows with equal keys must keep their order, whichever direction is asked for.
std::vector<std::string> Sorted(const std::vector<std::string>& keys, int kind, bool ascending) {
  const std::vector<std::string_view> views(keys.begin(), keys.end());
  std::vector<std::string> out;
  for (std::size_t k : brix::SortedOrder(views, kind, ascending)) out.push_back(keys[k]);
  return out;
}

TEST(BrixSort, KeysCompareByTheColumnsTag) {
  struct TCase {
    const char* A;
    const char* B;
    int Kind;
    int Sign;
  };
  // An empty key ranks like 0: below 9 but above -2.5. A key that is no number, such as x or 1,5,
  // equals any other. Integers go beyond 32 bits, a decimal difference of 0.00001 counts as none,
  // and text ignores case. The unknown kind 7 falls back to text.
  const TCase cases[] = {
      {"9", "10", brix::skInteger, -1},     {"", "9", brix::skInteger, -1},
      {" 12 ", "12", brix::skInteger, 0},   {"-3", "2", brix::skInteger, -1},
      {"x", "1", brix::skInteger, 0},       {"3000000000", "2", brix::skInteger, 1},
      {"1.5", "1.25", brix::skDecimal, 1},  {"15", "2.5", brix::skDecimal, 1},
      {"0.00001", "0", brix::skDecimal, 0}, {"-2.5", "", brix::skDecimal, -1},
      {"1,5", "2", brix::skDecimal, 0},     {"10", "9", brix::skText, -1},
      {"abc", "ABD", brix::skText, -1},     {"Abc", "aBC", brix::skText, 0},
      {"ab", "abc", brix::skText, -1},      {"二码", "一码", 7, 1},
  };
  for (const TCase& c : cases) {
    const int got = brix::CompareKeys(c.A, c.B, c.Kind);
    // Only the sign of the result matters, so it is reduced to -1, 0 or 1; swapping the keys must
    // flip it.
    EXPECT_EQ((got > 0) - (got < 0), c.Sign) << c.A << " vs " << c.B << " kind " << c.Kind;
    const int back = brix::CompareKeys(c.B, c.A, c.Kind);
    EXPECT_EQ((back > 0) - (back < 0), -c.Sign) << c.B << " vs " << c.A;
  }
}

TEST(BrixSort, OrdersOfAColumn) {
  EXPECT_EQ(Sorted({"10", "9", ""}, brix::skInteger, true), (std::vector<std::string>{"", "9", "10"}));
  EXPECT_EQ(Sorted({"10", "9", ""}, brix::skInteger, false), (std::vector<std::string>{"10", "9", ""}));
  EXPECT_EQ(Sorted({"9", "10", "2"}, brix::skText, true), (std::vector<std::string>{"10", "2", "9"}));
  EXPECT_EQ(Sorted({"14.2857142857143", "10", "-2.5"}, brix::skDecimal, true),
            (std::vector<std::string>{"-2.5", "10", "14.2857142857143"}));
}

TEST(BrixSort, EqualKeysKeepTheirOrderBothWays) {
  // Keys that are no number compare equal to everything, so they stay where they were.
  const std::vector<std::string> keys = {"3a", "2", "b", "1", "2"};
  const std::vector<std::string_view> views(keys.begin(), keys.end());
  // This comparison is not transitive: 3a equals both 2 and 1, yet 1 is below 2. The result
  // therefore depends on the order of the merges, and another way of splitting the list could move
  // 1 ahead of 2.
  EXPECT_EQ(brix::SortedOrder(views, brix::skInteger, true), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  const std::vector<std::string> equal = {"b", "B", "a", "A"};
  const std::vector<std::string_view> ev(equal.begin(), equal.end());
  EXPECT_EQ(brix::SortedOrder(ev, brix::skText, true), (std::vector<std::size_t>{2, 3, 0, 1}));
  // Descending is not the ascending order read backwards, which would give 1, 0, 3, 2 and swap the
  // equal keys.
  EXPECT_EQ(brix::SortedOrder(ev, brix::skText, false), (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(BrixSort, MergeSortIsStableOnRandomInput) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::pair<int, int>> items;
    const int n = static_cast<int>(rng() % 300);
    // Only ten different keys make many ties, and the second member records the original position,
    // so a swapped tie shows up in the comparison of whole pairs. The length may also be 0.
    for (int i = 0; i < n; ++i) items.push_back({static_cast<int>(rng() % 10), i});
    std::vector<std::pair<int, int>> expected = items;
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    brix::MergeSort(items, [](const auto& a, const auto& b) { return a.first - b.first; });
    EXPECT_EQ(items, expected) << n;
  }
}

}  // namespace
