#include "unt_FilterRun.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <system_error>

#include "unt_ChipResult.h"
#include "unt_DllFilter.h"
#include "unt_FileUtil.h"
#include "unt_FilterPass.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

namespace {

// The parts of a text split at every "&_&".
std::vector<std::string> SplitPluginValue(std::string_view value) {
  std::vector<std::string> parts;
  for (;;) {
    const size_t p = value.find(PluginPartSep);
    parts.emplace_back(value.substr(0, p));
    if (p == std::string_view::npos) return parts;
    value.remove_prefix(p + PluginPartSep.size());
  }
}

// The filter of the set whose name equals name as the set compares names.
TFilter* FindInSet(const TFilterFactoryBase& set, std::string_view name) {
  const std::string key = qor::LowerAscii(qor::Trim(name));
  for (int i = 0; i < set.Count(); ++i)
    if (qor::LowerAscii(set.Items(i)->Name) == key) return set.Items(i);
  return nullptr;
}

// Whether the first record of the current file, as the list's first row shows it, is
// blank. A file whose header is damaged is left to the pass, which says why.
bool FirstBetBlank(const std::string& file) {
  try {
    TChipReader reader(file, TCountWord::FileEnd);
    std::string_view rec;
    return !reader.Next(rec) || TrimView(rec).empty();
  } catch (const EChipFileError&) {
    return false;
  }
}

// A copy of the current result made on another thread while the pass reads the same file;
// nothing replaces the file before Finish. Leaving the scope waits for it too.
class TSideCopy {
 public:
  explicit TSideCopy(std::function<void()> work) : FDone(std::async(std::launch::async, std::move(work))) {}
  ~TSideCopy() {
    if (FDone.valid()) FDone.wait();
  }
  TSideCopy(const TSideCopy&) = delete;
  TSideCopy& operator=(const TSideCopy&) = delete;
  // Waits; raises what the copy raised (once).
  void Finish() {
    if (FDone.valid()) FDone.get();
  }

 private:
  std::future<void> FDone;
};

// The pass of FilterResultFile; undoCopy, when given, is the undo copy still being taken.
TFilterRunResult FilterPassOf(TQorContext& ctx, TFilterFactoryBase& set, const TFilterRunInput& input,
                              TSideCopy* undoCopy);

}  // namespace

std::vector<TDllFltRow> LoadFilterPlugins(TQorContext& ctx) {
  std::vector<TDllFltRow> rows;
  std::vector<std::string> keys;
  ctx.Ini().ReadSection("过滤插件", keys);
  for (const std::string& key : keys) {
    const std::vector<std::string> parts = SplitPluginValue(ctx.Ini().ReadString("过滤插件", key, ""));
    if (parts.size() < 3) break;
    std::string lib = qor::NormalizeSlashes(qor::Trim(parts[2]));
    if (lib.empty() || lib[0] != '/') lib = TShareFunc::GetAppDir() + lib;
    TDllFltRow row;
    row.Key = key;
    row.LibPath = lib;
    rows.push_back(std::move(row));
  }
  return rows;
}

bool CollectFilters(TFilterFactoryBase& set, const TFilterPages& pages) {
  set.Clear();
  if (!pages.CommFilterStr.empty()) {
    TFilter* f = set.GetFilter(TFilterFactoryBase::CommFilterName);
    f->FilterStr = pages.CommFilterStr;
    if (auto* holder = dynamic_cast<ICanErrFilter*>(f)) holder->SetCanErrStr(pages.CommCanErrStr);
  }
  for (size_t i = 0; i < SupFltRows.size(); ++i) {
    const TFltRowState& row = pages.SupRows[i];
    if (!row.Checked) continue;
    TFilter* f = set.GetFilter(std::string(SupFltRows[i].FilterName));
    f->FilterStr = set.LoadModText(row.Condition);
    f->InTotal = row.Tolerant && pages.TotalErr;
  }
  for (const TDllFltRow& row : pages.DllRows) {
    if (!row.Checked) continue;
    // The hint split at its first "&_&", as the row's button carries it.
    const std::string hint = row.Hint();
    const size_t sep = hint.find(PluginPartSep);
    TFilter* f = set.GetDllFilter(hint.substr(0, sep), hint.substr(sep + PluginPartSep.size()));
    f->FilterStr = set.LoadModText(row.Condition);
    f->InTotal = row.Tolerant && pages.TotalErr;
  }
  set.SetTotalErr(pages.TotalErr, pages.TotalErr ? pages.TotalErrMin : 0, pages.TotalErr ? pages.TotalErrMax : 0);
  return true;
}

