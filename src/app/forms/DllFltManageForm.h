// TfrmDllFltManage "过滤插件管理器": the ordered list of installed filter plug-ins
// (section 过滤插件), written back only by "确定".
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "FileBaseForm.h"
#include "unt_DllFltList.h"

class TfrmDllFltManage : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmDllFltManage(QWidget* parent = nullptr);

  // The command "过滤插件管理": the manager of the given kind, modally.
  static void ShowManager(int kind, QWidget* parent = nullptr);

  // Called before showing with the Tag of the command.
  void SetKind(int kind);
  const TPluginKind& Kind() const { return FKind; }
  const TDllFltList& List() const { return FList; }
  // The grid's selected row (0 for the first plug-in), -1 without one.
  int SelectedRow() const;

  QTableWidget* sgrdDllFlt;
  QLineEdit* edtDllFilename;
  QPushButton* btnAdd;     // "添加"
  QPushButton* btnDelete;  // "删除"
  QPushButton* btnMoveUp;
  QPushButton* btnMoveDown;
  QPushButton* btnOK;      // "确定"
  QPushButton* btnCancel;  // "取消"
  QPushButton* btnHelp;    // "帮助"

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void LoadList();
  void FillGrid();
  // Selects a row without running the user's selection handler.
  void SelectRow(int row);
  void ShowRowFile(int row);
  void AddClick();
  void DeleteClick();
  void MoveClick(bool up);
  void OKClick();

  TPluginKind FKind;
  TDllFltList FList;
  bool FLoaded = false;
};
