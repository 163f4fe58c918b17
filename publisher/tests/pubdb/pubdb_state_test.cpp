// The writer's set-up on a SQLite publication database: the state of the
// publication, latest markers, server name and environment, model, the
// checks of runs that need an earlier version, and the dates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <algorithm>
#include <functional>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "pubdb/pubdb_scripts.h"
#include "publication/publication_fixture.h"
#include "system/loopback_server.h"
#include "tabulo/compaction_need.h"

namespace pubdb_state_tests {
// A run over a SQLite file "pub.db" with the schema, as its Access setting.
class CPubDbStateRun : public CPublicationRun {
 public:
  // The base class has already made the temporary folder when the file path is built. The inserted
  // server name and the web server setting differ only in case, which the set-up accepts. The
  // writer opens the database by the path in the settings, so mDb is a second connection with
  // which the tests prepare and inspect the data.
  CPubDbStateRun(eCreation kind, DWORD flags) : CPublicationRun(kind, PUBENV_ZERAN, flags) {
    msDLLVersion = L"1.0.7.1";
    msFile = mTemp / "pub.db";
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + msFile + ";").c_str(), "", "");
    CreatePubDbSchema(mDb);
    mDb.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'srv')");
    pCGetPubSetsNotConst()->rGetIniOutput().SetWebServer(L"SRV");
    pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(sToWString(msFile));
  }
  // Closes the connection while the members and the base with its folder still exist. A second
  // disconnect after one made by a test must stay harmless, as the compaction test closes mDb
  // early.
  ~CPubDbStateRun() override { mDb.Disconnect(); }
  // Tests set the flag before the set-up, because the set-up decides there whether the writer gets
  // a second connection that writes scripts.
  bool oIsCreatePackages() const override { return mbPackages; }
  // The scripts of a package run end up in the folder work/ISAM below this path, inside the
  // temporary folder, so they vanish with the run.
  const std::wstring& rsGetPathWork() override { return msWork; }
  bool mbPackages = false;
  std::wstring msWork = mTemp.Wide("work");
  std::string msFile;
  CDBCoreW mDb;
};

// Plain copies of what the set-up found, so they can be compared after the run and its writer are
// gone. Zero stands for not found, and for no abort in uAbortID.
struct SStateResult {
  DWORD uPubID = 0, uPrevID = 0, uOtherID = 0, uLifeCycle = 0, uModelID = 0, uEnv = 0, uMaxVersion = 0;
  bool o1000 = false;
  DWORD uAbortID = 0;  // the critical message that ended the set-up
  std::vector<DWORD> vErrors;
};

// Runs one set-up from start to end in a world of its own. The preparation comes after the schema
// and before the writer, so it can change rows and settings that the set-up will read. With the
// default flags all bits are set.
SStateResult RunInit(const std::function<void(CPubDbStateRun&)>& prepare, eCreation kind = CREA_NEW,
                     DWORD flags = 0xFFFFFFFFu, bool rePub = false, bool suspendAll = false) {
  CHubReset reset;
  CRecordingListener recorder;
  CPubDbStateRun run(kind, flags);
  prepare(run);
  auto* writer = new CDBPublish(&run);
  // The run takes the writer here; nothing in these tests deletes it afterwards.
  run.SetDBPublish(writer);
  SStateResult result;
  std::wstring modelic;
  // A critical message ends the set-up with an exception. It is caught so that the writer's state
  // at that moment can still be read below.
  try {
    writer->Init(rePub, suspendAll, false, modelic);
  } catch (const CVXAbort& e) {
    result.uAbortID = e.uGetErrID();
  }
  result.uPubID = writer->uGetPubID();
  // Without an earlier version the pointer is null and the fields keep their zeros, which is what
  // the cases with an abort expect.
  if (const SPubVersionRec* prev = writer->pCGetPrevVersion()) {
    result.uPrevID = prev->muPubVersionID;
    result.uLifeCycle = prev->muLifeCycID;
    result.o1000 = prev->mo1000;
    if (prev->mpCOther) result.uOtherID = prev->mpCOther->muPubVersionID;
  }
  result.uModelID = writer->uGetModelID();
  result.uEnv = writer->eGetServerEnv();
  result.uMaxVersion = writer->uGetMaxVersion();
  for (const SMsgEvent& e : recorder.mvEvents)
    if (e.eType == MSG_ERROR) result.vErrors.push_back(e.uId);
  return result;
}

