// The project administration's stores against the development server: the
// export rule's position round trip, master/slave rules of both kinds, the
// metadata delete byte, the project's groups down to none and the guards of
// the administrator group.
#include "admin_dialog_fixture.h"

#include "quillon/admin/export_defs.h"
#include "quillon/admin/group_rules.h"
#include "quillon/admin/master_slave_rules.h"
#include "quillon/admin/meta_defs.h"
#include "quillon/base/globals.h"
#include "quillon/server/call_context.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

using admintest::CAdminDialogTest;

// Drives the server's administration calls through gSession, sending what the working copies
// produce and checking what comes back. A round trip turns the edits into a vector, pListOf copies
// it into one zeroed block, the call takes that block as the change, and the answer rebuilds the
// working copy. The sent block is released with std::free, the returned list with its matching
// FreeRpc function. The elements are copied as they are, so whatever they point to must stay alive
// until the call has returned.
template <class T>
TRpcList<T>* pListOf(std::vector<T>& items) {
  // Allocated with calloc because the callers release it with std::free; count and items share the
  // one block.
  auto* list = static_cast<TRpcList<T>*>(std::calloc(1, RpcListBytes<T>(items.size())));
  list->miCount = static_cast<std::int32_t>(items.size());
  std::copy(items.begin(), items.end(), list->pItems());
  return list;
}

using ProjAdminServerTest = CAdminDialogTest;

TEST_F(ProjAdminServerTest, ExportRuleComesBackInOrderPerKind) {
  const std::wstring builtIns[2] = {L"Language", L"Version"};
  SExportRule rule;
  // The literal C has a blank on both sides, so trimming anywhere on the way to the store and back
  // would show in the preview and in the quoted line below.
  rule.mPrefix = {{L"A", eExportElement::kLiteral, 0},
                  {L"Version", eExportElement::kBuiltIn, kExportVersion},
                  {L" C ", eExportElement::kLiteral, 0}};
  rule.mSuffix = {{L"Language", eExportElement::kBuiltIn, kExportLanguage}};
  std::vector<SExportDef> elements = vExportElements(rule);
  SExportDefList* change = pListOf(elements);
  SExportDefList* stored = nullptr;
  // The second argument picks the kind of rule: what is stored here under true must not turn up in
  // the read under false further down.
  ASSERT_TRUE(oRpcExportDefList(gSession, true, change, stored));
  std::free(change);
  const SExportRule back = BuildExportRule(stored->pItems(), stored->miCount, {}, builtIns);
  FreeRpcExportDefList(stored);
  ASSERT_EQ(back.mPrefix.size(), 3u);
  EXPECT_EQ(sExportPreview(back.mPrefix), L"A<Version> C ");
  EXPECT_EQ(sExportLine(back.mPrefix[2]), L"\" C \"");
  EXPECT_EQ(sExportPreview(back.mSuffix), L"<Language>");

  SExportDefList* graphics = nullptr;
  ASSERT_TRUE(oRpcExportDefList(gSession, false, nullptr, graphics));
  EXPECT_EQ(graphics->miCount, 0) << "the graphics rule is apart";
  FreeRpcExportDefList(graphics);
}

TEST_F(ProjAdminServerTest, MasterSlaveRulesOfBothKindsAndDelete) {
  CMasterSlaveWorkingCopy copy;
  // The same pair of formats is added twice, once with both flags set and once with neither, and
  // both must survive as separate rules. The 150 dpi tell the first from the second.
  copy.iAdd(SMasterSlaveMapping{0, 0, L"cgm", L"png", true, true, 150});
  copy.iAdd(SMasterSlaveMapping{0, 0, L"cgm", L"png", false, false, 0});
  std::vector<SMasterSlaveRule> changes = copy.vChanges();
  SMasterSlaveRuleList* change = pListOf(changes);
  SMasterSlaveRuleList* rules = nullptr;
  ASSERT_TRUE(oRpcMasterSlaveRules(gSession, change, rules));
  std::free(change);
  // The copy is rebuilt while the returned list still exists. This also brings in the id the
  // server gave the rule, which Delete takes below.
  copy.Rebuild(rules->pItems(), rules->miCount);
  FreeRpcMasterSlaveRules(rules);
  ASSERT_EQ(copy.vItems().size(), 2u);
  EXPECT_EQ(copy.vItems()[0].mRule.miDpi, 150);
  // The rule was stored in lower case, so finding it in capitals shows that the formats are
  // compared without regard to case.
  EXPECT_TRUE(copy.oMappingExists(0, L"CGM", L"PNG", true));

  copy.Delete(copy.vItems()[0].mRule.miId);
  changes = copy.vChanges();
  change = pListOf(changes);
  ASSERT_TRUE(oRpcMasterSlaveRules(gSession, change, rules));
  std::free(change);
  ASSERT_EQ(rules->miCount, 1);
  EXPECT_FALSE(rules->pItems()[0].mbFlag1) << "the graphics rule is left";
  FreeRpcMasterSlaveRules(rules);
}

