// The undo ring: which copy each undo restores, when undo stays possible, and that only
// copies of this session come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qor_test.h"
#include "unt_UnDoList.h"

namespace {

class UnDoListTest : public QorTest {
 protected:
  void SetCurrent(const std::string& text) { WriteBytes(QorCtx().WorkFiles.CurTZ, text); }
  std::string Current() const { return ReadBytes(QorCtx().WorkFiles.CurTZ); }
  // Pushes copies "copy 1" .. "copy n", each after making it the current result.
  void PushCopies(TUnDoList& undo, int n) {
    // Each text is made current before Push, so copy k holds "copy k". The closing "after" differs
    // from them all, so a restore can be told from an undo that did nothing.
    for (int k = 1; k <= n; ++k) {
      SetCurrent("copy " + std::to_string(k));
      EXPECT_TRUE(undo.Push());
    }
    SetCurrent("after");
  }
};

struct TRingCase {
  const char* Name;
  int Depth;
  int Pushes;
  std::vector<int> Restored;    // the copy each undo restores, in order
  std::vector<bool> StillUndo;  // what each undo answers
};

// Joins the helpers of the fixture with the parameter, so TEST_P can use PushCopies and GetParam
// together.
class UnDoRingTable : public UnDoListTest, public ::testing::WithParamInterface<TRingCase> {};

TEST_P(UnDoRingTable, UndosRestoreCopiesNewestFirst) {
  const TRingCase& c = GetParam();
  TUnDoList undo;
  undo.SetDepth(c.Depth);
  PushCopies(undo, c.Pushes);
  EXPECT_TRUE(undo.CanUndo());
  for (size_t i = 0; i < c.Restored.size(); ++i) {
    SCOPED_TRACE("undo " + std::to_string(i + 1));
    // The answer tells whether a further undo is possible, not whether this one worked: the last
    // undo returns false and still restores its copy. Restored and StillUndo must therefore have
    // equal lengths.
    EXPECT_EQ(undo.Undo(), c.StillUndo[i]);
    EXPECT_EQ(Current(), "copy " + std::to_string(c.Restored[i]));
    EXPECT_EQ(undo.CanUndo(), c.StillUndo[i]);
  }
}

// Depth 4 gives back three copies, so after four pushes undo reaches copies 4, 3 and 2 and copy 1
// is lost. Depths 2, 1 and 0 each give back one. The lambda turns Name into the test name, and
// gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Ring, UnDoRingTable,
                         ::testing::Values(TRingCase{"ThreePushesDepth4", 4, 3, {3, 2, 1}, {true, true, false}},
                                           TRingCase{"TwoPushesDepth4", 4, 2, {2, 1}, {true, false}},
                                           TRingCase{"FourPushesDepth4Overwrite", 4, 4, {4, 3, 2}, {true, true, false}},
                                           TRingCase{"DepthOneKeepsOne", 1, 3, {3}, {false}},
                                           TRingCase{"DepthTwoKeepsOne", 2, 2, {2}, {false}},
                                           TRingCase{"DepthZeroClampedToOne", 0, 2, {2}, {false}}),
                         [](const ::testing::TestParamInfo<TRingCase>& info) { return std::string(info.param.Name); });

TEST_F(UnDoListTest, DepthAtLeastOneAndSlotsInDataFolder) {
  TUnDoList undo;
  EXPECT_EQ(undo.Depth, 1);
  ASSERT_EQ(undo.Names().size(), 1u);
  EXPECT_EQ(undo.Names()[0], QorCtx().WorkDir + "~undo1.int");
  for (int n : {0, -5}) {
    undo.SetDepth(n);
    EXPECT_EQ(undo.Depth, 1);
    // A depth below 1 counts as 1 and still has room for one copy. From depth 2 on the room is one
    // less than the depth, so depth 4 has four slot names and a capacity of 3.
    EXPECT_EQ(undo.Capacity(), 1);
  }
  undo.SetDepth(4);
  ASSERT_EQ(undo.Names().size(), 4u);
  EXPECT_EQ(undo.Names()[3], QorCtx().WorkDir + "~undo4.int");
  EXPECT_EQ(undo.Capacity(), 3);
  EXPECT_FALSE(undo.CanUndo());
}

TEST_F(UnDoListTest, StaleSlotsOfAnEarlierRunAreDeletedAndNeverRestored) {
  for (const char* name : {"~undo1.int", "~undo2.int", "~undo17.int"}) WriteBytes(HomeFile(name), "old session");
  WriteBytes(HomeFile("~undo.txt"), "not a slot");
  SetCurrent("current");
  // The constructor clears the folder by name pattern and not by its own depth: slot 17 goes
  // although the ring starts with one slot, while ~undo.txt does not fit the pattern and stays.
  TUnDoList undo;
  EXPECT_FALSE(std::filesystem::exists(HomeFile("~undo1.int")));
  EXPECT_FALSE(std::filesystem::exists(HomeFile("~undo17.int")));
  EXPECT_TRUE(std::filesystem::exists(HomeFile("~undo.txt")));
  EXPECT_FALSE(undo.CanUndo());
  // Undo on an empty ring answers false and leaves the current result as it is.
  EXPECT_FALSE(undo.Undo());
  EXPECT_EQ(Current(), "current");
}

TEST_F(UnDoListTest, ChangeOfDepthEmptiesTheRing) {
  TUnDoList undo;
  undo.SetDepth(4);
  PushCopies(undo, 2);
  undo.SetDepth(4);  // the same depth keeps the copies
  EXPECT_TRUE(undo.CanUndo());
  // A different depth drops the copies and deletes their files at once, even though two copies
  // would fit into depth 3.
  undo.SetDepth(3);
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.Undo());
  EXPECT_EQ(Current(), "after");
  EXPECT_FALSE(std::filesystem::exists(HomeFile("~undo1.int")));
  EXPECT_FALSE(std::filesystem::exists(HomeFile("~undo2.int")));
  // The new ring works from its start.
  PushCopies(undo, 1);
  // False here means that nothing is left after this undo; the copy itself is restored.
  EXPECT_FALSE(undo.Undo());
  EXPECT_EQ(Current(), "copy 1");
}

TEST_F(UnDoListTest, PushWithoutCurrentResultLeavesNothingToRestore) {
  TUnDoList undo;  // depth 1: every push goes to the one slot
  PushCopies(undo, 1);
  std::filesystem::remove(QorCtx().WorkFiles.CurTZ);
  // The push fails for want of a current result. It must also make the copy already in the one
  // slot unavailable, or the next undo would bring back a state older than the one it is meant to
  // undo.
  EXPECT_FALSE(undo.Push());
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.Undo());
  EXPECT_FALSE(std::filesystem::exists(QorCtx().WorkFiles.CurTZ));
}

TEST_F(UnDoListTest, DestructionDeletesItsSlots) {
  {
    // The inner block ends the ring's life before the checks; its destructor deletes the slot
    // files and does not touch the current result.
    TUnDoList undo;
    undo.SetDepth(3);
    PushCopies(undo, 2);
    EXPECT_TRUE(std::filesystem::exists(HomeFile("~undo2.int")));
  }
  EXPECT_FALSE(std::filesystem::exists(HomeFile("~undo1.int")));
  EXPECT_FALSE(std::filesystem::exists(HomeFile("~undo2.int")));
  EXPECT_EQ(Current(), "after");
}

}  // namespace
