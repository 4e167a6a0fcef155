/*
 * Builds one row of two radio buttons under the same parent, so Qt's auto-exclusivity lets
 * checking one clear the other.
 */
#include "PluginDialog.h"

namespace qorplugin {

QHBoxLayout* NewKeepDelRow(QWidget* parent, QRadioButton*& keep, QRadioButton*& del) {
  auto* row = new QHBoxLayout;
  keep = new QRadioButton("保留", parent);
  keep->setObjectName("rdbKeep");
  keep->setChecked(true);
  del = new QRadioButton("滤除　符合条件的投注", parent);
  del->setObjectName("rdbDel");
  row->addWidget(keep);
  row->addWidget(del);
  row->addStretch();
  return row;
}

}  // namespace qorplugin
