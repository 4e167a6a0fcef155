// FilterDialogs: the dialogs of the built-in filter kinds, by kind name.
//
// A kind's Setup cannot show a window itself (kinds are logic, without Qt), so the dialog
// units of libqorui register a runner under the kind's name when the library loads:
//
//     QOR_REGISTER_FILTER_DIALOG("号码个数过滤", RunCodeCountDialog);
//
// A runner does what the kind's Setup does: it shows the dialog modally over the filter and,
// on acceptance, stores the new condition text in FilterStr and answers true. Without a
// runner (logic tests, a program without windows) Setup answers false and leaves FilterStr.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>

class TFilter;

using TFilterDialogRunner = std::function<bool(TFilter& filter)>;

class TFilterDialogTable {
 public:
  // A second runner for one name replaces the first (a test may install its own).
  void Set(const std::string& kindName, TFilterDialogRunner runner);
  void Remove(const std::string& kindName);
  bool Has(const std::string& kindName) const;
  // Runs the kind's dialog over filter; false without a runner or when cancelled.
  bool Run(const std::string& kindName, TFilter& filter) const;

 private:
  mutable std::mutex FLock;
  std::map<std::string, TFilterDialogRunner, std::less<>> FRunners;
};

TFilterDialogTable& FilterDialogs();

namespace qor::detail {
struct TFilterDialogRegistrar {
  TFilterDialogRegistrar(const char* kindName, TFilterDialogRunner runner) {
    FilterDialogs().Set(kindName, std::move(runner));
  }
};
}  // namespace qor::detail

#define QOR_FILTER_DIALOG_CAT2(a, b) a##b
#define QOR_FILTER_DIALOG_CAT(a, b) QOR_FILTER_DIALOG_CAT2(a, b)
#define QOR_REGISTER_FILTER_DIALOG(kindName, runner)                                                     \
  static const ::qor::detail::TFilterDialogRegistrar QOR_FILTER_DIALOG_CAT(qorFilterDialog_, __LINE__) { \
    kindName, runner                                                                                     \
  }
