// The cores of the export, master/slave, metadata and group pages: the
// export elements' positions and lines, the working copies and their
// duplicate tests, the content word, the level choices and group-1 guards.
#include <gtest/gtest.h>

#include "quillon/admin/export_defs.h"
#include "quillon/admin/group_rules.h"
#include "quillon/admin/master_slave_rules.h"
#include "quillon/admin/meta_defs.h"
#include "quillon/admin/project_content.h"
#include "rpcmain/codec.h"

namespace {

// Tests the rules behind the project pages without a dialog or a server. Records are built by hand
// in the layout the server calls use, which is why literals are cast to writable pointers and
// lists are allocated as one block with the items behind the header. The working copies are filled
// by Rebuild, changed by add, edit and delete, and then asked for the records to send. The
// remaining tests call free functions with small tables of cases.
wchar_t* W(const wchar_t* text) { return const_cast<wchar_t*>(text); }

// Records carry only ids, so BuildExportRule needs these names to give built-in elements their
// text.
const std::wstring kBuiltIns[2] = {L"Language", L"Version"};

TEST(ExportDefsTest, PrefixTravelsRightToLeftAndComesBackInOrder) {
  SExportRule rule;
  rule.mPrefix = {{L"A", eExportElement::kLiteral, 0},
                  {L"Version", eExportElement::kBuiltIn, kExportVersion},
                  {L"Owner", eExportElement::kMetaField, 14}};
  rule.mSuffix = {{L" x ", eExportElement::kLiteral, 0}, {L"Language", eExportElement::kBuiltIn, kExportLanguage}};
  const std::vector<SExportDef> sent = vExportElements(rule);
  ASSERT_EQ(sent.size(), 5u);
  // Negative positions are the prefix, positive ones the suffix, and 0 is not used. Owner gets -3,
  // Version -2 and A -1, then the suffix follows with 1 and 2, so reading back has to reverse the
  // prefix.
  const int positions[] = {-3, -2, -1, 1, 2};
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].miNumber3, positions[i]) << i;
  EXPECT_EQ(sent[0].miNumber2, 14) << "the last prefix element goes first";
  EXPECT_EQ(sent[0].mpwText, nullptr) << "texts only for literals";
  EXPECT_EQ(rpcmain::sTextOf(sent[2].mpwText), L"A");
  EXPECT_EQ(rpcmain::sTextOf(sent[3].mpwText), L" x ") << "stored without the quotes of its line";

  // The map supplies the name for field id 14.
  const SExportRule back = BuildExportRule(sent.data(), 5, {{14, L"Owner"}}, kBuiltIns);
  ASSERT_EQ(back.mPrefix.size(), 3u);
  EXPECT_EQ(back.mPrefix[0].msText, L"A");
  EXPECT_EQ(back.mPrefix[1].msText, L"Version");
  EXPECT_EQ(back.mPrefix[2].msText, L"Owner");
  ASSERT_EQ(back.mSuffix.size(), 2u);
  EXPECT_EQ(back.mSuffix[1].msText, L"Language");
  EXPECT_EQ(sExportPreview(back.mPrefix), L"A<Version><Owner>");
  EXPECT_EQ(sExportPreview(back.mSuffix), L" x <Language>");

  // Id 99 is not in the empty map, so the element is kept with a placeholder; its position 1 puts
  // it in the suffix.
  const SExportDef gone{2, 99, 1, nullptr};
  // The question marks are escaped because two of them followed by > form a trigraph.
  EXPECT_EQ(sExportLine(BuildExportRule(&gone, 1, {}, kBuiltIns).mSuffix.at(0)), L"<\?\?\?>");
}

