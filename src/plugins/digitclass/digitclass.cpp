// The plug-in library digitclass: the filter "号码组合".
#include "unt_DigitclassFilter.h"
#include "unt_PluginLib.h"

QOR_PLUGIN_ENTRIES(TDigitclassFilter, "1.0.1", "vrelk");