// The path P1_de is the one the run looks for, so the set-up takes publication 5 as its own. The
// values are pasted in as they stand and must follow the column order: id, publication, version,
// life cycle, latest mark, release day, model.
void PubDbVersions(CPubDbStateRun& run, const std::wstring& values) {
  run.mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de')");
  run.mDb.Execute(L"INSERT INTO PubVersion (ID_PubVersion, PubID, Version, LifeCycID, Latest, RelDate, ModelID) "
                  L"VALUES " + values);
}

// A writer of the run after its set-up.
CDBPublish& rPubDbInit(CPubDbStateRun& run, bool rePub = false) {
  // Unlike RunInit this does not catch an abort, so a set-up that ends early fails the test. The
  // reference stays valid as long as the run.
  auto* writer = new CDBPublish(&run);
  run.SetDBPublish(writer);
  std::wstring modelic;
  writer->Init(rePub, false, false, modelic);
  return *writer;
}

// Shows which row becomes the previous version. One latest row is taken as it is. With a released
// and a draft row the released one is the previous version and the draft hangs on it as the other,
// in whatever order the rows come.
TEST(PubDbState, LatestMarkersAndPublications) {
  const struct {
    const char* pcCase;
    std::wstring sVersions;  // empty: no publication row
    DWORD uPubID, uPrevID, uOtherID, uLifeCycle, uAbort;
    std::vector<DWORD> vErrors;
  } cases[] = {
      {"new publication", L"", 0, 0, 0, 0, 0, {}},
      {"one latest", L"(11, 5, 1, 20, 1, 45000, 0)", 5, 11, 0, 20, 0, {}},
      {"released and draft", L"(11, 5, 1, 20, 1, 45000, 0), (12, 5, 2, 10, 1, 45001, 0)", 5, 11, 12, 20, 0, {}},
      {"draft first", L"(12, 5, 2, 1010, 1, 45001, 0), (11, 5, 1, 20, 1, 45000, 0)", 5, 11, 12, 20, 0, {}},
      {"two released", L"(11, 5, 1, 20, 1, 0, 0), (12, 5, 2, 20, 1, 0, 0)", 5, 0, 0, 0, 36388, {36387}},
      {"three latest", L"(11, 5, 1, 20, 1, 0, 0), (12, 5, 2, 10, 1, 0, 0), (13, 5, 3, 20, 1, 0, 0)", 5, 0, 0, 0,
       36388, {36386}},
      {"marker only", L"(11, 5, 1, 50, 0, 0, 0)", 5, 11, 0, 50, 0, {}},
      {"no latest", L"(11, 5, 1, 20, 0, 0, 0), (12, 5, 2, 20, 0, 0, 0)", 5, 0, 0, 0, 36388, {36427}},
      {"suspended numbering", L"(11, 5, 1, 1030, 1, 0, 0)", 5, 11, 0, 30, 0, {}},
  };
  for (const auto& c : cases) {
    // The case without versions inserts no publication row either, so the set-up sees only what
    // the schema contains.
    const SStateResult r = RunInit([&](CPubDbStateRun& run) {
      if (!c.sVersions.empty()) PubDbVersions(run, c.sVersions);
    });
    EXPECT_EQ(r.uPubID, c.uPubID) << c.pcCase;
    EXPECT_EQ(r.uPrevID, c.uPrevID) << c.pcCase;
    EXPECT_EQ(r.uOtherID, c.uOtherID) << c.pcCase;
    EXPECT_EQ(r.uLifeCycle, c.uLifeCycle) << c.pcCase;
    EXPECT_EQ(r.uAbortID, c.uAbort) << c.pcCase;
    EXPECT_EQ(r.vErrors, c.vErrors) << c.pcCase;
  }
  // A life cycle above 1000 is stored as two facts: 1030 is read as life cycle 30 and the mark
  // mo1000.
  const SStateResult thousand = RunInit([](CPubDbStateRun& run) { PubDbVersions(run, L"(11, 5, 1, 1030, 1, 0, 0)"); });
  EXPECT_TRUE(thousand.o1000);

  // A publication row without versions is removed; the run goes on as new.
  CHubReset reset;
  CRecordingListener recorder;
  CPubDbStateRun run(CREA_NEW, 0xFFFFFFFFu);
  // A publication that has a row in Pub but none in PubVersion. The set-up must report it, delete
  // the row and return id 0, so that the fill creates the publication anew.
  run.mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de')");
  EXPECT_EQ(rPubDbInit(run).uGetPubID(), 0u);
  EXPECT_EQ(run.mDb.uGetSingleRslt(L"SELECT count(*) FROM Pub WHERE ID_Pub = 5"), 0u);
  bool cleaned = false;
  for (const SMsgEvent& e : recorder.mvEvents)
    cleaned |= e.eType == MSG_ERROR && e.sText == L"Publication without data will be cleaned: PubID = 5";
  EXPECT_TRUE(cleaned);
  // Placeholder publication 1 with the path: new, its id kept.
  const SStateResult placeholder =
      RunInit([](CPubDbStateRun& r) { r.mDb.Execute(L"UPDATE Pub SET PubInstPath = 'P1_de' WHERE ID_Pub = 1"); });
  // Here the row is not removed, although it has no versions: id 1 is kept and only the previous
  // version is missing.
  EXPECT_EQ(placeholder.uPubID, 1u);
  EXPECT_EQ(placeholder.uPrevID, 0u);
}

