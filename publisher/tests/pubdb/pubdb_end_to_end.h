// Two versions of a list publication, the writer driven in the order of the
// fill, for any database: the run, the steps of one version, the scenario and
// its checks.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "module/mod_fixture.h"
#include "persist/toc_db_props.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "publication/publication_fixture.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"
#include "tags/tag_refs.h"
#include "xml/document.h"

namespace pubdb_end_to_end {

// The database of the publication: a SQLite file, or a server reached
// through the SQL Server setting; the schema is made by the first run.
struct SEndToEndDb {
  std::string sConnect, sUser, sPassword;
  std::wstring sAccessFile, sServerSetting;
};
inline SEndToEndDb SSqliteEndToEndDb(const std::string& folder) {
  SEndToEndDb db;
  db.sConnect = "DRIVER=libsqlite3odbc.so;Database=" + folder + "/pub.db;";
  db.sAccessFile = sToWString(folder + "/pub.db");
  return db;
}

// A release run of publication "P1_de" into the database.
class CEndToEndRun : public CPublicationRun {
 public:
  CEndToEndRun(eCreation kind, const SEndToEndDb& db) : CPublicationRun(kind, PUBENV_ZERAN, 0xFFFFFFFFu) {
    msDLLVersion = L"1.0.7.1";
    mDb.Connect(db.sConnect.c_str(), db.sUser.c_str(), db.sPassword.c_str());
    if (!mDb.oTblExists(L"Pub")) {
      CreatePubDbSchema(mDb);
      mDb.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'srv')");
    }
    pCGetPubSetsNotConst()->rGetIniOutput().SetWebServer(L"SRV");
    pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(db.sAccessFile);
    pCGetPubSetsNotConst()->rGetIniDatabase().SetSQLConn(db.sServerSetting);
    for (const char* issue : mod_test::kIssueFolders) {
      std::filesystem::create_directories(mTemp / (std::string("dtd/S1000D-Schema/") + issue));
      for (const char* name : mod_test::kSchemaNames)
        Put(std::string("dtd/S1000D-Schema/") + issue + "/" + name + ".xsd", mod_test::kLaxSchema);
    }
    pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(mTemp.Wide("dtd"));
    pCGetPubSetsNotConst()->SetBaseOut(mTemp.Wide("out"));
    std::filesystem::create_directories(mTemp / "out/__Tmp");
    std::filesystem::create_directories(sToString(rsGetPathWork()) + "/XML");
    CFileHead::CleanUp();
  }
  ~CEndToEndRun() override {
    SetDBPublish(nullptr);
    mDb.Disconnect();
    CFileHead::CleanUp();
  }
  DWORD uCount(const std::wstring& query) { return mDb.uGetSingleRslt(L"SELECT count(*) FROM " + query); }

  // A parsed issue-2.3 module of the subject code and technical name.
  CMod& rModule(const std::string& subject, const std::string& techname) {
    std::string xml = mod_test::sModule23(mod_test::SModuleText{"descript", "<descript><para>x</para></descript>", ""});
    xml.replace(xml.find("<subject>00</subject>"), 21, "<subject>" + subject + "</subject>");
    xml.replace(xml.find("Tech 23"), 7, techname);
    Put("in/" + subject + ".xml", xml);
    mvHeads.push_back(std::make_unique<CFileHead>(mTemp.Wide("in/" + subject + ".xml"), pCGetPubSets()));
    EXPECT_TRUE(mvHeads.back()->oAnalyse(static_cast<CMessage::CBlock*>(nullptr)));
    mvMods.emplace_back(CMod::pCCreate(mvHeads.back().get(), nullptr, this));
    CRecordingListener listener;
    EXPECT_TRUE(CMod::oParse(mvMods.back().get())) << subject;
    if (::testing::Test::HasFailure())
      for (const SMsgEvent& e : listener.mvEvents) std::printf("  %u %s\n", e.uId, sToString(e.sText).c_str());
    return *mvMods.back();
  }
  // A container whose alternatives are the module and a module the
  // publication does not hold.
  CMod& rContainer(CMod& alternative) {
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(CONTAINER, 2.3)));
    mvMods.emplace_back(CMod::pCCreate(mvHeads.back().get(), nullptr, this));
    CMod& container = *mvMods.back();
    CXmlDocument doc = CXmlDocument::create();
    EXPECT_TRUE(doc.loadXMLUtf8(
        "<c><refdm><avee><modelic>ZZ</modelic><sdc>A</sdc><chapnum>99</chapnum><section>1</section>"
        "<subsect>0</subsect><subject>00</subject><discode>01</discode><discodev>A</discodev><incode>520</incode>"
        "<incodev>A</incodev><itemloc>A</itemloc></avee></refdm><refdm/></c>"));
    container.pAddRefDM(doc.documentElement().firstChild());
    CTagRexDM* found = container.rvGetRexDMs().back();
    container.pAddRefDM(doc.documentElement().firstChild());
    found->mpTargetMod = &alternative;
    found->miLinkState = 0;
    mvDocs.push_back(doc);
    return container;
  }

  CDBCoreW mDb;
  std::vector<std::unique_ptr<CFileHead>> mvHeads;
  std::vector<std::unique_ptr<CMod>> mvMods;
  std::vector<CXmlDocument> mvDocs;
};

