// TfrmFltCodeDis "间距组合" (help 1012): a spacing or "*" per base position, matched as a
// combination or an arrangement. It explains a bet for the history analysis (IHtml) and
// makes lines from past draws for the history-condition generator (IHisCond, "历史生成").
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "LibSupFltBaseForm.h"

class TfrmFltCodeDis : public TfrmLibSupFltBase, public IHtml {
  Q_OBJECT
 public:
  explicit TfrmFltCodeDis(QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  // The bet against the current line, with its spacings; false with an empty text when the
  // line does not parse.
  bool ItemExplain(const std::string& bet, std::string& text) override;
  void MaskCond(const std::string& draw, const std::string& mask, std::string& line) override;
  void WindowConds(const std::string& draw, int width, int posCount, std::string& lines) override;
  // Not a way of this filter: a warning, no line.
  void TypeCombCond(const std::string& draw, const std::string& typeSel, const std::string& valueMask,
                    std::string& line) override;

  QGroupBox* grpSetting;            // "过滤设置(&S)"
  std::vector<QWidget*> P;          // P1 .. P7
  std::vector<QComboBox*> cbxBall;  // cbxBall1 .. cbxBall7
  std::vector<QLabel*> lblInfo;     // lblInfo1 .. lblInfo7
  QRadioButton* rdbDeleteZH;
  QRadioButton* rdbDeletePL;
  QPushButton* RzButton3;  // "历史生成"

 public slots:
  void btnHisFltClick() override;
  void RzButton3Click();

 protected:
  // With a host: one row per base position, the spacings 0 to max - min.
  void FormShow() override;

 private:
  int Rows() const;
  std::string Prefix() const;
  void UpdateHints();
};
