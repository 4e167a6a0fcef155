// The statistic value classes: each computes one number of a bet over the positions whose mask
// character is "Y", and answers its display name (the key in condition texts) and its largest
// value. The statband plug-in and the omission statistics hold them through IOneStat.
#pragma once
#include <cstdint>
#include <string_view>

class IOneStat {
 public:
  virtual ~IOneStat() = default;
  // The largest value; dialogs offer 0..max.
  virtual int32_t GetMaxValue() const = 0;
  // Unique within the family; the text lives as long as the program.
  virtual std::string_view GetStatName() const = 0;
  // Never throws, allocates nothing; a character that is not a digit counts as no digit.
  virtual int32_t GetStatValue(std::string_view bet, std::string_view mask) const = 0;
};

// The base of the family: holds the position count P that the maxima depend on. The host sets
// it (the base and special positions of the lottery); 0 until then.
class TOneBase : public IOneStat {
 public:
  int32_t PosCount() const { return FPosCount; }
  void SetPosCount(int32_t posCount) { FPosCount = posCount; }

 private:
  int32_t FPosCount = 0;
};

#define QOR_ONE_STAT(Name, Parent)                                                    \
  class Name : public Parent {                                                        \
   public:                                                                            \
    int32_t GetMaxValue() const override;                                             \
    std::string_view GetStatName() const override;                                    \
    int32_t GetStatValue(std::string_view bet, std::string_view mask) const override; \
  }

QOR_ONE_STAT(TSum, TOneBase);               // 号码和值
QOR_ONE_STAT(TSumEnd, TSum);                // 和尾数
QOR_ONE_STAT(TOddCount, TOneBase);          // 奇号个数
QOR_ONE_STAT(TEvenCount, TOddCount);        // 偶号个数
QOR_ONE_STAT(TBigCount, TOneBase);          // 大号个数
QOR_ONE_STAT(TLitCount, TBigCount);         // 小号个数
QOR_ONE_STAT(TPrime, TOneBase);             // 质号个数
QOR_ONE_STAT(TMaxCode, TOneBase);           // 最大号码
QOR_ONE_STAT(TMinCode, TOneBase);           // 最小号码
QOR_ONE_STAT(TMaxMinSub, TOneBase);         // 极号间距
QOR_ONE_STAT(TMaxDis, TMaxMinSub);          // 跨度
QOR_ONE_STAT(TAverage, TOneBase);           // 平均值
QOR_ONE_STAT(TBitMulSum, TOneBase);         // 位积和
QOR_ONE_STAT(TSumNearDis, TOneBase);        // 邻号间距和
QOR_ONE_STAT(TSumNearDisEnd, TSumNearDis);  // 邻号间距和尾
QOR_ONE_STAT(TACSum, TOneBase);             // 号码AC值
QOR_ONE_STAT(TReCodeCount, TOneBase);       // 重号个数
QOR_ONE_STAT(TBreakPoint, TOneBase);        // 断点数
QOR_ONE_STAT(TMaxOddCount, TOneBase);       // 最大奇号连续
QOR_ONE_STAT(TMaxEvenCount, TOneBase);      // 最大偶号连续
QOR_ONE_STAT(TMaxPrimeCount, TOneBase);     // 最大质号连续

#undef QOR_ONE_STAT
