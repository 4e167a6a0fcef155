/*
 * Carries out the window's commands on the current bet result. A command stopped by its first
 * checks returns the default TCmdOutcome; one that goes on fills in what the window must refresh.
 * EditChip, AddChips and DeleteRange share one pattern: a TChipReader on the old file, a
 * TChipWriter on the same path, CopyRecords for the stretches that stay, then Commit, without
 * which nothing is replaced. LoadResult, Reduce and DeleteRange call FPushUndo before the first
 * change, so that the copy holds the old bets. Typed text is measured by BetPositions and BetCount
 * before it is expanded.
 */
#include "unt_ResultCmds.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "LotteryDM.h"
#include "unt_Chip_Base.h"
#include "unt_FileUtil.h"

namespace fs = std::filesystem;

namespace rescmd {

namespace {

// Copies n records (or as many as remain) from the reader to the writer in blocks.
void CopyRecords(TChipReader& reader, TChipWriter& writer, int64_t n, std::vector<char>& buf) {
  const int64_t len = reader.RecordLen();
  if (len <= 0) return;
  // Whole records per block: a 100-byte buffer and 7-byte records give 14. The check above keeps a
  // zero length out of this division.
  const int64_t chunk = std::max<int64_t>(1, static_cast<int64_t>(buf.size()) / len);
  while (n > 0) {
    const int64_t got = reader.ReadInto(buf.data(), std::min(n, chunk));
    // Running out of records ends the copy without an error, so the caller is not told that fewer
    // than n were written.
    if (got <= 0) break;
    writer.WriteBlock(buf.data(), got);
    n -= got;
  }
}

// A file removed when the scope ends.
class TSideFile {
 public:
  explicit TSideFile(fs::path path) : FPath(std::move(path)) {}
  ~TSideFile() {
    // The error_code overload keeps the destructor from throwing, and a file that was never
    // created is no error.
    std::error_code ec;
    fs::remove(FPath, ec);
  }
  TSideFile(const TSideFile&) = delete;
  TSideFile& operator=(const TSideFile&) = delete;
  const fs::path& Path() const { return FPath; }

