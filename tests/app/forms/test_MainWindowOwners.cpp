// Owners of the windows the main window opens, offscreen, with the window owners installed as the
// program installs them: every result tool, statistics window, assistant, the print window with
// its preview, the validation view with its preview, each the transient child of the window that
// opened it; a reused window shown again comes back to the front.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "../main_window_test.h"
#include "CommFltFrame.h"
#include "FltValidateForm.h"
#include "KJStatForm.h"
#include "MainForm.h"
#include "MainRunActions.h"
#include "ResultPrintForm.h"
#include "WindowOwner.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_ShareVar2.h"

namespace {

// A window that was shown: its class, title and the window it is transient for.
struct TShown {
  QString Class;
  QString Title;
  const QWindow* Owner = nullptr;
};

QString ClassOf(const QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className());
}

const QWindow* OwnerOf(const QWidget* w) {
  return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

// Whether w becomes the application's active window (QWidget::isActiveWindow also answers true
// for a dialog that merely shares its owner's activation).
bool Active(const QWidget* w) {
  return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// Records and closes each modal window while a command runs: the command's own window, and a
// message box or a nested window it opens first (act, when given, runs on the command's window
// before it closes and may open more).
class TModalWatch {
 public:
  explicit TModalWatch(std::function<void(QDialog&)> act = {}) : FAct(std::move(act)) {
    FTimer.setInterval(10);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Step(); });
    FTimer.start();
  }
  std::vector<TShown> Shown;

 private:
  void Step() {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible() || FBusy) return;
    Shown.push_back({ClassOf(d), d->windowTitle(), OwnerOf(d)});
    if (FAct && Shown.size() == 1) {
      FBusy = true;
      FAct(*d);
      FBusy = false;
    }
    d->reject();
  }
  std::function<void(QDialog&)> FAct;
  QTimer FTimer;
  bool FBusy = false;
};

class MainWindowOwnersTest : public MainWindowTest {
 protected:
  void SetUp() override {
    qorui::InstallWindowOwners();  // as the program does at start
    MainWindowTest::SetUp();
    W->activateWindow();
    ASSERT_TRUE(Active(W.get()));
    TChipWriter w(QorCtx().WorkFiles.CurTZ, 7);
    for (int i = 1; i <= 20; ++i) w.Write(std::to_string(1000000 + i));
    w.Commit();
    W->ShowResultPage("", 1, true);
  }
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != W.get() && !top->parentWidget() && top->isVisible()) top->close();
    MainWindowTest::TearDown();
  }
  // The visible parentless top-level window of a class, other than the main window.
  static QWidget* Shown(const char* className) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && ClassOf(top) == className) return top;
    return nullptr;
  }
  const QWindow* Main() const { return W->windowHandle(); }
};

