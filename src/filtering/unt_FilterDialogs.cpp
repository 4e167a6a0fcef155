// The table of the built-in kinds' dialog runners.
#include "unt_FilterDialogs.h"

void TFilterDialogTable::Set(const std::string& kindName, TFilterDialogRunner runner) {
  std::lock_guard lock(FLock);
  FRunners[kindName] = std::move(runner);
}

void TFilterDialogTable::Remove(const std::string& kindName) {
  std::lock_guard lock(FLock);
  FRunners.erase(kindName);
}

bool TFilterDialogTable::Has(const std::string& kindName) const {
  std::lock_guard lock(FLock);
  auto it = FRunners.find(kindName);
  return it != FRunners.end() && it->second;
}

bool TFilterDialogTable::Run(const std::string& kindName, TFilter& filter) const {
  TFilterDialogRunner runner;
  {
    std::lock_guard lock(FLock);
    auto it = FRunners.find(kindName);
    if (it == FRunners.end() || !it->second) return false;
    runner = it->second;  // run outside the lock: a dialog may open another kind's dialog
  }
  return runner(filter);
}

TFilterDialogTable& FilterDialogs() {
  static TFilterDialogTable table;
  return table;
}
