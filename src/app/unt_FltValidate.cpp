#include "unt_FltValidate.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_StatPage.h"

using qorstat::HtmlEscape;

namespace fs = std::filesystem;

namespace {

const char* const Cross = "<td width=%W% align=center><font color=#FF0000>×</font></td>";
const char* const Tick = "<td width=%W% align=center><font color=#0000FF>√</font></td>";

std::string Cell(const char* pattern, int width) {
  std::string s = pattern;
  s.replace(s.find("%W%"), 3, std::to_string(width));
  return s;
}

std::string TableOpen(int width) {
  return "<table width=" + std::to_string(width) +
         " border=1 cellspacing=0 cellpadding=2 style=\"border-collapse:collapse\" bordercolor=\"#669999\">";
}

std::string PageHead(const char* title) {
  return std::string("<html><head><title>") + title +
         "</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
         "<style>body,td{font-size:12px;color:#666666;font-family:宋体}</style>\r\n</head><body>\r\n";
}

// Walks the bets of a report; false when there is none.
class TBetSource {
 public:
  explicit TBetSource(const TValidateBets& bets) : FBets(bets) {
    if (!bets.File.empty()) {
      std::error_code ec;
      if (fs::is_regular_file(bets.File, ec)) {
        TChipFileHeader h;
        if (ReadChipHeader(bets.File, h) && h.RecordCount > 0) FReader = std::make_unique<TChipReader>(bets.File);
      }
    }
  }
  int64_t Count() const { return FReader ? FReader->Count() : (FBets.File.empty() ? FBets.List.size() : 0); }
  bool Next(std::string_view& bet) {
    if (FReader) {
      if (!FReader->Next(bet)) return false;
      bet = TrimView(bet);
      return true;
    }
    if (!FBets.File.empty() || FNext >= FBets.List.size()) return false;
    bet = TrimView(FBets.List[FNext++]);
    return true;
  }

 private:
  const TValidateBets& FBets;
  std::unique_ptr<TChipReader> FReader;
  size_t FNext = 0;
};

// The page writer: UTF-8 in, GBK out, committed only when complete.
class TPage {
 public:
  explicit TPage(const std::string& path) : FFile(path) {}
  TPage& operator<<(std::string_view text) {
    FFile.Write(gbk::fromUtf8(text));
    return *this;
  }
  void Commit() { FFile.Commit(); }

 private:
  TAtomicFileWriter FFile;
};

std::string NoBetsAnswer(const TQorContext& ctx) {
  std::error_code ec;
  return fs::is_regular_file(ctx.WorkFiles.CurTZ, ec) ? VldNoResultText : VldNoFltResultText;
}

// Runs a report over the bets: judge(bet, row) appends the row's cells and answers nothing;
// step is the progress interval. False when cancelled.
bool WalkBets(TQorContext& ctx, TBetSource& source, int step, const std::function<void(std::string_view)>& onBet) {
  IProgress& progress = *ctx.Progress;
  progress.SetInfo(VldCheckText);
  progress.SetMax(static_cast<int>(std::min<int64_t>(source.Count(), INT32_MAX)));
  progress.SetProgress(0, false);
  std::string_view bet;
  for (int64_t i = 1; source.Next(bet); ++i) {
    if (i % step == 1 || step == 1) {
      progress.SetProgress(static_cast<int>(std::min<int64_t>(i, INT32_MAX)), false);
      if (progress.Cancelled()) return false;
    }
    onBet(bet);
  }
  return true;
}

}  // namespace

TReportAnswer BuildBatchReport(TQorContext& ctx, const TValidateBets& bets, const TArrFltProject& plans, bool canErr,
                               int32_t min, int32_t max) {
  TReportAnswer result;
  if (!canErr) min = max = 0;
  IProgress& progress = *ctx.Progress;
  try {
    TBetSource source(bets);
    if (source.Count() == 0) {
      result.Answer = NoBetsAnswer(ctx);
      return result;
    }
    std::vector<std::unique_ptr<TFilterFactory>> sets;
    for (const TFltProjectSet& p : plans) {
      progress.SetInfo(std::string(VldPlanText) + "\r\n>> " + p.FileName);
      auto set = std::make_unique<TFilterFactory>(ctx);
      if (!set->LoadFromFile(p.FileName) || !set->PrepareAll()) {
        result.Answer = std::string(VldBadPlanText) + "\r\n" + p.FileName;
        progress.Close();
        return result;
      }
      sets.push_back(std::move(set));
    }
    const int n = static_cast<int>(plans.size());
    const int width = 160 + 50 * n + 100;
    const std::string open = TableOpen(width);
    TPage page(ctx.WorkFiles.FltCheck);
    page << PageHead(VldBatchTitle) << open << "<tr bgcolor=\"#C0C0C0\"><td width=160>被校验投注</td>";
    for (int k = 1; k <= n; ++k) page << "<td width=50 align=center>方案" << std::to_string(k) << "</td>";
    page << "<td align=center>判定</td><td align=center>容错</td></tr></table>\r\n";
    std::string row;
    const bool completed = WalkBets(ctx, source, 500, [&](std::string_view bet) {
      row = open + "<tr><td width=160>" + HtmlEscape(bet) + "</td>";
      int32_t count = 0;
      bool drop = false;
      for (int k = 0; k < n; ++k) {
        const bool d = sets[static_cast<size_t>(k)]->Execute(bet);
        if (d) {
          ++count;
          if (!plans[static_cast<size_t>(k)].Tolerant) drop = true;
        }
        row += Cell(d ? Cross : Tick, 50);
      }
      drop = drop || count < min || count > max;
      row += drop ? "<td align=center><font color=#FF0000>滤除</font></td>"
                  : "<td align=center><font color=#0000FF>保留</font></td>";
      row += "<td align=center>" + std::to_string(count) + "</td></tr></table>\r\n";
      page << row;
    });
    if (!completed) {
      result.Answer = VldCancelledText;
      progress.Close();
      return result;
    }
    page << "</body></html>";
    page.Commit();
    result.Ok = true;
    result.Answer = ctx.WorkFiles.FltCheck;
  } catch (const std::exception& e) {
    result.Ok = false;
    result.Answer = e.what();
  }
  progress.Close();
  return result;
}

