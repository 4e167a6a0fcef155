// TFilterFactory: the filter set that creates filters by name. The program's main window
// owns one; the batch filter builds one per plan file.
#pragma once
#include <string>

#include "unt_Filter_Factory_Base.h"

class TFilterFactory : public TFilterFactoryBase {
 public:
  using TFilterFactoryBase::TFilterFactoryBase;

  // name trimmed and lower-cased; an existing filter of that name is answered. Otherwise,
  // in this order: a built-in kind registered under the name (TFilterRegistry); a plug-in
  // listed under the name in section 过滤插件 of the settings; else a bare TFilter that
  // keeps the name and the condition it is given but raises EAbstractError when prepared.
  // The new filter is appended. A 过滤插件 value of fewer than three parts raises
  // EPluginListValue.
  TFilter* GetFilter(const std::string& name) override;
};

// A value of section 过滤插件 that is not "version&_&author&_&library".
class EPluginListValue : public std::runtime_error {
 public:
  explicit EPluginListValue(const std::string& name) : std::runtime_error("过滤插件设置错误：" + name) {}
};
