/*
 * Connects plug-in libraries to the filter set. InstallPluginHost registers a creator; each
 * TDllFilter it makes opens its library in the constructor, looks up the entry points and hands
 * the library a wrapper for calling back. The creator must be installed before the set is asked
 * for a library filter.
 */
#include "unt_Filter_Dll.h"

#include <dlfcn.h>

#include "Unt_Wrapper.h"
#include "unt_Filter_Registry.h"
#include "unt_ShareFunc.h"

namespace {

template <class TFunc>
TFunc Entry(void* handle, const char* name) {
  return reinterpret_cast<TFunc>(PluginEntry(handle, name));
}

}  // namespace

TDllFilter::TDllFilter(const std::string& name, const std::string& libPath, TQorContext& ctx)
    : TDllFilterBase(name, libPath, ctx) {
  // A virtual call in a constructor runs this class's LoadDll, not an override further down. The
  // answer is dropped, as a failure has already been shown.
  LoadDll();
}

void* LoadPluginLibrary(const std::string& libPath, TQorContext& ctx) {
  // A bare file name would send dlopen through the system's library folders.
  std::string path = libPath;
  if (path.empty() || path[0] != '/') path = TShareFunc::GetAppDir() + path;
  // RTLD_NOW makes a library with unresolved functions fail here instead of in the middle of a
  // run; RTLD_LOCAL keeps its symbols from serving libraries loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) ctx.Prompt->ShowInfo("过滤插件没有成功装入!\r\n" + libPath);
  return handle;
}

void* PluginEntry(void* handle, const char* name) {
  return dlsym(handle, name);
}

bool TDllFilter::LoadDll() {
  LibHandle = LoadPluginLibrary(LibPath, Ctx());
  if (!LibHandle) return false;
  bool loaded = false;
  try {
    // A missing entry point gives null rather than an exception, so callers must test each pointer
    // before use.
    QorExecute = Entry<TQorExecuteFunc>(LibHandle, "QorExecute");
    QorDebug = Entry<TQorDebugFunc>(LibHandle, "QorDebug");
    QorFltDebug = Entry<TQorFltDebugFunc>(LibHandle, "QorFltDebug");
    QorOpen = Entry<TQorOpenFunc>(LibHandle, "QorOpen");
    QorPrepare = Entry<TQorPrepareFunc>(LibHandle, "QorPrepare");
    GetFilterStr = Entry<TPluginTextFunc>(LibHandle, "GetFilterStr");
    SetFilterStr = Entry<TSetFilterStrFunc>(LibHandle, "SetFilterStr");
    SetIIWrapper = Entry<TSetIIWrapperFunc>(LibHandle, "SetIIWrapper");
    loaded = true;
    if (SetIIWrapper) SetIIWrapper(TWrapper::CreateOwned(Ctx()));
  } catch (...) {
    Ctx().Prompt->ShowInfo("定位应用入口函数失败!\r\n" + LibPath);
  }
  return loaded;
}

void InstallPluginHost(TQorContext& ctx) {
  // The creator keeps a reference to ctx, which must outlive it.
  TFilterRegistry::SetDllCreator([&ctx](const std::string& name, const std::string& libPath) {
    return std::unique_ptr<TFilter>(std::make_unique<TDllFilter>(name, libPath, ctx));
  });
}
