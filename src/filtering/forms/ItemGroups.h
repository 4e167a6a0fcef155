// TCheckGroup and TRadioGroup: a box of check boxes or radio buttons laid out in columns,
// the items addressed by index and caption. The dialogs' residue, divisor and count choices
// are made of them; an empty title gives a plain check list.
#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

class QGridLayout;

class TCheckGroup : public QGroupBox {
  Q_OBJECT
 public:
  TCheckGroup(const QString& title, int columns, QWidget* parent = nullptr);

  // Replaces the items (none checked); boxes are named objectName() + "_" + index.
  void SetItems(const QStringList& items);
  int Count() const { return static_cast<int>(Boxes.size()); }
  QString ItemText(int i) const { return Boxes[static_cast<size_t>(i)]->text(); }
  bool Checked(int i) const { return Boxes[static_cast<size_t>(i)]->isChecked(); }
  void SetChecked(int i, bool on) { Boxes[static_cast<size_t>(i)]->setChecked(on); }
  void CheckAll(bool on);
  void Invert();

  std::vector<QCheckBox*> Boxes;

 private:
  QGridLayout* FGrid;
  int FColumns;
};

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& title, int columns, QWidget* parent = nullptr);

  void SetItems(const QStringList& items);
  int Count() const { return static_cast<int>(Buttons.size()); }
  // The checked item, -1 when none.
  int ItemIndex() const;
  // -1 checks none.
  void SetItemIndex(int i);
  // The checked item's caption, empty when none.
  QString Text() const;
  int IndexOf(const QString& text) const;

  std::vector<QRadioButton*> Buttons;

 private:
  QGridLayout* FGrid;
  QButtonGroup* FGroup;
  int FColumns;
};
