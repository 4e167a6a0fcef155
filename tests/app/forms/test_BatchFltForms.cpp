// The batch forms and the validation windows offscreen: captions and named controls, the list
// file they save and load, the kinds their open dialogs list, the tolerance box, the run of the list of lists and the
// reports opened from the single-bet page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "../../filtering/batch_plans.h"
#include "../chip_records.h"
#include "BatBatFltForm.h"
#include "BatchFltForm.h"
#include "FltValidateBaseForm.h"
#include "file_filter.h"
#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_MainLogic.h"

namespace {

namespace fs = std::filesystem;

// Drives the batch forms and the validation windows through their named controls and checks what
// they leave behind: files, message texts and labels. The tests write small bet files, plans and
// lists, click the buttons, then read the results back. The forms and the tests meet in QorCtx():
// CurTZ is both the input and the output of a run, so a test that runs twice writes it again in
// between. Questions and file dialogs are answered beforehand, through Prompt.Answers or the
// Choose callbacks, so nothing waits for a user.
class BatchFltFormsTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // Four characters per bet match the length 4 the tests give to ChipHeader; the single-bet test
    // overrides this with 7.
    QorCtx().CurLotteryInfo.BaseCodeCount = 4;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
  }
  // As a member it is built before SetUp and destroyed after the test body, so it covers every
  // form a test creates.
  TDigitKindScope Kind;
};

