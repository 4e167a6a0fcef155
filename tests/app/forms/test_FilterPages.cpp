// The filter pages of the main window: the 24 advanced rows on 高级A and 高级B, the plug-in rows
// from section 过滤插件, "全选"/"容错", the total tolerance, the order the filter set is filled
// in, "清空过滤条件", "总容错助手", the row dialogs and the filter models.
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FilterPages.h"
#include "lottery_db_fixture.h"
#include "unt_FileUtil.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_FltModel.h"
#include "unt_Gbk.h"

namespace {

using THooks = TfraFilterPages::THooks;

// Starts from default hooks and lets the caller fill in just the ones a test needs, so that they
// can be written inline in SetHooks.
template <class F>
THooks With(F set) {
  THooks h;
  set(h);
  return h;
}

// The absolute path that the relative entry testplugins/qortestflt.so in the settings must resolve
// to.
std::string TestPlugin() {
  return TShareFunc::GetAppDir() + "testplugins/qortestflt.so";
}

// Builds the pages on a settings file of its own. Plug-in entries have to be written before
// MakePages is called, because the plug-in rows come from them while the pages are set up.
class FilterPagesTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
    // Sections are listed only from a settings file on disk.
    QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  }
  // The window's showing: BindSupFltRows, then InitFilterPages.
  std::unique_ptr<TfraFilterPages> MakePages() {
    auto pages = std::make_unique<TfraFilterPages>(QorCtx(), Set);
    pages->BindSupFltRows();
    pages->InitFilterPages();
    return pages;
  }
  // Keeps the order of the set, so a comparison checks the sequence as well as the content.
  static std::vector<std::string> Names(const TFilterFactoryBase& set) {
    std::vector<std::string> names;
    for (int i = 0; i < set.Count(); ++i) names.push_back(set.Items(i)->Name);
    return names;
  }
  static std::vector<QString> Items(QComboBox* box) {
    std::vector<QString> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i));
    return items;
  }

  // A member of the fixture, so it outlives the pages a test creates; they refill it in
  // CollectFilters.
  TFilterFactory Set;
};

// Row counts from 1 and is the number at the end of the widget names. Caption is the text of the
// check box, FilterName the name shown in its tooltip.
struct TRowCase {
  int Row;
  const char* Page;
  const char* Caption;
  const char* FilterName;
};

TEST_F(FilterPagesTest, AdvancedRowsStandOnTheirPagesWithTheirCaptionsAndNames) {
  // The pages do not split the rows by number: 高级A holds 1 to 9, 14 to 18 and 24, fifteen in all,
  // and 高级B the other nine, 10 to 13 and 19 to 23.
  const std::vector<TRowCase> rows = {
      {1, "高级A", "号码个数", "号码个数过滤"},  {2, "高级A", "连号过滤", "连续号码过滤"},
      {3, "高级A", "号码和值", "号码和值过滤"},  {4, "高级A", "定位过滤", "定位过滤"},
      {5, "高级A", "冷号过滤", "冷号过滤"},      {6, "高级A", "匹配过滤", "号码匹配过滤"},
      {7, "高级A", "交集滤除", "交集滤除"},      {8, "高级A", "交集保留", "交集保留"},
      {9, "高级A", "特征串", "特征串过滤"},      {14, "高级A", "数字特征", "数字特征过滤"},
      {15, "高级A", "历史排除", "历史排除过滤"}, {16, "高级A", "平均命中", "平均命中过滤"},
      {17, "高级A", "超级媒体", "超级媒体过滤"}, {18, "高级A", "差值组合", "差值组合过滤"},
      {24, "高级A", "单值排除", "单值排除过滤"}, {10, "高级B", "开奖过滤", "开奖记录过滤"},
      {11, "高级B", "冷温热号", "冷温热号过滤"}, {12, "高级B", "遗漏总值", "遗漏总值过滤"},
      {13, "高级B", "遗传号码", "遗传号码过滤"}, {19, "高级B", "分组特征", "分组特征过滤"},
      {20, "高级B", "断点过滤", "断点过滤"},     {21, "高级B", "奇偶过滤", "奇偶过滤"},
      {22, "高级B", "振幅过滤", "振幅过滤"},     {23, "高级B", "和尾组合", "和尾组合"},
  };
  auto pages = MakePages();
  ASSERT_EQ(pages->pgcFilter->count(), 4);
  EXPECT_EQ(pages->pgcFilter->tabText(0), QString("常用过滤"));
  EXPECT_EQ(pages->pgcFilter->tabText(1), QString("高级A"));
  EXPECT_EQ(pages->pgcFilter->tabText(2), QString("高级B"));
  EXPECT_EQ(pages->pgcFilter->tabText(3), QString("过滤插件"));
  EXPECT_TRUE(pages->tabCommFlt->isAncestorOf(pages->frmCommFlt));
  std::set<int> seen;
  for (const TRowCase& r : rows) {
    SCOPED_TRACE(r.Row);
    seen.insert(r.Row);
    // Widgets are searched below one page at a time, so a row placed on the wrong page is not
    // found even though its name exists.
    QWidget* page = std::string(r.Page) == "高级A" ? pages->tabSupA : pages->tabSupB;
    QWidget* other = page == pages->tabSupA ? pages->tabSupB : pages->tabSupA;
    const QString n = QString::number(r.Row);
    auto* chk = page->findChild<QCheckBox*>("chkSupFlt" + n);
    auto* edt = page->findChild<QLineEdit*>("edtSupFlt" + n);
    auto* btn = page->findChild<QPushButton*>("btnSupFlt" + n);
    auto* err = page->findChild<QCheckBox*>("chkSupErr" + n);
    ASSERT_TRUE(chk && edt && btn && err);
    EXPECT_EQ(other->findChild<QCheckBox*>("chkSupFlt" + n), nullptr);
    // Bound by name at [row - 1].
    EXPECT_EQ(pages->chkSupFlt[r.Row - 1], chk);
    EXPECT_EQ(pages->edtSupFlt[r.Row - 1], edt);
    EXPECT_EQ(pages->btnSupFlt[r.Row - 1], btn);
    EXPECT_EQ(pages->chkSupErr[r.Row - 1], err);
    EXPECT_EQ(chk->text(), QString(r.Caption));
    EXPECT_EQ(chk->toolTip(), QString(r.FilterName));
    EXPECT_TRUE(edt->isReadOnly());
    // The edit follows the check box of its row, and the tolerance box also needs the total
    // tolerance; both are off at the start.
    EXPECT_FALSE(edt->isEnabled());
    EXPECT_FALSE(err->isEnabled());
    // Only the beginning is compared, because the tooltip of a button says more than the name
    // while its filter kind is not registered.
    EXPECT_TRUE(btn->toolTip().startsWith(QString(r.FilterName)));
  }
  // 24 different numbers show that the table neither repeats nor leaves out a row.
  EXPECT_EQ(seen.size(), 24u);
}

