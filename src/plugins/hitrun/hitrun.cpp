// The plug-in library hitrun: the filter "连续命中".
#include "unt_HitrunFilter.h"
#include "unt_PluginLib.h"

QOR_PLUGIN_ENTRIES(THitrunFilter, "1.0.1", "vrelk");
