// The window "选择彩票类型": the tree of regions and types, the details, the map page, choosing a type,
// and adding, editing and deleting user-defined types through the editor.
#include <QApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <functional>

#include "EditLotForm.h"
#include "LotterySelectForm.h"
#include "column_fit.h"
#include "lottery_db_fixture.h"
#include "unt_LotteryEdit.h"

namespace {

// Drives the type-selection window against a test database and checks what it shows, answers and
// stores. Tests that need a user-defined type save one through the real editor class before the
// window is built, so the tree is filled from stored data. Selections go through Click, and modal
// windows are handled by a callback that OnModal queues before the call that blocks. Messages
// collect in Prompt.Shown and scripted replies come from Prompt.Answers, so both the order of
// messages and the moment they are cleared matter.
class LotterySelectFormTest : public LotteryDbTest {
 protected:
  // A stored user type with one grade.
  int32_t AddUserType(const std::string& name) {
    // Builds the type through TLotteryEditor rather than raw SQL, so the grade and the type are
    // stored together by one Save. The rule of 3 hits matches BaseCount 3, which later reads as
    // "选中3个基本号码".
    TLotteryEditor e(Dm);
    e.Load(-1);
    TGradeRule g;
    g.Shot1 = 3;
    g.Bonus = 10;
    e.InsertGrade(MakeBonusGrade(g, false));
    TLotteryTypeEdit t;
    t.Name = name;
    t.BaseCount = 3;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed save is
    // recorded and the test goes on.
    EXPECT_TRUE(e.Save(t));
    // Drops whatever the save reported, so that a test's checks on Prompt start from an empty
    // list.
    Prompt.Shown.clear();
    return e.LotteryID();
  }
  static QTreeWidgetItem* Region(TfrmLotterySelect& f, const QString& name) {
    for (int i = 0; i < f.tvwLottery->topLevelItemCount(); ++i)
      if (f.tvwLottery->topLevelItem(i)->text(0) == name) return f.tvwLottery->topLevelItem(i);
    return nullptr;
  }
  // The user's click on a node.
  static void Click(TfrmLotterySelect& f, QTreeWidgetItem* node) {
    f.tvwLottery->setCurrentItem(node);
    // setCurrentItem emits no click signal, so the handler is called by hand. Tests that want a
    // node current without the click's effects call setCurrentItem alone.
    f.tvwLotteryClick();
  }
  // Whether the edit's text area holds its whole text (the edit keeps 2 pixels beside the text).
  static bool ShowsWholeText(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    // initFrom copies only the general widget state. The frame width must be set separately, or
    // the style would compute the contents area as if the edit had no frame.
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    const QRect area =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    // Takes off 2 pixels on each side: an area 60 pixels wide holds text of up to 56.
    return e->fontMetrics().horizontalAdvance(e->text()) <= area.width() - 4;
  }
  // Runs fn on the modal window of type T once it is shown.
  template <class T>
  static void OnModal(std::function<void(T&)> fn) {
    // The zero timer fires only when an event loop runs, which here is the loop of the modal
    // window. OnModal must therefore come before the call that opens the window, and fn is
    // captured by value because OnModal has returned by then. The callback has to close the
    // window, since the opening call waits for that.
    QTimer::singleShot(0, [fn] {
      auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      fn(*w);
    });
  }
};

TEST_F(LotterySelectFormTest, TheTreeShowsTheShippedTypesUnderTheirRegions) {
  const int32_t user = AddUserType("自选三");
  TfrmLotterySelect f(Dm, 1);
  f.show();
  EXPECT_EQ(f.windowTitle(), QString("选择彩票类型"));
  ASSERT_EQ(f.tvwLottery->topLevelItemCount(), 2);
  QTreeWidgetItem* all = f.tvwLottery->topLevelItem(0);
  EXPECT_EQ(all->text(0), QString("全国"));
  EXPECT_EQ(all->data(0, Qt::UserRole).toInt(), 1);
  // Region 1 and type 1 carry the same number in UserRole, so KindRole is what tells a region node
  // from a type node.
  EXPECT_EQ(all->data(0, TfrmLotterySelect::KindRole).toInt(), TfrmLotterySelect::nkRegion);
  ASSERT_EQ(all->childCount(), 1);
  EXPECT_EQ(all->child(0)->text(0), QString("七星彩"));
  EXPECT_EQ(all->child(0)->data(0, Qt::UserRole).toInt(), 1);
  QTreeWidgetItem* own = f.tvwLottery->topLevelItem(1);
  EXPECT_EQ(own->text(0), QString("自定义玩法"));
  EXPECT_EQ(own->data(0, Qt::UserRole).toInt(), lotedit::UserAreaID);
  ASSERT_EQ(own->childCount(), 1);
  EXPECT_EQ(own->child(0)->data(0, Qt::UserRole).toInt(), user);

  // The current type is selected, its region open, its details shown.
  EXPECT_EQ(f.tvwLottery->currentItem(), all->child(0));
  EXPECT_TRUE(all->isExpanded());
  EXPECT_FALSE(own->isExpanded());
  EXPECT_EQ(f.edtLtName->text(), QString("七星彩"));
  EXPECT_EQ(f.edtArea->text(), QString("全国"));
  EXPECT_EQ(f.edtBaseCodeCount->text(), QString("7"));
  EXPECT_EQ(f.edtBaseCodeMin->text(), QString("0"));
  EXPECT_EQ(f.edtBaseCodeMax->text(), QString("9"));
  EXPECT_EQ(f.edtSpecCodeCount->text(), QString("0"));
  EXPECT_TRUE(f.edtLtName->isReadOnly());
  // Rows count from 0, so the sixth grade is row 5. The columns are number, name, rule and bonus.
  ASSERT_EQ(f.grdBonus->rowCount(), 6);
  EXPECT_EQ(f.grdBonus->item(0, 0)->text(), QString("1"));
  EXPECT_EQ(f.grdBonus->item(0, 1)->text(), QString("一等奖"));
  EXPECT_EQ(f.grdBonus->item(0, 2)->text(), QString("选中7个基本号码"));
  EXPECT_EQ(f.grdBonus->item(0, 3)->text(), QString("浮动奖金"));
  EXPECT_EQ(f.grdBonus->item(5, 3)->text(), QString("固定奖金5元"));

  EXPECT_EQ(f.pgcMain->tabText(1), QString(" 地图查看 "));
  EXPECT_FALSE(f.imgMap->pixmap().isNull()) << "the shipped map picture";
  EXPECT_EQ(f.btnExpand->text(), QString("全部展开"));
  EXPECT_EQ(f.btnCollapse->text(), QString("全部折叠"));
  EXPECT_EQ(f.btnOK->text(), QString("确 定"));
  EXPECT_EQ(f.btnCancel->text(), QString("取 消"));
  EXPECT_EQ(f.btnAdd->text(), QString("新 增"));
  EXPECT_EQ(f.btnEdit->text(), QString("修 改"));
  EXPECT_EQ(f.btnDelete->text(), QString("删 除"));
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(LotterySelectFormTest, TheRulesColumnShowsItsTextsWhole) {
  // Runs before the window is built, so the grid loads the long text. Grade 2 appears in row 1.
  ASSERT_TRUE(Dm.ExecSQL("UPDATE BonusGrade SET GradeMemo = ?1 WHERE ResultID = 1 AND GradeID = 2",
                         {std::string("选中6个基本号码，且中奖号码须在投注号码中按位连续排列，特别号码不计在内")}));
  TfrmLotterySelect f(Dm, 1);
  f.show();
  ASSERT_EQ(f.grdBonus->rowCount(), 6);
  // Proves the premise: on a single line the text is wider than the whole grid, so widening the
  // column could not be enough to show it.
  EXPECT_GT(CellTextWidth(*f.grdBonus, f.grdBonus->item(1, 2)->text()), f.grdBonus->width());
  for (int r = 0; r < 6; ++r) EXPECT_TRUE(CellFits(*f.grdBonus, r, 2)) << r;
  EXPECT_TRUE(TitleFits(*f.grdBonus, 2));
}

TEST_F(LotterySelectFormTest, OkOnATypeAnswersItsIdentifier) {
  const int32_t user = AddUserType("自选三");
  OnModal<TfrmLotterySelect>([](TfrmLotterySelect& f) {
    QTreeWidgetItem* own = Region(f, "自定义玩法");
    ASSERT_NE(own, nullptr);
    Click(f, own->child(0));
    EXPECT_EQ(f.edtLtName->text(), QString("自选三"));
    EXPECT_EQ(f.edtArea->text(), QString("自定义玩法"));
    EXPECT_EQ(f.edtBaseCodeCount->text(), QString("3"));
    ASSERT_EQ(f.grdBonus->rowCount(), 1);
    EXPECT_EQ(f.grdBonus->item(0, 2)->text(), QString("选中3个基本号码"));
    f.btnOK->click();
  });
  // Execute blocks until the queued callback presses a button, then returns the chosen identifier,
  // or 0 after a cancel.
  EXPECT_EQ(TfrmLotterySelect::Execute(nullptr, 1), user);

  OnModal<TfrmLotterySelect>([](TfrmLotterySelect& f) { f.btnOK->click(); });
  EXPECT_EQ(TfrmLotterySelect::Execute(nullptr, 1), 1) << "the preselected current type";

  OnModal<TfrmLotterySelect>([](TfrmLotterySelect& f) {
    Click(f, Region(f, "自定义玩法")->child(0));
    f.btnCancel->click();
  });
  EXPECT_EQ(TfrmLotterySelect::Execute(nullptr, 1), 0) << "cancel takes no selection";
}

TEST_F(LotterySelectFormTest, OkWithoutATypeIsRefused) {
  TfrmLotterySelect f(Dm, 1);
  f.show();
  // Removes the preselection of type 1, which would otherwise make OK succeed.
  f.tvwLottery->setCurrentItem(nullptr);
  f.btnOK->click();
  f.tvwLottery->setCurrentItem(f.tvwLottery->topLevelItem(0));  // a region, reached without a click
  f.btnOK->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，请选择彩票类型！", "对不起，请正确选择彩票类型！"}));
  // Neither press accepted the window, and no identifier was kept.
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(f.ChosenID(), 0);
}

TEST_F(LotterySelectFormTest, ClickingARegionSelectsItsFirstType) {
  const int32_t user = AddUserType("自选三");
  // With two types in the region, the check on the first one's identifier can tell them apart.
  AddUserType("自选四");
  TfrmLotterySelect f(Dm, 1);
  f.show();
  QTreeWidgetItem* own = Region(f, "自定义玩法");
  ASSERT_EQ(own->childCount(), 2);
  Click(f, own);
  EXPECT_TRUE(own->isExpanded());
  EXPECT_EQ(f.SelectedLotteryID(), user);
  EXPECT_EQ(f.edtLtName->text(), QString("自选三"));

  f.btnExpand->click();
  EXPECT_TRUE(f.tvwLottery->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(own->isExpanded());
  f.btnCollapse->click();
  EXPECT_FALSE(f.tvwLottery->topLevelItem(0)->isExpanded());
  EXPECT_EQ(f.edtLtName->text(), QString("自选三")) << "the click handler ran on the selected type";
}

TEST_F(LotterySelectFormTest, BuiltInTypesAreNotEditedOrDeleted) {
  TfrmLotterySelect f(Dm, 1);
  f.show();
  // Type 1 is preselected by the constructor argument, so no click is needed.
  f.btnEdit->click();
  f.btnDelete->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，您不能编辑该玩法，只有自定义的玩法才可以编辑。",
                                                      "对不起，您不能删除系统预留玩法，只有自定义的玩法才可以删除。"}));
  EXPECT_EQ(Dm.GetLotteryName(1), "七星彩");