TEST_F(FilterPagesTest, TheSetIsFilledInTheOrderOfEvaluation) {
  // The host is installed before a plug-in filter is collected; tests that only look at the
  // plug-in rows do without it.
  InstallPluginHost();
  // The key is the filter's name. The value has three parts joined by &_&: version, author and
  // library path.
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  auto pages = MakePages();
  ASSERT_EQ(pages->DllRows().size(), 1u);
  // Checked in the opposite order of evaluation: plug-in, row 14 (高级A), row 10 (高级B), common.
  pages->DllRows()[0].chkDllFlt->click();
  // The arrays count from 0, so index 13 is row 14 and index 9 below is row 10.
  pages->chkSupFlt[13]->click();
  pages->chkSupFlt[9]->click();
  pages->frmCommFlt->chkComm[0]->click();
  EXPECT_TRUE(pages->CollectFilters());
  // Row 10 comes before row 14 although it was clicked later and its page is the later tab. The
  // common filter leads and the plug-ins end the list.
  EXPECT_EQ(Names(Set), (std::vector<std::string>{"常用过滤", "开奖记录过滤", "数字特征过滤", "插件测试过滤"}));
  EXPECT_TRUE(QorCtx().ProjModified);
  EXPECT_TRUE(pages->edtSupFlt[13]->isEnabled());
  EXPECT_TRUE(pages->DllRows()[0].edtDllFlt->isEnabled());
}

