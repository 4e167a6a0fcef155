// The command table built onto a main window: every place exists with its caption, shortcut,
// menu and state; the places of windows not built yet are disabled; handlers get the tag.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <set>
#include <stdexcept>

#include "CommandBar.h"
#include "qor_test.h"
#include "unt_ChipResult.h"

namespace {

// The menu or tool bar an action sits in, by its title ("" for the tool bar).
QStringList Owners(QAction* a) {
  QStringList owners;
  for (QObject* o : a->associatedObjects()) {
    if (auto* m = qobject_cast<QMenu*>(o)) owners << m->title();
    if (qobject_cast<QToolBar*>(o)) owners << "";
  }
  return owners;
}

TEST(CommandBar, EveryPlaceOfTheTableExists) {
  QMainWindow w;
  TCommandBar bar(&w);
  QStringList menus;
  for (QAction* a : w.menuBar()->actions()) menus << a->text();
  QStringList expected;
  for (const auto& m : MainMenus()) expected << QString::fromStdString(m);
  EXPECT_EQ(menus, expected);

  std::set<std::string> names;
  for (const TCommandDef& def : CommandTable()) {
    SCOPED_TRACE(def.Name);
    EXPECT_TRUE(names.insert(def.Name).second) << "two places named alike";
    QAction* a = bar.Action(def.Name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, w.findChild<QAction*>(def.Name));
    const QString caption = QString::fromUtf8(def.Caption);
    if (caption == "-") {
      EXPECT_TRUE(a->isSeparator());
      continue;
    }
    const QString menu = QString::fromUtf8(def.Menu);
    const QString title = menu.mid(menu.lastIndexOf('/') + 1);
    if (caption.isEmpty()) {
      // A sub-menu its own issue fills.
      ASSERT_NE(a->menu(), nullptr);
      EXPECT_EQ(a->text(), title);
    } else {
      EXPECT_EQ(a->text(), caption);
      EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(def.Shortcut)));
      EXPECT_EQ(a->property("Tag").toInt(), def.Tag);
      const QString owner =
          def.Area == TCmdArea::ToolBar ? QString() : (menu.isEmpty() ? QString(PopupCaption) : title);
      // The buttons beside the issue list are the window's: the bar puts them nowhere.
      if (def.Area == TCmdArea::IssueBar)
        EXPECT_TRUE(Owners(a).isEmpty()) << Owners(a).join(",").toStdString();
      else
        EXPECT_TRUE(Owners(a).contains(owner)) << Owners(a).join(",").toStdString();
    }
    EXPECT_EQ(a->isVisible(), !def.Hidden);
    // A hidden action answers disabled whatever its state.
    if (!def.Hidden) {
      EXPECT_EQ(a->isEnabled(), def.State != TCmdState::Later);
    }
  }
  EXPECT_EQ(bar.Action("actChip")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(bar.Action("nothing"), nullptr);
}

TEST(CommandBar, WindowsOfLaterIssuesAreDisabled) {
  QMainWindow w;
  TCommandBar bar(&w);
  // Every window is built now (the guest book was the last).
  const std::set<std::string> later;
  std::set<std::string> found;
  for (const TCommandDef& def : CommandTable()) {
    if (std::string(def.Caption) == "-" || def.Hidden) continue;
    QAction* a = bar.Action(def.Name);
    if (!a->isEnabled()) found.insert(def.Command);
  }
  EXPECT_EQ(found, later);
  // What this window runs itself is enabled.
  for (const char* name : {"actLoadResult",
                           "actSaveResult",
                           "actShrink1",
                           "mnuCopyResult",
                           "actChipEdit",
                           "actChipDeleteSelect",
                           "N55",
                           "actChipAdd",
                           "mnuResultSort",
                           "actResultChaos",
                           "actChipResultToFs",
                           "actResultSaveToDisk",
                           "mnuSaveToDisk",
                           "actUpdateStat",
                           "actLotteryData",
                           "actChip",
                           "actUnDo",
                           "actFltCallback",
                           "mnuFltCallback",
                           "actRandSelect",
                           "mnuRandSelect",
                           "actShotQuery",
                           "tbnShotQuery",
                           "actKJStat"})
    EXPECT_TRUE(bar.Action(name)->isEnabled()) << name;
  // A command's state reaches every place of it.
  ASSERT_EQ(bar.Places(cmd::SaveToDisk).size(), 2);
  for (bool enabled : {false, true}) {
    bar.SetEnabled(cmd::SaveToDisk, enabled);
    for (QAction* a : bar.Places(cmd::SaveToDisk)) EXPECT_EQ(a->isEnabled(), enabled) << a->objectName().toStdString();
  }
}

