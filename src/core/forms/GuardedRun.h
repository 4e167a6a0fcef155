// RunGuarded: what a window's command throws becomes a message box. An exception that left a
// Qt slot would end the program; a command that fails has changed nothing the user needs.
#pragma once
#include <functional>

namespace qorui {
// Runs the command; std::bad_alloc shows the out-of-memory text, any other std::exception
// its own text, as a warning. Answers false when the command threw.
bool RunGuarded(const std::function<void()>& command);
}  // namespace qorui
