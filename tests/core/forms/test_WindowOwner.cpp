// Owners of windows, offscreen: a window shown without a parent belongs to the window it was
// opened from (the active one, never a passing tool window), a named owner stays, a main window
// and a window with a Qt parent are left as Qt makes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "WindowOwner.h"

namespace {

const QWindow* OwnerOf(const QWidget& w) {
  return w.windowHandle() ? w.windowHandle()->transientParent() : nullptr;
}

// Whether w becomes the application's active window (QWidget::isActiveWindow also answers true
// for a dialog that merely shares its owner's activation).
bool Active(const QWidget* w) {
  return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

class WindowOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qorui::InstallWindowOwners();
    Main = std::make_unique<QMainWindow>();
    Main->show();
    Main->activateWindow();
    ASSERT_TRUE(Active(Main.get()));
  }
  // Shows w while `active` is the active window; answers the window w is transient for.
  static const QWindow* ShownFrom(QWidget& active, QWidget& w) {
    active.activateWindow();
    EXPECT_TRUE(Active(&active));
    w.show();
    return OwnerOf(w);
  }
  std::unique_ptr<QMainWindow> Main;
};

TEST_F(WindowOwnerTest, AWindowShownWithoutParentBelongsToTheActiveWindow) {
  QDialog first;
  EXPECT_EQ(ShownFrom(*Main, first), Main->windowHandle());
  // Opened from the first dialog: the dialog owns it, not the main window.
  QDialog second;
  EXPECT_EQ(ShownFrom(first, second), first.windowHandle());
  // A plain window too (the statistics windows are dialogs, a plug-in may make either).
  QWidget plain;
  EXPECT_EQ(ShownFrom(first, plain), first.windowHandle());
  // An owner it has is kept when shown again from elsewhere.
  second.hide();
  EXPECT_EQ(ShownFrom(*Main, second), first.windowHandle());
}

TEST_F(WindowOwnerTest, AModalDialogIsOwnedBeforeItRuns) {
  QDialog modal;
  const QWindow* owner = nullptr;
  QTimer::singleShot(0, [&] {
    owner = OwnerOf(modal);
    modal.reject();
  });
  modal.exec();
  EXPECT_EQ(owner, Main->windowHandle());
}

TEST_F(WindowOwnerTest, AToolWindowIsNoOwnerTheMainWindowIs) {
  // The progress window is active while work runs; what the work opens belongs to the main window.
  QDialog progress(nullptr, Qt::Tool);
  progress.show();
  progress.activateWindow();
  ASSERT_TRUE(Active(&progress));
  QDialog opened;
  opened.show();
  EXPECT_EQ(OwnerOf(opened), Main->windowHandle());
}

TEST_F(WindowOwnerTest, NamedOwnersQtParentsAndMainWindowsStay) {
  QDialog other;
  other.show();
  // ShowOwned names the owner whatever window is active, and brings the window to the front.
  QDialog named;
  qorui::ShowOwned(&named, &other);
  EXPECT_EQ(OwnerOf(named), other.windowHandle());
  EXPECT_TRUE(Active(&named));
  // A dialog with a Qt parent is its parent's: the owners leave it alone.
  auto* child = new QDialog(&other);
  EXPECT_EQ(ShownFrom(*Main, *child), other.windowHandle());
  // A second main window owns itself.
  QMainWindow second;
  EXPECT_EQ(ShownFrom(other, second), nullptr);
  // Without any visible window there is no owner.
  for (QWidget* w : {static_cast<QWidget*>(Main.get()), static_cast<QWidget*>(&other), static_cast<QWidget*>(&named),
                     static_cast<QWidget*>(&second)})
    w->hide();
  QDialog alone;
  EXPECT_EQ(qorui::ImpliedOwner(&alone), nullptr);
}

}  // namespace
