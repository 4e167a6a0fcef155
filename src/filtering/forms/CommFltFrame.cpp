/*
 * Builds the rows from the CommRows table and gives the controls the object names by which the
 * base class finds them. The constructor creates everything first and calls BindControls last,
 * since binding throws on a missing row control. Most range boxes are filled as they are created;
 * the few chosen by FilledOnBind stay empty until the base has set the row pointers.
 */
#include "CommFltFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Filter_Comm.h"

namespace {
// Rows whose items are filled when the controls are bound (their lists are long).
bool FilledOnBind(int index) {
  // Indexes count from 0, so these are rows 3, 8 and 14.
  return index == 2 || index == 7 || index == 13;
}
}  // namespace

TfrmCommFlt::TfrmCommFlt(QWidget* parent) : TfrmCommFltBase(parent) {
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  outer->addLayout(grid);
  // Two columns of rows: 1-9 on the left, 10-17 on the right.
  constexpr int PerColumn = 9;
  for (int i = 0; i < RowCount; ++i) {
    const TCommRowDef& def = CommRows[static_cast<size_t>(i)];
    const QString n = QString::number(i + 1);
    // The size is passed along, so the name needs no terminating null.
    const QString name = QString::fromUtf8(def.Name.data(), static_cast<qsizetype>(def.Name.size()));
    auto* chk = new QCheckBox(this);
    chk->setObjectName("chkComm" + n);
    // The base reads the condition name back from this tool tip, not from the label.
    chk->setToolTip(name);
    auto* lbl = new QLabel(name, this);
    lbl->setObjectName("lblCommFlt" + n);
    lbl->setCursor(Qt::PointingHandCursor);
    auto* min = new QComboBox(this);
    min->setObjectName("cbxMin" + n);
    auto* max = new QComboBox(this);
    max->setObjectName("cbxMax" + n);
    if (!FilledOnBind(i)) {
      FillRangeCombo(min, def.ItemMin, def.ItemMax, def.DefMin);
      FillRangeCombo(max, def.ItemMin, def.ItemMax, def.DefMax);
    }
    auto* err = new QCheckBox("容错", this);
    err->setObjectName("chkCanErr" + n);

    const int row = i % PerColumn;
    // A row fills grid columns 0 to 5 of its block and column 6 is the gap. Index 12 gives row 3,
    // column 7, the fourth row on the right.
    const int col = (i / PerColumn) * 7;
    grid->addWidget(chk, row, col);
    grid->addWidget(lbl, row, col + 1);
    grid->addWidget(min, row, col + 2);
    grid->addWidget(new QLabel("-", this), row, col + 3);
    grid->addWidget(max, row, col + 4);
    grid->addWidget(err, row, col + 5);
    if (col == 0) grid->setColumnMinimumWidth(6, 16);
  }
  auto* buttons = new QHBoxLayout;
  auto* select = new QPushButton("选择", this);
  select->setObjectName("btnSelectFltA");
  auto* canErr = new QPushButton("容错", this);
  canErr->setObjectName("btnCanErrA");
  auto* batch = new QPushButton("↓批量过滤助手", this);
  batch->setObjectName("btnBatFltAide");
  buttons->addWidget(select);
  buttons->addWidget(canErr);
  buttons->addStretch();
  buttons->addWidget(batch);
  outer->addLayout(buttons);
  outer->addStretch();

  // While this constructor runs, the virtual call reaches this class's BindControls and no
  // override further down.
  BindControls();
}

void TfrmCommFlt::BindControls() {
  // Has to come first, because it sets the cbxMin and cbxMax pointers used below.
  TfrmCommFltBase::BindControls();
  for (int i = 0; i < RowCount; ++i) {
    if (!FilledOnBind(i)) continue;
    const TCommRowDef& def = CommRows[static_cast<size_t>(i)];
    FillRangeCombo(cbxMin[i], def.ItemMin, def.ItemMax, def.DefMin);
    FillRangeCombo(cbxMax[i], def.ItemMin, def.ItemMax, def.DefMax);
  }
}

std::unique_ptr<TCommFilterBase> TfrmCommFlt::CreateFilter() {
  // Replaces the plain TCommFilterBase, so the batch run uses this filter's own overrides.
  return std::make_unique<TCommFilter>();
}
