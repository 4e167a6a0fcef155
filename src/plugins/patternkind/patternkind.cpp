// The plug-in library patternkind: the filter "超级码型".
#include "unt_PatternkindFilter.h"
#include "unt_PluginLib.h"

QOR_PLUGIN_ENTRIES(TPatternkindFilter, "1.0.1", "vrelk");
