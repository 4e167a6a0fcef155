// The readers of outside input as fuzz entries: each takes any bytes, feeds them to one reader
// the way the program does, and must neither crash nor trip a sanitizer. The fuzz harnesses
// (one per entry) and the replay of their seed corpus in the ordinary tests call these.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qorfuzz {
// A result file (.qor): the header check, paging, the walk of every record, the digits used.
void ResultFile(std::string_view bytes);
// A bet text file: an export of the program or plain lines.
void TextFile(std::string_view bytes);
// A plan file (*.flt, *.chp): loaded into a filter set and saved again.
void PlanFile(std::string_view bytes);
// A condition text given to every built-in filter kind, then a few bets judged.
void ConditionText(std::string_view bytes);
// An ini file: sections, keys and values read and one written.
void IniFile(std::string_view bytes);
// A draw-record text imported into the database.
void DrawRecords(std::string_view bytes);
// The plug-in list section of the settings.
void PluginList(std::string_view bytes);
// A fetched script run by the script executor.
void Script(std::string_view bytes);
// A condition text of the built-in kind the first line names, prepared over a few hundred
// draws, then bets judged and one explained.
void KindCondition(std::string_view bytes);
// A condition text (GBK) given to the plug-in library the first line names, through its C
// entry points: set, prepared, bets judged, one explained.
void PluginCondition(std::string_view bytes);
// A batch list: as a list of plans (*.vaskb) loaded, prepared and run; as a list of lists
// (*.zbb) checked and run; over a small current result.
void BatchList(std::string_view bytes);
// A recommendation file (*.lsm) imported by the two media kinds, whose conditions are then
// prepared and judged.
void MediaFile(std::string_view bytes);
// A reply of the data server: issue update, update check, notice list, script text.
void OnlineReply(std::string_view bytes);
// A reply of the purchase service: balance and purchase, login; the purchase menus.
void PurchaseReply(std::string_view bytes);
// The branding file user.dat.
void UserDat(std::string_view bytes);

struct TEntry {
  const char* Name;  // the harness and the corpus folder: fuzz_<name>, corpus/<name>/
  void (*Run)(std::string_view);
};
const std::vector<TEntry>& Entries();
}  // namespace qorfuzz
