#include "unt_ResultTools.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <numeric>

namespace fs = std::filesystem;

namespace restools {

void TBetList::Load(const std::string& file) {
  Clear();
  TChipReader reader(file);
  const int64_t count = reader.Count();
  const int len = reader.RecordLen();
  std::vector<char> data(static_cast<std::size_t>(count) * static_cast<std::size_t>(std::max(len, 0)));
  const int64_t got = count > 0 && len > 0 ? reader.ReadInto(data.data(), count) : 0;
  data.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(std::max(len, 0)));
  FData = std::move(data);
  FLen = len;
  FChecked.assign(static_cast<std::size_t>(got), 0);
}

void TBetList::Clear() {
  FData.clear();
  FChecked.clear();
  FLen = 0;
  FCheckedCount = 0;
}

void TBetList::SetChecked(int64_t i, bool on) {
  uint8_t& c = FChecked[static_cast<std::size_t>(i)];
  if ((c != 0) == on) return;
  c = on ? 1 : 0;
  FCheckedCount += on ? 1 : -1;
}

void TBetList::ClearChecks() {
  std::fill(FChecked.begin(), FChecked.end(), 0);
  FCheckedCount = 0;
}

int64_t TBetList::CheckMatching(std::string_view pattern) {
  int64_t n = 0;
  for (int64_t i = 0; i < Count(); ++i)
    if (TChipResult::DiffCount(pattern, Bet(i)) == 0 && !Checked(i)) {
      SetChecked(i, true);
      ++n;
    }
  return n;
}

void TBetList::Sort() {
  std::vector<uint32_t> order(FChecked.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return Bet(a) < Bet(b); });
  std::vector<char> data(FData.size());
  std::vector<uint8_t> checked(FChecked.size());
  const auto len = static_cast<std::size_t>(FLen);
  for (std::size_t k = 0; k < order.size(); ++k) {
    std::copy_n(FData.data() + order[k] * len, len, data.data() + k * len);
    checked[k] = FChecked[order[k]];
  }
  FData = std::move(data);
  FChecked = std::move(checked);
}

void TBetList::RemoveChecked() {
  const auto len = static_cast<std::size_t>(FLen);
  std::size_t out = 0;
  for (std::size_t k = 0; k < FChecked.size(); ++k) {
    if (FChecked[k]) continue;
    if (out != k) std::copy_n(FData.data() + k * len, len, FData.data() + out * len);
    FChecked[out++] = 0;
  }
  FChecked.resize(out);
  FData.resize(out * len);
  FCheckedCount = 0;
}

void TBetList::Remove(int64_t i) {
  const auto k = static_cast<std::size_t>(i);
  const auto len = static_cast<std::size_t>(FLen);
  if (FChecked[k]) --FCheckedCount;
  FChecked.erase(FChecked.begin() + static_cast<std::ptrdiff_t>(k));
  FData.erase(FData.begin() + static_cast<std::ptrdiff_t>(k * len),
              FData.begin() + static_cast<std::ptrdiff_t>((k + 1) * len));
}

void TBetList::SaveText(const std::string& file) const {
  TAtomicFileWriter out(file);
  for (int64_t i = 0; i < Count(); ++i) {
    out.Write(Bet(i));
    out.Write("\r\n");
  }
  out.Commit();
}

TToolOutcome RecoverChecked(TQorContext& ctx, TBetList& list, const std::function<void()>& showPage) {
  TToolOutcome out;
  const std::string& cur = ctx.WorkFiles.CurTZ;
  if (!fs::exists(cur)) return out;
  if (list.CheckedCount() == 0) {
    ctx.Prompt->ShowInfo(CallbackNone);
    return out;
  }
  try {
    TChipReader reader(cur);
    // An empty result takes the recovered bets' length; a result with bets never mixes lengths.
    const int len = reader.Count() > 0 ? reader.RecordLen() : list.Len();
    if (len != list.Len()) {
      ctx.Prompt->ShowWarning(CallbackLengthRefused);
      return out;
    }
    TChipWriter writer(cur, len, reader.Header());
    std::string_view rec;
    while (reader.Next(rec)) writer.Write(rec);
    for (int64_t i = list.Count() - 1; i >= 0; --i)
      if (list.Checked(i)) {
        writer.Write(list.Bet(i));
        ++out.Count;
      }
    writer.Commit();
  } catch (const EChipFileError& e) {
    ctx.Prompt->ShowWarning(e.what());
    return TToolOutcome{};
  }
  list.RemoveChecked();
  out.Rewritten = true;
  if (showPage) showPage();
  ctx.Prompt->ShowInfo("本次总计回收投注数：" + std::to_string(out.Count) + "注");
  return out;
}

