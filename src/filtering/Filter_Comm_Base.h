// TCommFilterBase: the common filter "常用过滤". Its condition text is one line per row,
// "name:min-max", each followed by ";". A violated row drops the bet outright unless the
// row is tolerant (its name is in CanErrStr); violated tolerant rows are counted, and the
// count goes to the total tolerance unchanged (MapResult is false).
//
// The rows are parsed once in Prepare; GetValue walks the parsed rows only. How a row's
// value is computed is left to the derived class (GetItemValue, GetCondCode).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"
#include "unt_Filter_Factory_Base.h"

// One parsed row.
struct TCommCond {
  int32_t Code = 0;  // condition code of the row's name
  int32_t Min = 0;
  int32_t Max = 0;
  bool Tolerant = false;
};

// The parts of one row line "name:min-max" (views into the line).
struct TCommLineParts {
  std::string_view Name;     // before the first ":"
  std::string_view MinText;  // between the first ":" and the first "-" after it
  std::string_view MaxText;  // at most 10 characters after that "-"
};

class TCommFilterBase : public TFilter, public ICanErrFilter {
 public:
  TCommFilterBase();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override;
  // False when a row's numbers do not convert; the rows are then empty.
  bool Prepare() override;
  void GetValues(std::string_view chip, int32_t& own, int32_t& second) override;

  // Value of the row at index for the bet, and the code of a condition name.
  virtual int32_t GetItemValue(int32_t row, std::string_view chip);
  virtual int32_t GetCondCode(std::string_view name);

  const std::string& GetCanErrStr() const override { return CanErrStr; }
  void SetCanErrStr(const std::string& text) override { CanErrStr = text; }

  // The lines of a condition text, broken at ";" and at line breaks; blank lines hold no row.
  static std::vector<std::string> SplitCondLines(std::string_view text);
  // False when the line has no ":" or no "-" after it.
  static bool SplitLine(std::string_view line, TCommLineParts& parts);

  std::vector<std::string> Lines;  // the row lines, parallel to Conds
  std::vector<TCommCond> Conds;
  std::string CanErrStr;  // names of the tolerant rows, each followed by "|"
};
