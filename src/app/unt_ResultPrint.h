// unt_ResultPrint: what the print window "打印投注" turns the current result into — the bet
// information block, the text export, the ~CurChip.txt notes and the spreadsheet workbook —
// and the window's settings of section frmResultPrint. Plain logic; the window only shows it.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

class IProgress;
class TChipResult;
class TExtIniFile;
class TQorResult;
struct TQorContext;

namespace rprint {

inline constexpr const char* Section = "frmResultPrint";
// "空行间隔：": a blank line after that many lines.
inline constexpr std::array<const char*, 16> EmptyRowItems = {"1", "2",  "3",  "4",  "5",   "6",    "7",     "8",
                                                              "9", "10", "20", "50", "100", "1000", "10000", "100000"};
// "单式投注结果列数：" and "复式投注结果列数：" items "1" to "9".
inline constexpr int ColumnItems = 9;
// The separator goes after every three characters of a single bet.
inline constexpr int SeparatorGroup = 3;
// Rows 9 to 1,048,576 of a worksheet.
inline constexpr int64_t MaxWorkbookBets = 1048568;

struct TPrintSettings {
  int ImgLeft = 151;
  int ImgTop = 142;
  int FSCol = 1;        // item index: columns of single bets
  int DSCol = 3;        // item index: columns of compounds
  int EmptyRowDis = 4;  // item index of EmptyRowItems
  std::string SeparatorChar = "-";
  bool SetTeam = true;  // "投注结果信息"
  bool SetChip = true;  // kept only
  bool SetFilter = true;

  void Load(const TExtIniFile& ini);
  void Save(TExtIniFile& ini) const;
  // The number of the chosen blank-line item (5 for the default).
  int BlankInterval() const;
  int SingleColumns() const { return FSCol + 1; }
  int CompoundColumns() const { return DSCol + 1; }
};

// "yyyy-mm-dd hh:nn:ss".
std::string TimeText(const std::tm& time);
std::tm LocalNow();

// "[投注结果信息]" and its lines, CR LF each, ended by an empty line; count is the bet count
// the main window shows.
std::string GetInfoText(const TQorContext& ctx, int64_t count, const std::tm& now);

// The text export of resultFile into file (no note); false when cancelled (file unchanged).
// Both exports first delete what killed exports left in the target's folder (temporaries
// whose process no longer runs); a failed or cancelled one leaves no temporary.
bool WriteTextExport(TChipResult& result, const std::string& file, const std::string& resultFile,
                     const TPrintSettings& settings);

// Puts the block in front of the file's text (GBK; the file need not exist) and writes it back.
void PrependInfoBlock(const std::string& file, const std::string& infoText);

// The heading lines of the workbook.
struct TWorkbookInfo {
  int PosCount = 7;  // BaseCodeCount + SpecCodeCount
  std::string LotteryName;
  std::string Issue;
  std::string ChipText;
  int64_t Count = 0;  // the bet count the main window shows
  std::tm Now{};
};

enum class TWorkbookOutcome { Written, Cancelled, TooMany, Failed };
struct TWorkbookResult {
  TWorkbookOutcome Outcome = TWorkbookOutcome::Failed;
  std::string Message;  // the text to show, empty when written
  int64_t Singles = 0;
  int64_t Compounds = 0;
};

// The letter of the last bet column: N places after "A" (H for 7 positions).
std::string LastColumnLetter(int posCount);

// Writes the workbook of resultFile to a temporary file beside target and renames it when complete;
// rows are streamed (memory stays flat). Progress every 64 Ki bets, a cancel drops the temporary.
TWorkbookResult WriteWorkbook(TChipResult& result, const std::string& target, const std::string& resultFile,
                              const TWorkbookInfo& info, IProgress& progress);

}  // namespace rprint
