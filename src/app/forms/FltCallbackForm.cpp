/*
 * Shows the eliminated bets as a check list and lets the user check, sort, delete, save or recover
 * them. The base form builds the widgets and routes the button clicks to virtual handlers, which
 * the derived form overrides. The form owns one bet list and the model only refers to it, so bulk
 * commands change the list directly and must then call Reload, because the view learns of the
 * change no other way. A single box ticked in the view goes through setData instead, whose signal
 * refreshes the counts.
 */
#include "FltCallbackForm.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <filesystem>

#include "WaitCursor.h"
#include "unt_ResultCmds.h"

using qorui::TWaitCursor;

// A valid parent means a child level, which a flat list does not have, so it answers 0.
int TBetListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FList.Count());
}

QVariant TBetListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= FList.Count()) return {};
  if (role == Qt::DisplayRole) {
    const std::string_view bet = FList.Bet(index.row());
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(bet.data(), static_cast<qsizetype>(bet.size()));
  }
  if (role == Qt::CheckStateRole) return FList.Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
  return {};
}

bool TBetListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole || index.row() >= FList.Count()) return false;
  // Only the full Checked state sets the mark; a partial state would clear it.
  FList.SetChecked(index.row(), value.toInt() == Qt::Checked);
  // dataChanged repaints the row, while CheckChanged lets the form recount without knowing roles.
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit CheckChanged();
  return true;
}

Qt::ItemFlags TBetListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

// An empty reset is enough because the rows are read from the list on demand. It also drops the
// view's current row and selection, and it does not emit CheckChanged, so callers recount
// themselves.
void TBetListModel::Reload() {
  beginResetModel();
  endResetModel();
}