TEST(ExportDefsTest, LinesAndLiterals) {
  const struct {
    SExportDefItem item;
    const wchar_t* line;
  } cases[] = {{{L"_", eExportElement::kLiteral, 0}, L"_"},
               {{L" lead", eExportElement::kLiteral, 0}, L"\" lead\""},
               {{L"trail ", eExportElement::kLiteral, 0}, L"\"trail \""},
               {{L"", eExportElement::kLiteral, 0}, L""},
               {{L"Language", eExportElement::kBuiltIn, 1}, L"<Language>"}};
  // Quotes are added only where a blank at either end would go unseen; an empty literal gets none.
  for (const auto& c : cases) EXPECT_EQ(sExportLine(c.item), c.line);
  // These are characters Windows does not allow in file names, the tab included.
  for (const wchar_t* refused : {L"a/b", L"a:b", L"\"", L"<", L">", L"|", L"*", L"?", L"a\\b", L"\t"})
    EXPECT_TRUE(oExportLiteralRefused(refused)) << refused;
  EXPECT_FALSE(oExportLiteralRefused(L" -_.x "));
}

class MasterSlaveCopyTest : public testing::Test {
 protected:
  MasterSlaveCopyTest() {
    // Rule 4 is for documents and rule 7 for graphics; the tests rely on these ids.
    const SMasterSlaveRule rules[] = {{4, W(L"cgm"), W(L"png"), true, true, 300},
                                      {7, W(L"tif"), W(L"jpg"), false, false, 0}};
    mCopy.Rebuild(rules, 2);
  }
  // The id is left at 0, since iAdd hands out the provisional one.
  static SMasterSlaveMapping Rule(const wchar_t* master, const wchar_t* slave, bool documents) {
    return SMasterSlaveMapping{0, 0, master, slave, documents, false, 0};
  }
  CMasterSlaveWorkingCopy mCopy;
};

TEST_F(MasterSlaveCopyTest, DuplicatesByKindIgnoringCase) {
  // The first argument is the id to leave out of the comparison; 0 leaves out none.
  EXPECT_FALSE(mCopy.oMappingExists(0, L"cgm", L"png", false)) << "the same extensions for graphics";
  const int graphics = mCopy.iAdd(Rule(L"cgm", L"png", false));
  EXPECT_TRUE(mCopy.oMappingExists(0, L"CGM", L"PNG", true));
  EXPECT_TRUE(mCopy.oMappingExists(0, L"Cgm", L"png", false));
  EXPECT_FALSE(mCopy.oMappingExists(4, L"cgm", L"png", true)) << "a rule is no duplicate of itself";
  EXPECT_FALSE(mCopy.oMappingExists(graphics, L"cgm", L"png", false));
  mCopy.Delete(4);
  EXPECT_FALSE(mCopy.oMappingExists(0, L"cgm", L"png", true)) << "a deleted, unsaved rule no longer blocks";
}

TEST_F(MasterSlaveCopyTest, ProvisionalIdsAndChangeList) {
  const int dropped = mCopy.iAdd(Rule(L"a", L"b", true));
  EXPECT_EQ(dropped, 8) << "one above the highest id";
  mCopy.Delete(dropped);
  EXPECT_EQ(mCopy.pFind(dropped), nullptr);
  // The dropped 8 is not given out again, so an id never stands for two entries here.
  const int added = mCopy.iAdd(Rule(L"svg", L"png", false));
  EXPECT_EQ(added, 9);
  // Editing a new entry leaves it new, so it is sent once, with its last texts.
  mCopy.Edit(added, Rule(L"svg", L"gif", false));
  mCopy.Edit(4, Rule(L"cgm", L"svg", true));
  mCopy.Delete(7);
  // Entry 8 was added and deleted before saving, so the server never hears of it; that leaves the
  // edited 4, the deleted 7 and the new 9.
  const std::vector<SMasterSlaveRule> changes = mCopy.vChanges();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].miId, 4);
  EXPECT_EQ(rpcmain::sTextOf(changes[0].mpwText2), L"svg");
  EXPECT_EQ(changes[1].miId, 7) << "deleted: its id alone";
  EXPECT_EQ(changes[1].mpwText1, nullptr);
  EXPECT_EQ(changes[2].miId, 0) << "new: sent with id 0";
  EXPECT_EQ(rpcmain::sTextOf(changes[2].mpwText2), L"gif");
  EXPECT_EQ(mCopy.iCount(true), 1);
  EXPECT_EQ(mCopy.iCount(false), 1);
}

