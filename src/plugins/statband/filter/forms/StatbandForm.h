// TfrmStatband "限位取值" (help 1015): one statistic of the 21, the positions it covers and the
// range of its value; "全加 =>>" adds a full-range line of every statistic.
#pragma once
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "LibSupFltBaseForm.h"
#include "LocSelect2Frame.h"

class TStatbandFilter;

class TfrmStatband : public TfrmLibSupFltBase, public IHelp {
  Q_OBJECT
 public:
  explicit TfrmStatband(QWidget* parent = nullptr);
  ~TfrmStatband() override;

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  // The current line's statistic of the bet under its mask; 0 for an unknown name.
  int32_t ItemValue(const std::string& bet) override;

  TNumLocSelect* NumLocSelect1;
  QComboBox* cbxFilterName;
  QComboBox* cbxMin;
  QComboBox* cbxMax;
  QRadioButton* rdbKeep;
  QRadioButton* rdbDel;
  QPushButton* RzButton3;  // "全加 =>>"

 public slots:
  void btnHisFltClick() override;
  void cbxFilterNameChange();
  void RzButton3Click();

 protected:
  void FormShow() override;

 private:
  // The dialog's own filter object, whose statistics it lists.
  std::unique_ptr<TStatbandFilter> FStats;
  bool FAddAll = false;
};
