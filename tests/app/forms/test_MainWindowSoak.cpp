// Rounds of the main window's everyday work in one process on 10^4 bets: bet run, filter run
// (common filter, three kinds, the test plug-in), three filter dialogs opened and closed, "数据统计",
// "投注结果统计", the validation view, random pick, "过滤恢复", project save. What the process holds
// after the last round stays within a small margin of round 5: resident memory, open descriptors
// (none on a deleted file), the data folder's files; every round keeps the same bets, the closed
// view keeps no page, one statistics window serves every round.
//
// 20 rounds here; QOR_SOAK_ROUNDS sets another number for a longer run by hand, QOR_SOAK_TRACE=1
// prints every round's figures.
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "ChipModePage.h"
#include "CommFltFrame.h"
#include "DataStatForm.h"
#include "FilterPages.h"
#include "FltValidateForm.h"
#include "MainForm.h"
#include "MainRunActions.h"
#include "ProgressForm.h"
#include "main_window_test.h"
#include "process_memory.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Filter_Dll.h"

namespace fs = std::filesystem;

namespace {

long ResidentKiB() {
  return static_cast<long>(qortest::ResidentBytes() / 1024);
}

struct TDescriptors {
  int Open = 0;
  std::multiset<std::string> Targets;  // what they point to
  std::vector<std::string> Deleted;    // the ones on deleted files
};

TDescriptors Descriptors() {
  TDescriptors d;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    ++d.Open;
    std::error_code ec;
    const std::string target = fs::read_symlink(e.path(), ec).string();
    d.Targets.insert(target);
    if (!ec && target.find(" (deleted)") != std::string::npos) d.Deleted.push_back(target);
  }
  return d;
}

std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) files.insert(fs::relative(e.path(), dir).string());
  return files;
}

// Runs act on the next modal window once it is up, then closes it; answers its title.
void OnNextModal(QString& title, std::function<void(QDialog&)> act = {}) {
  QTimer::singleShot(0, [&title, act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    title = d->windowTitle();
    if (act) act(*d);
    d->reject();
  });
}

struct TRoundState {
  long ResidentKiB = 0;
  size_t HeapKiB = 0;  // what the allocator has handed out and not got back
  TDescriptors Descriptors;
  std::set<std::string> Files;
};

// The descriptors open now that were not at the start, for the message.
std::string Added(const TDescriptors& before, const TDescriptors& now) {
  std::multiset<std::string> added;
  std::set_difference(now.Targets.begin(), now.Targets.end(), before.Targets.begin(), before.Targets.end(),
                      std::inserter(added, added.begin()));
  std::string text;
  for (const std::string& t : added) text += " " + t;
  return text;
}

class SoakTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    QorCtx().ShowChipInfo = QorCtx().ShowFltInfo = false;
  }
  void TearDown() override {
    QorCtx().Progress = &Progress;
    SetFrmProgress(nullptr);
    MainWindowTest::TearDown();
  }
};

