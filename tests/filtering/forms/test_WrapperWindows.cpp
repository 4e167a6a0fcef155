// The draw picker behind ICallWrapper::SelectLotteryData (offscreen).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "FltBaseForm.h"
#include "LotteryDataForm.h"
#include "Unt_Wrapper.h"
#include "WrapperWindows.h"
#include "lottery_db_fixture.h"

namespace {

class WrapperWindowsTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    AddIssue("2009001", "1234567", "2009-01-01");
    AddIssue("2009002", "7654321", "2009-01-03");
    InstallWrapperWindows();
  }
  void TearDown() override {
    WrapperWindows() = TWrapperWindows{};
    FltDlgServices().PickDraw = nullptr;
    WrapperText.clear();
    LotteryDbTest::TearDown();
  }
  // Acts on the picker once it runs modally.
  template <class TAct>
  static void WhenPickerShows(TAct act) {
    QTimer::singleShot(0, [act] {
      auto* f = qobject_cast<TfrmLotteryData*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(f->btnOK->isVisible());
      act(*f);
    });
  }
};

TEST_F(WrapperWindowsTest, ThePluginsDrawPickerAnswersTheChosenDraw) {
  TWrapper w;
  WhenPickerShows([](TfrmLotteryData& f) {
    f.dbgrdKjResult->setCurrentIndex(f.qryIssue->index(1, 0));  // the older draw
    f.btnOK->click();
  });
  const std::string* draw = w.SelectLotteryData();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(*draw, "1234567");
  EXPECT_EQ(WrapperText, "1234567");

  WhenPickerShows([](TfrmLotteryData& f) { f.btnClose->click(); });
  EXPECT_EQ(w.SelectLotteryData(), nullptr);
  EXPECT_EQ(WrapperText, "1234567");
}

// A filter dialog of no particular kind, for its simulate page.
class TPlainFltDialog : public TfrmFltBase {
 public:
  std::string GetFltStr() override { return {}; }
  void SetFltStr(const std::string&) override {}
};

TEST_F(WrapperWindowsTest, TheFilterDialogsHistoryButtonPicksThroughTheSameWindow) {
  TPlainFltDialog dlg;
  ASSERT_TRUE(dlg.btnHisData->isEnabled());
  WhenPickerShows([](TfrmLotteryData& f) {
    f.dbgrdKjResult->setCurrentIndex(f.qryIssue->index(0, 0));  // the newest draw
    f.btnOK->click();
  });
  dlg.btnHisData->click();
  EXPECT_EQ(dlg.edtAChip->text(), QString("7654321"));

  WhenPickerShows([](TfrmLotteryData& f) { f.btnClose->click(); });
  dlg.btnHisData->click();
  EXPECT_EQ(dlg.edtAChip->text(), QString("7654321"));
}

}  // namespace
