// The result commands on a window: the bet editor rewriting one record, the selection rules
// of the result list, copy, the right-button menu and the undo command's state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "../../filtering/batch_plans.h"
#include "ChipEditForm.h"
#include "CommandBar.h"
#include "DataStatForm.h"
#include "FltCallbackForm.h"
#include "FltValidateForm.h"
#include "KJStatForm.h"
#include "RandSelectForm.h"
#include "ResultCommands.h"
#include "ResultStatForm3.h"
#include "ShotQueryForm.h"
#include "StatAnalysisForm.h"
#include "StatSetForm.h"
#include "qor_test.h"
#include "unt_QorChip.h"
#include "unt_QorResult.h"
#include "unt_UnDoList.h"

namespace {

using TBets = std::vector<std::string>;

// A main window with a result list over a page of the current result file.
class TFakeMain : public QMainWindow, public IResultWindow {
 public:
  // The list gets its model first, and the command bar exists before TResultCommandsUi, which
  // takes it and this window by reference.
  TFakeMain() {
    lstResult = new QTableView(this);
    lstResult->setObjectName("lstResult");
    lstResult->setModel(&Model);
    setCentralWidget(lstResult);
    Bar = new TCommandBar(this);
    Ui = new TResultCommandsUi(*Bar, *this);
  }
  QWidget* Host() override { return this; }
  QAbstractItemView* ResultList() override { return lstResult; }
  // Reads the page through the real result class, as the commands rely on what the list shows. The
  // refresh flag is only recorded for the tests and changes nothing here.
  void ShowResultPage(const std::string& file, int page, bool refresh) override {
    Shown.push_back({page, refresh});
    std::vector<std::string> lines;
    ResultClass.ReadPage(lines, file, page);
    Model.clear();
    for (const auto& l : lines) {
      // Splits at the first "=": "4=1004" gives the columns "4" and "1004". Without "=", npos + 1
      // wraps to 0 and both columns get the whole line.
      const auto eq = l.find('=');
      Model.appendRow({new QStandardItem(QString::fromStdString(l.substr(0, eq))),
                       new QStandardItem(QString::fromStdString(l.substr(eq + 1)))});
    }
    Page = page;
  }
  void ShowLotteryInfo() override { ++LotteryShown; }
  int CurPage() override { return Page; }
  // An empty result still has one row, with a blank and an empty bet, so a row count of 1 does not
  // mean that there is a bet. The copy and menu tests rely on this.
  void ShowEmptyResult() override {
    Model.clear();
    Model.appendRow({new QStandardItem(" "), new QStandardItem("")});
    EmptyShown = true;
  }
  std::string GetChipCodeAt(int) override { return "1###"; }
  void SetChipText(const std::string& text) override { ChipTexts.push_back(text); }
  // Removes the first plus sign only: "1+2+3" becomes "12+3".
  std::string StripPlusSign(const std::string& text) override {
    std::string t = text;
    if (auto p = t.find('+'); p != std::string::npos) t.erase(p, 1);
    return t;
  }
  void SelectAllCodes(bool on) override { SelectAll.push_back(on); }
  void SmartPick() override {}
  TChipBase& Chip() override { return Generator; }
  TChipResult& Result() override { return ResultClass; }
  TUnDoList& UndoList() override { return Undo; }
  // These commands run without a database; a test that needs one has to supply it here.
  TdmLotteryBase* Dm() override { return nullptr; }
  // Null until a test sets Filters. The pointer is borrowed, so the factory must outlive the
  // commands that use it.
  TFilterFactoryBase* CollectFilters() override { return Filters; }
  // Both file questions are answered from preset names, so loading and saving open no dialog that
  // would stop the test.
  std::string GetOpenFile(const std::string&, const std::string&) override { return OpenName; }
  std::string GetSaveFile(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return SaveName;
  }