TEST_F(FilterPagesTest, SelectAllOfAPageTogglesFromItsFirstRow) {
  auto pages = MakePages();
  std::vector<int> rowsA, rowsB;
  // The expected groups come from the same table that defines the rows, so they follow when a row
  // moves to another page.
  for (const TSupFltRowDef& d : SupFltRows) (d.Page == "高级A" ? rowsA : rowsB).push_back(d.Row);
  QPushButton* selA = pages->tabSupA->findChild<QPushButton*>("btnSel1");
  ASSERT_NE(selA, nullptr);
  EXPECT_EQ(selA->text(), QString("全选"));

  selA->click();  // row 1 unchecked: every row of 高级A checked, their edits enabled
  for (int row : rowsA) {
    EXPECT_TRUE(pages->chkSupFlt[row - 1]->isChecked()) << row;
    EXPECT_TRUE(pages->edtSupFlt[row - 1]->isEnabled()) << row;
  }
  for (int row : rowsB) EXPECT_FALSE(pages->chkSupFlt[row - 1]->isChecked()) << row;
  EXPECT_TRUE(QorCtx().ProjModified);

  // This leaves the page mixed. The button looks at row 1 alone, so it clears the page and does
  // not fill the gap at row 5.
  pages->chkSupFlt[4]->click();  // row 5 off; row 1 still on
  selA->click();                 // row 1 checked: every row of 高级A unchecked
  for (int row : rowsA) {
    EXPECT_FALSE(pages->chkSupFlt[row - 1]->isChecked()) << row;
    EXPECT_FALSE(pages->edtSupFlt[row - 1]->isEnabled()) << row;
  }

  // "容错" of 高级B follows chkSupErr10; the plug-in page without rows does nothing.
  pages->tabSupB->findChild<QPushButton*>("btnSelErr2")->click();
  // The total tolerance is off, so these boxes are disabled, yet the button still sets them; their
  // state is kept for when they become usable.
  for (int row : rowsB) EXPECT_TRUE(pages->chkSupErr[row - 1]->isChecked()) << row;
  for (int row : rowsA) EXPECT_FALSE(pages->chkSupErr[row - 1]->isChecked()) << row;
  pages->tabSupB->findChild<QPushButton*>("btnSelErr2")->click();
  for (int row : rowsB) EXPECT_FALSE(pages->chkSupErr[row - 1]->isChecked()) << row;
  // Cleared first, so that a click on the empty plug-in page would show if it marked the project
  // as changed.
  QorCtx().ProjModified = false;
  pages->tabDllFlt->findChild<QPushButton*>("btnSel3")->click();
  pages->tabDllFlt->findChild<QPushButton*>("btnSelErr3")->click();
  EXPECT_FALSE(QorCtx().ProjModified);
}

TEST_F(FilterPagesTest, SelectAllOfThePluginPageFollowsItsFirstRow) {
  QorCtx().Ini().WriteString("过滤插件", "甲", "1.0&_&作者&_&testplugins/qortestflt.so");
  QorCtx().Ini().WriteString("过滤插件", "乙", "1.0&_&作者&_&testplugins/qortestflt.so");
  auto pages = MakePages();
  ASSERT_EQ(pages->DllRows().size(), 2u);
  // Only the second row is checked. The first one decides, so the next click checks both and does
  // not clear the one that is set.
  pages->DllRows()[1].chkDllFlt->click();
  pages->btnSel[2]->click();  // chkDllFlt0 unchecked: both checked
  for (const auto& r : pages->DllRows()) {
    EXPECT_TRUE(r.chkDllFlt->isChecked());
    EXPECT_TRUE(r.edtDllFlt->isEnabled());
  }
  pages->btnSelErr[2]->click();
  for (const auto& r : pages->DllRows()) EXPECT_TRUE(r.chkDllErr->isChecked());
  // The first row is checked by now, so the same button turns both off and disables their edits.
  pages->btnSel[2]->click();
  for (const auto& r : pages->DllRows()) {
    EXPECT_FALSE(r.chkDllFlt->isChecked());
    EXPECT_FALSE(r.edtDllFlt->isEnabled());
  }
}

TEST_F(FilterPagesTest, TotalToleranceListsReachTheKeysPlus41AndStartOff) {
  {
    // Without plug-ins the lists run from 0 to 41. The inner block destroys these pages before the
    // settings change and a second set is built.
    auto pages = MakePages();
    std::vector<QString> expected;
    for (int i = 0; i <= 41; ++i) expected.push_back(QString::number(i));
    EXPECT_EQ(Items(pages->cbxTotalErr1), expected);
    EXPECT_EQ(Items(pages->cbxTotalErr2), expected);
    EXPECT_EQ(pages->cbxTotalErr1->currentText(), QString("0"));
    // The default range is 0 to 4, but it has no effect until chkTotalErr is checked.
    EXPECT_EQ(pages->cbxTotalErr2->currentText(), QString("4"));
    EXPECT_FALSE(pages->chkTotalErr->isChecked());
    EXPECT_FALSE(pages->cbxTotalErr1->isEnabled());
    EXPECT_FALSE(pages->cbxTotalErr2->isEnabled());
    EXPECT_TRUE(pages->DllRows().empty());
  }
  // A value of two parts ends the rows; the lists still count every key.
  TExtIniFile& ini = QorCtx().Ini();
  ini.WriteString("过滤插件", "甲", "1.0&_&作者&_&testplugins/qortestflt.so");
  ini.WriteString("过滤插件", "乙", "1.0&_&作者");
  // This value is complete but follows the broken one, so it gets no row; it only adds to the
  // number of keys.
  ini.WriteString("过滤插件", "丙", "1.0&_&作者&_&/opt/qor/丙.so");
  auto pages = MakePages();
  ASSERT_EQ(pages->DllRows().size(), 1u);
  // Three keys raise the highest value from 41 to 44, which makes 45 entries counting the 0. The
  // length depends on the keys, not on the single row that was built.
  EXPECT_EQ(pages->cbxTotalErr1->count(), 3 + 42);
  EXPECT_EQ(pages->cbxTotalErr2->itemText(pages->cbxTotalErr2->count() - 1), QString("44"));
  const auto& row = pages->DllRows()[0];
  EXPECT_EQ(row.chkDllFlt->objectName(), QString("chkDllFlt0"));
  EXPECT_EQ(row.chkDllFlt->text(), QString("甲"));
  EXPECT_EQ(row.chkDllFlt->toolTip(), QString("甲"));
  EXPECT_EQ(row.btnDllFlt->objectName(), QString("btnDllFlt0"));
  // The button's tooltip holds the key and the resolved library path, joined by the separator used
  // in the settings.
  EXPECT_EQ(row.btnDllFlt->toolTip().toStdString(), "甲&_&" + TestPlugin());
  EXPECT_EQ(row.chkDllErr->objectName(), QString("chkDllErr0"));
  EXPECT_TRUE(row.chkDllErr->text().isEmpty());
  EXPECT_FALSE(row.chkDllErr->isEnabled());
  EXPECT_TRUE(row.edtDllFlt->isReadOnly());
  EXPECT_FALSE(row.edtDllFlt->isEnabled());
  EXPECT_TRUE(pages->tabDllFlt->isAncestorOf(row.chkDllFlt));
}

