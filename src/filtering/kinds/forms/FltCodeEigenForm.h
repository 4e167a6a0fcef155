// TfrmFltCodeEigen "数字特征过滤": a feature kind and a feature per position, kept or dropped,
// with the history generator "历史生成". TfrmFltHisItem "历史指标排除过滤": a past draw and a
// condition whose value a bet must not share with it. The dialog unit registers both as their
// kinds' Setup (FilterDialogs()).
#pragma once
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "ChipEigenFrame.h"
#include "ChipSingleFrame.h"
#include "SupFltBaseForm.h"
#include "unt_IHelp.h"

class IDrawSource;

class TfrmFltCodeEigen : public TfrmSupFltBase, public IHtml {
  Q_OBJECT
 public:
  explicit TfrmFltCodeEigen(QWidget* parent = nullptr);

  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;
  // Whether the bet fits the current line's pattern; text the bet's feature string.
  bool ItemExplain(const std::string& bet, std::string& text) override;

  // The position items of a kind (one per line), by the kind's place in cbxFltType.
  static std::string KindItems(int kind);

  QComboBox* cbxFltType;
  TfraChipEigen* fraChipEigen1;
  QRadioButton* rdbKeep;
  QRadioButton* rdbDelete;
  QPushButton* btnAddAllItem;  // "全部 =>"
  QPushButton* HisChangeBtn;   // "历史生成"

 public slots:
  void cbxFltTypeChange();
  void btnAddAllItemClick();
  void HisChangeBtnClick();
  void btnHisFltClick() override;
};

class TfrmFltHisItem : public TfrmSupFltBase {
  Q_OBJECT
 public:
  // The issues come from draws (null: the data module).
  explicit TfrmFltHisItem(QWidget* parent = nullptr, IDrawSource* draws = nullptr);

  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  // The condition with every position: "奇号个数:YYYYYYYYYYYYYY".
  std::string GetAssistCond() override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QComboBox* cbxHisIssue;
  TfraChipSingle* fraChipSingle1;  // the chosen draw, read-only
  QComboBox* cbxFzType;
  QPushButton* btnAddAllItem;  // "全部 =>"

 public slots:
  void cbxHisIssueChange();
  void btnAddAllItemClick();
  // "历史走势": the condition's history in the filter assistant.
  void btnHisFltClick() override;

 private:
  std::vector<std::string> FResults;  // of cbxHisIssue's items
};
