/*
 * Builds the batch filter dialog and moves its check list between the list widget, TCheckListItem
 * vectors and list files. The widget itself holds the list: Items reads it out, SetItems replaces
 * it, and adding, loading and saving all go through these two. The buttons are wired to handlers
 * that ask the replaceable dialog functions for paths. Before the report opens, CheckInput turns
 * the items into Projects, which ShowValidate then reads. The first show loads the list file named
 * by LastListFile, and done writes it back when the dialog finishes.
 */
#include "BaseBatchFltForm.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QGroupBox>
#include <QIntValidator>
#include <filesystem>

#include "FltValidateBaseForm.h"
#include "unt_BatchFltRun.h"
#include "unt_MainLogic.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace fs = std::filesystem;

namespace {
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

TfrmBaseBatchFlt::TfrmBaseBatchFlt(QWidget* parent, TQorContext& ctx) : TfrmFileBase(parent), FCtx(ctx) {
  setObjectName("frmBaseBatchFlt");
  setWindowTitle("批量方案过滤");
  resize(640, 460);
  auto* outer = new QVBoxLayout(this);
  auto* page = new QGroupBox(" 批量过滤设置 ", this);
  auto* body = new QHBoxLayout(page);
  auto* left = new QVBoxLayout();
  left->addWidget(new QLabel(" 容错 — 过滤方案文件", page));
  lstFileList = new QListWidget(page);
  lstFileList->setObjectName("lstFileList");
  left->addWidget(lstFileList, 1);
  auto* under = new QHBoxLayout();
  under->addWidget(new QLabel(" 注意：请在需要批量容错的过滤方案前打勾。", page));
  under->addStretch(1);
  lblFileCount = new QLabel("0/0", page);
  lblFileCount->setObjectName("lblFileCount");
  under->addWidget(lblFileCount);
  left->addLayout(under);
  auto* tolerance = new QHBoxLayout();
  chkCanErr = new QCheckBox("批量容错", page);
  chkCanErr->setObjectName("chkCanErr");
  edtCanErr1 = new QLineEdit("0", page);
  edtCanErr1->setObjectName("edtCanErr1");
  edtCanErr2 = new QLineEdit("0", page);
  edtCanErr2->setObjectName("edtCanErr2");
  // The limits start disabled to match the unchecked box; the toggled handler below keeps them in
  // step. The validator restrains typing only: setText, as LoadPlanFile uses it, bypasses it.
  for (QLineEdit* e : {edtCanErr1, edtCanErr2}) {
    e->setValidator(new QIntValidator(0, 9999, e));
    e->setMaximumWidth(60);
    e->setEnabled(false);
  }
  tolerance->addWidget(chkCanErr);
  tolerance->addWidget(edtCanErr1);
  tolerance->addWidget(new QLabel("≤批量容错≤", page));
  tolerance->addWidget(edtCanErr2);
  tolerance->addStretch(1);
  left->addLayout(tolerance);
  body->addLayout(left, 1);

  auto* side = new QVBoxLayout();
  btnAdd = Button(page, "btnAdd", "添加文件");
  btnDelete = Button(page, "btnDelete", "删除文件");
  btnClear = Button(page, "btnClear", "全部删除");
  btnUp = Button(page, "btnUp", "文件上移");
  btnDown = Button(page, "btnDown", "文件下移");
  btnSelectAll = Button(page, "btnSelectAll", "全部选择");
  btnLoad = Button(page, "btnLoad", "调出设置");
  btnSave = Button(page, "btnSave", "保存设置");
  for (QPushButton* b : {btnAdd, btnDelete, btnClear, btnUp, btnDown, btnSelectAll, btnLoad, btnSave})
    side->addWidget(b);
  side->addStretch(1);
  body->addLayout(side);
  outer->addWidget(page, 1);

  auto* buttons = new QHBoxLayout();
  btnOK = Button(this, "btnOK", "批量过滤");
  btnValidate = Button(this, "btnValidate", "过滤校验");
  btnHelp = Button(this, "btnHelp", "帮 助");
  btnClose = Button(this, "btnClose", "关 闭");
  buttons->addStretch(1);
  for (QPushButton* b : {btnOK, btnValidate, btnHelp, btnClose}) buttons->addWidget(b);
  outer->addLayout(buttons);

  connect(chkCanErr, &QCheckBox::toggled, this, [this](bool on) {
    edtCanErr1->setEnabled(on);
    edtCanErr2->setEnabled(on);
  });
  // The label shows both the current row and the total. A row appended at the end leaves the
  // current row alone, so the model's insert and remove signals are needed as well.
  connect(lstFileList, &QListWidget::currentRowChanged, this, [this] { UpdateCount(); });
  connect(lstFileList->model(), &QAbstractItemModel::rowsInserted, this, [this] { UpdateCount(); });
  connect(lstFileList->model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateCount(); });
  connect(btnAdd, &QPushButton::clicked, this, [this] {
    if (ChooseAddFiles) AddFiles(ChooseAddFiles(AddFilter, UserFolder()));
  });
  // takeItem gives up ownership, so the item must be deleted here. With no current row it returns
  // null, and the delete does nothing.
  connect(btnDelete, &QPushButton::clicked, this, [this] { delete lstFileList->takeItem(lstFileList->currentRow()); });
  connect(btnClear, &QPushButton::clicked, this, [this] {
    if (TShareFunc::ShowQuestion("确实要删除列表中的全部文件吗？\r\n备注：这些文件只是从列表中删除，不会被从硬盘删除！",
                                 mbYes | mbNo) == mbYes)
      lstFileList->clear();
  });
  connect(btnUp, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(btnDown, &QPushButton::clicked, this, [this] { Move(1); });
  connect(btnSelectAll, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < lstFileList->count(); ++i) lstFileList->item(i)->setCheckState(Qt::Checked);
  });
  connect(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnValidate, &QPushButton::clicked, this, [this] { btnValidateClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  // The handlers read AddFilter at the click, so a derived constructor, which runs after this one,
  // can still replace it.
  AddFilter = std::string(mainwin::SettingsFilter) + "|过滤设置文件(*.flt)|*.flt";
  ChooseAddFiles = [this](const std::string& filter, const std::string& dir) {
    std::vector<std::string> out;
    for (const QString& f :
         QFileDialog::getOpenFileNames(this, QString(), QString::fromStdString(dir), ToQtFilter(filter)))
      out.push_back(f.toStdString());
    return out;
  };
  ChooseLoadFile = [this](const std::string& filter, const std::string& dir) { return GetOpenFile(filter, dir); };
  ChooseSaveFile = [this](const std::string& filter, const std::string& dir, const std::string& name,
                          const std::string& ext) { return GetSaveFile(filter, dir, name, ext); };
}

std::string TfrmBaseBatchFlt::UserFolder() const {
  return FCtx.WorkDir + FCtx.WorkFiles.UserDir;
}

// States are 1 checked, 2 partially checked and 0 unchecked, the same numbers SetItems reads, so a
// partial mark survives the round trip.
std::vector<TCheckListItem> TfrmBaseBatchFlt::Items() const {
  std::vector<TCheckListItem> items;
  for (int i = 0; i < lstFileList->count(); ++i) {
    const QListWidgetItem* it = lstFileList->item(i);
    const int state = it->checkState() == Qt::Checked ? 1 : it->checkState() == Qt::PartiallyChecked ? 2 : 0;
    items.push_back({qor::Trim(it->text().toStdString()), state, true});
  }
  return items;
}

void TfrmBaseBatchFlt::SetItems(const std::vector<TCheckListItem>& items) {
  lstFileList->clear();
  for (const TCheckListItem& item : items) {
    auto* it = new QListWidgetItem(QString::fromStdString(item.Text), lstFileList);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(item.State == 1 ? Qt::Checked : item.State == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  // Row 0 becomes current whatever was selected before; a caller that wants the old row must
  // restore it. An empty list gets no row at all, hence the direct refresh of the label.
  if (lstFileList->count() > 0) lstFileList->setCurrentRow(0);
  UpdateCount();
}

void TfrmBaseBatchFlt::AddFiles(const std::vector<std::string>& paths) {
  std::vector<TCheckListItem> items = Items();
  for (const std::string& path : paths) {
    bool listed = false;
    // The comparison is by exact text and includes paths appended earlier in this same call: the
    // same new path given twice is asked about the second time. Declining skips that path only.
    for (const TCheckListItem& item : items) listed = listed || item.Text == path;
    if (listed &&
        TShareFunc::ShowQuestion("该过滤方案文件已经存在，确实需要再次添加吗？\r\n" + path, mbYes | mbNo) != mbYes)
      continue;
    items.push_back({path, 0, true});
  }
  // SetItems rebuilds the widget and selects the first row, so the old row is put back. Additions
  // go to the end and leave its index valid; with -1 the first row stays selected.
  const int keep = lstFileList->currentRow();
  SetItems(items);
  if (keep >= 0) lstFileList->setCurrentRow(keep);
}

void TfrmBaseBatchFlt::UpdateCount() {
  // currentRow counts from 0 and is -1 without a selection: the third of five rows gives "3/5", an
  // empty list "0/0".
  lblFileCount->setText(QString("%1/%2").arg(lstFileList->currentRow() + 1).arg(lstFileList->count()));
}

void TfrmBaseBatchFlt::Move(int by) {
  const int row = lstFileList->currentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= lstFileList->count()) return;
  // The target counts in the list without the taken item. Moving row 1 of 3 down gives to = 2; two
  // items remain, so inserting at 2 appends. The same item object goes back, with its check state,
  // and is then made current again.
  QListWidgetItem* it = lstFileList->takeItem(row);
  lstFileList->insertItem(to, it);
  lstFileList->setCurrentRow(to);
}

// Empty or non-numeric text gives 0, as toInt does on failure.
int32_t TfrmBaseBatchFlt::GetCanErrMin() const {
  return edtCanErr1->text().trimmed().toInt();
}

int32_t TfrmBaseBatchFlt::GetCanErrMax() const {
  return edtCanErr2->text().trimmed().toInt();
}

// A file that cannot be loaded leaves the form untouched. When the list has no tolerance, the
// limit fields keep their present text and are only disabled.
void TfrmBaseBatchFlt::LoadPlanFile(const std::string& path) {
  TPlanList list;
  if (!LoadPlanList(path, list)) return;
  chkCanErr->setChecked(list.CanErr);
  if (list.CanErr) {
    edtCanErr1->setText(QString::number(list.CanErrMin));
    edtCanErr2->setText(QString::number(list.CanErrMax));
  }
  SetItems(list.Items);
}

void TfrmBaseBatchFlt::SavePlanFile(const std::string& path) {
  TPlanList list;
  // The limits are stored even when the box is unchecked.
  list.CanErr = chkCanErr->isChecked();
  list.CanErrMin = GetCanErrMin();
  list.CanErrMax = GetCanErrMax();
  list.Items = Items();
  SavePlanList(path, list);
}

// The list is checked before the range, so its refusal is the one reported when both fail.
// Projects may already have been refilled when the range is refused.
bool TfrmBaseBatchFlt::CheckInput(std::string& error) {
  error = CheckBatchInput(FCtx, Items(), Projects);
  if (error.empty()) error = CheckBatchRange(GetCanErr(), GetCanErrMin(), GetCanErrMax());
  return error.empty();
}

// Works on the Projects of the last CheckInput, so that must have passed just before. exec blocks
// until the report closes.
void TfrmBaseBatchFlt::ShowValidate() {
  TfrmBatchFltValidate form(this, FCtx);
  form.SetProjects(Projects);
  form.SetCanErr(GetCanErr(), GetCanErrMin(), GetCanErrMax());
  form.exec();
}

// No input check happens here; a Run override has to call CheckInput itself if it needs Projects.
void TfrmBaseBatchFlt::btnOKClick() {
  const std::string answer = Run();
  if (!answer.empty()) TShareFunc::ShowInfo(answer);
}

void TfrmBaseBatchFlt::btnValidateClick() {
  std::string error;
  if (!CheckInput(error)) {
    TShareFunc::ShowWarning(error);
    return;
  }
  ShowValidate();
}

void TfrmBaseBatchFlt::btnLoadClick() {
  const std::string path = ChooseLoadFile ? ChooseLoadFile(ListFilter, UserFolder()) : std::string();
  if (!path.empty()) LoadPlanFile(path);
}

void TfrmBaseBatchFlt::btnSaveClick() {
  const std::string path =
      ChooseSaveFile ? ChooseSaveFile(ListFilter, UserFolder(), FCtx.CurIssue + "批量方案", ListExt) : std::string();
  if (path.empty()) return;
  // SavePlanFile can throw, and an exception must not leave a slot into Qt's event loop.
  try {
    SavePlanFile(path);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
}

// Show events recur after each hide, so the flag keeps later ones from overwriting edits.
// LastListFile is virtual; called from the base constructor it would not reach an override.
void TfrmBaseBatchFlt::showEvent(QShowEvent* e) {
  TfrmFileBase::showEvent(e);
  if (FLoaded) return;
  FLoaded = true;
  LoadPlanFile(LastListFile());
}

// Accepting, rejecting and closing the window all arrive here, so the list is kept after a cancel
// too.
void TfrmBaseBatchFlt::done(int result) {
  try {
    SavePlanFile(LastListFile());
  } catch (const std::exception&) {
    // The last list is a convenience; a failed save loses nothing the user saved.
  }
  TfrmFileBase::done(result);
}
