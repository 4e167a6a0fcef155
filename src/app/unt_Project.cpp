/*
 * Moves bet and filter settings between the main window, the generator, the filter set and an
 * ini-style file. A load checks the file, reads it into the generator or filter set and then has
 * the window show it. A save reads the window's bet settings before WriteFile runs, but its filter
 * pages inside the write step. The saves share WriteFile, where a callback fills a temporary file
 * that replaces the target only when the callback answers true. Every load and save clears
 * FErrorText first, and a false answer leaves its reason there.
 */
#include "unt_Project.h"

#include <filesystem>
#include <stdexcept>

#include "unt_FileUtil.h"
#include "unt_IniFile.h"

namespace fs = std::filesystem;

namespace {
// Whether the file on disk has a section with at least one key.
bool HasKeys(const std::string& file, const char* section) {
  TExtIniFile ini(file);
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  return !keys.empty();
}

// The error_code form does not throw, so a path that cannot be examined answers false, as a
// missing file or a folder does.
bool IsFile(const std::string& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}
}  // namespace

TProjectFiles::TProjectFiles(TQorContext& ctx, IProjectWindow& window, TChipBase& chip, TFilterFactoryBase& filterSet)
    : FCtx(ctx), FWindow(window), FChip(chip), FFilterSet(filterSet) {}

bool TProjectFiles::Fail(const std::string& text) {
  FErrorText = text;
  return false;
}

template <class TWrite>
bool TProjectFiles::WriteFile(const std::string& file, bool keepOther, TWrite write) {
  const fs::path target(file);
  const fs::path temp = qor::TempPathBeside(target);
  std::error_code ec;
  try {
    // The writers replace their own sections, so starting from a copy is what keeps the others.
    // Without an existing target the writer starts from nothing.
    if (keepOther && IsFile(file)) fs::copy_file(target, temp, fs::copy_options::overwrite_existing);
    if (!write(temp.string())) {
      fs::remove(temp, ec);
      return false;
    }
    // A writer that put nothing on disk would leave no file to rename, so an empty one is made.
    if (!IsFile(temp.string())) qor::WriteFileAtomic(temp, {});
    // On disk before the rename, as every atomic write (a kept copy may be all it holds).
    if (qor::CommitTempFile(temp, target)) throw std::runtime_error("无法写入文件：" + file);
    return true;
  } catch (const std::exception& e) {
    // With ec the cleanup cannot throw and hide the error being reported.
    fs::remove(temp, ec);
    return Fail(e.what());
  }
}

void TProjectFiles::WriteChip(const std::string& file) {
  FChip.SaveToFile(file);
}

bool TProjectFiles::WriteFilters(const std::string& file) {
  {
    // Filters of an earlier save must not outlive this one.
    TExtIniFile ini(file);
    // The inner scope ends this ini object before SaveToFile works on the same path.
    ini.EraseSection(FilterSection);
    ini.EraseSection(ToleranceSection);
  }
  const TFilterPages pages = FWindow.ReadFilterPages();
  CollectFilters(FFilterSet, pages);
  FFilterSet.SetTotalErr(pages.TotalErr, pages.TotalErrMin, pages.TotalErrMax);
  if (!FFilterSet.SaveToFile(file)) return Fail(FFilterSet.ErrorText());
  return true;
}

bool TProjectFiles::ReadWindowChip() {
  try {
    if (FWindow.ReadChipSettings(FChip)) return true;
    return Fail(FChip.ErrorText.empty() ? std::string(ChipErrorSettings) : FChip.ErrorText);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

bool TProjectFiles::LoadChipSettings(const std::string& file) {
  FErrorText.clear();
  try {
    if (!IsFile(file)) return Fail("文件不存在：" + file);
    // Refused before LoadFromFile, so the generator keeps its present settings when the file has
    // none.
    if (!HasKeys(file, ChipSection)) return Fail("文件中没有投注设置：" + file);
    FChip.LoadFromFile(file);
    FWindow.ShowChipSettings(FChip);
    return true;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

bool TProjectFiles::SaveChipSettings(const std::string& file) {
  FErrorText.clear();
  if (!ReadWindowChip()) return false;
  return WriteFile(file, true, [this](const std::string& path) {
    WriteChip(path);
    return true;
  });
}

bool TProjectFiles::LoadFilterSettings(const std::string& file) {
  FErrorText.clear();
  try {
    if (!IsFile(file)) return Fail("文件不存在：" + file);
    // One of the two sections is enough: a file with tolerances but no filters still loads.
    if (!HasKeys(file, FilterSection) && !HasKeys(file, ToleranceSection)) return Fail("文件中没有过滤设置：" + file);
    if (!FFilterSet.LoadFromFile(file)) return Fail(FFilterSet.ErrorText());
    // The window's present pages are the starting point; the free function ShowFilterPages puts
    // the set into them, and the window's method of that name displays them.
    TFilterPages pages = FWindow.ReadFilterPages();
    ShowFilterPages(FFilterSet, pages);
    FWindow.ShowFilterPages(pages);
    return true;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

bool TProjectFiles::SaveFilterSettings(const std::string& file, bool replaceFile) {
  FErrorText.clear();
  return WriteFile(file, !replaceFile, [this](const std::string& path) { return WriteFilters(path); });
}

bool TProjectFiles::LoadProject(const std::string& file) {
  FErrorText.clear();
  if (!IsFile(file)) return Fail("文件不存在：" + file);
  // The filter load clears FErrorText again, but it runs only after a successful bet load, so the
  // text of the half that failed survives.
  const bool ok = LoadChipSettings(file) && LoadFilterSettings(file);
  if (ok) FCtx.ProjModified = false;
  return ok;
}

bool TProjectFiles::SaveProject(const std::string& file) {
  FErrorText.clear();
  if (!ReadWindowChip()) return false;
  return WriteFile(file, false, [this](const std::string& path) {
    WriteChip(path);
    return WriteFilters(path);
  });
}

bool TProjectFiles::SaveLastProject(const std::string& file) {
  FErrorText.clear();
  bool accepted = false;
  try {
    // ReadWindowChip is not used here because a refusal is no failure at close; the raw settings
    // are taken instead.
    accepted = FWindow.ReadChipSettings(FChip);
  } catch (const std::exception& e) {
    FErrorText = e.what();
  }
  if (!accepted) {
    // The settings as the window holds them, unchecked: the next start shows them again.
    const TChipSettingsInput input = FWindow.ChipSettingsInput();
    FChip.Issue = input.Issue;
    FChip.Compound = input.ChipText;
    FChip.Mode = input.ModeName;
    if (input.ModeName != "全排列") FChip.Settings = input.ModeSettings;
  }
  return WriteFile(file, false, [this](const std::string& path) {
    WriteChip(path);
    try {
      // The answer is ignored on purpose: when the filters fail, the file is still committed, so
      // true can come with a non-empty ErrorText.
      WriteFilters(path);
    } catch (const std::exception& e) {
      FErrorText = e.what();  // the bet settings are kept all the same
    }
    return true;
  });
}
