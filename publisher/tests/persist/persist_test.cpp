// Module persistence into SQLite through the table set: acts, files, status
// rows, containers, pending servlet rows, the link map, links and link
// groups, and references to modules outside the publication.
#include <gtest/gtest.h>

#include "persist/persist_fixture.h"
#include "pressel/tag_refs.h"
#include "pressel/toc_db_props.h"

namespace persist_test {

TEST_F(PersistTest, ModuleShownTwiceHasTwoActsAndOneFile) {
  auto module = pModule23("descript", "<infoname></infoname>");
  ASSERT_TRUE(module);
  CTocDBProps toc;
  toc.muTitleTocID = 1;
  module->Persist(rTabs(), toc, mHashes, 7, 1, 0);
  toc.mvuTitleChapIDs.push_back(5);
  module->Persist(rTabs(), toc, mHashes, 8, 1, 0);
  ASSERT_EQ(module->uGetDBActNum(), 2u);
  const std::wstring act0 = std::to_wstring(module->uGetDBActID(0)), act1 = std::to_wstring(module->uGetLastDBActID());
  const std::wstring file = std::to_wstring(module->uGetDBFileID());
  EXPECT_GE(module->uGetDBFileID(), 5u);

  EXPECT_EQ(uQuery(L"SELECT count(*) FROM TitleMod WHERE Txt = 'Tech 23 - '"), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE PFTypeID = 2 AND PFPath = 'Release/XML' AND "
                   L"PFName = 'descript' AND PFExt = 'xml' AND PFExtOrg = 'xml' AND ID_PubFile = " + file),
            1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE ID_PubFile > 4"), 1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE FrameID = 4 AND PubFileID = " + file), 2u);
  EXPECT_EQ(uQuery(L"SELECT TitleChapID FROM Act WHERE ID_Act = " + act0), 1u);
  EXPECT_EQ(uQuery(L"SELECT TitleChapID FROM Act WHERE ID_Act = " + act1), 5u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE ActType = 1 AND Cntxt = 1 AND TitleSubType = 1 AND "
                   L"ModGrpID = ID_Act AND FigGrpID = ID_Act AND HistGrpID = ID_Act AND ID_Act = " + act1),
            1u);
  // Status: issue 2.3 (not issue one), 11-part code; the latest row's id is kept.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM StatusInfo WHERE SITypeID = 4 AND TocActID = 7 AND ActID = " + act0), 1u);
  EXPECT_EQ(uQuery(L"SELECT ID_StatusInfo FROM StatusInfo WHERE TocActID = 8"), module->uGetDBSIID());
  EXPECT_EQ(sQuery(L"SELECT MCode FROM StatusInfo WHERE TocActID = 8"), L"AJ-A-32-10-00-01A-520A-A");
  EXPECT_EQ(sQuery(L"SELECT DMC04 FROM StatusInfo WHERE TocActID = 8"), L"0");
  EXPECT_EQ(sQuery(L"SELECT Lang || Country FROM StatusInfo WHERE TocActID = 8"), L"enUS");

  // Each pending servlet row is written once, with the first call's ids.
  module->PersistAct2Conts(rTabs().mCAct2Servlet, 3, 40);
  module->PersistAct2Conts(rTabs().mCAct2Servlet, 4, 41);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2Servlet WHERE ActID IN (" + act0 + L"," + act1 + L")"), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2Servlet WHERE GrpID = 3 AND Sel = '40'"), 2u);
}

TEST_F(PersistTest, ContainerActUsesThePlaceholderRows) {
  auto module = pModule23("container");
  ASSERT_TRUE(module);
  ASSERT_TRUE(module->oIsContainer());
  CTocDBProps toc;
  module->PersistContainer(rTabs(), toc, 9);
  const std::wstring act = std::to_wstring(module->uGetLastDBActID());
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE ActType = 6 AND Cntxt = 0 AND ApplicID = 0 AND ID_Act = " + act),
            1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE FrameID = 4 AND PubFileID = 4 AND ActID = " + act), 1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM StatusInfo WHERE PubFileID = 2 AND TocActID = 9 AND ParentActID = 9 "
                   L"AND ActID = " + act),
            1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE ID_PubFile > 4"), 0u);
  EXPECT_EQ(module->uGetDBFileID(), 0u);
}

