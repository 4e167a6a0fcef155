// Window tests: the program's application object on the offscreen platform unless another is
// asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "guarded_app.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qortest::TTestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