TEST(ProjectContentTest, BitFollowsNoneAndSome) {
  const struct {
    int word, before, after, expected;
  } cases[] = {{0, 0, 1, kContentDocumentRules},
               {kContentDocumentRules | kContentAttachTypes, 3, 0, kContentAttachTypes},
               {0, 2, 5, 0},
               {kContentDocumentRules, 0, 0, kContentDocumentRules}};
  // The bit changes only when the count passes between none and some. Going from 3 to 0 clears
  // this bit and leaves the other one; going from 2 to 5 or staying at 0 returns the word as it
  // was, even if the bit does not match the count.
  for (const auto& c : cases)
    EXPECT_EQ(iContentAfterCount(c.word, kContentDocumentRules, c.before, c.after), c.expected)
        << c.before << "->" << c.after;
}

class MetaDefCopyTest : public testing::Test {
 protected:
  // Entry 1 has one name per language slot, entry 12 a single neutral name. The lists are freed
  // right after Rebuild, so the working copy must hold its own texts and no pointers into them.
  MetaDefCopyTest() {
    static const wchar_t* en[] = {L"Autor", L"Author"};
    static const wchar_t* neutral[] = {L"DMC"};
    SStringList* names = pList(en, 2);
    SStringList* one = pList(neutral, 1);
    const SMetaDef definitions[] = {{1, W(L"title"), false, false, names}, {12, W(L"@dmc"), false, true, one}};
    mCopy.Rebuild(definitions, 2);
    std::free(names);
    std::free(one);
  }
  static SStringList* pList(const wchar_t** texts, int count) {
    // The block has room for two texts, so count must not exceed 2; the caller releases it with
    // std::free.
    auto* list = static_cast<SStringList*>(std::calloc(1, sizeof(SStringList) + sizeof(wchar_t*) * 2));
    list->miCount = count;
    for (int i = 0; i < count; ++i) list->pItems()[i] = const_cast<wchar_t*>(texts[i]);
    return list;
  }
  CMetaDefWorkingCopy mCopy;
};

TEST_F(MetaDefCopyTest, NameAndValueTestsDiffer) {
  // The arguments are the id to leave out, the slot and the name; slot -1 searches all slots, and
  // case is ignored.
  EXPECT_TRUE(mCopy.oValueExists(0, 1, L"AUTHOR"));
  EXPECT_FALSE(mCopy.oValueExists(0, 0, L"author")) << "another slot";
  EXPECT_TRUE(mCopy.oValueExists(0, -1, L"autor"));
  EXPECT_TRUE(mCopy.oValueExists(0, 1, L"dmc")) << "a neutral entry's one name in any slot";
  EXPECT_FALSE(mCopy.oValueExists(12, 0, L"dmc"));
  mCopy.Delete(12);
  EXPECT_FALSE(mCopy.oValueExists(0, 0, L"dmc")) << "deleted: the name is free";
  // The two tests treat deleted entries differently: a deleted entry gives up its names at once
  // but still holds its rule.
  EXPECT_TRUE(mCopy.oNameExists(0, L"@DMC")) << "the rule of a deleted entry still counts";
  EXPECT_FALSE(mCopy.oNameExists(12, L"@dmc"));
}

TEST_F(MetaDefCopyTest, ProvisionalIdsCellsAndChanges) {
  const int added = mCopy.iAdd({eEntryState::kNew, 0, L"", true, {L"Neu"}});
  EXPECT_EQ(added, 13) << "one above the highest (at least 10)";
  CMetaDefWorkingCopy empty;
  // Without entries the count starts from 10, which gives 11.
  EXPECT_EQ(empty.iAdd({}), 11);
  const std::vector<std::wstring> cells = vMetaDefCells(*mCopy.pFind(added), 3);
  // The first cell is the rule, then come three slots; a neutral entry fills the first and shows
  // dashes in the others.
  EXPECT_EQ(cells, (std::vector<std::wstring>{L"", L"Neu", L"-------", L"-------"}));
  mCopy.Delete(12);
  // The provisional 13 does not travel: a new entry is sent with id 0, a deleted one with its real
  // id.
  const SMetaDefChanges changes = mCopy.Changes();
  ASSERT_EQ(changes.mRecords.size(), 2u);
  EXPECT_EQ(changes.mRecords[0].miId, 12);
  EXPECT_TRUE(changes.mRecords[0].mbFlag1) << "the delete byte";
  EXPECT_EQ(changes.mRecords[1].miId, 0);
  EXPECT_EQ(changes.mRecords[1].mpwName, nullptr) << "an empty rule travels absent";
  EXPECT_TRUE(changes.mRecords[1].mbFlag2);
}

