// The plug-in manager "过滤插件管理器": the list of section 过滤插件 in its grid, adding a
// library through the open dialog, deleting, moving, and writing back only on "确定".
#include <QApplication>
#include <QHeaderView>
#include <QTimer>

#include "DllFltManageForm.h"
#include "column_fit.h"
#include "qor_test.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

namespace {

// Checks that the plug-in manager works on a copy of the settings section: showing it fills the
// grid, the buttons change grid rows, and only the OK button writes the rows back. Each test
// starts from three entries and compares the grid, the path box and the section. The real open
// dialog and the modal window block their caller, so the steps inside them are queued on a timer
// first. Messages are collected in Prompt and compared as a list.
class DllFltManageFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // Assigned before the first Ini() call, which refers to this object; the entries below then
    // land in a settings file of the test's own home folder.
    QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
    // The key is the plug-in's name and the value is version, maker and file, joined by &_&. The
    // three files cover the path forms to be handled: relative with a slash, relative with a
    // backslash, and absolute.
    Ini().WriteString("过滤插件", "余数过滤", "1.0.1&_&vrelk&_&Com/remnant.so");
    Ini().WriteString("过滤插件", "间距过滤", "1.0.1&_&vrelk&_&Com\\gapset.so");
    Ini().WriteString("过滤插件", "和值组合", "1.0.1&_&totalset开发组&_&/home/me/totalset.so");
  }
  TExtIniFile& Ini() { return QorCtx().Ini(); }

  // Texts of one column from top to bottom. It also reads the hidden column 3, where the file name
  // as stored is kept.
  static std::vector<std::string> Column(const TfrmDllFltManage& f, int col) {
    std::vector<std::string> v;
    for (int r = 0; r < f.sgrdDllFlt->rowCount(); ++r) v.push_back(f.sgrdDllFlt->item(r, col)->text().toStdString());
    return v;
  }
  // The keys come in section order, which is the order of the plug-ins, so comparing the whole
  // vector checks the order too.
  std::vector<std::string> SectionKeys() {
    std::vector<std::string> keys;
    Ini().ReadSection("过滤插件", keys);
    return keys;
  }
  // "添加" with the open dialog answered by the given file.
  static void AddFile(TfrmDllFltManage& f, const std::filesystem::path& file) {
    // Queued before the click, because the click does not return while the dialog is open; the
    // timer fires inside the dialog's own event loop. The path is captured by value, while the
    // form outlives the call.
    QTimer::singleShot(0, [&f, file] {
      // The file name typed as a full path, and closed as accepted without the dialog's
      // own existence check, which races with its folder listing.
      auto* edit = f.fdlgOpen->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      // Selecting the file also clears a selection left in the listing of the start folder.
      f.fdlgOpen->selectFile(QString::fromStdString(file.string()));
      edit->setText(QString::fromStdString(file.string()));
      // QFileDialog makes done() protected, but QDialog declares it public, so the call goes
      // through the base class.
      static_cast<QDialog*>(f.fdlgOpen)->done(QDialog::Accepted);
    });
    // Returns once the dialog is closed, so callers can check the new row or the message straight
    // away.
    f.btnAdd->click();
  }
};