  // Selects the rows first to last (from 0).
  void SelectRows(int first, int last) {
    // The current index is set first because doing so changes the selection too; the range
    // selected afterwards replaces it and leaves the first row current.
    lstResult->setCurrentIndex(Model.index(first, 1));
    lstResult->selectionModel()->select(QItemSelection(Model.index(first, 0), Model.index(last, 1)),
                                        QItemSelectionModel::ClearAndSelect);
  }
  // Gives viewport coordinates, which have a meaning only once the window is shown and the list
  // has its rows.
  QPoint RowPos(int row) { return lstResult->visualRect(Model.index(row, 1)).center(); }

  QTableView* lstResult;
  QStandardItemModel Model;
  TQorResult ResultClass{QorCtx()};
  TQorChip Generator{QorCtx()};
  TUnDoList Undo{QorCtx()};
  TCommandBar* Bar;
  TResultCommandsUi* Ui;
  int Page = 1;
  // Page and refresh flag of each ShowResultPage() call in order; SetUp empties it after its own
  // call.
  std::vector<std::pair<int, bool>> Shown;
  std::vector<std::string> ChipTexts;
  std::vector<bool> SelectAll;
  bool EmptyShown = false;
  int LotteryShown = 0;
  std::string OpenName, SaveName;
  TFilterFactoryBase* Filters = nullptr;
};

// Bets(3) is "100110021003": four digits each without separators, matching a length of 4 in
// Header(). The last digits tell the rows apart.
std::string Bets(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += std::to_string(1000 + k);
  return s;
}

// Builds the 32 bytes in front of the bets: eight little-endian 32-bit words, the bet count twice
// and then the bet length. The words 7 to 11 are there to be found unchanged after a command.
// Header(10, 4) begins 0A 00 00 00 0A 00 00 00 04 00 00 00.
std::string Header(int32_t n, int32_t len) {
  std::string h(32, '\0');
  const int32_t words[8] = {n, n, len, 7, 8, 9, 10, 11};
  for (int i = 0; i < 8; ++i)
    for (int b = 0; b < 4; ++b) h[i * 4 + b] = static_cast<char>((static_cast<uint32_t>(words[i]) >> (8 * b)) & 0xFF);
  return h;
}

// Gives each test a current result file of ten bets, 1001 to 1010, shown as page 1 in a visible
// window. Tests start commands through their actions, as a menu would, and check both the file's
// bytes and what the window was told.
class ResultCommandsTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.LotteryID = 1;
    // Four positions agree with the bet length of 4 written to the file below, and the highest
    // code 9 gives the digits 0 to 9 in each position.
    ctx.CurLotteryInfo.BaseCodeCount = 4;
    ctx.CurLotteryInfo.BaseCodeMax = 9;
    // The file must exist before the window reads its first page.
    WriteBytes(Cur(), Header(10, 4) + Bets(10));
    W = std::make_unique<TFakeMain>();
    W->show();
    W->ShowResultPage(Cur(), 1, true);
    // Drops the entry made by the call above, so that Shown holds only what the tested command
    // causes.
    W->Shown.clear();
  }
  void TearDown() override {
    // The window's members were built on the shared context, so it goes before the base class
    // cleans up.
    W.reset();
    QorTest::TearDown();
  }
  const std::string& Cur() const { return QorCtx().WorkFiles.CurTZ; }
  // A missing action fails here and is not triggered, but the ASSERT leaves only this helper and
  // the test goes on. A disabled action is found and then does nothing.
  void Trigger(const char* name) {
    QAction* a = W->Bar->Action(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  // Runs fn on the modal bet editor once it shows.
  void OnEditor(std::function<void(TfrmChipEdit&)> fn) {
    // Call this before Trigger(): the modal editor blocks the trigger, and the queued call runs
    // inside the editor's event loop. fn is copied because this function has returned by then;
    // what it captures by reference lives on in the waiting test.
    QTimer::singleShot(0, [fn] {
      auto* f = qobject_cast<TfrmChipEdit*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      fn(*f);
    });
  }

  std::unique_ptr<TFakeMain> W;
};

TEST_F(ResultCommandsTest, TheBetEditorRewritesThatRecordOnly) {
  const std::string before = ReadBytes(Cur());
  // Row 3 is the fourth bet, 1004, which the editor has to offer as "1,0,0,4".
  W->lstResult->setCurrentIndex(W->Model.index(3, 1));
  std::string preset;
  OnEditor([&](TfrmChipEdit& f) {
    preset = f.GetChipText();
    EXPECT_TRUE(f.MustComplete);
    f.SetChipText("9,8,7,6");
    f.btnOK->click();
  });
  Trigger("actChipEdit");
  EXPECT_EQ(preset, "1,0,0,4");
  const std::string after = ReadBytes(Cur());
  ASSERT_EQ(after.size(), before.size());
  std::string expected = before;
  // The fourth record starts at 32 + 3 * 4 = 44. Comparing the whole file shows that the header
  // and the other nine bets are untouched.
  expected.replace(32 + 3 * 4, 4, "9876");
  EXPECT_EQ(after, expected);
  // The list shows the page in the edit, counts refreshed; the edit made no undo copy.
  EXPECT_EQ(W->Shown, (std::vector<std::pair<int, bool>>{{1, true}}));
  EXPECT_EQ(W->Model.index(3, 1).data().toString(), QString("9876"));
  EXPECT_FALSE(W->Undo.CanUndo());
}

TEST_F(ResultCommandsTest, TheBetEditorCancelledOrIncompleteChangesNothing) {
  const std::string before = ReadBytes(Cur());
  W->lstResult->setCurrentIndex(W->Model.index(1, 1));
  OnEditor([&](TfrmChipEdit& f) {
    // "#" marks a position without a code, so the bet is incomplete and OK must refuse it.
    f.SetChipText("9,#,7,6");
    f.btnOK->click();  // refused: the dialog stays
    EXPECT_TRUE(f.isVisible());
    // The refused OK must not count as accepted; Cancelled is still set while the dialog is open.
    EXPECT_TRUE(f.Cancelled);
    f.btnCancel->click();
  });
  Trigger("actChipEdit");
  EXPECT_EQ(Prompt.Texts(), TBets{"对不起，请正确设置投注结果！"});
  EXPECT_EQ(ReadBytes(Cur()), before);
  EXPECT_TRUE(W->Shown.empty());

  // "号码全选" and "号码全清" on the editor's frame.
  TfrmChipEdit f;
  f.btnCodeAll->click();
  EXPECT_EQ(f.GetChipText(), "0123456789,0123456789,0123456789,0123456789");
  f.btnCodeClear->click();
  EXPECT_EQ(f.GetChipText(), "#,#,#,#");
  EXPECT_EQ(f.grpChip->title(), QString("投注编辑(&C)"));
}

TEST_F(ResultCommandsTest, AddingAppendsAndMakesTheLastRowCurrent) {
  OnEditor([](TfrmChipEdit& f) {
    EXPECT_EQ(f.GetChipText(), "#,#,#,#");  // no text preset
    // Two codes in the last position make 1 * 1 * 1 * 2 = 2 bets, 5551 and 5552. Both counts in
    // the header go from 10 to 12 and the last row is number 11, counted from 0.
    f.SetChipText("5,5,5,12");
    f.btnOK->click();
  });
  Trigger("actChipAdd");
  EXPECT_EQ(ReadBytes(Cur()), Header(12, 4) + Bets(10) + "55515552");
  EXPECT_EQ(W->lstResult->currentIndex().row(), 11);
  EXPECT_FALSE(W->Undo.CanUndo());
}

TEST_F(ResultCommandsTest, DeleteRemovesExactlyTheSelection) {
  EXPECT_EQ(W->lstResult->selectionMode(), QAbstractItemView::ContiguousSelection);
  // Switched off first, so that finding it enabled afterwards is the work of the delete command.
  W->Bar->SetEnabled(cmd::UnDo, false);
  W->SelectRows(2, 4);
  Trigger("actChipDeleteSelect");
  // Rows 2 to 4 held 1003, 1004 and 1005; the seven others keep their order and both counts fall
  // to 7.
  EXPECT_EQ(ReadBytes(Cur()), Header(7, 4) + "1001100210061007100810091010");
  EXPECT_TRUE(W->Bar->Action("actUnDo")->isEnabled());
  // Deleting makes an undo copy, unlike editing and adding, where CanUndo() stays false.
  EXPECT_TRUE(W->Undo.CanUndo());
  EXPECT_EQ(W->Model.rowCount(), 7);
}

TEST_F(ResultCommandsTest, CopyPutsTheRowsBottomUpOnTheClipboard) {
  W->SelectRows(1, 3);
  Trigger("mnuCopyResult");
  // Rows 1 to 3 are 1002 to 1004. They come out last row first, and each one ends with a line
  // break, including the final one.
  EXPECT_EQ(QApplication::clipboard()->text(), QString("1004\r\n1003\r\n1002\r\n"));
  // Nothing when the list holds only its empty row.
  QApplication::clipboard()->setText("x");
  W->ShowEmptyResult();
  // Selects the blank row, so the command does have a selection and must recognise that it is no
  // bet.
  W->SelectRows(0, 0);
  Trigger("mnuCopyResult");
  EXPECT_EQ(QApplication::clipboard()->text(), QString("x"));
}

TEST_F(ResultCommandsTest, RightButtonEnablesEditAndDeleteOnBets) {
  QAction* edit = W->Bar->Action("actChipEdit");
  QAction* del = W->Bar->Action("actChipDeleteSelect");
  // A row whose bet is three characters or less disables both.
  W->Model.item(1, 1)->setText("123");
  W->Ui->ResultListMenu(W->RowPos(1), false);
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  // Row 2 still holds a four-digit bet, so the same two actions, just disabled, must come back on.
  W->Ui->ResultListMenu(W->RowPos(2), false);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_TRUE(del->isEnabled());
  // A single selection follows the click; a wider one stays.
  EXPECT_EQ(W->lstResult->currentIndex().row(), 2);
  W->SelectRows(0, 1);
  W->Ui->ResultListMenu(W->RowPos(2), false);
  // The click was on row 2, outside the selected rows 0 and 1, and the current row has not moved.
  EXPECT_EQ(W->lstResult->currentIndex().row(), 0);
  // The empty list leaves the state as it was.
  edit->setEnabled(false);
  W->ShowEmptyResult();
  W->Ui->ResultListMenu(W->RowPos(0), false);
  EXPECT_FALSE(edit->isEnabled());
}

TEST_F(ResultCommandsTest, PrintNeedsACurrentResult) {
  // Removing the file is what leaves the program without a current result; the warning must come
  // in place of a print dialog.
  std::filesystem::remove(Cur());
  Trigger("actResultPrint");
  EXPECT_EQ(Prompt.LastText(), NoResultWarning);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ResultCommandsTest, OtherCommandsReachTheWindow) {
  QorCtx().CurLotteryInfo.BaseCodeCount = 4;
  Trigger("actChipResultToFs");
  // Collects the digits used in each position of 1001 to 1010: always 1, always 0, then 0 or 1,
  // and all ten at the end. The 0 is last there because only 1010 brings it.
  EXPECT_EQ(W->ChipTexts, TBets{"1,0,01,1234567890"});

  Trigger("mnuSelectAllCodes");
  Trigger("mnuClearAllCodes");
  EXPECT_EQ(W->SelectAll, (std::vector<bool>{true, false}));

  QorCtx().ProjModified = false;
  Trigger("mnuRandomCompound");
  // Two in total: the first is the text from actChipResultToFs above.
  EXPECT_EQ(W->ChipTexts.size(), 2u);
  EXPECT_TRUE(QorCtx().ProjModified);

  W->Bar->SetEnabled(cmd::UnDo, false);
  Trigger("actShrink3");
  EXPECT_TRUE(W->Bar->Action("actUnDo")->isEnabled());
  EXPECT_EQ(W->Shown.back(), (std::pair<int, bool>{1, true}));
  // Only a reduction is required; the number of bets left is not fixed here.
  EXPECT_LT(W->Model.rowCount(), 10);

  W->SaveName = HomeFile("out.txt");
  Trigger("actSaveResult");
  EXPECT_FALSE(ReadBytes(W->SaveName).empty());
  // The file just saved is loaded again, so this step depends on the save before it.
  W->OpenName = W->SaveName;
  Trigger("mnuLoadResult");
  EXPECT_EQ(W->Shown.back(), (std::pair<int, bool>{1, true}));

  Trigger("N55");
  EXPECT_TRUE(W->EmptyShown);
  // The first eight bytes are the two bet counts, and both must be zero.
  EXPECT_EQ(ReadBytes(Cur()).substr(0, 8), std::string(8, '\0'));
}

TEST_F(ResultCommandsTest, TheResultToolsOpenFromTheirItems) {
  WriteBytes(QorCtx().WorkFiles.FltTZ, Header(2, 4) + "77778888");
  // The modal tools: caption, then a recovery shows page 1 with new counts.
  std::vector<QString> captions;
  // Queue one of these before each Trigger(). It notes the caption, runs the test's own checks and
  // then rejects the dialog, without which the trigger would not return.
  const auto onModal = [&](std::function<void(QDialog&)> fn) {
    QTimer::singleShot(0, [&captions, fn] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      captions.push_back(d->windowTitle());
      fn(*d);
      d->reject();
    });
  };
  onModal([](QDialog& d) {
    // A cast to a reference throws if another dialog opened, so the lines below do not run on the
    // wrong form.
    auto& f = dynamic_cast<TfrmFltCallback&>(d);
    f.Model()->setData(f.Model()->index(0), Qt::Checked, Qt::CheckStateRole);
    f.btnCallback->click();
  });
  Trigger("mnuFltCallback");
  EXPECT_EQ(W->Shown, (std::vector<std::pair<int, bool>>{{1, true}}));
  // The filtered file holds two bets and only its first entry was ticked: 10 + 1 = 11 rows.
  EXPECT_EQ(W->Model.rowCount(), 11);
  onModal([](QDialog& d) { EXPECT_NE(dynamic_cast<TfrmRandSelect*>(&d), nullptr); });
  Trigger("actRandSelect");
  onModal([](QDialog& d) { EXPECT_NE(dynamic_cast<TfrmShotQuery*>(&d), nullptr); });
  Trigger("tbnShotQuery");
  EXPECT_EQ(captions, (std::vector<QString>{"过滤回收", "随机选注", "中奖查询"}));

  // The draw statistics: one window, shown and found again.
  Trigger("actKJStat");
  TfrmKJStat* k = TfrmKJStat::Find();
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->isVisible());
  EXPECT_EQ(k->StatCode, 5);
  Trigger("actKJStat");
  EXPECT_EQ(TfrmKJStat::Find(), k);
  // The window is not modal and stays after the trigger; left alive, Find() would return it in a
  // later test.
  delete k;
}

