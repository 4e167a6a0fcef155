/*
 * Loads a Qt translation and keeps it installed as a child of the application object.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qorui {
namespace {
const char* kName = "qtbase_zh_CN";
}

bool InstallQtTranslation() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // The object name marks an earlier installation, so a repeated call adds nothing.
  if (app->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly)) return true;
  auto translator = std::make_unique<QTranslator>();
  translator->setObjectName(kName);
  // Until both steps succeed the unique_ptr owns the translator and deletes it on failure.
  if (!translator->load(kName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get()))
    return false;
  translator.release()->setParent(app);  // lives as long as the application
  return true;
}
}  // namespace qorui
