// The plug-in library totalset: the filter "和值组合".
#include "unt_PluginLib.h"
#include "unt_TotalsetFilter.h"

QOR_PLUGIN_ENTRIES(TTotalsetFilter, "1.0.1", "totalset开发组");
