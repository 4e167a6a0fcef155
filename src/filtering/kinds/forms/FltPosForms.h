// The dialogs of the position kinds:
//   TfrmFltFree "定位过滤": a pattern per line from the per-position boxes ("*" free), and the
//     lines of the free history generator ("历史生成").
//   TfrmFltCool "冷号过滤": cold digits per position and a count range; only the digits of the
//     current compound are enabled. TfrmFltShotNum "号码匹配过滤": the same with all digits and
//     a keep or drop choice ("K|", "D|").
//   TfrmFltIntersection "交集过滤" of 交集滤除 and 交集保留: a position mask and a bet or
//     compound per line, or the bets of a result file.
// The dialog unit registers them as the kinds' Setup (FilterDialogs()).
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>
#include <string>

#include "ChipCodeFrame.h"
#include "ChipSingleFrame.h"
#include "HisCondBaseForm.h"
#include "SupFltBaseForm.h"
#include "unt_IHelp.h"

class TfrmFltFree : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltFree(QWidget* parent = nullptr);

  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;

  // The generator "历史生成" runs; the free generator unless a caller sets another.
  TfrmHisCondBase::TFormFactory HisCondForm;

  TfraChipSingle* fraChipSingle1;
  QLabel* lblWildcard;        // "* 为通配符，可代表任意数字"
  QPushButton* btnAllTotal;   // "全 *"
  QPushButton* HisChangeBtn;  // "历史生成"

 public slots:
  void btnAllTotalClick();
  void HisChangeBtnClick();
};

class TfrmFltCool : public TfrmSupFltBase, public IHelp {
  Q_OBJECT
 public:
  explicit TfrmFltCool(QWidget* parent = nullptr);

  // "groups:min-max".
  std::string BuildItem() override;
  // Lines whose ":" is not the first character.
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;
  // TQorResult::CountInCompound of the bet and the current line's text before its first ":".
  int32_t ItemValue(const std::string& bet) override;

  TfraChipCode* fraChipCode1;
  QPushButton* btnCodeAll;    // "号码全选"
  QPushButton* btnCodeClear;  // "号码全清"
  QComboBox* cbxMin;
  QComboBox* cbxMax;
  QLabel* lblRange;  // "≤冷号个数≤"

 public slots:
  void btnHisFltClick() override;

 protected:
  // markCurrent: only the digits of the current compound (CurChipText) are enabled.
  TfrmFltCool(QWidget* parent, bool markCurrent);
};

class TfrmFltShotNum : public TfrmFltCool {
  Q_OBJECT
 public:
  explicit TfrmFltShotNum(QWidget* parent = nullptr);

  // "D|" or "K|", then the cold-digit line.
  std::string BuildItem() override;
  // Lines longer than 4 characters.
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QLabel* lblKeepDrop;  // "符合匹配号码个数范围的投注"
  QRadioButton* rdbKeep;
  QRadioButton* rdbDelete;
};

class TfrmFltIntersection : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltIntersection(QWidget* parent = nullptr);

  // "mask:compound"; empty after the warning when a position has no digit.
  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;

  // 交集滤除 (true) or 交集保留; the note follows.
  void SetDropMatches(bool drop);
  bool DropMatches() const { return FDropMatches; }
  // "Y" or "n" per shown position box.
  std::string GetMask() const;

  TfraChipCode* fraChipCode1;
  QPushButton* btnCodeAll;
  QPushButton* btnCodeClear;
  std::array<QCheckBox*, 7> chkTeam;  // chkTeam1 to chkTeam7
  QPushButton* btnLoadFile;           // "导入文件"

 public slots:
  void btnLoadFileClick();

 private:
  bool FDropMatches = true;
};

// Setup of 交集滤除 and 交集保留: the dialog with the filter's DropMatches.
bool RunFltIntersection(TFilter& filter);