void ShowFilterPages(const TFilterFactoryBase& set, TFilterPages& pages) {
  set.GetTotalErr(pages.TotalErr, pages.TotalErrMin, pages.TotalErrMax);
  pages.CommFilterStr.clear();
  pages.CommCanErrStr.clear();
  if (TFilter* f = FindInSet(set, TFilterFactoryBase::CommFilterName)) {
    pages.CommFilterStr = f->FilterStr;
    // The frame counts tolerant rows only while the total tolerance is on.
    auto* holder = dynamic_cast<ICanErrFilter*>(f);
    if (holder && pages.TotalErr) pages.CommCanErrStr = holder->GetCanErrStr();
  }
  auto show = [&set](TFltRowState& row, std::string_view name) {
    TFilter* f = FindInSet(set, name);
    row.Checked = f != nullptr;
    row.Condition = f ? f->FilterStr : std::string();
    row.Tolerant = f && f->InTotal;
  };
  for (size_t i = 0; i < SupFltRows.size(); ++i) show(pages.SupRows[i], SupFltRows[i].FilterName);
  for (TDllFltRow& row : pages.DllRows) show(row, row.Key);
}

std::string FilterSummary(std::string_view before, int32_t after) {
  std::string text = "过滤前为：" + std::string(before) + " 注。\r\n过滤后为：" + std::to_string(after) + " 注。";
  if (after < 1)
    text +=
        "\r\n\r\n特别提醒：请检查您的过滤条件设置是否正确！\r\n原因分析：您可以使用过滤校验功能对过滤条件进行检验！";
  else
    text += "\r\n\r\n特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！";
  return text;
}

std::string NotLoadedNote(const std::vector<std::string>& names) {
  std::string text = "\r\n\r\n" + std::string(FltNotLoadedText);
  for (size_t i = 0; i < names.size(); ++i) text += (i ? "、" : "") + names[i];
  return text;
}

TFilterRunResult FilterResultFile(TQorContext& ctx, TFilterFactoryBase& set, const TFilterRunInput& input) {
  return FilterPassOf(ctx, set, input, nullptr);
}

namespace {

TFilterRunResult FilterPassOf(TQorContext& ctx, TFilterFactoryBase& set, const TFilterRunInput& input,
                              TSideCopy* undoCopy) {
  TFilterRunResult result;
  const TWorkFiles& wf = ctx.WorkFiles;
  std::error_code ec;
  if (!fs::is_regular_file(wf.CurTZ, ec)) {
    result.Message = FltEmptyResultText;
    return result;
  }
  try {
    // The header is checked before any file is touched.
    TChipFileHeader header;
    uint64_t size = 0;
    if (!ReadChipHeader(wf.CurTZ, header, &size)) throw EChipFileError("对不起，无法读取投注结果文件：" + wf.CurTZ);
    std::string reason;
    if (header.RecordLen < 1 || header.RecordLen > MaxChipRecordLen)
      reason = "记录长度 " + std::to_string(header.RecordLen) + " 不在 1 到 255 之间";
    else
      reason = CheckChipHeader(header, size, TCountWord::Records);
    if (!reason.empty())
      throw EChipFileError("对不起，投注结果文件已损坏（" + reason + "），过滤操作被取消：" + wf.CurTZ);
    TQorResult resultClass(ctx);
    const std::string before =
        input.ResultCountText.empty() ? std::to_string(resultClass.ReadChipCount(wf.CurTZ)) : input.ResultCountText;

    if (!set.PrepareAll()) {
      result.Message = FltBadConditionText;
      return result;
    }
    for (int i = 0; i < set.Count(); ++i) {
      auto* dll = dynamic_cast<const TDllFilterBase*>(set.Items(i));
      if (dll && !dll->LibHandle && !set.IgnoredInRun(i)) result.NotLoaded.push_back(dll->Name);
    }
    if (ctx.Ini().ReadBool("SYSTEM", "UncombineBeforeFlt", false)) {
      if (undoCopy) undoCopy->Finish();  // the undo copy holds the file as it was before
      resultClass.UncombineFile(wf.CurTZ);
    }

    // ~TempTZ.qor is written beside the pass, which reads ~CurTZ.qor itself.
    TSideCopy tempCopy([&wf] { qor::CopyFileReplacing(wf.CurTZ, wf.TempTZ); });
    TChipReader source(wf.CurTZ, TCountWord::Records);
    const TChipFileHeader& read = source.Header();
    const int len = source.RecordLen();
    const int64_t count = source.Count();
    TChipWriter kept(wf.CurTZ, len, read);
    TChipWriter dropped(wf.FltTZ, len, read);

    IProgress& progress = *ctx.Progress;
    progress.SetMax(static_cast<int>(count));
    progress.SetInfo(FltProgressText);
    progress.SetProgress(0);

    TChipWriterSink keptSide(kept);
    TChipWriterSink droppedSide(dropped);
    TFilterPassOptions options;
    options.ProgressStep = FltProgressStep;
    const TFilterPassResult pass = RunFilterPass(set, source, &keptSide, &droppedSide, progress, options);
    if (pass.Cancelled) {
      result.Cancelled = true;
      result.Message = FltCancelledText;
      return result;  // the writers remove their temporary files
    }
    tempCopy.Finish();
    if (undoCopy) undoCopy->Finish();
    // The eliminated bets first: should the second rename fail, ~CurTZ.qor still holds them.
    dropped.Commit();
    kept.Commit();
    result.Completed = true;
    result.Kept = static_cast<int32_t>(kept.Count());
    result.Dropped = static_cast<int32_t>(dropped.Count());
    ctx.FltKeptCount = result.Kept;
    result.Message = FilterSummary(before, result.Kept);
    if (!result.NotLoaded.empty()) result.Message += NotLoadedNote(result.NotLoaded);
  } catch (const std::exception& e) {
    result = TFilterRunResult{};
    result.Warning = std::string(FltErrorText) + "\r\n" + e.what();
    ctx.Progress->Close();
  }
  return result;
}

}  // namespace

