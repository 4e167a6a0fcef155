// The text logic behind the bet-entry frame (TfraChipCode), the single-bet and position frames,
// the bet-mode dialogs (分组胆拖设置, 分组叠加设置, 冷号注水), the bet editor and the input dialog.
// The windows only show it; everything here is plain text work.
//
// Texts of the frame: the comma form, one group per shown position joined by "," with "#"
// for a position without digits ("1,#,23"); the plain form, one character per position.
#pragma once
#include <bitset>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryVar.h"
#include "unt_Random.h"

// The state of the bet-entry frame: per position the chosen digits in the order chosen (the
// edit's text), which digits are shown (the lottery's range) and which are enabled (MarkCodes).
// It holds at least seven rows and as many as the lottery has positions; rows beyond the
// lottery's positions are hidden and take no part in the texts.
class TChipCodeModel {
 public:
  static constexpr int MinRows = 7;

  TChipCodeModel();

  // Shows the lottery's positions: base positions offer BaseCodeMin..BaseCodeMax, special ones
  // SpecCodeMin..SpecCodeMax; then DropInvalid.
  void SetLotteryInfo(const TLotteryInfo& info);
  const TLotteryInfo& LotteryInfo() const { return FInfo; }
  // Shown positions (the lottery's); rows held (at least MinRows).
  int PosCount() const { return FPosCount; }
  int RowCount() const { return static_cast<int>(FCodes.size()); }

  // Positions count from 1. A position outside 1..RowCount has no digits and shows nothing.
  bool IsPosVisible(int pos) const { return pos >= 1 && pos <= FPosCount; }
  bool IsVisible(int pos, int digit) const;
  bool IsEnabled(int pos, int digit) const;
  // Visible and enabled: the digits a click, "全", "机" or a key may choose.
  bool IsSelectable(int pos, int digit) const { return IsVisible(pos, digit) && IsEnabled(pos, digit); }
  // The digit occurs in the position's text (its label is highlighted).
  bool IsChosen(int pos, int digit) const;

  const std::string& Code(int pos) const;
  // The edit's text as typed or set.
  void SetCode(int pos, std::string_view text);

  // The comma form of the shown positions: trimmed texts, "#" for an empty one.
  std::string GetChipText() const;
  // With ",": group i goes to row i (a group holding "#" empties it). Without: character i goes
  // to row i ("#" empties it). Rows beyond the text keep their digits.
  void SetChipText(std::string_view text);
  // For each shown position its n-th chosen digit (n from 1), "#" when it has fewer.
  std::string GetCodeAt(int n) const;
  // Group i of the compound decides row i: digit d is enabled exactly when (d is in the group)
  // equals listed. Rows beyond the compound keep their state.
  void MarkCodes(std::string_view compound, bool listed);
  // on: every position gets each selectable digit it lacks; off: every row emptied.
  void SelectAllCodes(bool on);
  // Removes from every row the digits that are not shown.
  void DropInvalid();

  // A click on digit label d: a chosen digit loses its first occurrence, another one is appended.
  // Nothing for a digit that is not selectable.
  void ToggleDigit(int pos, int digit);
  // "全": each selectable digit of the position appended when missing, in digit order.
  void SelectPos(int pos);
  // "清".
  void ClearPos(int pos) { SetCode(pos, {}); }
  // A typed character: only a selectable digit not yet in the text.
  bool AcceptKey(int pos, char key) const;
  // "机": ten draws of a digit 0..9; each selectable one not drawn before makes up the new text.
  void RandomPick(int pos, std::mt19937& random);
  // The number of digits of the position's range ("智" asks the golden pick for that many).
  int RangeSize(int pos) const;

 private:
  void EnsureRows(int rows);
  bool InRow(int pos) const { return pos >= 1 && pos <= RowCount(); }

  TLotteryInfo FInfo;
  int FPosCount = 0;
  std::vector<std::string> FCodes;
  std::vector<std::bitset<10>> FVisible;
  std::vector<std::bitset<10>> FEnabled;
};

// The lines of the bet-mode dialogs and the cold-digit condition.
namespace chipmode {

// Splits a mode line "mask:rest" at its first ":"; false (nothing set) when the ":" is missing
// or first. The rest is cut to maxRest characters.
bool SplitMaskLine(std::string_view line, std::string& mask, std::string& rest, std::size_t maxRest);
// Splits "min-max" at its first "-" (at most 10 characters after it); false when the "-" is
// missing or first.
bool SplitBounds(std::string_view text, std::string& min, std::string& max);

// The warning of a mode line without any chosen position.
inline constexpr const char* NoMaskWarning = "对不起，请正确设置条件参数！";
// mask + ":" + range; empty when the mask has no "Y".
std::string BuildMaskLine(std::string_view mask, std::string_view range);

// The 冷号注水 condition: the cold compound in comma form, ":", min, "-", max.
struct TCoolCond {
  std::string Chip;
  std::string Min;
  std::string Max;
};
std::string CoolText(std::string_view chip, std::string_view min, std::string_view max);
// The trimmed text is taken only when its first ":" stands after 2 * posCount - 2 characters,
// the shortest prefix a comma form of that many positions can have (12 for seven positions).
// Bounds are taken when the rest has a "-" after its first character.
bool ParseCoolText(std::string_view text, int posCount, TCoolCond& cond);

}  // namespace chipmode

// The bet editor's rule: with mustComplete, no position may be empty ("#").
bool IsChipComplete(std::string_view chipText, bool mustComplete);
inline constexpr const char* ChipIncompleteWarning = "对不起，请正确设置投注结果！";

// The input dialog "输入": its prompt, key rules and value.
namespace chipinput {

inline constexpr const char* DefaultPrompt =
    "请按数字格式输入投注复式，每个号码间无间隔或用逗号、空格或减号隔开，例如：\r\n"
    "● 01 03 06 11 15 16 18 22 30\r\n"
    "● 010306111516182230\r\n"
    "● 01,03,06,11,15,16,18,22,30\r\n"
    "\r\n"
    "提示：按回车键将生成一个空格。";

enum class TKeyAction {
  Pass,    // typed as it is
  Blank,   // typed as a blank
  Drop,    // ignored
  Submit,  // closes the dialog with OK
};
inline constexpr char KeyEnter = '\r';
inline constexpr char KeyBackspace = '\b';
// What a key does in an edit holding text. Enter submits when enterSubmits is false, or when
// the text already ends with a blank; otherwise it is a blank, like blank, "-" and "_".
// Digits, "+", "," and backspace pass; anything else is dropped.
TKeyAction KeyAction(std::string_view text, char key, bool enterSubmits);
// The trimmed text, dashes read as blanks; a text with neither blank nor "," is cut into pieces
// of two characters joined by blanks ("0103" -> "01 03").
std::string GetValue(std::string_view text);

}  // namespace chipinput
