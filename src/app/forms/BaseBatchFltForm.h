// TfrmBaseBatchFlt "批量方案过滤": the base of the batch forms. It edits a check list of plan
// files with the batch tolerance, loads and saves it as a batch list, checks the input
// (CheckInput -> Projects), runs the form's run (Run, the children's) and opens the report of
// the list. The last list is kept in a work file (LastListFile) between uses.
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "FileBaseForm.h"
#include "unt_BatchFltFactory.h"
#include "unt_LotteryVar.h"

class TfrmBaseBatchFlt : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmBaseBatchFlt(QWidget* parent = nullptr, TQorContext& ctx = QorCtx());

  // The list as items (trimmed text, check state) and back.
  std::vector<TCheckListItem> Items() const;
  void SetItems(const std::vector<TCheckListItem>& items);
  // Appends paths, asking before one already listed.
  void AddFiles(const std::vector<std::string>& paths);

  void LoadPlanFile(const std::string& path);
  // Throws std::runtime_error when the file cannot be written.
  void SavePlanFile(const std::string& path);
  // False with the refusal in error; else Projects holds the items.
  bool CheckInput(std::string& error);
  bool GetCanErr() const { return chkCanErr->isChecked(); }
  int32_t GetCanErrMin() const;
  int32_t GetCanErrMax() const;

  // The form's run; answers the text shown afterwards as information. Nothing in this base.
  virtual std::string Run() { return {}; }
  // "过滤校验" after CheckInput passed: the report window of the list.
  virtual void ShowValidate();
  // The work file of the last list.
  virtual std::string LastListFile() const { return FCtx.WorkFiles.LastBat; }

  void btnOKClick();
  void btnValidateClick();
  void btnLoadClick();
  void btnSaveClick();

  TArrFltProject Projects;
  // The filters of "添加文件" and of "调出设置"/"保存设置" with its extension. The plans are the
  // main window's projects and filter settings (mainwin::SettingsFilter) and single conditions.
  std::string AddFilter;
  std::string ListFilter = "批量方案过滤文件(*.vaskb)|*.vaskb";
  std::string ListExt = "vaskb";
  // The file dialogs with their filter and start folder (tests replace them): chosen files,
  // empty when cancelled. The save dialog's answer already carries the extension.
  std::function<std::vector<std::string>(const std::string& filter, const std::string& dir)> ChooseAddFiles;
  std::function<std::string(const std::string& filter, const std::string& dir)> ChooseLoadFile;
  std::function<std::string(const std::string& filter, const std::string& dir, const std::string& name,
                            const std::string& ext)>
      ChooseSaveFile;

  QListWidget* lstFileList;
  QLabel* lblFileCount;
  QCheckBox* chkCanErr;
  QLineEdit* edtCanErr1;
  QLineEdit* edtCanErr2;
  QPushButton* btnAdd;        // "添加文件"
  QPushButton* btnDelete;     // "删除文件"
  QPushButton* btnClear;      // "全部删除"
  QPushButton* btnUp;         // "文件上移"
  QPushButton* btnDown;       // "文件下移"
  QPushButton* btnSelectAll;  // "全部选择"
  QPushButton* btnLoad;       // "调出设置"
  QPushButton* btnSave;       // "保存设置"
  QPushButton* btnOK;         // "批量过滤"
  QPushButton* btnValidate;   // "过滤校验"
  QPushButton* btnHelp;       // "帮 助"
  QPushButton* btnClose;      // "关 闭"

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;
  TQorContext& Ctx() const { return FCtx; }
  // The work subfolder user/, where the dialogs start.
  std::string UserFolder() const;

 private:
  void UpdateCount();
  void Move(int by);

  TQorContext& FCtx;
  bool FLoaded = false;
};
