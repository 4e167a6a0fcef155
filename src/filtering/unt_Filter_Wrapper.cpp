/*
 * Keeps a process-wide list of borrowed filter pointers, which filter units fill and
 * FindWrapperFilter searches in insertion order.
 */
#include "unt_Filter_Wrapper.h"

#include <algorithm>

void TWrapperList::Add(TFilter* filter) {
  if (filter) FItems.push_back(filter);
}

void TWrapperList::Remove(TFilter* filter) {
  // Drops every occurrence, so a filter added twice leaves no dangling pointer behind; an unlisted
  // one changes nothing.
  FItems.erase(std::remove(FItems.begin(), FItems.end(), filter), FItems.end());
}

TFilter* TWrapperList::Items(int index) const {
  return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : nullptr;
}

TWrapperList& WrapperFilters() {
  // Function-local, so filter units adding themselves from their own initialisers find it built.
  static TWrapperList list;
  return list;
}

TFilter* FindWrapperFilter(const std::string& name) {
  TWrapperList& list = WrapperFilters();
  for (int i = 0; i < list.Count(); ++i)
    if (list.Items(i)->Name == name) return list.Items(i);
  return nullptr;
}