  // A region or no node: nothing happens.
  Prompt.Shown.clear();
  // Set without Click, because clicking a region would move the selection on to its first type.
  f.tvwLottery->setCurrentItem(f.tvwLottery->topLevelItem(0));
  f.btnEdit->click();
  f.btnDelete->click();
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(LotterySelectFormTest, DeletingAUserTypeAsksAndReloads) {
  const int32_t user = AddUserType("自选三");
  TfrmLotterySelect f(Dm, 1);
  f.show();
  Click(f, Region(f, "自定义玩法")->child(0));
  Prompt.Answers = {mbNo};
  f.btnDelete->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"真的要删除该玩法吗？"}));
  EXPECT_EQ(Dm.GetLotteryName(user), "自选三");

  // Shown accumulates, so it is cleared before the exact comparison of the second attempt.
  Prompt.Shown.clear();
  Prompt.Answers = {mbYes};
  f.btnDelete->click();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"真的要删除该玩法吗？", "删除玩法成功!"}));
  EXPECT_EQ(Dm.GetLotteryName(user), "");
  EXPECT_EQ(f.tvwLottery->topLevelItemCount(), 1) << "the emptied region is gone";
  // With its node deleted, the selection falls back to type 1, the one given to the constructor.
  EXPECT_EQ(f.SelectedLotteryID(), 1);
  EXPECT_EQ(f.edtLtName->text(), QString("七星彩"));
}

