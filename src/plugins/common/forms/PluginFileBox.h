// The file choice of the plug-in dialogs whose lines name a file: the button
// "添加投注文件路径" (RzBitBtn1) and the drop-down list of files (RzComboBox1, its hint its text).
#pragma once
#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

#include "FileBaseForm.h"

namespace qorplugin {

struct TPluginFileBox {
  QPushButton* RzBitBtn1;
  QComboBox* RzComboBox1;
};

// The button and the list in one row of lay; the button asks dlg for a file.
TPluginFileBox AddPluginFileBox(TfrmFileBase& dlg, QWidget* parent, QBoxLayout* lay);
// Adds file to the list (when evenIfListed, also when it is listed already), then selects
// the last item.
void AddListedFile(QComboBox* box, const QString& file, bool evenIfListed);

}  // namespace qorplugin
