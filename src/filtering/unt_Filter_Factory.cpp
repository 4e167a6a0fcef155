#include "unt_Filter_Factory.h"

#include "unt_DllFltInfo.h"
#include "unt_Filter_Registry.h"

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

}  // namespace

TFilter* TFilterFactory::GetFilter(const std::string& aName) {
  const std::string name = qor::LowerAscii(qor::Trim(aName));
  if (TFilter* f = Find(name)) return f;
  std::unique_ptr<TFilter> filter = TFilterRegistry::Create(name);
  if (!filter) {
    const std::string value = Ctx().Ini().ReadString(qorplugin::FilterPluginSection, name, "");
    if (!value.empty()) {
      TDllFltInfo info;
      if (!qorplugin::ParseLine(name, value, info)) throw EPluginListValue(name);
      const std::string lib = qorplugin::LibraryPath(info.FileName);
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
