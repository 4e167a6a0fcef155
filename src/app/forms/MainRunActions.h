// The main window's commands of the bet and filter runs and of the filter pages, as actions
// the window puts into its menus and tool bar: "投注" (F5), "过滤", "清空过滤条件",
// "总容错助手" and "模型管家".
#pragma once
#include <QAction>
#include <QObject>
#include <functional>
#include <memory>

#include "FilterPages.h"
#include "unt_MainRuns.h"

class TMainRunActions : public QObject {
  Q_OBJECT
 public:
  // The runs over the window's objects, made at each command (none once the window has
  // freed them: the command does nothing).
  using TRunsSource = std::function<std::unique_ptr<TMainRuns>()>;

  TMainRunActions(TRunsSource runs, TfraFilterPages& pages, QObject* parent = nullptr);

  QAction* actChipExecute;    // "投注", F5
  QAction* actFilterExecute;  // "过滤"
  QAction* N48;               // "清空过滤条件"
  QAction* N51;               // "总容错助手"; enabled once the assistant is there
  QAction* actFltModel;       // "模型管家", the tool bar's button

  // Enables "总容错助手" exactly when the pages have the assistant.
  void UpdateAssistant();

 private:
  TRunsSource FRuns;
  TfraFilterPages* FPages;
};
