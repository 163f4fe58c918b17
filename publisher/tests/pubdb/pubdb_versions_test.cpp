// State changes of a version and the move of user data to the acts of a new
// version, on SQLite with recording connections and the statement files.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_tables.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_fill_fixture.h"

namespace pubdb_versions_tests {
using pubdb_fill_fixture::CPubDbFillRun;
using pubdb_fill_fixture::CRecordingCore;

std::vector<std::wstring> Statements(const CRecordingCore& core) { return core.mvsStatements; }

// The statements of a script file (UTF-16 with byte-order mark, one a line).
std::vector<std::wstring> ScriptLines(const CPubDbFillRun& run, const char* name) {
  // Expects two bytes for each character, the low byte first.
  const std::string bytes = run.Read(std::string("work/ISAM/") + name);
  std::vector<std::wstring> lines(1);
  // Starts at 2 to pass over the byte-order mark. The test on i + 1 leaves out a single byte at
  // the end instead of reading past it.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // The bytes 41 00 give 0x0041, the letter A. Without the casts to unsigned char a byte such as
    // E4 could be negative and would fill the upper half with ones.
    const wchar_t c = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (c == L'\n')
      lines.emplace_back();
    else if (c != L'\r')
      lines.back() += c;
  }
  // A line break at the end of the file leaves one empty entry, which is dropped. Empty lines
  // elsewhere stay and count, and an empty file gives an empty vector.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// The values come back in one flat list, row after row: two rows of three columns give six
// strings.
std::vector<std::wstring> Rows(CDBCoreW& db, const std::wstring& sql, DWORD columns) {
  std::vector<std::wstring> values;
  db.FillStringVector(sql, values, columns);
  return values;
}

TEST(PubDbVersions, StateChangesMarkTheEarlierVersions) {
  // In the first case release 11 has Latest 1. It is set to NULL, then to -1, so the earlier rows
  // end as "-1", while the new version gets Latest 1 and PVRelID 11. The supplement issues no such
  // statements: 11 keeps its 1 and the new row gets 2.
  const struct {
    const char* pcCase;
    eCreation eKind;
    DWORD uLifeCycle;
    // Goes as it stands into the fixture's Versions call, so one string can hold several rows in
    // brackets, separated by commas.
    std::wstring sVersions;  // (id, Version, LifeCycID, Latest, PVRelID, PVMainActID)
    DWORD uBase, uNewLatest;
    std::vector<std::wstring> vMarks;  // statements after the main act's
    std::wstring sLatestAfter;         // Latest of the earlier rows in id order, 0 for NULL
  } cases[] = {
      {"suspend of the current release", CREA_SUSPEND, 30, L"(11, 1, 20, 1, 0, 3)", 11, 1,
       {L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = 11",
        L"UPDATE PubVersion SET Latest = -1 WHERE ID_PubVersion = 11"},
       L"-1"},
      {"resume of the current release: NULL twice", CREA_RESUME, 40, L"(11, 1, 20, 1, 0, 3)", 11, 1,
       {L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = 11",
        L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = 11"},
       L"0"},
      {"resume of a suspend version", CREA_RESUME, 40, L"(11, 1, 20, -1, 0, 3), (12, 2, 30, 1, 11, 3)", 11, 1,
       {L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = 11"}, L"0,1"},
      {"suspend version without relation: the newest earlier release", CREA_SUSPEND, 30,
       L"(10, 1, 20, NULL, 0, 3), (11, 2, 20, -1, 0, 3), (12, 3, 30, 1, 0, 3)", 11, 1,
       {L"UPDATE PubVersion SET Latest = -1 WHERE ID_PubVersion = 11"}, L"0,-1,1"},
      {"1030 has its own base, no query", CREA_SUSPEND, 30, L"(11, 1, 20, NULL, 0, 3), (12, 2, 1030, 1, 0, 3)", 12,
       1,
       {L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = 12",
        L"UPDATE PubVersion SET Latest = -1 WHERE ID_PubVersion = 12"},
       L"0,-1"},
      {"supplement changes no earlier row", CREA_SUPPL, 22, L"(11, 1, 20, 1, 0, 3)", 11, 2, {}, L"1"},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener recorder;
    CPubDbFillRun run(c.eKind);
    run.Versions(c.sVersions);
    CDBPublish& writer = run.rWriter();
    // Records the statements that follow the inserts. The plain pointer is kept to read them later
    // and is not deleted here after AddCore.
    auto* server = new CRecordingCore(eDBTypeSQLServer);
    writer.AddCore(server);
    std::map<std::wstring, CTocEntryTOC*> subTocs;
    TFileHashPair hashes;
    ASSERT_TRUE(writer.oFillDB(subTocs, false, hashes, false, c.uLifeCycle, false, {})) << c.pcCase;
    // The id of the new version is known only after the fill, so the expected statements are put
    // together here and not in the table of cases.
    const std::wstring id = sGetStrW(writer.uGetPubVersionID());
    // The update of the main act comes first in every case, and the marks of the earlier versions
    // follow in their order.
    std::vector<std::wstring> expected{L"UPDATE PubVersion SET PVMainActID = 3 WHERE ID_PubVersion = " + id};
    expected.insert(expected.end(), c.vMarks.begin(), c.vMarks.end());
    EXPECT_EQ(Statements(*server), expected) << c.pcCase;
    CDBCoreW& db = *writer.pCGetCore();
    std::vector<std::wstring> row;
    db.FillStringVector(L"SELECT LifeCycID, Latest, PVRelID, PVMainActID FROM PubVersion WHERE ID_PubVersion = " + id,
                        row, 4);
    EXPECT_EQ(row, (std::vector<std::wstring>{sGetStrW(c.uLifeCycle), sGetStrW(c.uNewLatest), sGetStrW(c.uBase),
                                              L"3"}))
        << c.pcCase;
    std::wstring latest;
    // COALESCE turns NULL into 0 so that it shows up in the text. With the rows 10, 11 and 12
    // holding NULL, -1 and 1 the result is "0,-1,1". The new version is left out, as its Latest
    // was compared above.
    for (const std::wstring& value : Rows(db, L"SELECT COALESCE(Latest, 0) FROM PubVersion WHERE ID_PubVersion <> " +
                                                  id + L" ORDER BY ID_PubVersion", 1)) latest += (latest.empty() ? L"" : L",") + value;
    EXPECT_EQ(latest, c.sLatestAfter) << c.pcCase;
    // Compares two truth values, so the message must appear for the supplement and must be absent
    // in the other cases.
    EXPECT_EQ(recorder.oHas(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesSupplements), c.eKind == CREA_SUPPL) << c.pcCase;
  }
}

TEST(PubDbVersions, PartsAndMissingVersions) {
  // Suspend and resume of parts: the files of the base version go, the
  // StatusInfo rows change, user states of the named acts go.
  const struct {
    eCreation eKind;
    // The status ids end up in the UPDATE of StatusInfo, the act ids in the DELETE from
    // UsrStatusInfo. With no act ids, as in the suspend case, that DELETE is not expected at all.
    std::vector<DWORD> vStatus, vActs;
    std::vector<std::wstring> vMarks;
  } parts[] = {
      {CREA_SUSPEND_Part, {7, 8}, {}, {L"DELETE FROM PubFile WHERE PFTypeID = 9 AND PubVersionID = 11",
                                       L"UPDATE StatusInfo SET Suspended = 1 WHERE ID_StatusInfo IN (7, 8)"}},
      {CREA_RESUME_Part, {7}, {4, 5}, {L"DELETE FROM PubFile WHERE PFTypeID = 9 AND PubVersionID = 11",
                                       L"UPDATE StatusInfo SET Suspended = 0 WHERE ID_StatusInfo IN (7)",
                                       L"DELETE FROM UsrStatusInfo WHERE ActID IN (4, 5)"}},
  };
  for (const auto& c : parts) {
    CHubReset reset;
    CPubDbFillRun run(c.eKind);
    run.Versions(L"(11, 1, 20, 1, 0, 3)");
    CDBPublish& writer = run.rWriter();
    auto* server = new CRecordingCore(eDBTypeSQLServer);
    writer.AddCore(server);
    // oFillStateChange is called directly here, so the connection and the tables have to be
    // prepared first. The test above calls neither of these two steps before oFillDB.
    writer.pCGetCore()->Connect();
    writer.rCreateTabs();
    std::map<std::wstring, CTocEntryTOC*> subTocs;
    TFileHashPair hashes;
    EXPECT_TRUE(writer.oFillStateChange(subTocs, hashes, 32, L"003", c.vStatus, c.vActs));
    std::vector<std::wstring> statements = Statements(*server);
    // Stops the test on an empty list, because erasing the first element of an empty vector is
    // undefined.
    ASSERT_FALSE(statements.empty());
    // The first statement is left out of the comparison, so vMarks holds just what follows it.
    statements.erase(statements.begin());
    EXPECT_EQ(statements, c.vMarks);
    // A change of parts leaves its new version with Latest 2, where suspend and resume of the
    // whole publication above give 1.
    EXPECT_EQ(writer.pCGetCore()->sGetSingleRslt(L"SELECT Latest FROM PubVersion WHERE ID_PubVersion = " +
                                                 sGetStrW(writer.uGetPubVersionID())),
              L"2");
  }

  // No current version, or the deletion marker 50: Error and Critical 36388.
  const struct {
    eCreation eKind;
    bool oMarker;
    DWORD uError;
  } missing[] = {{CREA_SUSPEND, false, 36423}, {CREA_RESUME, false, 36424}, {CREA_RESUME, true, 36424}};
  for (const auto& c : missing) {
    CHubReset reset;
    CRecordingListener recorder;
    CPubDbFillRun run(c.eKind);
    // The table does hold a release, so the abort below does not come from an empty database but
    // from the current version handed to the writer.
    run.Versions(L"(11, 1, 20, 1, 0, 3)");
    CDBPublish& writer = run.rWriter();
    writer.pCGetCore()->Connect();
    writer.rCreateTabs();
    // A new record is made for each case, as its ownership passes to the writer when it is used.
    // Without the marker, null stands for no current version.
    auto marker = std::make_unique<SPubVersionRec>();
    marker->muLifeCycID = 50;
    writer.SetCurrentVersion(c.oMarker ? std::move(marker) : nullptr, nullptr);
    std::map<std::wstring, CTocEntryTOC*> subTocs;
    TFileHashPair hashes;
    // Stays 0 if nothing is thrown, so a call that returns normally fails the comparison below.
    DWORD abort = 0;
    try {
      writer.oFillStateChange(subTocs, hashes, 30, L"", {}, {});
    } catch (const CVXAbort& e) {
      abort = e.uGetErrID();
    }
    // The abort has the same number in the three cases. What tells them apart is the error
    // reported before it: 36423 for suspend, 36424 for resume.
    EXPECT_EQ(abort, 36388u) << c.uError;
    EXPECT_TRUE(recorder.oHas(MSG_ERROR, c.uError)) << c.uError;
  }
}

// Publication 5 with its current release 11, the acts 100 and 101 replaced
// by 200 and 201, and user data on the old acts.
void SeedUserData(CPubDbFillRun& run) {
  run.Versions(L"(11, 1, 20, 1, 0, 3)");
  // i1 is the old act and i2 the new one. The update statements find their rows through i1.
  run.mDb.Execute(L"INSERT INTO TmpTbl (i1, i2) VALUES (100, 200), (101, 201)");
  // Three fates of a note: the one on act 100 moves to 200, the one on act 1 is deleted, and the
  // one on act 300 has no pair in TmpTbl and belongs to version 9, so it must stay unchanged.
  run.mDb.Execute(L"INSERT INTO Notes (ActID, ActIdTmp, PubVersionID) VALUES (100, 100, 11), (1, 0, 11), "
                  L"(300, 300, 9)");
  run.mDb.Execute(L"INSERT INTO UsrStatusInfo (ActID, ActIdTmp) VALUES (100, 100), (1, 0)");
  // Uses act 101, so the second pair of TmpTbl is tried as well and not just the first.
  run.mDb.Execute(L"INSERT INTO DefcyRep (ActID, ActIdTmp, PubVersID) VALUES (101, 101, 11)");
}

TEST(PubDbVersions, UserDataMovesToTheNewActsByDatabaseKind) {
  CHubReset reset;
  CRecordingListener recorder;
  CPubDbFillRun run(CREA_NEW);
  run.moPackages = true;
  SeedUserData(run);
  CDBPublish& writer = run.rWriter(true);
  auto* access = new CRecordingCore(eDBTypeAccess);
  // The second argument is the start of the statement that this connection lets fail, here the
  // reset of ActIdTmp in Notes.
  auto* db2 = new CRecordingCore(eDBTypeDB2, L"UPDATE Notes SET ActIdTmp = 0");
  auto* server = new CRecordingCore(eDBTypeSQLServer);
  writer.AddCore(access);
  writer.AddCore(db2);
  writer.AddCore(server);
  // The last number is the new version. It comes back as PubVersionID = 20 in the statements
  // below, so it is set before UpdateActIDs.
  writer.SetRunIDs(0, 5, 20);
  writer.pCGetCore()->Connect();
  writer.UpdateActIDs(true);

  // One joined update sets the act, the version and ActIdTmp together. The other kinds need three
  // statements for the same work.
  const std::wstring notesJoin = L"UPDATE Notes SET ActID = TmpTbl.i2, PubVersionID = 20, ActIdTmp = 0 FROM TmpTbl "
                                 L"WHERE Notes.ActIdTmp = TmpTbl.i1";
  const std::vector<std::wstring> accessForms{
      notesJoin,
      L"DELETE FROM Notes WHERE ActID = 1",
      L"UPDATE UsrStatusInfo SET ActID = TmpTbl.i2, ActIdTmp = 0 FROM TmpTbl WHERE UsrStatusInfo.ActIdTmp = "
      L"TmpTbl.i1",
      L"DELETE FROM UsrStatusInfo WHERE ActID = 1",
      L"UPDATE DefcyRep SET ActID = TmpTbl.i2, PubVersID = 20 FROM TmpTbl WHERE DefcyRep.ActIdTmp = TmpTbl.i1",
      L"DELETE FROM TmpTbl"};
  EXPECT_EQ(Statements(*access), accessForms);
  // Limits an update to rows that have a pair in TmpTbl. Without it the subselect would give NULL
  // for a note such as that of act 300, and its ActID would be lost.
  const std::wstring exists = L" WHERE EXISTS (SELECT * FROM TmpTbl WHERE ActIdTmp = i1)";
  // ActID must be set before ActIdTmp is cleared, since both statements find their rows by
  // ActIdTmp: once it is 0, act 100 no longer matches i1. The version is moved by its old number
  // instead, from 11 to 20. TmpTbl is emptied last, when no statement needs the pairs any more.
  const std::vector<std::wstring> serverForms{
      L"UPDATE Notes SET ActID = (SELECT i2 FROM TmpTbl WHERE ActIdTmp = i1)" + exists,
      L"UPDATE Notes SET ActIdTmp = 0" + exists,
      L"UPDATE Notes SET PubVersionID = 20 WHERE PubVersionID = 11",
      L"DELETE FROM Notes WHERE ActID = 1",
      L"UPDATE UsrStatusInfo SET ActID = (SELECT i2 FROM TmpTbl WHERE ActIdTmp = i1)" + exists,
      L"UPDATE UsrStatusInfo SET ActIdTmp = 0" + exists,
      L"DELETE FROM UsrStatusInfo WHERE ActID = 1",
      L"UPDATE DefcyRep SET ActID = (SELECT i2 FROM TmpTbl WHERE ActIdTmp = i1)" + exists,
      L"UPDATE DefcyRep SET PubVersID = 20 WHERE PubVersID = 11",
      L"DELETE FROM TmpTbl"};
  EXPECT_EQ(Statements(*server), serverForms);
  std::vector<std::wstring> db2Forms = serverForms;
  // Index 1 is the statement set up to fail. It is missing from the recording, while the nine
  // others are there in unchanged order.
  db2Forms.erase(db2Forms.begin() + 1);
  EXPECT_EQ(Statements(*db2), db2Forms) << "the failing statement does not stop the others";
  // Collects over all events, so a later message that does not match cannot undo a hit. Type,
  // number and the whole text must agree.
  bool reported = false;
  for (const SMsgEvent& e : recorder.mvEvents)
    reported |= e.eType == MSG_MAJOR && e.uId == 36807 && e.sText == L"User notes could not be transferred (ActIDs0).";
  EXPECT_TRUE(reported);

  // The file database moved the user data as the join updates do.
  CDBCoreW& db = *writer.pCGetCore();
  // Two notes of three columns are left: act 200 with ActIdTmp 0 and version 20, and the untouched
  // one of act 300. The note on act 1 is gone.
  EXPECT_EQ(Rows(db, L"SELECT ActID, ActIdTmp, PubVersionID FROM Notes ORDER BY ActID", 3),
            (std::vector<std::wstring>{L"200", L"0", L"20", L"300", L"300", L"9"}));
  EXPECT_EQ(Rows(db, L"SELECT ActID, ActIdTmp FROM UsrStatusInfo", 2), (std::vector<std::wstring>{L"200", L"0"}));
  EXPECT_EQ(Rows(db, L"SELECT ActID, PubVersID FROM DefcyRep", 2), (std::vector<std::wstring>{L"201", L"20"}));
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM TmpTbl"), 0u);

  // The statement files get every statement in its kind's file, as written.
  run.SetDBPublish(nullptr);
  // Read after SetDBPublish(nullptr), not while the writer is still set in the run.
  const std::vector<std::wstring> mdb = ScriptLines(run, "StmtPostMDB.sql");
  // Six statements, as many as the Access connection recorded. It has to stop the test on another
  // count, because the first line is read by index next.
  ASSERT_EQ(mdb.size(), 6u);
  // The file holds the join in the INNER JOIN form, whereas the recording connection received the
  // same update written with FROM.
  EXPECT_EQ(mdb[0], L"UPDATE (Notes INNER JOIN TmpTbl ON Notes.ActIdTmp = TmpTbl.i1) SET Notes.ActID = TmpTbl.i2, "
                    L"Notes.PubVersionID = 20, ActIdTmp = 0");
  // All ten statements are in the DB2 file, also the one that failed on the DB2 connection: a
  // failure there does not keep a statement out of the file.
  EXPECT_EQ(ScriptLines(run, "StmtPostDB2.sql"), serverForms);
  EXPECT_EQ(ScriptLines(run, "StmtPostSQL.sql"), serverForms);
}

TEST(PubDbVersions, ReducedRunsAndOtherRunKinds) {
  // The full run above sends ten statements to SQL Server. The reduced run lacks the final DELETE
  // FROM TmpTbl, which gives 9 and leaves both pairs. Without re-publication the three on
  // UsrStatusInfo drop out, which gives 7, and TmpTbl is emptied. With a current version of
  // LifeCycID 10 none is sent and the pairs stay.
  const struct {
    const char* pcCase;
    eCreation eKind;
    DWORD uFlags;
    bool oRePub;
    std::wstring sCurrent;  // the current version
    DWORD uStatements;      // on the SQL Server recording
    DWORD uTmpRows;
  } cases[] = {
      {"reduced run keeps TmpTbl", CREA_NEW, 0x7u, true, L"(11, 1, 20, 1, 0, 3)", 9, 2},
      {"no re-publication: user suspends stay", CREA_NEW, 0xFFFFFFFFu, false, L"(11, 1, 20, 1, 0, 3)", 7, 0},
      {"draft as current version: nothing moves", CREA_NEW, 0xFFFFFFFFu, true, L"(11, 1, 10, 1, 0, 3)", 0, 2},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CPubDbFillRun run(c.eKind, c.uFlags);
    run.Versions(c.sCurrent);
    run.mDb.Execute(L"INSERT INTO TmpTbl (i1, i2) VALUES (100, 200), (101, 201)");
    // The re-publication flag goes to the writer here and again to UpdateActIDs below, and each
    // case uses the same value for both.
    CDBPublish& writer = run.rWriter(c.oRePub);
    auto* server = new CRecordingCore(eDBTypeSQLServer);
    writer.AddCore(server);
    writer.SetRunIDs(0, 5, 20);
    writer.pCGetCore()->Connect();
    writer.UpdateActIDs(c.oRePub);
    EXPECT_EQ(server->mvsStatements.size(), c.uStatements) << c.pcCase;
    EXPECT_EQ(writer.pCGetCore()->uGetSingleRslt(L"SELECT count(*) FROM TmpTbl"), c.uTmpRows) << c.pcCase;
  }
}
}  // namespace pubdb_versions_tests
