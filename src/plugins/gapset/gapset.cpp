// The plug-in library gapset: the filter "间距组合".
#include "unt_CodeDisFilter.h"
#include "unt_PluginLib.h"

QOR_PLUGIN_ENTRIES(TCodeDisFilter, "1.0.1", "vrelk");
