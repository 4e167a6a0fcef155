/*
 * Keeps the condition lines in Lines and shows them through a model that reads that same vector.
 * Button and menu handlers change Lines first and then call RefreshList, or Changed when the
 * number of lines is the same, because the view learns of a change through the model alone.
 * Selecting a line by hand runs lstFilterClick, which loads it into the kind's controls with
 * ShowItem; BuildItem carries the controls back into a line. FSelecting separates selections made
 * by code from the user's. The assistants work on the whole list or fill the controls.
 */
#include "SupFltBaseForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QItemSelectionModel>
#include <algorithm>
#include <exception>

#include "WaitCursor.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

// A list has no nested rows, and Qt expects 0 for a valid parent.
int TFltLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FLines.size());
}

// FLines refers to the dialog's live vector, which can already be shorter than the view believes,
// as between the erasing and the RefreshList in btnDeleteClick; the row check covers that moment.
QVariant TFltLinesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(FLines.size())) return {};
  return QString::fromStdString(FLines[static_cast<size_t>(index.row())]);
}

// Announces new texts for the same rows, so the selection survives, unlike after Reset. An empty
// list has no last row to name.
void TFltLinesModel::Changed() {
  if (!FLines.empty()) emit dataChanged(index(0), index(static_cast<int>(FLines.size()) - 1));
}

namespace {

QAction* NewAction(QMenu* menu, const char* name, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  return a;
}

}  // namespace

