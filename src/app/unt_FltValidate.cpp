/*
 * Judges a set of bets against filters and writes the outcome as an HTML page at
 * ctx.WorkFiles.FltCheck. The two batch reports share one template that differs in the kind of
 * set, its loader and a layout record, while the single-set report lists each filter's own
 * explanation. In all three the filters are prepared first, then WalkBets pulls bets one at a time
 * from TBetSource, and a callback builds the bet's rows and streams them to TPage. The page is
 * committed as the last step, so a cancel, refusal or exception before that returns a message
 * instead of a path.
 */
#include "unt_FltValidate.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_StatPage.h"
#include "unt_TextUtil.h"

using qorstat::HtmlEscape;

namespace fs = std::filesystem;

namespace {

const char* const Cross = "<td width=%W% align=center><font color=#FF0000>×</font></td>";
const char* const Tick = "<td width=%W% align=center><font color=#0000FF>√</font></td>";

// The pattern must contain %W%: without it find returns npos and replace throws. Only the first
// occurrence is filled in, so a width of 50 turns "width=%W%" into "width=50".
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
  // Keeps a reference, so the bets must outlive the source. A named file takes precedence over
  // List even when it is missing, has no readable header or holds no records: FReader then stays
  // null and the source counts as empty instead of falling back to List.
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
    // A blank list entry is still handed out as a bet, which keeps the number of bets walked equal
    // to Count().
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
  // Each call is converted to GBK on its own, so a piece must end on a whole UTF-8 character; one
  // split over two calls could not be converted.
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
  // The progress interface takes int while counts are 64-bit, so the maximum and the position are
  // both capped at INT32_MAX instead of wrapping to a negative number.
  progress.SetMax(static_cast<int>(std::min<int64_t>(source.Count(), INT32_MAX)));
  progress.SetProgress(0, false);
  std::string_view bet;
  for (int64_t i = 1; source.Next(bet); ++i) {
    // With step 500 this fires at bets 1, 501, 1001. With step 1 the remainder is 0 for every bet,
    // hence the second test. Cancel is looked at only here, so up to a full step of bets may still
    // be judged after the user asks, and a cancel after the last check lets the report finish.
    if (i % step == 1 || step == 1) {
      progress.SetProgress(static_cast<int>(std::min<int64_t>(i, INT32_MAX)), false);
      if (progress.Cancelled()) return false;
    }
    onBet(bet);
  }
  return true;
}

}  // namespace

