// TfrmFltShotAvg "平均命中过滤": the recommended bets (from the bet-entry frame or imported from
// result and recommendation files) and the range of the average hits. It measures its own
// lines for the filter assistant (IHelp) and takes the assistant's range into its two edits.
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "ChipCodeFrame.h"
#include "SupFltBaseForm.h"
#include "unt_IHelp.h"

class TfrmFltShotAvg : public TfrmSupFltBase, public IHelp {
  Q_OBJECT
 public:
  explicit TfrmFltShotAvg(QWidget* parent = nullptr);

  // The range line, then the list's lines; empty after the warning when the list is empty
  // or a bound is no decimal number.
  std::string GetFltStr() override;
  void SetFltStr(const std::string& text) override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  std::unique_ptr<TFilter> CreateFilter() override;
  // The hits of the bet over every line of the list, divided by their number (remainder
  // dropped); 0 for an empty list.
  int32_t ItemValue(const std::string& bet) override;
  // The check of GetFltStr; false after its warning.
  bool CheckCondition();

  TfraChipCode* fraChipCode1;
  QPushButton* btnCodeAll;    // "号码全选"
  QPushButton* btnCodeClear;  // "号码全清"
  QLineEdit* edtMinVal;
  QLineEdit* edtMaxVal;
  QPushButton* btnLoadFile;  // "导入文件"

 public slots:
  // The range goes to the two edits, not to the tolerance row.
  void ReceiveRangeMessage(const QString& text) override;
  void btnOKClick() override;
  // A condition that fails the check is not offered for saving.
  void btnSaveClick() override;
  void btnHisFltClick() override;
  void btnLoadFileClick();
};