TEST(PersistTocProps, LastChapterAndTitlePath) {
  CTocDBProps toc;
  std::wstring path = L"kept";
  toc.GetChapTitlePath(path);
  EXPECT_EQ(path, L"kept");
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
  module->AddDBLink(1, 23, L"ref", 200, true);
  EXPECT_EQ(module->uHasDBLink(12, 3, L"ref"), 100u);
  EXPECT_EQ(module->uHasDBLink(1, 23, L"ref"), 200u);
  EXPECT_EQ(module->uHasDBLink(12, 3, L"other"), 0u);
  module->AddDBLink(12, 3, L"ref", 300, true);
  EXPECT_EQ(module->uHasDBLink(12, 3, L"ref"), 300u);
}

TEST_F(PersistTest, LinkEntriesOneAndThreeTargets) {
  DWORD link = 0, group = 0;
  EXPECT_FALSE(CMod::oDoLinkEntries(rTabs(), {{10, L"one"}}, {{8, L"t1"}, {6, L"g"}}, 21, link, group));
  EXPECT_EQ(group, 0u);
  EXPECT_EQ(sQuery(L"SELECT RefTitle FROM Link WHERE RefType = 21 AND ID_Link = " + std::to_wstring(link)), L"one");
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM LinkGrp"), 0u);
  // Frames in frame order: 6 before 8.
  EXPECT_EQ(sQuery(L"SELECT group_concat(FrameID) FROM (SELECT FrameID FROM SelGrp ORDER BY rowid)"), L"6,8");

  EXPECT_TRUE(CMod::oDoLinkEntries(rTabs(), {{12, L"c"}, {10, L"a"}, {11, L"b"}}, {}, 20, link, group));
  EXPECT_NE(group, 0u);
  EXPECT_EQ(sQuery(L"SELECT RefTitle FROM Link WHERE ID_Link = " + std::to_wstring(link)), L"c");
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM LinkGrp WHERE LinkGrpID = " + std::to_wstring(group)), 3u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link WHERE RefType = 20 AND SelGrpID = 0"), 3u);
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
  first.miLinkState = second.miLinkState = 1;
  CMod::TExternalRefs refs;
  rCGetMsgInst().SetDebug(true);
  module->PersistREFDMsOf(rTabs(), refs, {&first, &second});
  EXPECT_NE(first.muDBId, 0u);
  EXPECT_EQ(first.muDBId, second.muDBId);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM ExternalRef WHERE ContID = 1 AND PubFileID = 1 AND RefState = 1 AND "
                   L"RefTarget = 'tab-1' AND TargetActID IS NULL"),
            1u);
  // Hotspot references, defective and deleted ones write nothing.
  CTagRexDM defect(module.get(), doc.documentElement(), false);
  defect.miLinkState = 2;
  module->PersistREFDMsOf(rTabs(), refs, {&defect});
  EXPECT_EQ(defect.muDBId, 0u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM ExternalRef"), 1u);
}

TEST_F(PersistTest, ReferenceGroupsWriteLinksPerTargetAct) {
  auto source = pModule23("descript");
  auto target = pModule23("proced");
  ASSERT_TRUE(source && target);
  CTocDBProps toc;
  source->Persist(rTabs(), toc, mHashes, 1, 1, 0);
  target->Persist(rTabs(), toc, mHashes, 1, 1, 0);
  target->Persist(rTabs(), toc, mHashes, 1, 1, 0);
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXMLUtf8("<refdm/>"));
  CTagRexDM a(source.get(), doc.documentElement(), false), b(source.get(), doc.documentElement(), false);
  for (CTagRexDM* r : {&a, &b}) {
    r->miLinkState = 0;
    r->mpTargetMod = target.get();
  }
  CMod::TExternalRefs refs;
  pressel_persist::sTakeDebugText();
  source->PersistREFDMsOf(rTabs(), refs, {&a, &b});
  // Two target acts: two links in one group; one File2DMLink row for the one source act.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link WHERE RefType = 20 AND RefTitle = 'Tech 23 - Info 23'"), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM LinkGrp"), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2DMLink WHERE LinkID = 0 AND LinkGrpID > 0 AND ContextTag IS NULL "
                   L"AND ExternalRefID IS NULL AND ActID = " + std::to_wstring(source->uGetLastDBActID())),
            1u);
  EXPECT_EQ(a.msetuDBIds.size(), 2u);
  EXPECT_TRUE(b.msetuDBIds.empty());
  const std::string debug = pressel_persist::sTakeDebugText();
  EXPECT_NE(debug.find("[ModWrite::PersistRefDMs.1] RefDM=, LinkID="), std::string::npos) << debug;
  EXPECT_NE(debug.find(", SingleLinkID=0, LinkGrpID="), std::string::npos);
  EXPECT_NE(debug.find(", oHasLinkGrp = true\r\n[ModWrite::PersistRefDMs.3]"), std::string::npos) << debug;
}

}  // namespace persist_test