// Each case changes one thing in the database, the environment or the flags and checks what the
// set-up makes of it. The variable of the process is cleared around every case.
TEST(PubDbState, ServerNameEnvironmentModelAndVersion) {
  struct SCase {
    const char* pcCase;
    std::function<void(CPubDbStateRun&)> fPrepare;
    const char* pcVariable;  // ZADAZ_IETD_SERVERENV, null: unset
    DWORD uFlags, uEnv, uModelID, uAbort;
    std::vector<DWORD> vErrors;
  };
  // Returns a preparation that stores the given environment. The pointer is captured as it is,
  // which is fine for the string literals passed here, as they live until the program ends.
  const auto conf = [](const wchar_t* env) {
    return [env](CPubDbStateRun& r) {
      r.mDb.Execute(std::wstring(L"INSERT INTO AppConf (Prop, Val) VALUES ('ServerEnv', '") + env + L"')");
    };
  };
  // The variable wins over the database, so dev gives 4 although prod is stored. The text is
  // compared with its case, so Prod is unknown and gives 0. With the flags 0x7 the result is 3
  // whatever is stored. Of two models with the same name the one with the higher id, 9, is used.
  // Another server name ends the set-up, another database version only reports an error.
  const SCase cases[] = {
      {"stage", conf(L"stage"), nullptr, 0xFFFFFFFFu, 2, 0, 0, {}},
      {"variable over prod", conf(L"prod"), "dev", 0xFFFFFFFFu, 4, 0, 0, {}},
      {"unknown text", conf(L"Prod"), nullptr, 0xFFFFFFFFu, 0, 0, 0, {}},
      {"unit-test run", conf(L"prod"), nullptr, 0x7u, 3, 0, 0, {}},
      {"server differs",
       [](CPubDbStateRun& r) { r.mDb.Execute(L"UPDATE AppInfo SET Val = 'other' WHERE Prop = 'AppServerName'"); },
       nullptr, 0xFFFFFFFFu, 0, 0, 36358, {}},
      {"model twice",
       [](CPubDbStateRun& r) {
         r.mDb.Execute(L"INSERT INTO Model (ID_Model, Modelic) VALUES (3, 'BIKE'), (9, 'BIKE'), (4, 'CAR')");
         r.pCGetPubSetsNotConst()->rGetIniTOC().SetMIRoot(L"BIKE");
       },
       nullptr, 0xFFFFFFFFu, 0, 9, 0, {}},
      {"database version differs",
       [](CPubDbStateRun& r) { r.mDb.Execute(L"UPDATE AppInfo SET Val = '1.1' WHERE Prop = 'DBVersion'"); }, nullptr,
       0xFFFFFFFFu, 0, 0, 0, {36514}},
  };
  for (const SCase& c : cases) {
    // A null pointer means the variable must really be absent; a value from the surroundings of
    // the test would otherwise win over the database.
    if (c.pcVariable)
      setenv("ZADAZ_IETD_SERVERENV", c.pcVariable, 1);
    else
      unsetenv("ZADAZ_IETD_SERVERENV");
    const SStateResult r = RunInit(c.fPrepare, CREA_NEW, c.uFlags);
    // Cleared before the checks, so that neither the next case nor another test inherits it.
    unsetenv("ZADAZ_IETD_SERVERENV");
    EXPECT_EQ(r.uEnv, c.uEnv) << c.pcCase;
    EXPECT_EQ(r.uModelID, c.uModelID) << c.pcCase;
    EXPECT_EQ(r.uAbortID, c.uAbort) << c.pcCase;
    EXPECT_EQ(r.vErrors, c.vErrors) << c.pcCase;
  }
}