bool ParseMoney(std::string_view text, int32_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

namespace {

// Marks k of the ordinals 0..m-1 uniformly at random (Floyd's sampling), or all but m-k of them
// when that draws fewer numbers.
std::vector<bool> SampleOrdinals(int64_t m, int64_t k, std::mt19937& rng) {
  const bool invert = k > m / 2;
  const int64_t draw = invert ? m - k : k;
  std::vector<bool> marked(static_cast<std::size_t>(m), false);
  for (int64_t j = m - draw; j < m; ++j) {
    const int64_t t = std::uniform_int_distribution<int64_t>(0, j)(rng);
    if (marked[static_cast<std::size_t>(t)])
      marked[static_cast<std::size_t>(j)] = true;
    else
      marked[static_cast<std::size_t>(t)] = true;
  }
  if (invert) marked.flip();
  return marked;
}

}  // namespace

std::vector<bool> RandKeepMask(int64_t count, int64_t n, TRandRange range, std::mt19937& rng) {
  std::vector<bool> keep(static_cast<std::size_t>(std::max<int64_t>(count, 0)), false);
  if (n <= 0 || count <= 0) return keep;
  if (range == TRandRange::Evenly) {
    const int64_t step = std::max<int64_t>(1, count / n);
    int64_t kept = 0;
    for (int64_t i = 0; i < count && kept < n; i += step, ++kept) keep[static_cast<std::size_t>(i)] = true;
    return keep;
  }
  // The candidates: every bet, or those at even (the 1st, 3rd, ...) or odd zero-based indexes.
  const int64_t first = range == TRandRange::Even ? 1 : 0;
  const int64_t stride = range == TRandRange::All ? 1 : 2;
  const int64_t m = count > first ? (count - first + stride - 1) / stride : 0;
  if (m == 0) return keep;
  const auto index = [&](int64_t ordinal) { return static_cast<std::size_t>(first + ordinal * stride); };
  if (m <= n) {
    for (int64_t c = 0; c < m; ++c) keep[index(c)] = true;
    return keep;
  }
  // Removing at random from 0..count-2 until n remain never takes the last candidate and leaves a
  // uniform subset of n-1 of the others, in their order.
  keep[index(m - 1)] = true;
  const std::vector<bool> chosen = SampleOrdinals(m - 1, n - 1, rng);
  for (int64_t c = 0; c < m - 1; ++c)
    if (chosen[static_cast<std::size_t>(c)]) keep[index(c)] = true;
  return keep;
}

std::string RandSelectDoneText(int64_t count) {
  return "随机选注完成！\r\n经随机选注后注数为：" + std::to_string(count) + " 注" + "\r\n\r\n" +
         "随机选注后的投注结果将无法保证中奖，请谨慎使用！";
}

TToolOutcome RandSelect(TQorContext& ctx, TChipResult& result, const TRandSelectSet& set, std::mt19937& rng,
                        const std::function<void()>& showPage, const std::function<void()>& focusMoney) {
  TToolOutcome out;
  const std::string& cur = ctx.WorkFiles.CurTZ;
  if (!fs::exists(cur)) {
    ctx.Prompt->ShowWarning(NoResultWarning);
    return out;
  }
  try {
    result.UncombineFile(cur);
    TChipReader reader(cur);
    const int64_t count = reader.Count();
    if (count <= 0) {
      ctx.Prompt->ShowWarning(NoResultWarning);
      return out;
    }
    int64_t n = 0;
    if (set.MoneyLimit) {
      int32_t money = 0;
      if (!ParseMoney(set.Money, money)) {
        if (focusMoney) focusMoney();
        ctx.Prompt->ShowWarning(RandMoneyRefused);
        return out;
      }
      n = money / 2;
    } else {
      n = std::uniform_int_distribution<int64_t>(0, count - 1)(rng);
    }
    IProgress& progress = *ctx.Progress;
    progress.SetInfo(RandProgressText);
    progress.SetMax(static_cast<int>(std::min<int64_t>(count, INT32_MAX)));
    progress.SetProgress(0, false);
    const std::vector<bool> keep = RandKeepMask(count, n, set.Range, rng);

    // One copying pass over the file in blocks.
    const int len = reader.RecordLen();
    TChipWriter writer(cur, len, reader.Header());
    std::vector<char> buf(ChipBufferSize);
    const int64_t chunk = std::max<int64_t>(1, static_cast<int64_t>(buf.size()) / len);
    int64_t at = 0;
    while (at < count) {
      const int64_t got = reader.ReadInto(buf.data(), std::min(chunk, count - at));
      if (got <= 0) break;
      for (int64_t k = 0; k < got; ++k)
        if (keep[static_cast<std::size_t>(at + k)])
          CopyBet(writer.NewRecord(), buf.data() + k * len, static_cast<std::size_t>(len));
      at += got;
      progress.SetProgress(static_cast<int>(std::min<int64_t>(at, INT32_MAX)), false);
      if (progress.Cancelled()) {
        progress.Close();
        return out;
      }
    }
    out.Count = writer.Count();
    // Kept nothing: an explicit empty result of the same length.
    writer.Commit();
  } catch (const EChipFileError& e) {
    ctx.Progress->Close();
    ctx.Prompt->ShowWarning(e.what());
    return TToolOutcome{};
  }
  out.Rewritten = true;
  if (showPage) showPage();
  ctx.Progress->Close();
  ctx.Prompt->ShowInfo(RandSelectDoneText(out.Count));
  return out;
}

std::string KJStatInfo(int32_t code) {
  if (code == 10052) return "实线表示空行个数 虚线表示空列个数";
  if (code == 10053) return "实线表示热线码命中个数 虚线表示热线码个数";
  return "感谢您使用Qor软件！";
}

std::string ExportFolder(const TQorContext& ctx) {
  return ctx.WorkDir + "Soft/www/";
}

std::string ExportPageName(int k) {
  return "vqt" + std::to_string(k) + ".htm";
}

std::string ExportPicName(int k) {
  return "pic/vqt" + std::to_string(k) + ".png";
}

std::string FillChartTemplate(std::string templ, const std::string& caption, int k) {
  const auto replaceFirst = [&templ](std::string_view key, const std::string& value) {
    const std::size_t p = templ.find(key);
    if (p != std::string::npos) templ.replace(p, key.size(), value);
  };
  replaceFirst("#caption#", caption);
  replaceFirst("#content#", "<tr><td><img src=\"" + ExportPicName(k) + "\"></td></tr>");
  return templ;
}

std::string ExportDoneMessage(int pages, const std::string& folder) {
  return ExportDoneText + std::to_string(pages) + "\r\n" + "保存路径：" + folder;
}

}  // namespace restools