namespace {
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

TfrmBaseFltCallback::TfrmBaseFltCallback(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmFltCallback");
  setWindowTitle("过滤回收");
  resize(720, 480);
  auto* outer = new QVBoxLayout(this);

  lstFilterTZ = new QListView(this);
  lstFilterTZ->setObjectName("lstFilterTZ");
  // Left to right, wrapping into columns, as a multi-column check list.
  lstFilterTZ->setViewMode(QListView::ListMode);
  lstFilterTZ->setFlow(QListView::LeftToRight);
  lstFilterTZ->setWrapping(true);
  lstFilterTZ->setResizeMode(QListView::Adjust);
  lstFilterTZ->setUniformItemSizes(true);
  lstFilterTZ->setSelectionMode(QAbstractItemView::SingleSelection);
  outer->addWidget(lstFilterTZ, 1);

  auto* counts = new QHBoxLayout();
  auto* totalCaption = new QLabel("投注总数：", this);
  lblTotal = new QLabel("0", this);
  lblTotal->setObjectName("lblTotal");
  auto* selectCaption = new QLabel("选择注数：", this);
  lblSelect = new QLabel("0", this);
  lblSelect->setObjectName("lblSelect");
  for (QWidget* w : std::initializer_list<QWidget*>{totalCaption, lblTotal, selectCaption, lblSelect})
    counts->addWidget(w);
  counts->addStretch(1);
  outer->addLayout(counts);

  auto* bottom = new QHBoxLayout();
  fraChipSingle1 = new TfraChipSingle(this);
  fraChipSingle1->setObjectName("fraChipSingle1");
  bottom->addWidget(fraChipSingle1, 1);
  auto* buttons = new QGridLayout();
  btnCallback = Button(this, "btnCallback", "回 收");
  btnQuerySelect = Button(this, "btnQuerySelect", "查询选择");
  btnClearSelect = Button(this, "btnClearSelect", "清除选择");
  btnSort = Button(this, "btnSort", "排 序");
  btnDelete = Button(this, "btnDelete", "删 除");
  btnSave = Button(this, "btnSave", "保 存");
  btnClose = Button(this, "btnClose", "关 闭");
  int k = 0;
  for (QPushButton* b : {btnCallback, btnQuerySelect, btnClearSelect, btnSort, btnDelete, btnSave, btnClose}) {
    // Fills two rows column by column: k = 3 (btnSort) lands in row 1, column 1, and k = 6
    // (btnClose) in row 0, column 3.
    buttons->addWidget(b, k % 2, k / 2);
    ++k;
  }
  bottom->addLayout(buttons);
  outer->addLayout(bottom);

  // The handlers are virtual and called at click time, so connecting here in the base constructor
  // still reaches the derived overrides.
  connect(btnCallback, &QPushButton::clicked, this, [this] { btnCallbackClick(); });
  connect(btnQuerySelect, &QPushButton::clicked, this, [this] { btnQuerySelectClick(); });
  connect(btnClearSelect, &QPushButton::clicked, this, [this] { btnClearSelectClick(); });
  connect(btnSort, &QPushButton::clicked, this, [this] { btnSortClick(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFltCallback::TfrmFltCallback(QWidget* parent, std::function<void()> showPage, TQorContext& ctx)
    : TfrmBaseFltCallback(parent), FCtx(ctx), FShowPage(std::move(showPage)) {
  FModel = new TBetListModel(FList, this);
  lstFilterTZ->setModel(FModel);
  fraChipSingle1->SetLotteryInfo(FCtx.CurLotteryInfo);
  ChooseSaveFile = [this](const std::string& dir, const std::string& name) {
    return GetSaveFile("文本文件(*.txt)|*.txt", dir, name, "txt");
  };
  connect(FModel, &TBetListModel::CheckChanged, this, [this] { Recount(); });
  connect(lstFilterTZ, &QListView::clicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) ShowBet(i.data().toString().toStdString());
  });
  lstFilterTZ->installEventFilter(this);
  // Must come last: loading uses the model, and FitColumns measures the list view.
  LoadList();
}

// A missing file is no error and gives an empty list without a warning.
void TfrmFltCallback::LoadList() {
  FList.Clear();
  const std::string& file = FCtx.WorkFiles.FltTZ;
  if (std::filesystem::exists(file)) {
    TWaitCursor wait;
    try {
      FList.Load(file);
    } catch (const EChipFileError& e) {
      // Discards whatever a failed load left behind, so the view shows no partial list.
      FList.Clear();
      FCtx.Prompt->ShowWarning(e.what());
    }
  }
  FModel->Reload();
  Recount();
  // Follows the load because the column width depends on the length of the loaded lines.
  FitColumns();
}

std::string TfrmFltCallback::GetPattern() {
  return fraChipSingle1->GetCode();
}

void TfrmFltCallback::ShowBet(const std::string& text) {
  fraChipSingle1->SetCode(text);
}

void TfrmFltCallback::Recount() {
  lblTotal->setText(QString::number(FList.Count()));
  lblSelect->setText(QString::number(FList.CheckedCount()));
}

void TfrmFltCallback::btnCallbackClick() {
  restools::RecoverChecked(FCtx, FList, [this] {
    FModel->Reload();
    Recount();
    if (FShowPage) FShowPage();
  });
}

void TfrmFltCallback::btnQuerySelectClick() {
  // Sets marks in the list without passing through setData, so no CheckChanged arrives and the
  // recount below is explicit.
  FList.CheckMatching(GetPattern());
  FModel->Reload();
  Recount();
}

void TfrmFltCallback::btnClearSelectClick() {
  FList.ClearChecks();
  FModel->Reload();
  Recount();
}

void TfrmFltCallback::btnSortClick() {
  TWaitCursor wait;
  FList.Sort();
  FModel->Reload();
}

void TfrmFltCallback::btnDeleteClick() {
  FList.RemoveChecked();
  FModel->Reload();
  Recount();
}

void TfrmFltCallback::btnSaveClick() {
  // An unset ChooseSaveFile counts as a cancelled dialog.
  const std::string file = ChooseSaveFile ? ChooseSaveFile(rescmd::ProjectFolder(FCtx), "过滤结果") : std::string();
  if (file.empty()) return;
  try {
    FList.SaveText(file);
  } catch (const std::exception&) {
    FCtx.Prompt->ShowWarning("对不起，文件保存失败！\r\n" + file);
  }
}

// With lines of length 10 and a viewport of 640, per is 150 and the answer is 4. The inner max
// avoids dividing by zero, the outer one keeps one column when the view is narrower than a line.
int TfrmFltCallback::ColumnCount() const {
  const int width = lstFilterTZ->viewport()->width();
  const int per = FList.Count() > 0 ? std::max(1, FList.Len()) * 15 : 80;
  return std::max(1, width / per);
}

void TfrmFltCallback::FitColumns() {
  const int cols = ColumnCount();
  const int width = lstFilterTZ->viewport()->width();
  const int rowHeight = lstFilterTZ->fontMetrics().height() + 6;
  // Spreads the leftover width over the columns: 640 with 4 columns gives cells of 160 rather than
  // 150.
  lstFilterTZ->setGridSize(QSize(std::max(1, width / cols), rowHeight));
}

bool TfrmFltCallback::eventFilter(QObject* watched, QEvent* e) {
  // The resize is only observed; the event still goes on to the base filter.
  if (watched == lstFilterTZ && e->type() == QEvent::Resize) FitColumns();
  return TfrmBaseFltCallback::eventFilter(watched, e);
}
