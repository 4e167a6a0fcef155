/*
 * Builds check lists of short texts in equal columns and reads them back as a string of Y and n.
 * TShotCount2 puts such a list under two clickable labels: SetRange fills it with numbers, the
 * labels change the check states, and Mask turns those states into letters. The state lives in the
 * list items, so the helpers work on any QListWidget.
 */
#include "ShotConunt2fra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "FltBaseForm.h"

namespace qorui {

// At least one column is kept because resizeEvent divides by FColumns; a caller's 0 becomes 1.
TColumnList::TColumnList(int columns, QWidget* parent) : QListWidget(parent), FColumns(std::max(columns, 1)) {
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setGridSize(QSize(48, 20));
}

void TColumnList::resizeEvent(QResizeEvent* e) {
  // The viewport is not resized yet, and the wrapping keeps room for a vertical scroll bar.
  const int room = e->size().width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
  // With four columns and room 200 each cell is 50 wide; with room 80 the quotient 20 is raised to
  // 24, and then fewer than four cells fit in a row.
  setGridSize(QSize(std::max(24, room / FColumns), 20));
  QListWidget::resizeEvent(e);
}

QListWidget* NewCheckList(QWidget* parent, const QString& name, int columns) {
  auto* list = new TColumnList(columns, parent);
  list->setObjectName(name);
  return list;
}

void FillCheckItems(QListWidget* list, const QStringList& texts) {
  // The list's signals stay blocked until the function returns, so a slot on itemChanged does not
  // run for each new item.
  const QSignalBlocker block(list);
  list->clear();
  for (const QString& t : texts) {
    auto* item = new QListWidgetItem(t, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void CheckAllItems(QListWidget* list, bool checked) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void InvertCheckItems(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

// Letter i belongs to item i, not to the number i: after SetRange(3, 6) with 4 and 6 checked the
// result is "nYnY". An empty list gives an empty string.
std::string CheckedMask(const QListWidget* list) {
  std::string mask;
  for (int i = 0; i < list->count(); ++i) mask += list->item(i)->checkState() == Qt::Checked ? 'Y' : 'n';
  return mask;
}

}  // namespace qorui

TShotCount2::TShotCount2(QWidget* parent) : TfraBase(parent) {
  setObjectName("ShotCount2");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(2, 2, 2, 2);
  auto* top = new QHBoxLayout;
  lblCaption = new QLabel("[保留范围]", this);
  lblCaption->setObjectName("lblCaption");
  lblAllSel = new TClickLabel("全选", this);
  lblAllSel->setObjectName("lblAllSel");
  lblUnSel = new TClickLabel("反选", this);
  lblUnSel->setObjectName("lblUnSel");
  for (QLabel* l : {lblAllSel, lblUnSel}) l->setCursor(Qt::PointingHandCursor);
  top->addWidget(lblCaption);
  top->addStretch();
  top->addWidget(lblAllSel);
  top->addWidget(lblUnSel);
  lay->addLayout(top);
  chkValue = qorui::NewCheckList(this, "chkValue", 4);
  lay->addWidget(chkValue);
  connect(lblAllSel, &TClickLabel::clicked, this, [this] { qorui::CheckAllItems(chkValue, true); });
  connect(lblUnSel, &TClickLabel::clicked, this, [this] { qorui::InvertCheckItems(chkValue); });
}

void TShotCount2::SetRange(int from, int to) {
  QStringList texts;
  for (int v = from; v <= to; ++v) texts << QString::number(v);
  qorui::FillCheckItems(chkValue, texts);
}
