/*
 * Builds the button-and-list row and wires it: a click asks the dialog for a file, AddListedFile
 * selects an item, and the text change refreshes the hint.
 */
#include "PluginFileBox.h"

namespace qorplugin {

TPluginFileBox AddPluginFileBox(TfrmFileBase& dlg, QWidget* parent, QBoxLayout* lay) {
  TPluginFileBox box;
  auto* row = new QHBoxLayout;
  box.RzBitBtn1 = new QPushButton("添加投注文件路径", parent);
  box.RzBitBtn1->setObjectName("RzBitBtn1");
  box.RzComboBox1 = new QComboBox(parent);
  box.RzComboBox1->setObjectName("RzComboBox1");
  // The width follows the 24-character minimum instead of the items, so a long path cannot widen
  // the dialog.
  box.RzComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box.RzComboBox1->setMinimumContentsLength(24);
  row->addWidget(box.RzBitBtn1);
  row->addWidget(box.RzComboBox1, 1);
  lay->addLayout(row);
  QComboBox* files = box.RzComboBox1;
  // A long path does not fit the list: the hint shows it whole.
  QObject::connect(files, &QComboBox::currentTextChanged, files, [files](const QString& t) { files->setToolTip(t); });
  // dlg is captured by reference, so it must stay alive while the button can be clicked.
  QObject::connect(box.RzBitBtn1, &QPushButton::clicked, files, [&dlg, files] {
    const std::string file = dlg.GetOpenFile("文本文件|*.txt|所有文件|*.*", "");
    if (!file.empty()) AddListedFile(files, QString::fromStdString(file), false);
  });
  return box;
}

void AddListedFile(QComboBox* box, const QString& file, bool evenIfListed) {
  if (evenIfListed || box->findText(file) < 0) box->addItem(file);
  box->setCurrentIndex(box->count() - 1);
}

}  // namespace qorplugin
