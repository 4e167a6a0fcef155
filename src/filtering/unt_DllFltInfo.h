// The plug-in lists of the settings (section 过滤插件 for the filter plug-ins, 功能插件 for
// the function plug-ins, same format): one key per plug-in, in list order. The key is the
// name the library reports; the value is "version&_&author&_&library". A library under
// the program folder is stored relative to it ("Com/remnant.so"); any other path as chosen.
// Every reader of the lists (the filter set, the main window's plug-in rows, the plug-in
// manager) goes through this unit, so the format lives in one place.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class TExtIniFile;

// What a library tells about itself, and the file it was read from.
struct TDllFltInfo {
  std::string Name;
  std::string Version;
  std::string Author;
  std::string FileName;

  bool operator==(const TDllFltInfo&) const = default;
};

namespace qorplugin {

inline constexpr char FilterPluginSection[] = "过滤插件";
inline constexpr char FuncPluginSection[] = "功能插件";
inline constexpr char ValueSeparator[] = "&_&";
inline constexpr char FilterNameEntry[] = "GetFilterName";

// The value split at every "&_&" (an empty value is one empty part).
std::vector<std::string> SplitValue(std::string_view value);
// "version&_&author&_&library", the library stored by StoredFile.
std::string JoinValue(const TDllFltInfo& info);

// The library a stored file names: trimmed, "\" read as "/", and a path that does not
// start with "/" taken in the program folder.
std::string LibraryPath(std::string_view storedFile);
// The file as it is stored: "\" as "/", and relative to the program folder when the path
// starts with the program folder's path; otherwise unchanged.
std::string StoredFile(std::string_view file);

// One list line. False when the value has fewer than three parts; the parts it has are
// filled in all the same (the file as stored).
bool ParseLine(const std::string& name, std::string_view value, TDllFltInfo& info);

// The list of a section in its order. completeOnly: the list ends before the first value
// of fewer than three parts (the main window's plug-in rows); otherwise every key is
// listed with the parts its value has.
std::vector<TDllFltInfo> ReadList(const TExtIniFile& ini, const std::string& section, bool completeOnly);
// Erases the section and writes one line per entry whose trimmed name is not empty, in
// the list's order.
void WriteList(TExtIniFile& ini, const std::string& section, const std::vector<TDllFltInfo>& list);

// True when the texts read back from a list line as they are: a name that can be a key (not
// empty after trimming, no "=", no line break, not opening like a section), a version and
// author without "&_&", a line break or a last "&_", and nothing the GBK file cannot hold.
bool IsStorable(const TDllFltInfo& info);

}  // namespace qorplugin

// Loads the library, reads its name (from the entry nameEntry, "GetFilterName" when
// empty), version ("GetVersion") and author ("GetAuthor"), and unloads it again. A library
// that cannot be loaded shows "过滤插件没有成功装入!" and the file, and answers an empty
// record; a missing entry leaves its field empty. The file field is the file as given.
TDllFltInfo GetPluginInfo(const std::string& file, const std::string& nameEntry = qorplugin::FilterNameEntry);
