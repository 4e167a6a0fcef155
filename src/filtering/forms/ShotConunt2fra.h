// TShotCount2 "[保留范围]": a check list of numbers (chkValue, four columns) with the labels
// "全选" (check every item) and "反选" (invert). The history-condition generators use it for
// the kept positions. Also the check-list helpers the generators share.
#pragma once
#include <QListWidget>
#include <QStringList>
#include <string>

#include "BaseFrame.h"

class QLabel;
class TClickLabel;

namespace qorui {
// A list whose items fill a fixed number of columns across its width.
class TColumnList : public QListWidget {
  Q_OBJECT
 public:
  TColumnList(int columns, QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  int FColumns;
};

// A check list laid out in columns.
QListWidget* NewCheckList(QWidget* parent, const QString& name, int columns);
// Replaces the items by unchecked check items.
void FillCheckItems(QListWidget* list, const QStringList& texts);
void CheckAllItems(QListWidget* list, bool checked);
void InvertCheckItems(QListWidget* list);
// "Y" for each checked item, "n" otherwise.
std::string CheckedMask(const QListWidget* list);
}  // namespace qorui

class TShotCount2 : public TfraBase {
  Q_OBJECT
 public:
  explicit TShotCount2(QWidget* parent = nullptr);

  // chkValue := the decimal texts from..to, unchecked (none when to < from).
  void SetRange(int from, int to);
  std::string Mask() const { return qorui::CheckedMask(chkValue); }

  QLabel* lblCaption;  // "[保留范围]"
  TClickLabel* lblAllSel;
  TClickLabel* lblUnSel;
  QListWidget* chkValue;
};