TEST_F(ResultCommandsTest, TheStatisticsWindowsOpenFromTheirItems) {
  // The modal ones: caption and their own controls, then closed.
  std::vector<QString> captions;
  const auto onModal = [&](std::function<void(QDialog&)> fn) {
    QTimer::singleShot(0, [&captions, fn] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      captions.push_back(d->windowTitle());
      fn(*d);
      d->reject();
    });
  };
  for (const char* name : {"actDataStat", "actStatSet", "mnuResultAnalysis", "mnuResultStat3"})
    EXPECT_TRUE(W->Bar->Action(name)->isEnabled()) << name;
  onModal([](QDialog& d) {
    auto& f = dynamic_cast<TFrmResultAnalysis&>(d);
    // One page for each position, from the BaseCodeCount of 4 set in SetUp.
    EXPECT_EQ(f.RzPageControl1->count(), 4);  // the lottery's base positions
    EXPECT_EQ(f.RzPageControl1->tabText(3), QString("第四位"));
  });
  Trigger("mnuResultAnalysis");
  onModal([](QDialog& d) { EXPECT_TRUE(dynamic_cast<TfrmResultStat3&>(d).RzButton1->isHidden()); });
  Trigger("mnuResultStat3");
  onModal([](QDialog& d) { EXPECT_EQ(dynamic_cast<TfrmStatSet&>(d).edt1->value(), 30); });
  Trigger("actStatSet");
  EXPECT_EQ(captions, (std::vector<QString>{"投注结果分析-号码频率", "投注结果统计", "统计参数设置"}));

  // The omission statistics: one top-level window, not waited for; closing only hides it and
  // the next use shows the same window again.
  const auto windows = [] {
    std::vector<TfrmDataStat*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TfrmDataStat*>(w)) found.push_back(f);
    return found;
  };
  Trigger("actDataStat");
  Trigger("actDataStat");
  std::vector<TfrmDataStat*> opened = windows();
  // Must stop the test on a wrong count, since front() of an empty vector is undefined.
  ASSERT_EQ(opened.size(), 1u);
  TfrmDataStat* f = opened.front();
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(f->isModal());
  // Without a parent it does not go away with the main window, which is why the test deletes it at
  // the end.
  EXPECT_EQ(f->parentWidget(), nullptr);
  EXPECT_EQ(f->windowTitle(), QString("数据统计"));
  // Several rounds, because a window that closing destroyed could fail only on a later use.
  for (int use = 0; use < 3; ++use) {
    f->btnClose->click();
    EXPECT_FALSE(f->isVisible());
    Trigger("actDataStat");
    EXPECT_TRUE(f->isVisible());
  }
  EXPECT_EQ(windows(), opened);
  delete f;
}

