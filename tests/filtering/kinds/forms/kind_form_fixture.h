// The fixture of the kinds' dialog tests: a 7-digit lottery, no dialog services, and the
// answers to the next modal dialog and file dialog.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../chip_test_lottery.h"
#include "FltBaseForm.h"
#include "qor_test.h"

class TKindFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo = TestLottery(7);
    QorCtx().LotPosCount = 0;
  }
  void TearDown() override {
    FltDlgServices() = TFltDlgServices();
    QorTest::TearDown();
  }
  // Runs check on the dialog that the next modal call shows, then closes it with button.
  template <class TDialog>
  static void OnModal(std::function<void(TDialog&)> check, const char* button) {
    QTimer::singleShot(0, [check, button] {
      auto* d = qobject_cast<TDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      check(*d);
      d->template findChild<QPushButton*>(button)->click();
      if (d->isVisible()) d->reject();
    });
  }
  // Answers the next modal file dialog with path.
  static void AnswerFileDialog(const QString& path) {
    QTimer::singleShot(0, [path] {
      auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(fd, nullptr);
      // The user picks the file type first, so the file is listed.
      const QString suffix = "*." + QFileInfo(path).suffix();
      for (const QString& f : fd->nameFilters())
        if (f.contains(suffix, Qt::CaseInsensitive)) fd->selectNameFilter(f);
      fd->selectFile(path);
      QMetaObject::invokeMethod(fd, "accept");
    });
  }
  static void Show(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  }
};