 private:
  fs::path FPath;
};

// A binary result file whose header fits its size.
bool SoundBinary(const std::string& file) {
  TChipFileHeader header;
  uint64_t size = 0;
  return ReadChipHeader(file, header, &size) && CheckChipHeader(header, size, TCountWord::Records).empty();
}

void ShowCurrent(TCmdOutcome& out, int page, bool refresh) {
  out.ShowPage = true;
  out.Page = page;
  out.RefreshCounts = refresh;
}

}  // namespace

int SaveKind(const std::string& file) {
  return LowerExt(file) == ".txt" ? 1 : 2;
}

std::string DefaultResultName(const TQorContext& ctx) {
  return ctx.CurLotteryInfo.LotteryName + ctx.CurIssue + "投注结果";
}

std::string ProjectFolder(const TQorContext& ctx) {
  std::string dir = qor::NormalizeSlashes(ctx.WorkFiles.UserDir);
  // WorkDir is joined without a separator, so it must end in its own slash: "/data/" and "chips"
  // give "/data/chips/".
  if (dir.empty() || dir.front() != '/') dir = ctx.WorkDir + dir;
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

std::string CopyText(const std::vector<std::string>& betsTopDown) {
  std::string text;
  for (auto it = betsTopDown.rbegin(); it != betsTopDown.rend(); ++it) {
    text += *it;
    text += "\r\n";
  }
  return text;
}

namespace {
// Calls onPos(candidates) per position; false for unbalanced or nested parentheses.
template <typename OnPos>
bool WalkPositions(std::string_view compact, OnPos&& onPos) {
  // Outside a group any character but "+" and parentheses is a position with one candidate.
  // Positions found before a fault have already reached onPos, so callers must check the result.
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    if (c == '+') continue;
    if (c == ')') return false;
    if (c != '(') {
      onPos(1);
      continue;
    }
    // Counts the group's characters except blanks, repeats included: "(1 2 2)" reports 3 and "()"
    // reports 0.
    int64_t n = 0;
    std::size_t j = i + 1;
    for (; j < compact.size() && compact[j] != ')'; ++j) {
      if (compact[j] == '(') return false;
      if (compact[j] != ' ') ++n;
    }
    if (j == compact.size()) return false;
    onPos(n);
    // Leaves i on the closing parenthesis, which the loop's ++i then steps over.
    i = j;
  }
  return true;
}
}  // namespace

int BetPositions(std::string_view compact) {
  int n = 0;
  // "1(23)+4" has 3 positions and an empty text has 0.
  return WalkPositions(TrimView(compact), [&n](int64_t) { ++n; }) ? n : -1;
}

int64_t BetCount(std::string_view compact) {
  int64_t count = 1;
  bool any = false;
  const bool ok = WalkPositions(TrimView(compact), [&](int64_t n) {
    any = true;
    // Multiplies the candidates: "(12)3(456)" gives 2 * 1 * 3 = 6. Zero is handled before the
    // division, and comparing with INT64_MAX / n finds an overflow before the product is formed.
    count = n == 0 ? 0 : (count > INT64_MAX / n ? INT64_MAX : count * n);
  });
  // count starts at 1, so without the any flag an empty text would pass for one bet.
  return ok && any ? count : 0;
}

// ctx and result are held by reference and must outlive this object. pushUndo is called without a
// test, so it must not be empty.
TResultCmds::TResultCmds(TQorContext& ctx, TChipResult& result, std::function<bool()> pushUndo)
    : FCtx(ctx), FResult(result), FPushUndo(std::move(pushUndo)) {}

int64_t TResultCmds::CountOrWarn() {
  if (!fs::exists(CurFile())) return 0;
  try {
    TChipReader reader(CurFile());
    return reader.Count();
  } catch (const EChipFileError& e) {
    Warning(e.what());
    return -1;
  }
}

TCmdOutcome TResultCmds::LoadResult(const std::string& file) {
  TCmdOutcome out;
  if (file.empty() || !fs::exists(file)) return out;
  out.Ran = true;
  out.Pushed = true;
  // Must come before ConvertFile replaces the current file; the undo copy stays even if the load
  // then fails.
  out.UndoEnabled = FPushUndo();
  bool ok = false;
  try {
    // A damaged binary file is refused before it can replace the current result.
    ok = (LowerExt(file) == ".txt" || SoundBinary(file)) && FResult.ConvertFile(file, CurFile());
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) Warning(OpenFailed);
  ShowCurrent(out, 1, true);
  return out;
}

TCmdOutcome TResultCmds::SaveResult(const std::string& target) {
  TCmdOutcome out;
  if (target.empty() || !fs::exists(CurFile())) return out;
  out.Ran = true;
  bool ok = false;
  try {
    ok = FResult.CopyChipFile(target, CurFile(), SaveKind(target));
  } catch (const std::exception&) {
    ok = false;
  }
  // A copy that wrote nothing is a failure too.
  if (ok)
    Info(SaveDone);
  else
    Warning(SaveFailed);
  return out;
}

TCmdOutcome TResultCmds::SaveToDisk() {
  TCmdOutcome out;
  if (!FResult.HasCurResult(true)) return out;
  out.Ran = true;
  const std::string dir = ProjectFolder(FCtx);
  const std::string target = dir + DiskFileName;
  bool ok = false;
  try {
    fs::create_directories(dir);
    ok = FResult.CopyChipFile(target, CurFile(), 1);
  } catch (const std::exception&) {
    ok = false;
  }
  Info(ok ? std::string(SaveDone) + "\r\n" + target : std::string(DiskFailed));
  return out;
}

TCmdOutcome TResultCmds::Reduce(TChipBase& chip, int kind, const std::string& baseBet) {
  TCmdOutcome out;
  const int64_t before = fs::exists(CurFile()) ? FResult.ReadChipCount(CurFile()) : 0;
  if (before <= 0) {
    Info(ReduceEmpty);
    return out;
  }
  out.Ran = true;
  out.Pushed = true;
  out.UndoEnabled = FPushUndo();
  // ReduceResult takes no path, so the file is handed over through ResultFile first.
  chip.ResultFile = CurFile();
  const int32_t count = chip.ReduceResult(kind, baseBet);
  FCtx.Progress->Close();
  ShowCurrent(out, 1, true);
  // Each outcome in its own words: -1 alone cannot tell a cancel from an empty or failed run.
  const std::string summary = [&](int64_t after) {
    // Only a finished reduction has a new count; in any other state the figure from before stands
    // in both lines.
    return "缩水处理前：" + std::to_string(before) + " 注\r\n缩水处理后：" + std::to_string(after) + " 注";
  }(chip.ReduceState() == TReduceState::Done ? count : before);
  switch (chip.ReduceState()) {
    case TReduceState::Empty:
      Info(ReduceEmpty);
      break;
    case TReduceState::Failed:
      // A failure is reported whatever ShowChipInfo says; the flag silences only the cancel
      // message and the summary.
      Warning(chip.ErrorText.empty() ? std::string(ChipErrorDefault) : chip.ErrorText);
      break;
    case TReduceState::Cancelled:
      if (FCtx.ShowChipInfo) Info(ReduceCancelled);
      break;
    default:  // Done, or Unchanged: a kind without a routine leaves the count as it was
      if (FCtx.ShowChipInfo) Info(summary);
      break;
  }
  return out;
}

TCmdOutcome TResultCmds::EditChip(int64_t number, const std::string& editedText) {
  TCmdOutcome out;
  if (!fs::exists(CurFile())) return out;
  const std::string text = TChipResult::CommaToChip(editedText);
  try {
    TChipReader reader(CurFile());
    const int64_t count = reader.Count();
    const int len = reader.RecordLen();
    if (number < 1 || number > count) return out;
    out.Ran = true;
    if (BetPositions(text) != len) {
      Warning(LengthRefused);
      return out;
    }
    if (count - 1 + BetCount(text) > INT32_MAX) {
      Warning(TooManyRefused);
      return out;
    }
    // The expansion goes to a side file first: its last bet takes the edited bet's place.
    TSideFile side(qor::TempPathBeside(CurFile()));
    int64_t added = 0;
    {
      // The inner scope closes this writer after its Commit, before the side file is opened for
      // reading.
      TChipWriter expansion(side.Path(), len);
      added = FResult.UncombineToStream(expansion, text, len);
      expansion.Commit();
    }
    std::vector<char> buf(ChipBufferSize);
    // The reader goes on delivering the old bets while this writer collects the new file; Commit
    // puts it in place.
    TChipWriter writer(CurFile(), len, reader.Header());
    CopyRecords(reader, writer, number - 1, buf);
    std::string_view rec;
    // With bets A B C D, number 2 and the expansion x y z, the file becomes A z C D x y, so the
    // unedited bets keep their numbers.
    if (added > 0) {
      TChipReader expanded(side.Path());
      // Seek counts from 0: added - 1 is the last expanded bet, and Seek(number) below lands just
      // past the edited one.
      expanded.Seek(added - 1);
      if (expanded.Next(rec)) writer.Write(rec);
      reader.Seek(number);
      CopyRecords(reader, writer, count - number, buf);
      expanded.Seek(0);
      CopyRecords(expanded, writer, added - 1, buf);
    } else if (number < count) {
      // Nothing to put in: the last bet moves into the edited bet's place.
      TChipReader last(CurFile());
      // Here A B C D with number 2 becomes A D C. The copy below stops one short so that D is not
      // written twice. If the edited bet is the last, this branch is skipped and the bets before
      // it are the whole file.
      last.Seek(count - 1);
      if (last.Next(rec)) writer.Write(rec);
      reader.Seek(number);
      CopyRecords(reader, writer, count - 1 - number, buf);
    }
    writer.Commit();
  } catch (const EChipFileError& e) {
    Warning(e.what());
    return out;
  }
  ShowCurrent(out, 0, true);
  return out;
}

TCmdOutcome TResultCmds::AddChips(const std::string& enteredText) {
  TCmdOutcome out;
  if (!FResult.HasCurResult(true)) return out;
  out.Ran = true;
  const std::string text = TChipResult::CommaToChip(enteredText);
  // Read before the append, because the window is sent to the page that was last until now.
  const int pagesBefore = FResult.PageCount(CurFile());
  try {
    TChipReader reader(CurFile());
    const int64_t count = reader.Count();
    const int positions = BetPositions(text);
    // An empty file takes the bets' length; a file with bets never mixes lengths.
    const int len = count > 0 ? reader.RecordLen() : positions;
    // Refuses malformed (-1), empty (0) and overlong texts. For an empty file len equals
    // positions, so only these limits count.
    if (positions < 1 || positions > MaxChipRecordLen || positions != len) {
      Warning(LengthRefused);
      return out;
    }
    const int64_t adding = BetCount(text);
    if (adding == 0) return out;
    if (count + adding > INT32_MAX) {
      Warning(TooManyRefused);
      return out;
    }
    std::vector<char> buf(ChipBufferSize);
    TChipWriter writer(CurFile(), len, reader.Header());
    CopyRecords(reader, writer, count, buf);
    // Leaving without Commit drops the rewritten copy, so an expansion that yields nothing changes
    // nothing.
    if (FResult.UncombineToStream(writer, text, len) == 0) return out;
    writer.Commit();
  } catch (const EChipFileError& e) {
    Warning(e.what());
    return out;
  }
  ShowCurrent(out, std::max(1, pagesBefore), true);
  out.SelectLastRow = true;
  return out;
}

TCmdOutcome TResultCmds::DeleteRange(int64_t first, int64_t last) {
  TCmdOutcome out;
  const int64_t count = CountOrWarn();
  first = std::max<int64_t>(first, 1);
  last = std::min(last, count);
  // A damaged file arrives here as -1 and an absent one as 0; both stop before an undo copy is
  // made.
  if (count <= 0 || first > last) return out;
  out.Ran = true;
  out.Pushed = true;
  out.UndoEnabled = FPushUndo();
  try {
    TChipReader reader(CurFile());
    std::vector<char> buf(ChipBufferSize);
    TChipWriter writer(CurFile(), reader.RecordLen(), reader.Header());
    // For 10 bets and the range 3 to 5, 2 bets are copied, Seek(5) lands on bet 6, and the 5 bets
    // from there follow.
    CopyRecords(reader, writer, first - 1, buf);
    reader.Seek(last);
    CopyRecords(reader, writer, count - last, buf);
    writer.Commit();
  } catch (const EChipFileError& e) {
    Warning(e.what());
    return out;
  }
  ShowCurrent(out, 0, true);
  return out;
}

TCmdOutcome TResultCmds::ClearAll(TChipBase& chip) {
  TCmdOutcome out;
  out.Ran = true;
  out.ClearList = true;
  FCtx.ProjModified = false;
  chip.ResultFile = CurFile();
  try {
    chip.ClearResultFile();
  } catch (const std::exception& e) {
    Warning(e.what());
  }
  return out;
}

namespace {
// Sort and shuffle: the whole file reordered, page 1 shown without new counts.
TCmdOutcome Reorder(TChipResult& result, void (TChipResult::*run)()) {
  TCmdOutcome out;
  out.Ran = true;
  (result.*run)();
  ShowCurrent(out, 1, false);
  return out;
}
}  // namespace

TCmdOutcome TResultCmds::Sort() {
  return Reorder(FResult, &TChipResult::SortChipFile);
}

TCmdOutcome TResultCmds::Shuffle() {
  return Reorder(FResult, &TChipResult::ShuffleCurResult);
}

TCmdOutcome TResultCmds::ResultToCompound(const std::function<void(const std::string&)>& setChipText) {
  TCmdOutcome out;
  // A result without bets has no digits to give back.
  if (fs::exists(CurFile()) && FResult.ReadChipCount(CurFile()) == 0) return out;
  // A missing file skips the check above, so an empty answer here also ends the command with Ran
  // false.
  const std::string text = FResult.GetPosDigits(CurFile());
  if (text.empty()) return out;
  out.Ran = true;
  if (setChipText) setChipText(text);
  Info("投注结果还原完毕，结果如下：\r\n\r\n投注复式：" + text + "\r\n投注信息：" + FResult.FormatChipCount(text));
  return out;
}

TCmdOutcome TResultCmds::RebuildDrawStat(TdmLotteryBase& dm) {
  TCmdOutcome out;
  if (FCtx.Prompt->ShowQuestion(StatQuestion, mbYes | mbNo, mbYes) != mbYes) return out;
  out.Ran = true;
  try {
    dm.UpdateLotteryStat(FCtx.CurLotteryInfo.LotteryID, true);
  } catch (const std::exception& e) {
    // The exception skips the Close below, so the progress display is closed here before the
    // warning.
    FCtx.Progress->Close();
    Warning(e.what());
    return out;
  }
  FCtx.Progress->Close();
  Info(StatDone);
  return out;
}

}  // namespace rescmd
