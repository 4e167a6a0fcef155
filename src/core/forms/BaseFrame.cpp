/*
 * Applies the dialogs' shared look to every frame built on TfraBase.
 */
#include "BaseFrame.h"

#include "BaseForm.h"

TfraBase::TfraBase(QWidget* parent) : QFrame(parent) {
  qorui::ApplyBaseLook(this);
}
