// The move of user data to the acts of a new version, a state change and the
// roads of the fill, on the PostgreSQL server reached through the SQL Server setting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "pg_environment.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "publication/publication_fixture.h"

namespace pubdb_pg_versions {
// Tests how the writer changes a database that already holds a release: user data moves to new
// acts, a suspension adds a version, and a fill that aborts leaves the row counts as they were.
// SetUp creates the schema and seeds publication 5 with release 11. CPgVersionsRun then opens the
// writer on the same database through msSetting, while mDb seeds and reads over its own
// connection. A test therefore has to commit, or drop the writer, before it reads the outcome
// through mDb.
class PgPubDbVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gpServer) GTEST_SKIP() << gsSkip;
    static int count = 0;
    const std::string database = "pubdbver" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    CDBCoreW admin;
    admin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    admin.Execute("CREATE DATABASE " + database);
    admin.Disconnect();
    mDb.Connect(gpServer->sConnection(database).c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    CreatePubDbSchema(mDb);
    mDb.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'srv')");
    mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de')");
    // Release 11 is version 1 in state 20 with main act 3; the tests below expect these numbers
    // back.
    mDb.Execute(L"INSERT INTO PubVersion (ID_PubVersion, PubID, Version, LifeCycID, Latest, PVRelID, PVMainActID) "
                L"VALUES (11, 5, 1, 20, 1, 0, 3)");
    msSetting = mDb.rSGetConnectionData().sConnection + "|" + CTestPgServer::kUser + "|" +
                sEncodeText(CTestPgServer::kPassword);
  }
  void TearDown() override { mDb.Disconnect(); }
  // Returns the values of all rows in one flat list, row after row: one row of three columns gives
  // three strings. A comparison with a single row's values thus also shows that no other row is
  // left.
  std::vector<std::wstring> Rows(const std::wstring& sql, DWORD columns) {
    std::vector<std::wstring> values;
    mDb.FillStringVector(sql, values, columns);
    return values;
  }
  CDBCoreW mDb;
  std::string msSetting;
};

class CPgVersionsRun : public CPublicationRun {
 public:
  CPgVersionsRun(eCreation kind, const std::string& setting) : CPublicationRun(kind, PUBENV_ZERAN, 0xFFFFFFFFu) {
    msDLLVersion = L"1.0.7.1";
    pCGetPubSetsNotConst()->rGetIniOutput().SetWebServer(L"srv");
    pCGetPubSetsNotConst()->rGetIniDatabase().SetSQLConn(sToWString(setting));
  }
  // Creates the writer, hands it to this run and initialises it. SetDBPublish comes before Init,
  // and the reference is good only while the run keeps that writer.
  CDBPublish& rWriter(bool rePub) {
    auto* writer = new CDBPublish(this);
    SetDBPublish(writer);
    std::wstring modelic;
    writer->Init(rePub, oIsCreaSUSPEND(), false, modelic);
    return *writer;
  }
};

TEST_F(PgPubDbVersions, UserDataMovesToTheNewActs) {
  // Each row pairs an old act with its new one: 100 becomes 200 and 101 becomes 201.
  mDb.Execute(L"INSERT INTO TmpTbl (i1, i2) VALUES (100, 200), (101, 201)");
  // The first note carries its act in ActIdTmp as well and is to move; the second has 0 there and
  // is expected to be gone afterwards.
  mDb.Execute(L"INSERT INTO Notes (ActID, ActIdTmp, PubVersionID) VALUES (100, 100, 11), (1, 0, 11)");
  mDb.Execute(L"INSERT INTO UsrStatusInfo (ActID, ActIdTmp) VALUES (100, 100)");
  mDb.Execute(L"INSERT INTO DefcyRep (ActID, ActIdTmp, PubVersID) VALUES (101, 101, 11)");
  // The reset is declared before the recorder, so it cleans the hub before the recorder registers
  // and again after the recorder has taken itself off.
  CHubReset reset;
  CRecordingListener recorder;
  CPgVersionsRun run(CREA_NEW, msSetting);
  CDBPublish& writer = run.rWriter(true);
  // 5 is the seeded publication and 20 the version ID that the moved rows must carry.
  writer.SetRunIDs(0, 5, 20);
  writer.pCGetCore()->Connect();
  writer.pCGetCore()->BeginTrans();
  writer.UpdateActIDs(true);
  // Without the commit mDb would still see the old rows, since it reads over another connection.
  writer.pCGetCore()->Commit();
  writer.DisconnectAll();
  for (const SMsgEvent& e : recorder.mvEvents) EXPECT_NE(e.eType, MSG_MAJOR) << sToString(e.sText);
  // Act 100 became 200, ActIdTmp went back to 0 and version 11 became 20.
  EXPECT_EQ(Rows(L"SELECT ActID, ActIdTmp, PubVersionID FROM Notes", 3),
            (std::vector<std::wstring>{L"200", L"0", L"20"}));
  EXPECT_EQ(Rows(L"SELECT ActID, ActIdTmp FROM UsrStatusInfo", 2), (std::vector<std::wstring>{L"200", L"0"}));
  EXPECT_EQ(Rows(L"SELECT ActID, PubVersID FROM DefcyRep", 2), (std::vector<std::wstring>{L"201", L"20"}));
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM TmpTbl"), 0u);
}

