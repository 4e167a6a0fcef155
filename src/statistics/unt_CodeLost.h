// The omission statistics: one class per draw feature (TCodeLost and its family). Each answers the
// feature's possible values, how often each came in a list of draws and how many draws have passed
// since it last came (its omission), and the table rows the omission window shows.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Test1.h"
#include "unt_LotteryVar.h"

// The family lives in its namespace: the statistic classes it stands on own some of its names
// (TEvenCount).
namespace codelost {

// Draw results, oldest first.
using TLostDraws = std::vector<std::string>;

// Kind: how the list sorts the column, a brix sort kind (unt_BrixSort.h).
struct TLostColumn {
  std::string Caption;
  int Width = 80;
  int Kind = 0;
};

// The texts of one table row: the row number, then the nine sub-items.
using TLostRow = std::vector<std::string>;

// Thrown by FillList when there is nothing to count: the window shows the text and keeps its rows.
class ECodeLostError : public std::runtime_error {
 public:
  ECodeLostError();
};

inline constexpr const char* CodeLostErrorText = "统计出错，可能存在错误历史数据或历史数据不存在!";

class TCodeLost {
 public:
  virtual ~TCodeLost();
  TCodeLost(const TCodeLost&) = delete;
  TCodeLost& operator=(const TCodeLost&) = delete;

  // Makes an object of the class and fills its four fields (the virtual constructor).
  template <class T>
  static std::unique_ptr<T> Create(const TLotteryInfo& info) {
    std::unique_ptr<T> p(new T(info));
    static_cast<TCodeLost*>(p.get())->Init();
    return p;
  }

  virtual int32_t GetCodeValue(std::string_view draw) const;
  virtual double GetTheory() const;
  virtual int32_t GetValueCount() const;
  virtual std::vector<std::string> GetValueList() const;
  // Draws passed, from the newest, before the first one of the value; all draws when none is.
  virtual int32_t GetLost(const std::string& value, const TLostDraws& draws) const;
  virtual int32_t GetShotCount(const std::string& value, const TLostDraws& draws) const;
  virtual std::vector<TLostColumn> AddColumns() const;
  virtual std::string GetName() const;
  // One row per value; throws ECodeLostError when either list is empty.
  virtual std::vector<TLostRow> FillList(const TLostDraws& all, const TLostDraws& range) const;

  std::vector<std::string> Values;
  int32_t ValueCount = 0;
  double Theory = 0;
  std::string Mask;

 protected:
  explicit TCodeLost(const TLotteryInfo& info);
  void Init();
  // Per value: its count in the draws and its omission, each draw's feature computed once.
  virtual void Tally(const TLostDraws& draws, std::vector<int32_t>& shots, std::vector<int32_t>& lost) const;
  // A value text read as its number (the value of a feature).
  virtual int32_t ValueNumber(const std::string& value) const;
  int32_t PosCount() const { return static_cast<int32_t>(Mask.size()); }
  // The statistic of the feature; null for the classes that count without one.
  std::unique_ptr<::TOneBase> Stat;
  TLotteryInfo Info;
};

#define QOR_CODE_LOST(Name, Parent)                             \
  class Name : public Parent {                                  \
    friend class TCodeLost;                                     \
                                                                \
   public:                                                      \
    int32_t GetCodeValue(std::string_view draw) const override; \
    std::vector<std::string> GetValueList() const override;     \
    int32_t GetValueCount() const override;                     \
    std::string GetName() const override;                       \
                                                                \
   protected:                                                   \
    explicit Name(const TLotteryInfo& info);                    \
  }

QOR_CODE_LOST(TSumCodeLost, TCodeLost);       // 号码和值
QOR_CODE_LOST(TAverageLost, TSumCodeLost);    // 平均值
QOR_CODE_LOST(TSumEndLost, TCodeLost);        // 和值尾
QOR_CODE_LOST(TOddCountLost, TCodeLost);      // 奇号个数
QOR_CODE_LOST(TEvenCount, TOddCountLost);     // 偶号个数
QOR_CODE_LOST(TBigCountLost, TCodeLost);      // 大号个数
QOR_CODE_LOST(TLitCountLost, TBigCountLost);  // 小号个数
QOR_CODE_LOST(TPrimeCountLost, TCodeLost);    // 质号个数
QOR_CODE_LOST(TBreakPointLost, TCodeLost);    // 尾号断点
QOR_CODE_LOST(TReCodeLost, TCodeLost);        // 尾号重号

#undef QOR_CODE_LOST

// 单号遗漏: a digit counts in every draw that holds it anywhere.
class TOneCodeLost : public TCodeLost {
  friend class TCodeLost;

 public:
  double GetTheory() const override;
  std::vector<std::string> GetValueList() const override;
  int32_t GetLost(const std::string& value, const TLostDraws& draws) const override;
  int32_t GetShotCount(const std::string& value, const TLostDraws& draws) const override;
  std::string GetName() const override;

 protected:
  explicit TOneCodeLost(const TLotteryInfo& info);
  void Tally(const TLostDraws& draws, std::vector<int32_t>& shots, std::vector<int32_t>& lost) const override;
  int32_t ValueNumber(const std::string& value) const override;
};

// The shortest general text of a share (up to 15 significant digits): 14.2857142857143, 10, -2.5.
std::string LostShareText(double value);

}  // namespace codelost
