// TfrmInput "输入": the text input box (a prompt, one edit, OK and Cancel). The program creates
// one at start and keeps it (frmInput()); callers set the caption, SetInfo and SetValue, run it
// modally and read GetValue unless Cancelled.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "BaseForm.h"

class TfrmInput : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmInput(QWidget* parent = nullptr);

  void SetInfo(const std::string& text);
  // The trimmed text, all selected.
  void SetValue(const std::string& text);
  // The trimmed text; without blank or "," cut into pairs joined by blanks.
  std::string GetValue() const;

  // Enter submits only after a blank; true again after every close.
  bool EnterSubmits = true;
  bool Cancelled = true;

  QLabel* lblInfo;
  QLineEdit* edtVal;
  QPushButton* btnOK;      // "确定(&O)"
  QPushButton* btnCancel;  // "取消(&C)"

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program's input box; set by the start-up code, which owns it.
TfrmInput* frmInput();
void SetFrmInput(TfrmInput* form);
