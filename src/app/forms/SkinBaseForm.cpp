/*
 * Dresses a dialog in one fixed skin: a style sheet built from the skin colours, and a title label
 * above the area for the derived window's controls. The label follows the window title through
 * changeEvent.
 */
#include "SkinBaseForm.h"

#include <QEvent>

// The numbers follow the order of the arguments: %1 is Body, %2 Frame, %3 Light, %4 Dark1 and %5
// Dark2. A colour inserted in the middle would shift those after it.
QString TSpLibqXPSkin::StyleSheet() {
  return QString(
             "QDialog { background: %1; border: 1px solid %2; }"
             "QLabel#lblTitle { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5, stop:1 %4);"
             " color: white; font-weight: bold; padding: 4px; }"
             "QPushButton { background: %3; border: 1px solid %2; color: %4; padding: 3px 8px; }"
             "QPushButton:hover { background: %1; }"
             "QPushButton:pressed { background: %2; color: white; }"
             "QLineEdit { border: 1px solid %2; background: white; }"
             "QCheckBox { color: %4; }")
      .arg(skin::Body, skin::Frame, skin::Light, skin::Dark1, skin::Dark2);
}

TfrmSkinBase::TfrmSkinBase(QWidget* parent) : QDialog(parent) {
  setProperty("Skin", TSpLibqXPSkin::Name);
  setStyleSheet(TSpLibqXPSkin::StyleSheet());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  lblTitle = new QLabel(this);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(lblTitle);
  Body = new QVBoxLayout;
  Body->setContentsMargins(8, 4, 8, 0);
  layout->addLayout(Body);
  // The stretch takes up spare height, so the controls stay together at the top.
  layout->addStretch();
}

void TfrmSkinBase::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::WindowTitleChange) lblTitle->setText(windowTitle());
}
