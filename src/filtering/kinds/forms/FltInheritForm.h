// TfrmFltInherit "遗传号码过滤": the group dialog with the rows back (cbxInherit, the draw
// shown in edtChip) and the kind of inheritance; a line is
//
//     K|YYYYYYY:G1TW:0-4
//
// TfrmFltFzCharact "分组特征过滤": three named digit groups and a group letter per position.
// The dialog unit registers both as their kinds' Setup (FilterDialogs()).
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <memory>
#include <string>

#include "ChipSingleFrame.h"
#include "FltCommFzForm.h"
#include "SupFltBaseForm.h"

class IDrawSource;

class TfrmFltInherit : public TfrmFltCommFz {
  Q_OBJECT
 public:
  explicit TfrmFltInherit(QWidget* parent = nullptr);

  // The dialog has no mode: its kinds are its own.
  void SetMode(int32_t) override {}
  // "G", the rows back, the kind letters, ":", then "min-max"; and back (only when the ":"
  // is the fifth character).
  std::string GetRangeText() override;
  void SetRangeText(const std::string& text) override;
  // "YYYYYYY:G1TW" for the filter assistant.
  std::string GetAssistCond() override;
  std::unique_ptr<TFilter> CreateFilter() override;

  // The draws edtChip shows; null: the data module.
  IDrawSource* DrawSource = nullptr;

  QComboBox* cbxInherit;  // 连续遗传, 隔代遗传, 三代遗传
  QLineEdit* edtChip;     // the reference draw, read-only

 public slots:
  // edtChip := the draw cbxInherit's rows back from the current issue.
  void cbxInheritChange();

 protected:
  void FormShow() override;
};

// Accepts digits only, each at most once (the group boxes).
class TDistinctDigitsValidator : public QValidator {
 public:
  explicit TDistinctDigitsValidator(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int& pos) const override;
};

class TfrmFltFzCharact : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltFzCharact(QWidget* parent = nullptr);

  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QLineEdit* edtGrpName;
  QLineEdit* edtA;
  QLineEdit* edtB;
  QLineEdit* edtC;
  QPushButton* btn012;     // "012路"
  QPushButton* RzButton1;  // "大中小"
  QPushButton* btnClear;   // "清"
  TfraChipSingle* fraChipSingle1;
  QPushButton* btnReset;  // "全＊"
  QRadioButton* radKeep;
  QRadioButton* radDel;

 public slots:
  void btn012Click();
  void RzButton1Click();
  void btnClearClick();
  void btnResetClick();

 private:
  void SetGroups(const QString& name, const QString& a, const QString& b, const QString& c);
};
