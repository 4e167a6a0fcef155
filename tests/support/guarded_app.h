// The window tests run under the program's own application object (every event guarded). A
// throw the guard catches fails the running test unless the test expects throws.
#pragma once
#include <gtest/gtest.h>

#include "QorApplication.h"

namespace qortest {

// Set by a test that makes event handlers throw on purpose.
inline bool GuardedThrowsExpected = false;

class TTestApplication : public qorui::TQorApplication {
 public:
  using TQorApplication::TQorApplication;

 protected:
  void Caught(const std::string& text) override {
    TQorApplication::Caught(text);
    if (!GuardedThrowsExpected) ADD_FAILURE() << "an event handler threw: " << text;
  }
};

}  // namespace qortest
