// The score table frames of the code score dialogs and their code pickers:
//  - TTwoGradeFrame (pairscore): 100 score levels over the pairs 00 to 99, picker
//    TfrmSelectTwo "选择二码" (at most 99 codes);
//  - TqorCodegrade (oddspoints): 70 levels, the first 10 × positions shown, over the codes 10
//    to 10 × positions + 9, picker TfrmSelectBall "选号" (at most 69 codes).
// The unscored codes stay in the pool edtCode0; a level label holding codes is sky blue.
#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FltBaseForm.h"

using TCodeList = std::vector<int>;  // ascending

// "01 02 03" from the codes and back (pieces that are not numbers are skipped).
std::string CodeText(const TCodeList& codes);
TCodeList ParseCodes(std::string_view text);

// A picker of codes: the enabled ones can be chosen, up to a maximum.
class TCodePicker : public QDialog {
  Q_OBJECT
 public:
  TCodePicker(const QString& caption, int maxChosen, QWidget* parent);

  // Enables the free codes and chooses the given ones among them.
  void SetCodes(const TCodeList& free, const TCodeList& chosen);
  // The chosen, enabled codes in ascending order, separated by blanks.
  std::string ChosenText() const;
  TCodeList Chosen() const;
  // A click on a code: chooses or unchooses it; refuses past the maximum with a message.
  void ClickCode(int code);
  bool IsChosen(int code) const;
  bool IsFree(int code) const;

  std::map<int, TClickLabel*> Codes;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void AddCode(int code, QWidget* parent);

 private:
  void Paint(int code);
  int FMax;
  std::map<int, bool> FChosen;
};

class TfrmSelectTwo : public TCodePicker {
  Q_OBJECT
 public:
  explicit TfrmSelectTwo(QWidget* parent = nullptr);
};

// Rows "第1位" ... "第7位", shown up to posCount.
class TfrmSelectBall : public TCodePicker {
  Q_OBJECT
 public:
  TfrmSelectBall(int posCount, QWidget* parent = nullptr);
};

class TCodeGradeFrame : public QWidget {
  Q_OBJECT
 public:
  // Puts every code back into the pool and shows the levels of the current position count.
  virtual void Init(int posCount) = 0;

  // "0=" + pool, then "," + level + "=" + codes per shown level.
  std::string GetText() const;
  // Entry 0 into the pool, every other into the level of its number.
  void SetText(std::string_view text);
  // The codes a level's picker may choose: the pool and the level's own codes.
  TCodeList FreeCodes(int level) const;
  // After the picker: the level's codes and the pool without any level's codes.
  void SetLevelCodes(int level, const TCodeList& chosen);
  const TCodeList& LevelCodes(int level) const { return FCodes[static_cast<size_t>(level - 1)]; }
  TCodeList Pool() const { return ParseCodes(edtCode0->text().toStdString()); }
  void LevelClick(int level);

  QLineEdit* edtCode0;
  std::vector<TClickLabel*> lblCode;  // lblCode1 ...

 protected:
  TCodeGradeFrame(int levels, QWidget* parent);
  void Reset(const TCodeList& pool, int shownLevels);
  virtual std::unique_ptr<TCodePicker> NewPicker() = 0;

 private:
  void SetPool(const TCodeList& pool);
  void Paint(int level);
  std::vector<TCodeList> FCodes;
};

class TTwoGradeFrame : public TCodeGradeFrame {
  Q_OBJECT
 public:
  explicit TTwoGradeFrame(QWidget* parent = nullptr);
  void Init(int posCount) override;

 protected:
  std::unique_ptr<TCodePicker> NewPicker() override;
};

class TqorCodegrade : public TCodeGradeFrame {
  Q_OBJECT
 public:
  explicit TqorCodegrade(QWidget* parent = nullptr);
  void Init(int posCount) override;

 protected:
  std::unique_ptr<TCodePicker> NewPicker() override;

 private:
  int FPosCount = 0;
};
