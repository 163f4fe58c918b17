// Removing replaced versions on a SQLite publication database: the version
// choice, the users' data parked on act 1, the fixed rows, the script of a
// package, the pairing of old and new acts; and the status rows of a
// partial suspension or resumption, one row judged and collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "fundel/convert.h"
#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_keep_fixture.h"
#include "pubdb/pubdb_schema.h"
#include "pubdb/pubdb_scripts.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"
#include "temp_dir.h"

namespace pubdb_keep_tests {
using pubdb_keep_fixture::CPubDbKeepRun;

// Versions (id, version, life cycle, PVRelID) of publication 5, all latest;
// the old version's content: acts 101 to 104 (two status rows of DMC-A, one
// of DMC-B, graphic ICN-1 on 104), the users' rows on them, a row of
// publication 6 and the fixed rows moved to publication 5.
void FillOldVersion(CPubDbKeepRun& run, const std::wstring& versions, DWORD version) {
  // All content hangs on the one version passed in, while act 900 and the rows of publication 6
  // with version 60 are controls that must survive every deletion.
  CDBCoreW& db = run.mDb;
  db.Execute(L"INSERT INTO PubVersion (ID_PubVersion, Version, LifeCycID, PVRelID, PubID, Latest) VALUES " + versions);
  const std::wstring v = std::to_wstring(version);
  db.Execute(L"INSERT INTO Act (ID_Act, PubID, PubVersionID) VALUES (101, 5, " + v + L"), (102, 5, " + v +
             L"), (103, 5, " + v + L"), (104, 5, " + v + L"), (900, 6, 60)");
  // The status rows name the acts of DMC-A in reverse, row 11 with act 102 and row 12 with act
  // 101. The expected list {101, 102} therefore shows an order by act, not by row ID.
  db.Execute(L"INSERT INTO StatusInfo (ID_StatusInfo, PubID, PubVersionID, MCode, ActID) VALUES (11, 5, " + v +
             L", 'DMC-A', 102), (12, 5, " + v + L", 'DMC-A', 101), (13, 5, " + v + L", 'DMC-B', 103), (90, 6, 60, "
             L"'DMC-A', 900)");
  db.Execute(L"INSERT INTO Graphic (ID_Graphic, PubID, PubVersionID, ICN, ActID) VALUES (21, 5, " + v +
             L", 'ICN-1', 104)");
  // Acts 101 and 102 have notes, 103 a DefcyRep row and 104, the graphic's act, a user state. Each
  // kind of user data can so be followed on its own.
  db.Execute(L"INSERT INTO Notes (ActID, PubVersionID) VALUES (101, " + v + L"), (102, " + v + L"), (900, 60)");
  db.Execute(L"INSERT INTO DefcyRep (ActID, PubVersID) VALUES (103, " + v + L"), (900, 60)");
  db.Execute(L"INSERT INTO UsrStatusInfo (ActID) VALUES (104), (900)");
  db.Execute(L"INSERT INTO ExternalRef (ID_ExternalRef, PubID, PubVersionID, RefState) VALUES (31, 5, " + v +
             L", 1), (32, 6, 60, 1)");
  // Once the fixed rows belong to the old version, a deletion by publication or version would
  // catch them too unless it spares them explicitly.
  db.Execute(L"UPDATE Act SET PubID = 5, PubVersionID = " + v + L" WHERE ID_Act <= 2");
  db.Execute(L"UPDATE PubFile SET PubID = 5, PubVersionID = " + v + L" WHERE ID_PubFile <= 4");
  db.Execute(L"UPDATE Cont SET PubID = 5, PubVersionID = " + v + L" WHERE ID_Cont = 1");
}

// The step hook is a plain function pointer and can carry no state, so the labels are collected in
// a global that each case has to clear.
std::vector<std::string> gvKeepHookLabels;
void RecordKeepHook(const std::string& label) { gvKeepHookLabels.push_back(label); }

TEST(PubDbKeep, DeleteOldVersionsParksUserDataAndKeepsFixedRows) {
  // Each row pairs a kind of run with what may remain. A release parks the notes of a replaced
  // release on act 1 but drops the user states; a republication parks both. When a release
  // replaces a draft, the draft's notes are dropped as well. In the last case PVRelID 99 does not
  // lead to version 13, so nothing is deleted.
  const struct {
    const char* pcCase;
    eCreation eKind;
    ePubEnviron eEnv;
    std::wstring sVersions;
    DWORD uOld;
    bool oRePub, oByRelease;
    bool oDeleted;          // the old content is gone
    DWORD uNotesParked;     // notes on act 1 with their old act
    DWORD uStatesParked;    // user states on act 1 (0 deleted or untouched)
    DWORD uStatesLeft;      // user states of publication 5 anywhere
    bool oProgress;         // 36766 messages
  } cases[] = {
      {"release over release", CREA_NEW, PUBENV_ZERAN, L"(13, 1, 20, 13, 5, 1)", 13, false, false, true, 2, 0, 0, true},
      {"republication", CREA_NEW, PUBENV_ZERAN, L"(13, 1, 20, 13, 5, 1)", 13, true, true, true, 2, 1, 1, true},
      {"release over a draft: the draft's notes go", CREA_NEW, PUBENV_ZERAN,
       L"(13, 1, 20, 13, 5, 1), (14, 2, 10, 14, 5, 1)", 14, false, false, true, 0, 0, 0, true},
      {"KORLA: no progress, every step", CREA_NEW, PUBENV_KORLA, L"(13, 1, 20, 13, 5, 1)", 13, false, false, true, 2,
       0, 0, false},
      {"draft run, no version of the chain", CREA_DRAFT, PUBENV_ZERAN, L"(13, 1, 20, 99, 5, 1)", 13, false, true,
       false, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    rCGetMsgInst().SetDebug(true);
    CRecordingListener recorder;
    CPubDbKeepRun run(c.eKind, c.eEnv);
    // The old content must be in the database before the writer is set up on it.
    FillOldVersion(run, c.sVersions, c.uOld);
    CDBPublish& writer = run.rInit(c.oRePub);
    gvKeepHookLabels.clear();
    // Set only after rInit, so that the labels come from the deletion alone.
    CDBPublish::SetStepHook(&RecordKeepHook);
    writer.DeleteOldVersions(c.oRePub, c.oByRelease);
    // The hook is static and would otherwise stay active in later cases and tests.
    CDBPublish::SetStepHook(nullptr);

    // A republication runs one step fewer, and it is the case in which the user states are kept.
    // Without a version to delete, no step runs at all.
    EXPECT_EQ(gvKeepHookLabels.size(), c.oDeleted ? (c.oRePub ? 55u : 56u) : 0u) << c.pcCase;
    // The untouched publication has six acts, 101 to 104 and the fixed acts 1 and 2.
    EXPECT_EQ(run.uCount(L"Act WHERE PubID = 5"), c.oDeleted ? 2u : 6u) << c.pcCase << ": only acts 1 and 2 stay";
    EXPECT_EQ(run.uCount(L"Act WHERE ID_Act <= 2"), 2u) << c.pcCase;
    // Three fixed rows are expected whether or not anything was deleted, as the IDs up to 4 are
    // not all in use.
    EXPECT_EQ(run.uCount(L"PubFile WHERE ID_PubFile <= 4"), 3u) << c.pcCase;
    EXPECT_EQ(run.uCount(L"Cont WHERE ID_Cont = 1"), 1u) << c.pcCase;
    EXPECT_EQ(run.uCount(L"TitleToc WHERE ID_TitleToc = 1"), 1u) << c.pcCase;
    EXPECT_EQ(run.uCount(L"StatusInfo WHERE PubID = 5"), c.oDeleted ? 0u : 3u) << c.pcCase;
    EXPECT_EQ(run.uCount(L"Graphic WHERE PubID = 5"), c.oDeleted ? 0u : 1u) << c.pcCase;
    EXPECT_EQ(run.uCount(L"Act WHERE ID_Act = 900") + run.uCount(L"StatusInfo WHERE ID_StatusInfo = 90"), 2u)
        << c.pcCase << ": the other publication stays";
    // A parked row moves to act 1 and keeps its former act in ActIdTmp, from where it can be
    // matched to a new act later.
    EXPECT_EQ(run.uCount(L"Notes WHERE ActID = 1 AND ActIdTmp IN (101, 102)"), c.uNotesParked) << c.pcCase;
    EXPECT_EQ(run.uCount(L"Notes WHERE ActID = 900"), 1u) << c.pcCase;
    // The DefcyRep row shares the fate of the notes, so the notes column also decides here: one
    // row if notes were parked, otherwise none.
    EXPECT_EQ(run.uCount(L"DefcyRep WHERE ActID = 1 AND ActIdTmp = 103"), c.uNotesParked != 0 ? 1u : 0u) << c.pcCase;
    EXPECT_EQ(run.uCount(L"DefcyRep WHERE ActID = 900"), 1u) << c.pcCase;
    EXPECT_EQ(run.uCount(L"UsrStatusInfo WHERE ActID = 1 AND ActIdTmp = 104"), c.uStatesParked) << c.pcCase;
    EXPECT_EQ(run.uCount(L"UsrStatusInfo WHERE ActID <> 900"), c.uStatesLeft) << c.pcCase;
    // Only reference 31 of publication 5 is reset to state 0; reference 32 of publication 6 keeps
    // state 1.
    EXPECT_EQ(run.uCount(L"ExternalRef WHERE RefState = 0"), c.oDeleted ? 1u : 0u) << c.pcCase;
    EXPECT_EQ(recorder.oHas(MSG_DETAIL, pressel_msg::kRemoveDataFromDatabaseTable), c.oProgress) << c.pcCase;
    EXPECT_EQ(recorder.oHas(MSG_SUBSTEP, pressel_msg::kRemoveOldVersionPublication), c.oDeleted) << c.pcCase;
    // The collected acts are checked only where version 13 held the content; the case with the
    // draft 14 is left out.
    if (c.oDeleted && c.uOld == 13) {
      const auto& acts = writer.rmGetActIDs();
      // Four acts give three keys, because both acts of DMC-A fall under one code. The ASSERT also
      // protects the at() calls, which throw on a missing key.
      ASSERT_EQ(acts.size(), 3u) << c.pcCase;
      EXPECT_EQ(acts.at(L"DMC-A").mvuOld, (std::vector<DWORD> {101, 102})) << c.pcCase;
      EXPECT_EQ(acts.at(L"ICN-1").muKind, 0u) << c.pcCase;
    }
  }
}

TEST(PubDbKeep, NewPublicationDeletesNothing) {
  CHubReset reset;
  CPubDbKeepRun run(CREA_NEW);
  // The path now belongs to publication 1 and publication 5 is gone, so the run finds no
  // publication above 1 to replace.
  run.mDb.Execute(L"UPDATE Pub SET PubInstPath = 'P1_de' WHERE ID_Pub = 1");
  run.mDb.Execute(L"DELETE FROM Pub WHERE ID_Pub = 5");
  // An act of publication 1 would be lost if the writer took that ID for an existing publication
  // and deleted by it.
  run.mDb.Execute(L"INSERT INTO Act (ID_Act, PubID) VALUES (101, 1)");
  CDBPublish& writer = run.rInit(false);
  EXPECT_LE(writer.uGetPubID(), 1u);
  writer.DeleteOldVersions(false, false);
  // Act 101 and the fixed acts 1 and 2 are all still there.
  EXPECT_EQ(run.uCount(L"Act"), 3u);
}

// The UTF-16 lines of a statement script.
std::vector<std::wstring> vKeepScriptLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string raw = bytes.str();
  // Starts with one empty line, so that back() is valid for the first character.
  std::vector<std::wstring> lines(1);
  // Reading starts behind the two bytes of the byte order mark and takes two bytes per character.
  // The condition i + 1 < size ignores a single byte at the end and also copes with an empty file.
  for (std::size_t i = 2; i + 1 < raw.size(); i += 2) {
    // The low byte comes first. Without the casts to unsigned char, a byte from 0x80 up could be
    // extended with its sign and spoil the other half.
    const wchar_t unit = static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) |
                                              (static_cast<unsigned char>(raw[i + 1]) << 8));
    if (unit == L'\n') {
      lines.emplace_back();
    } else if (unit != L'\r') {
      lines.back() += unit;
    }
  }
  // A line break at the end of the script opens one more, empty line, which is not a statement.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