TEST_F(PgPubDbVersions, SuspendMarksTheCurrentRelease) {
  CHubReset reset;
  CPgVersionsRun run(CREA_SUSPEND, msSetting);
  CDBPublish& writer = run.rWriter(false);
  std::map<std::wstring, CTocEntryTOC*> subTocs;
  TFileHashPair hashes;
  ASSERT_TRUE(writer.oFillDB(subTocs, false, hashes, false, 30, false, {}));
  const std::wstring id = sGetStrW(writer.uGetPubVersionID());
  writer.CommitAll(nullptr);
  EXPECT_EQ(Rows(L"SELECT Latest FROM PubVersion WHERE ID_PubVersion = 11", 1), (std::vector<std::wstring>{L"-1"}));
  // The suspension is a version row of its own: it has state 30, is now the latest, points to
  // release 11 and takes over its main act 3. Release 11 itself drops to Latest -1.
  EXPECT_EQ(Rows(L"SELECT LifeCycID, Latest, PVRelID, PVMainActID FROM PubVersion WHERE ID_PubVersion = " + id, 4),
            (std::vector<std::wstring>{L"30", L"1", L"11", L"3"}));
}
TEST_F(PgPubDbVersions, RoadsOfTheFillLeaveNothingUncommitted) {
  // A new version without TOC content ends inside the fill (Critical 36672,
  // then the fill's own critical failure); the cases run one after another on the seeded release 11.
  const struct {
    // The cases build on each other and must keep their order. The first two find release 11
    // alone, the third adds draft 12 beside it, and the fourth deletes both versions and
    // publication 5.
    const char* pcCase;
    eCreation eKind;
    std::vector<const wchar_t*> vBefore;  // statements run first
    bool oRemovesOld;
    DWORD uVersions;  // the rows of PubVersion before and after the fill
  } cases[] = {
      {"re-release", CREA_NEW, {}, true, 1},
      {"draft without draft version", CREA_DRAFT, {}, false, 1},
      {"draft beside a draft", CREA_DRAFT,
       {L"UPDATE PubVersion SET PVRelID = 11",
        L"INSERT INTO PubVersion (ID_PubVersion, PubID, Version, LifeCycID, Latest, PVRelID, PVMainActID) VALUES "
        L"(12, 5, 2, 10, 1, 12, 3)"},
       true, 2},
      {"new publication", CREA_NEW, {L"DELETE FROM PubVersion", L"DELETE FROM Pub WHERE ID_Pub = 5"}, false, 0},
  };
  for (const auto& c : cases) {
    // These run before the writer is made, so that its Init already sees the changed rows.
    for (const wchar_t* statement : c.vBefore) mDb.Execute(statement);
    CHubReset reset;
    CRecordingListener recorder;
    CPgVersionsRun run(c.eKind, msSetting);
    CDBPublish& writer = run.rWriter(false);
    std::map<std::wstring, CTocEntryTOC*> subTocs;
    TFileHashPair hashes;
    // Stays 0 if the fill returns without throwing, and the comparison below then fails.
    DWORD abort = 0;
    try {
      writer.oFillDB(subTocs, false, hashes, false, 20, false, {});
    } catch (const CVXAbort& e) {
      abort = e.uGetErrID();
    }
    EXPECT_EQ(abort, DWORD{pressel_msg::kFunctionFailure}) << c.pcCase;
    EXPECT_TRUE(recorder.oHas(MSG_CRITICAL, pressel_msg::kPublicationContainsNoRelevantData)) << c.pcCase;
    EXPECT_TRUE(recorder.oHas(MSG_SUBSTEP, pressel_msg::kFillDatabaseTables)) << c.pcCase;
    // The step that removes an old version is reported just for the re-release and for the draft
    // that has a draft beside it.
    EXPECT_EQ(recorder.oHas(MSG_SUBSTEP, pressel_msg::kRemoveOldVersionPublication), c.oRemovesOld) << c.pcCase;
    // Takes the writer off the run before the rows are counted.
    run.SetDBPublish(nullptr);
    // The count must equal the one before the fill: 1 for the first two cases, 2 with draft 12,
    // and 0 once the versions are deleted.
    EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM PubVersion"), c.uVersions) << c.pcCase;
    // The condition leaves out the row with ID 1, so just publication 5 counts: 1 while it exists,
    // 0 in the last case, where the aborted fill must not leave a new one behind.
    EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Pub WHERE ID_Pub > 1"), c.uVersions == 0 ? 0u : 1u)
        << c.pcCase;
  }
}
}  // namespace pubdb_pg_versions