// One version of the publication: the writer's set-up, the removal of the
// replaced version and the fill's steps in order, then the commit.
inline void Publish(CEndToEndRun& run, const std::vector<CMod*>& modules, bool rePub) {
  auto* writer = new CDBPublish(&run);
  run.SetDBPublish(writer);
  std::wstring modelic;
  writer->Init(rePub, false, false, modelic);
  writer->pCGetCore()->Connect();
  for (CDBCoreBaseBase* core : writer->rvGetCores()) core->BeginTrans();
  TFileHashPair hashes;
  writer->ReadPubFileHashes(hashes.first);
  if (writer->uGetMaxVersion() != 0) writer->DeleteOldVersions(rePub, rePub);
  writer->rCreateTabs();
  writer->PersistPubAndVersion(writer->uGetNewRelDate(), 20);
  CDBPublish::CallStepHook("version");
  writer->PersistApplModels(*run.pCGetDataSet());
  CTocDBProps props;
  props.muMainActID = writer->uGetMainActID();
  props.muContGrpID = writer->uGetContGrpID();
  props.muTitleTocID = writer->uGetTitleTocID();
  props.muSeq = 1;
  DWORD count = 0;
  writer->PersistModGroups(modules, hashes, props, 0, std::wstring(), true, 0, count);
  CDBPublish::CallStepHook("content");
  const std::wstring pdf = run.mTemp.Wide("work/Pub_de.pdf");
  std::filesystem::create_directories(run.mTemp / "work");
  std::ofstream(run.mTemp / "work/Pub_de.pdf", std::ios::binary) << "%PDF-1.4 " << writer->uGetMaxVersion();
  writer->PersistPdfFile(pdf, L"Release/PDF", L"Pub_de", L"pdf", hashes);
  writer->FinishVersion(rePub, false, false);
  for (CDBCoreBaseBase* core : writer->rvGetCores()) {
    core->Commit();
    core->Disconnect();
  }
}

// The count and highest row of every table the fill and the removal touch.
inline std::wstring sSnapshot(CEndToEndRun& run) {
  std::wstring text;
  const std::pair<const wchar_t*, const wchar_t*> tables[] = {
      {L"Act", L"ID_Act"},         {L"Cont", L"ID_Cont"},         {L"StatusInfo", L"ID_StatusInfo"},
      {L"PubFile", L"ID_PubFile"}, {L"PubVersion", L"ID_PubVersion"}, {L"TitleMod", L"ID_TitleMod"},
      {L"TitleChap", L"ID_TitleChap"}, {L"Act2File", L"ActID"},    {L"Act2Servlet", L"ActID"},
      {L"ExternalRef", L"ID_ExternalRef"}, {L"Notes", L"ActID"},   {L"DefcyRep", L"ActID"},
      {L"UsrStatusInfo", L"ActID"}, {L"TmpTbl", L"i1"}};
  for (const auto& [table, column] : tables)
    text += std::wstring(table) + L"=" +
            run.mDb.sGetSingleRslt(L"SELECT count(*) || '/' || coalesce(sum(" + std::wstring(column) + L"), 0) FROM " +
                                   table) +
            L" ";
  return text;
}

