#include "unt_Filter_Factory.h"

#include "unt_FileUtil.h"
#include "unt_Filter_Registry.h"
#include "unt_ShareFunc.h"

namespace {

// What the set makes of a name it cannot create: a bare TFilter (its Prepare raises) that
// keeps the plan entry's name, condition and tolerant-row text, so saving loses nothing.
class TMissingFilter : public TFilter, public ICanErrFilter {
 public:
  explicit TMissingFilter(const std::string& name) {
    if (!name.empty()) Name = name;
  }
  const std::string& GetCanErrStr() const override { return FCanErrStr; }
  void SetCanErrStr(const std::string& text) override { FCanErrStr = text; }

 private:
  std::string FCanErrStr;
};

// The library of a 过滤插件 value "version&_&author&_&library"; a relative path is taken
// in the program folder.
std::string PluginLibrary(const std::string& name, const std::string& value) {
  std::string text;
  for (size_t i = 0; i < value.size();) {
    if (value.compare(i, 3, "&_&") == 0) {
      text += "\r\n";
      i += 3;
    } else {
      text += value[i++];
    }
  }
  std::vector<std::string> parts = qor::SplitLines(text);
  if (parts.size() < 3) throw EPluginListValue(name);
  std::string lib = qor::NormalizeSlashes(qor::Trim(parts[2]));
  if (lib.empty() || lib[0] != '/') lib = TShareFunc::GetAppDir() + lib;
  return lib;
}

}  // namespace

TFilter* TFilterFactory::GetFilter(const std::string& aName) {
  const std::string name = qor::LowerAscii(qor::Trim(aName));
  if (TFilter* f = Find(name)) return f;
  std::unique_ptr<TFilter> filter = TFilterRegistry::Create(name);
  if (!filter) {
    const std::string value = Ctx().Ini().ReadString("过滤插件", name, "");
    if (!value.empty()) {
      const std::string lib = PluginLibrary(name, value);
      try {
        filter = TFilterRegistry::CreateDll(name, lib);
      } catch (const std::exception&) {
        filter.reset();
      }
    }
  }
  if (!filter) filter = std::make_unique<TMissingFilter>(name);
  return Add(std::move(filter));
}
