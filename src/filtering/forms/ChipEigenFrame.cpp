/*
 * Maps each combo box to one pattern character by item index, never by item text, and back again.
 * The constructor empties the boxes, so SetItems has to run before SetPattern, which skips an
 * index the box doesn't have. Writes block the boxes' signals, so loading a pattern raises no
 * selection change.
 */
#include "ChipEigenFrame.h"

#include "unt_Filter_Base.h"

namespace {
constexpr std::size_t PatternPositions = 7;
}

TfraChipEigen::TfraChipEigen(QWidget* parent) : TfraChipSingle(parent) {
  setObjectName("fraChipEigen");
  // The items are the caller's.
  for (QComboBox* c : cbxChip) {
    const QSignalBlocker block(c);
    c->clear();
  }
}

std::string TfraChipEigen::GetPattern() const {
  std::string pattern;
  for (const QComboBox* c : cbxChip) {
    // isHidden tests the box's own hidden flag, so the pattern is complete even while the window
    // is not on screen.
    if (!c || c->isHidden()) continue;
    switch (c->currentIndex()) {
      case 0:
        pattern += '*';
        break;
      case 1:
        pattern += '1';
        break;
      case 3:
        pattern += '2';
        break;
      default:
        // Item 2 lands here, and so does index -1 of an empty box.
        pattern += '0';
        break;
    }
  }
  return pattern;
}

void TfraChipEigen::SetPattern(const std::string& pattern) {
  for (std::size_t i = 0; i < pattern.size() && i < PatternPositions && i < cbxChip.size(); ++i) {
    QComboBox* c = cbxChip[i];
    if (!c) continue;
    const char ch = pattern[i];
    // "*12" selects items 0, 1 and 3.
    const int index = ch == '*' ? 0 : ch == '1' ? 1 : ch == '2' ? 3 : 2;
    if (index >= c->count()) continue;
    const QSignalBlocker block(c);
    c->setCurrentIndex(index);
  }
}

void TfraChipEigen::SetItems(const std::string& items) {
  QStringList texts;
  for (const std::string& line : qor::SplitLines(items)) texts << QString::fromStdString(line);
  for (std::size_t i = 0; i < PatternPositions && i < cbxChip.size(); ++i) {
    QComboBox* c = cbxChip[i];
    if (!c) continue;
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(texts);
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
  }
}
