// TfrmFltCharacter "特征串过滤": a digit string and the range of its count.
// TfrmFltSub "差值组合过滤": chosen positions and the differences one of their pairs must show;
// TfrmFltSumEnd "和尾组合过滤" the same for the tail of their sum. The dialog unit registers the
// three as their kinds' Setup (FilterDialogs()).
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "SupFltBaseForm.h"
#include "unt_IHelp.h"

class TfrmFltCharacter : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltCharacter(QWidget* parent = nullptr);

  // Refuses an empty string, or one holding ";", ":" or "|" (they would split the line).
  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  // The string alone.
  std::string GetAssistCond() override;
  std::unique_ptr<TFilter> CreateFilter() override;

  // 0, 00 .. 09, 1, 10 .. 99: the items of cbxCharacter.
  static std::vector<std::string> FeatureStrings();

  QComboBox* cbxCharacter;
  QComboBox* cbxMin;
  QComboBox* cbxMax;
  QRadioButton* rdbKeep;
  QRadioButton* rdbDel;
  QPushButton* btnAddAllItem;  // "全部 =>"

 public slots:
  // The filter assistant on the string; its range selects the bounds.
  void btnHisFltClick() override;
  void btnAddAllItemClick();

 private:
  std::string LineOf(const std::string& feature) const;
};

class TfrmFltSub : public TfrmSupFltBase, public IHtml {
  Q_OBJECT
 public:
  explicit TfrmFltSub(QWidget* parent = nullptr);

  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;
  // Every difference of two positions not marked "n" in the current line's mask, first minus
  // second, joined by ","; whether one of them is in the line's list.
  bool ItemExplain(const std::string& bet, std::string& text) override;

  std::array<QCheckBox*, 7> chkSum;  // chkSum1 .. chkSum7, "1位" .. "7位"
  QLabel* lblValues;
  QGroupBox* chkGrpSub;
  std::vector<QCheckBox*> chkGrpSubItems;
  QPushButton* btnSelAll;    // "全选"
  QPushButton* btnClearAll;  // "全清"
  QPushButton* btnUnSel;     // "反选"
  QRadioButton* radKeep;
  QRadioButton* radDel;

 public slots:
  // Without a current line a warning; else the past draws under it (ShowHistory).
  void btnHisFltClick() override;

 protected:
  // The texts and items of the sum-tail dialog.
  struct TValueKind {
    const char* Prefix;    // ":SUB=" or ":SE="
    const char* Joiner;    // "," or nothing
    const char* NoneText;  // refusal without a checked item
    const char* Label;     // the text above the items
    std::vector<QString> Items;
  };
  TfrmFltSub(QWidget* parent, TValueKind kind);
  // The line of the controls; empty when incomplete (with the refusal when warn).
  std::string BuildLine(bool warn);
  std::string PositionMask() const;

 private:
  TValueKind FKind;
};

class TfrmFltSumEnd : public TfrmFltSub {
  Q_OBJECT
 public:
  explicit TfrmFltSumEnd(QWidget* parent = nullptr);

  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;
  // "和尾数:" and "Y"/"n" per position box.
  std::string GetAssistCond() override;

 public slots:
  // The filter assistant on 和尾组合; its answer is not used.
  void btnHisFltClick() override;
};
