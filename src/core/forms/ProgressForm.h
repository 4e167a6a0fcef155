// TfrmProgress: the global progress window with the cancel flag every long loop polls.
// Application-modal while shown, so no second run can start.
#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "unt_Interfaces.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmProgress : public QDialog, public IProgress {
  Q_OBJECT
 public:
  explicit TfrmProgress(QWidget* parent = nullptr);

  void SetMax(int max) override;
  void SetInfo(const std::string& text) override;
  void SetProgress(int position, bool autoHide = true) override;
  void ShowAnimate(bool on) override;
  void Close() override { FormClose(); }
  bool Cancelled() const override { return FProgressCancelled; }
  void Cancel() override { btnCancelClick(); }

  QLabel* lblInfo;
  QProgressBar* pb;
  QPushButton* btnCancel;
  QProgressBar* Animate1;  // an indeterminate bar in place of the animation

 public slots:
  void btnCancelClick();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override { btnCancelClick(); }

 private:
  void FormClose();
  void Pump();
  bool FProgressCancelled = false;
  QElapsedTimer FLastPump;
};

// The one instance, created at program start (null before).
TfrmProgress* frmProgress();
void SetFrmProgress(TfrmProgress* form);