TEST_F(ProjAdminServerTest, MetaDefinitionsStoreNamesAndDeleteByTheByte) {
  // The exact counts below, two and then one, hold only without the sample's own definitions.
  ClearSampleMetadata();
  CMetaDefWorkingCopy copy;
  // The first entry has a name for each of three languages; the second is neutral and has just
  // one.
  copy.iAdd({eEntryState::kNew, 0, L"@author", false, {L"Autor", L"Author", L"Auteur"}});
  copy.iAdd({eEntryState::kNew, 0, L"", true, {L"DMC"}});
  SMetaDefList* change = nullptr;
  {
    // The changes stay in scope until the call is over, so anything the copied records point to
    // still exists when the call reads them.
    const SMetaDefChanges changes = copy.Changes();
    std::vector<SMetaDef> records = changes.mRecords;
    change = pListOf(records);
    SMetaDefList* stored = nullptr;
    ASSERT_TRUE(oRpcMetaDefList(gSession, true, change, stored));
    std::free(change);
    copy.Rebuild(stored->pItems(), stored->miCount);
    FreeRpcMetaDefList(stored);
  }
  ASSERT_EQ(copy.iPresentCount(), 2);
  const SMetaDefEntry& named = copy.vEntries()[0];
  EXPECT_EQ(named.mvNames, (std::vector<std::wstring>{L"Autor", L"Author", L"Auteur"}));
  EXPECT_TRUE(copy.vEntries()[1].moNeutral);

  copy.Delete(named.miId);
  const SMetaDefChanges changes = copy.Changes();
  std::vector<SMetaDef> records = changes.mRecords;
  change = pListOf(records);
  SMetaDefList* stored = nullptr;
  ASSERT_TRUE(oRpcMetaDefList(gSession, true, change, stored));
  std::free(change);
  // The working copy is not rebuilt after the delete, so the remaining neutral entry is read
  // straight from the returned list.
  ASSERT_EQ(stored->miCount, 1);
  EXPECT_EQ(rpcmain::sTextOf(stored->pItems()[0].mpValues->pItems()[0]), L"DMC");
  FreeRpcMetaDefList(stored);
}

TEST_F(ProjAdminServerTest, ProjectGroupsDownToNone) {
  SProjectGroups groups{};
  // A null change only asks for the present state: the sample project starts with groups 1 and 2
  // assigned.
  ASSERT_TRUE(oRpcProjectGroups(gSession, nullptr, groups));
  CProjectGroupAssignment assignment;
  assignment.Rebuild(groups);
  EXPECT_EQ(assignment.vAssigned(), (std::vector<int>{1, 2}));
  EXPECT_EQ(groups.mpGroups->miCount, 2);
  FreeRpcExportList(groups.mpGroups);
  FreeRpcIntArray(groups.mpAssignedGroupIds);

  assignment.Unassign(1);
  assignment.Unassign(2);
  // The change carries only the assigned ids, here none; the list of groups is part of the answer
  // and stays null.
  const SProjectGroups change{nullptr, MakeRpcIntArray(assignment.vAssigned())};
  SProjectGroups stored{};
  ASSERT_TRUE(oRpcProjectGroups(gSession, &change, stored));
  EXPECT_EQ(stored.mpAssignedGroupIds->miCount, 0);
  EXPECT_EQ(stored.mpGroups->miCount, 2) << "every group is still listed";
  FreeRpcExportList(stored.mpGroups);
  FreeRpcIntArray(stored.mpAssignedGroupIds);
}

TEST_F(ProjAdminServerTest, ServerKeepsTheAdministratorGroup) {
  SGroupDetails detail{};
  ASSERT_TRUE(oRpcGetGroup(gSession, kAdministratorGroup, detail));
  // The rights are copied out as the base for every case, so that a case differs from the stored
  // group only in what it names.
  const SUserRights asRead = detail.mRights;
  FreeRpcIdNameList(detail.mpList1);
  FreeRpcIdNameList(detail.mpList2);
  FreeRpcIntArray(detail.mpIds);
  std::wstring name = L"Administrators", description = L"All rights";
  // The cases run in order against the same group. The first three must be refused; the last keeps
  // the levels and account 1 and only adds member 2, so it passes and changes the count read at
  // the end.
  const struct {
    const char* what;
    bool deletes;
    int documents;
    std::vector<int> members;
    bool accepted;
  } cases[] = {{"delete", true, asRead.miDocuments, {1}, false},
               {"other level", false, asRead.miDocuments + 1, {1}, false},
               {"own account out", false, asRead.miDocuments, {2}, false},
               {"unchanged levels, another member", false, asRead.miDocuments, {1, 2}, true}};
  for (const auto& c : cases) {
    SUserRights rights = asRead;
    rights.miDocuments = c.documents;
    // A null name makes the input a delete; the other cases send the name along.
    SGroupInput input{kAdministratorGroup, c.deletes ? nullptr : name.data(), description.data(), rights,
                      MakeRpcIntArray(c.members)};
    SGroupList* groups = nullptr;
    EXPECT_EQ(oRpcGroupList(gSession, &input, groups), c.accepted) << c.what;
    FreeRpcGroupList(groups);
    FreeRpcIntArray(input.mpMemberIds);
  }
  // Reads again without a change, so the member count comes from the store and not from the answer
  // to the last case.
  SGroupList* groups = nullptr;
  ASSERT_TRUE(oRpcGroupList(gSession, nullptr, groups));
  EXPECT_EQ(groups->pItems()[0].miNumber1, 2) << "the accepted change added the member";
  FreeRpcGroupList(groups);
}

}  // namespace
