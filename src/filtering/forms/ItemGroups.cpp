/*
 * Lays out check boxes and radio buttons in a grid and addresses them by index. SetItems rebuilds
 * the buttons row by row and keeps the vector index, the number in the object name and, for radio
 * buttons, the QButtonGroup id equal. The radio group's index and caption lookups rely on that
 * equality.
 */
#include "ItemGroups.h"

#include <QGridLayout>

namespace {

QGridLayout* NewGrid(QGroupBox* box, const QString& title) {
  if (title.isEmpty()) box->setFlat(true);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, title.isEmpty() ? 2 : 4, 4, 2);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  return grid;
}

}  // namespace

// A column count below 1 becomes 1, because SetItems divides by it.
TCheckGroup::TCheckGroup(const QString& title, int columns, QWidget* parent)
    : QGroupBox(title, parent), FGrid(NewGrid(this, title)), FColumns(columns > 0 ? columns : 1) {}

void TCheckGroup::SetItems(const QStringList& items) {
  // Deleting a widget also takes it out of the grid, so its cell is free for the new items.
  for (QCheckBox* b : Boxes) delete b;
  Boxes.clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QCheckBox(items[i], this);
    b->setObjectName(objectName() + "_" + QString::number(i));
    // With 3 columns, item 4 goes to row 1, column 1.
    FGrid->addWidget(b, i / FColumns, i % FColumns);
    Boxes.push_back(b);
  }
}

void TCheckGroup::CheckAll(bool on) {
  for (QCheckBox* b : Boxes) b->setChecked(on);
}

void TCheckGroup::Invert() {
  for (QCheckBox* b : Boxes) b->setChecked(!b->isChecked());
}

TRadioGroup::TRadioGroup(const QString& title, int columns, QWidget* parent)
    : QGroupBox(title, parent),
      FGrid(NewGrid(this, title)),
      FGroup(new QButtonGroup(this)),
      FColumns(columns > 0 ? columns : 1) {}

void TRadioGroup::SetItems(const QStringList& items) {
  for (QRadioButton* b : Buttons) delete b;
  Buttons.clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setObjectName(objectName() + "_" + QString::number(i));
    FGrid->addWidget(b, i / FColumns, i % FColumns);
    // The explicit id makes checkedId() an index into Buttons; ids the group assigns itself are
    // negative.
    FGroup->addButton(b, i);
    Buttons.push_back(b);
  }
}

int TRadioGroup::ItemIndex() const {
  return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int i) {
  // An index past the end clears the choice just as -1 does.
  if (i >= 0 && i < Count()) {
    Buttons[static_cast<size_t>(i)]->setChecked(true);
    return;
  }
  // An exclusive group never unchecks its last button by itself.
  FGroup->setExclusive(false);
  for (QRadioButton* b : Buttons) b->setChecked(false);
  FGroup->setExclusive(true);
}

QString TRadioGroup::Text() const {
  const int i = ItemIndex();
  return i >= 0 ? Buttons[static_cast<size_t>(i)]->text() : QString();
}

// The caption must match exactly; among equal captions the first wins, and -1 means not found.
int TRadioGroup::IndexOf(const QString& text) const {
  for (int i = 0; i < Count(); ++i)
    if (Buttons[static_cast<size_t>(i)]->text() == text) return i;
  return -1;
}