TEST_F(FilterPagesTest, AnAbsoluteLibraryPathStaysAsItIs) {
  // The spaces around the path are trimmed, and because of the leading slash the application
  // folder is not put in front.
  QorCtx().Ini().WriteString("过滤插件", "丙", "1.0&_&作者&_& /opt/qor/丙.so ");
  auto pages = MakePages();
  ASSERT_EQ(pages->DllRows().size(), 1u);
  EXPECT_EQ(pages->DllRows()[0].btnDllFlt->toolTip(), QString("丙&_&/opt/qor/丙.so"));
}

// A tolerance box can be used only while its own row is checked and the total tolerance is on; the
// steps below switch one condition at a time.
TEST_F(FilterPagesTest, ToleranceBoxesFollowTheirRowAndTheTotalTolerance) {
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  auto pages = MakePages();
  QCheckBox* err3 = pages->chkSupErr[2];
  QCheckBox* dllErr = pages->DllRows()[0].chkDllErr;
  // Index 2 is row 3. Its box must stay disabled until chkTotalErr is clicked as well.
  pages->chkSupFlt[2]->click();
  pages->DllRows()[0].chkDllFlt->click();
  EXPECT_FALSE(err3->isEnabled()) << "the total tolerance is off";
  EXPECT_FALSE(dllErr->isEnabled());
  EXPECT_FALSE(pages->frmCommFlt->CanErrEnabled());
  pages->chkTotalErr->click();
  EXPECT_TRUE(err3->isEnabled());
  EXPECT_TRUE(dllErr->isEnabled());
  EXPECT_FALSE(pages->chkSupErr[3]->isEnabled()) << "row 4 is not checked";
  EXPECT_TRUE(pages->frmCommFlt->CanErrEnabled());
  EXPECT_TRUE(pages->cbxTotalErr1->isEnabled());
  EXPECT_TRUE(pages->cbxTotalErr2->isEnabled());
  // The total tolerance is still on, so this shows that unchecking the row is enough to disable
  // its box.
  pages->chkSupFlt[2]->click();
  EXPECT_FALSE(err3->isEnabled());

  // What the run reads: the row's tolerance counts only with the total tolerance on.
  err3->setChecked(true);
  pages->chkSupFlt[2]->click();
  // The lists start at 0, so index and value are the same number: 1 and 3 here.
  pages->cbxTotalErr1->setCurrentIndex(1);
  pages->cbxTotalErr2->setCurrentIndex(3);
  TFilterPages read = pages->ReadPages();
  EXPECT_TRUE(read.TotalErr);
  EXPECT_EQ(read.TotalErrMin, 1);
  EXPECT_EQ(read.TotalErrMax, 3);
  EXPECT_TRUE(read.SupRows[2].Checked);
  EXPECT_TRUE(read.SupRows[2].Tolerant);
  ASSERT_EQ(read.DllRows.size(), 1u);
  EXPECT_EQ(read.DllRows[0].Key, "插件测试过滤");
  EXPECT_TRUE(read.DllRows[0].Checked);
}

