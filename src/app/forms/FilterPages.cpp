/*
 * Builds and runs the filter pages: a common page, two pages of fixed rows, and a page with one
 * row for each filter plug-in. Object names tie the controls together: a nine-character prefix
 * gives the kind and the digits after it give the row, from 1 for the fixed rows and from 0 for
 * plug-ins. The constructors only build the widgets; BindSupFltRows must then fill the row arrays
 * before the pages are read, shown or cleared, and InitFilterPages adds the plug-in rows and the
 * tolerance lists. ReadPages and ShowPages carry the state between the controls and a
 * TFilterPages. User edits go through MarkModified, which flags the project and emits Modified.
 */
#include "FilterPages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

#include "FltModelForm.h"
#include "unt_DllFltInfo.h"
#include "unt_FileUtil.h"
#include "unt_Filter_Registry.h"
#include "unt_FltModel.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace {

constexpr int PrefixLength = 9;  // "chkSupFlt", "chkDllFlt", ...
// Used both for adding a model and for loading one. It is appended to WorkDir without a separator,
// so WorkDir has to end with one.
constexpr const char* ModelFileName = "~model.tmp";
constexpr const char* ModelFailedText = "过滤模型保存失败，请检查！";
constexpr const char* UnavailableHint = "（此过滤条件暂不可用）";

// A string_view need not end in a zero, so the length is passed along.
QString FromStd(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The number after the nine-character prefix of a row control's name; -1 when none.
int RowNumber(const QString& name) {
  bool ok = false;
  const int n = name.mid(PrefixLength).toInt(&ok);
  return ok ? n : -1;
}

int NumberOf(const QComboBox* box) {
  bool ok = false;
  const int n = box->currentText().toInt(&ok);
  return ok ? n : 0;
}

// A text that is not in the list keeps the current selection.
void SelectText(QComboBox* box, const QString& text) {
  const QSignalBlocker block(box);
  const int i = box->findText(text);
  if (i >= 0) box->setCurrentIndex(i);
}

}  // namespace

TfraFilterPages::TfraFilterPages(TQorContext& ctx, TFilterFactoryBase& filterSet, QWidget* parent)
    : QWidget(parent), FCtx(ctx), FFilterSet([&filterSet] { return &filterSet; }), FOwnPages(true) {
  pgcFilter = new QTabWidget(this);
  pgcFilter->setObjectName("pgcFilter");
  tabCommFlt = new QWidget;
  tabCommFlt->setObjectName("tabCommFlt");
  pgcFilter->addTab(tabCommFlt, "常用过滤");
  frmCommFlt = new TfrmCommFlt(tabCommFlt);
  Build();
}

// Works on tabs that belong to the host: Build adds its three pages to them but leaves them where
// they are. The filter set is asked for through a function that may return null, and the handlers
// then do nothing.
TfraFilterPages::TfraFilterPages(TQorContext& ctx, std::function<TFilterFactoryBase*()> filterSet, QTabWidget* pages,
                                 TfrmCommFlt* commFlt, QWidget* parent)
    : QWidget(parent), FCtx(ctx), FFilterSet(std::move(filterSet)) {
  pgcFilter = pages;
  // Read before Build adds its own tabs; afterwards an empty tab widget would hand out tabSupA as
  // the common page.
  tabCommFlt = pages->count() > 0 ? pages->widget(0) : nullptr;
  frmCommFlt = commFlt;
  Build();
}

