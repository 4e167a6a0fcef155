// The two small interfaces a condition dialog hands to the statistics windows, so they can chart
// or list the dialog's current line over past draws without knowing the filter kind.
// Plug-in dialogs implement them too; the key functions live in libqorcore so host and plug-ins
// share one vtable and type information.
#pragma once
#include <cstdint>
#include <string>

// The value that the dialog's current condition line measures on a bet.
class IHelp {
 public:
  virtual ~IHelp();
  virtual int32_t ItemValue(const std::string& bet) = 0;
};

// Whether a bet fits the dialog's current condition line; text receives the bet's values as the
// line sees them (the explanation shown beside the draw).
class IHtml {
 public:
  virtual ~IHtml();
  virtual bool ItemExplain(const std::string& bet, std::string& text) = 0;
};
