/*
 * Collects bets from several files in one buffer, merges them into distinct bets with counts, and
 * sends a chosen count range back as the current result or saves the merge as text. The base form
 * only builds the widgets; the derived form owns the data and connects the buttons. Two table
 * models read the form's FBets and FMerged by reference and hold no copy, so a change to either
 * must be followed by Reload on its model. Adding comes before merging, and merging before
 * returning; the handlers check this and show a message otherwise.
 */
#include "AllInOneForm.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <filesystem>

#include "WaitCursor.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

namespace {
// The parent owns the button. The caption is decoded as UTF-8 because the literals hold Chinese
// text.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}
// Converts by pointer and length, since a string_view need not end in a zero. One byte becomes one
// character, and blanks at either end are dropped for display.
QString Latin(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())).trimmed();
}
}  // namespace

// Zero under a valid parent marks the table as flat, with no child rows; rowCount in both models
// does the same.
int TBetTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FCaptions.size());
}
QVariant TBetTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= FCaptions.size()) return {};
  return FCaptions[section];
}
// The models get no signal when the bets behind them change. The reset makes attached views
// discard what they know and ask for the row count and cells again.
void TBetTableModel::Reload() {
  beginResetModel();
  endResetModel();
}

int TBetBufferModel::rowCount(const QModelIndex& parent) const {
  // The buffer counts in 64 bits but Qt rows are int, so the count is capped at 2147483647 instead
  // of being cut to a wrong or negative number.
  return parent.isValid() ? 0 : static_cast<int>(std::min<int64_t>(FBets.Count(), INT32_MAX));
}
QVariant TBetBufferModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  // The number comes from the buffer, whereas the merge table simply numbers its rows from 1.
  if (index.column() == 0) return QString::number(FBets.Number(index.row()));
  return Latin(FBets.Bet(index.row()));
}

int TMergeModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(std::min<int64_t>(FMerged.Bets.Count(), INT32_MAX));
}
QVariant TMergeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  if (index.column() == 0) return QString::number(index.row() + 1);
  if (index.column() == 1) return Latin(FMerged.Bets.Bet(index.row()));
  // Counts runs parallel to Bets: the entry at an index belongs to the bet at that index.
  return QString::number(FMerged.Counts[static_cast<size_t>(index.row())]);
}

