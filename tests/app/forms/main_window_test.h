// The data folder of a main-window test: a settings file that loads no last project, and the
// plug-in host with one row of the contract test plug-in.
#pragma once
#include <memory>

#include "qor_test.h"
#include "unt_Filter_Dll.h"
#include "unt_IniFile.h"

class MainWindowTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
    QorCtx().Ini().WriteString("SYSTEM", "AutoLoadProj", "0");
    InstallPluginHost();
    QorCtx().Ini().WriteString("过滤插件", "插件测试过滤", "1.0.1&_&Qor测试&_&testplugins/qortestflt.so");
  }
};
