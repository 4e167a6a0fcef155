// The test plug-in of the current entry-point set: bin/testplugins/qortestflt.so, filter
// "插件测试过滤", version "1.0.1", author "Qor测试". Besides the entry points it exports a few
// probes for the tests (QorTest...).
#include "unt_PluginLib.h"
#include "unt_TestFilter.h"

QOR_PLUGIN_ENTRIES(TTestFilter, "1.0.1", "Qor测试");

// Filter objects made since this load.
QOR_PLUGIN_EXPORT int32_t QorTestCreated() {
  return TTestFilter::Created;
}
// Called for every filter object freed, also at unload.
QOR_PLUGIN_EXPORT void QorTestSetFreedObserver(void (*observer)()) {
  TTestFilter::FreedObserver = observer;
}
// The callback interface the filter object holds.
QOR_PLUGIN_EXPORT ICallWrapper* QorTestWrapper() {
  return QorPluginLib.Filter() ? QorPluginLib.Filter()->Wrapper.Get() : nullptr;
}
// The condition text as it last arrived (GBK).
QOR_PLUGIN_EXPORT const char* QorTestRawFilterStr() {
  return QorPluginLib.RawFilterStr().c_str();
}
// Parsed forms the library keeps.
QOR_PLUGIN_EXPORT int32_t QorTestFormCount() {
  return static_cast<int32_t>(QorPluginLib.Forms().Count());
}
// The debug switch as the library read it at start.
QOR_PLUGIN_EXPORT int32_t QorTestDebugOutput() {
  return qorplugin::DebugOutput() ? 1 : 0;
}
