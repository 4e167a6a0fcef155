#include "unt_Filter_Factory_Base.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "unt_DllFilter.h"
#include "unt_FileUtil.h"
#include "unt_Filter_Registry.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

namespace {

const char* const SecFilters = "过滤";
const char* const SecTolerance = "容错";
const char* const KeyAdvanced = "高级过滤";
const char* const KeyTotal = "总容错";

// Paths SaveModText made in this process: LoadModText reads back nothing else, so a
// condition that merely looks like a path never opens a file.
struct TSideFiles {
  std::mutex Lock;
  std::set<std::string> Paths;
};

TSideFiles& SideFiles() {
  static TSideFiles files;
  return files;
}

std::atomic<uint64_t> NextSerial{1};

// A filter name as part of a file name: no path separators, no "..", no control
// characters, at most 64 bytes (cut at a UTF-8 character boundary).
std::string SideFileStem(const std::string& name) {
  std::string s;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    s += (c == '/' || c == '\\' || u < ' ' || c == 0x7f) ? '_' : c;
  }
  for (size_t p = s.find(".."); p != std::string::npos; p = s.find("..", p)) s.replace(p, 2, "__");
  if (s.size() > 64) {
    size_t cut = 64;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s.resize(cut);
  }
  return s;
}

// A filter name that a plan gives back as the same filter: a key the ini file keeps, no "|"
// (the separator of the 高级过滤 list), nothing that the set's own trimming would cut off.
bool IsPlanName(const std::string& name) {
  return TExtIniFile::IsStorableKey(name) && name.find('|') == std::string::npos && qor::Trim(name) == name;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

}  // namespace

namespace qor {
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}
}  // namespace qor

TFilterFactoryBase::TFilterFactoryBase(TQorContext& ctx) : FCtx(ctx), FSerial(NextSerial++) {}

TFilterFactoryBase::~TFilterFactoryBase() {
  Clear();
}

TFilter* TFilterFactoryBase::Add(std::unique_ptr<TFilter> filter) {
  TFilter* f = filter.get();
  if (!f) return nullptr;
  FFilters.push_back(std::move(filter));
  FIgnored.push_back(false);
  FRun.push_back(f);
  return f;
}

TFilter* TFilterFactoryBase::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FFilters[static_cast<size_t>(index)].get();
}

void TFilterFactoryBase::Clear() {
  FRun.clear();
  FIgnored.clear();
  FFilters.clear();
}

void TFilterFactoryBase::SetTotalErr(bool on, int32_t min, int32_t max) {
  TotalErrOn = on;
  TotalErrMin = min;
  TotalErrMax = max;
}

void TFilterFactoryBase::GetTotalErr(bool& on, int32_t& min, int32_t& max) const {
  on = TotalErrOn;
  min = TotalErrMin;
  max = TotalErrMax;
}

TFilter* TFilterFactoryBase::Find(const std::string& name) const {
  for (const auto& f : FFilters)
    if (qor::LowerAscii(f->Name) == name) return f.get();
  return nullptr;
}

TFilter* TFilterFactoryBase::GetDllFilter(const std::string& name, const std::string& libPath) {
  std::string key = qor::LowerAscii(qor::Trim(name));
  if (TFilter* f = Find(key)) return f;
  return Add(TFilterRegistry::CreateDll(key, libPath));
}

void TFilterFactoryBase::RebuildRun() {
  FRun.clear();
  for (size_t i = 0; i < FFilters.size(); ++i)
    if (!FIgnored[i]) FRun.push_back(FFilters[i].get());
}

bool TFilterFactoryBase::PrepareAll() {
  FIgnored.assign(FFilters.size(), false);
  struct TRebuild {
    TFilterFactoryBase* Self;
    ~TRebuild() { Self->RebuildRun(); }
  } rebuild{this};
  for (size_t i = 0; i < FFilters.size(); ++i) {
    TFilter& f = *FFilters[i];
    f.FilterStr = LoadModText(f.FilterStr);
    if (f.Reset()) continue;
    if (FCtx.Prompt->ShowQuestion(f.Name + " 过滤条件设置错误，忽略并继续吗？", mbYes | mbNo) != mbYes) return false;
    // Judging with a half-parsed condition would be wrong: the filter sits this run out.
    FIgnored[i] = true;
  }
  return true;
}

int TFilterFactoryBase::ReentrantRunCount() const {
  int n = 0;
  while (n < RunCount() && !dynamic_cast<const TDllFilterBase*>(FRun[static_cast<size_t>(n)])) ++n;
  return n;
}

bool TFilterFactoryBase::IgnoredInRun(int index) const {
  return index >= 0 && index < Count() && FIgnored[static_cast<size_t>(index)];
}