TEST_F(LotterySelectFormTest, TheCurrentTypeIsNotDeleted) {
  const int32_t user = AddUserType("自选三");
  TfrmLotterySelect f(Dm, user);
  f.show();
  ASSERT_EQ(f.SelectedLotteryID(), user);
  f.btnDelete->click();
  // A single warning and no question: the refusal comes before any request to confirm.
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(Dm.GetLotteryName(user), "自选三");

  // Nor the one stored as the program's current type.
  QorCtx().Ini().WriteInteger("SYSTEM", "CurLotteryID", user);
  // Opened with type 1 as current, so only the stored setting can block this deletion. Shown is
  // not cleared, hence the count of 2 below.
  TfrmLotterySelect g(Dm, 1);
  g.show();
  Click(g, Region(g, "自定义玩法")->child(0));
  g.btnDelete->click();
  EXPECT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_EQ(Dm.GetLotteryName(user), "自选三");
}

TEST_F(LotterySelectFormTest, AddingATypeSelectsItInTheReloadedTree) {
  TfrmLotterySelect f(Dm, 1);
  f.show();

  // Left without saving: nothing changes.
  OnModal<TfrmEditLot>([](TfrmEditLot& e) {
    e.edtLotName->setText("未保存");
    e.btnClose->click();
  });
  f.btnAdd->click();
  EXPECT_EQ(f.tvwLottery->topLevelItemCount(), 1);
  EXPECT_EQ(f.SelectedLotteryID(), 1);
  // GetLotteryID answers 0 for a name that is not stored.
  EXPECT_EQ(Dm.GetLotteryID("未保存"), 0);

  OnModal<TfrmEditLot>([](TfrmEditLot& e) {
    EXPECT_EQ(e.windowTitle(), QString("玩法编辑"));
    e.edtLotName->setText("新玩法");
    e.cbxCodeCount->setCurrentText("5");
    e.btnInsertGrade->click();
    e.btnSave->click();
  });
  f.btnAdd->click();
  const int32_t id = Dm.GetLotteryID("新玩法");
  // The first type saved in this test gets 100001, although an editor was opened and left before
  // it.
  EXPECT_EQ(id, 100001);
  EXPECT_EQ(f.SelectedLotteryID(), id);
  EXPECT_EQ(f.edtLtName->text(), QString("新玩法"));
  EXPECT_EQ(f.edtArea->text(), QString("自定义玩法"));
  EXPECT_EQ(f.edtBaseCodeCount->text(), QString("5"));
  EXPECT_EQ(f.grdBonus->rowCount(), 1);
  EXPECT_TRUE(Region(f, "自定义玩法")->isExpanded());
}

