// A module run over a fresh SQLite publication database with its table
// set, for the persistence tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/pubdb_tables.h"
#include "module/mod_fixture.h"
#include "module/mod_types.h"
#include "persist/persist_steps.h"
#include "persist/toc_db_props.h"
#include "pressel/run.h"
#include "pubdb/pubdb_cases.h"
#include "pubdb/pubdb_schema.h"
#include "tabulo/db_core_aw.h"
#include "tags/tag_refs.h"

namespace persist_test {

// A descriptive module with the protected persistence open.
class CPersistProbe : public CModDesc {
 public:
  // Fills the two protected members directly and parses nothing; pProbe41 runs the parse
  // afterwards on the finished object.
  CPersistProbe(const CFileHead* head, CPubMainBase* run) {
    mpCFileHead = head;
    mpRun = run;
  }
  using CMod::PersistIPCLink;
  using CMod::PersistPubFile4Graphic;
  using CMod::PersistReqPers;
  using CMod::PersistSuSuSpa;
};

// The connection, the table set and the file hashes are created anew for each test, so ids and row
// counts in one test do not depend on another.
class PersistTest : public mod_test::ModTest {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so no schema or table set is created and the test body does
    // not run. TearDown still runs then, with mpFill empty.
    if (!oConnect()) GTEST_SKIP() << "no database server";
    CreatePubDbSchema(mDb);
    // Built last, because the table set works on a connected database that already has its schema.
    mpFill = std::make_unique<pressel_pubdb_cases::SPubDbFill>(mDb);
  }
  void TearDown() override {
    // The fill was built on mDb, so it goes before the connection is closed.
    mpFill.reset();
    mDb.Disconnect();
  }
  // Connects mDb to an empty database; SQLite unless a server test says otherwise.
  virtual bool oConnect() {
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + mDir.sPath("pub.db") + ";").c_str(), "", "");
    return true;
  }
  // Usable only between SetUp and TearDown, as it dereferences mpFill without a check.
  CDBTabs& rTabs() { return *mpFill->mpTabs; }
  // Flushes the buffered rows, then one number of the query.
  DWORD uQuery(const std::wstring& sql) {
    // Finishing writes out the buffered rows so that the query can see them, and starting again
    // lets the test persist more afterwards. Each query therefore also flushes, even when two of
    // them stand in one expression.
    rTabs().PersistFinish();
    rTabs().PersistStart();
    return mDb.uGetSingleRslt(sql);
  }
  std::wstring sQuery(const std::wstring& sql) {
    rTabs().PersistFinish();
    rTabs().PersistStart();
    return mDb.sGetSingleRslt(sql);
  }
  // The schema name also becomes the file name, so descript gives descript.xml. A non-default
  // infoname must be a whole element, not just its text, because it replaces the whole default
  // element.
  std::unique_ptr<CMod> pModule23(const std::string& schema, const std::string& infoname = "Info 23",
                                  const std::string& subset = "") {
    mod_test::SModuleText text{schema, "<para>x</para>", subset};
    std::string module = mod_test::sModule23(text);
    // The count 28 is the length of the searched element: 10 for the start tag, 7 for the text and
    // 11 for the end tag. It has to change together with the default text.
    if (infoname != "Info 23") module.replace(module.find("<infoname>Info 23</infoname>"), 28, infoname);
    auto parsed = pParsed(schema + ".xml", module);
    // A failed expectation does not stop the test, and the pointer is returned even when null, so
    // callers assert on it before use.
    EXPECT_TRUE(parsed != nullptr);
    return parsed;
  }

  // A parsed issue-4.1 descriptive module with the internal subset.
  std::unique_ptr<CPersistProbe> pProbe41(const std::string& subset = "") {
    mod_test::SModuleText text{"descript", "<description><para>x</para></description>", subset};
    auto module = std::make_unique<CPersistProbe>(&rHead("probe.xml", mod_test::sModule41(text)), &mRun);
    EXPECT_TRUE(CMod::oParse(module.get()));
    return module;
  }

  // Cases that run alike on SQLite and on the server.
  void CheckModuleShownTwice();
  void CheckReferenceGroups();

  CDBCoreW mDb;
  std::unique_ptr<pressel_pubdb_cases::SPubDbFill> mpFill;
  // Passed to every call that may write a file row, so the calls of one test share what it has
  // collected.
  TFileHashPair mHashes;
};

