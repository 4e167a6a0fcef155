// The test plug-in of the older entry-point set: bin/testplugins/qortestold.so, filter
// "旧式测试过滤", version "1.01". Its Vask entries would drop every bet and refuse every
// condition, so a host that called them would show it.
#include <string>
#include <string_view>

#include "unt_PluginLib.h"

namespace {

struct TOldTestState {
  bool Prepare(const std::string&) { return false; }
  int32_t Execute(std::string_view) { return 1; }
  std::string Debug(std::string_view chip, bool) { return "旧式:" + std::string(chip); }
  void Open(std::string& text) { text = "旧式对话框"; }
};

}  // namespace

QOR_PLUGIN_OLD_ENTRIES(TOldTestState, "旧式测试过滤", "1.01", "vrelk");
