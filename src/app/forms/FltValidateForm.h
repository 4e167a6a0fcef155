// TfrmFltValidate "过滤校验": the validation view of the main window's filter set. Beside the
// base's pages it has "开奖校验" (the draws of an issue range); its report explains every
// filter's verdict on each bet (BuildFltReport). Made at its first use and kept; closing it
// deletes the page.
#pragma once
#include <QComboBox>
#include <QPushButton>

#include "FltValidateBaseForm.h"
#include "unt_DrawSource.h"
#include "unt_Filter_Factory_Base.h"

class TfrmFltValidate : public TfrmFltValidateBase {
  Q_OBJECT
 public:
  // source: the draw history (null: the program's database when it is open).
  explicit TfrmFltValidate(QWidget* parent = nullptr, TQorContext& ctx = QorCtx(), IDrawSource* source = nullptr);

  // The view made by Open, null before.
  static TfrmFltValidate* Find();
  // Finds the view or makes it; it lives until the program ends.
  static TfrmFltValidate* Open(IDrawSource* source = nullptr);

  // The filter set the report explains (the main window's; not owned).
  void SetFilterSet(TFilterFactoryBase* set) { FSet = set; }
  // The drawn results of the chosen issue range, ascending.
  std::optional<std::vector<std::string>> GetBetList() override;
  TReportAnswer BuildReport(const TValidateBets& bets, bool allLines) override;
  void btnValidateClick() { Validate(btnValidate4->property("Tag").toInt()); }

  QComboBox* cbxIssueMin;
  QComboBox* cbxIssueMax;
  QPushButton* btnValidate4;  // "开始校验", Tag 3

 protected:
  void done(int result) override;

 private:
  IDrawSource* Source() const;

  IDrawSource* FSource;
  TFilterFactoryBase* FSet = nullptr;
};