TEST(PubDbKeep, PackageScriptGetsTheUpdatesNotTheDeletesOfUserData) {
  for (const bool rePub : {false, true}) {
    CHubReset reset;
    CRecordingListener recorder;
    CPubDbKeepRun run(CREA_NEW);
    // Must be set before rInit, which then gives the writer a second core for the script beside
    // the database.
    run.mbPackages = true;
    FillOldVersion(run, L"(13, 1, 20, 13, 5, 1), (14, 2, 10, 14, 5, 1)", 14);
    CDBPublish& writer = run.rInit(rePub);
    ASSERT_EQ(writer.rvGetCores().size(), 2u);
    writer.DeleteOldVersions(rePub, rePub);
    // The script has to be closed before it is read, or its last statements might not be in the
    // file yet.
    writer.CloseAll();
    writer.DisconnectAll();
    const std::vector<std::wstring> lines = vKeepScriptLines(run.mTemp / "work/ISAM/StmtPre.sql");
    // The whole script, byte for byte: the users' rows parked, then the deletion steps.
    const std::string golden = std::string(ZERAN_TEST_DATA) + "/pubdb/StmtPre_" + (rePub ? "repub" : "release") + ".sql";
    std::ifstream made(run.mTemp / "work/ISAM/StmtPre.sql", std::ios::binary), want(golden, std::ios::binary);
    // The form of std::equal with both ends also compares the lengths, so a script that merely
    // begins like the expected one fails.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(made), std::istreambuf_iterator<char>(),
                           std::istreambuf_iterator<char>(want), std::istreambuf_iterator<char>()))
        << golden;
    std::vector<std::wstring> head(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 6));
    // A republication addresses the replaced release, version 13, whereas a release clears the
    // whole publication whatever the version.
    const std::wstring c = rePub ? L"PubVersionID IN (13)" : L"PubID = 5";
    std::vector<std::wstring> expected {
        L"UPDATE Notes SET ActIdTmp = ActID, ActID = 1 WHERE EXISTS (SELECT ID_Act FROM Act WHERE ActID = ID_Act AND " + c + L")"};
    if (rePub)
      expected.push_back(L"UPDATE UsrStatusInfo SET ActIdTmp = ActID, ActID = 1 WHERE EXISTS (SELECT ID_Act FROM Act "
                         L"WHERE ActID = ID_Act AND " + c + L")");
    expected.push_back(L"UPDATE DefcyRep SET ActIdTmp = ActID, ActID = 1 WHERE EXISTS (SELECT ID_Act FROM Act WHERE "
                       L"ActID = ID_Act AND " + c + L")");
    expected.push_back(L"UPDATE ExternalRef SET RefState = 0 WHERE " + c);
    expected.push_back(L"DELETE FROM TmpTbl");
    // Both scripts have 60 lines: 4 updates and clean-ups with 56 steps for a release, 5 with 55
    // for a republication. Being an ASSERT, it also guards the range taken from lines next.
    ASSERT_EQ(lines.size(), expected.size() + (rePub ? 55u : 56u)) << rePub;
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected)
        << rePub;
    EXPECT_EQ(lines.back(), L"DELETE FROM MediaObj WHERE " + c);
    for (const std::wstring& line : lines) EXPECT_EQ(line.find(L"DELETE FROM Notes"), std::wstring::npos);
    // The replaced draft's notes go on the database only.
    EXPECT_EQ(run.uCount(L"Notes WHERE PubVersionID = 14"), rePub ? 2u : 0u) << rePub;
  }
}

