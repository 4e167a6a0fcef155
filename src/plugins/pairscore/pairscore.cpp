// The plug-in library pairscore: the filter "二码积分".
#include "unt_PluginLib.h"
#include "unt_ProGradeFilter.h"

namespace {
class TPairscoreFilter final : public TProGradeFilter {
 public:
  TPairscoreFilter() : TProGradeFilter(TGradeVariant::Pair) {}
};
}  // namespace

QOR_PLUGIN_ENTRIES(TPairscoreFilter, "1.0.1", "vrelk");