namespace {

// What sets the two batch reports apart.
struct TBatchLayout {
  const char* Title;
  const char* Column;  // caption of one plan's column, numbered from 1
  int ColWidth;
  int Step;         // progress interval
  bool CountFirst;  // the tolerance count before the verdict
  bool Totals;      // closes with the dropped and kept counts of each plan
};

// One row per bet, one column per plan; load(set, file) loads and prepares a plan, answering
// the refusal naming the file (empty when it is usable).
template <class TSet, class TLoad>
TReportAnswer BuildPlansReport(TQorContext& ctx, const TValidateBets& bets, const TArrFltProject& plans, bool canErr,
                               int32_t min, int32_t max, const TBatchLayout& layout, TLoad load) {
  TReportAnswer result;
  result.Answer = CheckBatchRange(canErr, min, max);
  if (!result.Answer.empty()) return result;
  // Without tolerance the accepted range shrinks to 0..0, so a single rejection puts count above
  // max and drops the bet, whatever the plan's Tolerant flag says.
  if (!canErr) min = max = 0;
  IProgress& progress = *ctx.Progress;
  try {
    TBetSource source(bets);
    if (source.Count() == 0) {
      result.Answer = NoBetsAnswer(ctx);
      return result;
    }
    // Filled in the order of plans, so sets[k] and plans[k] belong together; the loop over the
    // bets relies on that.
    std::vector<std::unique_ptr<TSet>> sets;
    for (const TFltProjectSet& p : plans) {
      progress.SetInfo(std::string(VldPlanText) + "\r\n>> " + p.FileName);
      auto set = std::make_unique<TSet>(ctx);
      result.Answer = load(*set, p.FileName);
      if (!result.Answer.empty()) {
        progress.Close();
        return result;
      }
      sets.push_back(std::move(set));
    }
    const int n = static_cast<int>(plans.size());
    const std::string colOpen = "<td width=" + std::to_string(layout.ColWidth) + " align=center>";
    // Every bet gets a table of its own, so the total width is fixed here to keep the columns
    // aligned down the page. The trailing 100 is shared by the verdict and count columns: three
    // plans of width 50 give 160 + 150 + 100 = 410.
    const std::string open = TableOpen(160 + layout.ColWidth * n + 100);
    std::string header = open + "<tr bgcolor=\"#C0C0C0\"><td width=160>被校验投注</td>";
    for (int k = 1; k <= n; ++k) header += colOpen + layout.Column + std::to_string(k) + "</td>";
    header += layout.CountFirst ? "<td align=center>容错</td><td align=center>判定</td>"
                                : "<td align=center>判定</td><td align=center>容错</td>";
    header += "</tr></table>\r\n";
    TPage page(ctx.WorkFiles.FltCheck);
    page << PageHead(layout.Title) << header;
    std::vector<int64_t> dropped(static_cast<size_t>(n), 0);
    int64_t total = 0;
    std::string row;
    const bool completed = WalkBets(ctx, source, layout.Step, [&](std::string_view bet) {
      ++total;
      row = open + "<tr><td width=160>" + HtmlEscape(bet) + "</td>";
      int32_t count = 0;
      bool drop = false;
      for (int k = 0; k < n; ++k) {
        // No early exit once the bet is lost: each plan needs its own cell, and the counts per
        // plan must cover every bet.
        const bool d = sets[static_cast<size_t>(k)]->Execute(bet);
        if (d) {
          ++count;
          ++dropped[static_cast<size_t>(k)];
          if (!plans[static_cast<size_t>(k)].Tolerant) drop = true;
        }
        row += Cell(d ? Cross : Tick, layout.ColWidth);
      }
      // A rejection by a plan that is not tolerant is final; the rest depends on the count. With
      // tolerant plans and a range of 1..2, one or two rejections keep the bet, three drop it, and
      // so does none at all, because 0 is below min.
      drop = drop || count < min || count > max;
      const std::string countCell = "<td align=center>" + std::to_string(count) + "</td>";
      // The count cell goes before or after the verdict by the same flag that orders the header
      // captions; change both together.
      if (layout.CountFirst) row += countCell;
      row += drop ? "<td align=center><font color=#FF0000>滤除</font></td>"
                  : "<td align=center><font color=#0000FF>保留</font></td>";
      if (!layout.CountFirst) row += countCell;
      row += "</tr></table>\r\n";
      page << row;
    });
    if (!completed) {
      result.Answer = VldCancelledText;
      progress.Close();
      return result;
    }
    // These figures are each plan's own and ignore tolerance and the combined verdict: a plan that
    // rejects 30 of 100 bets shows 30 and 70 even if the range kept them all. The two blank cells
    // fill the verdict and count columns.
    if (layout.Totals) {
      page << header << open << "<tr><td width=160>过滤注数</td>";
      for (int64_t d : dropped) page << colOpen << std::to_string(d) << "</td>";
      page << "<td>&nbsp;</td><td>&nbsp;</td></tr><tr><td width=160>保留注数</td>";
      for (int64_t d : dropped) page << colOpen << std::to_string(total - d) << "</td>";
      page << "<td>&nbsp;</td><td>&nbsp;</td></tr></table>\r\n";
    }
    page << "</body></html>";
    page.Commit();
    // Set only after Commit has returned, since a failed commit must not be answered with the
    // path.
    result.Ok = true;
    result.Answer = ctx.WorkFiles.FltCheck;
  } catch (const std::exception& e) {
    result.Ok = false;
    result.Answer = e.what();
  }
  progress.Close();
  return result;
}

}  // namespace

TReportAnswer BuildBatchReport(TQorContext& ctx, const TValidateBets& bets, const TArrFltProject& plans, bool canErr,
                               int32_t min, int32_t max) {
  static const TBatchLayout layout{VldBatchTitle, "方案", 50, 500, false, false};
  return BuildPlansReport<TFilterFactory>(
      ctx, bets, plans, canErr, min, max, layout,
      [](TFilterFactory& set, const std::string& file) { return PrepareBatchPlan(set, file, VldBadPlanText); });
}

TReportAnswer BuildBatBatReport(TQorContext& ctx, const TValidateBets& bets, const TArrFltProject& lists, bool canErr,
                                int32_t min, int32_t max) {
  static const TBatchLayout layout{VldBatBatTitle, "批量", 40, 200, true, true};
  return BuildPlansReport<TBatchFltFactory>(
      ctx, bets, lists, canErr, min, max, layout,
      [](TBatchFltFactory& batch, const std::string& file) { return PrepareBatchList(batch, file, VldBadPlanText); });
}

