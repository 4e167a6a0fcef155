/*
 * Stores plan texts as rows of Sys_FltModel and turns one plan text into the rows of a detail
 * view. The database methods go through the global dmLottery and test it for null first.
 * DetailRows needs no database: it finds the two section headers, collects the tolerance values
 * first and then makes one row per key of the filter section, because each row repeats or consults
 * those values.
 */
#include "unt_FltModel.h"

#include <algorithm>

#include "LotteryDM.h"
#include "unt_Filter_Base.h"

namespace {

const char* const CommFilterName = "常用过滤";

// A line "name=value" of the plan text, trimmed; false for a line without "=".
bool SplitKey(const std::string& line, std::string& name, std::string& value) {
  // The split is at the first "=", so the value may itself contain one.
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  name = qor::Trim(std::string_view(line).substr(0, eq));
  value = qor::Trim(std::string_view(line).substr(eq + 1));
  return true;
}

}  // namespace

void TFltModel::GetModels(TArrFltModel& models) {
  // Clearing comes before the null test, so the caller never sees models of an earlier call.
  models.clear();
  if (!dmLottery) return;
  try {
    TDbRows rows = dmLottery->OpenQuery("SELECT RecID, ModelName, ModelTime FROM Sys_FltModel ORDER BY RecID");
    for (const auto& row : rows.Rows) {
      TFltModelRec rec;
      rec.RecID = static_cast<int32_t>(row[0].AsInt());
      rec.ModelName = row[1].AsString();
      double t = 0;
      // A time that does not parse leaves ModelTime at 0, which FormatModelTime shows as an empty
      // text.
      if (qordb::IsoToDateTime(row[2].AsString(), t)) rec.ModelTime = t;
      models.push_back(std::move(rec));
    }
  } catch (const std::exception&) {
    // An error part way through the rows gives an empty list, not a partial one.
    models.clear();
  }
}

int32_t TFltModel::GetModelID(const std::string& name) {
  if (!dmLottery) return 0;
  // Should several rows share the name, the one with the lowest RecID is taken.
  return dmLottery->GetIntValue("SELECT RecID FROM Sys_FltModel WHERE ModelName = ? ORDER BY RecID LIMIT 1", 0,
                                {qor::Trim(name)});
}

std::string TFltModel::GetModelText(int32_t recID) {
  if (!dmLottery) return std::string();
  return dmLottery->GetStrValue("SELECT ModelText FROM Sys_FltModel WHERE RecID = ?", "", {recID});
}

bool TFltModel::DeleteModel(int32_t recID) {
  if (!dmLottery) return false;
  // A row that is not there was not deleted: that is a failure, not a success.
  return dmLottery->ExecSQL("DELETE FROM Sys_FltModel WHERE RecID = ?", {recID}) && dmLottery->LastChanges() > 0;
}

bool TFltModel::AddModel(const std::string& name, const std::string& text) {
  if (!dmLottery) return false;
  return dmLottery->ExecSQL(
      "INSERT INTO Sys_FltModel (ModelName, ModelText, ModelTime) VALUES (?, ?, datetime('now', 'localtime'))",
      {name, text});
}

std::string TFltModel::FormatModelTime(double modelTime) {
  if (modelTime == 0) return std::string();
  // Sixteen characters end after the minutes: "2020-01-02 03:04:05" becomes "2020-01-02 03:04".
  return qordb::DateTimeToIso(modelTime).substr(0, 16);
}

std::vector<TFltModelDetailRow> TFltModel::DetailRows(const std::string& planText) {
  const std::vector<std::string> lines = qor::SplitLines(planText);
  auto find = [&](const char* header) {
    // A missing header gives lines.size(), which the code below relies on as "not found".
    return std::find(lines.begin(), lines.end(), std::string(header)) - lines.begin();
  };
  const size_t filters = static_cast<size_t>(find("[过滤]"));
  const size_t tolerance = static_cast<size_t>(find("[容错]"));

  // The 容错 section: 总容错, 高级过滤, and 常用过滤 only as its first key.
  std::string total, advanced, commErr;
  std::string name, value;
  // Without the tolerance section the index starts past the end and the loop does not run.
  for (size_t i = tolerance + 1; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '[') break;
    if (!SplitKey(lines[i], name, value)) continue;
    if (i == tolerance + 1 && name == CommFilterName) commErr = value;
    // The first non-empty value wins over later lines with the same key.
    if (name == "总容错" && total.empty()) total = value;
    if (name == "高级过滤" && advanced.empty()) advanced = value;
  }

  std::vector<TFltModelDetailRow> rows;
  if (filters >= lines.size()) return rows;
  // The filter section ends at the tolerance header when that comes later, else at the end of the
  // text; other header lines drop out because they hold no "=".
  const size_t end = tolerance > filters ? std::min(tolerance, lines.size()) : lines.size();
  for (size_t i = filters + 1; i < end; ++i) {
    if (!SplitKey(lines[i], name, value) || name.empty()) continue;
    TFltModelDetailRow row;
    row.TotalErr = total;
    row.Name = name;
    // The ";" is counted as a terminator: "A;B;" gives 2, "A" without one still gives 1, and an
    // empty value gives 0.
    size_t n = static_cast<size_t>(std::count(value.begin(), value.end(), ';'));
    if (n == 0 && !value.empty()) n = 1;
    row.Setting = "共选择了" + std::to_string(n) + "个条件";
    // The common filter shows how many "|" its tolerance value holds. Other names must stand
    // between two bars, so "B" is found in "A|B|" but not in "A|BC|".
    if (name == CommFilterName)
      row.InTotal = std::to_string(std::count(commErr.begin(), commErr.end(), '|'));
    else
      row.InTotal = ("|" + advanced).find("|" + name + "|") != std::string::npos ? "是" : "否";
    rows.push_back(std::move(row));
  }
  return rows;
}
