// TfraShotCount: the allowed numbers of present residues "[保留范围]", a check list of 0 to 7
// with "全选" and "反选". Its text is the checked numbers joined by ",".
#pragma once
#include <QToolButton>
#include <string>

#include "BaseFrame.h"
#include "ItemGroups.h"

class TfraShotCount : public TfraBase {
  Q_OBJECT
 public:
  explicit TfraShotCount(QWidget* parent = nullptr);

  std::string Text() const;
  // Checks exactly the items whose number is listed (read as numbers, as the filter reads them).
  void SetText(const std::string& text);

  TCheckGroup* chkValue;
  QToolButton* btnAll;     // 全选
  QToolButton* btnInvert;  // 反选
};
