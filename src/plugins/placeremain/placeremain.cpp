// The plug-in library placeremain: the filter "定位余数".
#include "unt_PlaceremainFilter.h"
#include "unt_PluginLib.h"

QOR_PLUGIN_ENTRIES(TPlaceremainFilter, "1.0.1", "vrelk");
