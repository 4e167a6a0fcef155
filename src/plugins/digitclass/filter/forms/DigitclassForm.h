// TfrmDigitclass "号码组合过滤" (help 1007): a count pattern of odd, big and prime digits to
// keep or drop. Its filter assistant is reached through the list menu only.
#pragma once
#include <QComboBox>
#include <QRadioButton>

#include "LibSupFltBaseForm.h"

class TfrmDigitclass : public TfrmLibSupFltBase, public IHtml {
  Q_OBJECT
 public:
  explicit TfrmDigitclass(QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  bool ItemExplain(const std::string& bet, std::string& text) override;

  QComboBox* cbxJs;  // 奇号个数
  QComboBox* cbxDs;  // 大号个数
  QComboBox* cbxZs;  // 质号个数
  QRadioButton* rdbKeep;
  QRadioButton* rdbDel;

 public slots:
  void btnHisFltClick() override;
};
