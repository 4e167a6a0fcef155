/*
 * Shows the progress of a long loop and lets the user cancel it. Position 0 starts a run: it
 * clears the cancel flag and shows the window. Later reports move the bar and process events,
 * which is how a click on the cancel button gets through while the loop is running. Cancelling,
 * closing, or reaching the maximum with autoHide set hides the window and takes one override
 * cursor off the application's stack.
 */
#include "ProgressForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "BaseForm.h"

namespace {
TfrmProgress* gProgress = nullptr;
}

TfrmProgress* frmProgress() {
  return gProgress;
}
void SetFrmProgress(TfrmProgress* form) {
  gProgress = form;
}

TfrmProgress::TfrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmProgress");
  setWindowTitle("进度条");
  setWindowModality(Qt::ApplicationModal);
  setFont(qorui::BaseFont());
  auto* lay = new QVBoxLayout(this);
  lblInfo = new QLabel(this);
  lblInfo->setObjectName("lblInfo");
  lblInfo->setAlignment(Qt::AlignCenter);
  lblInfo->setStyleSheet("color: navy;");
  pb = new QProgressBar(this);
  pb->setObjectName("pb");
  pb->setRange(0, 100);
  Animate1 = new QProgressBar(this);
  Animate1->setObjectName("Animate1");
  // An empty range of 0 to 0 makes Qt draw a busy bar.
  Animate1->setRange(0, 0);
  Animate1->hide();
  btnCancel = new QPushButton("取消", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setShortcut(Qt::Key_Escape);
  lay->addWidget(lblInfo);
  lay->addWidget(pb);
  lay->addWidget(Animate1);
  lay->addWidget(btnCancel, 0, Qt::AlignHCenter);
  resize(360, 120);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);
}

void TfrmProgress::SetMax(int max) {
  // At least 1, because a maximum of 0 would turn this bar into a busy bar too.
  pb->setMaximum(max > 0 ? max : 1);
}

void TfrmProgress::SetInfo(const std::string& text) {
  lblInfo->setText(QString::fromStdString(text));
  lblInfo->repaint();
}

void TfrmProgress::Pump() {
  // Callers report every few hundred records; this keeps the window and the cancel button alive.
  if (!FLastPump.isValid() || FLastPump.elapsed() > 30) {
    QApplication::processEvents();
    FLastPump.restart();
  }
}

void TfrmProgress::SetProgress(int position, bool autoHide) {
  pb->setValue(std::min(position, pb->maximum()));
  if (position == 0) {
    FProgressCancelled = false;
    if (parentWidget()) {
      QRect r = frameGeometry();
      r.moveCenter(parentWidget()->frameGeometry().center());
      move(r.topLeft());
    }
    show();
    repaint();
    QApplication::processEvents();
    FLastPump.restart();
  }
  if (autoHide && position >= pb->maximum()) {
    hide();
    QApplication::restoreOverrideCursor();
    return;
  }
  Pump();
}

void TfrmProgress::ShowAnimate(bool on) {
  Animate1->setVisible(on);
  pb->setVisible(!on);
  btnCancel->setVisible(!on);
}

void TfrmProgress::btnCancelClick() {
  // Only sets the flag; the loop itself has to poll Cancelled() and stop.
  FProgressCancelled = true;
  FormClose();
}

void TfrmProgress::FormClose() {
  // Undoes ShowAnimate, so the next run starts with the normal bar and button.
  Animate1->hide();
  pb->show();
  btnCancel->show();
  hide();
  QApplication::restoreOverrideCursor();
}

void TfrmProgress::closeEvent(QCloseEvent* e) {
  FormClose();
  e->accept();
}