void TfraFilterPages::Build() {
  setObjectName("fraFilterPages");
  tabSupA = new QWidget;
  tabSupA->setObjectName("tabSupA");
  tabSupB = new QWidget;
  tabSupB->setObjectName("tabSupB");
  tabDllFlt = new QWidget;
  tabDllFlt->setObjectName("tabDllFlt");
  pgcFilter->addTab(tabSupA, "高级A");
  pgcFilter->addTab(tabSupB, "高级B");
  pgcFilter->addTab(tabDllFlt, "过滤插件");
  SetCommFlt(frmCommFlt);

  sbxSupA = new QScrollArea;
  sbxSupA->setObjectName("sbxSupA");
  sbxSupB = new QScrollArea;
  sbxSupB->setObjectName("sbxSupB");
  sbxDllFlt = new QScrollArea;
  sbxDllFlt->setObjectName("sbxDllFlt");
  BuildSupPage(sbxSupA, tabSupA, 0, "高级A");
  BuildSupPage(sbxSupB, tabSupB, 1, "高级B");
  // Has to exist before the third BuildSupPage call, which puts it into the scroll area. Its grid
  // stays empty until LoadFilterPlugins.
  FDllRowsHost = new QWidget;
  FDllRowsHost->setObjectName("pnlDllFlt");
  auto* dllGrid = new QGridLayout(FDllRowsHost);
  dllGrid->setAlignment(Qt::AlignTop);
  dllGrid->setColumnStretch(1, 1);
  BuildSupPage(sbxDllFlt, tabDllFlt, 2, "过滤插件");

  chkTotalErr = new QCheckBox("启用", this);
  chkTotalErr->setObjectName("chkTotalErr");
  cbxTotalErr1 = new QComboBox(this);
  cbxTotalErr1->setObjectName("cbxTotalErr1");
  cbxTotalErr2 = new QComboBox(this);
  cbxTotalErr2->setObjectName("cbxTotalErr2");
  RzBitBtn2 = new QPushButton("加入模型管家", this);
  RzBitBtn2->setObjectName("RzBitBtn2");
  RzBitBtn7 = new QPushButton("模型管家", this);
  RzBitBtn7->setObjectName("RzBitBtn7");
  auto* total = new QHBoxLayout;
  total->addWidget(chkTotalErr);
  total->addWidget(cbxTotalErr1);
  total->addWidget(new QLabel("≤总容错≤", this));
  total->addWidget(cbxTotalErr2);
  total->addStretch();
  total->addWidget(RzBitBtn2);
  total->addWidget(RzBitBtn7);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (FOwnPages) outer->addWidget(pgcFilter, 1);
  outer->addLayout(total);

  mnuFuncPlugin = new QMenu("功能插件", this);
  mnuFuncPlugin->setObjectName("mnuFuncPlugin");
  mnuFuncPlugin->menuAction()->setVisible(false);

  // clicked fires for the user but not for setChecked, so showing a project does not mark it as
  // modified. The same reason holds for activated on the two boxes below.
  connect(chkTotalErr, &QCheckBox::clicked, this, [this] {
    chkTotalErrClick();
    MarkModified();
  });
  for (QComboBox* box : {cbxTotalErr1, cbxTotalErr2})
    connect(box, &QComboBox::activated, this, &TfraFilterPages::MarkModified);
  connect(RzBitBtn2, &QPushButton::clicked, this, &TfraFilterPages::RzBitBtn2Click);
  connect(RzBitBtn7, &QPushButton::clicked, this, &TfraFilterPages::RzBitBtn7Click);
  // The number picks the row whose state decides what a select button does: 1, 10, and 0 for the
  // plug-ins, which count from zero.
  const std::array<std::pair<QWidget*, QString>, 3> pages = {{
      {tabSupA, "1"},
      {tabSupB, "10"},
      {tabDllFlt, "0"},
  }};
  for (int i = 0; i < 3; ++i) {
    QWidget* const page = pages[static_cast<size_t>(i)].first;
    const QString ref = pages[static_cast<size_t>(i)].second;
    const QString kind = i == 2 ? "Dll" : "Sup";
    // For the first page this passes "chkSupFlt" and "chkSupFlt1": every box with that prefix
    // takes the opposite of row 1's present state.
    connect(btnSel[i], &QPushButton::clicked, this,
            [this, page, kind, ref] { ToggleRowChecks(page, "chk" + kind + "Flt", "chk" + kind + "Flt" + ref); });
    connect(btnSelErr[i], &QPushButton::clicked, this,
            [this, page, kind, ref] { ToggleRowChecks(page, "chk" + kind + "Err", "chk" + kind + "Err" + ref); });
  }
  // Sets the first enabled state. The row arrays are not bound yet at this point, which is why
  // UpdateErrChecks tests its pointers.
  chkTotalErrClick();
}

