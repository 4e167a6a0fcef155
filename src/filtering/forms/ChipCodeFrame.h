// TfraChipCode: the bet-entry frame. One row per position: the label "第i位", ten digit labels
// (lblCode + position + two-digit digit, highlighted when chosen), the edit edtChip<i> with the
// chosen digits and the buttons 全, 清, 机, 智 and 图. It shows as many rows as the lottery has
// positions, each with the digits of its range. The texts live in TChipCodeModel.
//
// ChipChanged is emitted for the user's own changes only (clicks, typing, the row buttons),
// never for the calls below, so a window can mark its project modified from it.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <array>
#include <string>
#include <vector>

#include "BaseFrame.h"
#include "FltBaseForm.h"
#include "unt_ChipCodeModel.h"

class QGridLayout;
class IDrawSource;

// A digit label of one position.
class TCodeLabel : public TClickLabel {
  Q_OBJECT
 public:
  TCodeLabel(int pos, int digit, QWidget* parent);
  int Pos() const { return FPos; }
  int Digit() const { return FDigit; }
  // Fuchsia when chosen, the button face colour otherwise.
  void SetChosen(bool chosen);
  bool Chosen() const { return FChosen; }

 private:
  int FPos, FDigit;
  bool FChosen = false;
};

class TfraChipCode : public TfraBase {
  Q_OBJECT
 public:
  explicit TfraChipCode(QWidget* parent = nullptr);

  // Finds the row controls by their names (lblCode<pos><dd>, edtChip<pos>, lblBit<pos>).
  virtual void BindCodeControls();
  // Shows the lottery's positions and digit ranges, then DropInvalid.
  void SetLotteryInfo(const TLotteryInfo& info);

  // The comma form of the shown positions ("#" for an empty one).
  std::string GetChipText() const { return FModel.GetChipText(); }
  void SetChipText(const std::string& text);
  // The n-th chosen digit of each shown position, "#" when it has fewer.
  std::string GetCodeAt(int n) const { return FModel.GetCodeAt(n); }
  void MarkCodes(const std::string& compound, bool listed);
  void SelectAllCodes(bool on);
  void DropInvalid();

  // The row buttons' operations on one position (from 1).
  void SelectPos(int pos);   // 全
  void ClearPos(int pos);    // 清
  void RandomPick(int pos);  // 机: the program's random generator
  // 智: the golden pick of the position over the last 30 draws before the current issue.
  void SmartSelect(int pos);
  // 图: the bet assistant's chart of the position.
  void ShowCodeChart(int pos);

  const TChipCodeModel& Model() const { return FModel; }
  // Where 智 reads the draws; the program's data module when not set.
  IDrawSource* DrawSource = nullptr;

  // Row k holds position k + 1.
  std::vector<std::array<TCodeLabel*, 10>> lblCode;
  std::vector<QLineEdit*> edtChip;
  std::vector<QLabel*> lblBit;
  std::vector<QToolButton*> btnSelectAll;    // 全
  std::vector<QToolButton*> btnClear;        // 清
  std::vector<QToolButton*> btnRandom;       // 机
  std::vector<QToolButton*> btnSmartSelect;  // 智
  std::vector<QToolButton*> btnChipStat;     // 图

 signals:
  void ChipChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddRows(int rows);
  // The edits and labels from the model.
  void ShowModel();
  // Highlights the digits that occur in the position's edit.
  void ColourCodes(int pos);
  void EditChanged(int pos, const QString& text);
  void UserChanged();

  TChipCodeModel FModel;
  QGridLayout* FGrid;
};