TEST(CommandBar, HandlersReceiveThePlace) {
  QMainWindow w;
  TCommandBar bar(&w);
  std::vector<int> tags;
  std::vector<std::string> hints;
  bar.Bind(cmd::Reduce, [&](const TCommandDef& p) { tags.push_back(p.Tag); });
  bar.Bind(cmd::RunProgram, [&](const TCommandDef& p) { hints.push_back(p.Hint); });
  EXPECT_TRUE(bar.IsBound(cmd::Reduce));
  bar.Action("actShrink2")->trigger();
  bar.Action("actShrink3")->trigger();
  bar.Action("actShrink1")->trigger();
  bar.Action("actNotepad")->trigger();
  bar.Action("actCalc")->trigger();
  EXPECT_EQ(tags, (std::vector<int>{2, 3, 1}));
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0].rfind("gnome-text-editor;", 0), 0u);  // the desktop's text editors, first found wins
  EXPECT_EQ(hints[1].rfind("gnome-calculator;", 0), 0u);
  // Disabled places run nothing; unbound ones neither fail.
  bar.Bind(cmd::GuestBook, [&](const TCommandDef&) { tags.push_back(-1); });
  bar.SetEnabled(cmd::GuestBook, false);
  bar.Action("actGuestBook")->trigger();
  bar.Action("actSaveResult")->trigger();
  EXPECT_EQ(tags.size(), 3u);
  // Both places of the lottery switch run one command.
  int switches = 0;
  bar.Bind(cmd::LotteryType, [&](const TCommandDef&) { ++switches; });
  bar.Action("actFileLotteryType")->trigger();
  bar.Action("tbnLotteryType")->trigger();
  EXPECT_EQ(switches, 2);
  // The draw-history editor: the menu's place opens page 1, the button's page 0.
  std::vector<int> pages;
  bar.Bind(cmd::LotteryData, [&](const TCommandDef& p) { pages.push_back(p.Tag); });
  bar.Action("actLotteryData")->trigger();
  bar.Action("tbnLotteryData")->trigger();
  EXPECT_EQ(pages, (std::vector<int>{1, 0}));
  EXPECT_EQ(bar.Places(cmd::SaveToDisk).size(), 2);
  // The popups and the sub-menus.
  ASSERT_NE(bar.Popup(TCmdArea::ResultMenu), nullptr);
  EXPECT_EQ(bar.Popup(TCmdArea::ResultMenu)->title(), PopupCaption);
  QMenu* shrink = bar.Menu(TCmdArea::ResultMenu, "投注结果缩水");
  ASSERT_NE(shrink, nullptr);
  EXPECT_EQ(shrink->actions().size(), 4);
  EXPECT_FALSE(bar.Action("actResultFreeShrink")->isVisible());
  EXPECT_EQ(bar.ToolBar()->actions().size(), 7);
}

TEST(CommandBar, TheWindowsOwnActionsKeepTheirHandlers) {
  QMainWindow w;
  int loads = 0;
  auto* load = new QAction("调出投注方案", &w);
  load->setObjectName("actFileLoadProj");
  QObject::connect(load, &QAction::triggered, [&loads] { ++loads; });
  auto* undo = new QAction("过滤恢复", &w);
  undo->setObjectName("actUnDo");
  undo->setEnabled(false);
  auto* chipList = new QMenu("操作列表", &w);
  chipList->setObjectName("mnuChipList");
  TCommandBar bar(&w, {{TCmdArea::ChipMenu, chipList}});

  EXPECT_EQ(bar.Action("actFileLoadProj"), load);
  EXPECT_TRUE(Owners(load).contains("文件(&F)"));
  // The tool-bar place runs the window's action.
  bar.Action("tbnLoadProj")->trigger();
  load->trigger();
  EXPECT_EQ(loads, 2);
  // The window's state stays; the command enables it like any other.
  EXPECT_FALSE(undo->isEnabled());
  bar.SetEnabled(cmd::UnDo, true);
  EXPECT_TRUE(undo->isEnabled());
  // The given popup is filled, not replaced.
  EXPECT_EQ(bar.Popup(TCmdArea::ChipMenu), chipList);
  EXPECT_EQ(chipList->objectName(), QString("mnuChipList"));
  EXPECT_TRUE(Owners(bar.Action("actChipResultToFs")).contains("操作列表"));
  EXPECT_EQ(bar.Action("actChipResultToFs")->associatedObjects().contains(chipList), true);
}

class CommandBarGuard : public QorTest {};

TEST_F(CommandBarGuard, WhatACommandThrowsIsShownAndStaysInsideTheSlot) {
  QMainWindow w;
  TCommandBar bar(&w);
  struct Case {
    std::function<void()> Throw;
    std::string Text;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, OutOfMemoryText},
      {[] { throw std::runtime_error("对不起，无法写入文件：/x"); }, "对不起，无法写入文件：/x"},
      {[] { throw EChipFileError("对不起，投注结果文件已损坏"); }, "对不起，投注结果文件已损坏"},
  };
  for (const Case& c : cases) {
    Prompt.Shown.clear();
    bar.Bind(cmd::ResultSort, [&](const TCommandDef&) { c.Throw(); });
    EXPECT_NO_THROW(bar.Action("actResultSort")->trigger());
    ASSERT_EQ(Prompt.Shown.size(), 1u);
    EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
    EXPECT_EQ(Prompt.Shown[0].Text, c.Text);
  }
}

}  // namespace
