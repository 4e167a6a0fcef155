// A plug-in library of Com/ loaded by path for the plug-in tests, its entry points called by
// name as the host calls them.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "LibSupFltBaseForm.h"
#include "unt_Filter_Dll.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

// A child of a dialog by its name; a failure when there is none.
template <class T>
T* Child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

class TLib {
 public:
  explicit TLib(const char* name) : FHandle(LoadPluginLibrary(TShareFunc::GetAppDir() + "Com/" + name + ".so")) {}
  ~TLib() {
    if (FHandle) dlclose(FHandle);
  }
  TLib(const TLib&) = delete;
  TLib& operator=(const TLib&) = delete;
  bool Loaded() const { return FHandle != nullptr; }
  void* Handle() const { return FHandle; }
  template <class T>
  T Entry(const char* name) const {
    return reinterpret_cast<T>(PluginEntry(FHandle, name));
  }
  // A text entry's answer in UTF-8; "<missing>" when the library lacks it.
  std::string Answer(const char* entry) const {
    auto fn = Entry<TPluginTextFunc>(entry);
    return fn ? gbk::toUtf8(fn()) : "<missing>";
  }
  void SetWrapper(ICallWrapper* w) { Entry<TSetIIWrapperFunc>("SetIIWrapper")(w); }
  void SetText(const std::string& text) { Entry<TSetFilterStrFunc>("SetFilterStr")(gbk::fromUtf8(text).c_str()); }
  std::string Text() { return gbk::toUtf8(Entry<TPluginTextFunc>("GetFilterStr")()); }
  // QorOpen while drive works on the dialog; the dialog is closed afterwards if drive left it open.
  int32_t Open(const std::function<void(TfrmLibSupFltBase&)>& drive) {
    QTimer::singleShot(0, [drive] {
      auto* dlg = qobject_cast<TfrmLibSupFltBase*>(QApplication::activeModalWidget());
      EXPECT_NE(dlg, nullptr);
      if (!dlg) return;
      drive(*dlg);
      if (dlg->isVisible()) dlg->reject();
    });
    return Entry<TQorOpenFunc>("QorOpen")(0);
  }
  int32_t Prepare() { return Entry<TQorPrepareFunc>("QorPrepare")(); }
  int32_t Execute(const char* chip) { return Entry<TQorExecuteFunc>("QorExecute")(chip); }

 private:
  void* FHandle;
};