TFilterRunResult RunFilter(TQorContext& ctx, TFilterFactoryBase& set, TUnDoList& undo, const TFilterRunInput& input) {
  TFilterRunResult result;
  const std::string& cur = ctx.WorkFiles.CurTZ;
  std::error_code ec;
  const bool hasBet = fs::is_regular_file(cur, ec) && input.ListHasBet.value_or(!FirstBetBlank(cur));
  if (!hasBet) {
    result.Message = FltNoChipText;
  } else if (set.Count() == 0) {
    result.Message = FltNoFilterText;
  } else {
    try {
      undo.SetDepth(ctx.Ini().ReadInteger("SYSTEM", "RecordEdit", 0));
      // The undo copy is taken while the pass reads the same file; the pass replaces
      // nothing before the copy is done, and a failed copy fails the run.
      TSideCopy undoCopy([&undo] { undo.Push(); });
      result = FilterPassOf(ctx, set, input, &undoCopy);
      undoCopy.Finish();
    } catch (const std::exception& e) {
      result = TFilterRunResult{};
      result.Warning = std::string(FltErrorText) + "\r\n" + e.what();
    }
  }
  result.UndoEnabled = undo.CanUndo();
  ctx.Progress->Close();
  return result;
}

bool ReadChipSettings(TQorContext& ctx, TChipBase& chip, const TChipSettingsInput& input) {
  chip.Issue = input.Issue;
  ctx.CurChipText = input.ChipText;
  if (input.ChipText.find('#') != std::string::npos) return false;
  chip.Compound = input.ChipText;
  chip.ResultFile = ctx.WorkFiles.CurTZ;
  chip.Mode = input.ModeName;
  if (input.ModeName != "全排列") chip.Settings = input.ModeSettings;
  return chip.CheckSettings();
}

TOriginalChipResult DoOriginalChip(TQorContext& ctx, TChipBase& chip, TUnDoList& undo, bool settingsRead) {
  TOriginalChipResult result;
  if (!settingsRead) {
    result.Warning = chip.ErrorText.empty() ? OriginalChipRefusedText : chip.ErrorText;
    return result;
  }
  try {
    result.UndoEnabled = undo.Push();
    result.Count = chip.Generate();
  } catch (const std::exception& e) {
    result.Count = -1;
    chip.ErrorText = e.what();
  }
  ctx.Progress->Close();
  if (result.Count <= 0) result.Warning = chip.ErrorText;
  result.Ok = result.Count > 0;
  return result;
}
