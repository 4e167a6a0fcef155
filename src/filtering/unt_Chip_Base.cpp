/*
 * Turns bet settings into a result file and keeps those settings in a project's ini section.
 * Generate drives a run: it parses the compound, validates it, picks a subclass routine from Mode
 * and lets that routine append records through Put. The header goes in last, once count and length
 * are known, and only a commit replaces the earlier file. PollCancel and the routines share the
 * cancel state and ErrorText, while ReadRecords and WriteRecords serve subclasses that rework a
 * finished file.
 */
#include "unt_Chip_Base.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "unt_FileUtil.h"
#include "unt_IniFile.h"

namespace {

const char* const Section = "投注";

// The view points into the caller's array, so the array must outlive it, and a second call with
// the same array overwrites the first result.
std::string_view HeaderBytes(const TChipFileHeader& h, unsigned char (&bytes)[ChipHeaderSize]) {
  h.ToBytes(bytes);
  return std::string_view(reinterpret_cast<const char*>(bytes), ChipHeaderSize);
}

}  // namespace

TChipBase::TChipBase(TQorContext& ctx) : Ctx(ctx) {
  // During construction this runs TChipBase's own Init even if a subclass overrides it; a subclass
  // has to set up its own fields itself.
  Init();
}

TChipBase::~TChipBase() = default;

void TChipBase::Init() {
  KeepMask = std::string(14, 'n');
  ErrorText.clear();
  Settings.clear();
  Mode.clear();
  ChipText.clear();
  ResultFile = Ctx.WorkFiles.CurTZ;
}

bool TChipBase::PollCancel() {
  if (FCancelled) return true;
  Ctx.Progress->SetProgress(++FPolls, false);
  if (Ctx.Progress->Cancelled() && !FStaleCancel) {
    FCancelled = true;
    ErrorText = ChipErrorCancelled;
  }
  return FCancelled;
}

int64_t TChipBase::Generate() {
  // Set first, so a routine that returns -1 without a text of its own still leaves a message.
  // Success does not clear it: judge by the return value.
  ErrorText = ChipErrorDefault;
  FCancelled = false;
  FPolls = 0;
  // A flag left set by an earlier run (the filter run regenerates without resetting the
  // progress window) is no cancel of this one.
  FStaleCancel = Ctx.Progress->Cancelled();
  if (Compound.empty()) {
    ErrorText = ChipErrorCompound;
    return -1;
  }
  ParseCompound(Compound);
  if (!Validate()) return -1;

  int64_t (TChipBase::*run)() = nullptr;
  if (Mode == "普通胆拖" || Mode == "分组胆拖")
    run = &TChipBase::BankerDrag;
  else if (Mode == "分组叠加" || Mode == "标准叠加" || Mode == "尾号叠加")
    run = &TChipBase::Overlay;
  else if (Mode == "标准缩水" || Mode == "加胆缩水" || Mode == "复式缩水")
    run = &TChipBase::Reduce;
  else if (Mode == "全排列")
    run = &TChipBase::FullExpand;
  else if (Mode == "标准注水" || Mode == "冷号注水")
    run = &TChipBase::Inject;
  // An unknown mode writes nothing: the earlier result stays.
  if (!run || !Prepare()) return -1;

  try {
    TAtomicFileWriter file(ResultFile);
    unsigned char bytes[ChipHeaderSize];
    // An empty header holds the place. It bypasses Put, so FBytes counts record bytes only.
    file.Write(HeaderBytes(TChipFileHeader{}, bytes));
    Stream = &file;
    FBytes = 0;
    int64_t count = (this->*run)();
    Stream = nullptr;
    // The temporary file goes with the writer; the earlier result stays.
    if (count < 0 || FCancelled) return -1;
    // The header stores counts as int32_t: 2147483647 records pass, one more lands in the catch
    // below and the earlier file stays.
    if (count > INT32_MAX) throw std::logic_error("record count beyond the header");
    TChipFileHeader h;
    h.ChipCount = h.RecordCount = static_cast<int32_t>(count);
    // The length is derived: 42 bytes in 3 records give 14. Every record of a run must therefore
    // have the same length, and the routine must return exactly the number it put. With no records
    // the default length stays.
    if (count > 0) h.RecordLen = static_cast<int32_t>(FBytes / static_cast<uint64_t>(count));
    file.WriteAt(0, HeaderBytes(h, bytes));
    file.Commit();
    // PostCount changes only the ChipCount field; the caller gets the raw count.
    ChipCount = PostCount(h.RecordCount);
    return count;
  } catch (const std::exception& e) {
    Stream = nullptr;
    ErrorText = e.what();
    return -1;
  }
}

void TChipBase::ClearResultFile() {
  TChipFileHeader h;
  if (!ReadChipHeader(ResultFile, h)) h = TChipFileHeader{};
  h.ChipCount = h.RecordCount = 0;
  unsigned char bytes[ChipHeaderSize];
  qor::WriteFileAtomic(ResultFile, HeaderBytes(h, bytes));
}

void TChipBase::LoadFromFile(const std::string& iniPath) {
  TExtIniFile ini(iniPath);
  Issue = ini.ReadString(Section, "彩票期号", "");
  Compound = ini.ReadString(Section, "投注复式", "");
  Mode = ini.ReadString(Section, "投注方式", "");
  Settings = ini.ReadString(Section, "投注设置", "");
  KeepMask = ini.ReadString(Section, "复式保留", "");
  ChipType = ini.ReadInteger(Section, "投注类型", 0);
  PosCodes = ini.ReadString(Section, "位势号码", "");
}

void TChipBase::SaveToFile(const std::string& iniPath) const {
  TExtIniFile ini(iniPath);
  ini.WriteString(Section, "彩票期号", Issue);
  ini.WriteString(Section, "投注复式", Compound);
  ini.WriteString(Section, "投注方式", Mode);
  ini.WriteString(Section, "投注设置", Settings);
  ini.WriteString(Section, "复式保留", KeepMask);
  ini.WriteInteger(Section, "投注类型", ChipType);
  ini.WriteString(Section, "位势号码", PosCodes);
}

bool TChipBase::ReadRecords(const std::string& file, std::vector<char>& bets, int& len, int64_t& n) {
  try {
    TChipReader in(file);
    len = in.RecordLen();
    bets.resize(static_cast<std::size_t>(in.Count()) * static_cast<std::size_t>(len));
    n = in.ReadInto(bets.data(), in.Count());
    return true;
  } catch (const std::exception& e) {
    ErrorText = e.what();
    return false;
  }
}

// The entries of keep are record indexes, not byte offsets: index 3 with len 14 starts at byte 42.
// They are not range-checked here, and exceptions go to the caller.
void TChipBase::WriteRecords(const std::string& file, int len, const std::vector<char>& bets,
                             const std::vector<int64_t>& keep) {
  TChipWriter out(file, len);
  for (int64_t k : keep)
    CopyBet(out.NewRecord(), bets.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(len),
            static_cast<std::size_t>(len));
  out.Commit();
}
