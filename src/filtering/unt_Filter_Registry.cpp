/*
 * Maps filter names to creator functions and holds one further creator for library filters, all in
 * a single process-wide record behind one mutex. Registration fills the record, and Create and
 * CreateDll later copy a creator out under the lock and run it after the lock is released.
 */
#include "unt_Filter_Registry.h"

#include <map>
#include <mutex>

namespace {

// Function-local, so kinds registering from other units' static initialisers find it built.
struct TRegistryData {
  std::mutex Lock;
  // The ordered map is what makes Names come out sorted.
  std::map<std::string, TFilterRegistry::TCreator, std::less<>> Kinds;
  TFilterRegistry::TDllCreator Dll;
};

TRegistryData& Data() {
  static TRegistryData data;
  return data;
}

}  // namespace

bool TFilterRegistry::Register(const std::string& name, TCreator creator) {
  auto& d = Data();
  std::lock_guard<std::mutex> guard(d.Lock);
  auto [it, inserted] = d.Kinds.insert_or_assign(name, std::move(creator));
  return inserted;
}

bool TFilterRegistry::Unregister(const std::string& name) {
  auto& d = Data();
  std::lock_guard<std::mutex> guard(d.Lock);
  return d.Kinds.erase(name) > 0;
}

bool TFilterRegistry::Contains(const std::string& name) {
  auto& d = Data();
  std::lock_guard<std::mutex> guard(d.Lock);
  return d.Kinds.count(name) > 0;
}

std::unique_ptr<TFilter> TFilterRegistry::Create(const std::string& name) {
  TCreator creator;
  {
    auto& d = Data();
    std::lock_guard<std::mutex> guard(d.Lock);
    auto it = d.Kinds.find(name);
    if (it == d.Kinds.end()) return nullptr;
    // Copied so the call below runs unlocked; a creator that used the registry itself would
    // otherwise lock this non-recursive mutex twice.
    creator = it->second;
  }
  // An empty creator answers null, just like an unknown name.
  return creator ? creator() : nullptr;
}

std::vector<std::string> TFilterRegistry::Names() {
  auto& d = Data();
  std::lock_guard<std::mutex> guard(d.Lock);
  std::vector<std::string> names;
  for (const auto& kv : d.Kinds) names.push_back(kv.first);
  return names;
}

void TFilterRegistry::SetDllCreator(TDllCreator creator) {
  auto& d = Data();
  std::lock_guard<std::mutex> guard(d.Lock);
  d.Dll = std::move(creator);
}

bool TFilterRegistry::HasDllCreator() {
  auto& d = Data();
  std::lock_guard<std::mutex> guard(d.Lock);
  return static_cast<bool>(d.Dll);
}

std::unique_ptr<TFilter> TFilterRegistry::CreateDll(const std::string& name, const std::string& libPath) {
  TDllCreator creator;
  {
    auto& d = Data();
    std::lock_guard<std::mutex> guard(d.Lock);
    creator = d.Dll;
  }
  if (!creator) throw ENoPluginHost();
  std::unique_ptr<TFilter> filter = creator(name, libPath);
  // A host creator that answers null raises the same exception as a missing host, so callers never
  // receive null.
  if (!filter) throw ENoPluginHost();
  return filter;
}
