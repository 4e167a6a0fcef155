/*
 * Edits a list of plug-in rows held in memory. Load replaces the rows from the ini, the edits
 * change only FRows, and nothing reaches the ini until Save. Add reports refusals through the
 * prompt, while deleting and moving just answer false.
 */
#include "unt_DllFltList.h"

#include <utility>

#include "unt_Filter_Base.h"
#include "unt_Interfaces.h"
#include "unt_ShareFunc.h"

TPluginKind PluginKind(int /*kind*/) {
  return {qorplugin::FilterNameEntry, "过滤插件(*.so)|*.so", qorplugin::FilterPluginSection,
          TShareFunc::GetAppDir() + "Com/"};
}

void TDllFltList::Load(const TExtIniFile& ini, const std::string& section) {
  FRows = qorplugin::ReadList(ini, section, false);
}

void TDllFltList::Save(TExtIniFile& ini, const std::string& section) const {
  qorplugin::WriteList(ini, section, FRows);
}

std::string TDllFltList::DuplicateText(const std::string& name) {
  return "过滤插件“" + name + "”已经在列表中，不能重复添加！";
}

TDllFltList::TAddResult TDllFltList::Add(const TDllFltInfo& info, IUserPrompt& prompt) {
  if (qor::Trim(info.Name).empty() || !qorplugin::IsStorable(info)) {
    prompt.ShowInfo(NotAPluginText);
    return TAddResult::NotPlugin;
  }
  TDllFltInfo row = info;
  row.Name = qor::Trim(info.Name);
  // The lookup trims both names but respects case, so " Abc " matches "Abc" and "abc" does not.
  // The stored name is already trimmed, so the warning shows it without the blanks.
  if (IndexOf(row.Name) >= 0) {
    prompt.ShowWarning(DuplicateText(row.Name));
    return TAddResult::Duplicate;
  }
  FRows.push_back(std::move(row));
  return TAddResult::Added;
}

bool TDllFltList::Delete(int row) {
  if (!Valid(row)) return false;
  FRows.erase(FRows.begin() + row);
  return true;
}

bool TDllFltList::MoveUp(int row) {
  if (!Valid(row) || row == 0) return false;
  std::swap(FRows[row], FRows[row - 1]);
  return true;
}

bool TDllFltList::MoveDown(int row) {
  // The last row has nothing below it to swap with: of 3 rows, row 2 gives 2 + 1 >= 3 and is
  // refused.
  if (!Valid(row) || row + 1 >= Count()) return false;
  std::swap(FRows[row], FRows[row + 1]);
  return true;
}

int TDllFltList::IndexOf(const std::string& name) const {
  const std::string key = qor::Trim(name);
  for (int i = 0; i < Count(); ++i)
    if (qor::Trim(FRows[i].Name) == key) return i;
  return -1;
}