// The old frame is disconnected first, so a replaced one no longer reports changes and setting the
// same frame again does not connect it twice. Null is allowed and means there is no common page.
void TfraFilterPages::SetCommFlt(TfrmCommFlt* frame) {
  if (frmCommFlt) disconnect(frmCommFlt, nullptr, this, nullptr);
  frmCommFlt = frame;
  if (frmCommFlt) connect(frmCommFlt, &TfrmCommFltBase::Modified, this, &TfraFilterPages::Modified);
}

// Creates the rows of one page without connecting them; BindSupFltRows does that. For page 2 the
// host is the plug-in panel, and only the scroll area and the two buttons are made here.
void TfraFilterPages::BuildSupPage(QScrollArea* box, QWidget* tab, int pageIndex, const char* pageName) {
  QWidget* host = pageIndex == 2 ? FDllRowsHost : new QWidget;
  if (pageIndex < 2) {
    auto* grid = new QGridLayout(host);
    grid->setAlignment(Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const TSupFltRowDef& def : SupFltRows) {
      if (def.Page != pageName) continue;
      // The name carries the row number from the table, while line counts the rows of this page
      // only.
      const QString n = QString::number(def.Row);
      auto* chk = new QCheckBox(FromStd(def.Caption), host);
      chk->setObjectName("chkSupFlt" + n);
      chk->setToolTip(FromStd(def.FilterName));
      auto* edt = new QLineEdit(host);
      edt->setObjectName("edtSupFlt" + n);
      edt->setReadOnly(true);
      // The row starts unchecked, so its condition and its tolerance box start disabled, just as
      // UpdateRowEdit and UpdateErrChecks would leave them.
      edt->setEnabled(false);
      auto* btn = new QPushButton("...", host);
      btn->setObjectName("btnSupFlt" + n);
      btn->setToolTip(FromStd(def.FilterName));
      btn->setFixedWidth(28);
      auto* err = new QCheckBox("容错", host);
      err->setObjectName("chkSupErr" + n);
      err->setEnabled(false);
      grid->addWidget(chk, line, 0);
      grid->addWidget(edt, line, 1);
      grid->addWidget(btn, line, 2);
      grid->addWidget(err, line, 3);
      ++line;
    }
  }
  // The host needs its layout before setWidget; a layout added later would leave it invisible.
  box->setWidget(host);
  box->setWidgetResizable(true);
  btnSel[pageIndex] = new QPushButton("全选", tab);
  btnSel[pageIndex]->setObjectName("btnSel" + QString::number(pageIndex + 1));
  btnSelErr[pageIndex] = new QPushButton("容错", tab);
  btnSelErr[pageIndex]->setObjectName("btnSelErr" + QString::number(pageIndex + 1));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSel[pageIndex]);
  buttons->addWidget(btnSelErr[pageIndex]);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(box, 1);
  layout->addLayout(buttons);
}

// Sorts the controls into the arrays by name: "edtSupFlt3" goes to edtSupFlt[2]. A control of the
// wrong class ends up as null, which BindSupFltRows reports as an incomplete row.
void TfraFilterPages::BindRowControls(QScrollArea* box) {
  for (QWidget* w : box->widget()->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    const int n = RowNumber(name);
    if (n < 1 || n > SupRowCount) continue;
    const size_t i = static_cast<size_t>(n - 1);
    if (name.startsWith("chkSupErr"))
      chkSupErr[i] = qobject_cast<QCheckBox*>(w);
    else if (name.startsWith("edtSupFlt"))
      edtSupFlt[i] = qobject_cast<QLineEdit*>(w);
    else if (name.startsWith("btnSupFlt"))
      btnSupFlt[i] = qobject_cast<QPushButton*>(w);
    else if (name.startsWith("chkSupFlt"))
      chkSupFlt[i] = qobject_cast<QCheckBox*>(w);
  }
}

