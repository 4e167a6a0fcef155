// The plug-in library needresidue: the filter "必选余数", on the residue filter of remnant.
#include "unt_ModValFilter.h"
#include "unt_PluginLib.h"

namespace {
class TNeedresidueFilter final : public TModValFilter {
 public:
  TNeedresidueFilter() : TModValFilter(NeedresidueVariant) {}
};
}  // namespace

QOR_PLUGIN_ENTRIES(TNeedresidueFilter, "1.0.1", "vrelk");
