// The line rules of the history-condition generators, the interface generator's calls into a
// plug-in dialog, the import of single bets and comma texts.
#include <stdexcept>

#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_HisCondLogic.h"
#include "unt_QorFunc.h"

namespace {

using hiscond::TKeepRule;
using Lines = std::vector<std::string>;

// One mask letter per position: Y keeps the digit and n puts * in its place, so 1234567 under
// YYnnnnn becomes 12*****.
TKeepRule Fixed(const std::string& mask) {
  return {hiscond::hpFixed, mask, 1, 7};
}
// The window slides one position at a time over 7 positions and yields 7 - width + 1 lines: five
// for width 3, one for width 7, none for width 8.
TKeepRule Window(int width) {
  return {hiscond::hpWindow, "", width, 7};
}

struct TLineCase {
  const char* Name;
  bool Feature;  // the feature generator, else the free one
  Lines Codes;
  TKeepRule Rule;
  std::string Prefix;
  Lines Expected;
};

// A feature line first turns each digit into a mark, then masks it like a free line. For 1234567
// parity marks odd digits 1 (1010101), size marks 5, 6 and 7 as 1 (0000111), prime counts 1 as
// prime (1110101), and route takes the remainder by 3 (1201201), which a window of 2 cuts into 12,
// 20, 01 and so on. Blank codes and unknown features add no line.
TEST(HisCondLogic, LinesOfBothGenerators) {
  const std::string odd = "K|数字奇偶特征:";
  const std::string big = "K|数字大小特征:";
  const std::string prime = "K|数字质合特征:";
  const std::string route = "K|012路特征:";
  const TLineCase cases[] = {
      {"fixed positions 1 and 2", false, {"1234567"}, Fixed("YYnnnnn"), "", {"12*****"}},
      {"window 3", false, {"1234567"}, Window(3), "", {"123****", "*234***", "**345**", "***456*", "****567"}},
      {"window of every position", false, {"1234567"}, Window(7), "", {"1234567"}},
      {"window wider than the code", false, {"1234567"}, Window(8), "", {}},
      {"prefix in front", false, {"1234567"}, Fixed("nnnnnnY"), "D|", {"D|******7"}},
      {"codes in order, trimmed", false, {" 1234567 ", "7654321"}, Fixed("Ynnnnnn"), "", {"1******", "7******"}},
      {"empty code", false, {"", "  "}, Window(3), "", {}},
      {"parity", true, {"1234567"}, Fixed("YYYYYYY"), odd, {odd + "1010101"}},
      {"size", true, {"1234567"}, Fixed("YYYYYYY"), big, {big + "0000111"}},
      {"prime", true, {"1234567"}, Fixed("YYYYYYY"), prime, {prime + "1110101"}},
      {"route window 2",
       true,
       {"1234567"},
       Window(2),
       route,
       {route + "12*****", route + "*20****", route + "**01***", route + "***12**", route + "****20*",
        route + "*****01"}},
      {"feature of an empty code", true, {""}, Fixed("YYYYYYY"), odd, {}},
      {"unknown feature", true, {"1234567"}, Fixed("YYYYYYY"), "K|数字和值:", {}},
  };
  for (const TLineCase& c : cases) {
    const Lines got = c.Feature ? hiscond::FeatureConditions(c.Codes, c.Rule, c.Prefix)
                                : hiscond::FreeConditions(c.Codes, c.Rule, c.Prefix);
    EXPECT_EQ(got, c.Expected) << c.Name;
  }
}

// The generator itself keeps repeats: width 6 gives two lines per code, so the same code twice
// gives four. RemoveRepeated keeps the first occurrence in its place and drops later ones, even
// with other lines in between.
TEST(HisCondLogic, RepeatedLinesGoWhenRemovalIsOn) {
  const Lines lines = hiscond::FreeConditions({"1234567", "1234567"}, Window(6), "");
  EXPECT_EQ(lines, (Lines{"123456*", "*234567", "123456*", "*234567"}));
  EXPECT_EQ(hiscond::RemoveRepeated(lines), (Lines{"123456*", "*234567"}));
  EXPECT_EQ(hiscond::RemoveRepeated({"b", "a", "b", "c", "a"}), (Lines{"b", "a", "c"}));
  EXPECT_EQ(hiscond::JoinCrLf({"a", "b"}), "a\r\nb");
  EXPECT_EQ(hiscond::JoinCrLf({}), "");
}

// The part before the bar is optional and does not affect the result, but the name must match
// whole: a shortened name or one extra letter before the colon gives -1.
TEST(HisCondLogic, FeatureKindIsTheNameBetweenBarAndColon) {
  const std::pair<const char*, int32_t> cases[] = {
      {"K|数字奇偶特征:", fkOddEven}, {"D|数字大小特征:", fkBigSmall},
      {"K|数字质合特征:", fkPrime},   {"K|012路特征:", fkRoute},
      {"数字奇偶特征:", fkOddEven},   {"K|奇偶特征:", -1},
      {"K|数字奇偶特征x:", -1},       {"", -1},
  };
  for (const auto& [prefix, kind] : cases) EXPECT_EQ(hiscond::FeatureKindOfPrefix(prefix), kind) << prefix;
}

// Records every call and answers one or two lines; raises on a chosen draw.
class TRecordingFace : public IHisCond {
 public:
  void MaskCond(const std::string& draw, const std::string& mask, std::string& line) override {
    Record("Mask " + draw + " " + mask);
    line = "M" + draw;
  }
  void WindowConds(const std::string& draw, int width, int posCount, std::string& lines) override {
    Record("Window " + draw + " " + std::to_string(width) + " " + std::to_string(posCount));
    lines = "W1" + draw + "\r\nW2" + draw;
  }
  void TypeCombCond(const std::string& draw, const std::string& typeSel, const std::string& valueMask,
                    std::string& line) override {
    Record("Type " + draw + " " + typeSel + " " + valueMask);
    line = Silent ? "" : "T" + draw;
  }
  void Record(const std::string& call) {
    Calls.push_back(call);
    // The call is stored before the throw, so Calls also counts the one that failed. The empty
    // check is needed because find matches an empty string at position 0, which would make each
    // call throw.
    if (!RaiseOn.empty() && call.find(RaiseOn) != std::string::npos) throw std::runtime_error("bad draw");
  }
  Lines Calls;
  std::string RaiseOn;
  bool Silent = false;
};

TEST(HisCondLogic, FaceIsAskedPerCodeByThePage) {
  TRecordingFace face;
  Lines lines;
  // The page picks which of the three methods is called, and each takes just its own part of the
  // rule: the mask YnY goes unused under the window page and reaches MaskCond once Page is fixed.
  // Codes arrive trimmed, and blank ones are skipped.
  hiscond::TFaceRule rule{hiscond::hpWindow, "YnY", 3, 7, "", ""};
  EXPECT_TRUE(hiscond::FaceConditions(&face, {" 1234567", "", "7654321"}, rule, lines));
  EXPECT_EQ(face.Calls, (Lines{"Window 1234567 3 7", "Window 7654321 3 7"}));
  EXPECT_EQ(lines, (Lines{"W11234567", "W21234567", "W17654321", "W27654321"}));

  face.Calls.clear();
  lines.clear();
  rule.Page = hiscond::hpFixed;
  EXPECT_TRUE(hiscond::FaceConditions(&face, {"1234567"}, rule, lines));
  EXPECT_EQ(face.Calls, (Lines{"Mask 1234567 YnY"}));
  EXPECT_EQ(lines, (Lines{"M1234567"}));

  // A dialog that gives no line adds none.
  face.Calls.clear();
  lines.clear();
  face.Silent = true;
  rule = {hiscond::hpTypeComb, "", 1, 7, "奇,偶", "YnY"};
  EXPECT_TRUE(hiscond::FaceConditions(&face, {"1234567"}, rule, lines));
  EXPECT_EQ(face.Calls, (Lines{"Type 1234567 奇,偶 YnY"}));
  EXPECT_TRUE(lines.empty());
}

// A throw ends the run at that code and gives false: the first code's line stays and the third
// code is never asked for. A null face is no failure; it returns true and adds nothing.
TEST(HisCondLogic, FaceThatRaisesKeepsTheLinesBefore) {
  TRecordingFace face;
  face.RaiseOn = "7654321";
  Lines lines;
  const hiscond::TFaceRule rule{hiscond::hpFixed, "YYYYYYY", 1, 7, "", ""};
  EXPECT_FALSE(hiscond::FaceConditions(&face, {"1234567", "7654321", "1111111"}, rule, lines));
  EXPECT_EQ(lines, (Lines{"M1234567"}));
  EXPECT_EQ(face.Calls.size(), 2u);

  lines.clear();
  EXPECT_TRUE(hiscond::FaceConditions(nullptr, {"1234567"}, rule, lines));
  EXPECT_TRUE(lines.empty());
}

// After trimming, a code must be all digits and exactly as long as the position count, so
// 1234567+8 falls out as a whole instead of being cut to seven characters. A count of 0 accepts
// nothing.
TEST(HisCondLogic, ImportKeepsOnlySingleBetsOfTheLottery) {
  EXPECT_EQ(hiscond::KeepSingleCodes({"1234567", "123456", "12345678", " 7654321\t", "12a4567", "", "1234567+8"}, 7),
            (Lines{"1234567", "7654321"}));
  EXPECT_TRUE(hiscond::KeepSingleCodes({"1234567"}, 0).empty());
  EXPECT_EQ(hiscond::ImportDoneText(2), "文件导入完毕，本次共导入合法单式结果 2 条！");
}

class HisCondFileTest : public QorTest {};

// The same vector serves all the loads, so the later expectations also show that a load replaces
// the old lines. Loading does not sift codes: the remark line comes back too, as UTF-8.
TEST_F(HisCondFileTest, CodeFilesByTheirKind) {
  Lines lines;
  std::string error;
  // Text: GBK lines, any line break.
  WriteBytes(Home() / "a.txt", "1234567\r\n" + gbk::fromUtf8("注释") + "\n7654321");
  EXPECT_TRUE(hiscond::LoadCodeFile(HomeFile("a.txt"), lines, error));
  EXPECT_EQ(lines, (Lines{"1234567", "注释", "7654321"}));

  // A result file through its reader.
  {
    TChipWriter w(HomeFile("b.qor"), 7);
    w.Write("1234567");
    w.Write("7654321");
    w.Commit();
  }
  EXPECT_TRUE(hiscond::LoadCodeFile(HomeFile("b.qor"), lines, error));
  EXPECT_EQ(lines, (Lines{"1234567", "7654321"}));

  // A damaged one is refused with the reader's reason.
  WriteBytes(Home() / "c.qor", "junk that is no result file at all, longer than a header");
  EXPECT_FALSE(hiscond::LoadCodeFile(HomeFile("c.qor"), lines, error));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(error.empty());

  // An unreadable text file gives no line.
  EXPECT_TRUE(hiscond::LoadCodeFile(HomeFile("missing.txt"), lines, error));
  EXPECT_TRUE(lines.empty());
}

TEST_F(HisCondFileTest, DefaultChipDirIsUnderTheDataFolder) {
  TQorContext& ctx = QorCtx();
  ctx.WorkFiles.UserDir = "user/";
  EXPECT_EQ(hiscond::DefaultChipDir(ctx), ctx.WorkDir + "user/");
  ctx.WorkFiles.UserDir = "/srv/bets\\x/";
  EXPECT_EQ(hiscond::DefaultChipDir(ctx), "/srv/bets/x/");
}

// A blank parts items as a comma does, but a comma with a blank after it is one separator. Quotes
// protect blanks and commas, a doubled quote inside them stands for one, and a trailing comma
// yields a last empty item.
TEST(HisCondLogic, CommaTexts) {
  const std::pair<const char*, Lines> cases[] = {
      {"", {}},
      {"a,b,c", {"a", "b", "c"}},
      {"奇数, 偶数", {"奇数", "偶数"}},
      {"a b", {"a", "b"}},
      {"\"a b\",\"x,y\",\"q\"\"t\"", {"a b", "x,y", "q\"t"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
  };
  for (const auto& [text, items] : cases) EXPECT_EQ(hiscond::SplitCommaText(text), items) << text;
  // Joining quotes the items that hold a blank, comma or quote and writes the empty item as two
  // quotes, which lets the list survive the round trip.
  const Lines round = {"奇数", "a b", "x,y", "q\"t", ""};
  EXPECT_EQ(hiscond::JoinCommaText(round), "奇数,\"a b\",\"x,y\",\"q\"\"t\",\"\"");
  EXPECT_EQ(hiscond::SplitCommaText(hiscond::JoinCommaText(round)), round);
}

}  // namespace