TEST_F(ResultCommandsTest, ValidationViewAndBatchFilteringOpenFromTheirItems) {
  for (const char* name : {"mnuValidateSingle", "mnuValidateBefore", "mnuValidateDropped", "mnuValidateHistory",
                           "mnuBatchFlt", "actBatchFlt"}) {
    ASSERT_NE(W->Bar->Action(name), nullptr) << name;
    EXPECT_TRUE(W->Bar->Action(name)->isEnabled()) << name;
  }
  // Declared before the factory and so destroyed after it; the filter kind is still in place when
  // the factory releases its filters.
  TDigitKindScope kind;
  TFilterFactory set;
  set.GetFilter(BatchDigitKind)->FilterStr = "D|1";
  // The factory is a local of this test, so every command that asks for the filters has to run
  // before the body ends.
  W->Filters = &set;
  // "过滤前校验": the current bets, in a view shown without waiting.
  Trigger("mnuValidateBefore");
  TfrmFltValidate* v = TfrmFltValidate::Find();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_FALSE(v->isModal());
  // The same view serves several commands by turning pages: 1 for the check before filtering, 0
  // for the single bet.
  EXPECT_EQ(v->pageValidate->currentIndex(), 1);
  // 1010 is the last of the ten bets, so finding it shows that the current result reached the
  // page.
  EXPECT_NE(v->web1->toPlainText().indexOf("1010"), -1);
  // A second use finds the same view.
  Trigger("mnuValidateSingle");
  EXPECT_EQ(TfrmFltValidate::Find(), v);
  EXPECT_EQ(v->pageValidate->currentIndex(), 0);
  delete v;

  QString caption;
  // Queued before the trigger below, which blocks until this call has closed the dialog; the
  // reference to caption stays valid for that time.
  QTimer::singleShot(0, [&caption] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    caption = d->windowTitle();
    d->reject();
  });
  Trigger("mnuBatchFlt");
  EXPECT_EQ(caption, QString("批量方案过滤"));
}

}  // namespace
