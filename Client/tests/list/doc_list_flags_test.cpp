// The command flags of the marked rows in every kind of list.
#include <gtest/gtest.h>

#include "list_test_support.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_flags.h"

#include <cstring>

namespace {

using listtest::Record;

// SFlagInputs below always names 5 as the session user, so a row checked out by 5 is "mine" and
// one checked out by 6 belongs to somebody else. Neither may be 0, because Row() reads 0 as not
// checked out.
constexpr std::int32_t kFlagsUser = 5, kFlagsOther = 6;
const char* kValidDmc = "DMC-AE-A-07-05-00-00A-040A-A.xml";

// Sets the checked-out mark and the user id together so that they cannot contradict each other.
// The name is widened char by char, which is only right for ASCII names. The size of 10 makes a
// row count as having content; a case about empty files must set miSize to 0 itself.
CDocum Row(const char* name, std::int32_t checkedOutBy = 0, std::int32_t status = 0) {
  CDocum r = Record(1, std::wstring(name, name + std::strlen(name)).c_str());
  r.miCheckedOut = checkedOutBy != 0;
  r.miCheckOutUser = checkedOutBy;
  r.muStatus = status;
  r.miSize = 10;
  return r;
}

// One selection with the settings it is judged under. Only the positions listed in mvOn and mvOff
// are compared, so a position missing from both is not covered by that case.
struct SFlagCase {
  const char* pcName;
  eDocListKind meKind;
  std::vector<CDocum> mvRows;
  std::int32_t miLevel;
  std::int32_t miProjectFlags;
  std::int32_t miOptions1;
  std::vector<int> mvOn;   // positions expected 1
  std::vector<int> mvOff;  // positions expected 0
};

// The inputs hold pointers into rows, so the caller keeps that vector alive and unresized during
// the call.
CommandFlags FlagsOf(const SFlagCase& test, std::vector<CDocum>& rows) {
  SFlagInputs in;
  in.meKind = test.meKind;
  in.mbDocuments = test.meKind != eDocListGraphics;
  for (CDocum& row : rows) in.mvRows.push_back(&row);
  // The level of the case fills two neighbouring members, so these cases cannot tell which of the
  // two a flag depends on.
  in.mRights = SUserRights{false, false, 0, test.miLevel, test.miLevel, 5};
  in.miSessionUser = kFlagsUser;
  in.miProjectFlags = test.miProjectFlags;
  in.miOptions1 = test.miOptions1;
  CommandFlags flags;
  // Starting from 1 means that an expected 0 has to be written by uListFlags. An expected 1 only
  // shows that the position was not cleared.
  flags.fill(1);
  uListFlags(in, flags);
  return flags;
}

TEST(DocListFlags, EveryPositionByTheEdgeCasesOfTheSelection) {
  CDocum released = Row(kValidDmc, 0, 8);
  CDocum invalidName = Row("manual.xml");
  CDocum graphicEmpty = Row("ICN-AE-A-000000-A-C0419-00001-A-01-1.cgm");
  graphicEmpty.miSize = 0;
  graphicEmpty.moIsDocument = false;
  // Copied before the size is changed, so the two graphics differ only in miSize. Position 36 is
  // expected 0 at size 0 and 1 at size 100.
  CDocum graphic = graphicEmpty;
  graphic.miSize = 100;
  const std::int32_t s1000d = 0x10000 | 4;  // S1000D commands, XML parsable
  // Several cases form pairs that differ in one input. The released row gets 36 with the s1000d
  // bits and loses it with 0. With option 128, the selection holding manual.xml loses 38 and 44,
  // while the valid name alone keeps both.
  const SFlagCase cases[] = {
      {"one row mine", eDocListDocuments, {Row(kValidDmc, kFlagsUser)}, 4, 0, 0, {5, 6, 9, 11, 24, 25}, {0, 4, 2, 10}},
      {"mine and free", eDocListDocuments, {Row(kValidDmc, kFlagsUser), Row(kValidDmc)}, 3, 0, 0, {11, 17}, {4, 5, 9, 0}},
      {"released and unlocked", eDocListDocuments, {released}, 3, s1000d, 0, {34, 36, 0}, {35, 1, 4, 2}},
      {"released without S1000D", eDocListDocuments, {released}, 3, 0, 0, {34}, {36, 38}},
      {"graphic of size 0", eDocListGraphics, {graphicEmpty}, 3, s1000d, 0, {40}, {36}},
      {"graphic with content", eDocListGraphics, {graphic}, 3, s1000d, 0, {36, 37, 40}, {38, 39}},
      {"level 6", eDocListDocuments, {Row(kValidDmc)}, 6, s1000d, 0, {11, 24, 25}, {0, 1, 2, 3, 4, 12, 13, 17, 21, 34, 38}},
      {"a bad name stops the check", eDocListDocuments, {invalidName, released}, 3, s1000d, 128, {36}, {38, 44}},
      {"valid names pass the check", eDocListDocuments, {Row(kValidDmc)}, 3, s1000d, 128, {38, 39, 44}, {36}},
      {"other user: notification", eDocListDocuments, {Row(kValidDmc, kFlagsOther)}, 5, 0, 0, {10}, {0 + 15, 5}},
      {"executable", eDocListDocuments, {Row("setup.exe")}, 4, 0, 0, {0}, {1}},
  };
  for (const SFlagCase& test : cases) {
    std::vector<CDocum> rows = test.mvRows;
    const CommandFlags flags = FlagsOf(test, rows);
    for (int position : test.mvOn) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 1) << test.pcName << " @" << position;
    for (int position : test.mvOff) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 0) << test.pcName << " @" << position;
    // The 21 positions from 49 to 69 must be cleared for every selection, whereas 46 has to
    // survive with the 1 it was filled with. Clearing the whole array at the start of uListFlags
    // would therefore fail here.
    for (int position = 49; position < 70; ++position) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 0);
    EXPECT_EQ(flags[46], 1) << "the folder flags stay";
  }
}