TEST(PubDbKeep, OldActsPairWithTheNewActsOfTheirKey) {
  CHubReset reset;
  CPubDbKeepRun run(CREA_NEW);
  run.mDb.Execute(L"INSERT INTO PubVersion (ID_PubVersion, Version, LifeCycID, PVRelID, PubID, Latest) VALUES "
                  L"(13, 1, 20, 13, 5, 1)");
  CDBPublish& writer = run.rInit(false);
  // Publication 5 with 20 as the new version, under which the new rows below are stored.
  writer.SetRunIDs(0, 5, 20);
  // The keys cover the possible relations of old to new acts: two old to one new, the same act on
  // both sides, one old to two new, no new act at all, and two to two.
  const struct {
    const wchar_t* pcKey;
    DWORD uKind;
    std::vector<DWORD> vOld;
    const wchar_t* pcNewRows;  // rows of version 20, empty: none
  } keys[] = {
      {L"DMC-A", 1, {101, 102}, L"StatusInfo (ID_StatusInfo, PubVersionID, MCode, ActID) VALUES (1, 20, 'DMC-A', 205)"},
      {L"DMC-B", 1, {103}, L"StatusInfo (ID_StatusInfo, PubVersionID, MCode, ActID) VALUES (2, 20, 'DMC-B', 103)"},
      {L"DMC-C", 1, {106}, L"StatusInfo (ID_StatusInfo, PubVersionID, MCode, ActID) VALUES (3, 20, 'DMC-C', 302), "
                           L"(4, 20, 'DMC-C', 301)"},
      {L"ICN-1", 0, {104}, L""},
      {L"ICN-2", 0, {107, 108}, L"Graphic (ID_Graphic, PubVersionID, ICN, ActID) VALUES (5, 20, 'ICN-2', 210), "
                                L"(6, 20, 'ICN-2', 211)"},
  };
  for (const auto& k : keys) {
    // The map is filled by hand in place of DeleteOldVersions, which otherwise collects the old
    // acts. The operator[] creates the entry.
    SActIDs& acts = writer.rmGetActIDs()[k.pcKey];
    acts.muKind = k.uKind;
    acts.mvuOld = k.vOld;
    if (*k.pcNewRows) run.mDb.Execute(std::wstring(L"INSERT INTO ") + k.pcNewRows);
  }
  // This code has no old acts in the map, so it must neither give a pair nor add a key.
  run.mDb.Execute(L"INSERT INTO StatusInfo (ID_StatusInfo, PubVersionID, MCode, ActID) VALUES (7, 20, 'DMC-NEW', 400)");
  writer.FillTmpActIDs();
  std::vector<std::pair<DWORD, DWORD>> pairs;
  for (CRecSet rs(run.mDb, L"SELECT i1, i2 FROM TmpTbl ORDER BY i1, i2"); !rs.oEOF(); rs.MoveNext())
    pairs.emplace_back(rs.uGetValue(0), rs.uGetValue(1));
  // 102 (a module shown once less) stays with its module; an unchanged act,
  // a gone ICN and a new module give no pair.
  EXPECT_EQ(pairs, (std::vector<std::pair<DWORD, DWORD>> {{101, 205}, {102, 205}, {106, 301}, {107, 210}, {108, 211}}));
  EXPECT_EQ(writer.rmGetActIDs().at(L"DMC-C").mvuNew, (std::vector<DWORD> {301, 302}));
  EXPECT_TRUE(writer.rmGetActIDs().at(L"ICN-1").mvuNew.empty());
  EXPECT_EQ(writer.rmGetActIDs().count(L"DMC-NEW"), 0u);
}

