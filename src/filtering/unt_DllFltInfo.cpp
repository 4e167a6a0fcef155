/*
 * Converts plug-in descriptions between ini list lines and TDllFltInfo records, and reads such a
 * description from a library itself. ReadList takes lines apart through ParseLine; WriteList puts
 * them together through JoinValue, which shortens the path with StoredFile, and LibraryPath turns
 * that path back into a loadable one. WriteList does not check its texts, so a caller that needs
 * them to survive the round trip must ask IsStorable first.
 */
#include "unt_DllFltInfo.h"

#include <dlfcn.h>

#include <memory>

#include "Unt_InterfaceCall.h"
#include "unt_FileUtil.h"
#include "unt_Filter_Base.h"
#include "unt_Filter_Dll.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

namespace qorplugin {

namespace {
constexpr std::string_view kSeparator = ValueSeparator;

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}
}  // namespace

std::vector<std::string> SplitValue(std::string_view value) {
  std::vector<std::string> parts;
  for (;;) {
    const size_t at = value.find(kSeparator);
    // Without a further separator substr takes the whole rest, so there is at least one part,
    // which ParseLine relies on for parts[0]. "1.0&_&me&_&Com/a.so" gives "1.0", "me" and
    // "Com/a.so".
    parts.emplace_back(value.substr(0, at));
    if (at == std::string_view::npos) return parts;
    value.remove_prefix(at + kSeparator.size());
  }
}

std::string JoinValue(const TDllFltInfo& info) {
  return info.Version + ValueSeparator + info.Author + ValueSeparator + StoredFile(info.FileName);
}

std::string LibraryPath(std::string_view storedFile) {
  std::string lib = qor::NormalizeSlashes(qor::Trim(storedFile));
  // The two texts are joined as they are, so the folder has to end with a slash: "/opt/app/" and
  // "Com/a.so" give "/opt/app/Com/a.so".
  if (lib.empty() || lib.front() != '/') lib = TShareFunc::GetAppDir() + lib;
  return lib;
}

std::string StoredFile(std::string_view file) {
  std::string stored = qor::NormalizeSlashes(std::string(file));
  // Only a path that begins with the program folder is made relative; one that merely
  // contains it somewhere else names another file.
  const std::string appDir = TShareFunc::GetAppDir();
  // The path must be longer than the folder, so the folder itself is not cut down to an empty
  // text.
  if (stored.size() > appDir.size() && stored.compare(0, appDir.size(), appDir) == 0) stored.erase(0, appDir.size());
  return stored;
}

bool ParseLine(const std::string& name, std::string_view value, TDllFltInfo& info) {
  const std::vector<std::string> parts = SplitValue(value);
  // Missing parts become empty and parts after the third are ignored.
  info = TDllFltInfo{name, parts[0], parts.size() > 1 ? parts[1] : std::string(),
                     parts.size() > 2 ? parts[2] : std::string()};
  return parts.size() >= 3;
}

std::vector<TDllFltInfo> ReadList(const TExtIniFile& ini, const std::string& section, bool completeOnly) {
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  std::vector<TDllFltInfo> list;
  list.reserve(keys.size());
  for (const std::string& key : keys) {
    TDllFltInfo info;
    // ParseLine comes first in the condition because it also fills info. The break ends the list,
    // so complete lines after a short one are left out too.
    if (!ParseLine(key, ini.ReadString(section, key, ""), info) && completeOnly) break;
    list.push_back(std::move(info));
  }
  return list;
}

void WriteList(TExtIniFile& ini, const std::string& section, const std::vector<TDllFltInfo>& list) {
  // Erasing first removes plug-ins no longer listed and lets the keys follow the list's order.
  ini.EraseSection(section);
  for (const TDllFltInfo& info : list) {
    const std::string name = qor::Trim(info.Name);
    if (!name.empty()) ini.WriteString(section, name, JoinValue(info));
  }
}

bool IsStorable(const TDllFltInfo& info) {
  if (!TExtIniFile::IsStorableKey(qor::Trim(info.Name)) || HasLineBreak(info.Name)) return false;
  // A character that GBK lacks does not come back the same from the round trip, which reveals it.
  auto keptByFile = [](const std::string& text) { return gbk::toUtf8(gbk::fromUtf8(text)) == text; };
  for (const std::string* text : {&info.Version, &info.Author}) {
    // A text ending in "&_" would lend the separator its first characters: "1.0&_" + "&_&"
    // splits as "1.0" and "_&...".
    const bool endsLikeSeparator = text->size() >= 2 && text->compare(text->size() - 2, 2, "&_") == 0;
    if (HasLineBreak(*text) || text->find(kSeparator) != std::string::npos || endsLikeSeparator || !keptByFile(*text))
      return false;
  }
  // The file is the last part and no separator follows it, so an ending "&_" does no harm here.
  return !HasLineBreak(info.FileName) && info.FileName.find(kSeparator) == std::string::npos &&
         keptByFile(info.FileName);
}

}  // namespace qorplugin

TDllFltInfo GetPluginInfo(const std::string& file, const std::string& nameEntry) {
  struct TUnload {
    void operator()(void* handle) const { ::dlclose(handle); }
  };
  // Read and let go: a probe keeps no library loaded and hands it no callback object.
  std::unique_ptr<void, TUnload> lib(LoadPluginLibrary(file));
  if (!lib) return {};
  TDllFltInfo info;
  try {
    auto text = [&](const std::string& entry) {
      auto f = reinterpret_cast<TPluginTextFunc>(PluginEntry(lib.get(), entry.c_str()));
      const char* t = f ? f() : nullptr;
      // The text belongs to the library, so it is copied into a string before the library is
      // unloaded.
      return t ? gbk::toUtf8(t) : std::string();
    };
    info.Name = text(nameEntry.empty() ? std::string(qorplugin::FilterNameEntry) : nameEntry);
    info.Version = text("GetVersion");
    info.Author = text("GetAuthor");
    // Set last: after an exception the record keeps the fields read so far, but its FileName is
    // empty.
    info.FileName = file;
  } catch (const std::exception&) {
    TShareFunc::ShowInfo("定位应用入口函数失败!\r\n" + file);
  }
  return info;
}