TEST_F(FilterPagesTest, ClearingTheFiltersUnchecksEverythingAndLeavesTheProjectUnmodified) {
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  auto pages = MakePages();
  pages->chkTotalErr->click();
  pages->frmCommFlt->chkComm[1]->click();
  pages->chkSupFlt[5]->click();
  // The edit is read-only for the user but takes text from code; it gives the clearing something
  // to remove.
  pages->edtSupFlt[5]->setText("K|1");
  pages->chkSupErr[5]->click();
  pages->DllRows()[0].chkDllFlt->click();
  pages->DllRows()[0].edtDllFlt->setText("D|含:3");
  // Makes sure the flag was set, so that finding it false after the clearing is a real result.
  ASSERT_TRUE(QorCtx().ProjModified);

  pages->N48Click();
  // The clearing changes many widgets that otherwise mark the project as modified, so the flag has
  // to end up false after all of them.
  EXPECT_FALSE(QorCtx().ProjModified);
  EXPECT_TRUE(pages->frmCommFlt->GetFilterStr().empty());
  EXPECT_FALSE(pages->chkSupFlt[5]->isChecked());
  EXPECT_TRUE(pages->edtSupFlt[5]->text().isEmpty());
  EXPECT_FALSE(pages->edtSupFlt[5]->isEnabled());
  EXPECT_FALSE(pages->chkSupErr[5]->isChecked());
  EXPECT_FALSE(pages->DllRows()[0].chkDllFlt->isChecked());
  EXPECT_TRUE(pages->DllRows()[0].edtDllFlt->text().isEmpty());
  EXPECT_FALSE(pages->chkTotalErr->isChecked());
  EXPECT_FALSE(pages->cbxTotalErr1->isEnabled());
  // Nothing to collect is no failure: the call succeeds and leaves an empty set.
  EXPECT_TRUE(pages->CollectFilters());
  EXPECT_EQ(Set.Count(), 0);
}

TEST_F(FilterPagesTest, LoadedSettingsAreShownBackRowByRow) {
  InstallPluginHost();
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  auto pages = MakePages();
  pages->chkTotalErr->click();
  pages->frmCommFlt->chkComm[2]->click();
  pages->chkSupFlt[19]->click();
  pages->edtSupFlt[19]->setText("K|1-3");
  pages->chkSupErr[19]->click();
  pages->DllRows()[0].chkDllFlt->click();
  // The line break matters: conditions can have several lines, and a single-line edit must hand
  // them back unchanged.
  pages->DllRows()[0].edtDllFlt->setText("D|含:3\r\n");
  pages->cbxTotalErr2->setCurrentIndex(6);
  ASSERT_TRUE(pages->CollectFilters());
  const std::string plan = HomeFile("plan.flt");
  ASSERT_TRUE(Set.SaveToFile(plan)) << Set.ErrorText();

  // A second set reads the file, so what is shown can come only from what was saved and not from
  // the first set in memory.
  TFilterFactory loaded;
  ASSERT_TRUE(loaded.LoadFromFile(plan)) << loaded.ErrorText();
  auto shown = std::make_unique<TfraFilterPages>(QorCtx(), loaded);
  shown->BindSupFltRows();
  shown->InitFilterPages();
  // Attached after the pages are set up, so it counts only signals sent while the settings are
  // shown.
  QSignalSpy modified(shown.get(), &TfraFilterPages::Modified);
  QorCtx().ProjModified = false;
  // The order is needed: ReadPages gives a structure with this window's rows, ShowFilterPages
  // fills it from the loaded set, and ShowPages writes it back to the widgets.
  TFilterPages p = shown->ReadPages();
  ShowFilterPages(loaded, p);
  shown->ShowPages(p);
  EXPECT_TRUE(shown->chkTotalErr->isChecked());
  EXPECT_TRUE(shown->cbxTotalErr1->isEnabled());
  EXPECT_EQ(shown->cbxTotalErr2->currentText(), QString("6"));
  EXPECT_EQ(shown->frmCommFlt->GetFilterStr(), pages->frmCommFlt->GetFilterStr());
  EXPECT_TRUE(shown->chkSupFlt[19]->isChecked());
  EXPECT_TRUE(shown->edtSupFlt[19]->isEnabled());
  EXPECT_EQ(shown->edtSupFlt[19]->text(), QString("K|1-3"));
  EXPECT_TRUE(shown->chkSupErr[19]->isChecked());
  // Enabled because both its row and the total tolerance were restored; restoring only the check
  // marks would leave it disabled.
  EXPECT_TRUE(shown->chkSupErr[19]->isEnabled());
  EXPECT_FALSE(shown->chkSupFlt[0]->isChecked());
  EXPECT_TRUE(shown->DllRows()[0].chkDllFlt->isChecked());
  EXPECT_EQ(shown->DllRows()[0].edtDllFlt->text(), QString("D|含:3\r\n")) << "a multi-line condition survives the edit";
  // Showing loaded settings is not an edit, so neither the signal nor the project flag may be
  // raised.
  EXPECT_EQ(modified.count(), 0);
  EXPECT_FALSE(QorCtx().ProjModified);
}