// May be called again: the old connections to this object are dropped before new ones are made, so
// a click is not handled twice. It throws when any of a row's four controls is missing, because
// later code uses the arrays without a check.
void TfraFilterPages::BindSupFltRows() {
  BindRowControls(sbxSupA);
  BindRowControls(sbxSupB);
  for (int i = 0; i < SupRowCount; ++i) {
    if (!chkSupFlt[i] || !edtSupFlt[i] || !btnSupFlt[i] || !chkSupErr[i])
      throw std::logic_error("filter pages: row " + std::to_string(i + 1) + " is incomplete");
    QCheckBox* chk = chkSupFlt[i];
    disconnect(chk, nullptr, this, nullptr);
    disconnect(btnSupFlt[i], nullptr, this, nullptr);
    disconnect(chkSupErr[i], nullptr, this, nullptr);
    // A user's click fires toggled and then clicked, while a change by code fires toggled alone.
    // The enabled state thus follows both, but only the user's click marks the project as
    // modified.
    connect(chk, &QCheckBox::toggled, this, [this, chk] { UpdateRowEdit(chk); });
    connect(chk, &QCheckBox::clicked, this, [this, chk] { chkSupFlt1Click(chk); });
    QPushButton* btn = btnSupFlt[i];
    connect(btn, &QPushButton::clicked, this, [this, btn] { btnSupFlt1Click(btn); });
    connect(chkSupErr[i], &QCheckBox::clicked, this, &TfraFilterPages::MarkModified);
    // A kind whose filter the program cannot make yet has no dialog to open.
    const QString name = FromStd(SupFltRows[static_cast<size_t>(i)].FilterName);
    const bool available = TFilterRegistry::Contains(name.toStdString());
    btn->setEnabled(available);
    btn->setToolTip(available ? name : name + UnavailableHint);
  }
}

void TfraFilterPages::InitFilterPages() {
  // The layout test keeps a second call from wrapping the common page again. The plug-in rows and
  // the tolerance lists below are rebuilt on each call.
  if (FOwnPages && !tabCommFlt->layout()) {
    auto* frame = new QFrame;
    frame->setObjectName("pnlCommFlt");
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(frmCommFlt);
    auto* layout = new QVBoxLayout(tabCommFlt);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
  }
  LoadFilterPlugins();
  LoadFuncPlugins();
  FillTotalErrLists();
}

// The lists run from 0 to the number of keys in the plug-in section plus 41: three keys give 0 to
// 44. Item i reads i, and ShowPages relies on that when it selects by index. Refilling puts the
// range back to 0 and 4.
void TfraFilterPages::FillTotalErrLists() {
  std::vector<std::string> keys;
  FCtx.Ini().ReadSection("过滤插件", keys);
  const int last = static_cast<int>(keys.size()) + 41;
  for (QComboBox* box : {cbxTotalErr1, cbxTotalErr2}) {
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i <= last; ++i) box->addItem(QString::number(i));
  }
  SelectText(cbxTotalErr1, "0");
  SelectText(cbxTotalErr2, "4");
}

