// The plug-in library hitshare: the filter "超级分布", with the extra entry point SetLotInfo.
#include "unt_HitFBFilter.h"
#include "unt_PluginLib.h"

QOR_PLUGIN_ENTRIES(THitFBFilter, "1.0.0", "vrelk");

QOR_PLUGIN_EXPORT void SetLotInfo(const char* text, int32_t first, int32_t second) {
  try {
    THitFBFilter::SetLotInfo(text ? text : "", first, second);
  } catch (...) {
  }
}
