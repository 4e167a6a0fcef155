// Qt's own Chinese texts: the buttons of message boxes and the file and print dialogs that Qt draws itself.
#pragma once

namespace qorui {
// Installs Qt's qtbase_zh_CN translation from Qt's translations folder on the running application, once.
// False when the translation is not installed; Qt's texts then stay English.
bool InstallQtTranslation();
}  // namespace qorui
