// TfrmFltPatternkind "超级码型" (help 1003, book qorkte.chm): the class-0 digits of each of
// seven positions and the class patterns to drop.
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "ItemGroups.h"
#include "LibSupFltBaseForm.h"

class TfrmFltPatternkind : public TfrmLibSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltPatternkind(QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  // Empty after a warning when no pattern is checked.
  std::string BuildItem() override;

  QLineEdit* edtMxName;
  QPushButton* btnOdd;               // 奇偶: 02468
  QPushButton* btnLarge;             // 大小: 01234
  QPushButton* btnPrime;             // 质合: 04689
  std::vector<QLineEdit*> edtCode0;  // edtCode0_1 .. edtCode0_7, class 0
  std::vector<QLineEdit*> edtCode1;  // edtCode1_1 .. edtCode1_7, the other digits
  TCheckGroup* lstAllMX;             // the 128 patterns
  QPushButton* btnCheckAll;
  QPushButton* btnUncheckAll;
  QPushButton* btnCheckOther;

 protected:
  void FormShow() override;

 private:
  void FillClasses(const QString& name, const QString& digits);
};
