/*
 * Calls a command and turns its std::exception into a warning and a false result.
 */
#include "GuardedRun.h"

#include <exception>
#include <new>

#include "unt_ChipResult.h"
#include "unt_ShareFunc.h"

namespace qorui {

bool RunGuarded(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, its base class.
    TShareFunc::ShowWarning(OutOfMemoryText);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
  return false;
}

}  // namespace qorui
