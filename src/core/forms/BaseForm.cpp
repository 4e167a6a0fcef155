/*
 * Gives widgets the shared colour and font, and centres a dialog on its screen when it is first
 * shown.
 */
#include "BaseForm.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTableView>

namespace qorui {

QFont BaseFont() {
  QFont f;
  f.setFamilies({"SimSun", "Noto Sans CJK SC", "WenQuanYi Zen Hei"});
  f.setPixelSize(12);
  return f;
}

void ApplyBaseLook(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(178, 220, 114));
  w->setPalette(pal);
  // Without this a child widget would not paint its Window colour.
  w->setAutoFillBackground(true);
  w->setFont(BaseFont());
}

void FitColumn(QTableView* view, int column, int minWidth) {
  view->resizeColumnToContents(column);
  if (view->columnWidth(column) < minWidth) view->setColumnWidth(column, minWidth);
}

}  // namespace qorui

TfrmBase::TfrmBase(QWidget* parent) : QDialog(parent) {
  qorui::ApplyBaseLook(this);
}

void TfrmBase::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Later shows leave the window where the user moved it, since showEvent runs again after each
  // hide.
  if (FCentred) return;
  FCentred = true;
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
  }
}
