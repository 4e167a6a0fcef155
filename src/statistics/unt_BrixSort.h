// The column sort of the sortable list view (TBrixListView): how two keys of a column compare
// by the column's Tag, and a stable merge sort over that comparison.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace brix {

// Tags of a column: 1 sorts its keys as integers, 2 as decimals, any other as texts.
enum : int { skText = 0, skInteger = 1, skDecimal = 2 };

// Negative, 0 or positive as a sorts before, with or after b. Numeric keys are trimmed and an
// empty key reads as 0; a pair in which a key is no number compares equal. Decimals compare at
// four decimals. Texts compare byte by byte with ASCII letters folded to lower case.
int CompareKeys(std::string_view a, std::string_view b, int kind);

// Sorts stably: items that compare equal keep their order. The comparison answers an int like
// CompareKeys and need not be a strict weak ordering (numbers and non-numbers are all equal).
template <class T, class TCompare>
void MergeSort(std::vector<T>& items, TCompare compare) {
  const std::size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n);
      const std::size_t hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        (*to)[k++] = compare((*from)[j], (*from)[i]) < 0 ? std::move((*from)[j++]) : std::move((*from)[i++]);
      while (i < mid) (*to)[k++] = std::move((*from)[i++]);
      while (j < hi) (*to)[k++] = std::move((*from)[j++]);
    }
    std::swap(from, to);
  }
  if (from != &items) items = std::move(*from);
}

// The order of the rows (indexes into keys) sorted by their keys; descending reverses the
// comparison, so equal keys keep their order either way.
std::vector<std::size_t> SortedOrder(const std::vector<std::string_view>& keys, int kind, bool ascending);

}  // namespace brix
