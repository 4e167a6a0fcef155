// TfrmFltHotCode "冷温热过滤": the window of recent draws and one row per class (热号 RH,
// 温号 WH, 冷号 LH) with its count range, the class's digits per position as of the current
// issue and its "历史" assistant. The text is "LWR:n" then "class:min-max" per checked row.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>
#include <string>

#include "FltKjBaseForm.h"

class TfrmFltHotCode : public TfrmFltKjBase {
  Q_OBJECT
 public:
  explicit TfrmFltHotCode(QWidget* parent = nullptr);

  // Empty when no row is checked.
  std::string GetFltStr() override;
  void SetFltStr(const std::string& text) override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QLabel* lblIssueCount;  // "统计期数："
  QComboBox* cbxIssueCount1;
  QLabel* lblIssueCount2;                 // "期（从最近一期倒数）"
  std::array<QCheckBox*, 3> chkCode;      // chkCode1 .. chkCode3; the hint is the class
  std::array<QComboBox*, 3> cbxMin;       // cbxMin1 .. cbxMin3
  std::array<QComboBox*, 3> cbxMax;       // cbxMax1 .. cbxMax3
  std::array<QLineEdit*, 3> edtCode;      // edtHotCode, edtWarmCode, edtCoolCode
  std::array<QPushButton*, 3> btnHisFlt;  // btnHisFlt1 .. btnHisFlt3, "历史"

 public slots:
  // The three displays as of the current issue over the chosen window.
  virtual void cbxIssueCount1Change();
  // The row's range boxes follow its check box (row 1 to 3).
  virtual void chkCodeClick(int row);
  // The filter assistant on "n期" + the row's class; its "min-max" selects the row's range.
  virtual void btnHisFltClick(int row);

 protected:
  void FormShow() override;
};

bool RunFltHotCode(TFilter& filter);