TEST_F(DllFltManageFormTest, ShowingListsTheSectionInOrder) {
  TfrmDllFltManage f;
  f.SetKind(0);
  EXPECT_EQ(f.windowTitle(), QString("过滤插件管理器"));
  f.show();
  ASSERT_EQ(f.sgrdDllFlt->columnCount(), 4);
  const char* titles[] = {" 插件名称", " 版本号", "   开发商", "文件名"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(f.sgrdDllFlt->horizontalHeaderItem(c)->text(), QString(titles[c]));
  // With short texts these columns stay at their least widths, 60 and 140.
  EXPECT_EQ(f.sgrdDllFlt->columnWidth(1), 60);
  EXPECT_EQ(f.sgrdDllFlt->columnWidth(2), 140);
  EXPECT_TRUE(f.sgrdDllFlt->isColumnHidden(3));
  EXPECT_EQ(f.sgrdDllFlt->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(Column(f, 0), (std::vector<std::string>{"余数过滤", "间距过滤", "和值组合"}));
  EXPECT_EQ(Column(f, 1), (std::vector<std::string>{"1.0.1", "1.0.1", "1.0.1"}));
  EXPECT_EQ(Column(f, 2), (std::vector<std::string>{"vrelk", "vrelk", "totalset开发组"}));
  // The grid keeps each file as the section has it, backslash included; only the path box below
  // turns it into a full path with slashes.
  EXPECT_EQ(Column(f, 3), (std::vector<std::string>{"Com/remnant.so", "Com\\gapset.so", "/home/me/totalset.so"}));
  EXPECT_TRUE(f.edtDllFilename->isReadOnly());
  // The first row is selected as soon as the window is shown, so its path is there without a
  // click.
  EXPECT_EQ(f.edtDllFilename->text().toStdString(), TShareFunc::GetAppDir() + "Com/remnant.so");
  // Clicking a row shows its library with the program folder in front of a relative path.
  f.sgrdDllFlt->setCurrentCell(1, 0);
  EXPECT_EQ(f.edtDllFilename->text().toStdString(), TShareFunc::GetAppDir() + "Com/gapset.so");
  f.sgrdDllFlt->setCurrentCell(2, 1);
  EXPECT_EQ(f.edtDllFilename->text(), QString("/home/me/totalset.so"));
}

TEST_F(DllFltManageFormTest, LongTextsWidenTheirColumns) {
  // Name, version and maker are all long, so each of the three visible columns has to grow for
  // this fourth row.
  Ini().WriteString("过滤插件", "号码组合的分区和值余数过滤插件",
                    "12.0.1023&_&某某软件技术开发工作室有限公司&_&Com/x.so");
  TfrmDllFltManage f;
  f.SetKind(0);
  f.show();
  ASSERT_EQ(f.sgrdDllFlt->rowCount(), 4);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(CellFits(*f.sgrdDllFlt, r, c)) << r << "," << c;
  EXPECT_GT(f.sgrdDllFlt->columnWidth(2), 140);
  // Short texts keep the least widths.
  Ini().EraseSection("过滤插件");
  // One short entry in a newly built window shows that the widths fall back to 200 and 140, not
  // just that they can grow.
  Ini().WriteString("过滤插件", "余数过滤", "1.0.1&_&vrelk&_&Com/remnant.so");
  TfrmDllFltManage g;
  g.SetKind(0);
  g.show();
  EXPECT_EQ(g.sgrdDllFlt->rowCount(), 1);
  EXPECT_EQ(g.sgrdDllFlt->columnWidth(0), 200);
  EXPECT_EQ(g.sgrdDllFlt->columnWidth(2), 140);
}

TEST_F(DllFltManageFormTest, ReorderThenOkRewritesTheSectionInTheNewOrder) {
  TfrmDllFltManage f;
  f.show();
  f.sgrdDllFlt->setCurrentCell(0, 0);
  f.btnMoveUp->click();  // not above the first row
  EXPECT_EQ(f.SelectedRow(), 0);
  f.btnMoveDown->click();
  EXPECT_EQ(f.SelectedRow(), 1);
  f.btnMoveDown->click();
  EXPECT_EQ(f.SelectedRow(), 2);
  f.btnMoveDown->click();  // not below the last row
  EXPECT_EQ(f.SelectedRow(), 2);
  // Two moves down carried the first entry past the other two; the third had no effect. The
  // selection follows the moved row, so the same entry moves on with every click.
  EXPECT_EQ(Column(f, 0), (std::vector<std::string>{"间距过滤", "和值组合", "余数过滤"}));
  f.sgrdDllFlt->setCurrentCell(1, 0);
  f.btnMoveUp->click();
  EXPECT_EQ(f.SelectedRow(), 0);
  EXPECT_EQ(Column(f, 0), (std::vector<std::string>{"和值组合", "间距过滤", "余数过滤"}));
  f.btnOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // Updating existing keys in place would leave them in their old order, so this checks that the
  // section itself is rewritten in grid order.
  EXPECT_EQ(SectionKeys(), (std::vector<std::string>{"和值组合", "间距过滤", "余数过滤"}));
  // Written back through the one format: "\" read as "/".
  EXPECT_EQ(Ini().ReadString("过滤插件", "间距过滤", ""), "1.0.1&_&vrelk&_&Com/gapset.so");
  EXPECT_EQ(Ini().ReadString("过滤插件", "和值组合", ""), "1.0.1&_&totalset开发组&_&/home/me/totalset.so");
}

TEST_F(DllFltManageFormTest, DeleteRemovesTheSelectedRow) {
  TfrmDllFltManage f;
  f.show();
  f.sgrdDllFlt->setCurrentCell(1, 0);
  f.btnDelete->click();
  EXPECT_EQ(Column(f, 0), (std::vector<std::string>{"余数过滤", "和值组合"}));
  // The row after the deleted one slides up to index 1 and is selected, and the path box follows
  // it.
  EXPECT_EQ(f.SelectedRow(), 1);
  EXPECT_EQ(f.edtDllFilename->text(), QString("/home/me/totalset.so"));
  // Two rows are left for three clicks: the second click empties the grid and the third must do
  // nothing.
  f.btnDelete->click();
  f.btnDelete->click();
  f.btnDelete->click();  // nothing left to delete
  EXPECT_EQ(f.sgrdDllFlt->rowCount(), 0);
  EXPECT_EQ(f.edtDllFilename->text(), QString());
  f.btnOK->click();
  // An empty grid is a valid result: OK then leaves no entry in the section.
  EXPECT_TRUE(SectionKeys().empty());
}

TEST_F(DllFltManageFormTest, AddListsTheTestPluginAndOkStoresIt) {
  const std::string flt = TShareFunc::GetAppFile("testplugins/qortestflt.so");
  // A copy outside the program folder keeps its full path.
  const std::filesystem::path old = Home() / "plug" / "qortestold.so";
  std::filesystem::create_directories(old.parent_path());
  // Copied rather than used in place, so that its path has no program folder in front that could
  // be cut off.
  std::filesystem::copy_file(TShareFunc::GetAppFile("testplugins/qortestold.so"), old);
  TfrmDllFltManage f;
  f.SetKind(0);
  f.show();

  AddFile(f, flt);
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();
  ASSERT_EQ(f.sgrdDllFlt->rowCount(), 4);
  // Only a path was handed over, so the name, version and maker must have been read from the
  // library itself.
  EXPECT_EQ(Column(f, 0)[3], "插件测试过滤");
  EXPECT_EQ(Column(f, 1)[3], "1.0.1");
  EXPECT_EQ(Column(f, 2)[3], "Qor测试");
  EXPECT_EQ(f.SelectedRow(), 3);
  EXPECT_EQ(f.edtDllFilename->text().toStdString(), flt);

  AddFile(f, old);
  ASSERT_EQ(f.sgrdDllFlt->rowCount(), 5);
  EXPECT_EQ(Column(f, 0)[4], "旧式测试过滤");
  EXPECT_EQ(Column(f, 1)[4], "1.01");
  EXPECT_EQ(Column(f, 2)[4], "vrelk");
  EXPECT_EQ(f.SelectedRow(), 4);
  EXPECT_EQ(f.edtDllFilename->text().toStdString(), old.string());

  // The same plug-in again is warned about; the earlier row stays.
  AddFile(f, flt);
  // The whole list is compared, so this one warning is also the only message of the test up to
  // here.
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{TDllFltList::DuplicateText("插件测试过滤")});
  EXPECT_EQ(f.sgrdDllFlt->rowCount(), 5);

  f.btnOK->click();
  EXPECT_EQ(SectionKeys(),
            (std::vector<std::string>{"余数过滤", "间距过滤", "和值组合", "插件测试过滤", "旧式测试过滤"}));
  // The library inside the program folder is stored relative to it, though the path box showed the
  // full path; the copy in the home folder is stored in full.
  EXPECT_EQ(Ini().ReadString("过滤插件", "插件测试过滤", ""), "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  EXPECT_EQ(Ini().ReadString("过滤插件", "旧式测试过滤", ""), "1.01&_&vrelk&_&" + old.string());
}

TEST_F(DllFltManageFormTest, CancelLeavesTheSectionUnchanged) {
  // Comparing the raw bytes of the file catches any write, even one that would leave the entries
  // equal.
  const std::string before = ReadBytes(HomeFile("qor.ini"));
  TfrmDllFltManage f;
  f.show();
  AddFile(f, TShareFunc::GetAppFile("testplugins/qortestflt.so"));
  ASSERT_EQ(f.sgrdDllFlt->rowCount(), 4);
  f.sgrdDllFlt->setCurrentCell(0, 0);
  // The first entry moves to row 1 and stays selected, so the delete removes that same entry.
  // Cancel then has an added, a moved and a deleted row to discard.
  f.btnMoveDown->click();
  f.btnDelete->click();
  f.btnCancel->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(ReadBytes(HomeFile("qor.ini")), before);
}

TEST_F(DllFltManageFormTest, AFileThatIsNotAPluginIsNotAdded) {
  TfrmDllFltManage f;
  f.show();
  // Not a library at all.
  const std::filesystem::path junk = Home() / "junk.so";
  WriteBytes(junk, "not a library");
  AddFile(f, junk);
  // Two messages in this order: loading fails and names the file, then the form says that it is no
  // plug-in.
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"过滤插件没有成功装入!\r\n" + junk.string(),
                                                      "对不起，您所选择的不是正确的过滤插件文件！"}));
  // A library without the name entry.
  Prompt.Shown.clear();
  // This library does load, so the first message must be missing and only the second one appears.
  // The messages were cleared so that the two from before do not count.
  AddFile(f, TShareFunc::GetAppFile("testplugins/qortestraw.so"));
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，您所选择的不是正确的过滤插件文件！"});
  EXPECT_EQ(f.sgrdDllFlt->rowCount(), 3);
  EXPECT_EQ(f.fdlgOpen->nameFilters(), QStringList{"过滤插件(*.so) (*.so)"});
  // The open dialog starts in the program folder's Com/.
  EXPECT_EQ(f.Kind().Folder, TShareFunc::GetAppDir() + "Com/");
}

TEST_F(DllFltManageFormTest, ShowManagerRunsModally) {
  QString title;
  // ShowManager blocks until its window closes, so the steps are queued first and find the window
  // as the active modal one.
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TfrmDllFltManage*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    // Copied out while the window is open, since ShowManager gives the test no access to it
    // afterwards.
    title = f->windowTitle();
    f->sgrdDllFlt->setCurrentCell(2, 0);
    f->btnMoveUp->click();
    // Ends the modal loop, so that ShowManager can return; the third entry has by then moved to
    // the middle.
    f->btnOK->click();
  });
  TfrmDllFltManage::ShowManager(0);
  EXPECT_EQ(title, QString("过滤插件管理器"));
  EXPECT_EQ(SectionKeys(), (std::vector<std::string>{"余数过滤", "和值组合", "间距过滤"}));
}

}  // namespace
