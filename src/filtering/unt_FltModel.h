// Filter models: plan texts kept in the database table Sys_FltModel under a name, and the
// rows of the model detail view. Texts are UTF-8 here and in the database; the plan file
// the main window writes from a model is GBK on disk, as every plan file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFltModelRec {
  int32_t RecID = 0;
  std::string ModelName;
  std::string ModelMemo;  // stays empty
  double ModelTime = 0;   // days since 1899-12-30, time of day as the fraction
};
using TArrFltModel = std::vector<TFltModelRec>;

// One row of the detail view: one key of the plan's 过滤 section.
struct TFltModelDetailRow {
  std::string TotalErr;  // 容错范围: the plan's 总容错 value, the same on every row
  std::string Name;      // 条件名称
  std::string Setting;   // 条件设置: "共选择了" n "个条件"
  std::string InTotal;   // 总容错: "是"/"否", for the common filter its number of tolerant rows
};

// Class operations on the program's data module (dmLottery); without one they answer
// their defaults (no models, 0, empty, false).
class TFltModel {
 public:
  TFltModel() = delete;

  // Every model in RecID order (without its text).
  static void GetModels(TArrFltModel& models);
  // RecID of the model named name (trimmed), 0 when there is none.
  static int32_t GetModelID(const std::string& name);
  static bool ModelExists(const std::string& name) { return GetModelID(name) > 0; }
  static std::string GetModelText(int32_t recID);
  // True when the row was deleted.
  static bool DeleteModel(int32_t recID);
  // Inserts a model stamped with the database's current time; true on success.
  static bool AddModel(const std::string& name, const std::string& text);

  // "yyyy-mm-dd hh:nn", the time column of the model list.
  static std::string FormatModelTime(double modelTime);
  // The rows of the detail view of a plan text.
  static std::vector<TFltModelDetailRow> DetailRows(const std::string& planText);
};
