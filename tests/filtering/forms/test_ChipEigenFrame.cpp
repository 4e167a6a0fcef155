// The feature pattern frame: items from the caller, pattern characters by item index.
#include <QSignalSpy>

#include "ChipEigenFrame.h"
#include "qor_test.h"

namespace {

const char* const FeatureItems = "*\n奇\n偶\n全";

TEST(ChipEigenFrame, SetItemsFillsPositionsOneToSeven) {
  TfraChipEigen f;
  for (QComboBox* c : f.cbxChip) EXPECT_EQ(c->count(), 0);
  f.SetItems(FeatureItems);
  ASSERT_GE(f.cbxChip.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(f.cbxChip[i]->count(), 4) << i;
    EXPECT_EQ(f.cbxChip[i]->itemText(1), QString("奇"));
    EXPECT_EQ(f.cbxChip[i]->currentIndex(), 0) << i;
  }
}

TEST(ChipEigenFrame, PatternCharactersByItemIndex) {
  TfraChipEigen f;
  f.SetItems(FeatureItems);
  const int items[] = {0, 1, 3, 2, 0, 1, 3};
  for (std::size_t i = 0; i < 7; ++i) f.cbxChip[i]->setCurrentIndex(items[i]);
  EXPECT_EQ(f.GetPattern(), "*120*12");

  // SetPattern: "*" item 0, "1" item 1, "2" item 3, anything else item 2; a short text
  // leaves the later positions alone, and selecting from code fires no user handler.
  QSignalSpy spy(f.cbxChip[0], &QComboBox::currentIndexChanged);
  f.SetPattern("12x*0");
  EXPECT_EQ(spy.count(), 0);
  std::vector<int> got;
  for (std::size_t i = 0; i < 7; ++i) got.push_back(f.cbxChip[i]->currentIndex());
  EXPECT_EQ(got, (std::vector<int>{1, 3, 2, 0, 2, 1, 3}));
  EXPECT_EQ(f.GetPattern(), "120*012");

  // Only the shown positions count.
  TLotteryInfo info;
  info.BaseCodeCount = 5;
  f.SetLotteryInfo(info);
  EXPECT_EQ(f.GetPattern(), "120*0");
}

}  // namespace