// A kind whose Setup stands in for its dialog: it appends a line and accepts.
class TDialogKind : public TFilter {
 public:
  // The name of row 1, which is how the row's button finds this filter.
  TDialogKind() { Name = "号码个数过滤"; }
  bool Setup() override {
    // A condition containing this word plays the user's cancel: false is returned and the text
    // stays as it was.
    if (FilterStr.find("取消") != std::string::npos) return false;
    FilterStr += Extra;
    return true;
  }
  // Static, so a test can change what the next accepted dialog appends without access to the
  // filter object. The value lasts beyond a test and has to be put back.
  static inline std::string Extra = "K|3:1-2\r\n";
};

TEST_F(FilterPagesTest, RowButtonsOpenTheirKindsDialogAndKeepWhatWasAccepted) {
  // The set answers the filter it holds under a name, so the row's button reaches this one.
  Set.Add(std::make_unique<TDialogKind>());
  // The registry is shared by the whole process. Remembering whether the kind was there lets the
  // test remove only what it registered itself.
  const bool had = TFilterRegistry::Contains("号码个数过滤");
  auto pages = MakePages();
  if (!had) {
    EXPECT_FALSE(pages->btnSupFlt[0]->isEnabled()) << "no such kind yet";
    EXPECT_NE(pages->btnSupFlt[0]->toolTip(), QString("号码个数过滤"));
    TFilterRegistry::Register("号码个数过滤", [] { return std::make_unique<TDialogKind>(); });
    // Registering alone does not enable the button; the rows have to be bound again to notice the
    // new kind.
    pages->BindSupFltRows();
  }
  ASSERT_TRUE(pages->btnSupFlt[0]->isEnabled());
  EXPECT_EQ(pages->btnSupFlt[0]->toolTip(), QString("号码个数过滤"));
  pages->SetHooks(With([](THooks& h) { h.ChipText = [] { return std::string("1,2,3,4,5,6,7"); }; }));

  pages->btnSupFlt[0]->click();
  EXPECT_EQ(pages->edtSupFlt[0]->text(), QString("K|3:1-2\r\n"));
  // The click passes the chip text from the hook on to the context, where the dialog can read it.
  EXPECT_EQ(QorCtx().CurChipText, "1,2,3,4,5,6,7");
  EXPECT_TRUE(QorCtx().ProjModified);

  // A condition over 2000 bytes goes to a side file; the edit holds its path and the dialog
  // gets the text back.
  TDialogKind::Extra = std::string(2100, 'x');
  pages->btnSupFlt[0]->click();
  const std::string path = pages->edtSupFlt[0]->text().toStdString();
  EXPECT_NE(path.find(".mod"), std::string::npos) << path;
  // Both parts come back, so the first condition was handed to the dialog and kept in front of the
  // long text.
  EXPECT_EQ(Set.LoadModText(path), "K|3:1-2\r\n" + std::string(2100, 'x'));

  // A cancelled dialog leaves the edit.
  QorCtx().ProjModified = false;
  // Replaces the side file's path with the word that makes Setup return false.
  pages->edtSupFlt[0]->setText("取消");
  pages->btnSupFlt[0]->click();
  EXPECT_EQ(pages->edtSupFlt[0]->text(), QString("取消"));
  EXPECT_FALSE(QorCtx().ProjModified);
  // Puts the default back, as later users of the class would otherwise append the long text.
  TDialogKind::Extra = "K|3:1-2\r\n";
  if (!had) TFilterRegistry::Unregister("号码个数过滤");
}

TEST_F(FilterPagesTest, ThePluginRowOpensItsLibrarysDialog) {
  InstallPluginHost();
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  auto pages = MakePages();
  ASSERT_EQ(pages->DllRows().size(), 1u);
  // The test library answers its dialog without a user, so the click returns and the edit already
  // holds the library's condition.
  pages->DllRows()[0].btnDllFlt->click();
  EXPECT_EQ(pages->DllRows()[0].edtDllFlt->text(), QString("D|含:7\r\n"));
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();
}

