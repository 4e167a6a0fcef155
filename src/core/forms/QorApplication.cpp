/*
 * Delivers events inside a try block and turns whatever escapes into a message, shown once the
 * catch clause has ended.
 */
#include "QorApplication.h"

#include <exception>
#include <new>

#include "unt_ChipResult.h"
#include "unt_ShareFunc.h"

namespace qorui {

TQorApplication::TQorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQorApplication::notify(QObject* receiver, QEvent* event) {
  std::string text;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    text = OutOfMemoryText;
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = UnknownErrorText;
  }
  // Throws whose message is suppressed count too, since this precedes the FShowing test.
  ++FCaught;
  Caught(text.empty() ? std::string(UnknownErrorText) : text);
  return false;
}

void TQorApplication::Caught(const std::string& text) {
  if (FShowing) return;
  FShowing = true;
  // A throw escaping here would leave FShowing set and silence later messages.
  try {
    TShareFunc::ShowWarning(text);
  } catch (...) {
    // Nothing more can be shown; the program still goes on.
  }
  FShowing = false;
}

}  // namespace qorui
