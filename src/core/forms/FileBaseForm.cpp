/*
 * Asks the user for a file to open or save through two file dialogs that are built once and reused
 * for each request. Both requests first turn the "description|pattern" filter into Qt's form, and
 * both return an empty string when the user cancels. The save request then sends the chosen name
 * through the extension and overwrite rules, which are static and so need no dialog object.
 */
#include "FileBaseForm.h"

#include <QStringList>
#include <filesystem>

#include "unt_ShareFunc.h"

TfrmFileBase::TfrmFileBase(QWidget* parent) : TfrmBase(parent) {
  fdlgOpen = new QFileDialog(this);
  fdlgOpen->setObjectName("fdlgOpen");
  fdlgOpen->setAcceptMode(QFileDialog::AcceptOpen);
  fdlgOpen->setFileMode(QFileDialog::ExistingFile);
  fdlgSave = new QFileDialog(this);
  fdlgSave->setObjectName("fdlgSave");
  fdlgSave->setAcceptMode(QFileDialog::AcceptSave);
  // The overwrite question is the program's own.
  fdlgSave->setOption(QFileDialog::DontConfirmOverwrite, true);
}

QString TfrmFileBase::ToQtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    // Qt separates patterns by spaces: "Text|*.txt;*.dat" becomes "Text (*.txt *.dat)".
    patterns.replace(';', ' ');
    out << QString("%1 (%2)").arg(parts[i], patterns);
  }
  // An odd count leaves a last part without a pattern; it is passed on as it stands.
  if (parts.size() % 2 == 1 && !parts.last().isEmpty()) out << parts.last();
  return out.join(";;");
}

std::string TfrmFileBase::GetOpenFile(const std::string& filter, const std::string& initialDir) {
  fdlgOpen->setNameFilter(ToQtFilter(filter));
  if (!initialDir.empty()) fdlgOpen->setDirectory(QString::fromStdString(initialDir));
  if (fdlgOpen->exec() != QDialog::Accepted || fdlgOpen->selectedFiles().isEmpty()) return {};
  return fdlgOpen->selectedFiles().first().toStdString();
}

std::string TfrmFileBase::FinishSaveName(const std::string& chosen, const std::string& defaultExt) {
  if (chosen.empty()) return {};
  std::string name = chosen;
  // Only the last path component is tested, so "/a.b/draws" with "txt" still becomes
  // "/a.b/draws.txt".
  std::string base = std::filesystem::path(name).filename().string();
  if (base.find('.') == std::string::npos && !defaultExt.empty()) name += "." + defaultExt;
  std::error_code ec;
  // Tested after the extension is added, so the question concerns the name that is returned.
  if (std::filesystem::exists(name, ec)) {
    if (TShareFunc::ShowQuestion("该文件已经存在,确实要覆盖吗？\r\n" + name, mbYes | mbNo, mbNo) != mbYes) return {};
  }
  return name;
}

std::string TfrmFileBase::GetSaveFile(const std::string& filter, const std::string& initialDir,
                                      const std::string& fileName, const std::string& defaultExt) {
  fdlgSave->setNameFilter(ToQtFilter(filter));
  fdlgSave->selectFile(QString::fromStdString(fileName));
  fdlgSave->setDefaultSuffix(QString());  // the extension rule is applied by FinishSaveName
  if (!initialDir.empty()) fdlgSave->setDirectory(QString::fromStdString(initialDir));
  if (fdlgSave->exec() != QDialog::Accepted || fdlgSave->selectedFiles().isEmpty()) return {};
  return FinishSaveName(fdlgSave->selectedFiles().first().toStdString(), defaultExt);
}