// The acts of the module's status rows in the version, ascending.
inline std::vector<DWORD> vActs(CEndToEndRun& run, const std::wstring& techname, DWORD version) {
  std::vector<DWORD> acts;
  CRecSet rs(run.mDb, L"SELECT ActID FROM StatusInfo WHERE TName = '" + techname + L"' AND PubVersionID = " +
                          std::to_wstring(version) + L" ORDER BY ActID");
  for (; !rs.oEOF(); rs.MoveNext()) acts.push_back(rs.uGetValue(0));
  return acts;
}

// Version 1, its users' rows, and version 2 over it.
struct SEndToEndScenario {
  explicit SEndToEndScenario(SEndToEndDb db) : mDbSpec(std::move(db)) {}
  // Version 1: A (also an alternative of the container, so shown twice), B,
  // C; the users' rows on its acts.
  void PublishFirst() {
    CEndToEndRun run(CREA_NEW, mDbSpec);
    CMod& a = run.rModule("10", "Alpha");
    CMod& b = run.rModule("20", "Beta");
    CMod& c = run.rModule("30", "Gamma");
    CMod& k = run.rContainer(a);
    Publish(run, {&a, &b, &c, &k}, false);
    const DWORD v1 = run.mDb.uGetSingleRslt(L"SELECT max(ID_PubVersion) FROM PubVersion");
    mvA1 = vActs(run, L"Alpha", v1);
    mvB1 = vActs(run, L"Beta", v1);
    mvC1 = vActs(run, L"Gamma", v1);
    ASSERT_EQ(mvA1.size(), 2u) << "shown in its chapter and in the container";
    ASSERT_EQ(mvB1.size(), 1u);
    ASSERT_EQ(mvC1.size(), 1u);
    for (DWORD act : {mvA1[0], mvA1[1], mvC1[0]})
      run.mDb.Execute(L"INSERT INTO Notes (ActID, PubVersionID) VALUES (" + std::to_wstring(act) + L", " +
                      std::to_wstring(v1) + L")");
    run.mDb.Execute(L"INSERT INTO DefcyRep (ActID, PubVersID) VALUES (" + std::to_wstring(mvB1[0]) + L", " +
                    std::to_wstring(v1) + L")");
    run.mDb.Execute(L"INSERT INTO UsrStatusInfo (ActID) VALUES (" + std::to_wstring(mvA1[0]) + L")");
    mV1 = v1;
  }
  // Version 2: A once (no container), B, D added, C dropped.
  void PublishSecond(CEndToEndRun& run, bool rePub) {
    CMod& a = run.rModule("10", "Alpha");
    CMod& b = run.rModule("20", "Beta");
    CMod& d = run.rModule("40", "Delta");
    Publish(run, {&a, &b, &d}, rePub);
  }

  SEndToEndDb mDbSpec;
  std::vector<DWORD> mvA1, mvB1, mvC1;
  DWORD mV1 = 0;
};