TfrmBaseAllInOne::TfrmBaseAllInOne(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmAllInOne");
  setWindowTitle("合并投注");
  resize(720, 480);
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout();
  auto* left = new QVBoxLayout();
  lstResult = new QTableView(this);
  lstResult->setObjectName("lstResult");
  left->addWidget(lstResult, 1);
  auto* leftButtons = new QHBoxLayout();
  btnCurResult = Button(this, "btnCurResult", "投注结果");
  btnAdd = Button(this, "btnAdd", "添加");
  btnClear = Button(this, "btnClear", "清除");
  btnMerge = Button(this, "btnMerge", "合并投注");
  btnSave = Button(this, "btnSave", "保存");
  for (QPushButton* b : {btnCurResult, btnAdd, btnClear, btnMerge, btnSave}) leftButtons->addWidget(b);
  left->addLayout(leftButtons);
  body->addLayout(left, 1);
  sgrdResult = new QTableView(this);
  sgrdResult->setObjectName("sgrdResult");
  body->addWidget(sgrdResult, 1);
  outer->addLayout(body, 1);
  for (QTableView* v : {lstResult, sgrdResult}) {
    v->verticalHeader()->hide();
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
  }

  auto* bottom = new QHBoxLayout();
  edtMin = new QSpinBox(this);
  edtMin->setObjectName("edtMin");
  edtMax = new QSpinBox(this);
  edtMax->setObjectName("edtMax");
  // Both limits start at 1. With the initial values 1 and 9, a bet counted 10 times is outside the
  // range until the maximum is raised.
  for (QSpinBox* s : {edtMin, edtMax}) s->setRange(1, 10000);
  edtMin->setValue(1);
  edtMax->setValue(9);
  bottom->addWidget(edtMin);
  bottom->addWidget(new QLabel("≤计数≤", this));
  bottom->addWidget(edtMax);
  bottom->addStretch(1);
  btnReturn = Button(this, "btnReturn", "返回投注");
  btnCancel = Button(this, "btnCancel", "取消");
  btnHelp = Button(this, "btnHelp", "帮助");
  for (QPushButton* b : {btnReturn, btnCancel, btnHelp}) bottom->addWidget(b);
  outer->addLayout(bottom);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAllInOne::TfrmAllInOne(QWidget* parent, TQorContext& ctx) : TfrmBaseAllInOne(parent), FCtx(ctx) {
  // The models keep references to these members, so later code may refill or assign FBets and
  // FMerged in place. The form is the parent and deletes the models.
  FListModel = new TBetBufferModel(FBets, this);
  FMergeModel = new TMergeModel(FMerged, this);
  lstResult->setModel(FListModel);
  sgrdResult->setModel(FMergeModel);
  ChooseOpenFile = [this] {
    return GetOpenFile("投注结果文件(*.qor)|*.qor|投注结果文件(*.txt)|*.txt", FCtx.WorkDir + FCtx.WorkFiles.UserDir);
  };
  ChooseSaveFile = [this] { return GetSaveFile("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*", FCtx.WorkDir, "", "txt"); };
  connect(btnCurResult, &QPushButton::clicked, this, [this] { btnCurResultClick(); });
  connect(btnAdd, &QPushButton::clicked, this, [this] {
    // The function is looked up at each click, so a replacement set after construction takes
    // effect. An unset function counts as cancelled.
    const std::string path = ChooseOpenFile ? ChooseOpenFile() : std::string();
    if (!path.empty()) AddFile(path);
  });
  connect(btnClear, &QPushButton::clicked, this, [this] {
    // Only the list is emptied. The merged rows stay and can still be saved or returned.
    FBets.Clear();
    FListModel->Reload();
  });
  connect(btnMerge, &QPushButton::clicked, this, [this] { MergeBets(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnReturn, &QPushButton::clicked, this, [this] { ReturnBets(); });
}

void TfrmAllInOne::AddFile(const std::string& path) {
  try {
    // Declared inside the try block, so it is destroyed before a handler opens its message box.
    qorui::TWaitCursor wait;
    FBets.AddFile(FCtx, path);
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler must come first for this text to be
    // shown.
    TShareFunc::ShowWarning(OutOfMemoryText);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
  // Also runs after a failure, so the table matches whatever the buffer then holds.
  FListModel->Reload();
}

void TfrmAllInOne::btnCurResultClick() {
  std::error_code ec;
  // With the error_code overload a failed file check does not throw; it gives false and leads to
  // the same warning as a missing file.
  if (!fs::is_regular_file(FCtx.WorkFiles.CurTZ, ec)) {
    TShareFunc::ShowWarning(MergeNoResultText);
    return;
  }
  AddFile(FCtx.WorkFiles.CurTZ);
}

void TfrmAllInOne::MergeBets() {
  // A merge needs at least two bets in the list, whether from one file or several.
  if (FBets.Count() <= 1) {
    TShareFunc::ShowInfo(MergeTooFewText);
    return;
  }
  // The grid is emptied first: the progress window may repaint it while the merge runs.
  FMerged = TMergeResult();
  FMergeModel->Reload();
  try {
    // The leading :: picks the free function, which the member of the same name would hide. The
    // result is built in a local and moved in when complete, so a repaint during the merge finds
    // the empty table and not half-filled rows.
    TMergeResult merged = ::MergeBets(FBets, FCtx.Progress);
    FMerged = std::move(merged);
  } catch (const std::bad_alloc&) {
    // The exception left the merge early, so the progress window is closed here, before the
    // warning appears.
    FCtx.Progress->Close();
    TShareFunc::ShowWarning(OutOfMemoryText);
  }
  FMergeModel->Reload();
}

void TfrmAllInOne::ReturnBets() {
  // Without merged rows the current result would be emptied.
  if (FMerged.Bets.Count() == 0) {
    TShareFunc::ShowInfo(MergeTooFewText);
    return;
  }
  try {
    ::ReturnBets(FCtx, FMerged, edtMin->value(), edtMax->value());
  } catch (const std::exception& e) {
    // After a failure the dialog stays open with its merged rows, so the user can try again. Only
    // success reaches accept().
    TShareFunc::ShowWarning(e.what());
    return;
  }
  accept();
}

void TfrmAllInOne::btnSaveClick() {
  const std::string path = ChooseSaveFile ? ChooseSaveFile() : std::string();
  if (path.empty()) return;
  try {
    // The text is built whole in memory and converted from UTF-8 to GBK before writing. Failures
    // of any of these steps that derive from std::exception are shown, and the form stays open.
    TShareFunc::SaveStrToFile(path, gbk::fromUtf8(MergeText(FMerged)));
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
}
