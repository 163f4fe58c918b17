// Module persistence into SQLite through the table set: acts, files, status
// rows, containers, pending servlet rows, the link map, links and link
// groups, and references to modules outside the publication.
#include <gtest/gtest.h>

#include "persist/persist_fixture.h"
#include "persist/toc_db_props.h"
#include "tags/tag_refs.h"

namespace persist_test {

TEST_F(PersistTest, ModuleShownTwiceHasTwoActsAndOneFile) { CheckModuleShownTwice(); }

TEST_F(PersistTest, ContainerActUsesThePlaceholderRows) {
  auto module = pModule23("container");
  ASSERT_TRUE(module);
  ASSERT_TRUE(module->oIsContainer());
  CTocDBProps toc;
  // The 9 is used for both the table of contents act and the parent act of the status row.
  module->PersistContainer(rTabs(), toc, 9);
  const std::wstring act = std::to_wstring(module->uGetLastDBActID());
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE ActType = 6 AND Cntxt = 0 AND ApplicID = 0 AND ID_Act = " + act),
            1u);
  // The act is tied to file 4 and its status row to file 2. Both rows exist beforehand, so the
  // container adds no file row and its own file id stays 0.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE FrameID = 4 AND PubFileID = 4 AND ActID = " + act), 1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM StatusInfo WHERE PubFileID = 2 AND TocActID = 9 AND ParentActID = 9 "
                   L"AND ActID = " + act),
            1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE ID_PubFile > 4"), 0u);
  EXPECT_EQ(module->uGetDBFileID(), 0u);
}

// Uses plain TEST, as these properties need no database.
TEST(PersistTocProps, LastChapterAndTitlePath) {
  CTocDBProps toc;
  std::wstring path = L"kept";
  // Without chapter titles the string is left as it was; with titles it is replaced, not extended,
  // as the second call shows.
  toc.GetChapTitlePath(path);
  EXPECT_EQ(path, L"kept");
  // With no chapters the answer is 1, the id that the first act of a module outside any chapter
  // receives.
  EXPECT_EQ(toc.uGetLastActID(), 1u);
  toc.mvsChapTitles = {L"A", L"B"};
  toc.mvuTitleChapIDs = {4, 6};
  toc.GetChapTitlePath(path);
  EXPECT_EQ(path, L"A / B");
  EXPECT_EQ(toc.uGetLastActID(), 6u);
}

TEST_F(PersistTest, LinkMapKeepsFileAndActApart) {
  auto module = pModule23("descript");
  ASSERT_TRUE(module);
  module->AddDBLink(12, 3, L"ref", 100, false);
  // The numbers are picked to collide if they were simply strung together: 12 and 3 give 123, and
  // so do 1 and 23. Each pair must still return its own link.
  module->AddDBLink(1, 23, L"ref", 200, true);
  EXPECT_EQ(module->uHasDBLink(12, 3, L"ref"), 100u);
  EXPECT_EQ(module->uHasDBLink(1, 23, L"ref"), 200u);
  EXPECT_EQ(module->uHasDBLink(12, 3, L"other"), 0u);
  // Adding the same key again replaces the stored link.
  module->AddDBLink(12, 3, L"ref", 300, true);
  EXPECT_EQ(module->uHasDBLink(12, 3, L"ref"), 300u);
}

TEST_F(PersistTest, LinkEntriesOneAndThreeTargets) {
  DWORD link = 0, group = 0;
  // The return value tells whether a group was made. One target gives a plain link and group 0, so
  // the caller stores the link id in one case and the group id in the other.
  EXPECT_FALSE(CMod::oDoLinkEntries(rTabs(), {{10, L"one"}}, {{8, L"t1"}, {6, L"g"}}, 21, link, group));
  EXPECT_EQ(group, 0u);
  EXPECT_EQ(sQuery(L"SELECT RefTitle FROM Link WHERE RefType = 21 AND ID_Link = " + std::to_wstring(link)), L"one");
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM LinkGrp"), 0u);
  // Frames in frame order: 6 before 8.
  EXPECT_EQ(sQuery(L"SELECT group_concat(FrameID) FROM (SELECT FrameID FROM SelGrp ORDER BY rowid)"), L"6,8");

  // The targets are deliberately out of order. The returned link is that of the first target
  // given, c, and not the one with the lowest act id.
  EXPECT_TRUE(CMod::oDoLinkEntries(rTabs(), {{12, L"c"}, {10, L"a"}, {11, L"b"}}, {}, 20, link, group));
  EXPECT_NE(group, 0u);
  EXPECT_EQ(sQuery(L"SELECT RefTitle FROM Link WHERE ID_Link = " + std::to_wstring(link)), L"c");
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM LinkGrp WHERE LinkGrpID = " + std::to_wstring(group)), 3u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link WHERE RefType = 20 AND SelGrpID = 0"), 3u);
  // An empty selection writes nothing and yields 0, which is the group id the three links above
  // carry.
  EXPECT_EQ(CMod::DoSelGrpEntry(rTabs(), {}), 0u);
}

TEST_F(PersistTest, UnavailableTargetGivesOneExternalRef) {
  auto module = pModule23("descript");
  ASSERT_TRUE(module);
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXMLUtf8("<refdm/>"));
  CTagRexDM first(module.get(), doc.documentElement(), false);
  CTagRexDM second(module.get(), doc.documentElement(), false);
  first.msTarget = second.msTarget = L"tab-1";
  // State 1 without a target module stands for a reference that leads out of the publication. Both
  // references name the same target, so they have to share one row.
  first.miLinkState = second.miLinkState = 1;
  CMod::TExternalRefs refs;
  rCGetMsgInst().SetDebug(true);
  module->PersistREFDMsOf(&mRun, rTabs(), refs, {&first, &second});
  EXPECT_NE(first.muDBId, 0u);
  // The second reference writes no row of its own but takes over the id of the first.
  EXPECT_EQ(first.muDBId, second.muDBId);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM ExternalRef WHERE ContID = 1 AND PubFileID = 1 AND RefState = 1 AND "
                   L"RefTarget = 'tab-1' AND TargetActID IS NULL"),
            1u);
  // Hotspot references, defective and deleted ones write nothing.
  CTagRexDM defect(module.get(), doc.documentElement(), false);
  // State 2 must leave the id at 0 and the row count at the 1 reached before.
  defect.miLinkState = 2;
  module->PersistREFDMsOf(&mRun, rTabs(), refs, {&defect});
  EXPECT_EQ(defect.muDBId, 0u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM ExternalRef"), 1u);
}

TEST_F(PersistTest, ReferenceGroupsWriteLinksPerTargetAct) { CheckReferenceGroups(); }

}  // namespace persist_test
