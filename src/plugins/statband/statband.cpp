// The plug-in library statband: the filter "限位取值".
#include "unt_PluginLib.h"
#include "unt_StatbandFilter.h"

QOR_PLUGIN_ENTRIES(TStatbandFilter, "1.0.1", "vrelk");
