// The plug-in library oddspoints: the filter "概率积分", on the score filter of pairscore.
#include "unt_PluginLib.h"
#include "unt_ProGradeFilter.h"

namespace {
class TOddspointsFilter final : public TProGradeFilter {
 public:
  TOddspointsFilter() : TProGradeFilter(TGradeVariant::Odds) {}
};
}  // namespace

QOR_PLUGIN_ENTRIES(TOddspointsFilter, "1.0.1", "vrelk");