TEST_F(SoakTest, RoundsOfEverydayWorkHoldNothingMore) {
  const char* env = std::getenv("QOR_SOAK_ROUNDS");
  const int rounds = env ? std::max(6, std::atoi(env)) : 20;
  TfrmMain w;
  // The program's own progress window, which lets the window system run during the runs.
  auto* progress = new TfrmProgress(&w);
  SetFrmProgress(progress);
  QorCtx().Progress = progress;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto trigger = [&w](const char* name) {
    QAction* a = w.findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  };

  // 号码个数, 号码和值 and 冷号过滤 beside three rows of the common filter and the plug-in.
  const std::vector<std::pair<int, const char*>> kinds = {{0, "K|YYYYYYY:奇号个数:1-6\r\nK|YYYYYYY:偶号个数:1-6"},
                                                          {2, "K|YYYYYYY:号码和值:10-40"},
                                                          {4, "089,17,#,#,#,#,#:0-3"}};
  for (int row : {0, 2, 12}) w.frmCommFlt->chkComm[static_cast<size_t>(row)]->click();
  for (const auto& [row, condition] : kinds) {
    w.fraFilterPages->chkSupFlt[static_cast<size_t>(row)]->click();
    w.fraFilterPages->edtSupFlt[static_cast<size_t>(row)]->setText(QString::fromUtf8(condition));
  }
  w.findChild<QCheckBox*>("chkDllFlt0")->click();
  w.fraFilterPages->DllRows()[0].edtDllFlt->setText("D|含:9\r\n");

  TRoundState round5;
  int64_t keptFirst = -1;
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    w.SetChipText("0123456789,0123456789,0123456789,0123456789,1,2,3");
    w.fraChipMode->rdbQPL->click();
    w.RunActions->actChipExecute->trigger();
    ASSERT_EQ(w.lblResultCount->text(), QString("10000"));

    w.btnFilter->click();
    const int64_t kept = w.ResultClass->ReadChipCount(QorCtx().WorkFiles.CurTZ);
    if (keptFirst < 0) keptFirst = kept;
    EXPECT_EQ(kept, keptFirst);
    EXPECT_GT(kept, 1000);
    // The run's files are closed when it ends, the replaced ones too.
    EXPECT_EQ(Descriptors().Deleted, std::vector<std::string>{});

    for (const auto& [row, condition] : kinds) {
      QString title;
      OnNextModal(title);
      w.fraFilterPages->btnSupFlt[static_cast<size_t>(row)]->click();
      EXPECT_FALSE(title.isEmpty()) << "the dialog of row " << row + 1;
    }

    trigger("actDataStat");
    int statWindows = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TfrmDataStat*>(t)) {
        ++statWindows;
        EXPECT_TRUE(f->isVisible());
        f->close();
      }
    EXPECT_EQ(statWindows, 1);

    QString title;
    OnNextModal(title);
    trigger("mnuResultStat3");
    EXPECT_EQ(title, QString("投注结果统计"));

    trigger("mnuValidateBefore");
    TfrmFltValidate* view = TfrmFltValidate::Find();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->PartCount(), 1u);
    view->btnNextPart->click();
    EXPECT_FALSE(view->web1->document()->isEmpty());
    view->close();
    EXPECT_TRUE(view->web1->document()->isEmpty()) << "the closed view keeps no page";

    OnNextModal(title, [](QDialog& d) { d.findChild<QPushButton*>("btnSrart")->click(); });
    trigger("actRandSelect");
    EXPECT_EQ(title, QString("随机选注"));
    EXPECT_LT(w.ResultClass->ReadChipCount(QorCtx().WorkFiles.CurTZ), kept);

    w.actUnDo->trigger();
    EXPECT_EQ(w.ResultClass->ReadChipCount(QorCtx().WorkFiles.CurTZ), 10000);
    ASSERT_TRUE(w.SaveProject(HomeFile("soak.chp"))) << w.LastProjectError();

    QApplication::processEvents();
    const TDescriptors fds = Descriptors();
    EXPECT_EQ(fds.Deleted, std::vector<std::string>{});
    const TRoundState now{ResidentKiB(), ::mallinfo2().uordblks / 1024, fds, FilesIn(Home())};
    if (std::getenv("QOR_SOAK_TRACE"))
      std::printf("round %d: %ld KiB resident, %zu KiB heap, %d descriptors\n", round, now.ResidentKiB, now.HeapKiB,
                  fds.Open);
    if (round == 5) round5 = now;
    if (round == rounds) {
      // Within 4 MB and two descriptors of round 5, the same files.
      EXPECT_LE(now.ResidentKiB, round5.ResidentKiB + 4 * 1024) << round5.ResidentKiB;
      EXPECT_LE(now.Descriptors.Open, round5.Descriptors.Open + 2) << Added(round5.Descriptors, now.Descriptors);
      EXPECT_EQ(now.Files, round5.Files);
      if (std::getenv("QOR_SOAK_TRACE"))
        std::printf("descriptors since round 5:%s\n", Added(round5.Descriptors, fds).c_str());
      std::printf(
          "round 5: %ld KiB resident, %zu KiB heap, %d descriptors, %zu files; round %d: %ld KiB resident, %zu KiB "
          "heap, %d descriptors, %zu files\n",
          round5.ResidentKiB, round5.HeapKiB, round5.Descriptors.Open, round5.Files.size(), round, now.ResidentKiB,
          now.HeapKiB, now.Descriptors.Open, now.Files.size());
    }
  }
  QorCtx().ProjModified = false;
}

}  // namespace
