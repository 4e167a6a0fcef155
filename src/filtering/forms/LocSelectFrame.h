// TLocSelect: a check box per position (NumBall<i>, "01".., with the label LocName<i> "第i位")
// over a range of positions from a first to a last one, and the buttons "全" and "反".
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <string>
#include <vector>

#include "BaseFrame.h"

class QGridLayout;

class TLocSelect : public TfraBase {
  Q_OBJECT
 public:
  explicit TLocSelect(QWidget* parent = nullptr);

  // Covers positions first..mask's length; each covered box is shown and checked when its
  // letter of the mask is "Y". The other boxes are hidden.
  void SetMask(const std::string& mask, int first = 1);
  // "Y" or "n" for each covered box.
  std::string GetMask() const;
  // What a click on the frame does: covers every position of the current lottery.
  void ShowAllPositions();
  int First() const { return FFirst; }
  int Last() const { return FLast; }

  void SelectAll();  // 全
  void Invert();     // 反

  std::vector<QCheckBox*> NumBall;
  std::vector<QLabel*> LocName;
  QToolButton* btnAll;
  QToolButton* btnInvert;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void AddBoxes(int count);
  void Cover(int first, int last);

  QGridLayout* FGrid;
  int FFirst = 1;
  int FLast = 7;
};