TEST_F(LotterySelectFormTest, EditingATypeReloadsItSelected) {
  const int32_t user = AddUserType("自选三");
  TfrmLotterySelect f(Dm, 1);
  f.show();
  Click(f, Region(f, "自定义玩法")->child(0));
  OnModal<TfrmEditLot>([](TfrmEditLot& e) {
    EXPECT_EQ(e.edtLotName->text(), QString("自选三"));
    e.edtLotName->setText("自选三改");
    e.btnSave->click();
  });
  f.btnEdit->click();
  // Renaming keeps the identifier, so the reloaded tree can find the same type again.
  EXPECT_EQ(f.SelectedLotteryID(), user);
  EXPECT_EQ(f.tvwLottery->currentItem()->text(0), QString("自选三改"));
  EXPECT_EQ(f.edtLtName->text(), QString("自选三改"));
}

TEST_F(LotterySelectFormTest, AMissingMapSaysSo) {
  const std::filesystem::path dir = MakeTempDir();
  // An empty folder stands in for the program's folder, so the map picture is not found when the
  // window loads it.
  TShareFunc::SetAppDir(dir.string());
  TfrmLotterySelect f(Dm, 1);
  f.show();
  // The folder setting is static and would carry over into later tests, so it is reset before the
  // checks.
  TShareFunc::SetAppDir("");
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(f.imgMap->pixmap().isNull());
  EXPECT_EQ(f.imgMap->text(), QString("对不起，地图文件丢失，请重新安装本软件！"));
}

TEST_F(LotterySelectFormTest, TheDetailsShowLongNamesWhole) {
  const int32_t id = AddUserType("四加一测试");
  TfrmLotterySelect f(Dm, id);
  f.show();
  // Lets pending layout events run, so the widths measured below are the final ones.
  QApplication::processEvents();
  // An empty or shorter text would fit trivially, so the expected names are required first.
  ASSERT_EQ(f.edtLtName->text(), QString("四加一测试"));
  ASSERT_EQ(f.edtArea->text(), QString("自定义玩法"));
  for (const QLineEdit* e : {f.edtLtName, f.edtArea, f.edtBaseCodeCount, f.edtSpecCodeMax})
    EXPECT_TRUE(ShowsWholeText(e)) << e->objectName().toStdString() << " " << e->width();
}

}  // namespace
