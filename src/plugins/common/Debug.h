// The debug switch of a plug-in library: key DebugOutput of section Settings in the ini
// named after the host's executable, beside it (for the program, <program folder>/qor.ini).
// Read once when the library starts; the file is optional and only read. Nothing depends on
// the switch.
#pragma once
#include <string>

namespace qorplugin {

// Reads the switch for the host executable at exePath: on when the key is exactly 1.
bool ReadDebugSwitch(const std::string& exePath);
// Reads it for the running host (called by the library's start-up).
void InitDebugSwitch();
bool DebugOutput();

}  // namespace qorplugin
