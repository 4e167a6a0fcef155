// The plug-in manager's list: the rows of a plug-in section as the manager edits them
// (add, delete, move) before "确定" writes them back. No Qt here.
#pragma once
#include <string>
#include <vector>

#include "unt_DllFltInfo.h"

class IUserPrompt;
class TExtIniFile;

// What the manager's kind selects.
struct TPluginKind {
  std::string NameEntry;   // the library entry that answers the name
  std::string FileFilter;  // the open dialog's filter, "description|*.ext"
  std::string Section;     // the settings section of the list
  std::string Folder;      // where the open dialog starts
};

// Kind 0, the filter plug-ins, is the one kind the manager edits; any other kind answers
// the same.
TPluginKind PluginKind(int kind);

inline constexpr char NotAPluginText[] = "对不起，您所选择的不是正确的过滤插件文件！";

class TDllFltList {
 public:
  enum class TAddResult { Added, NotPlugin, Duplicate };

  // The section's keys in order, each with the parts of its value (the file as stored).
  void Load(const TExtIniFile& ini, const std::string& section);
  // Rewrites the section in row order.
  void Save(TExtIniFile& ini, const std::string& section) const;

  // Adds a library's record as the last row. A record without a name, or with texts that
  // cannot be stored as a list line, shows NotAPluginText; a name already listed is
  // warned about and not added, so the earlier row is kept.
  TAddResult Add(const TDllFltInfo& info, IUserPrompt& prompt);
  // Row indexes count from 0; out-of-range rows change nothing and answer false.
  bool Delete(int row);
  bool MoveUp(int row);
  bool MoveDown(int row);
  int IndexOf(const std::string& name) const;

  const std::vector<TDllFltInfo>& Rows() const { return FRows; }
  int Count() const { return static_cast<int>(FRows.size()); }

  // The full path of a row's library, as the manager shows it.
  static std::string DisplayFile(const TDllFltInfo& row) { return qorplugin::LibraryPath(row.FileName); }
  static std::string DuplicateText(const std::string& name);

 private:
  bool Valid(int row) const { return row >= 0 && row < Count(); }
  std::vector<TDllFltInfo> FRows;
};
