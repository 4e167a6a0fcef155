// IHisCond: how a filter dialog turns a past draw into condition lines of its own grammar,
// for the history-condition generators. Dialogs that support a way override it; the
// others give no line.
#pragma once
#include <string>

class IHisCond {
 public:
  virtual ~IHisCond() = default;
  // One condition line for the draw at the positions marked "Y" in mask.
  virtual void MaskCond(const std::string& draw, const std::string& mask, std::string& line) = 0;
  // One line per window of width consecutive positions (1..width, 2..width+1, ... up to
  // posCount), joined by CR LF.
  virtual void WindowConds(const std::string& draw, int width, int posCount, std::string& lines) = 0;
  // One line for the chosen type (one item text, or the comma text of all items) and the
  // values marked "Y" in valueMask.
  virtual void TypeCombCond(const std::string& draw, const std::string& typeSel, const std::string& valueMask,
                            std::string& line) = 0;
};
