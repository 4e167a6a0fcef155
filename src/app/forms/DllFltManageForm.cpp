/*
 * Shows the plug-ins of one kind in a grid and lets the user add, delete and reorder them. FList
 * is the working copy: it is read from the settings at the first show, changed by the buttons, and
 * saved by OKClick alone. After each change the grid is refilled from FList, so grid row r stands
 * for list row r. SetKind must come before showing, since the kind picks the settings section that
 * is loaded.
 */
#include "DllFltManageForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "BaseForm.h"
#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

// The least widths of name, version and maker; a longer text widens its column.
constexpr int ColumnWidths[3] = {200, 60, 140};

}  // namespace

TfrmDllFltManage::TfrmDllFltManage(QWidget* parent) : TfrmFileBase(parent), FKind(PluginKind(0)) {
  setObjectName("frmDllFltManage");
  setWindowTitle("过滤插件管理器");
  resize(460, 340);

  sgrdDllFlt = new QTableWidget(0, 4, this);
  sgrdDllFlt->setObjectName("sgrdDllFlt");
  sgrdDllFlt->setHorizontalHeaderLabels({" 插件名称", " 版本号", "   开发商", "文件名"});
  sgrdDllFlt->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgrdDllFlt->setSelectionMode(QAbstractItemView::SingleSelection);
  sgrdDllFlt->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrdDllFlt->verticalHeader()->hide();
  sgrdDllFlt->horizontalHeader()->setStretchLastSection(false);
  for (int c = 0; c < 3; ++c) sgrdDllFlt->setColumnWidth(c, ColumnWidths[c]);
  sgrdDllFlt->setColumnHidden(3, true);
  edtDllFilename = new QLineEdit(this);
  edtDllFilename->setObjectName("edtDllFilename");
  edtDllFilename->setReadOnly(true);

  btnAdd = MakeButton(this, "btnAdd", "添加");
  btnDelete = MakeButton(this, "btnDelete", "删除");
  btnMoveUp = MakeButton(this, "btnMoveUp", "上移");
  btnMoveDown = MakeButton(this, "btnMoveDown", "下移");
  btnOK = MakeButton(this, "btnOK", "确定");
  btnCancel = MakeButton(this, "btnCancel", "取消");
  btnHelp = MakeButton(this, "btnHelp", "帮助");

  auto* side = new QVBoxLayout;
  for (QPushButton* b : {btnAdd, btnDelete, btnMoveUp, btnMoveDown}) side->addWidget(b);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(sgrdDllFlt, 1);
  top->addLayout(side);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  for (QPushButton* b : {btnOK, btnCancel, btnHelp}) bottom->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(new QLabel("插件文件：", this));
  layout->addWidget(edtDllFilename);
  layout->addLayout(bottom);

  // Runs when the user moves through the grid. FillGrid and SelectRow block the grid's signals, so
  // code that uses them updates the file box itself where needed.
  connect(sgrdDllFlt, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { ShowRowFile(row); });
  connect(btnAdd, &QPushButton::clicked, this, &TfrmDllFltManage::AddClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmDllFltManage::DeleteClick);
  connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveClick(true); });
  connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveClick(false); });
  connect(btnOK, &QPushButton::clicked, this, &TfrmDllFltManage::OKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowHelp(0); });
}

// The kind is set between construction and exec, because exec shows the window and that loads the
// list.
void TfrmDllFltManage::ShowManager(int kind, QWidget* parent) {
  TfrmDllFltManage f(parent);
  f.SetKind(kind);
  f.exec();
}

void TfrmDllFltManage::SetKind(int kind) {
  FKind = PluginKind(kind);
}

void TfrmDllFltManage::showEvent(QShowEvent* e) {
  TfrmFileBase::showEvent(e);
  // A window can receive more than one show event. Loading again would throw away changes that are
  // not saved yet.
  if (FLoaded) return;
  FLoaded = true;
  LoadList();
}

