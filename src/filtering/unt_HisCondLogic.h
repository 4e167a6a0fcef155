// The rules of the history-condition generators, free of any window: which positions of a
// code a line keeps ("固定位置" by a mask, "连续组合" by windows of consecutive positions),
// the feature kind a line prefix names, the lines a plug-in dialog builds through IHisCond,
// removal of repeated lines, and the import of single bets from a file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_InterfaceDef.h"
#include "unt_LotteryVar.h"

namespace hiscond {

// The pages of the generators, by index.
enum THisCondPage : int { hpFixed = 0, hpWindow = 1, hpTypeComb = 2 };

// Which positions the lines keep.
struct TKeepRule {
  int Page = hpFixed;
  std::string Mask;  // "固定位置": "Y" for a kept position, "n" otherwise, one per position
  int Width = 1;     // "连续组合": the number of consecutive positions kept
  int PosCount = 0;  // the lottery's base positions
};

// The lines of one code's per-position characters: on "固定位置" one line with the masked
// characters, on "连续组合" one per start 1..PosCount - Width + 1; "*" at every other position
// (and where the characters run out), prefix in front. No line for empty characters.
void AppendKeptLines(std::string_view chars, const TKeepRule& rule, std::string_view prefix,
                     std::vector<std::string>& lines);

// The free generator: the codes' own characters.
std::vector<std::string> FreeConditions(const std::vector<std::string>& codes, const TKeepRule& rule,
                                        std::string_view prefix);

// The feature kind named by a prefix such as "K|数字奇偶特征:": the text after its first "|"
// up to its first ":". -1 for a name that is none of the four kinds.
int32_t FeatureKindOfPrefix(std::string_view prefix);
// The feature generator: the codes' feature strings of the prefix's kind; none for an unknown kind.
std::vector<std::string> FeatureConditions(const std::vector<std::string>& codes, const TKeepRule& rule,
                                           std::string_view prefix);

// What the interface generator asks a plug-in dialog for.
struct TFaceRule {
  int Page = hpFixed;
  std::string Mask;       // "固定位置": the position mask
  int Width = 1;          // "连续组合": the chosen width
  int PosCount = 0;       // "连续组合": the number of positions
  std::string TypeSel;    // "类型组合": one item text, or the comma text of all items
  std::string ValueMask;  // "类型组合": "Y"/"n" per value item
};
// Appends the lines the face builds for each non-empty code, in code order (its answers split
// at line breaks, empty answers dropped). False when the face raised: the lines before stay.
// A null face is asked nothing.
bool FaceConditions(IHisCond* face, const std::vector<std::string>& codes, const TFaceRule& rule,
                    std::vector<std::string>& lines);

// The lines with each repeated line dropped; the first occurrence stays, in order.
std::vector<std::string> RemoveRepeated(const std::vector<std::string>& lines);
// Lines joined by CR LF, without a final line break.
std::string JoinCrLf(const std::vector<std::string>& lines);

// A single bet of the lottery: exactly count digits.
bool IsSingleCode(std::string_view line, int count);
// The trimmed lines that are single bets.
std::vector<std::string> KeepSingleCodes(const std::vector<std::string>& lines, int count);
// The lines of a file to import: a .qor through the result-file reader (its header checked),
// any other file as GBK text. False with the reason in error when a .qor is damaged; an
// unreadable text file gives no line.
bool LoadCodeFile(const std::string& file, std::vector<std::string>& lines, std::string& error);
// "文件导入完毕，本次共导入合法单式结果 N 条！"
std::string ImportDoneText(int count);
// The folder the import starts in: the default bet folder, relative ones under the data folder.
std::string DefaultChipDir(const TQorContext& ctx);

// Comma texts of string lists: items separated by "," or blanks, an item in double quotes may
// hold both ("" for a quote); joining quotes the items that need it.
std::vector<std::string> SplitCommaText(std::string_view text);
std::string JoinCommaText(const std::vector<std::string>& items);

}  // namespace hiscond