TEST(PubDbState, InitChecksAndDates) {
  // Release dates are day numbers. The seconds since the Unix epoch divided by 86400 give whole
  // days, and 25569 is the number of the epoch's own day on this scale.
  const DWORD today = static_cast<DWORD>(std::time(nullptr) / 86400 + 25569);
  const auto released = [](CPubDbStateRun& r) { PubDbVersions(r, L"(11, 5, 1, 20, 1, 45000, 0)"); };
  const auto none = [](CPubDbStateRun&) {};
  // The first two cases fail on the settings, before any publication is looked for. The next three
  // ask for something that needs an earlier version, and each has its own message. The last two
  // must pass.
  const struct {
    const char* pcCase;
    std::function<void(CPubDbStateRun&)> fPrepare;
    eCreation eKind;
    bool oRePub, oSuspendAll;
    DWORD uAbort;
  } cases[] = {
      {"no settings", [](CPubDbStateRun& r) { r.pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(L""); },
       CREA_NEW, false, false, 36176},
      {"missing file",
       [](CPubDbStateRun& r) { r.pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(r.mTemp.Wide("none.db")); },
       CREA_NEW, false, false, 36816},
      {"republication without publication", none, CREA_NEW, true, false, 36224},
      {"suspend without publication", none, CREA_SUSPEND, false, true, 36423},
      {"resume without publication", none, CREA_RESUME, false, false, 36424},
      {"first publication", none, CREA_NEW, false, false, 0},
      {"republication", released, CREA_NEW, true, false, 0},
  };
  // Written out instead of using RunInit, because the dates and connections are read from the
  // writer after the set-up.
  for (const auto& c : cases) {
    CHubReset reset;
    CPubDbStateRun run(c.eKind, 0xFFFFFFFFu);
    c.fPrepare(run);
    auto* writer = new CDBPublish(&run);
    run.SetDBPublish(writer);
    std::wstring modelic;
    DWORD abort = 0;
    try {
      writer->Init(c.oRePub, c.oSuspendAll, false, modelic);
    } catch (const CVXAbort& e) {
      abort = e.uGetErrID();
    }
    EXPECT_EQ(abort, c.uAbort) << c.pcCase;
    // After an abort the dates were not settled, so there is nothing to compare.
    if (abort) continue;
    // A republication keeps the release day of the version it replaces, 45000 from the prepared
    // row; a normal run gets the current day.
    EXPECT_EQ(writer->uGetNewRelDate(), c.oRePub ? 45000u : today) << c.pcCase;
    EXPECT_EQ(writer->uGetSuspDate(), 0u) << c.pcCase;
    EXPECT_EQ(writer->rvGetCores().size(), 1u) << "no packages: one connection";
  }
}
// With packages the writer has two connections, the database and the text tables, and a statement
// sent to all of them is both executed and written to a script.
TEST(PubDbState, PackageRunStatementsHashesAndTheSinglePublication) {
  CHubReset reset;
  CPubDbStateRun run(CREA_NEW, 0xFFFFFFFFu);
  // Must be set before the set-up, which creates the connections.
  run.mbPackages = true;
  PubDbVersions(run, L"(11, 5, 1, 20, 1, 45000, 0), (12, 5, 2, 10, 1, 45001, 0)");
  run.mDb.Execute(L"UPDATE PubVersion SET PubTitle = 'Old title' WHERE ID_PubVersion = 12");
  // Rows 20 and 21 have the same path and differ only in the hash, row 22 belongs to the draft
  // version 12, and row 23 has neither folder nor extension, so its key is just Log.
  run.mDb.Execute(L"INSERT INTO PubFile (ID_PubFile, PubID, PubVersionID, PFPath, PFName, PFExt, HashMD5) VALUES "
                  L"(20, 5, 11, 'XML/a', 'DM-A', 'xml', 'h1'), (21, 5, 11, 'XML/a', 'DM-A', 'xml', 'h2'), "
                  L"(22, 5, 12, 'XML', 'DM-D', 'xml', 'draft'), (23, 5, 11, '', 'Log', '', 'h3')");
  CDBPublish* writer = &rPubDbInit(run);
  ASSERT_EQ(writer->rvGetCores().size(), 2u);
  EXPECT_EQ(writer->rvGetListeners().size(), 2u);
  EXPECT_EQ(writer->rvGetCores()[1]->eGetDBType(), eDBTypeTextTables);
  EXPECT_EQ(writer->uGetMaxIDPubVersion(), 1u);

  writer->pCGetCore()->Connect();
  TFileHashMap hashes;
  writer->ReadPubFileHashes(hashes);
  EXPECT_EQ(hashes, (TFileHashMap{{L"XML\\a\\DM-A.xml", L"h1"}, {L"Log", L"h3"}}))
      << "the draft's files are not earlier versions; the first row of a name wins";
  SSinglePubInfo info;
  ReadSinglePubInfo(*writer, info);
  // The schema's placeholder publication is not counted, or the result would be 2 here.
  EXPECT_EQ(info.uCount, 1u);
  EXPECT_EQ(info.sInstPath, L"P1_de");
  EXPECT_EQ(info.sTitle, L"Old title") << "the newest version row";
  run.mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (6, 'P2_de')");
  ReadSinglePubInfo(*writer, info);
  EXPECT_EQ(info.uCount, 2u);
  // The same structure is passed again. With two publications there is no single one to describe,
  // so the path of the first call must be cleared.
  EXPECT_EQ(info.sInstPath, L"");

  writer->ExecuteAll(StmtPost, L"UPDATE Pub SET PubProgress = 7 WHERE ID_Pub = 5");
  EXPECT_EQ(run.mDb.uGetSingleRslt(L"SELECT PubProgress FROM Pub WHERE ID_Pub = 5"), 7u);
  // The script has to be closed before it is read, as its last bytes may still be in a buffer.
  writer->CloseAll();
  writer->DisconnectAll();
  std::ifstream script(run.mTemp / "work/ISAM/StmtPost.sql", std::ios::binary);
  std::stringstream bytes;
  bytes << script.rdbuf();
  // The file starts with a two-byte mark and uses two bytes for each character. The statement has
  // 47 characters and a line end, so the size is 2 + 2 * 48 = 98 bytes.
  EXPECT_EQ(bytes.str().size(), 2u + 2u * (std::wstring(L"UPDATE Pub SET PubProgress = 7 WHERE ID_Pub = 5").size() + 1));
  writer->ReleaseFillState();
  EXPECT_TRUE(writer->rvGetListeners().empty());
}
// Runs the set-up and the fill on a prepared database; the critical
// message that ended the fill (0 when none).
DWORD uPubDbFill(CPubDbStateRun& run, CDBPublish*& writer, bool rePub = false) {
  // The writer is handed back through the reference before the fill starts, so the caller can ask
  // it for the new ids even after an abort.
  writer = &rPubDbInit(run, rePub);
  writer->pCGetCore()->Connect();
  // The tables must be created before the fill, which adds its rows to them.
  writer->rCreateTabs();
  TFileHashPair hashes;
  try {
    writer->FillVersion(hashes, false, rePub, 20, false, {}, false);
  } catch (const CVXAbort& e) {
    // The rows written before the abort stay in the database, and they are what the test then
    // checks.
    return e.uGetErrID();
  }
  return 0;
}

