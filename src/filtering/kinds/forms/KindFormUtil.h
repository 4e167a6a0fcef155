// Small pieces the kinds' dialogs share: filling and selecting combo boxes from code (without
// the user's handlers), finding a control's layout, and "全部 =>" over a list of conditions.
#pragma once
#include <QBoxLayout>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <string>
#include <string_view>

#include "SupFltBaseForm.h"

namespace qorkind {

inline QString FromStd(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Selects the item of that text, none when it is not an item.
inline void SelectText(QComboBox* box, const std::string& text) {
  const QSignalBlocker block(box);
  box->setCurrentIndex(box->findText(QString::fromStdString(text)));
}

// Items "0" to itemMax, selected selected.
inline void FillNumbers(QComboBox* box, int itemMax, int selected) {
  const QSignalBlocker block(box);
  box->clear();
  for (int i = 0; i <= itemMax; ++i) box->addItem(QString::number(i));
  box->setCurrentIndex(selected);
}

// A new box of the items "0" to itemMax, selected selected.
inline QComboBox* NewNumberBox(QWidget* parent, const char* name, int itemMax, int selected) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  FillNumbers(box, itemMax, selected);
  return box;
}

template <class TNames>
void FillNames(QComboBox* box, const TNames& names) {
  const QSignalBlocker block(box);
  box->clear();
  for (const auto& name : names) box->addItem(FromStd(name));
  box->setCurrentIndex(0);
}

// The layout under root that holds w directly.
inline QBoxLayout* LayoutOf(QLayout* root, QWidget* w) {
  if (!root) return nullptr;
  if (root->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(root);
  for (int i = 0; i < root->count(); ++i)
    if (QBoxLayout* found = LayoutOf(root->itemAt(i)->layout(), w)) return found;
  return nullptr;
}

// "全部 =>": every item of box selected in turn (no handler runs), the dialog's line built and
// appended when not yet in the list; then the last line is selected.
inline void AddEveryItem(TfrmSupFltBase& dlg, QComboBox* box) {
  for (int i = 0; i < box->count(); ++i) {
    {
      const QSignalBlocker block(box);
      box->setCurrentIndex(i);
    }
    const std::string line = dlg.BuildItem();
    if (line.empty()) continue;
    if (std::find(dlg.Lines.begin(), dlg.Lines.end(), line) == dlg.Lines.end()) dlg.Lines.push_back(line);
  }
  dlg.RefreshList(static_cast<int>(dlg.Lines.size()) - 1);
  dlg.btnReplace->setEnabled(dlg.SelectedIndex() >= 0);
}

}  // namespace qorkind
