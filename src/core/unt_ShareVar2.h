// Start-up of the settings: the work folder, the settings object on qor.ini and the
// three values this layer owns. Called once from main after the application object exists.
#pragma once
#include "unt_LotteryVar.h"

// Answers false when the settings file could not be created or read; the message
// "INI创建出现异常!代码位置usv2119!" has then been shown and ctx.SysIni is an in-memory object.
bool InitShareVar2(TQorContext& ctx);

inline constexpr const char* IniErrorText = "INI创建出现异常!代码位置usv2119!";
