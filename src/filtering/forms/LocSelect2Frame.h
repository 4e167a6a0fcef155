// TNumLocSelect "[号码位选择]": a check box per position of the current lottery (NumLoc<i>,
// captions "1".."7" ...) and the buttons "全选" and "反选".
#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <string>
#include <vector>

#include "BaseFrame.h"

class QHBoxLayout;

class TNumLocSelect : public TfraBase {
  Q_OBJECT
 public:
  explicit TNumLocSelect(QWidget* parent = nullptr);

  // "Y"/"n" for NumLoc1 .. NumLoc<n>, n the positions of the current lottery.
  std::string GetMask() const;
  // Shows the boxes of those positions and hides the others.
  void ShowPositions();
  void SelectAll();  // 全选
  void Invert();     // 反选
  // A plug-in's dialog covers the positions of the lottery record its library holds, not the
  // program's current lottery; -1 goes back to the current lottery.
  void SetPosCount(int count);
  // NumLoc<i> := character i of the mask is "Y", for i from 1 to the position count.
  void SetMask(const std::string& mask);

  QGroupBox* grpLoc;  // "[号码位选择]"
  std::vector<QCheckBox*> NumLoc;
  QToolButton* btnAll;
  QToolButton* btnInvert;

 private:
  int Count() const;
  void AddBoxes(int count);

  QHBoxLayout* FBoxes;
  int FPosCount = -1;
};
