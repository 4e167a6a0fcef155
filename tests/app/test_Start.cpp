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

}  // namespace