TEST_F(FilterPagesTest, TheTotalToleranceAssistantSetsTheLists) {
  auto pages = MakePages();
  std::vector<int> counts;
  pages->SetHooks(With([&](THooks& h) {
    h.TotalErrAssistant = [&](TFilterFactoryBase& set) {
      // Records how many filters the assistant receives. A count of 1 shows that the checked
      // common filter was collected before the hook was called.
      counts.push_back(set.Count());
      return std::string("2-5");
    };
  }));
  pages->frmCommFlt->chkComm[0]->click();
  pages->N51Click();
  EXPECT_EQ(counts, std::vector<int>{1});
  EXPECT_TRUE(pages->chkTotalErr->isChecked());
  EXPECT_TRUE(pages->cbxTotalErr1->isEnabled());
  // The answer 2-5 is split at the dash into the lower and upper bound, and the total tolerance is
  // switched on with it.
  EXPECT_EQ(pages->cbxTotalErr1->currentText(), QString("2"));
  EXPECT_EQ(pages->cbxTotalErr2->currentText(), QString("5"));
  EXPECT_TRUE(Prompt.Shown.empty());

  // An answer without "-" after its first character changes nothing.
  pages->chkTotalErr->click();
  // The dash stands first, so there is no lower bound and the whole answer is ignored; the upper
  // list stays at 5 and does not go to 3.
  pages->SetHooks(With([](THooks& h) { h.TotalErrAssistant = [](TFilterFactoryBase&) { return std::string("-3"); }; }));
  pages->N51Click();
  EXPECT_FALSE(pages->chkTotalErr->isChecked());
  EXPECT_EQ(pages->cbxTotalErr2->currentText(), QString("5"));

  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(FilterPagesTest, TheTotalToleranceAssistantNeedsReadableConditions) {
  InstallPluginHost();
  QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  auto pages = MakePages();
  bool asked = false;
  pages->SetHooks(With([&](THooks& h) {
    h.TotalErrAssistant = [&](TFilterFactoryBase&) {
      asked = true;
      return std::string("2-5");
    };
  }));
  pages->DllRows()[0].chkDllFlt->click();
  // A condition the plug-in cannot read makes the collecting fail before the assistant is asked.
  pages->DllRows()[0].edtDllFlt->setText("D|坏");
  // Prompts are answered with no from here on, so the operation is given up and ends with the
  // cancel message.
  Prompt.DefaultAnswer = mbNo;
  pages->N51Click();
  EXPECT_FALSE(asked);
  EXPECT_FALSE(pages->chkTotalErr->isChecked());
  EXPECT_EQ(Prompt.LastText(), "过滤条件设置错误，过滤操作被取消！");
}

TEST_F(FilterPagesTest, FunctionPluginsAreListedInAHiddenMenu) {
  QorCtx().Ini().WriteString("功能插件", "计算器", "1.0&_&作者&_&Com/calc.so");
  QorCtx().Ini().WriteString("功能插件", "记事本", "1.0&_&作者&_&/usr/lib/qor/note.so");
  // A value without all three parts ends the list, so the valid entry after it is not shown either
  // and only two plug-ins count.
  QorCtx().Ini().WriteString("功能插件", "坏的", "1.0");
  QorCtx().Ini().WriteString("功能插件", "之后", "1.0&_&作者&_&after.so");
  auto pages = MakePages();
  EXPECT_EQ(pages->mnuFuncPlugin->title(), QString("功能插件"));
  // The menu is filled but its own entry stays hidden, so its actions are checked directly.
  EXPECT_FALSE(pages->mnuFuncPlugin->menuAction()->isVisible());
  std::vector<std::pair<QString, QString>> items;
  for (QAction* a : pages->mnuFuncPlugin->actions())
    if (a->isVisible()) items.emplace_back(a->text(), a->toolTip());
  EXPECT_EQ(items, (std::vector<std::pair<QString, QString>>{
                       {"计算器", QString::fromStdString(TShareFunc::GetAppDir() + "Com/calc.so")},
                       {"记事本", "/usr/lib/qor/note.so"}}));
  EXPECT_EQ(pages->LoadFuncPlugins(), 2);
  EXPECT_TRUE(Prompt.Shown.empty());
}

// The models are kept in the database, so these tests need the database fixture instead of the
// plain one.
class FilterModelTest : public LotteryDbTest {
 protected:
  TFilterFactory Set;
};

TEST_F(FilterModelTest, AddingAModelStoresTheProjectAsWritten) {
  TfraFilterPages pages(QorCtx(), Set);
  pages.BindSupFltRows();
  pages.InitFilterPages();
  const std::string planText = "[过滤]\r\n定位过滤=K|1\r\n[容错]\r\n总容错=N|0-4\r\n";
  std::vector<std::string> saved;
  // The hooks capture this flag and the name by reference, so later steps change the outcome
  // without setting the hooks again.
  bool saveOk = true;
  std::string name = "  稳健模型  ";
  pages.SetHooks(With([&](THooks& h) {
    h.SaveProject = [&](const std::string& file) {
      saved.push_back(file);
      // The project file is written in GBK, while the stored model is compared as UTF-8 below, so
      // adding a model includes the conversion.
      if (saveOk) qor::WriteFileAtomic(file, gbk::fromUtf8(planText));
      return saveOk;
    };
    h.AskModelName = [&](QWidget*, std::string& answer) {
      answer = name;
      return true;
    };
  }));
  pages.RzBitBtn2->click();
  // The project is saved exactly once, to a temporary file in the work folder, and the model takes
  // its text from there.
  EXPECT_EQ(saved, std::vector<std::string>{QorCtx().WorkDir + "~model.tmp"});
  EXPECT_EQ(Prompt.LastText(), "过滤模型保存成功，感谢使用！");
  // The model is found without the spaces around the typed name, so the name is trimmed before it
  // is stored.
  const int32_t id = TFltModel::GetModelID("稳健模型");
  ASSERT_GT(id, 0);
  EXPECT_EQ(TFltModel::GetModelText(id), planText);

  // The same answer is given again; the trimmed name already exists, so the model is refused with
  // a message.
  pages.RzBitBtn2->click();
  EXPECT_EQ(Prompt.LastText(), "模型名称已经存在，请输入其他的模型名称加入！");

  // The project could not be written: no model, and the user is told.
  name = "新模型";
  saveOk = false;
  pages.RzBitBtn2->click();
  EXPECT_EQ(Prompt.LastText(), "过滤模型保存失败，请检查！");
  EXPECT_FALSE(TFltModel::ModelExists("新模型"));
}

TEST_F(FilterModelTest, ChoosingAModelLoadsItsFilterSettings) {
  TfraFilterPages pages(QorCtx(), Set);
  const std::string planText = "[过滤]\r\n定位过滤=K|1\r\n";
  std::string loadedText;
  std::string answer = planText;
  pages.SetHooks(With([&](THooks& h) {
    h.LoadFilterSettings = [&](const std::string& file) {
      // The chosen text reaches the load hook as a GBK file, so it is read during the call and
      // converted back for the comparison.
      loadedText = gbk::toUtf8(TShareFunc::LoadFileToStr(file));
      return true;
    };
    // The selection hook returns the text of the model itself, not its id or name; an empty text
    // means nothing was chosen.
    h.SelectModel = [&](QWidget*) { return answer; };
  }));
  pages.RzBitBtn7->click();
  EXPECT_EQ(loadedText, planText);
  loadedText.clear();
  answer.clear();
  // With an empty answer the load hook must not run, which the text cleared above would reveal.
  pages.RzBitBtn7->click();
  EXPECT_TRUE(loadedText.empty()) << "no model chosen";
}

}  // namespace

