#include "unt_Chip_Base.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "unt_FileUtil.h"
#include "unt_IniFile.h"

namespace {

const char* const Section = "投注";

void PutWord(unsigned char* p, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetWord(const unsigned char* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// The result file being generated: a temporary file beside the target, renamed over it on Commit.
class TFileSink : public IChipSink {
 public:
  explicit TFileSink(const std::filesystem::path& target) : FTarget(target), FTemp(qor::TempPathBeside(target)) {
    FFile = std::fopen(FTemp.c_str(), "wb");
    if (!FFile) throw std::runtime_error("无法写入文件：" + FTarget.string());
    std::setvbuf(FFile, nullptr, _IOFBF, std::size_t{1} << 20);
    unsigned char zero[32] = {};
    Raw(zero, sizeof zero);
  }
  ~TFileSink() override {
    if (FFile) std::fclose(FFile);
    if (!FCommitted) {
      std::error_code ec;
      std::filesystem::remove(FTemp, ec);
    }
  }
  void Put(std::string_view records) override {
    Raw(records.data(), records.size());
    FBytes += records.size();
  }
  uint64_t Bytes() const { return FBytes; }
  void Commit(const unsigned char* header) {
    bool ok = std::fseek(FFile, 0, SEEK_SET) == 0 && std::fwrite(header, 1, 32, FFile) == 32;
    ok = std::fclose(FFile) == 0 && ok;
    FFile = nullptr;
    std::error_code ec;
    if (ok) std::filesystem::rename(FTemp, FTarget, ec);
    if (!ok || ec) throw std::runtime_error("无法写入文件：" + FTarget.string());
    FCommitted = true;
  }

 private:
  void Raw(const void* p, std::size_t n) {
    if (std::fwrite(p, 1, n, FFile) != n) throw std::runtime_error("无法写入文件：" + FTarget.string());
  }
  std::filesystem::path FTarget, FTemp;
  std::FILE* FFile = nullptr;
  uint64_t FBytes = 0;
  bool FCommitted = false;
};

}  // namespace

TChipBase::TChipBase(TQorContext& ctx) : Ctx(ctx) {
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
  if (Ctx.Progress->Cancelled()) {
    FCancelled = true;
    ErrorText = ChipErrorCancelled;
  }
  return FCancelled;
}

int64_t TChipBase::Generate() {
  ErrorText = ChipErrorDefault;
  FCancelled = false;
  FPolls = 0;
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
    TFileSink sink(ResultFile);
    Stream = &sink;
    int64_t count = (this->*run)();
    Stream = nullptr;
    if (count < 0 || FCancelled) return -1;
    if (count > INT32_MAX) throw std::logic_error("record count beyond the header");
    unsigned char header[32] = {};
    auto n = static_cast<int32_t>(count);
    PutWord(header, n);
    PutWord(header + 4, n);
    if (count > 0) PutWord(header + 8, static_cast<int32_t>(sink.Bytes() / static_cast<uint64_t>(count)));
    sink.Commit(header);
    ChipCount = PostCount(GetWord(header + 4));
    return count;
  } catch (const std::exception& e) {
    Stream = nullptr;
    ErrorText = e.what();
    return -1;
  }
}

void TChipBase::ClearResultFile() {
  unsigned char header[32] = {};
  if (std::FILE* f = std::fopen(ResultFile.c_str(), "rb")) {
    if (std::fread(header, 1, 32, f) != 32) std::fill(header, header + 32, 0);
    std::fclose(f);
  }
  PutWord(header, 0);
  PutWord(header + 4, 0);
  qor::WriteFileAtomic(ResultFile, std::string_view(reinterpret_cast<const char*>(header), 32));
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
  const char* damaged = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  std::FILE* f = ec ? nullptr : std::fopen(file.c_str(), "rb");
  if (!f) {
    ErrorText = "对不起，投注结果为空，请先进行投注操作！";
    return false;
  }
  unsigned char header[32];
  bool ok = std::fread(header, 1, 32, f) == 32;
  n = ok ? GetWord(header + 4) : 0;
  len = ok ? GetWord(header + 8) : 0;
  ok = ok && n >= 0 && (n == 0 || (len >= 1 && len <= 255 && 32 + static_cast<uint64_t>(n) * len <= size));
  if (ok) {
    bets.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(len > 0 ? len : 0));
    ok = std::fread(bets.data(), 1, bets.size(), f) == bets.size();
  }
  std::fclose(f);
  if (!ok) ErrorText = damaged;
  return ok;
}

void TChipBase::WriteRecords(const std::string& file, int len, const std::vector<char>& bets,
                             const std::vector<int64_t>& keep) {
  TFileSink sink(file);
  for (int64_t k : keep) sink.Put(std::string_view(bets.data() + k * len, static_cast<std::size_t>(len)));
  unsigned char header[32] = {};
  PutWord(header, static_cast<int32_t>(keep.size()));
  PutWord(header + 4, static_cast<int32_t>(keep.size()));
  PutWord(header + 8, len);
  sink.Commit(header);
}
