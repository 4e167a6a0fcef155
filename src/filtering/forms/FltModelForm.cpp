/*
 * Lists the stored filter models and shows the contents of one, both in modal windows.
 * TfrmFltModel keeps a record id in each row; the selection is turned back into that id to fetch a
 * model's text, open its details or delete it. SelectModel is the way in for a caller that wants a
 * model's text, while the detail window works from a name and a text passed to it and does not
 * touch the list.
 */
#include "FltModelForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "unt_ShareFunc.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QTreeWidget* MakeList(QWidget* parent, const QStringList& columns) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName("lvwRec");
  list->setRootIsDecorated(false);
  // Single selection lets SelectedID and SelectedName take the first selected item as the whole
  // selection.
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setAllColumnsShowFocus(true);
  list->setHeaderLabels(columns);
  return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- TfrmFltModel

TfrmFltModel::TfrmFltModel(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmFltModel");
  setWindowTitle("模型管家");
  resize(420, 320);
  lvwRec = MakeList(this, {"模板名称", "创建时间"});
  lvwRec->header()->resizeSection(0, 240);
  btnImport = MakeButton(this, "btnImport", "导入模型");
  btnView = MakeButton(this, "btnView", "查看模型");
  btnDelete = MakeButton(this, "btnDelete", "删除模型");
  btnCancel = MakeButton(this, "btnCancel", "放弃返回");
  btnImport->setDefault(true);
  btnImport->setAutoDefault(true);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {btnImport, btnView, btnDelete, btnCancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvwRec);
  layout->addLayout(buttons);

  connect(btnImport, &QPushButton::clicked, this, &TfrmFltModel::ImportClick);
  connect(btnView, &QPushButton::clicked, this, &TfrmFltModel::ViewClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmFltModel::DeleteClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lvwRec, &QTreeWidget::itemDoubleClicked, this, [this] { ViewClick(); });
  RefreshList();
}

void TfrmFltModel::RefreshList() {
  TArrFltModel models;
  TFltModel::GetModels(models);
  // Clearing also drops the selection, so SelectedID gives 0 until the user picks a row again.
  lvwRec->clear();
  for (const auto& m : models) {
    auto* item = new QTreeWidgetItem(lvwRec, {Q(m.ModelName), Q(TFltModel::FormatModelTime(m.ModelTime))});
    // The id travels with the row in the user data of column 0, where SelectedID reads it; the
    // visible text plays no part in finding the record.
    item->setData(0, Qt::UserRole, m.RecID);
  }
}

int32_t TfrmFltModel::SelectedID() const {
  const auto items = lvwRec->selectedItems();
  // The callers treat 0 and below as no selection, so a usable RecID has to be positive.
  return items.isEmpty() ? 0 : items.first()->data(0, Qt::UserRole).toInt();
}

QString TfrmFltModel::SelectedName() const {
  const auto items = lvwRec->selectedItems();
  return items.isEmpty() ? QString() : items.first()->text(0);
}

void TfrmFltModel::ImportClick() {
  if (SelectedID() <= 0) {
    TShareFunc::ShowWarning("对不起，请选择要导入的模型！");
    return;
  }
  // Nothing is loaded here: accepting just ends exec, and SelectModel then reads the text for the
  // row still selected.
  accept();
}

void TfrmFltModel::ViewClick() {
  const int32_t id = SelectedID();
  if (id <= 0) {
    TShareFunc::ShowWarning("对不起，请选择要查看的模型！");
    return;
  }
  TfrmFltModelDetail::ShowModelDetail(SelectedName().toStdString(), TFltModel::GetModelText(id), this);
}

void TfrmFltModel::DeleteClick() {
  const int32_t id = SelectedID();
  if (id <= 0) {
    TShareFunc::ShowWarning("对不起，请选择要删除的模型！");
    return;
  }
  const std::string question =
      "确实要删除选中的模型【" + SelectedName().toStdString() + "】吗？\r\n注意：模型被删除后将无法恢复！";
  // An answer other than yes, such as closing the question, leaves the model in place.
  if (TShareFunc::ShowQuestion(question, mbYes | mbNo) != mbYes) return;
  if (!TFltModel::DeleteModel(id)) TShareFunc::ShowWarning("删除指定模板失败，请检查！");
  // Reloaded after a failed deletion too, so the list shows what the database really holds.
  RefreshList();
}

std::string TfrmFltModel::SelectModel(QWidget* parent) {
  TfrmFltModel form(parent);
  if (form.exec() != QDialog::Accepted) return std::string();
  // The form is closed but not yet destroyed, so its selection can still be read.
  return TFltModel::GetModelText(form.SelectedID());
}

// ---------------------------------------------------------------- TfrmFltModelDetail

TfrmFltModelDetail::TfrmFltModelDetail(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmFltModelDetail");
  setWindowTitle("过滤模型详情");
  resize(560, 360);
  lblModelName = new QLabel(this);
  lblModelName->setObjectName("lblModelName");
  lvwRec = MakeList(this, {"容错范围", "条件名称", "条件设置", "总容错"});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblModelName);
  layout->addWidget(lvwRec);
}

void TfrmFltModelDetail::LoadModel(const std::string& name, const std::string& text) {
  lblModelName->setText(Q("模型详情 - " + name));
  lvwRec->clear();
  // The values must follow the column order set in the constructor: TotalErr goes under 容错范围 and
  // InTotal under 总容错.
  for (const auto& row : TFltModel::DetailRows(text))
    new QTreeWidgetItem(lvwRec, {Q(row.TotalErr), Q(row.Name), Q(row.Setting), Q(row.InTotal)});
}

void TfrmFltModelDetail::ShowModelDetail(const std::string& name, const std::string& text, QWidget* parent) {
  TfrmFltModelDetail form(parent);
  // Filled before exec, because exec blocks until the window is closed.
  form.LoadModel(name, text);
  form.exec();
}