// One module object is persisted twice with different table of contents positions. Whatever
// belongs to the act or the status must then appear twice, and whatever belongs to the file once.
inline void PersistTest::CheckModuleShownTwice() {
  auto module = pModule23("descript", "<infoname></infoname>");
  ASSERT_TRUE(module);
  CTocDBProps toc;
  toc.muTitleTocID = 1;
  module->Persist(&mRun, rTabs(), toc, mHashes, 7, 1, 0);
  // Only the second call sees a chapter. The first act therefore falls back to chapter 1 and the
  // second gets 5, the last id in the list.
  toc.mvuTitleChapIDs.push_back(5);
  module->Persist(&mRun, rTabs(), toc, mHashes, 8, 1, 0);
  ASSERT_EQ(module->uGetDBActNum(), 2u);
  const std::wstring act0 = std::to_wstring(module->uGetDBActID(0)), act1 = std::to_wstring(module->uGetLastDBActID());
  const std::wstring file = std::to_wstring(module->uGetDBFileID());
  // Ids 1 to 4 are taken by rows that exist before any module is written, so a real file starts at
  // 5.
  EXPECT_GE(module->uGetDBFileID(), 5u);

  // With an empty information name the separator stays, which leaves the trailing blank and dash
  // in the title.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM TitleMod WHERE Txt = 'Tech 23 - '"), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE PFTypeID = 2 AND PFPath = 'Release/XML' AND "
                   L"PFName = 'descript' AND PFExt = 'xml' AND PFExtOrg = 'xml' AND ID_PubFile = " + file),
            1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE ID_PubFile > 4"), 1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE FrameID = 4 AND PubFileID = " + file), 2u);
  EXPECT_EQ(uQuery(L"SELECT TitleChapID FROM Act WHERE ID_Act = " + act0), 1u);
  EXPECT_EQ(uQuery(L"SELECT TitleChapID FROM Act WHERE ID_Act = " + act1), 5u);
  // A module act heads its own groups: the module, figure and history group ids all equal its own
  // id.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE ActType = 1 AND Cntxt = 1 AND TitleSubType = 1 AND "
                   L"ModGrpID = ID_Act AND FigGrpID = ID_Act AND HistGrpID = ID_Act AND ID_Act = " + act1),
            1u);
  // Status: issue 2.3 (not issue one), 11-part code; the latest row's id is kept.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM StatusInfo WHERE SITypeID = 4 AND TocActID = 7 AND ActID = " + act0), 1u);
  // The module holds one status id, so the second call replaces the id of the first.
  EXPECT_EQ(uQuery(L"SELECT ID_StatusInfo FROM StatusInfo WHERE TocActID = 8"), module->uGetDBSIID());
  EXPECT_EQ(sQuery(L"SELECT MCode FROM StatusInfo WHERE TocActID = 8"), L"AJ-A-32-10-00-01A-520A-A");
  EXPECT_EQ(sQuery(L"SELECT DMC04 FROM StatusInfo WHERE TocActID = 8"), L"0");
  EXPECT_EQ(sQuery(L"SELECT Lang || Country FROM StatusInfo WHERE TocActID = 8"), L"enUS");

  // Each pending servlet row is written once, with the first call's ids.
  module->PersistAct2Conts(rTabs().mCAct2Servlet, 3, 40);
  // The first call has used up the pending entries, one for each of the two acts. This one finds
  // none, so the total stays 2 and no row carries group 4 or selection 41.
  module->PersistAct2Conts(rTabs().mCAct2Servlet, 4, 41);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2Servlet WHERE ActID IN (" + act0 + L"," + act1 + L")"), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2Servlet WHERE GrpID = 3 AND Sel = '40'"), 2u);
}

inline void PersistTest::CheckReferenceGroups() {
  auto source = pModule23("descript");
  auto target = pModule23("proced");
  ASSERT_TRUE(source && target);
  CTocDBProps toc;
  source->Persist(&mRun, rTabs(), toc, mHashes, 1, 1, 0);
  // Persisting the target twice gives it two acts, and that turns one reference into two links
  // joined by a group. The source has one act and so gets one File2DMLink row.
  target->Persist(&mRun, rTabs(), toc, mHashes, 1, 1, 0);
  target->Persist(&mRun, rTabs(), toc, mHashes, 1, 1, 0);
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXMLUtf8("<refdm/>"));
  CTagRexDM a(source.get(), doc.documentElement(), false), b(source.get(), doc.documentElement(), false);
  for (CTagRexDM* r : {&a, &b}) {
    // State 0 together with a target module marks a reference that can be resolved inside the
    // publication.
    r->miLinkState = 0;
    r->mpTargetMod = target.get();
  }
  CMod::TExternalRefs refs;
  // The result is dropped on purpose, so that text gathered by the earlier calls is not searched
  // below.
  pressel_persist::sTakeDebugText();
  source->PersistREFDMsOf(&mRun, rTabs(), refs, {&a, &b});
  // Two target acts: two links in one group; one File2DMLink row for the one source act.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link WHERE RefType = 20 AND RefTitle = 'Tech 23 - Info 23'"), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM LinkGrp"), 2u);
  // With several targets the row names the group and leaves LinkID at 0; a single target would be
  // linked directly.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2DMLink WHERE LinkID = 0 AND LinkGrpID > 0 AND ContextTag IS NULL "
                   L"AND ExternalRefID IS NULL AND ActID = " + std::to_wstring(source->uGetLastDBActID())),
            1u);
  // Both references share source and target. The first one takes the ids of the two links, and the
  // second writes nothing and stays empty.
  EXPECT_EQ(a.msetuDBIds.size(), 2u);
  EXPECT_TRUE(b.msetuDBIds.empty());
  const std::string debug = pressel_persist::sTakeDebugText();
  EXPECT_NE(debug.find("[ModWrite::PersistRefDMs.1] RefDM=, LinkID="), std::string::npos) << debug;
  EXPECT_NE(debug.find(", SingleLinkID=0, LinkGrpID="), std::string::npos);
  EXPECT_NE(debug.find(", oHasLinkGrp = true\r\n[ModWrite::PersistRefDMs.3]"), std::string::npos) << debug;
}

}  // namespace persist_test
