// The plug-in library remnant: the filter "余数个数".
#include "unt_ModValFilter.h"
#include "unt_PluginLib.h"

namespace {
class TRemnantFilter final : public TModValFilter {
 public:
  TRemnantFilter() : TModValFilter(RemnantVariant) {}
};
}  // namespace

QOR_PLUGIN_ENTRIES(TRemnantFilter, "1.0.1", "vrelk");
