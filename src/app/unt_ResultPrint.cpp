/*
 * Turns a bet result file into an information block, a text export or a spreadsheet workbook, and
 * keeps the print settings in an ini section. WriteWorkbook reads the result file up to twice:
 * first to collect the compounds in memory and count the singles, then to stream the singles into
 * rows, after which the collected compounds follow. One TRecordWalk serves both passes for
 * progress and cancelling. The workbook is built in a temporary file that takes the target's name
 * only after it closed without error.
 */
#include "unt_ResultPrint.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>

#include "unt_ChipResult.h"
#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_Interfaces.h"
#include "unt_LotteryVar.h"
#include "unt_QorResult.h"

namespace rprint {

namespace {

int Clamp(int v, int lo, int hi) {
  return std::min(std::max(v, lo), hi);
}

// Excel's default palette: index 40 and index 34.
constexpr lxw_color_t FillIndex40 = 0xFFCC99;
constexpr lxw_color_t FillIndex34 = 0xCCFFFF;
// Excel's built-in text format "@".
constexpr uint16_t TextFormatIndex = 49;

// workbook_close also frees the workbook, so this deleter covers an exit by exception. The normal
// path releases the pointer first, because it needs the error code that a deleter cannot return.
struct TWorkbookCloser {
  void operator()(lxw_workbook* wb) const {
    if (wb) workbook_close(wb);
  }
};

}  // namespace

// The defaults repeat the member initialisers of TPrintSettings, so a missing section gives the
// same settings as a new object. Change both together.
void TPrintSettings::Load(const TExtIniFile& ini) {
  ImgLeft = ini.ReadInteger(Section, "imgTZD.Left", 151);
  ImgTop = ini.ReadInteger(Section, "imgTZD.Top", 142);
  // A stored index outside the list is pulled to its nearest end: with 9 items, 12 becomes 8 and
  // -1 becomes 0.
  FSCol = Clamp(ini.ReadInteger(Section, "cbxFSCol", 1), 0, ColumnItems - 1);
  DSCol = Clamp(ini.ReadInteger(Section, "cbxDSCol", 3), 0, ColumnItems - 1);
  EmptyRowDis = Clamp(ini.ReadInteger(Section, "cbxEmptyRowDis", 4), 0, static_cast<int>(EmptyRowItems.size()) - 1);
  SeparatorChar = ini.ReadString(Section, "cbxSeparatorChar", "-");
  SetTeam = ini.ReadBool(Section, "cbxSetTeam", true);
  SetChip = ini.ReadBool(Section, "cbxSetChip", true);
  SetFilter = ini.ReadBool(Section, "cbxSetFilter", true);
}

void TPrintSettings::Save(TExtIniFile& ini) const {
  ini.WriteInteger(Section, "imgTZD.Left", ImgLeft);
  ini.WriteInteger(Section, "imgTZD.Top", ImgTop);
  ini.WriteInteger(Section, "cbxFSCol", FSCol);
  ini.WriteInteger(Section, "cbxDSCol", DSCol);
  ini.WriteInteger(Section, "cbxEmptyRowDis", EmptyRowDis);
  ini.WriteString(Section, "cbxSeparatorChar", SeparatorChar);
  ini.WriteBool(Section, "cbxSetTeam", SetTeam);
  ini.WriteBool(Section, "cbxSetChip", SetChip);
  ini.WriteBool(Section, "cbxSetFilter", SetFilter);
}

// The index picks a text that is then parsed: index 4 gives 5, index 10 gives 20. It is clamped
// again because EmptyRowDis is a public field that can be set without Load.
int TPrintSettings::BlankInterval() const {
  return std::stoi(
      EmptyRowItems[static_cast<std::size_t>(Clamp(EmptyRowDis, 0, static_cast<int>(EmptyRowItems.size()) - 1))]);
}

std::string TimeText(const std::tm& time) {
  char buf[80];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                time.tm_hour, time.tm_min, time.tm_sec);
  return buf;
}

std::tm LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills the local tm instead of the static buffer that localtime shares between
  // callers.
  localtime_r(&t, &tm);
  return tm;
}