TEST(GroupRulesTest, LevelChoices) {
  SIdName levels[] = {{0, W(L"all")}, {1, W(L"admin")}, {3, W(L"review")}, {6, W(L"none")}};
  // calloc reserves the header and all four records in one piece.
  auto* list = static_cast<SIdNameList*>(std::calloc(1, sizeof(SIdNameList) + sizeof(levels)));
  list->miCount = 4;
  std::copy(std::begin(levels), std::end(levels), list->pItems());
  const auto ids = [](const std::vector<SLevelChoice>& choices) {
    std::vector<int> out;
    for (const auto& choice : choices) out.push_back(choice.miId);
    return out;
  };
  // The first flag adds level 0, the second takes out level 3.
  EXPECT_EQ(ids(vOfferedLevels(list, false, false)), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(ids(vOfferedLevels(list, true, false)), (std::vector<int>{0, 1, 3, 6}));
  EXPECT_EQ(ids(vOfferedLevels(list, true, true)), (std::vector<int>{0, 1, 6})) << "no level 3 for TOCs";
  // The choices are now 1 and 6. Level 3 has no index among them, so with no choice made the level
  // read earlier is returned and not changed by accident; index 1 gives 6.
  const std::vector<SLevelChoice> tocs = vOfferedLevels(list, false, true);
  EXPECT_EQ(iLevelIndex(tocs, 3), -1);
  EXPECT_EQ(iChosenLevel(tocs, -1, 3), 3) << "nothing chosen: the level as read";
  EXPECT_EQ(iChosenLevel(tocs, 1, 3), 6);
  std::free(list);
}

TEST(GroupRulesTest, AdministratorGroupAndNames) {
  EXPECT_FALSE(oGroupDeletable(kAdministratorGroup));
  EXPECT_TRUE(oGroupDeletable(2));
  // Only the administrator group with two equal ids is refused; a different id or another group is
  // allowed.
  EXPECT_FALSE(oMayUnassign(kAdministratorGroup, 5, 5));
  EXPECT_TRUE(oMayUnassign(kAdministratorGroup, 6, 5));
  EXPECT_TRUE(oMayUnassign(2, 5, 5));
  SGroup groups[] = {{1, W(L"Admins"), nullptr, nullptr, nullptr, 0, 0, nullptr, false},
                     {2, W(L"Editors"), nullptr, nullptr, nullptr, 0, 0, nullptr, false}};
  auto* list = static_cast<SGroupList*>(std::calloc(1, sizeof(SGroupList) + sizeof(groups)));
  list->miCount = 2;
  std::copy(std::begin(groups), std::end(groups), list->pItems());
  // The last argument is the group to leave out, 0 for none; case is ignored.
  EXPECT_TRUE(oGroupNameTaken(list, L"EDITORS", 0));
  EXPECT_FALSE(oGroupNameTaken(list, L"editors", 2)) << "the edited group's own name";
  EXPECT_FALSE(oGroupNameTaken(list, L"Readers", 0));
  std::free(list);
}

TEST(GroupRulesTest, AssignmentMovesThereAndBack) {
  CProjectGroupAssignment assignment;
  SIntList ids{};
  // A null group list and an empty id list give an assignment with nothing in it.
  assignment.Rebuild(SProjectGroups{nullptr, &ids});
  assignment.Assign(3);
  assignment.Assign(5);
  // Assigning 3 again adds no second entry, and taking out 9, which was never assigned, changes
  // nothing.
  assignment.Assign(3);
  EXPECT_EQ(assignment.vAssigned(), (std::vector<int>{3, 5}));
  assignment.Unassign(3);
  assignment.Unassign(9);
  EXPECT_EQ(assignment.vAssigned(), (std::vector<int>{5}));
}

}  // namespace