// The fill is stopped early because there is no content, which leaves just the rows it writes
// first: publication, version, main act and what hangs on it.
TEST(PubDbFill, PublicationVersionAndRootRows) {
  const struct {
    const char* pcCase;
    eCreation eKind;
    std::wstring sVersions;
    DWORD uVersion, uVersionPrev;
    bool oFirst;
  } cases[] = {
      {"first publication", CREA_NEW, L"", 1, 0, true},
      {"after release 3 and draft 4", CREA_NEW, L"(13, 5, 3, 20, 1, 0, 0), (14, 5, 4, 10, 1, 0, 0)", 5, 3, false},
      {"draft run", CREA_DRAFT, L"(13, 5, 3, 20, 1, 0, 0)", 4, 0, true},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener recorder;
    CPubDbStateRun run(c.eKind, 0xFFFFFFFFu);
    if (!c.sVersions.empty()) PubDbVersions(run, c.sVersions);
    CDBPublish* writer = nullptr;
    EXPECT_EQ(uPubDbFill(run, writer), 36672u) << c.pcCase << ": no content yet";
    CDBCoreW& db = run.mDb;
    const std::wstring pubId = sGetStrW(writer->uGetPubID()), versId = sGetStrW(writer->uGetPubVersionID());
    // A new publication gets id 2, because 1 is taken by the placeholder of the schema.
    EXPECT_EQ(writer->uGetPubID(), c.sVersions.empty() ? 2u : 5u) << c.pcCase;
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Pub WHERE PubProgress = 100 AND PubInstPath = 'P1_de'"),
              c.sVersions.empty() ? 1u : 0u)
        << c.pcCase << ": an existing publication gets no second row";
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT Version FROM PubVersion WHERE ID_PubVersion = " + versId), c.uVersion)
        << c.pcCase;
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT VersionPrev FROM PubVersion WHERE ID_PubVersion = " + versId),
              c.uVersionPrev)
        << c.pcCase;
    // The version refers to itself as its release. Its main act is still null: it is set by a
    // later update in FinishVersion, which this fill does not reach.
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM PubVersion WHERE Latest = 1 AND LifeCycID = 20 AND "
                                L"PVRelID = ID_PubVersion AND PVMainActID IS NULL AND ID_PubVersion = " + versId),
              1u)
        << c.pcCase;
    const std::wstring act = sGetStrW(writer->uGetMainActID());
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Act WHERE ActType = 7 AND TitleChapID = 1 AND TitleTocID = " +
                                sGetStrW(writer->uGetTitleTocID()) + L" AND ID_Act = " + act),
              1u);
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Act2File WHERE FrameID = 4 AND PubFileID = 4 AND ActID = " + act),
              1u);
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Act2Servlet WHERE GrpID = " +
                                sGetStrW(writer->uGetContGrpID()) + L" AND ActID = " + act),
              1u);
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Cont WHERE LayoutID = 8 AND ViewID = 4 AND ParentContID IS NULL "
                                L"AND ContGrpID = " + sGetStrW(writer->uGetContGrpID())),
              1u);
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM StatusInfo WHERE PubFileID = 2 AND ActID = " + act), 1u);
    // Both id messages are expected where no previous version number was recorded, which includes
    // the draft run on an existing publication.
    EXPECT_EQ(recorder.oHas(MSG_INFO, pressel_msg::kDBPubID) && recorder.oHas(MSG_INFO, pressel_msg::kDBPubVers), c.oFirst) << c.pcCase;
  }
}

