// The plug-in library tiphits: the filter "分布概率" through the older entry-point set. The
// program's host binds none of the Vask names, so inside the program it passes every bet.
#include "unt_PluginLib.h"
#include "unt_Tiphits.h"

QOR_PLUGIN_OLD_ENTRIES(TTiphitsState, "分布概率", "1.01", "vrelk");
