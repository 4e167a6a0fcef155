// TfrmSupFltBase: the filter dialog with a list of condition lines. The kind's controls go
// into pnlSetting; the kind implements BuildItem (one line from the controls) and ShowItem
// (one line into them), and the base does add, replace, delete, the list menus, the text
// import, the simulate list's menu and the batch and tolerance assistants.
//
// IHisCond is answered with no line here; a dialog that can generate history conditions
// overrides the three operations.
#pragma once
#include <QAbstractListModel>
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <string>
#include <vector>

#include "FltBaseForm.h"
#include "unt_InterfaceDef.h"

// The list box's items, read from the dialog's Lines.
class TFltLinesModel : public QAbstractListModel {
 public:
  TFltLinesModel(const std::vector<std::string>& lines, QObject* parent) : QAbstractListModel(parent), FLines(lines) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  void Changed();

 private:
  const std::vector<std::string>& FLines;
};

class TfrmSupFltBase : public TfrmFltBase, public IHisCond {
  Q_OBJECT
 public:
  explicit TfrmSupFltBase(QWidget* parent = nullptr);

  // TfrmFltBase: the list lines as text (CR LF), and back (one-line form accepted).
  std::string GetFltStr() override;
  void SetFltStr(const std::string& text) override;

  // ---- virtual operations, continuing TfrmFltBase's list ----
  // Loads one line into the kind's controls.
  virtual void ShowItem(const std::string& line) = 0;
  // One line from the kind's controls; empty (after the kind's own warning) when incomplete.
  virtual std::string BuildItem() = 0;
  // "文本导入(慎用)": appends the lines of a text file.
  virtual void ImportText();
  // "上期指标" and "上期全加": not supported by the base.
  virtual void PrevIssueItems();
  virtual void PrevIssueAddAll();
  // IHisCond: no line.
  void MaskCond(const std::string& draw, const std::string& mask, std::string& line) override;
  void WindowConds(const std::string& draw, int width, int posCount, std::string& lines) override;
  void TypeCombCond(const std::string& draw, const std::string& typeSel, const std::string& valueMask,
                    std::string& line) override;
  // ---- end of the list ----

  // Shows Lines again; selects index when it is >= 0 (and there are lines).
  void RefreshList(int index);
  // The selected line's index, -1 when none.
  int SelectedIndex() const;
  std::vector<int> SelectedRows() const;
  // The selected line, or BuildItem when none is selected (for the assistants).
  std::string GetCurrentItem();

  std::vector<std::string> Lines;

  QWidget* pnlSetting;  // the kind's controls
  QLabel* lblInfo;      // "注：符合以上条件的投注将被滤除"
  QListView* lstFilter;
  TFltLinesModel* lstFilterModel;
  QLabel* lblFltCountInfo;
  QPushButton* btnAdd;         // "添加 =>"
  QPushButton* btnReplace;     // "替换 >= "
  QPushButton* btnDelete;      // "删除 <="
  QPushButton* btnDeleteAll;   // "全删 <<"
  QToolButton* btnBatFltAide;  // "▲批量过滤助手"
  QPushButton* btnHisFlt;      // "过滤助手", hidden
  QPushButton* QorErrHelpBtn;  // "容错助手"

  QMenu* pmFilter;
  QAction* actSelectAll;   // 全条件选定
  QAction* actSelectNone;  // 全条件取消
  QAction* actToDelete;    // 更换为滤除
  QAction* actToKeep;      // 更换为保留
  QAction* actPrevItems;   // 上期指标
  QAction* actPrevAddAll;  // 上期全加
  QAction* actImportText;  // 文本导入(慎用)
  QAction* actFltAssist;   // 过滤助手
  QAction* actErrAssist;   // 容错助手
  QMenu* pmValidate;
  QAction* actCopyResult;   // 复制校验结果
  QAction* actSaveResult;   // 保存校验结果
  QAction* actClearResult;  // 清除校验结果

 public slots:
  // The user's click on the list.
  virtual void lstFilterClick();
  virtual void btnAddClick();
  virtual void btnReplaceClick();
  virtual void btnDeleteClick();
  virtual void btnDeleteAllClick();
  virtual void btnBatFltAideClick();
  virtual void btnHisFltClick() {}
  virtual void QorErrHelpBtnClick();

 protected:
  // Every selected line that begins with "K" or "D" gets letter as its first character.
  void SwapLetter(char letter);
  // Clicks the first button of the dialog captioned "容错助手".
  void ClickErrAssistButton();
  void SaveValidateResult();

 private:
  bool FSelecting = false;  // selection from code: no click handler
};
