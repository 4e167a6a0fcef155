// TDllFilter: the plug-in filter the filter set creates for a library file. It loads the
// library when it is made and frees it when it is destroyed.
#pragma once
#include <string>

#include "unt_DllFilter.h"

class TDllFilter : public TDllFilterBase {
 public:
  // Loads at once; a library that cannot be loaded leaves a filter without entry points
  // (the message has been shown), never an exception.
  TDllFilter(const std::string& name, const std::string& libPath, TQorContext& ctx = QorCtx());

  // dlopen of LibPath (a relative path is taken in the program folder); the entry points by
  // their exact names; a new TWrapper handed to SetIIWrapper.
  bool LoadDll() override;
};

// dlopen of a plug-in library (a relative path is taken in the program folder). A library
// that cannot be loaded shows "过滤插件没有成功装入!" and the path, and answers null.
void* LoadPluginLibrary(const std::string& libPath, TQorContext& ctx = QorCtx());
// The entry point of a loaded library by its exact name; null when it is missing.
void* PluginEntry(void* handle, const char* name);

// Makes the filter set create library filters as TDllFilter (TFilterRegistry::SetDllCreator).
// The program calls it once at start.
void InstallPluginHost(TQorContext& ctx = QorCtx());
