// TfrmBase: the base of most dialogs (the program's colour and font, centred).
// TfraBase (BaseFrame.h) is the frame counterpart.
#pragma once
#include <QDialog>
#include <QFont>

class QTableView;

namespace qorui {
// Background RGB(178,220,114) and the 12-pixel CJK font of every window.
QFont BaseFont();
void ApplyBaseLook(QWidget* w);
// Widens a column to its widest text (title and cells), never below minWidth: texts are not clipped.
void FitColumn(QTableView* view, int column, int minWidth);
}  // namespace qorui

class TfrmBase : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmBase(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool FCentred = false;
};