// Version 2 as a release: the users' rows on the new acts, nothing of
// version 1 left outside the fixed rows.
// A republication keeps the user states, on the new act too.
inline void CheckSecondRelease(SEndToEndScenario& s, bool rePub) {
  s.PublishFirst();
  if (::testing::Test::HasFatalFailure()) return;
  CEndToEndRun run(CREA_NEW, s.mDbSpec);
  CRecordingListener listener;
  s.PublishSecond(run, rePub);
  for (const SMsgEvent& e : listener.mvEvents) EXPECT_NE(e.eType, MSG_MAJOR) << sToString(e.sText);
  const DWORD v2 = run.mDb.uGetSingleRslt(L"SELECT max(ID_PubVersion) FROM PubVersion");
  ASSERT_GT(v2, s.mV1);
  const std::vector<DWORD> a2 = vActs(run, L"Alpha", v2), b2 = vActs(run, L"Beta", v2);
  ASSERT_EQ(a2.size(), 1u);
  ASSERT_EQ(b2.size(), 1u);
  // Nothing of version 1 outside the fixed rows.
  const std::wstring v1 = std::to_wstring(s.mV1);
  EXPECT_EQ(run.uCount(L"Act WHERE ID_Act > 2 AND PubVersionID = " + v1), 0u);
  EXPECT_EQ(run.uCount(L"Cont WHERE ID_Cont > 2 AND PubVersionID = " + v1), 0u);
  EXPECT_EQ(run.uCount(L"StatusInfo WHERE PubVersionID = " + v1), 0u);
  EXPECT_EQ(run.uCount(L"PubFile WHERE ID_PubFile > 4 AND PubVersionID = " + v1), 0u);
  EXPECT_EQ(run.uCount(L"ExternalRef WHERE PubVersionID = " + v1), 0u);
  EXPECT_EQ(run.uCount(L"Act WHERE ID_Act <= 2"), 2u);
  EXPECT_EQ(run.uCount(L"PubFile WHERE ID_PubFile <= 4"), 3u);
  // The old acts pair with the new act of their module, A's surplus act
  // too; the dropped module's act with none.
  std::map<std::vector<DWORD>, std::vector<DWORD>> pairs;
  for (const auto& [key, acts] : run.pCGetDBPublish()->rmGetActIDs()) pairs[acts.mvuOld] = acts.mvuNew;
  EXPECT_EQ(pairs[s.mvA1], a2);
  EXPECT_EQ(pairs[s.mvB1], b2);
  EXPECT_TRUE(pairs[s.mvC1].empty());
  EXPECT_EQ(run.uCount(L"TmpTbl"), 0u) << "emptied after the move";
  // Each note and defect report is on the new act of its module; the note
  // of the dropped module is gone with its act.
  EXPECT_EQ(run.uCount(L"Notes WHERE ActID = " + std::to_wstring(a2[0]) + L" AND ActIdTmp = 0 AND PubVersionID = " +
                       std::to_wstring(v2)),
            2u);
  EXPECT_EQ(run.uCount(L"Notes"), 2u);
  EXPECT_EQ(run.uCount(L"DefcyRep WHERE ActID = " + std::to_wstring(b2[0])), 1u);
  EXPECT_EQ(run.uCount(L"UsrStatusInfo WHERE ActID = " + std::to_wstring(a2[0])), rePub ? 1u : 0u);
  EXPECT_EQ(run.uCount(L"UsrStatusInfo"), rePub ? 1u : 0u) << "a new release removes the user states";
}

// A fill of version 2 killed at the hook after each label leaves every
// table as it was; a rerun completes.
inline void CheckKilledFill(SEndToEndScenario& s) {
  s.PublishFirst();
  if (::testing::Test::HasFatalFailure()) return;
  for (const char* label : {" 16b ", " 30  ", "content"}) {
    std::wstring before;
    {
      CEndToEndRun probe(CREA_NEW, s.mDbSpec);
      before = sSnapshot(probe);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      static std::string stop;
      stop = label;
      CDBPublish::SetStepHook([](const std::string& step) {
        if (step == stop) raise(SIGKILL);
      });
      CEndToEndRun run(CREA_NEW, s.mDbSpec);
      s.PublishSecond(run, false);
      _exit(3);  // the hook was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << label << " status " << status;
    CEndToEndRun after(CREA_NEW, s.mDbSpec);
    EXPECT_EQ(sSnapshot(after), before) << label;
  }
  CEndToEndRun run(CREA_NEW, s.mDbSpec);
  s.PublishSecond(run, false);
  EXPECT_EQ(run.uCount(L"StatusInfo WHERE TName = 'Delta'"), 1u) << "the rerun completes";
  EXPECT_EQ(run.uCount(L"StatusInfo WHERE PubVersionID = " + std::to_wstring(s.mV1)), 0u);
}

}  // namespace pubdb_end_to_end