TReportAnswer BuildBatBatReport(TQorContext& ctx, const TValidateBets& bets, const TArrFltProject& lists, bool canErr,
                                int32_t min, int32_t max) {
  TReportAnswer result;
  if (!canErr) min = max = 0;
  IProgress& progress = *ctx.Progress;
  try {
    TBetSource source(bets);
    if (source.Count() == 0) {
      result.Answer = NoBetsAnswer(ctx);
      return result;
    }
    std::vector<std::unique_ptr<TBatchFltFactory>> batches;
    for (const TFltProjectSet& l : lists) {
      progress.SetInfo(std::string(VldPlanText) + "\r\n>> " + l.FileName);
      auto batch = std::make_unique<TBatchFltFactory>(ctx);
      if (!batch->LoadFromFile(l.FileName) || !batch->Prepare()) {
        result.Answer = std::string(VldBadPlanText) + "\r\n" + l.FileName;
        progress.Close();
        return result;
      }
      batches.push_back(std::move(batch));
    }
    const int n = static_cast<int>(lists.size());
    const int width = 160 + 40 * n + 100;
    const std::string open = TableOpen(width);
    std::string header = open + "<tr bgcolor=\"#C0C0C0\"><td width=160>被校验投注</td>";
    for (int k = 1; k <= n; ++k) header += "<td width=40 align=center>批量" + std::to_string(k) + "</td>";
    header += "<td align=center>容错</td><td align=center>判定</td></tr></table>\r\n";
    TPage page(ctx.WorkFiles.FltCheck);
    page << PageHead(VldBatBatTitle) << header;
    std::vector<int64_t> dropped(static_cast<size_t>(n), 0);
    int64_t total = 0;
    std::string row;
    const bool completed = WalkBets(ctx, source, 200, [&](std::string_view bet) {
      ++total;
      row = open + "<tr><td width=160>" + HtmlEscape(bet) + "</td>";
      int32_t count = 0;
      bool drop = false;
      for (int k = 0; k < n; ++k) {
        const bool d = batches[static_cast<size_t>(k)]->Execute(bet);
        if (d) {
          ++count;
          ++dropped[static_cast<size_t>(k)];
          if (!lists[static_cast<size_t>(k)].Tolerant) drop = true;
        }
        row += Cell(d ? Cross : Tick, 40);
      }
      drop = drop || count < min || count > max;
      row += "<td align=center>" + std::to_string(count) + "</td>";
      row += drop ? "<td align=center><font color=#FF0000>滤除</font></td>"
                  : "<td align=center><font color=#0000FF>保留</font></td>";
      row += "</tr></table>\r\n";
      page << row;
    });
    if (!completed) {
      result.Answer = VldCancelledText;
      progress.Close();
      return result;
    }
    page << header << open << "<tr><td width=160>过滤注数</td>";
    for (int64_t d : dropped) page << "<td width=40 align=center>" << std::to_string(d) << "</td>";
    page << "<td>&nbsp;</td><td>&nbsp;</td></tr><tr><td width=160>保留注数</td>";
    for (int64_t d : dropped) page << "<td width=40 align=center>" << std::to_string(total - d) << "</td>";
    page << "<td>&nbsp;</td><td>&nbsp;</td></tr></table>\r\n</body></html>";
    page.Commit();
    result.Ok = true;
    result.Answer = ctx.WorkFiles.FltCheck;
  } catch (const std::exception& e) {
    result.Ok = false;
    result.Answer = e.what();
  }
  progress.Close();
  return result;
}

std::string ReportViewBytes(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes(limit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() <= limit) return bytes;
  bytes.resize(limit);
  const size_t end = bytes.rfind("</table>");
  bytes.resize(end == std::string::npos ? 0 : end + 8);
  return bytes + "\r\n</body></html>";
}