// Replaces all plug-in rows and returns their number. The new rows start unchecked and empty, so
// conditions to be kept have to be read before the call and shown again after it.
int TfraFilterPages::LoadFilterPlugins() {
  for (TDllRowControls& r : FDllRows) {
    // Deleting a widget also takes it out of the grid and drops its connections, so nothing else
    // has to be undone.
    delete r.chkDllFlt;
    delete r.edtDllFlt;
    delete r.btnDllFlt;
    delete r.chkDllErr;
  }
  FDllRows.clear();
  auto* grid = static_cast<QGridLayout*>(FDllRowsHost->layout());
  // The leading colons are needed: this method hides the free function of the same name.
  const std::vector<TDllFltRow> rows = ::LoadFilterPlugins(FCtx);
  for (size_t i = 0; i < rows.size(); ++i) {
    // The number in the names is the index in FDllRows, which UpdateRowEdit and btnSupFlt1Click
    // use to find the row again.
    const QString n = QString::number(i);
    TDllRowControls r;
    r.Row = rows[i];
    const QString key = FromStd(r.Row.Key);
    // The looks of the first row of 高级A.
    r.chkDllFlt = new QCheckBox(key, FDllRowsHost);
    r.chkDllFlt->setObjectName("chkDllFlt" + n);
    r.chkDllFlt->setToolTip(key);
    // Lines the column up with the first fixed row, which works only once BindSupFltRows has run;
    // before that the minimum is 0.
    r.chkDllFlt->setMinimumWidth(chkSupFlt[0] ? chkSupFlt[0]->sizeHint().width() : 0);
    r.edtDllFlt = new QLineEdit(FDllRowsHost);
    r.edtDllFlt->setObjectName("edtDllFlt" + n);
    r.edtDllFlt->setReadOnly(true);
    r.edtDllFlt->setEnabled(false);
    r.btnDllFlt = new QPushButton("...", FDllRowsHost);
    r.btnDllFlt->setObjectName("btnDllFlt" + n);
    r.btnDllFlt->setToolTip(FromStd(r.Row.Hint()));
    r.btnDllFlt->setFixedWidth(28);
    r.chkDllErr = new QCheckBox(FDllRowsHost);
    r.chkDllErr->setObjectName("chkDllErr" + n);
    r.chkDllErr->setEnabled(false);
    const int line = static_cast<int>(i);
    grid->addWidget(r.chkDllFlt, line, 0);
    grid->addWidget(r.edtDllFlt, line, 1);
    grid->addWidget(r.btnDllFlt, line, 2);
    grid->addWidget(r.chkDllErr, line, 3);
    // The lambda copies the pointer, because r is a local that is moved into FDllRows at the end
    // of the loop body.
    QCheckBox* chk = r.chkDllFlt;
    connect(chk, &QCheckBox::toggled, this, [this, chk] { UpdateRowEdit(chk); });
    connect(chk, &QCheckBox::clicked, this, [this, chk] { chkSupFlt1Click(chk); });
    QPushButton* btn = r.btnDllFlt;
    connect(btn, &QPushButton::clicked, this, [this, btn] { btnSupFlt1Click(btn); });
    connect(r.chkDllErr, &QCheckBox::clicked, this, &TfraFilterPages::MarkModified);
    FDllRows.push_back(std::move(r));
  }
  UpdateErrChecks();
  return static_cast<int>(FDllRows.size());
}

int TfraFilterPages::LoadFuncPlugins() {
  mnuFuncPlugin->clear();
  const std::vector<TDllFltInfo> list = qorplugin::ReadList(FCtx.Ini(), qorplugin::FuncPluginSection, true);
  for (const TDllFltInfo& entry : list) {
    const QString lib = FromStd(qorplugin::LibraryPath(entry.FileName));
    QAction* item = mnuFuncPlugin->addAction(FromStd(entry.Name));
    item->setToolTip(lib);
    item->setStatusTip(lib);
  }
  // Taken from the list and not from the menu, which gets one more entry for management below.
  const int count = static_cast<int>(list.size());
  // Function plug-ins are listed only; nothing starts them.
  QAction* manage = mnuFuncPlugin->addAction("功能插件管理");
  manage->setObjectName("actFuncPluginManage");
  manage->setVisible(false);
  return count;
}

// A tolerance box is usable only when the total tolerance is on and its own row is checked. Its
// mark is kept while it is disabled.
void TfraFilterPages::UpdateErrChecks() {
  const bool total = chkTotalErr->isChecked();
  if (frmCommFlt) frmCommFlt->SetCanErrEnabled(total);
  for (int i = 0; i < SupRowCount; ++i)
    if (chkSupErr[i]) chkSupErr[i]->setEnabled(total && chkSupFlt[i]->isChecked());
  for (TDllRowControls& r : FDllRows) r.chkDllErr->setEnabled(total && r.chkDllFlt->isChecked());
}

