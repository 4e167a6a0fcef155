// What the built-in kinds' dialogs share: the Setup of a kind as its dialog runs it, and the
// import of lines from a file into a dialog's list.
#pragma once
#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "KindFormUtil.h"
#include "SupFltBaseForm.h"
#include "WaitCursor.h"
#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

namespace qorui {
// The dialog over the filter's text, captioned with the filter's name; on OK the new text is
// stored and the answer is true.
template <class TDialog>
bool RunKindDialog(TFilter& filter) {
  TDialog dlg(QApplication::activeWindow());
  dlg.setWindowTitle(QString::fromStdString(filter.Name));
  dlg.LoadCondition(filter.FilterStr);
  dlg.exec();
  if (dlg.Cancelled) return false;
  filter.FilterStr = dlg.GetCondition();
  return true;
}

// The folder the import dialogs start in (DefaultChipDir; a relative one lies in the data folder).
inline std::string DefaultChipFolder() {
  const TQorContext& ctx = QorCtx();
  std::string dir = ctx.WorkFiles.UserDir;
  if (!dir.empty() && dir.front() != '/') dir = ctx.WorkDir + dir;
  return dir;
}

// Puts w right after anchor in the layout of the dialog page that holds anchor.
inline void InsertAfter(QWidget* page, QWidget* anchor, QWidget* w) {
  if (QBoxLayout* box = qorkind::LayoutOf(page->layout(), anchor)) box->insertWidget(box->indexOf(anchor) + 1, w);
}

// Asks for a file and appends the lines load(file) answers to the list, the last one selected,
// under the wait cursor. A file that cannot be read shows the reader's message and adds nothing.
template <class TLoad>
void ImportLines(TfrmSupFltBase& dlg, const std::string& filter, TLoad&& load) {
  const std::string file = dlg.GetOpenFile(filter, DefaultChipFolder());
  if (file.empty()) return;
  std::vector<std::string> lines;
  try {
    const TWaitCursor wait;
    lines = load(file);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
    return;
  }
  if (lines.empty()) return;
  dlg.Lines.insert(dlg.Lines.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  dlg.RefreshList(static_cast<int>(dlg.Lines.size()) - 1);
}
}  // namespace qorui
