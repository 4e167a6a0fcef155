// TChipBase: the abstract bet generator. It holds the bet settings (section "投注" of project
// files), drives one generation into the result file and leaves the bet modes to its subclass.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "unt_ChipResult.h"
#include "unt_LotteryVar.h"

// One condition line of the overlay modes: "mask:codes:min-max".
struct TDieJiaSet {
  std::string Codes;  // a compound in comma form
  std::string Mask;   // "Y"/"n" per position
  int32_t Min = 0;
  int32_t Max = 0;
};

// What the last ReduceResult did; -1 alone cannot tell a cancel from an empty file.
enum class TReduceState {
  None,       // no reduction ran yet
  Done,       // the file was rewritten with the kept bets
  Cancelled,  // the user cancelled; the file is unchanged
  Empty,      // the file holds no bets; the file is unchanged
  Unchanged,  // a kind without a routine; the file is unchanged
  Failed,     // the file could not be read or written (ErrorText); the file is unchanged
};

inline constexpr const char* ChipErrorDefault = "执行投注操作时出错或投注结果为0注！";
inline constexpr const char* ChipErrorCompound = "对不起，投注复式错误！";
inline constexpr const char* ChipErrorSettings = "对不起，过滤条件设置错误或不完整！";
inline constexpr const char* ChipErrorCancelled = "投注操作被用户取消！";

class TChipBase {
 public:
  explicit TChipBase(TQorContext& ctx);
  virtual ~TChipBase();
  TChipBase(const TChipBase&) = delete;
  TChipBase& operator=(const TChipBase&) = delete;

  std::string ErrorText;
  std::string ChipText;                 // the compound as ParseCompound took it
  std::vector<std::string> Positions;   // the compound split at ",": one candidate string per position
  TAtomicFileWriter* Stream = nullptr;  // the result file while Generate runs
  int64_t ChipCount = 0;                // the count of the last Generate
  std::string Issue;                    // 彩票期号
  std::string Compound;                 // 投注复式, comma form
  std::string Mode;                     // 投注方式
  std::string Settings;                 // 投注设置
  std::string KeepMask;                 // 复式保留, "Y"/"n" per position
  int32_t ChipType = 0;                 // 投注类型, stored only
  std::string ResultFile;               // the file Generate rewrites
  std::string PosCodes;                 // 位势号码, stored only

  virtual bool Validate() { return true; }
  virtual void ParseCompound(const std::string& text) = 0;
  virtual int64_t BankerDrag() = 0;
  virtual int64_t Reduce() = 0;
  virtual int64_t FullExpand() = 0;
  virtual int64_t Inject() = 0;
  virtual int64_t Overlay() = 0;
  virtual int64_t PostCount(int64_t count) { return count; }
  // The number of single bets written, or -1 with ErrorText set. A failed, refused or
  // cancelled run leaves the earlier result file as it was.
  virtual int64_t Generate();
  // False when ErrorText holds why the fields cannot be generated.
  virtual bool CheckSettings() { return true; }
  virtual void Init();
  virtual void RandomCompound(std::string& text) = 0;
  // The new count of the current result file, or -1 (empty file, cancelled, failed); see ReduceState.
  virtual int32_t ReduceResult(int kind, const std::string& baseBet) = 0;

  void GetErrorText(std::string& text) const { text = ErrorText; }
  // Empties the result file: header counts 0, the other words as they were.
  void ClearResultFile();
  void LoadFromFile(const std::string& iniPath);
  void SaveToFile(const std::string& iniPath) const;

  TReduceState ReduceState() const { return FReduceState; }

 protected:
  // Checks what the mode needs before anything is written (settings, count); false with ErrorText.
  virtual bool Prepare() { return true; }
  // Lets the window breathe and answers whether the user cancelled; called every few
  // hundred thousand records. Once true, it stays true for the run.
  bool PollCancel();
  // Appends whole records to the result file being generated.
  void Put(std::string_view records) {
    Stream->Write(records);
    FBytes += records.size();
  }
  // The records of a result file as one flat buffer (n records of len bytes); false with
  // ErrorText when the file is missing or damaged.
  bool ReadRecords(const std::string& file, std::vector<char>& bets, int& len, int64_t& n);
  // Rewrites a result file with the chosen records, in the given order (through a temporary file).
  void WriteRecords(const std::string& file, int len, const std::vector<char>& bets, const std::vector<int64_t>& keep);

  TQorContext& Ctx;
  TReduceState FReduceState = TReduceState::None;

 private:
  bool FCancelled = false;
  bool FStaleCancel = false;
  int FPolls = 0;
  uint64_t FBytes = 0;  // record bytes written by the running generation
};