void TfraFilterPages::chkTotalErrClick() {
  cbxTotalErr1->setEnabled(chkTotalErr->isChecked());
  cbxTotalErr2->setEnabled(chkTotalErr->isChecked());
  UpdateErrChecks();
}

// Finds the condition field by the number in the box's name, index n - 1 for a fixed row and n for
// a plug-in. A name of another kind, such as "chkSupErr1", only refreshes the tolerance boxes.
void TfraFilterPages::UpdateRowEdit(QCheckBox* box) {
  const QString name = box->objectName();
  const int n = RowNumber(name);
  if (name.startsWith("chkSupFlt") && n >= 1 && n <= SupRowCount) {
    edtSupFlt[static_cast<size_t>(n - 1)]->setEnabled(box->isChecked());
  } else if (name.startsWith("chkDllFlt") && n >= 0 && n < static_cast<int>(FDllRows.size())) {
    FDllRows[static_cast<size_t>(n)].edtDllFlt->setEnabled(box->isChecked());
  }
  UpdateErrChecks();
}

void TfraFilterPages::chkSupFlt1Click(QCheckBox* box) {
  UpdateRowEdit(box);
  MarkModified();
}

void TfraFilterPages::MarkModified() {
  FCtx.ProjModified = true;
  emit Modified();
}

// setChecked sends toggled only when the state really changes, so the row is also updated
// directly. The project is not marked as modified; that is left to the caller.
void TfraFilterPages::SetChecked(QCheckBox* box, bool on) {
  box->setChecked(on);
  UpdateRowEdit(box);
}

// All boxes take one new state, the opposite of the reference box: if that one is checked, the
// whole page is cleared, whatever the others show. Without the reference box, as on an empty
// plug-in page, nothing changes and nothing is marked.
void TfraFilterPages::ToggleRowChecks(QWidget* page, const QString& prefix, const QString& refName) {
  auto* ref = page->findChild<QCheckBox*>(refName);
  if (!ref) return;
  const bool on = !ref->isChecked();
  for (QCheckBox* box : page->findChildren<QCheckBox*>())
    if (box->objectName().contains(prefix)) SetChecked(box, on);
  MarkModified();
}

// Refreshes the context's copy through the hook; without a hook the last stored text is used.
std::string TfraFilterPages::CurrentChipText() {
  if (FHooks.ChipText) FCtx.CurChipText = FHooks.ChipText();
  return FCtx.CurChipText;
}

void TfraFilterPages::btnSupFlt1Click(QPushButton* button) {
  TFilterFactoryBase* set = FilterSet();
  if (!set) return;
  // Called for its effect: the current chip text has to be in FCtx before the filter's dialog
  // opens.
  CurrentChipText();
  const QString name = button->objectName();
  const int n = RowNumber(name);
  QLineEdit* edit = nullptr;
  try {
    TFilter* filter = nullptr;
    if (name.contains("btnSupFlt") && n >= 1 && n <= SupRowCount) {
      filter = set->GetFilter(std::string(SupFltRows[static_cast<size_t>(n - 1)].FilterName));
      edit = edtSupFlt[static_cast<size_t>(n - 1)];
    } else if (name.contains("btnDllFlt") && n >= 0 && n < static_cast<int>(FDllRows.size())) {
      const TDllFltRow& row = FDllRows[static_cast<size_t>(n)].Row;
      filter = set->GetDllFilter(row.Key, row.LibPath);
      edit = FDllRows[static_cast<size_t>(n)].edtDllFlt;
    }
    if (!filter) return;
    // The field holds the condition in its saved form. LoadModText turns it into the filter's own
    // string, and SaveModText goes back the other way after the dialog.
    filter->FilterStr = set->LoadModText(edit->text().toStdString());
    // A dialog that does not confirm leaves both the text and the modified flag alone.
    if (filter->CallSetup()) {
      edit->setText(FromStd(set->SaveModText(filter->FilterStr, filter->Name)));
      edtSupFlt1Change();
    }
  } catch (const std::exception& e) {
    FCtx.Prompt->ShowWarning(e.what());
  }
}

void TfraFilterPages::edtSupFlt1Change() {
  MarkModified();
}

