// The host windows behind the plug-ins' callback interface (TWrapperWindows). The program
// installs them once at start, after InstallPluginHost; windows that later parts build
// join InstallWrapperWindows as they arrive.
#pragma once
#include <optional>
#include <string>

class TdmLottery;

// The draw window "彩票数据维护" as a picker ("确 定" shown), modal: the chosen draw's
// result on OK, nothing on cancel. dm null: the program's data module.
std::optional<std::string> PickLotteryData(TdmLottery* dm = nullptr);

// Fills WrapperWindows() with the windows that exist (the draw picker, the history-condition
// generator of the plug-ins), and the filter dialogs' services that those windows provide.
void InstallWrapperWindows();