// Goes past the content by calling the two outer steps directly, first the rows of publication and
// version, then the closing statements, and compares database and scripts.
TEST(PubDbFill, FinalStatementsAndTheExistingPublicationsScript) {
  CHubReset reset;
  CPubDbStateRun run(CREA_NEW, 0xFFFFFFFFu);
  run.mbPackages = true;
  // Version 13 is the latest release, 14 a draft that is also marked latest, and 15 a marker row
  // with life cycle 50 that the closing statements must delete.
  PubDbVersions(run, L"(13, 5, 3, 20, 1, 0, 0), (14, 5, 4, 10, 1, 0, 0), (15, 5, 2, 50, 0, 0, 0)");
  // The latest mark is removed by PVRelID, so the old rows need one; without it the update for
  // release 13 would match nothing.
  run.mDb.Execute(L"UPDATE PubVersion SET PVRelID = ID_PubVersion");
  CDBPublish* writer = &rPubDbInit(run);
  writer->pCGetCore()->Connect();
  writer->rCreateTabs();
  writer->PersistPubAndVersion(45000, 20);
  writer->FinishVersion(false, false, false);
  // Comes before the database and script checks, so that everything written so far has reached the
  // files.
  writer->CloseAll();
  const std::wstring versId = sGetStrW(writer->uGetPubVersionID());
  CDBCoreW& db = run.mDb;
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT PVMainActID FROM PubVersion WHERE ID_PubVersion = " + versId),
            writer->uGetMainActID());
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM PubVersion WHERE Latest = 1"), 1u) << "only the new version";
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM PubVersion WHERE LifeCycID = 50"), 0u);
  // MaxIDs holds the next free id, one above the last one used, so the next run does not use an id
  // twice.
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT Val FROM MaxIDs WHERE TblName = 'PubVersion'"), writer->uGetPubVersionID() + 1);

  // Turns a script back into text. It skips the two-byte mark and joins two bytes per character,
  // the low one first: 0x55 and 0x00 give U. The casts to unsigned char keep bytes above 0x7F from
  // turning negative, and the loop condition leaves out an odd last byte. A missing file gives an
  // empty text.
  auto lines = [&](const char* file) {
    std::ifstream in(run.mTemp / (std::string("work/ISAM/") + file), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::wstring text;
    const std::string raw = bytes.str();
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2)
      text += static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8));
    return text;
  };
  // The order is part of the check: first the main act of the new version, then the mark of the
  // old release, last the marker rows.
  EXPECT_EQ(lines("StmtPost.sql"), L"UPDATE PubVersion SET PVMainActID = " + sGetStrW(writer->uGetMainActID()) +
                                       L" WHERE ID_PubVersion = " + versId +
                                       L"\nUPDATE PubVersion SET Latest = NULL WHERE PVRelID = 13\n"
                                       L"DELETE FROM PubVersion WHERE PubID = 5 AND LifeCycID = 50\n");
  const std::wstring pubScript = lines("PubID.sql");
  // The script for the publication row is written although publication 5 already exists in the
  // main database, where no insert may happen. The one line end shows that it holds a single
  // statement.
  EXPECT_EQ(pubScript.rfind(L"INSERT INTO Pub (ID_Pub,ModelID,PMIssuer,PMNumber,PMVolume,Lang,PubInstPath,PubProgress,"
                            L"LangID) VALUES (5,",
                            0),
            0u)
      << sToString(pubScript);
  EXPECT_EQ(std::count(pubScript.begin(), pubScript.end(), L'\n'), 1);
  // The two rows are the schema's placeholder and publication 5.
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Pub"), 2u) << "no second row for the existing publication";
}
TEST(PubDbFill, CommitAllCommitsEveryConnection) {
  CHubReset reset;
  CRecordingListener recorder;
  // All flags except 0x40, the one that allows compacting at the end of a commit.
  CPubDbStateRun run(CREA_NEW, 0xFFFFFFFFu & ~0x40u);
  CDBPublish& writer = rPubDbInit(run);
  writer.pCGetCore()->Connect();
  // Each connection needs an open transaction for CommitAll to close.
  for (CDBCoreBaseBase* core : writer.rvGetCores()) core->BeginTrans();
  writer.ExecuteAll(StmtPost, L"UPDATE Pub SET PubProgress = 9 WHERE ID_Pub = 1");
  writer.CommitAll(nullptr);
  // Read through the separate connection of the run, which sees the value only once the writer's
  // transaction has been committed.
  EXPECT_EQ(run.mDb.uGetSingleRslt(L"SELECT PubProgress FROM Pub WHERE ID_Pub = 1"), 9u);
  EXPECT_TRUE(recorder.oHas(MSG_STEP, pressel_msg::kActivatePublicationDatabase));
  EXPECT_TRUE(recorder.oHas(MSG_SUBSTEP, pressel_msg::kCommitDatabase));
  EXPECT_FALSE(recorder.oHas(MSG_SUBSTEP, pressel_msg::kCompactDatabase)) << "no compacting without flag 0x40";
}

