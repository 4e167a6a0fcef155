// TfrmFileBase: a TfrmBase with an open-file and a save-file dialog.
#pragma once
#include <QFileDialog>
#include <string>

#include "BaseForm.h"

class TfrmFileBase : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmFileBase(QWidget* parent = nullptr);

  // Filters are written "description|*.ext|description|*.ext".
  std::string GetOpenFile(const std::string& filter, const std::string& initialDir);
  std::string GetSaveFile(const std::string& filter, const std::string& initialDir, const std::string& fileName,
                          const std::string& defaultExt);

  // The rules applied to the name chosen in the save dialog: a name without "." gets
  // "." and the default extension; an existing file needs the overwrite question
  // answered Yes, else the answer is empty.
  static std::string FinishSaveName(const std::string& chosen, const std::string& defaultExt);
  // "a|*.x|b|*.y" -> "a (*.x);;b (*.y)".
  static QString ToQtFilter(const std::string& filter);

  QFileDialog* fdlgOpen;
  QFileDialog* fdlgSave;
};