bool TFilterFactoryBase::SaveToFile(const std::string& path) {
  FErrorText.clear();
  // A name that would read back as another filter, or merge with one, is refused before
  // anything is written.
  std::set<std::string> names;
  for (const auto& f : FFilters) {
    if (!IsPlanName(f->Name) || !names.insert(qor::LowerAscii(f->Name)).second) {
      FErrorText = "过滤方案保存失败：" + path + "\r\n过滤名称“" + f->Name + "”不能保存到过滤方案中";
      return false;
    }
  }
  try {
    TExtIniFile ini(path);
    std::string advanced;
    for (const auto& f : FFilters) {
      // A long text is stored itself, never the path of its side file (side files end with the program).
      ini.WriteString(SecFilters, f->Name, TSupFilter::EncodeLines(LoadModText(f->FilterStr)));
      if (f->Name == CommFilterName) {
        auto* holder = dynamic_cast<ICanErrFilter*>(f.get());
        ini.WriteString(SecTolerance, CommFilterName, holder ? holder->GetCanErrStr() : std::string());
      } else if (f->InTotal) {
        advanced += f->Name + "|";
      }
    }
    ini.WriteString(SecTolerance, KeyAdvanced, advanced);
    ini.WriteString(
        SecTolerance, KeyTotal,
        std::string(TotalErrOn ? "Y|" : "N|") + std::to_string(TotalErrMin) + "-" + std::to_string(TotalErrMax));
    return true;
  } catch (const std::exception& e) {
    FErrorText = e.what();
    return false;
  }
}

// Whether name is one of the "|"-separated names of list.
static bool NameInList(const std::string& list, const std::string& name) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t bar = list.find('|', start);
    if (bar == std::string::npos) bar = list.size();
    if (bar > start && list.compare(start, bar - start, name) == 0) return true;
    start = bar + 1;
  }
  return false;
}

bool TFilterFactoryBase::LoadFromFile(const std::string& path) {
  FErrorText.clear();
  // A plan that cannot be read leaves the set as it was.
  std::vector<std::unique_ptr<TFilter>> oldFilters = std::move(FFilters);
  std::vector<bool> oldIgnored = std::move(FIgnored);
  const bool oldOn = TotalErrOn;
  const int32_t oldMin = TotalErrMin;
  const int32_t oldMax = TotalErrMax;
  Clear();
  try {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("文件不存在");
    TExtIniFile ini(path);
    const std::string advanced = ini.ReadString(SecTolerance, KeyAdvanced, "");
    const std::string total = ini.ReadString(SecTolerance, KeyTotal, "");
    std::vector<std::string> keys;
    ini.ReadSection(SecFilters, keys);
    std::set<std::string> names;
    for (const std::string& key : keys) {
      // A key that would be saved under another name, or one naming a filter twice, would not
      // come back from the next save as it is now.
      const std::string name = qor::Trim(key);
      if (!IsPlanName(name) || !names.insert(qor::LowerAscii(name)).second)
        throw std::runtime_error("过滤名称“" + key + "”无效或重复");
    }
    for (const std::string& key : keys) {
      std::string text = TSupFilter::DecodeLines(ini.ReadString(SecFilters, key, ""));
      text = SaveModText(text, key);
      TFilter* f = GetFilter(key);
      f->FilterStr = text;
      if (f->Name != CommFilterName) {
        f->InTotal = NameInList(advanced, f->Name);
      } else if (auto* holder = dynamic_cast<ICanErrFilter*>(f)) {
        holder->SetCanErrStr(ini.ReadString(SecTolerance, CommFilterName, ""));
      }
    }
    // A plan without the value leaves the whole total tolerance as it was.
    if (!total.empty()) {
      TotalErrOn = total[0] == 'Y';
      TotalErrMin = 0;
      TotalErrMax = 0;
    }
    if (!total.empty() && TotalErrOn) {
      const size_t dash = total.find('-');
      int32_t lo = 0;
      int32_t hi = 0;
      if (dash == std::string::npos || dash < 2 || !qor::StrToInt32(std::string_view(total).substr(2, dash - 2), lo) ||
          !qor::StrToInt32(std::string_view(total).substr(dash + 1, 100), hi))
        throw std::runtime_error("总容错=" + total);
      TotalErrMin = lo;
      TotalErrMax = hi;
    }
    return true;
  } catch (const std::exception& e) {
    Clear();
    FFilters = std::move(oldFilters);
    FIgnored = std::move(oldIgnored);
    RebuildRun();
    SetTotalErr(oldOn, oldMin, oldMax);
    FErrorText = "过滤方案读取失败：" + path + "\r\n" + e.what();
    return false;
  }
}

std::string TFilterFactoryBase::SaveModText(const std::string& text, const std::string& name) {
  // UTF-8 never holds fewer bytes than GBK, so a short UTF-8 text needs no conversion.
  if (text.size() <= MaxInlineText) return text;
  const std::string bytes = gbk::fromUtf8(text);
  if (bytes.size() <= MaxInlineText) return text;
  std::string dir = FCtx.WorkDir.empty() ? TShareFunc::GetDataDir() : FCtx.WorkDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string path = dir + "~" + SideFileStem(name) + "_" + std::to_string(FSerial) + ".mod";
  try {
    qor::WriteFileAtomic(path, bytes);
  } catch (const std::exception&) {
    return text;
  }
  auto& files = SideFiles();
  std::lock_guard<std::mutex> guard(files.Lock);
  files.Paths.insert(path);
  return path;
}

std::string TFilterFactoryBase::LoadModText(const std::string& cond) const {
  if (cond.size() < 5 || cond.compare(cond.size() - 4, 4, ".mod") != 0) return cond;
  {
    auto& files = SideFiles();
    std::lock_guard<std::mutex> guard(files.Lock);
    if (!files.Paths.count(cond)) return cond;
  }
  std::string bytes;
  if (!ReadWholeFile(cond, bytes)) return std::string();
  return gbk::toUtf8(bytes);
}
