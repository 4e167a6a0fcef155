/*
 * Sets up the command actions and splits them in two groups: the bet and filter commands ask the
 * source for a new run object at each trigger, while the other three call slots of the filter
 * pages directly.
 */
#include "MainRunActions.h"

#include "GuardedRun.h"

TMainRunActions::TMainRunActions(TRunsSource runs, TfraFilterPages& pages, QObject* parent)
    : QObject(parent), FRuns(std::move(runs)), FPages(&pages) {
  actChipExecute = new QAction("投注", this);
  actChipExecute->setObjectName("actChip");
  actChipExecute->setShortcut(Qt::Key_F5);
  actFilterExecute = new QAction("过滤", this);
  actFilterExecute->setObjectName("actFilter");
  N48 = new QAction("清空过滤条件", this);
  N48->setObjectName("N48");
  N51 = new QAction("总容错助手", this);
  N51->setObjectName("N51");
  actFltModel = new QAction("模型管家", this);
  actFltModel->setObjectName("actFltModel");
  connect(actChipExecute, &QAction::triggered, this, [this] {
    // The run object lives for this one command only. An empty pointer from the source turns the
    // trigger into a no-op.
    if (auto runs = FRuns()) qorui::RunGuarded([&] { runs->actChipExecute(); });
  });
  connect(actFilterExecute, &QAction::triggered, this, [this] {
    if (auto runs = FRuns()) qorui::RunGuarded([&] { runs->actFilterExecute(); });
  });
  connect(N48, &QAction::triggered, &pages, &TfraFilterPages::N48Click);
  connect(N51, &QAction::triggered, &pages, &TfraFilterPages::N51Click);
  connect(actFltModel, &QAction::triggered, &pages, &TfraFilterPages::RzBitBtn7Click);
  UpdateAssistant();
}

void TMainRunActions::UpdateAssistant() {
  // Nothing here listens for the assistant, so the owner must call this again whenever its
  // availability changes.
  N51->setEnabled(FPages->TotalErrAssistantAvailable());
}
