/*
 * Holds two filters that count the lines a bet fails. The first matches the bet against a feature
 * pattern; Prepare turns each pattern into per-position sets so that GetValue only does set
 * lookups. The second compares condition values of the bet with those of an earlier draw, which
 * Prepare looks up once and stores in the items. In both, Prepare must succeed before bets are
 * valued, and the parsed items run parallel to Lines.
 */
#include "unt_CodeEigenFilter.h"

#include "LotteryDM.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_QorFunc.h"

QOR_REGISTER_FILTER(TCodeEigenFilter, "数字特征过滤");
QOR_REGISTER_FILTER(THisItemFilter, "历史排除过滤");

// ---------------------------------------------------------------- TCodeEigenFilter

TCodeEigenFilter::TCodeEigenFilter() {
  Name = "数字特征过滤";
}

int32_t TCodeEigenFilter::KindCodeOf(std::string_view name) {
  for (const TEigenKind& k : EigenKinds)
    if (k.Name == name) return k.KindCode;
  return -1;
}

// Calls the matching rule once for each candidate character and pattern position and stores the
// answers, so the rule itself is not run per bet.
TCodeEigenFilter::TFlatPattern TCodeEigenFilter::Flatten(const TEigenFltSet& c) {
  // The rule reads each position alone: ask it one position per column.
  auto setOf = [&](std::string_view p) {
    return qor::ColumnSetOf(
        [&](char ch) { return TQorFunc::MatchFeaturePattern(std::string_view(&ch, 1), p, c.KindCode); });
  };
  TFlatPattern f;
  f.Sets.reserve(c.Pattern.size());
  for (const char& p : c.Pattern) f.Sets.push_back(setOf(std::string_view(&p, 1)));
  // An empty pattern shows what the rule accepts where the pattern has already ended.
  f.Tail = setOf({});
  return f;
}

bool TCodeEigenFilter::FlatMatches(const TFlatPattern& f, std::string_view bet) {
  // For the pattern 1*0, positions 0 to 2 of a bet use their own sets and later ones use Tail. The
  // loop follows the bet's length, so an empty bet matches.
  for (size_t i = 0; i < bet.size(); ++i)
    if (!qor::InSet(i < f.Sets.size() ? f.Sets[i] : f.Tail, bet[i])) return false;
  return true;
}

int32_t TCodeEigenFilter::GetValue(std::string_view chip) {
  int32_t failures = 0;
  for (size_t i = 0; i < Items.size(); ++i)
    failures += qor::LineViolated(FlatMatches(FFlat[i], chip), Items[i].Drop) ? 1 : 0;
  return failures;
}

void TCodeEigenFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Items.size(); ++i) {
    const TEigenFltSet& c = Items[i];
    // Applies the rule to the whole bet instead of the prepared sets; the output shows the bet's
    // own feature string beside the line.
    const bool fit = TQorFunc::MatchFeaturePattern(chip, c.Pattern, c.KindCode);
    qor::AddDebugLine(result, Lines[i], TQorFunc::BetToFeatureString(chip, c.KindCode), qor::LineViolated(fit, c.Drop),
                      allLines);
  }
}

bool TCodeEigenFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TCodeEigenFilter::Prepare() {
  Items.clear();
  FFlat.clear();
  if (!qor::ReadKindLines(*this)) return false;
  TArrEigenFltSet items(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    items[i].Drop = !line.empty() && line[0] == 'D';
    const std::string_view s = std::string_view(line).substr(std::min<size_t>(2, line.size()));
    const size_t colon = s.find(':');
    // K|数字奇偶特征:1*0**1* splits into the kind name, which gives code 0, and the pattern 1*0**1*. A
    // failure here leaves Items and FFlat empty, as both were cleared and only the local list is
    // filled.
    if (colon == std::string_view::npos) return false;
    const int32_t code = KindCodeOf(s.substr(0, colon));
    if (code < 0) return false;
    items[i].KindCode = static_cast<uint8_t>(code);
    // At most 100 characters of the pattern are kept.
    items[i].Pattern = s.substr(colon + 1, 100);
  }
  Items = std::move(items);
  // Built in the order of Items, because GetValue pairs FFlat[i] with Items[i].
  for (const TEigenFltSet& c : Items) FFlat.push_back(Flatten(c));
  return true;
}

// ---------------------------------------------------------------- THisItemFilter

THisItemFilter::THisItemFilter(TQorContext& ctx, IDrawSource* draws) : FCtx(ctx), FDraws(draws) {
  Name = "历史排除过滤";
}

IDrawSource* THisItemFilter::Draws() const {
  if (FDraws) return FDraws;
  return dmLottery;
}

namespace {
// The bet's value of the item: from the one pass over the bet when it covers the bet.
int32_t ItemValue(const THisItem& item, const TBetValues* values, std::string_view chip) {
  return values ? values->Value(item.Slot) : TQorFunc::GetConditionValue(item.Code, chip);
}
}  // namespace

int32_t THisItemFilter::GetValue(std::string_view chip) {
  TBetValues values;
  // If the single pass cannot cover the bet, the null pointer makes ItemValue compute each
  // condition separately.
  const TBetValues* pass = values.Compute(chip) ? &values : nullptr;
  int32_t failures = 0;
  for (const THisItem& item : Items) {
    if (ItemValue(item, pass, chip) != item.DrawValue) continue;
    // Once the count is rejected, further matches cannot change the verdict, so the returned
    // number may be lower than the full number of matching lines. DoDebug goes through all the
    // lines.
    if (IsRejected(++failures)) break;
  }
  return failures;
}

void THisItemFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Items.size(); ++i) {
    const int32_t v = TQorFunc::GetConditionValue(Items[i].Code, chip);
    qor::AddDebugLine(result, Lines[i], std::to_string(v), v == Items[i].DrawValue, allLines);
  }
}

bool THisItemFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool THisItemFilter::Prepare() {
  Items.clear();
  if (!ParseFilterStr()) return false;
  IDrawSource* source = Draws();
  if (!source) return false;
  // Index 0 is the latest draw before the current issue. The list is read only here, so a change
  // of CurIssue takes effect with the next Prepare.
  const std::vector<std::string> past = source->GetResultsBefore(FCtx.CurLotteryInfo.LotteryID, FCtx.CurIssue);
  std::vector<THisItem> items(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string_view line = Lines[i];
    const size_t colon = line.find(':');
    // At least one character must precede the colon, since the first one is skipped. In G0:号码和值
    // the colon is at 2, the number is the text "0", and k = 0 selects past[0].
    if (colon == std::string_view::npos || colon < 1) return false;
    THisItem& item = items[i];
    item.Code = TQorFunc::GetConditionCode(line.substr(colon + 1, 500));
    if (item.Code < 0) return false;
    int32_t k = 0;
    // The sign is tested before the cast, as a negative k would turn into a huge index. A k equal
    // to the number of draws is already out of range.
    if (!qor::StrToInt32(line.substr(1, colon - 1), k) || k < 0 || static_cast<size_t>(k) >= past.size()) return false;
    const std::string& draw = past[static_cast<size_t>(k)];
    if (draw.empty()) {
      FCtx.Prompt->ShowWarning("对不起，历史开奖结果不完整，请检查！");
      return false;
    }
    // The draw's value is fixed here, so valuing a bet needs no access to the draw history.
    item.DrawValue = TQorFunc::GetConditionValue(item.Code, draw);
    item.Slot = TBetValues::Slot(item.Code);
  }
  Items = std::move(items);
  return true;
}