// Takes the state of every row, checked or not, so a condition is kept while its row is switched
// off. It uses the row arrays directly and therefore needs BindSupFltRows first.
TFilterPages TfraFilterPages::ReadPages() const {
  TFilterPages pages;
  if (frmCommFlt) {
    pages.CommFilterStr = frmCommFlt->GetFilterStr();
    pages.CommCanErrStr = frmCommFlt->GetCanErrStr();
  }
  for (int i = 0; i < SupRowCount; ++i) {
    TFltRowState& row = pages.SupRows[static_cast<size_t>(i)];
    row.Checked = chkSupFlt[i]->isChecked();
    row.Condition = edtSupFlt[i]->text().toStdString();
    row.Tolerant = chkSupErr[i]->isChecked();
  }
  for (const TDllRowControls& r : FDllRows) {
    // Copies the loaded entry with its key and library path, then puts the present state of the
    // controls on top.
    TDllFltRow row = r.Row;
    row.Checked = r.chkDllFlt->isChecked();
    row.Condition = r.edtDllFlt->text().toStdString();
    row.Tolerant = r.chkDllErr->isChecked();
    pages.DllRows.push_back(std::move(row));
  }
  pages.TotalErr = chkTotalErr->isChecked();
  pages.TotalErrMin = NumberOf(cbxTotalErr1);
  pages.TotalErrMax = NumberOf(cbxTotalErr2);
  return pages;
}

// Puts a saved state into the controls. The total tolerance comes first, as it decides which
// tolerance boxes can be enabled. Checking boxes by code sends no clicked signal, so the rows do
// not mark the project as modified.
void TfraFilterPages::ShowPages(const TFilterPages& pages) {
  chkTotalErr->setChecked(pages.TotalErr);
  auto selectIndex = [](QComboBox* box, int index) {
    const QSignalBlocker block(box);
    // An index outside the list keeps the present selection, for instance a saved 50 when the list
    // ends at 44.
    if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
  };
  selectIndex(cbxTotalErr1, pages.TotalErrMin);
  selectIndex(cbxTotalErr2, pages.TotalErrMax);
  // setChecked does not send clicked, so the two range boxes are enabled or disabled by this
  // direct call.
  chkTotalErrClick();
  if (frmCommFlt && pages.CommFilterStr.empty()) {
    frmCommFlt->ClearChecks();
  } else if (frmCommFlt) {
    frmCommFlt->SetFilterStr(pages.CommFilterStr);
    frmCommFlt->SetCanErrStr(pages.CommCanErrStr);
  }
  for (int i = 0; i < SupRowCount; ++i) {
    const TFltRowState& row = pages.SupRows[static_cast<size_t>(i)];
    SetChecked(chkSupFlt[i], row.Checked);
    edtSupFlt[i]->setText(FromStd(row.Condition));
    chkSupErr[i]->setChecked(row.Tolerant);
  }
  for (TDllRowControls& r : FDllRows) {
    const TDllFltRow* shown = nullptr;
    // Rows are matched by key, not by position, since the installed plug-ins may differ from the
    // saved ones. A saved key without a row is passed over, a row without a saved key is cleared,
    // and of two entries with one key the last counts.
    for (const TDllFltRow& row : pages.DllRows)
      if (row.Key == r.Row.Key) shown = &row;
    SetChecked(r.chkDllFlt, shown && shown->Checked);
    r.edtDllFlt->setText(shown ? FromStd(shown->Condition) : QString());
    r.chkDllErr->setChecked(shown && shown->Tolerant);
  }
  UpdateErrChecks();
}

void TfraFilterPages::ClearPages() {
  if (frmCommFlt) frmCommFlt->ClearChecks();
  for (int i = 0; i < SupRowCount; ++i) {
    SetChecked(chkSupFlt[i], false);
    edtSupFlt[i]->clear();
    chkSupErr[i]->setChecked(false);
  }
  for (TDllRowControls& r : FDllRows) {
    SetChecked(r.chkDllFlt, false);
    r.edtDllFlt->clear();
  }
  chkTotalErr->setChecked(false);
  chkTotalErrClick();
}

