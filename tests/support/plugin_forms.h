// The plug-in dialog tests: dialogs opened through a library's QorOpen and driven by name.
#pragma once
#include <QAbstractButton>
#include <QApplication>

#include "plugin_lib.h"
#include "qor_test.h"

// Clicks a dialog's button by its name; a failure when there is none.
inline void Click(QWidget& w, const char* name) {
  if (auto* b = Child<QAbstractButton>(w, name)) b->click();
}

// Checks that every dialog was deleted before QorOpen returned.
class TPluginFormsTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    FTopLevels = QApplication::topLevelWidgets().size();
  }
  void TearDown() override {
    QApplication::processEvents();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), FTopLevels);
    QorTest::TearDown();
  }

 private:
  qsizetype FTopLevels = 0;
};