TEST_F(BatchFltFormsTest, BaseFormControlsAndTheListFile) {
  TfrmBaseBatchFlt f;
  EXPECT_EQ(f.windowTitle(), QString("批量方案过滤"));
  for (const char* name :
       {"lstFileList", "lblFileCount", "chkCanErr", "edtCanErr1", "edtCanErr2", "btnAdd", "btnDelete", "btnClear",
        "btnUp", "btnDown", "btnSelectAll", "btnLoad", "btnSave", "btnOK", "btnValidate", "btnHelp", "btnClose"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.btnLoad->text(), QString("调出设置"));
  // The two boxes only open with the check box, so the test ticks it before typing a range.
  EXPECT_FALSE(f.edtCanErr1->isEnabled());
  f.chkCanErr->setChecked(true);
  EXPECT_TRUE(f.edtCanErr1->isEnabled() && f.edtCanErr2->isEnabled());
  f.edtCanErr1->setText("1");
  f.edtCanErr2->setText("2");

  const std::string a = HomeFile("一.chp"), b = HomeFile("b.flt");
  // The label reads current row/total: two files added and the first one current give 1/2.
  f.AddFiles({a, b});
  EXPECT_EQ(f.lblFileCount->text(), QString("1/2"));
  f.lstFileList->setCurrentRow(1);
  EXPECT_EQ(f.lblFileCount->text(), QString("2/2"));
  // A path already listed is asked about; No leaves it out.
  Prompt.Answers = {mbNo};
  f.AddFiles({a});
  EXPECT_EQ(Prompt.LastText(), "该过滤方案文件已经存在，确实需要再次添加吗？\r\n" + a);
  EXPECT_EQ(f.lstFileList->count(), 2);
  // b checked and moved up keeps its check.
  f.lstFileList->item(1)->setCheckState(Qt::Checked);
  f.btnUp->click();
  ASSERT_EQ(f.Items()[0].Text, b);
  EXPECT_EQ(f.Items()[0].State, 1);
  // The selection moved up together with b, so the current row is 0 and the label goes back from
  // 2/2 to 1/2.
  EXPECT_EQ(f.lblFileCount->text(), QString("1/2"));

  f.SavePlanFile(HomeFile("l.vaskb"));
  // The E line holds the tolerance from the two boxes, and the second field of each @ line is the
  // check mark: 1 for b, 0 for a. The file is GBK, so its bytes are converted before they are
  // compared with the UTF-8 literals; the name of a has a Chinese character that would differ
  // otherwise.
  EXPECT_EQ(gbk::toUtf8(ReadBytes(HomeFile("l.vaskb"))),
            "E|1-2\r\n@1 1 --- --- " + b + "\r\n@1 0 --- --- " + a + "\r\n");
  TBatchFltFactory batch;
  // The reader used by the batch itself must understand what the form wrote, with the order kept
  // and the check mark arriving as Tolerant.
  ASSERT_TRUE(batch.LoadFromFile(HomeFile("l.vaskb")));
  ASSERT_EQ(batch.Projects.size(), 2u);
  EXPECT_EQ(batch.Projects[0].FileName, b);
  EXPECT_TRUE(batch.Projects[0].Tolerant);
  EXPECT_EQ(batch.Projects[1].FileName, a);
  EXPECT_FALSE(batch.Projects[1].Tolerant);

  TfrmBaseBatchFlt g;
  // A second form starts empty, so everything checked below comes from the file: the E line ticks
  // the box as well as filling in 1 and 2.
  g.LoadPlanFile(HomeFile("l.vaskb"));
  EXPECT_TRUE(g.chkCanErr->isChecked());
  EXPECT_EQ(g.GetCanErrMin(), 1);
  EXPECT_EQ(g.GetCanErrMax(), 2);
  EXPECT_EQ(g.lstFileList->count(), 2);
  // "全部删除" asks first.
  Prompt.Answers = {mbYes};
  g.btnClear->click();
  EXPECT_EQ(g.lstFileList->count(), 0);
  std::string error;
  // With the list empty the check fails and hands its reason back through the out parameter.
  EXPECT_FALSE(g.CheckInput(error));
  EXPECT_EQ(error, "对不起，投注结果为空，请先进行投注操作！");
}

// What each form's "保存设置" writes, where; and the file its "调出设置" and "添加文件" then list.
struct TDialogsSeen {
  // A field stays empty when its button never asks for a file, so a button that no longer opens
  // its dialog fails the checks that follow.
  std::string Saved, SaveDir, LoadFilter, LoadDir, AddFilter, AddDir;
};

// Puts recording callbacks in place of the three dialogs, clicks save, load and add in turn, and
// returns what each dialog was given. Only the save yields a file name; the other two return
// nothing chosen, as a cancelled dialog would.
TDialogsSeen UseDialogs(TfrmBaseBatchFlt& f, const std::string& name) {
  TDialogsSeen seen;
  f.ChooseSaveFile = [&](const std::string&, const std::string& dir, const std::string&, const std::string& ext) {
    seen.SaveDir = dir;
    // The name is finished with the extension the form asks for, and the same string is recorded
    // and returned, so the caller can look for exactly the file that was to be written. The folder
    // is joined without a separator and has to bring its own.
    seen.Saved = TfrmFileBase::FinishSaveName(dir + name, ext);
    return seen.Saved;
  };
  f.ChooseLoadFile = [&](const std::string& filter, const std::string& dir) {
    seen.LoadFilter = filter;
    seen.LoadDir = dir;
    return std::string();
  };
  f.ChooseAddFiles = [&](const std::string& filter, const std::string& dir) {
    seen.AddFilter = filter;
    seen.AddDir = dir;
    return std::vector<std::string>();
  };
  f.btnSave->click();
  f.btnLoad->click();
  f.btnAdd->click();
  // The callbacks hold references to locals of this function while the form lives on in the
  // caller; left in place, a later click would write through dangling references.
  f.ChooseSaveFile = nullptr;
  f.ChooseLoadFile = nullptr;
  f.ChooseAddFiles = nullptr;
  return seen;
}

TEST_F(BatchFltFormsTest, OpenDialogsListWhatTheSavesWrite) {
  // The save goes to a real file in this folder, so the folder has to exist before the button is
  // clicked.
  fs::create_directories(QorCtx().WorkDir + QorCtx().WorkFiles.UserDir);
  TfrmBatchFlt batch(nullptr, [] {});
  const TDialogsSeen one = UseDialogs(batch, "plans");
  ASSERT_TRUE(fs::exists(one.Saved));
  EXPECT_EQ(one.SaveDir, QorCtx().WorkDir + QorCtx().WorkFiles.UserDir);
  EXPECT_TRUE(FilterLists(one.LoadFilter, one.Saved)) << one.LoadFilter;
  EXPECT_EQ(one.LoadDir, one.SaveDir);
  // The plans: projects and filter settings of the main window, conditions of a filter dialog.
  for (const std::string& plan :
       {std::string("p.") + mainwin::ProjectExt, std::string("s.") + mainwin::SettingsExt, std::string("c.flt")})
    EXPECT_TRUE(FilterLists(one.AddFilter, plan)) << one.AddFilter << " does not list " << plan;
  EXPECT_EQ(one.AddDir, one.SaveDir);

  TfrmBatBatFlt lists(nullptr, [] {});
  const TDialogsSeen two = UseDialogs(lists, "lists");
  ASSERT_TRUE(fs::exists(two.Saved));
  EXPECT_TRUE(FilterLists(two.LoadFilter, two.Saved)) << two.LoadFilter;
  // The two forms save under different extensions, vaskb and zbb, so a plain plan list must not be
  // offered where a list of lists is loaded.
  EXPECT_FALSE(FilterLists(two.LoadFilter, one.Saved));
  EXPECT_EQ(two.LoadDir, two.SaveDir);
  // Its items are the first form's lists.
  EXPECT_TRUE(FilterLists(two.AddFilter, one.Saved)) << two.AddFilter;
}

TEST_F(BatchFltFormsTest, ListOfListsRunsAndKeepsItsLastList) {
  // After the 32-byte header the twelve characters are three bets of four: 1000, 2000 and 5000.
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 4) + "100020005000");
  // The plan drops bets with the digit 1, which leaves 2000 and 5000 of the three.
  const std::string plan = WriteDigitPlan(HomeFile("p.flt"), "1");
  const std::string list = WritePlanList(HomeFile("a.vaskb"), {{plan, true}});
  int shown = 0;
  {
    TfrmBatBatFlt f(nullptr, [&] { ++shown; });
    EXPECT_EQ(f.windowTitle(), QString("批量批量方案过滤"));
    EXPECT_EQ(f.ListExt, "zbb");
    f.show();
    f.AddFiles({list});
    f.btnOK->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"2000", "5000"}));
    // rfind with position 0 is a prefix test: the counts must open the message, whatever text
    // follows them.
    EXPECT_EQ(Prompt.LastText().rfind("过滤前为：3 注。\r\n过滤后为：2 注。", 0), 0u) << Prompt.LastText();
    f.close();
  }
  // Read after the first window is closed and gone. The list was added unchecked, hence the 0, and
  // there is no E line because the tolerance box was never ticked.
  EXPECT_EQ(gbk::toUtf8(ReadBytes(QorCtx().WorkFiles.LastBB)), "@1 0 --- --- " + list + "\r\n");
  TfrmBatBatFlt again;
  // Nothing is added to this form, so its one row can only come from the list kept by the first
  // window.
  again.show();
  EXPECT_EQ(again.lstFileList->count(), 1);
  again.close();
}