namespace {

// Attributes of the header table and of every bet's table.
const char* const FltTableOpen =
    "<table width=700 border=1 cellspacing=0 cellpadding=0 align=center "
    "style=\"border-collapse:collapse\" bordercolor=\"#669999\">";

// The header is a separate table from those of the bets, so its column widths must match the cells
// written by AppendFilterRows; the fixed table layout then lines them up.
std::string FltPageHead() {
  return std::string("<html><head><title>") + VldFltTitle +
         "</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
         "<style>body,td{font-size:12px;color:#666666;font-family:宋体}"
         "table{table-layout:fixed}td{word-break:break-all}"
         "body{margin-left:5px;margin-top:5px;margin-right:5px;margin-bottom:5px}</style>\r\n</head><body>\r\n" +
         FltTableOpen +
         "<tr bgcolor=\"#C0C0C0\" height=25><td width=130>被校验投注</td><td width=80>过滤名称</td>"
         "<td width=180>过滤条件</td><td width=60>校验结果</td><td width=40>判定</td><td width=60>容错范围</td>"
         "<td width=30>本容</td><td width=30>超容</td><td width=40>总容错</td></tr></table>\r\n";
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void Replace(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// Appends the rows of one filter's explanation; answers the rows added.
int AppendFilterRows(const TDebugResult& r, std::string& rows) {
  const std::string name = HtmlEscape(r.FilterName);
  if (r.Items.empty()) {
    if (r.Text.empty()) return 0;
    // Escaping comes before the line breaks are put in; the other way round the <br> tags would
    // show up as text. The colspan of 7 covers all columns after the filter name.
    std::string text = HtmlEscape(r.Text);
    Replace(text, "\r\n", "<br>");
    rows += "<tr><td width=80>" + name + "</td><td colspan=7>" + text + "</td></tr>";
    return 1;
  }
  const std::string span = " rowspan=" + std::to_string(r.Items.size());
  for (size_t k = 0; k < r.Items.size(); ++k) {
    const TOneDebugResult& item = r.Items[k];
    rows += "<tr>";
    if (k == 0) rows += "<td width=80" + span + ">" + name + "</td>";
    rows += "<td width=180>" + HtmlEscape(item.Line) + "</td><td width=60>" + HtmlEscape(item.Value) + "</td>";
    rows += item.Failed == 0   ? "<td width=40><font color=#0000FF>对</font></td>"
            : item.Failed == 1 ? "<td width=40><font color=#FF0000>错</font></td>"
                               : "<td width=40><font color=#FF0000>超错</font></td>";
    // The name, summary and count cells are written with the first item only and span the rows of
    // the others.
    if (k == 0) {
      // The summary may break its own lines.
      std::string summary = HtmlEscape(r.Summary);
      // Escaping has turned the summary's own <br> into text; just this one tag is restored, and
      // other markup stays escaped.
      Replace(summary, "&lt;br&gt;", "<br>");
      rows += "<td width=60" + span + ">" + summary + "</td><td width=30" + span + ">" + std::to_string(r.FailCount) +
              "</td><td width=30" + span + ">" + std::to_string(r.SuperCount) + "</td><td width=40" + span + ">" +
              std::to_string(r.Verdict) + "</td>";
    }
    rows += "</tr>";
  }
  return static_cast<int>(r.Items.size());
}

}  // namespace

TReportAnswer BuildFltReport(TQorContext& ctx, TFilterFactoryBase& set, const TValidateBets& bets, bool allLines) {
  TReportAnswer result;
  IProgress& progress = *ctx.Progress;
  try {
    bool prepared = false;
    try {
      prepared = set.PrepareAll();
    } catch (const std::exception&) {
      prepared = false;
    }
    if (!prepared) {
      result.Answer = VldBadPlanText;
      return result;
    }
    TBetSource source(bets);
    TPage page(ctx.WorkFiles.FltCheck);
    page << FltPageHead();
    TDebugResult debug;
    std::string rows, line;
    const bool completed = WalkBets(ctx, source, 20, [&](std::string_view bet) {
      rows.clear();
      int count = 0;
      for (int i = 0; i < set.Count(); ++i) {
        if (set.IgnoredInRun(i)) continue;
        TFilter* filter = set.Items(i);
        debug.FilterName = filter->Name;
        filter->Debug(bet, allLines, debug);
        count += AppendFilterRows(debug, rows);
      }
      // No explanation, no table: a rowspan of 0 and the cut below need at least one row.
      if (count == 0) return;
      // The bet's cell spans its rows and opens the first one.
      line = FltTableOpen;
      // The rows are collected first because this cell needs their number: a filter with three
      // items and one with plain text give a rowspan of 4.
      line += "<tr><td width=130 rowspan=" + std::to_string(count) + ">" + HtmlEscape(bet) + "</td>";
      // Starts at offset 4 to skip the first "<tr>", which the bet's cell has already opened.
      line.append(rows, 4);
      line += "</table>\r\n";
      page << line;
    });
    if (!completed) {
      result.Answer = VldFltCancelledText;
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

std::vector<std::string> DrawBetList(IDrawSource& source, int32_t lotteryID, const std::string& min,
                                     const std::string& max) {
  std::vector<std::string> list;
  for (const TLotIssueInfo& draw : source.GetIssueRange(lotteryID, min, max)) {
    std::string bet = qor::Trim(draw.Result);
    // Draws whose result is blank after trimming are left out, so the list can be shorter than the
    // issue range.
    if (!bet.empty()) list.push_back(std::move(bet));
  }
  return list;
}
