// Project files of the main window (*.chp; bet or filter settings alone use the same
// format): section 投注 holds the bet settings (TChipBase), sections 过滤 and 容错 the filter
// settings (TFilterFactoryBase). LastProj.tmp in the work folder is a project written at
// close and read at start.
//
// Every save writes a temporary file beside the target and renames it over the target, so
// a refused or failed save leaves the old file as it was. A file that cannot be read as
// what is asked for answers false with ErrorText; nothing raises.
#pragma once
#include <string>

#include "unt_Chip_Base.h"
#include "unt_FilterRun.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_LotteryVar.h"

inline constexpr const char* ChipSection = "投注";
inline constexpr const char* FilterSection = "过滤";
inline constexpr const char* ToleranceSection = "容错";

// What project files need of the main window.
class IProjectWindow {
 public:
  // The window's bet settings as controls hold them.
  virtual TChipSettingsInput ChipSettingsInput() = 0;
  // The window's ReadChipSettings: the settings into the generator; false when refused.
  virtual bool ReadChipSettings(TChipBase& chip) = 0;
  // The reverse, after bet settings were loaded into the generator.
  virtual void ShowChipSettings(const TChipBase& chip) = 0;
  // The filter pages as CollectFilters reads them, and shown back after a load.
  virtual TFilterPages ReadFilterPages() = 0;
  virtual void ShowFilterPages(const TFilterPages& pages) = 0;

 protected:
  ~IProjectWindow() = default;
};

class TProjectFiles {
 public:
  TProjectFiles(TQorContext& ctx, IProjectWindow& window, TChipBase& chip, TFilterFactoryBase& filterSet);

  // Section 投注 into the generator, then shown by the window.
  bool LoadChipSettings(const std::string& file);
  // The window's bet settings into the file's section 投注; other sections of an existing
  // file stay. False when the window's settings are refused.
  bool SaveChipSettings(const std::string& file);
  // The filter set from the file, then shown by the window.
  bool LoadFilterSettings(const std::string& file);
  // The window's filter pages into the file (its sections 过滤 and 容错 rewritten). The
  // stored total-tolerance range is the two lists' values, even when the total tolerance is
  // off. With replaceFile the file holds the filter settings only.
  bool SaveFilterSettings(const std::string& file, bool replaceFile = false);

  // False when the file is missing; the bet settings, then (when they loaded) the filter
  // settings. ProjModified := false when both loaded.
  bool LoadProject(const std::string& file);
  // A new file with the bet settings and, when they were accepted, the filter settings.
  bool SaveProject(const std::string& file);
  // The project kept at close: SaveProject, or when the window's bet settings are refused
  // (a position without digits, unfinished mode settings) those settings as they stand with
  // the filter settings, so closing never loses them.
  bool SaveLastProject(const std::string& file);

  const std::string& ErrorText() const { return FErrorText; }

 private:
  // Writes through a temporary file: prepared as a copy of the target when keepOther, then
  // renamed over the target when write answered true.
  template <class TWrite>
  bool WriteFile(const std::string& file, bool keepOther, TWrite write);
  // The window's bet settings into the generator; false with ErrorText when refused.
  bool ReadWindowChip();
  void WriteChip(const std::string& file);
  bool WriteFilters(const std::string& file);
  bool Fail(const std::string& text);

  TQorContext& FCtx;
  IProjectWindow& FWindow;
  TChipBase& FChip;
  TFilterFactoryBase& FFilterSet;
  std::string FErrorText;
};