TEST_F(BatchFltFormsTest, ValidationWindowSingleBetPage) {
  // Set before the window is built, because the bet box takes its default text 1234567 and its
  // maximum length 7 from it.
  QorCtx().CurLotteryInfo.BaseCodeCount = 7;
  TfrmBatchFltValidate f;
  EXPECT_EQ(f.windowTitle(), QString("批量方案过滤校验"));
  for (const char* name :
       {"pageValidate", "edtAChip", "btnHistory", "chkShowAll", "btnValidate1", "btnValidate2", "btnValidate3", "web1",
        "prgValidate", "btnSave", "btnPrint", "btnPreview", "btnClose", "btnHelp"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.pageValidate->count(), 3);
  EXPECT_EQ(f.pageValidate->tabText(1), QString(" 过滤前校验 "));
  EXPECT_EQ(f.edtAChip->text(), QString("1234567"));
  EXPECT_EQ(f.edtAChip->maxLength(), 7);

  f.show();
  f.edtAChip->setText("123");
  f.Validate(0);
  EXPECT_EQ(Prompt.LastText(), "请录入完整的单式投注结果后执行单注校验！");

  f.SetProjects({{WriteDigitPlan(HomeFile("p.flt"), "1"), 0, true}});
  // Exactly seven characters, so the length check passes although the text holds markup. The
  // report file must carry it escaped, and the page must show it as typed.
  f.edtAChip->setText("<b>1234");
  f.Validate(0);
  EXPECT_NE(gbk::toUtf8(ReadBytes(QorCtx().WorkFiles.FltCheck)).find("&lt;b&gt;1234"), std::string::npos);
  EXPECT_NE(f.web1->toPlainText().indexOf("<b>1234"), -1);
  EXPECT_NE(f.web1->toPlainText().indexOf("滤除"), -1);

  // "保存" copies the whole page.
  f.ChooseSaveFile = [&] { return HomeFile("copy.htm"); };
  f.btnSave->click();
  EXPECT_EQ(ReadBytes(HomeFile("copy.htm")), ReadBytes(QorCtx().WorkFiles.FltCheck));
  // "历史" puts the picked draw in.
  f.PickDraw = [] { return std::optional<std::string>("98765432"); };
  f.btnHistory->click();
  EXPECT_EQ(f.edtAChip->text(), QString("9876543"));
  f.close();
  EXPECT_EQ(QorCtx().Ini().ReadString("frmBatchFltValidate", "edtAChip", ""), "9876543");

  TfrmBatBatFltValidate bb;
  EXPECT_EQ(bb.windowTitle(), QString("批量批量方案过滤校验"));
  bb.show();
  // This test writes no bets to CurTZ, so the page that checks the bets before filtering has
  // nothing to work on and only warns.
  bb.Validate(1);
  EXPECT_EQ(Prompt.LastText(), "投注结果为空，请先进行投注操作！");
  bb.close();
}

TEST_F(BatchFltFormsTest, PlanListRunsTheBatch) {
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 4) + "100020005000");
  int shown = 0;
  TfrmBatchFlt f(nullptr, [&] { ++shown; });
  EXPECT_EQ(f.windowTitle(), QString("批量方案过滤"));
  EXPECT_EQ(f.objectName(), QString("frmBatchFlt"));
  for (const char* name : {"lstFileList", "chkCanErr", "edtCanErr1", "edtCanErr2", "btnOK", "btnValidate", "btnClose"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.ListExt, "vaskb");
  f.show();
  f.btnOK->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，请选择添加过滤方案文件后再进行批量过滤！");
  // Two checked plans, tolerance 0-1: 1200 is dropped by both.
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 4) + "100012005000");
  f.AddFiles({WriteDigitPlan(HomeFile("p1.flt"), "1"), WriteDigitPlan(HomeFile("p2.flt"), "2")});
  // Counting the plans each bet fails: 1000 fails one, 1200 fails both and 5000 fails none. The
  // range 0-1 therefore keeps 1000 and 5000.
  f.lstFileList->item(0)->setCheckState(Qt::Checked);
  f.lstFileList->item(1)->setCheckState(Qt::Checked);
  f.chkCanErr->setChecked(true);
  f.edtCanErr1->setText("0");
  f.edtCanErr2->setText("1");
  f.btnOK->click();
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"1000", "5000"}));
  // Dropped bets go to a file of the same layout; kept and dropped together make up the three bets
  // of the input.
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.FltTZ), (std::vector<std::string>{"1200"}));
  EXPECT_EQ(Prompt.LastText().rfind("过滤前为：3 注。\r\n过滤后为：2 注。", 0), 0u) << Prompt.LastText();
  EXPECT_GE(shown, 1);
  f.close();
}

