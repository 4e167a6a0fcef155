/*
 * Feeds arbitrary bytes to the readers and parsers of the program, with one function per kind of
 * input and a table that gives them their names. Most functions here put the bytes into a file of
 * the shared world and then call the code on it; results are ignored, as only the way the code
 * copes with the input matters. The world and its database outlive a call, so functions that fill
 * tables empty them again.
 */
#include "fuzz_entries.h"

#include <filesystem>

#include "LotteryDM.h"
#include "fuzz_world.h"
#include "unt_ChipResult.h"
#include "unt_DllFltInfo.h"
#include "unt_DrawRecord.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_IniFile.h"
#include "unt_LotteryVar.h"
#include "unt_QorResult.h"

namespace fs = std::filesystem;

namespace qorfuzz {

void ResultFile(std::string_view bytes) {
  TWorld& w = World();
  const std::string file = w.Put("~CurTZ.qor", bytes);
  TQorResult r;
  TChipResult::TList list, other;
  r.ReadChipCount(file);
  r.PageCount(file);
  r.ReadPage(list, "", 1);
  r.ReadPage(list, "", 2);
  r.GetPosDigits(file);
  Refusing([&] { r.ReadBinFile(file, list, true); });
  Refusing([&] { r.SplitBinFile(file, list, 7, other); });
  // The reader is built inside the lambda, so an exception from its constructor reaches Refusing
  // just as one from Next does.
  Refusing([&] {
    TChipReader reader(file, TCountWord::Chips);
    std::string_view rec;
    while (reader.Next(rec)) {
    }
  });
  // Sorting and shuffling come last, so that the reads above meet the raw bytes and not a
  // rewritten file.
  r.SortChipFile();
  r.ShuffleCurResult();
}

void TextFile(std::string_view bytes) {
  TWorld& w = World();
  const std::string file = w.Put("bets.txt", bytes);
  TQorResult r;
  TChipResult::TList compounds, singles;
  r.ReadTextFile(file, compounds, singles);
  for (const std::string& c : compounds) r.CountChips(c);
}

void PlanFile(std::string_view bytes) {
  TWorld& w = World();
  const std::string file = w.Put("plan.flt", bytes);
  TFilterFactory set;
  // Saved into a new file each time: a save keeps the keys a file already holds.
  const std::string again = w.Dir.string() + "/again.flt";
  std::error_code ec;
  // The form with an error code does not throw, and a file that is not there is no error.
  fs::remove(again, ec);
  if (set.LoadFromFile(file)) set.SaveToFile(again);
}

void ConditionText(std::string_view bytes) {
  // Called only so that the world exists before filters are created.
  World();
  const std::string text(bytes);
  static const char* const bets[] = {"0000000", "1234567", "9999999", "0918273"};
  for (const std::string& name : TFilterRegistry::Names()) {
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(name);
    if (!f) continue;
    f->FilterStr = text;
    // Stays false when Reset throws, so a filter that did not accept the text is never asked about
    // a bet.
    bool ready = false;
    Refusing([&] { ready = f->Reset(); });
    if (!ready) continue;
    Refusing([&] {
      for (const char* bet : bets) f->CheckChip(bet);
    });
  }
}

void IniFile(std::string_view bytes) {
  TWorld& w = World();
  const std::string file = w.Put("qor.ini", bytes);
  TExtIniFile ini(file);
  std::vector<std::string> keys;
  for (const char* section : {"SYSTEM", "过滤", "容错", "过滤插件"}) {
    keys.clear();
    ini.ReadSection(section, keys);
    for (const std::string& k : keys) {
      ini.ReadString(section, k, "");
      ini.ReadInteger(section, k, 0);
      ini.ReadBool(section, k, false);
    }
  }
  // Writing and erasing follow the reads, so they have to work on whatever layout the bytes left
  // in the file.
  Refusing([&] { ini.WriteString("SYSTEM", "CurLotteryID", "1"); });
  Refusing([&] { ini.EraseSection("过滤"); });
}

void DrawRecords(std::string_view bytes) {
  TWorld& w = World();
  const std::string file = w.Put("draws.txt", bytes);
  Refusing([&] { ImportDrawRecords(w.Dm, file); });
  // The database stays small between runs.
  w.Dm.ExecSQL("DELETE FROM LotteryIssue");
  w.Dm.ExecSQL("DELETE FROM LotteryStat");
}

void PluginList(std::string_view bytes) {
  TWorld& w = World();
  const std::string file = w.Put("plugins.ini", bytes);
  TExtIniFile ini(file);
  // Both ways of reading the list run over the same file, and JoinValue gets only entries that
  // IsStorable accepts.
  for (bool complete : {true, false}) {
    for (const TDllFltInfo& info : qorplugin::ReadList(ini, qorplugin::FilterPluginSection, complete)) {
      qorplugin::LibraryPath(info.FileName);
      if (qorplugin::IsStorable(info)) qorplugin::JoinValue(info);
    }
  }
}

void Script(std::string_view bytes) {
  TWorld& w = World();
  const std::string file = w.Put("script.sql", bytes);
  // The script may change rows that a later run would see, hence the deletes that follow.
  w.Dm.ExecSQLFile(file);
  // Start every script from the shipped rows of the tables it may touch.
  w.Dm.ExecSQL("DELETE FROM LotteryIssue");
  w.Dm.ExecSQL("DELETE FROM LotteryStat");
  w.Dm.ExecSQL("DELETE FROM tmp_ShotQueryResult");
}

const std::vector<TEntry>& Entries() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<TEntry> entries = {
      {"resultfile", ResultFile}, {"textfile", TextFile},
      {"planfile", PlanFile},     {"condition", ConditionText},
      {"ini", IniFile},           {"drawrecord", DrawRecords},
      {"pluginlist", PluginList}, {"script", Script},
      {"kinds", KindCondition},   {"plugins", PluginCondition},
      {"batchlist", BatchList},   {"lsm", MediaFile},
      {"online", OnlineReply},    {"purchase", PurchaseReply},
      {"userdat", UserDat},
  };
  return entries;
}

}  // namespace qorfuzz
