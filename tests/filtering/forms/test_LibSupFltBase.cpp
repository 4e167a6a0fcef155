// The plug-ins' dialog base on a small dialog of its own: the test bet from the library's
// record, the filter assistant over IHtml, and nothing done without a callback interface.
#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "LibSupFltBaseForm.h"
#include "qor_test.h"
#include "scripted_wrapper.h"

namespace {

// Lines typed into one edit; the bet "fits" a line that occurs in it.
class TTestLibDlg : public TfrmLibSupFltBase, public IHtml {
 public:
  // The edit goes into the layout that pnlSetting already has from the base, so the base
  // constructor must have built that panel before this body runs.
  TTestLibDlg() {
    edtItem = new QLineEdit(pnlSetting);
    pnlSetting->layout()->addWidget(edtItem);
    ShowAssistButtons();
  }
  void ShowItem(const std::string& line) override { edtItem->setText(QString::fromStdString(line)); }
  std::string BuildItem() override { return edtItem->text().toStdString(); }
  // The text is filled in whether or not the bet fits. With the line "345" the bet "1234567" fits,
  // because find answers 2. An empty line would fit any bet, because find then answers 0.
  bool ItemExplain(const std::string& bet, std::string& text) override {
    text = "值:" + bet;
    return bet.find(GetCurrentItem()) != std::string::npos;
  }
  // The dialog passes itself as the IHtml, so the analysis comes back to ItemExplain here. The
  // message is the prompt for an empty line.
  void btnHisFltClick() override { RunHisDataAnalyse(*this, "请先选择!"); }
  QLineEdit* edtItem;
};

class LibSupFltBaseTest : public QorTest {
 protected:
  TScriptedWrapper Wrapper;
};

TEST_F(LibSupFltBaseTest, TheTestBetFollowsTheLibrarysRecord) {
  struct Case {
    int Base;
    int Spec;
    bool WithRecord;
    const char* Text;
    // 32767 is QLineEdit's own default, so that value means no limit was set.
    int MaxLength;
  } cases[] = {
      {7, 0, true, "1234567", 7}, {3, 0, true, "123", 3},
      {5, 2, true, "1234567", 7}, {0, 0, true, "", 32767},  // an empty record: no limit
      {0, 0, false, "", 32767},
  };
  for (const Case& c : cases) {
    // Declared before the dialog, so the record outlives the dialog that is given its address.
    TLotteryInfo info;
    info.BaseCodeCount = c.Base;
    info.SpecCodeCount = c.Spec;
    TTestLibDlg d;
    EXPECT_EQ(d.windowTitle(), "高级过滤");
    if (c.WithRecord) d.SetLibLottery(&info);
    d.show();
    // The length is the sum of both counts: 5 base and 2 special codes give the seven digits
    // "1234567".
    EXPECT_EQ(d.edtAChip->text().toStdString(), c.Text) << c.Base;
    EXPECT_EQ(d.edtAChip->maxLength(), c.MaxLength) << c.Base;
    EXPECT_FALSE(d.pageFlt->isTabVisible(1));
    d.close();
  }
}

TEST_F(LibSupFltBaseTest, TheFilterAssistantExplainsTheCurrentLine) {
  TTestLibDlg d;
  d.SetWrapper(&Wrapper);
  // The null must not undo the wrapper set before it, or the second click below would not reach
  // Wrapper.
  d.SetWrapper(nullptr);  // ignored
  d.setWindowTitle("测试插件");
  d.show();
  // The edit is still empty, so the click ends in the prompt before the wrapper is called.
  d.btnHisFlt->click();
  EXPECT_EQ(Prompt.LastText(), "请先选择!");
  EXPECT_TRUE(Wrapper.Calls.empty());
  d.edtItem->setText("345");
  d.btnHisFlt->click();
  EXPECT_EQ(Wrapper.Calls, std::vector<std::string>{"HisDataAnalyse"});
  EXPECT_EQ(Wrapper.RangeName, "测试插件");
  EXPECT_EQ(Wrapper.RangeLine, "345");
  EXPECT_TRUE(Wrapper.ExplainFits);
  // This is ItemExplain's text, which shows that the wrapper called back into the dialog.
  EXPECT_EQ(Wrapper.ExplainText, "值:1234567");
}

TEST_F(LibSupFltBaseTest, WithoutACallbackInterfaceTheHostIsNeverAsked) {
  TTestLibDlg d;
  d.show();
  d.edtItem->setText("345");
  d.btnAddClick();
  for (QAbstractButton* b :
       {static_cast<QAbstractButton*>(d.btnHisFlt), static_cast<QAbstractButton*>(d.RzButton1),
        static_cast<QAbstractButton*>(d.RzButton2), static_cast<QAbstractButton*>(d.btnBatFltAide)}) {
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    b->click();
  }
  // The line was added without a wrapper, and the four clicks after it left it alone.
  EXPECT_EQ(d.Lines, std::vector<std::string>{"345"});
  EXPECT_EQ(d.edtAChip->text(), "");
  EXPECT_TRUE(Prompt.Shown.empty());
}

}  // namespace