namespace {

// The window's own page control and common-filter frame; the set is asked for at each use.
TEST_F(FilterPagesTest, PagesJoinTheWindowsPageControl) {
  QWidget window;
  auto* tabs = new QTabWidget(&window);
  auto* comm = new QWidget;
  tabs->addTab(comm, "常用过滤");
  auto* frame = new TfrmCommFlt(comm);
  TFilterFactoryBase* set = &Set;
  // The set is passed as a function and not as a reference, so the pages see a null once the
  // window has let go of it.
  TfraFilterPages pages(
      QorCtx(), [&set] { return set; }, tabs, frame, &window);
  pages.BindSupFltRows();
  pages.InitFilterPages();
  // The three added pages join the one the window already had, which stays first.
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(1), QString("高级A"));
  EXPECT_EQ(tabs->tabText(3), QString("过滤插件"));
  EXPECT_EQ(pages.tabCommFlt, comm);
  EXPECT_EQ(pages.frmCommFlt, frame);
  EXPECT_FALSE(pages.isAncestorOf(tabs)) << "the window places its page control";

  frame->chkComm[0]->click();
  pages.chkSupFlt[9]->click();
  EXPECT_TRUE(pages.CollectFilters());
  EXPECT_EQ(Names(Set), (std::vector<std::string>{"常用过滤", "开奖记录过滤"}));
  pages.chkTotalErr->click();
  // The total tolerance also reaches a frame that the window created itself.
  EXPECT_TRUE(frame->CanErrEnabled());

  // The window freed its set and frame at close: nothing is collected, nothing breaks.
  set = nullptr;
  delete frame;
  // Without a set the result is false, unlike a set that is merely empty.
  EXPECT_FALSE(pages.CollectFilters());
  // Neither the assistant nor the clearing may touch the deleted frame or show a message.
  pages.N51Click();
  pages.N48Click();
  EXPECT_TRUE(pages.ReadPages().CommFilterStr.empty());
  EXPECT_TRUE(Prompt.Shown.empty());
}

}  // namespace