TEST_F(BatchFltFormsTest, AnInvertedToleranceInTheBoxesIsRefusedByBothButtons) {
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(3, 4) + "100020005000");
  // Kept for two uses: to show that a refused run leaves the bets byte for byte as they were, and
  // to restore them after the run that succeeds.
  const std::string cur = ReadBytes(QorCtx().WorkFiles.CurTZ);
  const std::string plan = WriteDigitPlan(HomeFile("p.flt"), "1");
  const std::string refusal = std::string(BatRangeText) + "\r\n批量容错：5-1";
  {
    TfrmBatchFlt f(nullptr, [] {});
    f.show();
    // A list whose E line is 5-1 fills the boxes so.
    f.LoadPlanFile(WritePlanList(HomeFile("inv.vaskb"), {{plan, true}}, true, 5, 1));
    ASSERT_EQ(f.edtCanErr1->text(), QString("5"));
    f.btnOK->click();
    EXPECT_EQ(Prompt.LastText(), refusal);
    // Both buttons give the same text, so the text alone could not show that the second click
    // warned again; the number of messages must grow by exactly one.
    const size_t shown = Prompt.Shown.size();
    f.btnValidate->click();  // warned before the report window opens
    EXPECT_EQ(Prompt.Shown.size(), shown + 1);
    EXPECT_EQ(Prompt.LastText(), refusal);
    EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.CurTZ), cur);
    // min = max runs.
    f.edtCanErr1->setText("1");
    f.edtCanErr2->setText("1");
    f.btnOK->click();
    EXPECT_EQ(Prompt.LastText().rfind("过滤前为：3 注。\r\n过滤后为：1 注。", 0), 0u) << Prompt.LastText();
    f.close();
  }
  // The accepted run above left one bet in CurTZ; the second form needs the three again for the
  // comparison at the end.
  WriteBytes(QorCtx().WorkFiles.CurTZ, cur);
  TfrmBatBatFlt bb(nullptr, [] {});
  bb.show();
  bb.AddFiles({WritePlanList(HomeFile("a.vaskb"), {{plan, true}})});
  bb.chkCanErr->setChecked(true);
  // Here the inverted range is typed into the boxes instead of loaded from a list, and must be
  // refused with the same text.
  bb.edtCanErr1->setText("5");
  bb.edtCanErr2->setText("1");
  bb.btnOK->click();
  EXPECT_EQ(Prompt.LastText(), refusal);
  bb.btnValidate->click();
  EXPECT_EQ(Prompt.LastText(), refusal);
  EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.CurTZ), cur);
  bb.close();
}

}  // namespace
