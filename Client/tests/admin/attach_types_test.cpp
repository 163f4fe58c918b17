// The attachment types' working copy and its change list.
#include <gtest/gtest.h>

#include "quillon/admin/attach_types.h"

namespace {

// Starts each test with a working copy rebuilt from three stored types, ids 7, 8 and 9 at indexes
// 0 to 2, and checks which names count as taken and which changes would be sent. The tests address
// entries by index, while the change list carries ids, with 0 for a type not yet stored.
class AttachTypesTest : public testing::Test {
 protected:
  AttachTypesTest() {
    const SAttachType types[] = {{7, const_cast<wchar_t*>(L"Photo"), nullptr},
                                 {8, const_cast<wchar_t*>(L"Sketch"), const_cast<wchar_t*>(L"hand drawn")},
                                 {9, const_cast<wchar_t*>(L"Audio"), nullptr}};
    mCopy.Rebuild(types, 3);
  }
  CAttachWorkingCopy mCopy;
};

TEST_F(AttachTypesTest, NameTestSkipsTheEditedAndDeletedEntries) {
  EXPECT_EQ(mCopy.iNameTaken(L"sketch", 1), -1) << "an edit that keeps the name";
  EXPECT_EQ(mCopy.iNameTaken(L"SKETCH", -1), 1);
  mCopy.Delete(0);
  EXPECT_EQ(mCopy.iNameTaken(L"photo", -1), -1) << "a deleted type's name is free";
  // Audio still answers 2 after entry 0 was deleted: a deletion marks the entry and does not shift
  // the indexes behind it.
  EXPECT_EQ(mCopy.iNameTaken(L"audio", 1), 2);
}

TEST_F(AttachTypesTest, ChangeListSendsOnlyChanges) {
  EXPECT_TRUE(mCopy.vChanges().empty());
  mCopy.Delete(mCopy.iAdd(L"Scrap", L""));
  EXPECT_TRUE(mCopy.vChanges().empty()) << "created and deleted before saving";

  const int added = mCopy.iAdd(L"Video", L"clips");
  mCopy.Edit(added, L"Movie", L"clips");
  mCopy.Delete(0);
  mCopy.Edit(2, L"Sound", L"");
  // Edited stored types come first, then new ones, then deletions, so id 7 is last although it
  // stood at index 0. The untouched Sketch sends nothing.
  const std::vector<SAttachTypeChange> changes = mCopy.vChanges();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].miId, 9);
  EXPECT_EQ(changes[0].msName, L"Sound");
  EXPECT_EQ(changes[1].miId, 0) << "an edited new entry stays new";
  EXPECT_EQ(changes[1].msName, L"Movie");
  EXPECT_EQ(changes[2].miId, 7);
  EXPECT_TRUE(changes[2].moDelete);
  // Sketch, Sound and Movie remain; Photo and Scrap are not counted.
  EXPECT_EQ(mCopy.iPresentCount(), 3);
}

TEST(AttachTypes, ExistenceChanged) {
  // Only a step between zero and nonzero counts, so 1 to 3 is no change.
  EXPECT_TRUE(oExistenceChanged(0, 1));
  EXPECT_TRUE(oExistenceChanged(2, 0));
  EXPECT_FALSE(oExistenceChanged(1, 3));
  EXPECT_FALSE(oExistenceChanged(0, 0));
}

}  // namespace
