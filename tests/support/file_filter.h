// Whether an open dialog's filter ("description|*.a;*.b|description|*.c") lists a file: some
// item's pattern matches the file's name, letter case aside as the file dialog has it.
#pragma once
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

inline bool FilterLists(const std::string& filter, const std::string& path) {
  const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
  const QStringList parts = QString::fromStdString(filter).split('|');
  for (int i = 1; i < parts.size(); i += 2)
    for (const QString& pattern : parts[i].split(';', Qt::SkipEmptyParts)) {
      const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                  QRegularExpression::CaseInsensitiveOption);
      if (re.match(name).hasMatch()) return true;
    }
  return false;
}
