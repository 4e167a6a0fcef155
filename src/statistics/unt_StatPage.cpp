/*
 * Turns draws and omission rows into HTML table rows held in strings, which FillTemplate can then
 * put into a page template. The data comes first: LoadRangeDraws asks the draw source, while
 * LoadMissRows and LoadHisCodeMiss run one SQL query each. The page builders then work on those
 * vectors alone and keep no state between calls. A page grows from cell strings, which Row wraps
 * and the builder appends, so the number and order of cells must agree between header, body and
 * footer. Markup passes through the cell helpers unchanged, so text from records is escaped before
 * it reaches them.
 */
#include "unt_StatPage.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "unt_QorFunc.h"
#include "unt_TextUtil.h"

namespace qorstat {

namespace {

constexpr const char* kRed = "#FF0000";
constexpr const char* kNavy = "#000080";
constexpr const char* kGrey = "#666666";
constexpr const char* kTableHead = "#F1EDEE";
constexpr const char* kOddPos = "#CCFFFF";
constexpr const char* kEvenPos = "#FFFFCC";
constexpr const char* kHit = "#FF3300";
constexpr const char* kHitRun = "#FF33FF";
// A run of this many draws is marked apart.
constexpr int kLongRun = 3;

// <name attrs>html</name>, with a line break after a row.
std::string Element(const char* name, std::string_view html, std::string_view attrs, const char* after) {
  // Both html and attrs are inserted as they stand. This lets cells nest inside rows, and it means
  // plain text must go through HtmlEscape first.
  std::string s = std::string("<") + name;
  if (!attrs.empty()) {
    s += ' ';
    s += attrs;
  }
  s += '>';
  s += html;
  s += std::string("</") + name + ">" + after;
  return s;
}

std::string Cell(std::string_view html, std::string_view attrs = {}) {
  return Element("td", html, attrs, "");
}

std::string Row(std::string_view cells, std::string_view attrs = {}) {
  return Element("tr", cells, attrs, "\r\n");
}

// The font tag goes around finished HTML. Callers with record text therefore escape first and
// colour second; the other order would turn the tag itself into visible text.
std::string Coloured(std::string_view html, const char* colour) {
  return "<font color=\"" + std::string(colour) + "\">" + std::string(html) + "</font>";
}

std::string Attr(const char* what, int n) {
  return std::string(what) + "=\"" + std::to_string(n) + "\"";
}

// Positions alternate between two backgrounds, so the ten digit columns of one position stand
// apart from those of the next.
std::string PosBackground(int position) {
  return std::string("bgcolor=\"") + (position % 2 == 1 ? kOddPos : kEvenPos) + "\"";
}

std::string PositionTitle(int position) {
  return "第 " + std::to_string(position) + " 位";
}

// One column of pages 1-4: header cell text and the condition code of its value.
struct TCommColumn {
  // Holds markup such as <br>, so it is written into the header cell without escaping.
  const char* Header;
  int32_t Code;
};

// The order here is the column order of the page, for headers, values, totals and averages alike.
// A page without columns gives an empty list, which BuildCommPage takes as the sign to return
// nothing.
std::vector<TCommColumn> CommColumns(int32_t page) {
  using namespace statfunc;
  switch (page) {
    case 1:
      return {{"奇号<br>个数", CountKindOdd},        {"大号<br>个数", CountKindBig},
              {"质号<br>个数", CountKindPrime},      {"大奇号<br>个数", CountKindBigOdd},
              {"小奇号<br>个数", CountKindSmallOdd}, {"大偶号<br>个数", CountKindBigEven},
              {"小偶号<br>个数", CountKindSmallEven}};
    case 2:
      return {{"最大号码<br>连续", MaxSameRun},     {"最大奇号<br>连续", MaxKindRunOdd},
              {"最大偶号<br>连续", MaxKindRunEven}, {"最大质号<br>连续", MaxKindRunPrime},
              {"最大大号<br>连续", MaxKindRunBig},  {"最大小号<br>连续", MaxKindRunSmall}};
    case 3:
      return {{"号码<br>和值", DigitSum},     {"奇号<br>和值", SumKindOdd}, {"偶号<br>和值", SumKindEven},
              {"质号<br>和值", SumKindPrime}, {"大号<br>和值", SumKindBig}, {"小号<br>和值", SumKindSmall},
              {"位积<br>和值", PosProductSum}};
    case 4:
      return {{"断点数", CountBreaks},        {"极号<br>间距", Span},     {"邻号<br>间距和", NeighbourGapSum},
              {"重号<br>个数", CountRepeats}, {"最大<br>号码", MaxDigit}, {"最小<br>号码", MinDigit},
              {"数字<br>AC值", GetACValue},   {"和值<br>尾数", SumTail}};
    default:
      return {};
  }
}

// The data area of the distribution pages: sum, odd:even, big:small, repeats (and the span).
std::string DataArea(const std::string& draw, int basePositions, bool withSpan) {
  using namespace statfunc;
  // Only the leading base positions count, so further characters of a longer draw do not change
  // the figures. The min keeps the length within the draw.
  const std::string base = draw.substr(0, std::min<size_t>(draw.size(), static_cast<size_t>(basePositions)));
  const int odd = TQorFunc::GetConditionValue(CountKindOdd, base);
  const int big = TQorFunc::GetConditionValue(CountKindBig, base);
  // Two ints of up to 11 characters, the colon and the final zero need 24 bytes at most, so 32
  // hold any pair.
  char pair[32];
  std::string s = Cell(std::to_string(TQorFunc::GetConditionValue(DigitSum, base)) + "&nbsp;", "align=\"right\"");
  // The second number is the remainder, so both add up to basePositions: with 5 positions and 3
  // odd digits the cell reads 3:2.
  std::snprintf(pair, sizeof pair, "%d:%d", odd, basePositions - odd);
  s += Cell(pair);
  std::snprintf(pair, sizeof pair, "%d:%d", big, basePositions - big);
  s += Cell(pair);
  s += Cell(std::to_string(TQorFunc::GetConditionValue(CountRepeats, base)));
  if (withSpan) s += Cell(std::to_string(TQorFunc::GetConditionValue(Span, base)));
  return s;
}

// The digit cells of one draw on the distribution pages.
template <typename HitCell>
std::string DigitCells(const TArrHisCodeMissRec& recs, size_t index, int basePositions, HitCell hitCell) {
  // Each position gives ten cells, one per digit. The digit that came is drawn by hitCell, which
  // receives the position, the digit and whether the run is long, so both distribution pages share
  // this loop and differ only in how a hit looks.
  const THisCodeMissRec& rec = recs[index];
  std::string s;
  for (int p = 1; p <= basePositions; ++p) {
    const int digit = drawcalc::DigitAt(rec.Draw, p);
    for (int d = 0; d < 10; ++d) {
      if (d == digit) {
        // The run is measured in both directions, so every draw of a long run gets the mark, its
        // first one too. A digit that came in three successive draws is marked in all three.
        s += hitCell(p, d, HitRunLength(recs, index, p, d) >= kLongRun);
      } else {
        // A record with fewer omission rows than base positions shows 0 here instead of reading
        // past its vector.
        const int miss = static_cast<size_t>(p - 1) < rec.Miss.size() ? rec.Miss[p - 1][d] : 0;
        s += Cell(Coloured(std::to_string(miss), kGrey), PosBackground(p));
      }
    }
  }
  return s;
}

std::string DigitHeaderCells(int basePositions) {
  std::string s;
  for (int p = 1; p <= basePositions; ++p)
    for (int d = 0; d < 10; ++d) s += Cell(std::to_string(d), PosBackground(p));
  return s;
}

std::string PositionHeaderCells(int basePositions) {
  std::string s;
  for (int p = 1; p <= basePositions; ++p) s += Cell(PositionTitle(p), "align=\"center\" " + Attr("colspan", 10));
  return s;
}

// A range query with its optional upper bound (parameter 4) on the issue column.
std::string RangeQuery(const char* select, const char* issueColumn, bool withUpper, const char* order) {
  // The select text must already end inside a WHERE clause, because the upper bound is joined on
  // with AND. It must also use parameters 1 to 3 itself, since the bound is number 4. Values are
  // bound, never written into the SQL.
  std::string sql = select;
  if (withUpper) sql += std::string(" AND ") + issueColumn + " <= ?4";
  return sql + " ORDER BY " + order;
}

}  // namespace

// One pass over the bytes, so an entity just written is not escaped again: "<" becomes "&lt;" and
// not "&amp;lt;". In UTF-8 the bytes of a Chinese character are all above the ASCII range and pass
// through untouched.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The buffer takes 63 characters and the final zero; snprintf cuts a longer number short instead
// of writing past the end.
std::string FormatFloat(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

std::string FillTemplate(std::string_view tmpl, std::string_view caption, std::string_view content,
                         bool everyOccurrence) {
  // Kept in a named string because marks only holds views; the text must live until the last
  // append.
  const std::string escaped = HtmlEscape(caption);
  // Both placeholders in one pass over the template, so text put in is never scanned again.
  const std::array<std::pair<std::string_view, std::string_view>, 2> marks{
      {{"#caption#", escaped}, {"#content#", content}}};
  std::array<bool, 2> done{false, false};
  std::string result;
  result.reserve(tmpl.size() + content.size());
  // pos is the first template byte not yet copied. For "a#content#b#caption#" the content mark is
  // found at 1 and pos moves to 10, then the caption mark is found at 11 and pos moves to 20, the
  // end.
  size_t pos = 0;
  for (;;) {
    size_t best = std::string_view::npos;
    int which = -1;
    for (int k = 0; k < 2; ++k) {
      if (done[k]) continue;
      const size_t at = tmpl.find(marks[k].first, pos);
      // The nearest remaining mark wins, whichever order the template has them in. A mark that is
      // not found gives npos, which is never less than best, so which stays -1 when none is left.
      if (at < best) {
        best = at;
        which = k;
      }
    }
    if (which < 0) break;
    result.append(tmpl.substr(pos, best - pos));
    result.append(marks[which].second);
    pos = best + marks[which].first.size();
    // A finished mark is no longer searched for, so its later occurrences stay in the result as
    // literal text.
    if (!everyOccurrence) done[which] = true;
  }
  result.append(tmpl.substr(pos));
  return result;
}

TArrIssue LoadRangeDraws(IDrawSource& draws, int32_t lotteryID, const std::string& lower, const std::string& upper) {
  TArrIssue out;
  for (auto& d : draws.GetIssueRange(lotteryID, lower, upper)) {
    // Trimmed before the test, so a result of blanks only counts as undrawn and is left out. The
    // order of the draw source is kept.
    d.Result = qor::Trim(d.Result);
    if (d.Result.empty()) continue;
    d.Issue = qor::Trim(d.Issue);
    out.push_back(std::move(d));
  }
  return out;
}

std::string BuildCommPage(int32_t code, const TArrIssue& draws) {
  const std::vector<TCommColumn> columns = CommColumns(code);
  if (columns.empty()) return {};
  std::string header = Cell("<b>期号</b>", "align=\"center\"") + Cell("<b>开奖结果</b>", "align=\"center\"");
  for (const auto& c : columns) header += Cell(std::string("<b>") + c.Header + "</b>", "align=\"center\"");
  header = Row(header, "bgcolor=\"#F3F3F3\"");

  // Summed as double, which also gives the averages below a floating-point division.
  std::vector<double> sums(columns.size(), 0.0);
  std::string html = header;
  for (const auto& d : draws) {
    std::string cells = Cell(HtmlEscape(d.Issue)) + Cell(HtmlEscape(d.Result));
    for (size_t k = 0; k < columns.size(); ++k) {
      const int32_t v = TQorFunc::GetConditionValue(columns[k].Code, d.Result);
      sums[k] += v;
      cells += Cell(Coloured(std::to_string(v), kRed), "align=\"center\"");
    }
    html += Row(cells);
  }
  html += header;
  // With no draws the divisor is 1, so the averages read 0.00 instead of dividing zero by zero.
  // For values 2, 3 and 3 the total is 8 and the average 2.67.
  const double n = draws.empty() ? 1.0 : static_cast<double>(draws.size());
  // Spans the issue and result columns, so each sum stands under its own column.
  std::string total = Cell("合计", Attr("colspan", 2));
  std::string avg = Cell("平均值", Attr("colspan", 2));
  for (double s : sums) {
    total += Cell(Coloured(FormatFloat(s, 0), kNavy), "align=\"center\"");
    avg += Cell(Coloured(FormatFloat(s / n, 2), kNavy), "align=\"center\"");
  }
  html += Row(total);
  html += Row(avg);
  return html;
}

std::vector<TMissTableRow> LoadMissRows(TdmAdoBase& db, int32_t lotteryID, const std::string& lower,
                                        const std::string& upper, int bitId) {
  std::vector<TMissTableRow> rows;
  TDbParams params{lotteryID, bitId, lower};
  // Must follow the same condition as the withUpper argument below: the fourth value is bound
  // exactly when the query contains ?4. The LEFT JOIN in that query keeps an omission row even if
  // no issue row matches it.
  if (!upper.empty()) params.emplace_back(upper);
  const std::string sql = RangeQuery(
      "SELECT s.Issue, i.Result, s.Miss0, s.Miss1, s.Miss2, s.Miss3, s.Miss4, s.Miss5, s.Miss6, s.Miss7, s.Miss8, "
      "s.Miss9 FROM LotteryStat s LEFT JOIN LotteryIssue i ON i.LotteryID = s.LotteryID AND i.Issue = s.Issue "
      "WHERE s.LotteryID = ?1 AND s.BitId = ?2 AND s.Issue >= ?3",
      "s.Issue", !upper.empty(), "s.Issue");
  db.ForEachRow(sql, params, [&](SQLite::Statement& st) {
    TMissTableRow r;
    r.Issue = st.getColumn(0).getString();
    r.Result = qor::Trim(st.getColumn(1).getString());
    // Columns 2 to 11 are Miss0 to Miss9, so this index depends on the order of the SELECT list.
    for (int d = 0; d < 10; ++d) r.Miss[d] = st.getColumn(2 + d).getInt();
    rows.push_back(std::move(r));
  });
  return rows;
}

std::string BuildMissTable(const std::vector<TMissTableRow>& rows) {
  std::string header = Cell("<b>期号</b>", "align=\"center\"") + Cell("<b>开奖结果</b>", "align=\"center\"");
  for (int d = 0; d < 10; ++d) header += Cell("<b>" + std::to_string(d) + "</b>", "align=\"center\"");
  header = Row(header, "bgcolor=\"#F3F3F3\"");
  std::string html = header;
  for (const auto& r : rows) {
    std::string cells = Cell(HtmlEscape(r.Issue)) + Cell(HtmlEscape(r.Result));
    // An omission of 0 means the digit came in this draw, and it is shown as a red dot instead of
    // a number.
    for (int d = 0; d < 10; ++d)
      cells += Cell(r.Miss[d] == 0 ? Coloured("●", kRed) : std::to_string(r.Miss[d]), "align=\"center\"");
    html += Row(cells);
  }
  html += header;
  return html;
}

TArrHisCodeMissRec LoadHisCodeMiss(TdmAdoBase& db, int32_t lotteryID, int basePositions, const std::string& lower,
                                   const std::string& upper) {
  TArrHisCodeMissRec recs;
  // Clamped because the count becomes an unsigned vector size below, where a negative number would
  // turn into a huge one.
  const int positions = std::max(basePositions, 0);
  TDbParams params{lotteryID, positions, lower};
  if (!upper.empty()) params.emplace_back(upper);
  const std::string sql = RangeQuery(
      "SELECT i.Issue, i.Result, s.BitId, s.Miss0, s.Miss1, s.Miss2, s.Miss3, s.Miss4, s.Miss5, s.Miss6, s.Miss7, "
      "s.Miss8, s.Miss9 FROM LotteryIssue i JOIN LotteryStat s ON s.LotteryID = i.LotteryID AND s.Issue = i.Issue "
      "WHERE i.LotteryID = ?1 AND i.Result IS NOT NULL AND i.Result <> '' AND s.BitId > 0 AND s.BitId <= ?2 "
      "AND i.Issue >= ?3",
      "i.Issue", !upper.empty(), "i.Issue, s.BitId");
  db.ForEachRow(sql, params, [&](SQLite::Statement& st) {
    const std::string issue = st.getColumn(0).getString();
    // The query returns one row per position, and rows of one issue follow each other because it
    // sorts by issue first. A change of issue therefore starts a new record; with 5 positions,
    // five rows fill one record. Without that sort an issue could be split over several records.
    if (recs.empty() || recs.back().Issue != issue) {
      THisCodeMissRec rec;
      rec.Issue = issue;
      rec.Draw = qor::Trim(st.getColumn(1).getString());
      rec.Miss.assign(static_cast<size_t>(positions), TCodeIntRow{});
      recs.push_back(std::move(rec));
    }
    const int bit = st.getColumn(2).getInt();
    // The query admits only BitId from 1 to positions, the size given to Miss, so bit - 1 stays
    // inside the vector.
    for (int d = 0; d < 10; ++d) recs.back().Miss[bit - 1][d] = st.getColumn(3 + d).getInt();
  });
  return recs;
}

int HitRunLength(const TArrHisCodeMissRec& recs, size_t index, int position, int digit) {
  // The position is checked before the row is read, so a record without that row counts as no hit
  // and ends the run.
  const auto hit = [&](size_t i) {
    const auto& miss = recs[i].Miss;
    return position >= 1 && static_cast<size_t>(position) <= miss.size() && miss[position - 1][digit] == 0;
  };
  // index and digit are tested before hit uses them. An invalid argument gives 0, as does a draw
  // in which the digit did not come.
  if (index >= recs.size() || digit < 0 || digit > 9 || !hit(index)) return 0;
  int run = 1;
  // Testing i > 0 first keeps the unsigned i - 1 from wrapping at the first record. With omissions
  // 2, 0, 0, 0, 1 and index 2, this loop adds one, the next adds one, and the run is 3.
  for (size_t i = index; i > 0 && hit(i - 1); --i) ++run;
  for (size_t i = index + 1; i < recs.size() && hit(i); ++i) ++run;
  return run;
}

std::string BuildDistPage(const TArrHisCodeMissRec& recs, int basePositions) {
  const int b = std::max(basePositions, 0);
  const std::string lead = Cell("期号", Attr("rowspan", 3)) + Cell("中奖号码", Attr("rowspan", 3));
  std::string kinds;
  for (int p = 1; p <= b; ++p) {
    // Digits 0 to 4 are the small half and 5 to 9 the big half, so each heading covers five of the
    // ten digit columns.
    kinds += Cell("小号", "align=\"center\" " + Attr("colspan", 5) + " " + PosBackground(p));
    kinds += Cell("大号", "align=\"center\" " + Attr("colspan", 5) + " " + PosBackground(p));
  }
  // These start in the second header row and so span two rows, while the cells in lead start in
  // the first and span three.
  const std::string labels = Cell("和值", Attr("rowspan", 2)) + Cell("奇偶", Attr("rowspan", 2)) +
                             Cell("大小", Attr("rowspan", 2)) + Cell("重号", Attr("rowspan", 2));
  // The span of 4 matches the cells DataArea returns without the span value; a change to one needs
  // the other changed too.
  const std::string titles = PositionHeaderCells(b) + Cell("数据区", "align=\"center\" " + Attr("colspan", 4));
  const std::string digits = DigitHeaderCells(b);

  std::string html = Row(lead + titles) + Row(kinds + labels) + Row(digits);
  for (size_t i = 0; i < recs.size(); ++i) {
    std::string cells = Cell(HtmlEscape(recs[i].Issue)) + Cell(HtmlEscape(recs[i].Draw));
    cells += DigitCells(recs, i, b, [](int, int d, bool longRun) {
      return Cell("<b>" + Coloured(std::to_string(d), "#FFFFFF") + "</b>",
                  std::string("align=\"center\" bgcolor=\"") + (longRun ? kHitRun : kHit) + "\"");
    });
    cells += DataArea(recs[i].Draw, b, false);
    html += Row(cells);
  }
  // The block again, upside down; the cells spanning rows start in its first row.
  html += Row(lead + digits + labels) + Row(kinds) + Row(titles);
  return html;
}

std::string BuildDistPage2(const TArrHisCodeMissRec& recs, int basePositions, int blankRows) {
  const int b = std::max(basePositions, 0);
  const std::string lead = Cell("期号", Attr("rowspan", 2)) + Cell("中奖号码", Attr("rowspan", 2));
  std::string labels;
  // Five labels for the five cells DataArea returns when asked for the span as well.
  for (const char* l : {"和值", "奇偶", "大小", "重号", "极号<br>间距"}) labels += Cell(l, Attr("rowspan", 2));
  const std::string titles = PositionHeaderCells(b);
  const std::string digits = DigitHeaderCells(b);

  std::string html = Row(lead + titles + labels) + Row(digits);
  for (size_t i = 0; i < recs.size(); ++i) {
    std::string cells = Cell(HtmlEscape(recs[i].Issue)) + Cell(HtmlEscape(recs[i].Draw));
    cells += DigitCells(recs, i, b, [](int p, int d, bool longRun) {
      return Cell("<img src=\"Stat_Pic/" + std::string(longRun ? "Green" : "Red") + "/" + std::to_string(d) + ".JPG\">",
                  "align=\"center\" " + PosBackground(p));
    });
    cells += DataArea(recs[i].Draw, b, true);
    html += Row(cells);
  }
  std::string blank;
  // Two lead cells and five data cells make the 7: with 5 base positions a blank row has 57 cells,
  // as wide as a draw row. The full-width space keeps the cell filled, where HTML would collapse
  // an ordinary one.
  for (int k = 0; k < b * 10 + 7; ++k) blank += Cell("　");
  for (int r = 0; r < blankRows; ++r) html += Row(blank);
  // The cells spanning two rows have to be in the upper of the two footer rows, so the digits come
  // before the titles here.
  html += Row(lead + digits + labels) + Row(titles);
  return html;
}

TArrStatRec MatchRecords(const TArrIssue& draws, IHtml* matchIntf) {
  TArrStatRec recs;
  if (!matchIntf) return recs;
  for (const auto& d : draws) {
    TStatRec r;
    r.Key = qor::Trim(d.Issue);
    r.Draw = qor::Trim(d.Result);
    // Skipped before the interface is asked, so undrawn issues count neither as matched nor in the
    // total of the match table.
    if (r.Draw.empty()) continue;
    r.Matched = matchIntf->ItemExplain(r.Draw, r.Note);
    recs.push_back(std::move(r));
  }
  return recs;
}

std::string BuildMatchTable(const TArrStatRec& recs, std::string_view cond) {
  const std::string header = Row(Cell("期  号") + Cell("开奖号码") + Cell("号码特征") + Cell(HtmlEscape(cond)),
                                 std::string("bgcolor=\"") + kTableHead + "\"");
  std::string html = header;
  // Counted while the rows are written and used for the ratio in the last row: 3 matches in 8
  // records give 37.50%.
  int matched = 0;
  for (const auto& r : recs) {
    if (r.Matched) ++matched;
    html += Row(Cell(HtmlEscape(r.Key)) + Cell(HtmlEscape(r.Draw)) + Cell(Coloured(HtmlEscape(r.Note), kNavy)) +
                Cell(r.Matched ? Coloured("匹配", kNavy) : Coloured("不匹配", kRed)));
  }
  html += header;
  // No draw in the range: the ratio is 0, not 0 / 0.
  const double ratio = recs.empty() ? 0.0 : matched * 100.0 / static_cast<double>(recs.size());
  html +=
      Row(Cell("合计") + Cell("共计:" + std::to_string(recs.size()) + "个开奖结果, 其中有:" + std::to_string(matched) +
                                  " 个匹配, 匹配比率为:" + FormatFloat(ratio, 2) + "%",
                              Attr("colspan", 3)));
  return html;
}

std::string BuildValueTable(const TArrStatRec& recs, std::string_view cond, int32_t minValue, int32_t maxValue,
                            double avgValue) {
  const std::string header =
      Row(Cell("期  号") + Cell("开奖号码") + Cell(HtmlEscape(cond)), std::string("bgcolor=\"") + kTableHead + "\"");
  std::string html = header;
  for (const auto& r : recs)
    html += Row(Cell(Coloured(HtmlEscape(r.Key), kNavy)) + Cell(Coloured(HtmlEscape(r.Draw), kNavy)) +
                Cell(Coloured(std::to_string(r.Value), kNavy)));
  html += header;
  char line[160];
  // The three figures come from the caller and are not recomputed from recs, so they print as
  // given even when there are no rows. snprintf keeps the line within its buffer.
  std::snprintf(line, sizeof line, "最小值：%d  最大值：%d  平均值：%.2f", minValue, maxValue, avgValue);
  html += Row(Cell("合   计") + Cell(line, Attr("colspan", 2)));
  return html;
}

}  // namespace qorstat