TEST_F(MainWindowOwnersTest, ModalWindowsOfTheMainWindowsCommandsAreItsOwn) {
  const struct {
    const char* Action;
    const char* Class;
  } cases[] = {
      {"actFltCallback", "TfrmFltCallback"},
      {"actRandSelect", "TfrmRandSelect"},
      {"actShotQuery", "TfrmShotQuery"},
      {"actBatchFlt", "TfrmBatchFlt"},
      {"actBatBatFlt", "TfrmBatBatFlt"},
      {"actAllInOne", "TfrmAllInOne"},
      {"actResultPrint", "TfrmResultPrint"},
      {"actChipAdd", "TfrmChipEdit"},
      {"mnuResultStat", "TfrmResultStat"},
      {"mnuResultAnalysis", "TFrmResultAnalysis"},
      {"mnuResultStat3", "TfrmResultStat3"},
      {"actLotteryData", "TfrmLotteryData"},
      {"actStatSet", "TfrmStatSet"},
      {"actConfig", "TfrmBaseConfig"},
      {"actDllFltManage", "TfrmDllFltManage"},
      {"actFltModel", "TfrmFltModel"},
      {"actFileLotteryType", "TfrmLotterySelect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Action);
    QAction* a = Act(c.Action);
    if (!a) continue;
    ASSERT_TRUE(a->isEnabled());
    TModalWatch watch;
    a->trigger();
    ASSERT_FALSE(watch.Shown.empty());
    bool found = false;
    for (const TShown& s : watch.Shown) {
      EXPECT_EQ(s.Owner, Main()) << s.Class.toStdString() << " " << s.Title.toStdString();
      found = found || s.Class == c.Class;
    }
    EXPECT_TRUE(found) << watch.Shown.front().Class.toStdString();
  }
}

TEST_F(MainWindowOwnersTest, AssistantsOfTheFilterPanelAreTheMainWindowsOwn) {
  TfrmCommFlt& comm = *W->frmCommFlt;
  comm.chkComm[0]->click();  // 奇号个数 checked: the set has a filter to assist
  const struct {
    const char* Name;
    std::function<void()> Open;
    const char* Class;
  } cases[] = {
      {"总容错助手", [&] { W->RunActions->N51->trigger(); }, "TfrmFltErrAssistant"},
      {"row label", [&] { QTest::mouseClick(comm.lblCommFlt[0], Qt::LeftButton); }, "TfrmFltAssistant"},
      {"↓批量过滤助手", [&] { comm.btnBatFltAide->click(); }, "TfrmBatFltSet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TModalWatch watch;
    c.Open();
    ASSERT_FALSE(watch.Shown.empty());
    EXPECT_EQ(watch.Shown.front().Class, c.Class);
    for (const TShown& s : watch.Shown) EXPECT_EQ(s.Owner, Main()) << s.Class.toStdString();
  }
}

TEST_F(MainWindowOwnersTest, ReusedWindowsAreOwnedAndComeBackToTheFront) {
  const struct {
    const char* Action;
    const char* Class;
    bool Reused;
  } cases[] = {
      {"actChipAssistant", "TfrmChipAssistant", true},
      {"actKJStat", "TfrmKJStat", true},
      {"actDataStat", "TfrmDataStat", true},
      {"mnuValidateSingle", "TfrmFltValidate", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Action);
    {
      TModalWatch messages;  // a refusal of the run, if any, is owned as well
      Act(c.Action)->trigger();
      for (const TShown& s : messages.Shown) EXPECT_EQ(s.Owner, Main()) << s.Class.toStdString();
    }
    QWidget* w = Shown(c.Class);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), nullptr);  // kept by the application, owned on screen only
    EXPECT_EQ(OwnerOf(w), Main());
    ASSERT_TRUE(Active(w));
    // The main window in front again, then the command once more: the window comes back active.
    W->activateWindow();
    ASSERT_TRUE(Active(W.get()));
    {
      TModalWatch messages;
      Act(c.Action)->trigger();
    }
    // The same window again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() && ClassOf(QApplication::activeWindow()) == c.Class; }));
    QWidget* again = QApplication::activeWindow();
    EXPECT_EQ(again == w, c.Reused);
    EXPECT_EQ(OwnerOf(again), Main());
    W->activateWindow();
    ASSERT_TRUE(Active(W.get()));
  }
}

TEST_F(MainWindowOwnersTest, ThePrintPreviewIsThePrintWindowsOwn) {
  const QWindow* printWindow = nullptr;
  std::vector<TShown> nested;
  TModalWatch watch([&](QDialog& print) {
    printWindow = print.windowHandle();
    auto* text = print.findChild<QPushButton*>("btnOuputText");
    ASSERT_NE(text, nullptr);
    TModalWatch inner;
    text->click();  // the text export, shown in the preview
    nested = inner.Shown;
  });
  Act("actResultPrint")->trigger();
  ASSERT_FALSE(watch.Shown.empty());
  EXPECT_EQ(watch.Shown.front().Class, "TfrmResultPrint");
  EXPECT_EQ(watch.Shown.front().Owner, Main());
  ASSERT_FALSE(nested.empty());
  EXPECT_EQ(nested.front().Class, "QPrintPreviewDialog");
  EXPECT_EQ(nested.front().Owner, printWindow);
}

TEST_F(MainWindowOwnersTest, TheValidationViewsPreviewIsTheViewsOwn) {
  {
    TModalWatch messages;
    Act("mnuValidateSingle")->trigger();
  }
  auto* view = qobject_cast<TfrmFltValidate*>(Shown("TfrmFltValidate"));
  ASSERT_NE(view, nullptr);
  TModalWatch watch;
  view->btnPreview->click();
  ASSERT_FALSE(watch.Shown.empty());
  for (const TShown& s : watch.Shown) EXPECT_EQ(s.Owner, view->windowHandle()) << s.Class.toStdString();
}

}  // namespace
