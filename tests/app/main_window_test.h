// The program's main window on a fresh data folder, shown offscreen, for tests that run its
// commands: Act finds a command's action by its name.
#pragma once
#include <QAction>
#include <memory>

#include "MainForm.h"
#include "qor_test.h"
#include "unt_ShareVar2.h"

class MainWindowTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    ASSERT_TRUE(InitShareVar2(QorCtx()));
    W = std::make_unique<TfrmMain>(QorCtx());
    W->show();
  }
  void TearDown() override {
    QorCtx().ProjModified = false;
    W.reset();
    QorTest::TearDown();
  }
  QAction* Act(const char* name) {
    auto* a = W->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  std::unique_ptr<TfrmMain> W;
};