bool TfraFilterPages::CollectFilters() {
  TFilterFactoryBase* set = FilterSet();
  // The leading colons reach the free function. Without a filter set the result is false and the
  // pages are not read.
  return set && ::CollectFilters(*set, ReadPages());
}

void TfraFilterPages::N48Click() {
  ClearPages();
  // Has to come after ClearPages, so that the emptied pages count as unmodified.
  FCtx.ProjModified = false;
}

void TfraFilterPages::N51Click() {
  TFilterFactoryBase* set = FilterSet();
  if (!set) return;
  bool prepared = false;
  try {
    // The pages are collected again first, so that PrepareAll works on what the controls show now.
    // An exception in either call leads to the same warning as a false result.
    CollectFilters();
    prepared = set->PrepareAll();
  } catch (const std::exception&) {
    prepared = false;
  }
  if (!prepared) {
    FCtx.Prompt->ShowWarning(FltBadConditionText);
    return;
  }
  if (!FHooks.TotalErrAssistant) return;
  const QString range = FromStd(FHooks.TotalErrAssistant(*set));
  // The assistant answers with a range such as "3-7": the dash is at 1, the left part "3" and the
  // right part "7". A text without a dash, or with nothing before it, ends the method with the
  // controls unchanged.
  const int dash = range.indexOf('-');
  if (dash < 1) return;
  chkTotalErr->setChecked(true);
  chkTotalErrClick();
  SelectText(cbxTotalErr1, range.left(dash));
  SelectText(cbxTotalErr2, range.mid(dash + 1));
  MarkModified();
}

void TfraFilterPages::RzBitBtn2Click() {
  std::string name;
  if (FHooks.AskModelName) {
    // False from the hook means the user gave up, like the cancelled input dialog below.
    if (!FHooks.AskModelName(this, name)) return;
  } else {
    bool ok = false;
    const QString text = QInputDialog::getText(this, "加入模型管家", "请输入新模型的名称：          ",
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok) return;
    name = text.toStdString();
  }
  // Trimmed before the lookup, so that a name differing only in outer blanks counts as existing.
  name = qor::Trim(name);
  if (TFltModel::ModelExists(name)) {
    FCtx.Prompt->ShowWarning("模型名称已经存在，请输入其他的模型名称加入！");
    return;
  }
  const std::string file = FCtx.WorkDir + ModelFileName;
  std::string text;
  try {
    // The model is the project as written; a project that was not written is no model.
    if (!FHooks.SaveProject || !FHooks.SaveProject(file)) {
      FCtx.Prompt->ShowWarning(ModelFailedText);
      return;
    }
    // The project file is in GBK while a model is stored as UTF-8; RzBitBtn7Click converts the
    // other way.
    text = gbk::toUtf8(TShareFunc::LoadFileToStr(file));
  } catch (const std::exception&) {
    FCtx.Prompt->ShowWarning(ModelFailedText);
    return;
  }
  if (TFltModel::AddModel(name, text))
    FCtx.Prompt->ShowInfo("过滤模型保存成功，感谢使用！");
  else
    FCtx.Prompt->ShowWarning(ModelFailedText);
}

void TfraFilterPages::RzBitBtn7Click() {
  const std::string text = FHooks.SelectModel ? FHooks.SelectModel(this) : TfrmFltModel::SelectModel(this);
  // An empty text means that no model was chosen, and the current filters stay as they are.
  if (text.empty()) return;
  const std::string file = FCtx.WorkDir + ModelFileName;
  try {
    // The model takes the way of a project file: it is written as GBK to the temporary file, and
    // the hook loads its filter settings from there. A failed write skips the loading and shows
    // its reason.
    qor::WriteFileAtomic(file, gbk::fromUtf8(text));
    if (FHooks.LoadFilterSettings) FHooks.LoadFilterSettings(file);
  } catch (const std::exception& e) {
    FCtx.Prompt->ShowWarning(e.what());
  }
}
