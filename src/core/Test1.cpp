/*
 * Computes the statistics of a bet over the positions its mask selects. The QOR_CODE_STAT classes
 * hand the bet and mask to TQorFunc::GetConditionValueMasked with a fixed code, so their value is
 * that condition's value. The end-digit classes reduce their parent's value, and the average and
 * the longest runs are worked out here. PosCount enters only the largest values, so the host must
 * set it before asking for those.
 */
#include "Test1.h"

#include "Unit_LotFunc.h"
#include "unt_QorFunc.h"

namespace {

// Only a capital Y selects, and positions past the end of the mask are unselected, so an empty
// mask selects nothing.
bool Selected(std::string_view mask, size_t i) {
  return i < mask.size() && mask[i] == 'Y';
}

// Longest run of positions that are all selected and all of the kind; an unselected position
// ends a run like a digit of the other kind.
template <class Kind>
int32_t SelectedRun(std::string_view bet, std::string_view mask, Kind ofKind) {
  int32_t run = 0, best = 0;
  for (size_t i = 0; i < bet.size(); ++i) {
    const int d = qor::DigitOf(bet[i]);
    if (d >= 0 && Selected(mask, i) && ofKind(d)) {
      ++run;
    } else {
      if (run > best) best = run;
      run = 0;
    }
  }
  // best is updated only when a run breaks, so a run reaching the last digit is compared here: the
  // odd run of "21357", all selected, leaves best at 0 and run at 4.
  return run > best ? run : best;
}

// 1 counts as prime here, 0 does not.
bool IsPrime(int d) {
  return d == 1 || d == 2 || d == 3 || d == 5 || d == 7;
}

}  // namespace

// Name and largest value of a class.
#define QOR_STAT_HEAD(Name, StatName, MaxValue) \
  int32_t Name::GetMaxValue() const {           \
    return MaxValue;                            \
  }                                             \
  std::string_view Name::GetStatName() const {  \
    return StatName;                            \
  }

// The statistics that equal a masked condition value: class, name, largest value, code.
#define QOR_CODE_STAT(Name, StatName, MaxValue, CodeNo)                           \
  QOR_STAT_HEAD(Name, StatName, MaxValue)                                         \
  int32_t Name::GetStatValue(std::string_view bet, std::string_view mask) const { \
    return TQorFunc::GetConditionValueMasked(CodeNo, bet, mask);                  \
  }

// PosCount() is read at each call, so a later SetPosCount changes the maximum; 5 positions give 45
// for TSum. TMaxMinSub and TMaxDis share code 66 and differ only in name.
QOR_CODE_STAT(TSum, "号码和值", 9 * PosCount(), 21)
QOR_CODE_STAT(TOddCount, "奇号个数", PosCount(), 1)
QOR_CODE_STAT(TEvenCount, "偶号个数", PosCount(), 2)
QOR_CODE_STAT(TBigCount, "大号个数", PosCount(), 4)
QOR_CODE_STAT(TLitCount, "小号个数", PosCount(), 5)
QOR_CODE_STAT(TPrime, "质号个数", PosCount(), 3)
QOR_CODE_STAT(TMaxCode, "最大号码", 9, 64)
QOR_CODE_STAT(TMinCode, "最小号码", 9, 65)
QOR_CODE_STAT(TMaxMinSub, "极号间距", 9, 66)
QOR_CODE_STAT(TMaxDis, "跨度", 9, 66)
QOR_CODE_STAT(TBitMulSum, "位积和", 255, 71)
QOR_CODE_STAT(TSumNearDis, "邻号间距和", 9 * PosCount(), 62)
QOR_CODE_STAT(TACSum, "号码AC值", 15, 63)
QOR_CODE_STAT(TReCodeCount, "重号个数", PosCount(), 67)
QOR_CODE_STAT(TBreakPoint, "断点数", 9, 61)

QOR_STAT_HEAD(TSumEnd, "和尾数", 9)
int32_t TSumEnd::GetStatValue(std::string_view bet, std::string_view mask) const {
  // The qualified call avoids virtual dispatch, which would come back to this override without
  // end. A sum of 27 gives 7.
  return TSum::GetStatValue(bet, mask) % 10;
}

QOR_STAT_HEAD(TSumNearDisEnd, "邻号间距和尾", 9)
int32_t TSumNearDisEnd::GetStatValue(std::string_view bet, std::string_view mask) const {
  return TSumNearDis::GetStatValue(bet, mask) % 10;
}

QOR_STAT_HEAD(TAverage, "平均值", 9)
int32_t TAverage::GetStatValue(std::string_view bet, std::string_view mask) const {
  int32_t sum = 0, count = 0;
  for (size_t i = 0; i < bet.size(); ++i) {
    const int d = qor::DigitOf(bet[i]);
    // Skipped positions are left out of the divisor too: "2399" with mask "YYnn" gives 5 / 2 =
    // 2.5, rounded to the even 2.
    if (d < 0 || !Selected(mask, i)) continue;
    sum += d;
    ++count;
  }
  // No selected position: 0 rather than a division by zero.
  return count == 0 ? 0 : static_cast<int32_t>(qor::RoundDivHalfEven(sum, count));
}

QOR_STAT_HEAD(TMaxOddCount, "最大奇号连续", PosCount())
int32_t TMaxOddCount::GetStatValue(std::string_view bet, std::string_view mask) const {
  // SelectedRun passes only digits from 0 up, so the remainder is never negative.
  return SelectedRun(bet, mask, [](int d) { return d % 2 == 1; });
}

QOR_STAT_HEAD(TMaxEvenCount, "最大偶号连续", PosCount())
int32_t TMaxEvenCount::GetStatValue(std::string_view bet, std::string_view mask) const {
  return SelectedRun(bet, mask, [](int d) { return d % 2 == 0; });
}

QOR_STAT_HEAD(TMaxPrimeCount, "最大质号连续", PosCount())
int32_t TMaxPrimeCount::GetStatValue(std::string_view bet, std::string_view mask) const {
  return SelectedRun(bet, mask, IsPrime);
}

#undef QOR_CODE_STAT
#undef QOR_STAT_HEAD