std::string GetInfoText(const TQorContext& ctx, int64_t count, const std::tm& now) {
  std::string text;
  // The amount is 2 元 per bet, so a count of 150 shows 300 元. The empty last entry becomes the
  // blank line that parts the block from the text after it.
  for (const std::string& line :
       {std::string("[投注结果信息]"), "彩票名称：" + ctx.CurLotteryInfo.LotteryName,
        "彩票期号：" + ctx.CurIssue + "期", "投注复式：" + ctx.CurChipText,
        "处理后注数: " + std::to_string(count) + " 注", "处理后资金: " + std::to_string(2 * count) + " 元",
        "投注时间: " + TimeText(now), std::string()}) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool WriteTextExport(TChipResult& result, const std::string& file, const std::string& resultFile,
                     const TPrintSettings& settings) {
  qor::DeleteDeadTemporariesBeside(file);
  // The default settings pass a blank interval of 5, then 4 compound columns and 2 single columns;
  // the compound count goes first.
  return result.SaveAsText(file, resultFile, "", settings.SeparatorChar, SeparatorGroup, settings.BlankInterval(),
                           settings.CompoundColumns(), settings.SingleColumns());
}

void PrependInfoBlock(const std::string& file, const std::string& infoText) {
  std::string old;
  // Binary mode keeps the old bytes and line ends as they are. Only the new block is converted, so
  // the old text must already be GBK. A file that cannot be opened counts as empty.
  if (std::ifstream in{file, std::ios::binary}) old.assign(std::istreambuf_iterator<char>(in), {});
  qor::WriteFileAtomic(file, gbk::fromUtf8(infoText) + old);
}

// The answer is a single letter, so the count stops at 25: 7 gives H, 30 gives Z.
std::string LastColumnLetter(int posCount) {
  return std::string(1, static_cast<char>('A' + std::clamp(posCount, 0, 25)));
}

TWorkbookResult WriteWorkbook(TChipResult& result, const std::string& target, const std::string& resultFile,
                              const TWorkbookInfo& info, IProgress& progress) {
  TWorkbookResult out;
  qor::DeleteDeadTemporariesBeside(target);
  const int n = info.PosCount;
  // At least one bet column and none past Z. The unclamped n still goes to CollectCompounds and
  // SplitBet.
  const lxw_col_t lastCol = static_cast<lxw_col_t>(std::clamp(n, 1, 25));

  // First pass: the compounds, and how many singles go in front of them.
  TChipResult::TList compounds;
  int64_t singles = 0;
  TRecordWalk walk(progress);
  try {
    TChipReader reader(resultFile);
    walk.SetRecords(reader.Count());
    if (!TChipResult::CollectCompounds(reader, n, compounds, singles, walk)) {
      out.Outcome = TWorkbookOutcome::Cancelled;
      return out;
    }
  } catch (const std::exception& e) {
    out.Message = e.what();
    return out;
  }
  out.Singles = singles;
  out.Compounds = static_cast<int64_t>(compounds.size());
  const int64_t total = singles + out.Compounds;
  // Tested before the workbook is created, so a refusal leaves nothing to remove. Each single and
  // each compound takes one row: 1,000,000 singles with 48,568 compounds just fit, one more is
  // refused.
  if (total > MaxWorkbookBets) {
    out.Outcome = TWorkbookOutcome::TooMany;
    out.Message = "对不起，投注结果共 " + std::to_string(total) + " 注，超过了Excel工作表所能容纳的 " +
                  std::to_string(MaxWorkbookBets) + " 注！";
    return out;
  }

  const std::filesystem::path temp = qor::TempPathBeside(target);
  auto dropTemp = [&] {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
  };
  lxw_workbook_options options{};
  // In this mode the library writes a row out and discards it once a later row begins, so
  // everything below must be written from top to bottom.
  options.constant_memory = LXW_TRUE;
  const std::string tmpdir = std::filesystem::path(target).parent_path().string();
  // The library's own temporary files go to the target's folder. A bare file name has no parent
  // path and leaves the library's default.
  if (!tmpdir.empty()) options.tmpdir = const_cast<char*>(tmpdir.c_str());
  const std::string tempName = temp.string();
  std::unique_ptr<lxw_workbook, TWorkbookCloser> wb(workbook_new_opt(tempName.c_str(), &options));
  if (!wb) {
    dropTemp();
    out.Message = "对不起，文件保存失败！" + target;
    return out;
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb.get(), nullptr);

  // The formats belong to the workbook and are freed with it. LXW_COLOR_UNSET stands for no fill;
  // the text format keeps a part such as "01" from turning into a number when its cell is edited.
  auto makeFormat = [&](lxw_color_t fill, bool text) {
    lxw_format* f = workbook_add_format(wb.get());
    format_set_font_size(f, 9);
    if (fill != LXW_COLOR_UNSET) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, fill);
    }
    if (text) format_set_num_format_index(f, TextFormatIndex);
    return f;
  };
  lxw_format* column = makeFormat(LXW_COLOR_UNSET, false);
  lxw_format* title = makeFormat(FillIndex40, false);
  lxw_format* plain = makeFormat(LXW_COLOR_UNSET, false);
  lxw_format* data = makeFormat(LXW_COLOR_UNSET, true);
  lxw_format* dataOdd = makeFormat(FillIndex34, true);

  worksheet_set_column(ws, 0, 0, 6, column);
  worksheet_set_column(ws, 1, lastCol, 5, column);

  // Rows 1 to 7, each merged across the bet columns.
  const std::string heading[7] = {
      "",
      "",
      "",
      "彩票期号：" + info.LotteryName + " 第" + info.Issue + "期，" + "投注复式：" + info.ChipText,
      "投注注数：" + std::to_string(info.Count) + " 注，" + std::to_string(2 * info.Count) + " 元",
      "投注时间：" + TimeText(info.Now),
      ""};
  for (lxw_row_t r = 0; r < 7; ++r)
    worksheet_merge_range(ws, r, 0, r, lastCol, heading[r].c_str(), r == 0 ? title : plain);

  // Formats go on the cells A to the last column only: a whole-row format makes spreadsheet programs
  // restyle every row of the sheet on load (minutes for 10^5 rows) and runs the fills past the bets.
  worksheet_write_string(ws, 7, 0, "序号", title);
  for (lxw_col_t k = 1; k <= lastCol; ++k)
    worksheet_write_string(ws, 7, k, ("第" + std::to_string(k) + "位").c_str(), title);

  // The parts are views without a terminating zero, while the library takes C strings; this one
  // buffer is reused for each cell.
  std::string cell;
  // fillParts writes the bet columns from B on and answers the last one written (0 for none);
  // the rest stay empty but keep the row's format.
  auto writeRow = [&](int64_t index, int64_t inBlock, const auto& fillParts) {
    // Index 0 goes to zero-based row 8, which is row 9 of the sheet, and gets the number 1.
    const lxw_row_t row = static_cast<lxw_row_t>(8 + index);
    // inBlock restarts at 0 for the compounds, so their shading begins with an unfilled row
    // however many singles came before.
    lxw_format* f = inBlock % 2 == 1 ? dataOdd : data;
    worksheet_set_row(ws, row, 12, nullptr);
    worksheet_write_number(ws, row, 0, static_cast<double>(index + 1), f);
    // fillParts runs once, in the loop's start. With lastCol 7 and 5 parts written, columns 6 and
    // 7 get blanks.
    for (lxw_col_t k = fillParts(row, f) + 1; k <= lastCol; ++k) worksheet_write_blank(ws, row, k, f);
  };

  // Singles first, in file order: cut at blanks into the bet columns.
  int64_t index = 0;
  if (singles > 0) {
    try {
      TChipReader reader(resultFile);
      std::string_view rec;
      while (reader.Next(rec)) {
        bool more = SplitBet(TrimView(rec), n, [&](std::string_view bet, bool single) {
          // The compounds were collected in the first pass and follow after the singles.
          if (!single) return;
          writeRow(index, index, [&](lxw_row_t row, lxw_format* f) {
            std::string_view rest = bet;
            lxw_col_t k = 0;
            // "01 05 12" puts 01 in B, 05 in C and 12 in D. Two blanks in a row yield an empty
            // part that still uses up a column, and parts past lastCol are dropped.
            while (k < lastCol && !rest.empty()) {
              const std::size_t blank = rest.find(' ');
              cell.assign(rest.substr(0, blank));
              worksheet_write_string(ws, row, ++k, cell.c_str(), f);
              rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            }
            return k;
          });
          ++index;
        });
        if (!more) break;
        if (!walk.Next()) break;
      }
    } catch (const std::exception& e) {
      // Kept instead of returned, so that the workbook is closed before the temporary file is
      // removed.
      out.Message = e.what();
    }
  }
  // Skipped after a cancel or a read error, since the file will be dropped anyway.
  if (!walk.Cancelled() && out.Message.empty()) {
    TChipResult::TList parts;
    for (std::size_t j = 0; j < compounds.size(); ++j) {
      parts.clear();
      result.SplitPositions(compounds[j], parts);
      writeRow(index, static_cast<int64_t>(j), [&](lxw_row_t row, lxw_format* f) {
        lxw_col_t k = 0;
        while (k < lastCol && k < parts.size()) {
          worksheet_write_string(ws, row, k + 1, parts[k].c_str(), f);
          ++k;
        }
        return k;
      });
      ++index;
    }
  }
  // Runs on the cancelled and failed paths too: closing writes the temporary file, so dropTemp
  // must come after it. release keeps the deleter from closing a second time.
  const lxw_error closed = workbook_close(wb.release());
  if (walk.Cancelled()) {
    dropTemp();
    out.Outcome = TWorkbookOutcome::Cancelled;
    return out;
  }
  if (!out.Message.empty() || closed != LXW_NO_ERROR) {
    dropTemp();
    // A read error came first and keeps its text; the close error is shown only when there was
    // none.
    if (out.Message.empty())
      out.Message = std::string("对不起，文件保存失败！") + target + "\r\n" + lxw_strerror(closed);
    return out;
  }
  // The target changes only here, so each earlier exit leaves an existing workbook as it was.
  if (const std::error_code ec = qor::CommitTempFile(temp, target)) {
    dropTemp();
    out.Message = "对不起，文件保存失败！" + target + "\r\n" + ec.message();
    return out;
  }
  out.Outcome = TWorkbookOutcome::Written;
  return out;
}

}  // namespace rprint