std::vector<DWORD> vKeepPartWarnings(const CRecordingListener& recorder) {
  std::vector<DWORD> ids;
  // Only warnings and errors count, in the order they came; information and progress messages
  // would make the expected lists depend on unrelated output.
  for (const SMsgEvent& e : recorder.mvEvents)
    if (e.eType == MSG_WARN || e.eType == MSG_ERROR) ids.push_back(e.uId);
  return ids;
}

TEST(PubDbKeepPartActs, SubTocLevelsContainersAndMissingEntries) {
  CHubReset reset;
  CPubDbKeepRun run(CREA_SUSPEND_Part);
  // The older version 12 holds a row with the same code, language and issue as the wanted TOC, so
  // a search that ignored the version would also return row 9.
  run.mDb.Execute(L"INSERT INTO PubVersion (ID_PubVersion, PubID, Version, LifeCycID, PVRelID, Latest) VALUES "
                  L"(13, 5, 2, 20, 13, 1), (12, 5, 1, 20, 12, 0)");
  CDBPublish& writer = run.rInit(false);
  writer.pCGetCore()->Disconnect();  // the collection connects itself
  // ID, version, code, act, TOC act, parent act, SI type, module type, suspended.
  run.mDb.Execute(
      L"INSERT INTO StatusInfo (ID_StatusInfo, PubVersionID, MCode, IssNo, IssInwork, Lang, Country, ActID, TocActID, "
      L"ParentActID, SITypeID, ModTypeID, Suspended) VALUES "
      L"(1, 13, 'PMC-X', '002', '01', 'de', 'DE', 10, NULL, NULL, 6, 0, 0), "
      L"(9, 12, 'PMC-X', '002', '01', 'de', 'DE', 90, NULL, NULL, 6, 0, 0), "
      L"(2, 13, 'DM-1', '001', '00', 'de', 'DE', 11, 10, NULL, 1, 0, 0), "
      L"(3, 13, 'PMC-Y', '001', '00', 'de', 'DE', 12, 10, NULL, 6, 0, 0), "
      L"(4, 13, 'DM-2', '001', '00', 'de', 'DE', 13, 12, NULL, 1, 0, 1), "
      L"(5, 13, 'DM-C', '001', '00', 'de', 'DE', 14, 12, NULL, 1, 9, 0), "
      L"(6, 13, 'DM-ALT', '001', '00', 'de', 'DE', 15, NULL, 14, 1, 0, 0), "
      L"(8, 13, 'PMC-LOOP', '001', '00', 'de', 'DE', 10, 12, NULL, 6, 0, 0)");
  // The user state on act 15 makes row 6 one an administrator has handled, so the act appears in
  // the second list and gives warning 36787.
  run.mDb.Execute(L"INSERT INTO UsrStatusInfo (ActID) VALUES (15)");
  CIniTOC& toc = run.pCGetPubSetsNotConst()->rGetIniTOC();
  toc.SetTocCode(L"PMC-X");
  toc.SetTocLang(L"de-DE");
  toc.SetTocIssno(L"002-01");
  {
    CRecordingListener recorder;
    std::vector<DWORD> status, admin;
    writer.CollectPartActs(13, status, admin);
    std::sort(status.begin(), status.end());
    // Every level below the sub-TOC (a structure naming its own act ends),
    // the container's alternative last; not the other version's row.
    EXPECT_EQ(status, (std::vector<DWORD> {1, 2, 3, 5, 6, 8}));
    EXPECT_EQ(admin, (std::vector<DWORD> {15}));
    std::vector<DWORD> warnings = vKeepPartWarnings(recorder);
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (std::vector<DWORD> {36782, 36787}));
    EXPECT_TRUE(recorder.oHas(MSG_INFO, pressel_msg::kSuspendFileDataModuleCode)) << "the containers' pass";
  }
  // No row has issue 003, so the search ends with a single warning and an empty list instead of
  // falling back to another issue.
  toc.SetTocIssno(L"003");
  CRecordingListener recorder;
  std::vector<DWORD> status, admin;
  writer.CollectPartActs(13, status, admin);
  EXPECT_TRUE(status.empty());
  EXPECT_EQ(vKeepPartWarnings(recorder), (std::vector<DWORD> {36797}));
}
TEST(PubDbKeepPartActs, OneRowJudged) {
  // With an administrator's act, the row is collected in both directions and the message follows
  // its state: 36783 if suspended, 36787 if active. Without one, a row already in the wanted state
  // is only reported. A sub-TOC or IO TOC is noted for the descent even when its own row is
  // skipped, since its entries may still be active. Status ID 0 stops everything, even though that
  // row's types would make it a sub-TOC and a container.
  const struct {
    const char* pcCase;
    eCreation eKind;
    const wchar_t* pcRow;  // ID_StatusInfo, Suspended, admin act, ActID, SITypeID, ModTypeID
    std::vector<DWORD> vStatus, vAdmin, vMessages, vSubTocs, vContainers;
  } cases[] = {
      {"suspend an active module", CREA_SUSPEND_Part, L"5, 0, NULL, 40, 1, 0", {5}, {}, {}, {}, {}},
      {"suspend a suspended module", CREA_SUSPEND_Part, L"5, 1, NULL, 40, 1, 0", {}, {}, {36782}, {}, {}},
      {"suspended by an administrator", CREA_SUSPEND_Part, L"5, 1, 77, 40, 1, 0", {5}, {77}, {36783}, {}, {}},
      {"resumed by an administrator", CREA_RESUME_Part, L"5, 0, 77, 40, 1, 0", {5}, {77}, {36787}, {}, {}},
      {"resume a suspended module", CREA_RESUME_Part, L"5, 1, NULL, 40, 1, 0", {5}, {}, {}, {}, {}},
      {"resume an active module", CREA_RESUME_Part, L"5, 0, NULL, 40, 1, 0", {}, {}, {36786}, {}, {}},
      {"no status row", CREA_SUSPEND_Part, L"0, 0, NULL, 40, 6, 9", {}, {}, {36785}, {}, {}},
      {"a sub-TOC", CREA_SUSPEND_Part, L"5, 0, NULL, 40, 6, 0", {5}, {}, {}, {40}, {}},
      {"an IO TOC, already suspended", CREA_SUSPEND_Part, L"5, 1, NULL, 41, 3, 0", {}, {}, {36782}, {41}, {}},
      {"a container", CREA_SUSPEND_Part, L"5, 0, NULL, 42, 1, 9", {5}, {}, {}, {}, {42}},
  };
  CTempDir dir;
  CDBCoreW db;
  // No schema is needed, because each case selects constants instead of reading a table.
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + dir.sPath("pub.db") + ";").c_str(), "", "");
  for (const auto& c : cases) {
    CHubReset reset;
    CPublicationRun run(c.eKind);
    CRecordingListener recorder;
    std::vector<DWORD> status, admin, subTocs, containers;
    CRecSet rs(db, std::wstring(L"SELECT ") + c.pcRow);
    // The row is judged by a static method, so no writer is needed; the run only supplies the
    // direction, suspend or resume.
    CDBPublish::EvalPartActRow(rs, run.oIsCreaSUSPEND_Part(), status, admin, &subTocs, &containers);
    EXPECT_EQ(status, c.vStatus) << c.pcCase;
    EXPECT_EQ(admin, c.vAdmin) << c.pcCase;
    EXPECT_EQ(vKeepPartWarnings(recorder), c.vMessages) << c.pcCase;
    EXPECT_EQ(subTocs, c.vSubTocs) << c.pcCase;
    EXPECT_EQ(containers, c.vContainers) << c.pcCase;
  }
}

}  // namespace pubdb_keep_tests