void TfrmDllFltManage::LoadList() {
  FList.Load(QorCtx().Ini(), FKind.Section);
  FillGrid();
  // An empty list selects nothing, and ShowRowFile then clears the file box.
  SelectRow(FList.Count() > 0 ? 0 : -1);
  ShowRowFile(SelectedRow());
}

void TfrmDllFltManage::FillGrid() {
  // Changing the row count can move the current cell, which would call the selection handler while
  // the grid is half filled.
  QSignalBlocker block(sgrdDllFlt);
  sgrdDllFlt->setRowCount(FList.Count());
  for (int r = 0; r < FList.Count(); ++r) {
    const TDllFltInfo& row = FList.Rows()[r];
    const std::string* cells[] = {&row.Name, &row.Version, &row.Author, &row.FileName};
    // The table takes ownership of each new item and deletes the one it replaces. The fourth cell,
    // the file name, goes into the hidden column.
    for (int c = 0; c < 4; ++c) sgrdDllFlt->setItem(r, c, new QTableWidgetItem(Q(*cells[c])));
  }
  for (int c = 0; c < 3; ++c) qorui::FitColumn(sgrdDllFlt, c, ColumnWidths[c]);
}

void TfrmDllFltManage::SelectRow(int row) {
  QSignalBlocker block(sgrdDllFlt);
  // Any row outside the grid, such as -1, clears both the selection and the current cell.
  // SelectedRow reads the current cell, so clearing the selection alone would not be enough.
  if (row < 0 || row >= sgrdDllFlt->rowCount()) {
    sgrdDllFlt->clearSelection();
    sgrdDllFlt->setCurrentCell(-1, -1);
  } else {
    sgrdDllFlt->setCurrentCell(row, 0);
    sgrdDllFlt->selectRow(row);
  }
}

int TfrmDllFltManage::SelectedRow() const {
  const int row = sgrdDllFlt->currentRow();
  return row >= 0 && row < FList.Count() ? row : -1;
}

void TfrmDllFltManage::ShowRowFile(int row) {
  edtDllFilename->setText(row >= 0 && row < FList.Count() ? Q(TDllFltList::DisplayFile(FList.Rows()[row])) : QString());
}

void TfrmDllFltManage::AddClick() {
  const std::string file = GetOpenFile(FKind.FileFilter, FKind.Folder);
  // An empty name means no file was chosen.
  if (file.empty()) return;
  const TDllFltInfo info = GetPluginInfo(file, FKind.NameEntry);
  // Any answer other than Added leaves the grid and the selection as they were.
  if (FList.Add(info, *QorCtx().Prompt) != TDllFltList::TAddResult::Added) return;
  FillGrid();
  // The new plug-in is expected at the end of the list.
  SelectRow(FList.Count() - 1);
  edtDllFilename->setText(Q(file));
}

void TfrmDllFltManage::DeleteClick() {
  const int row = SelectedRow();
  // Without a selection row is -1; a refused delete changes nothing on screen.
  if (!FList.Delete(row)) return;
  FillGrid();
  // Selects the plug-in that moved up into the gap, or the new last one. With five rows, deleting
  // row 1 selects row 1 again, while deleting row 4 leaves four rows and selects row 3. Deleting
  // the only row gives -1, which clears the selection and the file box.
  const int next = row < FList.Count() ? row : FList.Count() - 1;
  SelectRow(next);
  ShowRowFile(next);
}

void TfrmDllFltManage::MoveClick(bool up) {
  const int row = SelectedRow();
  if (!(up ? FList.MoveUp(row) : FList.MoveDown(row))) return;
  FillGrid();
  // The selection follows the moved plug-in: row 2 moved up is selected again as row 1. The file
  // box needs no update, as it still belongs to the same plug-in.
  SelectRow(up ? row - 1 : row + 1);
}

void TfrmDllFltManage::OKClick() {
  try {
    FList.Save(QorCtx().Ini(), FKind.Section);
  } catch (const std::exception& e) {
    // When saving fails the window stays open with the edited list, so the user can try again or
    // cancel.
    TShareFunc::ShowWarning(e.what());
    return;
  }
  accept();
}
