// The guard of every event: what a handler throws (a timer, a click, a posted event) is shown
// through the prompt and the event loop goes on; a throw while that message is up is not
// shown again; a handler that throws halfway through a write leaves the work file as it was.
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "QtInterfaces.h"
#include "guarded_app.h"
#include "qor_test.h"
#include "unt_ChipResult.h"

namespace {

class QorApplicationTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    qortest::GuardedThrowsExpected = true;
  }
  void TearDown() override {
    qortest::GuardedThrowsExpected = false;
    QorTest::TearDown();
  }
  qorui::TQorApplication& App() { return *static_cast<qorui::TQorApplication*>(qApp); }
  // Runs the event loop until the posted events and zero timers have run.
  static void Drain() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
};

// An object whose handler of a user event throws what it was given.
class TThrowingObject : public QObject {
 public:
  std::function<void()> Throw;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) Throw();
    return QObject::event(e);
  }
};

TEST_F(QorApplicationTest, WhatAHandlerThrowsIsShownAndTheLoopGoesOn) {
  QPushButton button("按钮");
  button.show();
  TThrowingObject object;
  const struct {
    const char* What;
    std::function<void()> Raise;  // makes an event whose handler throws
    std::string Shown;
  } cases[] = {
      {"a timer", [] { QTimer::singleShot(0, [] { throw std::runtime_error("定时出错"); }); }, "定时出错"},
      {"a click",
       [&] {
         QObject::disconnect(&button, nullptr, nullptr, nullptr);
         QObject::connect(&button, &QPushButton::clicked, [] { throw std::bad_alloc(); });
         QTest::mouseClick(&button, Qt::LeftButton);
       },
       "对不起，内存不足，无法完成此操作！"},
      {"a posted event, no std::exception",
       [&] {
         object.Throw = [] { throw 42; };
         QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
       },
       qorui::UnknownErrorText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const int caught = App().CaughtCount();
    Prompt.Shown.clear();
    c.Raise();
    Drain();
    EXPECT_EQ(App().CaughtCount(), caught + 1);
    ASSERT_EQ(Prompt.Shown.size(), 1u);
    EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
    EXPECT_EQ(Prompt.Shown[0].Text, c.Shown);
    // The loop goes on: the next event runs.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Drain();
    EXPECT_TRUE(ran);
  }
  // The button works again once its handler stops throwing.
  QObject::disconnect(&button, nullptr, nullptr, nullptr);
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QorApplicationTest, TheMessageBoxShowsOnceWhileThrowsRepeat) {
  TQtUserPrompt real;
  QorCtx().Prompt = &real;
  int boxes = 0;
  QString caption, text;
  // The first throw opens the box; inside its loop a second throw is caught but not shown.
  QTimer::singleShot(0, [] { throw std::runtime_error("第一次"); });
  QTimer::singleShot(10, [] { throw std::runtime_error("第二次"); });
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++boxes;
      caption = box->windowTitle();
      text = box->text();
      box->accept();
    }
  });
  const int caught = App().CaughtCount();
  QTimer::singleShot(40, [&] { closer.start(5); });
  QEventLoop loop;
  QTimer::singleShot(150, &loop, &QEventLoop::quit);
  loop.exec();
  closer.stop();
  EXPECT_EQ(App().CaughtCount(), caught + 2);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(caption, QString("系统提示"));
  EXPECT_EQ(text, QString("第一次"));
  QorCtx().Prompt = &Prompt;
}

TEST_F(QorApplicationTest, AHandlerThrowingHalfwayThroughAWriteLeavesTheWorkFile) {
  const std::string cur = QorCtx().WorkFiles.CurTZ;
  WriteBytes(cur, "earlier bytes");
  QTimer::singleShot(0, [&] {
    TChipWriter writer(cur, 7, TChipFileHeader{});
    writer.WriteBlock("1234567", 1);
    throw std::runtime_error("写到一半");
  });
  Drain();
  EXPECT_EQ(Prompt.LastText(), "写到一半");
  EXPECT_EQ(ReadBytes(cur), "earlier bytes");
  for (const auto& e : std::filesystem::directory_iterator(Home()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace
