// The window "模型管家": list, import, view and delete; and the detail window.
#include <QApplication>
#include <QHeaderView>
#include <QTimer>
#include <regex>

#include "FltModelForm.h"
#include "lottery_db_fixture.h"
#include "unt_FileUtil.h"
#include "unt_Filter_Factory.h"
#include "unt_Gbk.h"

namespace {

// Tests the window that lists the stored filter models and the window that shows one model in
// detail. SetUp stores two models, and the windows and the tests then work on the same store
// through TFltModel, so a change made by one is checked from the other. Row numbers follow the
// order in which the models were added. Where a window runs modally, a zero timer is queued before
// the blocking call; it finds the window as the active modal widget, acts on it and has to close
// it, or the call would not return.
class FltModelFormTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can count on both
    // models being there.
    ASSERT_TRUE(TFltModel::AddModel("稳健模型", Plan1));
    ASSERT_TRUE(TFltModel::AddModel("激进模型", "[过滤]\r\n定位过滤=K|1\r\n"));
  }
  static void Select(TfrmFltModel& f, int row) { f.lvwRec->setCurrentItem(f.lvwRec->topLevelItem(row)); }

  // The escape \x07 ends at the K because K is no hexadecimal digit; a line starting with D right
  // after it would be read as part of the escape.
  const std::string Plan1 = "[过滤]\r\n定位过滤=K|1:2-3;\x07K|2\r\n[容错]\r\n高级过滤=定位过滤|\r\n总容错=Y|0-1\r\n";
};

TEST_F(FltModelFormTest, ListsTheModelsWithTheirTime) {
  TfrmFltModel f;
  EXPECT_EQ(f.windowTitle(), QString("模型管家"));
  ASSERT_EQ(f.lvwRec->objectName(), QString("lvwRec"));
  EXPECT_EQ(f.lvwRec->headerItem()->text(0), QString("模板名称"));
  EXPECT_EQ(f.lvwRec->headerItem()->text(1), QString("创建时间"));
  ASSERT_EQ(f.lvwRec->topLevelItemCount(), 2);
  EXPECT_EQ(f.lvwRec->topLevelItem(0)->text(0), QString("稳健模型"));
  EXPECT_EQ(f.lvwRec->topLevelItem(1)->text(0), QString("激进模型"));
  const std::string time = f.lvwRec->topLevelItem(0)->text(1).toStdString();
  // Just the form is checked, as the time itself depends on when the test runs.
  EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2})"))) << time;
  EXPECT_TRUE(f.btnImport->isDefault());
  EXPECT_EQ(f.btnImport->text(), QString("导入模型"));
  EXPECT_EQ(f.btnView->text(), QString("查看模型"));
  EXPECT_EQ(f.btnDelete->text(), QString("删除模型"));
  EXPECT_EQ(f.btnCancel->text(), QString("放弃返回"));
}

TEST_F(FltModelFormTest, ButtonsWithoutASelectionWarn) {
  TfrmFltModel f;
  f.btnImport->click();
  f.btnView->click();
  f.btnDelete->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，请选择要导入的模型！", "对不起，请选择要查看的模型！",
                                                      "对不起，请选择要删除的模型！"}));
  // None of the three buttons has closed the window as accepted.
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(f.lvwRec->topLevelItemCount(), 2);
}

TEST_F(FltModelFormTest, ImportAnswersTheSelectedModelsText) {
  TfrmFltModel f;
  Select(f, 0);
  // The window is not run modally here; accepting still sets its result, and SelectedID stays
  // readable.
  f.btnImport->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(TFltModel::GetModelText(f.SelectedID()), Plan1);
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(FltModelFormTest, SelectModelRunsModallyAndLoads) {
  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<TfrmFltModel*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    f->lvwRec->setCurrentItem(f->lvwRec->topLevelItem(0));
    f->btnImport->click();
  });
  EXPECT_EQ(TfrmFltModel::SelectModel(), Plan1);

  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<TfrmFltModel*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    // A row is selected here too, so the empty text comes from the cancel and not from a missing
    // selection.
    f->lvwRec->setCurrentItem(f->lvwRec->topLevelItem(0));
    f->btnCancel->click();
  });
  EXPECT_EQ(TfrmFltModel::SelectModel(), "");
}

// The main window's road: the set saved as "~model.tmp", its text added as a model,
// imported again through the window and read back as a plan.
TEST_F(FltModelFormTest, SavedSetComesBackThroughTheWindow) {
  const std::string tmp = QorCtx().WorkDir + "~model.tmp";
  {
    // The first set ends with this block; the one loaded below is a new object, so it can hold
    // nothing but what the file gave it.
    TFilterFactory set;
    TFilter* f = set.GetFilter("定位过滤");
    f->FilterStr = "E|0-1\r\nK|1:2-3\r\n";
    f->InTotal = true;
    set.SetTotalErr(true, 0, 2);
    ASSERT_TRUE(set.SaveToFile(tmp)) << set.ErrorText();
  }
  // The file is in GBK while the model text is UTF-8, so it is converted here and back again
  // before it is written below.
  ASSERT_TRUE(TFltModel::AddModel("往返模型", gbk::toUtf8(ReadBytes(tmp))));
  // Removed so that the later load cannot read the first file by mistake.
  std::filesystem::remove(tmp);

  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<TfrmFltModel*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    // The two models of SetUp and the new one, which comes last.
    ASSERT_EQ(f->lvwRec->topLevelItemCount(), 3);
    ASSERT_EQ(f->lvwRec->topLevelItem(2)->text(0), QString("往返模型"));
    f->lvwRec->setCurrentItem(f->lvwRec->topLevelItem(2));
    f->btnImport->click();
  });
  const std::string text = TfrmFltModel::SelectModel();
  ASSERT_FALSE(text.empty());
  qor::WriteFileAtomic(tmp, gbk::fromUtf8(text));
  TFilterFactory set;
  ASSERT_TRUE(set.LoadFromFile(tmp)) << set.ErrorText();
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Items(0)->Name, "定位过滤");
  // The tolerance line and the condition line both survive the round trip, in their order.
  EXPECT_EQ(set.Items(0)->FilterStr, "E|0-1\r\nK|1:2-3\r\n");
  EXPECT_TRUE(set.Items(0)->InTotal);
  EXPECT_TRUE(set.TotalErrOn);
  EXPECT_EQ(set.TotalErrMax, 2);
}

TEST_F(FltModelFormTest, DeleteAsksFirst) {
  TfrmFltModel f;
  Select(f, 1);
  // No must leave the row and the stored model alike.
  Prompt.Answers = {mbNo};
  f.btnDelete->click();
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "question");
  EXPECT_EQ(Prompt.Shown[0].Text, "确实要删除选中的模型【激进模型】吗？\r\n注意：模型被删除后将无法恢复！");
  EXPECT_EQ(Prompt.Shown[0].Buttons, mbYes | mbNo);
  EXPECT_EQ(f.lvwRec->topLevelItemCount(), 2);
  EXPECT_TRUE(TFltModel::ModelExists("激进模型"));

  Prompt.Answers = {mbYes};
  f.btnDelete->click();
  EXPECT_FALSE(TFltModel::ModelExists("激进模型"));
  ASSERT_EQ(f.lvwRec->topLevelItemCount(), 1);
  EXPECT_EQ(f.lvwRec->topLevelItem(0)->text(0), QString("稳健模型"));
  // One question for each of the two clicks, and no further message after the successful delete.
  EXPECT_EQ(Prompt.Shown.size(), 2u);
}

TEST_F(FltModelFormTest, FailedDeleteWarns) {
  TfrmFltModel f;
  Select(f, 0);
  ASSERT_TRUE(TFltModel::DeleteModel(TFltModel::GetModelID("稳健模型")));  // gone behind the window's back
  // The question still comes, because the row is still listed; the failure shows up after the Yes.
  Prompt.Answers = {mbYes};
  f.btnDelete->click();
  EXPECT_EQ(Prompt.LastText(), "删除指定模板失败，请检查！");
  EXPECT_EQ(f.lvwRec->topLevelItemCount(), 1);  // refreshed
}

TEST_F(FltModelFormTest, DetailWindowShowsTheFilters) {
  TfrmFltModelDetail d;
  // The text is handed over directly, so this window does not look the model up by its name.
  d.LoadModel("稳健模型", Plan1);
  EXPECT_EQ(d.windowTitle(), QString("过滤模型详情"));
  EXPECT_EQ(d.lblModelName->text(), QString("模型详情 - 稳健模型"));
  ASSERT_EQ(d.lvwRec->topLevelItemCount(), 1);
  const QTreeWidgetItem* row = d.lvwRec->topLevelItem(0);
  EXPECT_EQ(d.lvwRec->headerItem()->text(0), QString("容错范围"));
  // The same text as the total tolerance entry in Plan1.
  EXPECT_EQ(row->text(0), QString("Y|0-1"));
  EXPECT_EQ(row->text(1), QString("定位过滤"));
  EXPECT_EQ(row->text(2), QString("共选择了1个条件"));
  EXPECT_EQ(row->text(3), QString("是"));
}

TEST_F(FltModelFormTest, ViewOpensTheDetailOfTheSelectedModel) {
  TfrmFltModel f;
  Select(f, 0);
  QString label;
  // Starts at -1 so that a timer that never ran is not taken for an empty list.
  int rows = -1;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TfrmFltModelDetail*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    label = d->lblModelName->text();
    rows = d->lvwRec->topLevelItemCount();
    // Closes the detail window; the click on btnView returns after that, which also keeps the
    // captured locals alive long enough.
    d->reject();
  });
  f.btnView->click();
  EXPECT_EQ(label, QString("模型详情 - 稳健模型"));
  EXPECT_EQ(rows, 1);
}

}  // namespace