TEST(DocListFlags, VersionsAndReferenceLists) {
  CDocum en = Row(kValidDmc);
  en.moIsCurrent = true;
  en.miLanguage = 2;
  en.miVersion = 2;
  // Taken after moIsCurrent is set, so both rows are current and differ only in language and
  // version.
  CDocum de = en;
  de.miLanguage = 1;
  de.miVersion = 1;
  CDocum placeholder = Row("missing.xml");
  placeholder.miFileID = -3;
  CDocum tempOld = Row(kValidDmc, kFlagsUser);
  tempOld.muCheckOutFlags = 1;
  // The first two cases share rows and options and change only the level: 20 is on at level 1 and
  // off at level 2, while 13 stays on.
  const SFlagCase cases[] = {
      {"two current languages, level 1", eDocListVersions, {en, de}, 1, 0, 4, {20, 13}, {0, 2, 12}},
      {"two current languages, level 2", eDocListVersions, {en, de}, 2, 0, 4, {13}, {20}},
      {"an old temporary version of mine", eDocListVersions, {tempOld}, 3, 0, 0, {8}, {0, 2}},
      {"a current version cannot go", eDocListVersions, {en}, 1, 0, 0, {0, 17, 21}, {2, 35}},
      {"a placeholder", eDocListReferencedDocs, {placeholder}, 3, 0, 0, {11, 12}, {0, 22, 24, 25}},
      {"references: mine cannot be read", eDocListReferences, {Row(kValidDmc, kFlagsUser)}, 3, 0, 0, {22, 21}, {0, 43}},
      {"old graphic references", eDocListOldGraphicRefs, {Row(kValidDmc)}, 3, 0x10000, 0, {43, 0}, {}},
  };
  for (const SFlagCase& test : cases) {
    std::vector<CDocum> rows = test.mvRows;
    const CommandFlags flags = FlagsOf(test, rows);
    for (int position : test.mvOn) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 1) << test.pcName << " @" << position;
    for (int position : test.mvOff) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 0) << test.pcName << " @" << position;
  }
}

TEST(DocListFlags, CheckedOutListUsesTheRightsOfEachRowsProject) {
  CDocum mine = Row(kValidDmc, kFlagsUser);
  mine.miProjectID = 2;
  CDocum others = Row(kValidDmc, kFlagsOther);
  others.miProjectID = 3;
  others.muCheckOutFlags = 1;
  // The rights differ in the second flag and in the levels, 4 against 5, so the two rows give
  // different results only if the rights are looked up per project.
  const SUserRights editor{false, false, 0, 4, 4, 4}, reader{false, true, 0, 5, 5, 5};
  SFlagInputs in;
  in.meKind = eDocListCheckedOut;
  in.miSessionUser = kFlagsUser;
  // Project 2 gets the editor rights and any other number the reader rights. The pointers refer to
  // locals of this test, so the callback must not be used after it ends.
  in.mfnProjectRights = [&](std::int32_t project) { return project == 2 ? &editor : &reader; };
  in.mfnWorkingCopyExists = [](const CDocum&) { return true; };
  // Starts at 0, unlike FlagsOf, so the ones expected after the first call must be written by it.
  // The array is then reused without a reset, so the zeros at 1, 5, 6, 9 and 13 after the second
  // call show that old ones are cleared.
  CommandFlags flags{};
  in.mvRows = {&mine};
  CheckedOutListFlags(in, flags);
  for (int position : {1, 5, 6, 9, 13, 21, 22}) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 1) << position;
  in.mvRows = {&others};
  CheckedOutListFlags(in, flags);
  // Another user's file: undo only through the project's second flag.
  for (int position : {1, 5, 6, 13}) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 0) << position;
  EXPECT_EQ(flags[9], 0);  // level 5 is too little for undo
  EXPECT_EQ(flags[7], 1);
  EXPECT_EQ(flags[21], 1);
  in.mvRows = {};
  CheckedOutListFlags(in, flags);
  EXPECT_EQ(flags[11], 0);
}

TEST(DocListFlags, SameExtensionAndReactivation) {
  CDocum a = Row("a.XML"), b = Row("b.xml"), c = Row("c.cgm");
  std::wstring extension = L"old";
  // The comparison ignores case and the extension is returned in lower case without the dot: a.XML
  // and b.xml give "xml". An empty selection counts as equal and leaves an empty extension.
  EXPECT_TRUE(oSameExtension({&a, &b}, extension));
  EXPECT_EQ(extension, L"xml");
  EXPECT_FALSE(oSameExtension({&a, &c}, extension));
  EXPECT_TRUE(oSameExtension({}, extension));
  EXPECT_EQ(extension, L"");
  SFlagInputs in;
  in.meKind = eDocListDeactivated;
  in.miOptions2 = 1;
  in.mvRows = {&a};
  CommandFlags flags{};
  ReactivateListFlags(in, flags);
  for (int position : {0, 5, 6, 11, 14, 21, 24, 25}) EXPECT_EQ(flags[static_cast<std::size_t>(position)], 1) << position;
}

}  // namespace
