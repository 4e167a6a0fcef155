// Starts the real program: the data folder and qor.ini appear, and a second start
// with the same data folder ends by itself while the first stays.
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>

#include "qor_test.h"
#include "unt_ShareFunc.h"

namespace {

class StartTest : public QorTest {
 protected:
  QProcessEnvironment Env(const std::filesystem::path& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QOR_HOME", QString::fromStdString(home.string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }
};

TEST_F(StartTest, FirstStartMakesSettingsAndSecondStartEnds) {
  const QString exe = QString::fromStdString(TShareFunc::GetAppFile("qor"));
  ASSERT_TRUE(std::filesystem::exists(exe.toStdString()));
  std::filesystem::path home = Home() / "fresh" / "QOR";

  QProcess first;
  first.setProcessEnvironment(Env(home));
  first.start(exe, {});
  ASSERT_TRUE(first.waitForStarted(5000));
  for (int i = 0; i < 100 && !std::filesystem::exists(home / "qor.ini"); ++i) QThread::msleep(50);
  EXPECT_TRUE(std::filesystem::exists(home / "qor.ini"));
  QThread::msleep(500);  // let the first instance start its guard
  ASSERT_EQ(first.state(), QProcess::Running);

  QProcess second;
  second.setProcessEnvironment(Env(home));
  second.start(exe, {});
  ASSERT_TRUE(second.waitForStarted(5000));
  EXPECT_TRUE(second.waitForFinished(10000)) << "the second instance did not end by itself";
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  // Another data folder is another program: it stays too.
  QProcess other;
  other.setProcessEnvironment(Env(Home() / "other"));
  other.start(exe, {});
  ASSERT_TRUE(other.waitForStarted(5000));
  EXPECT_FALSE(other.waitForFinished(1500));
  other.kill();
  other.waitForFinished(3000);

  first.kill();
  first.waitForFinished(3000);
}

TEST_F(StartTest, StartRemovesWhatAKilledRunLeftButASecondStartTouchesNothing) {
  const QString exe = QString::fromStdString(TShareFunc::GetAppFile("qor"));
  const std::filesystem::path home = Home() / "QOR";
  std::filesystem::create_directories(home / "data");
  const std::filesystem::path stale[] = {home / ".~CurTZ.qor.4242.918273645.0.tmp",
                                         home / "data" / ".qor.db.4242.918273645.1.tmp"};
  const std::filesystem::path mine = home / "~CurTZ.qor";
  for (const auto& p : stale) WriteBytes(p, std::string(1000, 'x'));
  WriteBytes(mine, "x");

  QProcess first;
  first.setProcessEnvironment(Env(home));
  first.start(exe, {});
  ASSERT_TRUE(first.waitForStarted(5000));
  for (int i = 0; i < 100 && std::filesystem::exists(stale[0]); ++i) QThread::msleep(50);
  EXPECT_FALSE(std::filesystem::exists(stale[0]));
  EXPECT_FALSE(std::filesystem::exists(stale[1]));
  EXPECT_TRUE(std::filesystem::exists(mine));
  QThread::msleep(500);  // let the first instance start its guard

  // A temporary the running instance could be writing stays when a second start gives way.
  const std::filesystem::path live = home / ".~FltTZ.qor.77.1.0.tmp";
  WriteBytes(live, "x");
  QProcess second;
  second.setProcessEnvironment(Env(home));
  second.start(exe, {});
  ASSERT_TRUE(second.waitForStarted(5000));
  EXPECT_TRUE(second.waitForFinished(10000));
  EXPECT_TRUE(std::filesystem::exists(live));

  first.kill();
  first.waitForFinished(3000);
}

}  // namespace