// The base constructor must have created tabFilter with its layout and lstFltValidate. ShowItem
// and BuildItem must not be called from here, as they are pure virtual and the kind's part does
// not exist yet.
TfrmSupFltBase::TfrmSupFltBase(QWidget* parent) : TfrmFltBase(parent) {
  setObjectName("frmSupFltBase");
  auto* page = new QHBoxLayout;
  tabFilter->layout()->addItem(page);

  auto* left = new QVBoxLayout;
  pnlSetting = new QWidget(tabFilter);
  pnlSetting->setObjectName("pnlSetting");
  // The layout installs itself on pnlSetting; a derived constructor fetches it with
  // pnlSetting->layout() to add its controls.
  new QVBoxLayout(pnlSetting);
  left->addWidget(pnlSetting);
  lblInfo = new QLabel("注：符合以上条件的投注将被滤除", tabFilter);
  lblInfo->setObjectName("lblInfo");
  left->addWidget(lblInfo);
  page->addLayout(left);

  auto* mid = new QVBoxLayout;
  btnAdd = NewButton(tabFilter, "btnAdd", "添加 =>");
  btnReplace = NewButton(tabFilter, "btnReplace", "替换 >= ");
  btnReplace->setEnabled(false);
  btnDelete = NewButton(tabFilter, "btnDelete", "删除 <=");
  btnDeleteAll = NewButton(tabFilter, "btnDeleteAll", "全删 <<");
  btnBatFltAide = new QToolButton(tabFilter);
  btnBatFltAide->setObjectName("btnBatFltAide");
  btnBatFltAide->setText("▲批量过滤助手");
  btnHisFlt = NewButton(tabFilter, "btnHisFlt", "过滤助手");
  btnHisFlt->setVisible(false);
  QorErrHelpBtn = NewButton(tabFilter, "QorErrHelpBtn", "容错助手");
  mid->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, btnReplace, btnDelete, btnDeleteAll, btnBatFltAide,
                                                    btnHisFlt, QorErrHelpBtn})
    mid->addWidget(w);
  mid->addStretch();
  page->addLayout(mid);

  auto* right = new QVBoxLayout;
  lstFilter = new QListView(tabFilter);
  lstFilter->setObjectName("lstFilter");
  lstFilter->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstFilter->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstFilter->setUniformItemSizes(true);
  lstFilterModel = new TFltLinesModel(Lines, lstFilter);
  lstFilter->setModel(lstFilterModel);
  lstFilter->setContextMenuPolicy(Qt::CustomContextMenu);
  right->addWidget(lstFilter);
  lblFltCountInfo = new QLabel(QString::fromStdString(qor::FltCountInfo(-1, 0)), tabFilter);
  lblFltCountInfo->setObjectName("lblFltCountInfo");
  right->addWidget(lblFltCountInfo);
  page->addLayout(right, 1);

  pmFilter = new QMenu(this);
  pmFilter->setObjectName("pmFilter");
  actSelectAll = NewAction(pmFilter, "actSelectAll", "全条件选定");
  actSelectNone = NewAction(pmFilter, "actSelectNone", "全条件取消");
  pmFilter->addSeparator();
  actToDelete = NewAction(pmFilter, "actToDelete", "更换为滤除");
  actToKeep = NewAction(pmFilter, "actToKeep", "更换为保留");
  pmFilter->addSeparator();
  actPrevItems = NewAction(pmFilter, "actPrevItems", "上期指标");
  actPrevAddAll = NewAction(pmFilter, "actPrevAddAll", "上期全加");
  pmFilter->addSeparator();
  actImportText = NewAction(pmFilter, "actImportText", "文本导入(慎用)");
  pmFilter->addSeparator();
  actFltAssist = NewAction(pmFilter, "actFltAssist", "过滤助手");
  actErrAssist = NewAction(pmFilter, "actErrAssist", "容错助手");

  pmValidate = new QMenu(this);
  pmValidate->setObjectName("pmValidate");
  actCopyResult = NewAction(pmValidate, "actCopyResult", "复制校验结果");
  actSaveResult = NewAction(pmValidate, "actSaveResult", "保存校验结果");
  actClearResult = NewAction(pmValidate, "actClearResult", "清除校验结果");
  lstFltValidate->setContextMenuPolicy(Qt::CustomContextMenu);

  // The position arrives in the viewport's coordinates, not the list's, so it is the viewport that
  // maps it to the screen.
  connect(lstFilter, &QListView::customContextMenuRequested, this,
          [this](const QPoint& p) { pmFilter->popup(lstFilter->viewport()->mapToGlobal(p)); });
  connect(lstFltValidate, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pmValidate->popup(lstFltValidate->viewport()->mapToGlobal(p)); });
  // setModel gives the view a new selection model, so this connection has to come after it. It
  // also catches selection by keyboard, which a click signal would miss.
  connect(lstFilter->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!FSelecting) lstFilterClick();
  });
  connect(lstFilter, &QListView::doubleClicked, this, [this] { btnDeleteClick(); });
  // The lambdas call the virtual handlers at click time, so a kind's override runs without
  // connecting again.
  connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
  connect(btnReplace, &QPushButton::clicked, this, [this] { btnReplaceClick(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
  connect(btnDeleteAll, &QPushButton::clicked, this, [this] { btnDeleteAllClick(); });
  connect(btnBatFltAide, &QToolButton::clicked, this, [this] { btnBatFltAideClick(); });
  connect(btnHisFlt, &QPushButton::clicked, this, [this] { btnHisFltClick(); });
  connect(QorErrHelpBtn, &QPushButton::clicked, this, [this] { QorErrHelpBtnClick(); });

  // Without the flag, selecting all would run lstFilterClick and overwrite the values in the
  // kind's controls.
  connect(actSelectAll, &QAction::triggered, this, [this] {
    FSelecting = true;
    lstFilter->selectAll();
    FSelecting = false;
  });
  connect(actSelectNone, &QAction::triggered, this, [this] {
    FSelecting = true;
    lstFilter->clearSelection();
    FSelecting = false;
  });
  connect(actToDelete, &QAction::triggered, this, [this] { SwapLetter('D'); });
  connect(actToKeep, &QAction::triggered, this, [this] { SwapLetter('K'); });
  connect(actPrevItems, &QAction::triggered, this, [this] { PrevIssueItems(); });
  connect(actPrevAddAll, &QAction::triggered, this, [this] { PrevIssueAddAll(); });
  connect(actImportText, &QAction::triggered, this, [this] { ImportText(); });
  // click() works on the hidden button too, but does nothing while it is disabled, so the menu
  // item follows the button's state.
  connect(actFltAssist, &QAction::triggered, this, [this] { btnHisFlt->click(); });
  connect(actErrAssist, &QAction::triggered, this, [this] { ClickErrAssistButton(); });
  connect(actCopyResult, &QAction::triggered, this, [this] {
    QString text;
    for (int i = 0; i < lstFltValidate->count(); ++i) text += lstFltValidate->item(i)->text() + "\r\n";
    QApplication::clipboard()->setText(text);
  });
  connect(actSaveResult, &QAction::triggered, this, [this] { SaveValidateResult(); });
  connect(actClearResult, &QAction::triggered, lstFltValidate, &QListWidget::clear);

  QorErrHelpBtn->setVisible(true);
  // The assistants' windows come from other units; their buttons work once those are set.
  btnBatFltAide->setEnabled(static_cast<bool>(FltDlgServices().BatFltSet));
  QorErrHelpBtn->setEnabled(static_cast<bool>(FltDlgServices().ErrAssistant));
  btnHisFlt->setEnabled(static_cast<bool>(FltDlgServices().FltAssistant));
}

std::string TfrmSupFltBase::GetFltStr() {
  return qor::JoinLines(Lines);
}

// Replaces the whole list and selects nothing, so the kind's controls keep their values.
void TfrmSupFltBase::SetFltStr(const std::string& text) {
  Lines = qor::SplitLines(TSupFilter::DecodeLines(text));
  RefreshList(-1);
}

// The model reset drops the old selection, so callers pass the row they want afterwards. The click
// handler is held back meanwhile; a caller that also wants the controls loaded calls
// lstFilterClick itself.
void TfrmSupFltBase::RefreshList(int index) {
  FSelecting = true;
  lstFilterModel->Reset();
  const int count = static_cast<int>(Lines.size());
  if (index >= 0 && count > 0) {
    // An index past the end falls back to the last line: 5 with three lines becomes 2.
    index = std::min(index, count - 1);
    const QModelIndex mi = lstFilterModel->index(index);
    lstFilter->selectionModel()->setCurrentIndex(mi, QItemSelectionModel::ClearAndSelect);
    lstFilter->scrollTo(mi);
  }
  FSelecting = false;
  lblFltCountInfo->setText(QString::fromStdString(qor::FltCountInfo(SelectedIndex(), count)));
}

// Qt does not promise an order for selectedRows; callers need ascending rows, for the first one
// and for erasing backwards.
std::vector<int> TfrmSupFltBase::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& i : lstFilter->selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The current row can be unselected, for instance after a Ctrl click on it. With rows 2 and 5
// selected, current row 5 gives 5, while an unselected current row 3 gives 2.
int TfrmSupFltBase::SelectedIndex() const {
  const QItemSelectionModel* sm = lstFilter->selectionModel();
  const QModelIndex cur = sm->currentIndex();
  if (cur.isValid() && sm->isSelected(cur)) return cur.row();
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

// With no selection BuildItem may show its warning and return an empty text.
std::string TfrmSupFltBase::GetCurrentItem() {
  const int i = SelectedIndex();
  return i >= 0 ? Lines[static_cast<size_t>(i)] : BuildItem();
}

// With nothing selected the controls keep their values and replacing is switched off.
void TfrmSupFltBase::lstFilterClick() {
  const int i = SelectedIndex();
  btnReplace->setEnabled(i >= 0);
  const QString info = QString::fromStdString(qor::FltCountInfo(i, static_cast<int>(Lines.size())));
  lblFltCountInfo->setText(info);
  lstFilter->setToolTip(info);
  if (i >= 0) ShowItem(Lines[static_cast<size_t>(i)]);
}

void TfrmSupFltBase::btnAddClick() {
  const std::string line = BuildItem();
  if (line.empty()) return;
  // Lines are compared as whole texts, so the same condition with D and with K counts as two
  // different ones. The question defaults to No.
  if (std::find(Lines.begin(), Lines.end(), line) != Lines.end() &&
      TShareFunc::ShowQuestion("该过滤条件已经存在，确实需要再次添加?", mbYes | mbNo, mbNo) != mbYes)
    return;
  Lines.push_back(line);
  RefreshList(static_cast<int>(Lines.size()) - 1);
  // RefreshList selects the new line without running lstFilterClick, so the button is enabled
  // here; the controls already hold this line.
  btnReplace->setEnabled(true);
}

// With several rows selected just the one from SelectedIndex is overwritten; with none the line is
// appended. A duplicate is accepted without a question.
void TfrmSupFltBase::btnReplaceClick() {
  const std::string line = BuildItem();
  if (line.empty()) return;
  int i = SelectedIndex();
  if (i >= 0) {
    Lines[static_cast<size_t>(i)] = line;
  } else {
    Lines.push_back(line);
    i = static_cast<int>(Lines.size()) - 1;
  }
  RefreshList(i);
}

void TfrmSupFltBase::btnDeleteClick() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) Lines.erase(Lines.begin() + *it);
  // The line that moved into the first gap is selected: deleting rows 1 and 3 of five selects 1,
  // deleting rows 3 and 4 selects 2, the new last line.
  RefreshList(Lines.empty() ? -1 : std::min(rows.front(), static_cast<int>(Lines.size()) - 1));
  // Loads the newly selected line into the controls, or disables replacing when the list is empty,
  // as RefreshList suppressed the handler.
  lstFilterClick();
}

void TfrmSupFltBase::btnDeleteAllClick() {
  Lines.clear();
  RefreshList(-1);
  btnReplace->setEnabled(false);
}

// Lines starting with another character are left alone. The rows stay selected, so the opposite
// menu item can be used right after.
void TfrmSupFltBase::SwapLetter(char letter) {
  for (int row : SelectedRows()) {
    std::string& line = Lines[static_cast<size_t>(row)];
    if (!line.empty() && (line[0] == 'K' || line[0] == 'D')) line[0] = letter;
  }
  lstFilterModel->Changed();
}

void TfrmSupFltBase::ImportText() {
  const std::string file = GetOpenFile("文本文件(*.Txt)|*.Txt", {});
  if (file.empty()) return;
  try {
    // The file is read as GBK and converted to the UTF-8 used in Lines. Loading and converting
    // finish before the first line is appended, so a failure there adds nothing.
    for (std::string& line : qor::SplitLines(gbk::toUtf8(TShareFunc::LoadFileToStr(file))))
      Lines.push_back(std::move(line));
  } catch (const std::exception&) {
    TShareFunc::ShowWarning("对不起，打开文件失败！\r\n文件格式错误或文件已损坏！");
  }
  RefreshList(-1);
}

void TfrmSupFltBase::PrevIssueItems() {
  TShareFunc::ShowInfo("该过滤条件不支持该操作!");
}

void TfrmSupFltBase::PrevIssueAddAll() {
  TShareFunc::ShowInfo("该过滤条件不支持该操作!");
}

// The three history operations leave the caller's output string as it was passed; they do not
// clear it.
void TfrmSupFltBase::MaskCond(const std::string&, const std::string&, std::string&) {}

void TfrmSupFltBase::WindowConds(const std::string&, int, int, std::string&) {}

void TfrmSupFltBase::TypeCombCond(const std::string&, const std::string&, const std::string&, std::string&) {}

void TfrmSupFltBase::btnBatFltAideClick() {
  if (Lines.empty()) {
    TShareFunc::ShowWarning("对不起，当前过滤条件为空！");
    return;
  }
  // Without a filter object there is nothing to rewrite the lines (the mode dialogs).
  std::unique_ptr<TFilter> filter = CreateFilter();
  if (!filter || !FltDlgServices().BatFltSet) return;
  TBatFltSet set;
  if (!FltDlgServices().BatFltSet(set)) return;
  // The count is declared outside the inner block because that block's end restores the cursor
  // before the message below appears.
  int32_t n = 0;
  {
    // The kinds' proposals walk every line over every draw of the set.
    const qorui::TWaitCursor wait;
    n = filter->RunBatchAssist(Lines, set);
  }
  // With no updated line the list, the selection and the controls stay as they are.
  if (n <= 0) return;
  // The lines were rewritten behind the model, so the list is reset, and the handler then loads
  // the first line's new values into the controls.
  RefreshList(0);
  lstFilterClick();
  TShareFunc::ShowInfo("批量过滤助手完成，本次成功更新 " + std::to_string(n) + " 条过滤条件的参数值！");
}

// The filter receives the complete list, not the selected line, and must accept it in Reset before
// the assistant opens. A false result or an exception ends the action without a message. The
// filter object lives until the assistant has returned.
void TfrmSupFltBase::QorErrHelpBtnClick() {
  std::unique_ptr<TFilter> filter = CreateFilter();
  if (!filter || !FltDlgServices().ErrAssistant) return;
  filter->FilterStr = GetFltStr();
  try {
    if (!filter->Reset()) return;
  } catch (const std::exception&) {
    return;
  }
  // A cancelled assistant answers nothing; the boxes keep their values.
  ApplyRangeText(FltDlgServices().ErrAssistant(*filter, filter->Name, 0));
}

// The button is found by caption, since a derived dialog can have its own, as TfrmStdFzFltBase
// does with ErrButton. Returning after the first match keeps a second assistant from opening.
void TfrmSupFltBase::ClickErrAssistButton() {
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
    if (b->text() == "容错助手") {
      b->click();
      return;
    }
  }
}

// Proposes the dialog title plus "校验结果" as the file name in the user directory; an empty answer
// writes nothing. The text is stored as GBK, the encoding ImportText reads, with CR LF after each
// line.
void TfrmSupFltBase::SaveValidateResult() {
  const std::string dir = QorCtx().WorkDir + QorCtx().WorkFiles.UserDir;
  const std::string file = GetSaveFile("文本文件(*.txt)|*.txt", dir, windowTitle().toStdString() + "校验结果", "txt");
  if (file.empty()) return;
  std::string text;
  for (int i = 0; i < lstFltValidate->count(); ++i) text += lstFltValidate->item(i)->text().toStdString() + "\r\n";
  try {
    TShareFunc::SaveStrToFile(file, gbk::fromUtf8(text));
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
}
