// TfrmFltModel "模型管家": the list of saved filter models, to import, view or delete one.
// TfrmFltModelDetail "过滤模型详情": the filters of one model.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <string>

#include "BaseForm.h"
#include "unt_FltModel.h"

class TfrmFltModel : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmFltModel(QWidget* parent = nullptr);

  // Shows the window modally; the text of the model imported, empty when none was.
  static std::string SelectModel(QWidget* parent = nullptr);

  // Fills the list from the database.
  void RefreshList();
  // RecID of the selected row, 0 without a selection.
  int32_t SelectedID() const;
  QString SelectedName() const;

  QTreeWidget* lvwRec;
  QPushButton* btnImport;  // "导入模型"
  QPushButton* btnView;    // "查看模型"
  QPushButton* btnDelete;  // "删除模型"
  QPushButton* btnCancel;  // "放弃返回"

 private:
  void ImportClick();
  void ViewClick();
  void DeleteClick();
};

class TfrmFltModelDetail : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmFltModelDetail(QWidget* parent = nullptr);

  static void ShowModelDetail(const std::string& name, const std::string& text, QWidget* parent = nullptr);
  // Shows the model's name and one row per filter of its plan text.
  void LoadModel(const std::string& name, const std::string& text);

  QLabel* lblModelName;
  QTreeWidget* lvwRec;
};
