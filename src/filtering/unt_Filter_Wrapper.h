// WrapperFilters: the built-in filters a plug-in may ask the host for by name
// (ICallWrapper::FindFilter). The list does not own them: each filter's unit keeps its
// object and adds it at start-up (the count filter "号码个数过滤" does).
#pragma once
#include <string>
#include <vector>

#include "unt_Filter_Base.h"

class TWrapperList {
 public:
  void Add(TFilter* filter);
  // Takes the filter out again (before its owner frees it).
  void Remove(TFilter* filter);
  int Count() const { return static_cast<int>(FItems.size()); }
  TFilter* Items(int index) const;
  void Clear() { FItems.clear(); }

 private:
  std::vector<TFilter*> FItems;
};

// The program's list.
TWrapperList& WrapperFilters();

// The first filter of WrapperFilters whose Name equals name exactly, else null.
TFilter* FindWrapperFilter(const std::string& name);