TEST(PubDbFill, CommitAllCompactsOnlyAFileWithFreePagesEnough) {
  // Ten of 400 rows free too few pages, 390 free nearly all of the table's. A setting of 0
  // compacts even when nothing was deleted, and 101 percent can never be reached, not even with
  // all rows gone.
  const struct {
    const char* pcCase;
    int iDeleted;           // of 400 rows in a table beside the schema
    DWORD uPercent;         // the setting CompactFreePercent
    bool oCompacted;
  } cases[] = {
      {"few free pages", 10, CIniDatabase::kDefaultCompactFreePercent, false},
      {"most pages free", 390, CIniDatabase::kDefaultCompactFreePercent, true},
      {"every run", 0, 0, true},
      {"never", 400, 101, false},
  };
  // A proxy from the surroundings could catch the requests meant for the loopback server, and the
  // count below would be wrong.
  for (const char* proxy : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(proxy);
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener recorder;
    CPubDbStateRun run(CREA_NEW, 0xFFFFFFFFu);
    CLoopbackServer viewer(
        [](const std::string&) { return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "OK"), 0, 0}; });
    const std::string url = viewer.sUrl("");
    // Cuts the port out of the address. The search for the slash starts at 8 to get past the two
    // behind the scheme; the port lies between the last colon and that slash, so a colon at 16 and
    // a slash at 21 give the four characters from 17 on.
    const std::string port = url.substr(url.rfind(':') + 1, url.find('/', 8) - url.rfind(':') - 1);
    CPubSettings& settings = *run.pCGetPubSetsNotConst();
    settings.rGetIniDatabase().SetCompactFreePercent(c.uPercent);
    run.mDb.Execute(L"CREATE TABLE Filler (Id INT, S VARCHAR(2000))");
    // One transaction around the 400 inserts saves SQLite a write to disk for every single row.
    run.mDb.BeginTrans();
    for (int i = 0; i < 400; ++i)
      run.mDb.Execute(L"INSERT INTO Filler VALUES (" + std::to_wstring(i) + L", '" + std::wstring(1500, L'x') + L"')");
    run.mDb.Commit();
    // The ids start at 0, so the comparison deletes exactly iDeleted rows, and none for 0. The
    // pages they filled stay in the file as free pages.
    run.mDb.Execute(L"DELETE FROM Filler WHERE Id < " + std::to_wstring(c.iDeleted));
    // The run's own connection must be gone before the commit, since SQLite cannot rebuild a file
    // that another connection is using.
    run.mDb.Disconnect();
    SDatabasePages before;
    ASSERT_TRUE(oReadDatabasePages(run.msFile, before)) << c.pcCase;
    CDBPublish& writer = rPubDbInit(run);
    // The viewer answers from here on: its requests are those of the commit.
    settings.rGetIniOutput().SetWebServer(L"127.0.0.1");
    settings.rGetIniOutput().SetWebPort(sToWString(port));
    writer.pCGetCore()->Connect();
    for (CDBCoreBaseBase* core : writer.rvGetCores()) core->BeginTrans();
    writer.ExecuteAll(StmtPost, L"UPDATE Pub SET PubProgress = 9 WHERE ID_Pub = 1");
    writer.CommitAll(nullptr);
    EXPECT_EQ(recorder.oHas(MSG_SUBSTEP, pressel_msg::kCompactDatabase), c.oCompacted) << c.pcCase;
    // The viewer's connection is blocked for a compaction only.
    EXPECT_EQ(viewer.vRequests().size(), c.oCompacted ? 2u : 0u) << c.pcCase;
    SDatabasePages after;
    ASSERT_TRUE(oReadDatabasePages(run.msFile, after)) << c.pcCase;
    // Compacting leaves no free page; otherwise the number is exactly what it was before the run.
    EXPECT_EQ(after.llFree, c.oCompacted ? 0 : before.llFree) << c.pcCase;
    // Opened again to show that the remaining rows survived, whether the file was rebuilt or not.
    run.mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + run.msFile + ";").c_str(), "", "");
    EXPECT_EQ(run.mDb.uGetSingleRslt(L"SELECT count(*) FROM Filler"), static_cast<DWORD>(400 - c.iDeleted)) << c.pcCase;
    // The writer's main connection is closed at the end of CommitAll in every case, not just after
    // compacting.
    EXPECT_FALSE(writer.pCGetCore()->oIsConnOpen()) << c.pcCase;
  }
}
}  // namespace pubdb_state_tests
