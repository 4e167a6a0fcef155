// TfraFilterPages: the filter pages of the main window ("常用过滤" with the common-filter
// frame, "高级A" and "高级B" with the 24 advanced rows, "过滤插件" with the plug-in rows built
// from section 过滤插件), the total tolerance (chkTotalErr, cbxTotalErr1/2), the buttons "全选"
// and "容错" of each page, and the commands that work on them: "清空过滤条件", "总容错助手",
// "加入模型管家" and "模型管家".
//
// An advanced row is chkSupFltN (caption: short name; hint: filter name), edtSupFltN (read-only,
// disabled until the row is checked), btnSupFltN (opens the filter's dialog) and chkSupErrN; a
// plug-in row is chkDllFlti, edtDllFlti, btnDllFlti (hint: key + "&_&" + library) and chkDllErri,
// i from 0. ReadPages answers what the filter run collects; ShowPages puts a loaded filter set
// back. Changes made by the user set ProjModified and emit Modified; changes from code do not.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "CommFltFrame.h"
#include "unt_FilterRun.h"

class TfraFilterPages : public QWidget {
  Q_OBJECT
 public:
  // The windows and project operations the pages use; unset ones leave their command doing nothing.
  struct THooks {
    // The window's GetChipText (the filter dialogs read CurChipText).
    std::function<std::string()> ChipText;
    // The tolerance assistant of the whole set (the set is prepared): "min-max", empty on cancel.
    std::function<std::string(TFilterFactoryBase& set)> TotalErrAssistant;
    // The window's SaveProject and LoadFilterSettings of a file.
    std::function<bool(const std::string& file)> SaveProject;
    std::function<bool(const std::string& file)> LoadFilterSettings;
    // Asks the new model's name; false on cancel. Default: an input box.
    std::function<bool(QWidget* parent, std::string& name)> AskModelName;
    // "模型管家": the text of the model chosen, empty when none. Default: TfrmFltModel::SelectModel.
    std::function<std::string(QWidget* parent)> SelectModel;
  };

  // Pages of their own: a page control with "常用过滤" and its own common-filter frame.
  TfraFilterPages(TQorContext& ctx, TFilterFactoryBase& filterSet, QWidget* parent = nullptr);
  // The window's page control (its first page "常用过滤" holding the window's common-filter
  // frame) gets the pages 高级A, 高级B and 过滤插件; this widget holds the total tolerance and
  // the model buttons. The filter set is asked for at each use (none: the command does nothing).
  TfraFilterPages(TQorContext& ctx, std::function<TFilterFactoryBase*()> filterSet, QTabWidget* pages,
                  TfrmCommFlt* commFlt, QWidget* parent = nullptr);

  void SetHooks(THooks hooks) { FHooks = std::move(hooks); }
  // The window's common-filter frame, when the window makes it after the pages.
  void SetCommFlt(TfrmCommFlt* frame);

  // When the window is shown: BindSupFltRows, then InitFilterPages.
  // Stores the advanced rows' controls by their names.
  void BindSupFltRows();
  // The common-filter frame on its page, the plug-in rows, the function plug-in menu and
  // the total-tolerance lists ("0" .. keys of 过滤插件 + 41; minimum "0", maximum "4").
  void InitFilterPages();
  // The plug-in rows from section 过滤插件; answers the number of rows built.
  int LoadFilterPlugins();
  // The hidden menu "功能插件" from section 功能插件; answers the number of items.
  int LoadFuncPlugins();
  // Every tolerance box enabled exactly when its row is checked and the total tolerance is on.
  void UpdateErrChecks();
  // When the reference box is checked, every check box of the page whose name holds the
  // prefix is unchecked; otherwise checked. Each box so set behaves as if clicked.
  void ToggleRowChecks(QWidget* page, const QString& prefix, const QString& refName);

  // What the run collects from the pages.
  TFilterPages ReadPages() const;
  // Shows a filter set's settings as read back by ShowFilterPages (loading filter settings).
  void ShowPages(const TFilterPages& pages);
  // The rows, the common filter and the total tolerance cleared (also a new project).
  void ClearPages();
  // Fills the filter set from the pages (the run's, the project save's and the assistant's).
  bool CollectFilters();

  // Commands of the window's menus and buttons.
  void N48Click();        // "清空过滤条件"
  void N51Click();        // "总容错助手"
  void RzBitBtn2Click();  // "加入模型管家"
  void RzBitBtn7Click();  // "模型管家"
  bool TotalErrAssistantAvailable() const { return static_cast<bool>(FHooks.TotalErrAssistant); }

  // The controls of the advanced rows, at [row - 1].
  static constexpr int SupRowCount = SupFltRowCount;
  std::array<QCheckBox*, SupRowCount> chkSupFlt{};
  std::array<QLineEdit*, SupRowCount> edtSupFlt{};
  std::array<QPushButton*, SupRowCount> btnSupFlt{};
  std::array<QCheckBox*, SupRowCount> chkSupErr{};

  struct TDllRowControls {
    QCheckBox* chkDllFlt = nullptr;
    QLineEdit* edtDllFlt = nullptr;
    QPushButton* btnDllFlt = nullptr;
    QCheckBox* chkDllErr = nullptr;
    TDllFltRow Row;  // key and library
  };
  const std::vector<TDllRowControls>& DllRows() const { return FDllRows; }

  QTabWidget* pgcFilter;
  QWidget* tabCommFlt;  // "常用过滤"
  QWidget* tabSupA;     // "高级A"
  QWidget* tabSupB;     // "高级B"
  QWidget* tabDllFlt;   // "过滤插件"
  QScrollArea* sbxSupA;
  QScrollArea* sbxSupB;
  QScrollArea* sbxDllFlt;
  QPointer<TfrmCommFlt> frmCommFlt;  // the window frees it at close
  QCheckBox* chkTotalErr;
  QComboBox* cbxTotalErr1;
  QComboBox* cbxTotalErr2;
  std::array<QPushButton*, 3> btnSel{};     // "全选" of 高级A, 高级B, 过滤插件
  std::array<QPushButton*, 3> btnSelErr{};  // "容错" of the same pages
  QPushButton* RzBitBtn2;                   // "加入模型管家"
  QPushButton* RzBitBtn7;                   // "模型管家"
  QMenu* mnuFuncPlugin;                     // "功能插件", hidden

 signals:
  void Modified();

 protected:
  void chkSupFlt1Click(QCheckBox* box);
  void btnSupFlt1Click(QPushButton* button);
  void edtSupFlt1Change();
  void chkTotalErrClick();

 private:
  // Stores every child of a page's scroll box named chkSupErr/edtSupFlt/btnSupFlt/chkSupFlt
  // + number as that row's control.
  void BindRowControls(QScrollArea* box);
  void BuildSupPage(QScrollArea* box, QWidget* tab, int pageIndex, const char* pageName);
  // The row's edit and tolerance box follow its check box.
  void UpdateRowEdit(QCheckBox* box);
  void SetChecked(QCheckBox* box, bool on);
  void MarkModified();
  void FillTotalErrLists();
  std::string CurrentChipText();

  void Build();
  TFilterFactoryBase* FilterSet() const { return FFilterSet ? FFilterSet() : nullptr; }

  TQorContext& FCtx;
  std::function<TFilterFactoryBase*()> FFilterSet;
  bool FOwnPages = false;
  THooks FHooks;
  std::vector<TDllRowControls> FDllRows;
  QWidget* FDllRowsHost = nullptr;
};
