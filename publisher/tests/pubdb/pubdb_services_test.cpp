// The writer's properties and diagnostics, the deletion queries, file
// hashes, grouping, group titles and PDF descriptions.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "fundel/convert.h"
#include "fundel/digests.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"
#include "helpers/file_hashes.h"
#include "library/message_ids.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_files.h"
#include "pubdb/pubdb_schema.h"
#include "pressel_test_helpers.h"
#include "publication/publication_fixture.h"
#include "pubdb/pubdb_groups.h"

namespace {
// A run over a temporary job folder and a SQLite publication database
// "pub.db" in it with the schema; the writer uses it as main connection.
class PubDbServices : public ::testing::Test {
 protected:
  // Runs before each test on a job folder of its own, so no rows carry over between tests. The
  // connection must exist before the schema is created, and the schema before the writer reads a
  // table. Debug is switched on because the dump test reads MSG_DEBUG messages from the recorder.
  void SetUp() override {
    msFile = mpRun->mTemp / "pub.db";
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + msFile + ";").c_str(), "", "");
    CreatePubDbSchema(mDb);
    mWriter.SetDBMain(&mDb);
    rCGetMsgInst().SetDebug(true);
  }
  // gtest calls this before the members are destroyed, so the connection is closed while the run
  // and its temporary folder still exist.
  void TearDown() override { mDb.Disconnect(); }
  // An empty name gives the job folder itself, which the dump test lists.
  std::string sJob(const std::string& name) const { return mpRun->mTemp / ("job/" + name); }
  // Keeps the order in which the messages came, so back() is the newest one and size() tells how
  // often the message was reported.
  std::vector<std::wstring> vTexts(eMessageType type, DWORD id) const {
    std::vector<std::wstring> texts;
    for (const SMsgEvent& e : mRecorder.mvEvents)
      if (e.eType == type && e.uId == id) texts.push_back(e.sText);
    return texts;
  }

  // The member order matters: construction goes from top to bottom and destruction the other way,
  // so the reset is made before the recorder and outlives everything below it.
  CHubReset mReset;
  CRecordingListener mRecorder;
  std::unique_ptr<CPublicationRun> mpRun = std::make_unique<CPublicationRun>(CREA_NEW);
  std::string msFile;
  CDBCoreW mDb;
  // Built from mpRun, so it has to stay declared after it; it is also destroyed first, while the
  // run and the connection it points to are still alive.
  CDBPublish mWriter{mpRun.get()};
};

// The connection stays SQLite throughout; only its type setting changes. Each cast expression is
// therefore really executed, by an engine that accepts all three column forms.
TEST_F(PubDbServices, PropertiesThroughEachKindsCast) {
  const struct {
    eDBType eType;
    const wchar_t* pcColumn;
  } casts[] = {{eDBTypeAccess, L"Val"},
               {eDBTypeDB2, L"CAST(Val AS VARCHAR (2000))"},
               {eDBTypeSQLServer, L"CAST(Val AS NVARCHAR (2000))"},
               {eDBTypeTextTables, L""}};
  // The doubled quote is SQL escaping, so the stored name is it's. Looking it up below with a
  // single quote works only if the writer escapes the name in its own statement.
  mDb.Execute(L"INSERT INTO AppConf (Prop, Val) VALUES ('ServerEnv', 'stage'), ('it''s', 'quoted')");
  for (const auto& c : casts) {
    EXPECT_EQ(sCastValColumn(c.eType, L"Val"), c.pcColumn);
    // Text tables have an empty column expression, so there is nothing to select and only the
    // expression itself is checked.
    if (c.eType == eDBTypeTextTables) continue;
    mDb.SetDBType(c.eType);
    EXPECT_EQ(mWriter.sGetAppConf(L"ServerEnv"), L"stage") << c.eType;
    EXPECT_EQ(mWriter.sGetAppConf(L"it's"), L"quoted") << c.eType;
    // This property has no row in AppConf; a missing property reads as an empty text and not as a
    // failure.
    EXPECT_EQ(mWriter.sGetAppConf(L"AppServerName"), L"") << c.eType;
    EXPECT_EQ(mWriter.sGetAppInfo(L"DBVersion"), sGetPubDbVersion()) << c.eType;
  }
  // The index is the environment code. Codes 1 to 4 have names, while 0 and the first code past
  // the end, 5, both give the question marks.
  const wchar_t* names[] = {L"???", L"Production", L"Staging", L"Test", L"Development", L"???"};
  for (DWORD code = 0; code < 6; ++code) {
    mWriter.SetServerEnv(code);
    EXPECT_EQ(mWriter.sGetServerEnvName(), names[code]) << code;
  }
}

// The ODBC driver list of this process, for the Access engine type.
class CPubDbDriverList {
 public:
  // Writes the list before pointing the two variables at it, and saves each variable before
  // overwriting it. The stream is a temporary, so the file is closed and complete at the end of
  // its statement. An earlier odbcinst.ini in the folder is overwritten.
  CPubDbDriverList(const CTempFolder& dir, const std::string& ini) {
    std::ofstream(dir / "odbcinst.ini") << ini;
    Save("ODBCSYSINI", msSys, mbSys);
    Save("ODBCINSTINI", msInst, mbInst);
    setenv("ODBCSYSINI", dir.Path().c_str(), 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
  }
  // Puts both variables back at the end of the scope, also when a failed assertion leaves the test
  // early, so later connections in this process find their drivers again.
  ~CPubDbDriverList() {
    Restore("ODBCSYSINI", msSys, mbSys);
    Restore("ODBCINSTINI", msInst, mbInst);
  }

 private:
  // The flag keeps an unset variable apart from one set to an empty text. The value is copied,
  // because the pointer from getenv may no longer be valid after a later setenv.
  static void Save(const char* name, std::string& value, bool& had) {
    const char* v = std::getenv(name);
    had = v != nullptr;
    value = v ? v : "";
  }
  // A variable that was not set before is removed again; setting it to an empty text would be a
  // different state for the code that reads it.
  static void Restore(const char* name, const std::string& value, bool had) {
    if (had)
      setenv(name, value.c_str(), 1);
    else
      unsetenv(name);
  }
  std::string msSys, msInst;
  bool mbSys = false, mbInst = false;
};

// The hint needs two things at once: a driver path of an Access engine in the driver list and an
// error text about locks. The engine decides which registry key is named.
TEST_F(PubDbServices, AccessLockHintByEngine) {
  const std::wstring office16 =
      L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\16.0\\Access Connectivity Engine\\Engines\\ACE";
  const std::wstring jet = L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Jet\\4.0\\Engines\\Jet 4.0";
  // The second and third rows share a driver and differ in one character of the text: with a colon
  // before 3052 there is no hint, with a space there is. The fifth row has the matching text but a
  // driver that is not an Access one, the last an Access driver without a lock text.
  const struct {
    const char* pcDriver;
    const wchar_t* pcDescription;
    std::wstring sKey;  // empty: no hint
  } cases[] = {
      {"C:\\Program Files\\Microsoft Office\\root\\Office16\\ACEODBC.DLL", L"Error 3052 File sharing lock", L""},
      {"C:\\Program Files\\Microsoft Office\\root\\OFFICE16\\ACEODBC.DLL", L"Error:3052 exceeded", L""},
      {"C:\\Program Files\\Microsoft Office\\root\\OFFICE16\\ACEODBC.DLL", L"Error 3052 exceeded", office16},
      {"C:\\Windows\\system32\\odbcjt32.dll", L"raise MaxLocksPerFile", jet},
      {"/usr/lib/libsqlite3odbc.so", L"Error 3052 exceeded", L""},
      {"C:\\Windows\\system32\\odbcjt32.dll", L"no lock text", L""},
  };
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so the variables are restored before the next case writes
    // its own driver list.
    CPubDbDriverList list(mpRun->mTemp, std::string("[Access (*.mdb, *.accdb)]\nDriver=") + c.pcDriver + "\n");
    const std::wstring hint = mWriter.sGetDBErrorHint(c.pcDescription);
    if (c.sKey.empty()) {
      EXPECT_EQ(hint, L"") << c.pcDriver << " " << sToString(c.pcDescription);
      continue;
    }
    // The hint is framed by two identical rules of 61 dashes, each on a new line behind two tabs.
    const std::wstring rule = L"\n\t\t" + std::wstring(61, L'-');
    EXPECT_EQ(hint, rule + L"\n\t\tHint: Please increase the following value in the registry: \n\t\t" + c.sKey +
                        L"\\MaxLocksPerFile" + rule + L"\n");
  }
}

// A foreign key error names its constraint as schema, table and column. The writer turns this into
// tables to dump, and a name counts only if it is a table of the publication database.
TEST_F(PubDbServices, Db2ForeignKeyErrorsDumpKnownTablesOnly) {
  // Each of these tables gets one row for version 12 and one for version 13 where a restriction is
  // to be tested. The dumps below are restricted to version 12, so a result count of 1 shows that
  // the other row was left out.
  mDb.Execute(L"INSERT INTO Act (ID_Act, PubVersionID) VALUES (30, 12), (31, 13)");
  mDb.Execute(L"INSERT INTO StatusInfo (ID_StatusInfo, PubVersionID, ActID, MCode) VALUES (5, 12, 30, 'DM-A')");
  mDb.Execute(L"INSERT INTO Act2File (ActID, FrameID) VALUES (30, 1), (31, 2)");
  mDb.Execute(L"INSERT INTO PubVersion (ID_PubVersion, PubID) VALUES (12, 7), (13, 7)");
  // For ZADAZ.STATUSINFO_ACTID the schema is dropped, STATUSINFO gives the table with the foreign
  // key and ACTID the table it refers to, so two files are written. Without a schema and a column
  // nothing is dumped, but the hint is still returned. In the last row only the column part leads
  // to a known table.
  const struct {
    const wchar_t* pcConstraint;
    DWORD uDumps;
    std::vector<std::string> vFiles;
  } cases[] = {
      {L"ZADAZ.STATUSINFO_ACTID", 2, {"Act", "StatusInfo"}},
      {L"STATUSINFO", 0, {}},
      {L"S.ELECEQUIPREFDM_EQUIPID", 3, {"ElecEquip", "ElecEquipRefDM", "ExternalRef"}},
      {L"S.PUB;DROP TABLE MAXIDS_ACTID", 1, {"Act"}},
  };
  for (const auto& c : cases) {
    // A dump left from an earlier error. No expected list contains Old, not even the one without
    // dumps, so the old files must be removed before new ones are written.
    mpRun->Put("job/Log.Dump.Old.txt");
    // Without this, the newest message could come from the previous case and hide that this one
    // wrote none.
    mRecorder.mvEvents.clear();
    const std::wstring text = std::wstring(L"[DB2/NT64] SQL0530N  The INSERT or UPDATE value of the FOREIGN KEY \"") +
                              c.pcConstraint + L"\" is not equal to any value of the parent key.";
    EXPECT_EQ(mWriter.sGetDBErrorHint(text), L"\nHint: See db dump files");
    ASSERT_FALSE(vTexts(MSG_DEBUG, pressel_msg::kDumpFilesWritten).empty());
    EXPECT_EQ(vTexts(MSG_DEBUG, pressel_msg::kDumpFilesWritten).back(), sGetStrW(c.uDumps) + L" Database Dump Files written");
    std::vector<std::string> files;
    // Reduces each file to its table name: Log.Dump.Act.txt has the stem Log.Dump.Act, and cutting
    // the nine characters of the prefix leaves Act. The iterator gives no fixed order, hence the
    // sort before the comparison.
    for (const auto& entry : std::filesystem::directory_iterator(sJob("")))
      if (entry.path().filename().string().rfind("Log.Dump.", 0) == 0)
        files.push_back(entry.path().stem().string().substr(9));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.vFiles) << sToString(c.pcConstraint);
    // The table named inside the last constraint must still be there: text from an error message
    // is looked up, not executed.
    EXPECT_TRUE(mDb.oTblExists(L"MaxIDs"));
  }
  EXPECT_EQ(mWriter.sGetDBErrorHint(L"SQL0530N [DB2/NT64] FOREIGN KEY \"S.ACT_PUBID\""), L"") << "not at the start";

  // Restrictions: the version's rows, acts of the version, or all rows.
  const struct {
    const wchar_t* pcTable;
    const char* pcStatement;
  } dumps[] = {{L"statusinfo", "SELECT * FROM StatusInfo WHERE PubVersionID = 12\n"},
               {L"PubVersion", "SELECT * FROM PubVersion WHERE ID_PubVersion = 12\n"},
               {L"Act2File", "SELECT * FROM Act2File WHERE ActID IN (SELECT ID_Act FROM Act WHERE PubVersionID = 12)\n"},
               {L"Pub", "SELECT * FROM Pub\n"}};
  for (const auto& d : dumps) {
    std::filesystem::remove_all(sJob("Log.Dump." + sToString(d.pcTable) + ".txt"));
    ASSERT_TRUE(mWriter.oDumpTable(d.pcTable)) << sToString(d.pcTable);
    // Table names are matched without regard to case, and the dump file carries the canonical
    // spelling: statusinfo is written to Log.Dump.StatusInfo.txt.
    std::wstring canonical;
    ASSERT_TRUE(oIsPubDbTable(d.pcTable, canonical));
    const std::string dump = mpRun->Read("job/Log.Dump." + sToString(canonical) + ".txt");
    EXPECT_NE(dump.find(d.pcStatement), std::string::npos) << dump;
    // For Pub, which is dumped without a restriction, the one row is the placeholder that the
    // schema brings along, as this test inserts none.
    EXPECT_NE(dump.find("----- Result count = 1"), std::string::npos) << dump;
  }
  // A known table the database lacks: the failure replaces the dump.
  mDb.Execute(L"DROP TABLE Notes");
  // Notes passes the check of known names, so the statement is really sent and it is the database
  // that rejects it.
  EXPECT_FALSE(mWriter.oDumpTable(L"Notes"));
  const std::string failed = mpRun->Read("job/Log.Dump.Notes.txt");
  EXPECT_NE(failed.find("no such table: Notes"), std::string::npos) << failed;
  EXPECT_EQ(failed.find("-----"), std::string::npos) << "the failure replaces the dump";
  ASSERT_FALSE(vTexts(MSG_DEBUG, pressel_msg::kDumpFileFailed).empty());
  EXPECT_NE(vTexts(MSG_DEBUG, pressel_msg::kDumpFileFailed).back().find(L" [FAILED]"), std::wstring::npos);
  // This table exists in every SQLite database but is not one of the publication tables, so the
  // list of known names decides and not what the database holds.
  EXPECT_FALSE(mWriter.oDumpTable(L"sqlite_master"));
  EXPECT_FALSE(mWriter.oDumpTable(L""));
}

// The two deletion queries are static and get the database as a file name, so they open and close
// a connection themselves and need no writer or run.
TEST_F(PubDbServices, DeletionQueriesOnConnectionsOfTheirOwn) {
  // Inserted with the higher id first, while the list below must start with id 2. The schema's
  // placeholder publication 1 is in the table too, yet the list has two entries, so it is left
  // out.
  mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (3, 'TOC_en'), (2, 'O''Neil_de')");
  mDb.Execute(L"INSERT INTO PubFile (ID_PubFile, PubID) VALUES (10, 2), (11, 2), (12, 3)");
  const std::wstring file = sToWString(msFile), missing = sToWString(mpRun->mTemp / "missing.db");
  std::vector<SPubDeleteEntry> list;
  ASSERT_TRUE(CDBPublish::oPreDeleteAll(list, file, L"", L""));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].sPubID, L"2");
  EXPECT_EQ(list[0].sInstPath, L"O'Neil_de");
  EXPECT_EQ(list[1].sInstPath, L"TOC_en");

  // The value for no answer, to be told apart from 0, which means that the publication was asked
  // for and has no files.
  const DWORD none = 0xFFFFFFFFu;
  // An id that is not a plain number, or is too large for 32 bits, gives no answer. The row with
  // the condition in its id uses the missing database and still reports no error, so it is refused
  // before a connection is tried. A well-formed id on a missing database gives 1000. Id 7 has no
  // publication and counts 0, whereas an unknown path gives no answer.
  const struct {
    const wchar_t* pcId;
    const wchar_t* pcPath;
    const std::wstring& rsDb;
    DWORD uFiles;
  } cases[] = {
      {L"", L"", file, none},          {L"2", L"", file, 2},          {L"", L"O'Neil_de", file, 2},
      {L"", L"TOC_en", file, 1},       {L"", L"nowhere", file, none}, {L"2 OR 1=1", L"", missing, none},
      {L"99999999999", L"", file, none}, {L"7", L"", file, 0},       {L"2", L"", missing, 1000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CDBPublish::uGetNFiles(c.pcId, c.pcPath, c.rsDb, L"", L""), c.uFiles)
        << sToString(c.pcId) << "|" << sToString(c.pcPath);
  EXPECT_EQ(vTexts(MSG_ERROR, pressel_msg::kFailureAt).size(), 1u) << "only the missing database with an id reports";

  // Makes the list query fail on a database that opens normally, with the list still filled from
  // the first call.
  mDb.Execute(L"DROP TABLE Pub");
  mRecorder.mvEvents.clear();
  EXPECT_FALSE(CDBPublish::oPreDeleteAll(list, file, L"", L""));
  ASSERT_EQ(vTexts(MSG_ERROR, pressel_msg::kFailureAt).size(), 1u);
  // Searching from position 0 only makes this a test of the start of the text: the message begins
  // with the method that failed.
  EXPECT_EQ(vTexts(MSG_ERROR, pressel_msg::kFailureAt)[0].rfind(L"CDBPublish::oPreDeleteAll: ", 0), 0u);
  EXPECT_EQ(list.size(), 2u) << "the entries so far stay";
}

// The hash kept for a run is found by the path made of folder, name and extension, not by the full
// path of the file that is read.
TEST_F(PubDbServices, FileHashesOncePerRunAndPath) {
  // Slashes become backslashes, and empty parts leave no trace: no leading backslash without a
  // folder, no trailing dot without an extension.
  const struct {
    const wchar_t* pcFolder;
    const wchar_t* pcName;
    const wchar_t* pcExt;
    const wchar_t* pcPath;
  } paths[] = {{L"XML/sub", L"DMC-A", L"xml", L"XML\\sub\\DMC-A.xml"},
               {L"", L"a/b", L"", L"a\\b"},
               {L"Images", L"ICN-1", L"", L"Images\\ICN-1"},
               {L"", L"Log", L"txt", L"Log.txt"}};
  for (const auto& p : paths) EXPECT_EQ(sMakeFileHashPath(p.pcFolder, p.pcName, p.pcExt), p.pcPath);

  mpRun->Put("out/XML/a.xml", "first");
  const std::wstring full = mpRun->mTemp.Wide("out/XML/a.xml");
  TFileHashPair hashes;
  const std::wstring first = sGetFileHashMD5(full, L"XML/sub", L"a", L"xml", hashes);
  EXPECT_EQ(first, L"8b04d5e3775d298e78455efc5ca404d5");
  // The content changes but the key XML\sub\a.xml is already in the map, so the next call returns
  // the first hash. The call after it uses the key XML\a.xml, finds nothing and reads the new
  // content.
  mpRun->Put("out/XML/a.xml", "changed");
  EXPECT_EQ(sGetFileHashMD5(full, L"XML\\sub", L"a", L"xml", hashes), first) << "computed once";
  EXPECT_EQ(sGetFileHashMD5(full, L"XML", L"a", L"xml", hashes), L"8977dfac2f8e04cb96e66882235f5aba");
  EXPECT_EQ(hashes.second.size(), 2u);
  // New hashes go to the second map only; the first one is not touched by the calculation.
  EXPECT_TRUE(hashes.first.empty());

  TFileHashPair none;
  // In a draft run the function returns an empty text and stores nothing, even though the file
  // exists and could be read.
  none.oDraft = true;
  EXPECT_EQ(sGetFileHashMD5(full, L"XML", L"b", L"xml", none), L"");
  EXPECT_TRUE(none.second.empty());
}

// A file's hash is shared by whoever asks for it (the print edition and the
// fill beside it): the same for every form of its path and every thread
// that asks at once, and made again for a file that changed in any way.
TEST_F(PubDbServices, AFileHashSharedUntilTheFileChanges) {
  namespace fs = std::filesystem;
  const std::string file = mpRun->mTemp / "out/XML/shared.xml";
  const std::wstring full = mpRun->mTemp.Wide("out/XML/shared.xml");
  auto md5 = [](const std::string& text) { return sToWString(sCalcMD5HashFromString(text.c_str())); };
  // The empty result for a missing file must not be remembered, or the next check, after the file
  // has been written, would still see it.
  EXPECT_EQ(sFileMD5Once(full), L"") << "no file yet";
  mpRun->Put("out/XML/shared.xml", "first");
  EXPECT_EQ(sFileMD5Once(full), md5("first")) << "a file that was missing is read once there";
  EXPECT_EQ(sFileMD5Once(mpRun->mTemp.Wide("out/XML/./shared.xml")), md5("first"));
  EXPECT_EQ(sFileMD5Once(mpRun->mTemp.Wide("out//XML/../XML/shared.xml")), md5("first"));

  // Taken before any change, so that the cases below can set exact times relative to it.
  const auto earlier = fs::last_write_time(file);
  // Each case leaves a different clue. The text secnd has five characters like first, so only the
  // time differs. The text third then has the size and time of secnd, so only the fact that
  // another file now stands at the path gives it away. The last has seven characters instead of
  // five.
  const struct {
    const char* pcWhat;
    std::string sText;
    bool oRenamed;  // put beside and renamed over the file
  } changes[] = {{"same size, other time", "secnd", false},
                 {"replaced with the same size and time", "third", true},
                 {"other size", "changed", false}};
  for (const auto& c : changes) {
    const std::string target = c.oRenamed ? file + ".new" : file;
    { std::ofstream(target, std::ios::binary | std::ios::trunc) << c.sText; }
    // Both five-character texts get the same time, one second after the original. The stream has
    // to be closed first, as the braces ensure, because a later write would move the time again.
    if (c.sText.size() == 5) fs::last_write_time(target, earlier + std::chrono::seconds(1));
    if (c.oRenamed) fs::rename(target, file);
    EXPECT_EQ(sFileMD5Once(full), md5(c.sText)) << c.pcWhat;
    // The second question may be answered from memory and must still give the new hash.
    EXPECT_EQ(sFileMD5Once(full), md5(c.sText)) << c.pcWhat << ", asked again";
  }

  // Many threads at once on a large file: each gets its hash.
  const std::string big(3u << 20, 'x');
  // Three megabytes keep the calculation going long enough that the threads below are likely to
  // overlap.
  mpRun->Put("out/XML/big.xml", big);
  const std::wstring bigPath = mpRun->mTemp.Wide("out/XML/big.xml");
  std::vector<std::future<std::wstring>> asked;
  // The async policy matters: without it the library may put off each call until get(), and the
  // questions would run one after another on this thread.
  for (int i = 0; i < 8; ++i) asked.push_back(std::async(std::launch::async, sFileMD5Once, bigPath));
  for (std::future<std::wstring>& hash : asked) EXPECT_EQ(hash.get(), md5(big));
}

// A file hashed as its writer writes it gives the file's hash as it is once
// closed, to whoever asks then (several at once among them), whether the
// writer wrote it in short or long pieces, left it empty, replaced it or
// failed before the end.
TEST_F(PubDbServices, AFileHashedAsItIsWritten) {
  namespace fs = std::filesystem;
  auto md5 = [](const std::string& text) { return sToWString(sCalcMD5HashFromString(text.c_str())); };
  // This is 393216 bytes, so the hasher meets a piece that ends in the middle of one of its
  // blocks.
  const std::string block(3u << 17, 'b');  // one and a half of the hasher's blocks
  const struct {
    const char* pcWhat;
    std::vector<std::string> vsPieces;  // written with a pause after each
    std::string sReplacement;           // renamed over the file before it is closed
    bool oFinished;
  } cases[] = {
      {"short pieces", {"%PDF-1.4\r\n", "1 0 obj", "", "endobj\r\n"}, "", true},
      {"pieces longer than a block", {"head", block, block + "c", "tail"}, "", true},
      {"left empty", {}, "", true},
      {"replaced before it was closed", {"old", block}, "the new file", true},
      {"the writer failed", {"half", block}, "", false},
  };
  // Gives every case a file of its own, so that no remembered hash of an earlier case can answer
  // for a later one.
  int n = 0;
  for (const auto& c : cases) {
    const std::string file = mpRun->mTemp / ("out/PDF/written" + std::to_string(++n) + ".pdf");
    const std::wstring full = sToWString(file);
    fs::create_directories(fs::path(file).parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::string written;
    {
      // Created when the file is already open and still empty. It is given only the path, so it
      // has to follow the file on disk while the loop writes.
      CFileMD5AsWritten hash(full);
      for (const std::string& piece : c.vsPieces) {
        std::fwrite(piece.data(), 1, piece.size(), out);
        // A piece becomes visible to a reader of the file only once it has left the buffer of the
        // C library; the pause after it gives the hasher time to pick it up.
        std::fflush(out);
        written += piece;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
      std::fclose(out);
      if (!c.sReplacement.empty()) {
        { std::ofstream(file + ".new", std::ios::binary) << c.sReplacement; }
        fs::rename(file + ".new", file);
        // From here on the path leads to the new file, so its text is what must be hashed,
        // whatever the hasher has read of the old one.
        written = c.sReplacement;
      }
      // Called only after the file is closed, when its content is final. For the failed writer it
      // is left out, and the object is simply destroyed at the end of the block.
      if (c.oFinished) hash.Finish();
      std::vector<std::future<std::wstring>> asked;
      // The hasher is still alive while these threads ask. In the failed case it has not been
      // finished either, so a question that waited for it to finish would never return.
      for (int i = 0; i < 3; ++i) asked.push_back(std::async(std::launch::async, sFileMD5Once, full));
      for (std::future<std::wstring>& got : asked) EXPECT_EQ(got.get(), md5(written)) << c.pcWhat;
    }
    EXPECT_EQ(sFileMD5Once(full), md5(written)) << c.pcWhat << ", once the hasher is gone";
  }
}

// A hash is computed on another thread and put into the run's map by Take; the fill then finds it
// under the same key and does not read the file.
TEST_F(PubDbServices, AHashComputedAheadIsTheOneTheFillWouldCompute) {
  mpRun->Put("out/PDF/Pub_de.pdf", "first");
  const std::wstring full = mpRun->mTemp.Wide("out/PDF/Pub_de.pdf");
  const std::wstring missing = mpRun->mTemp.Wide("out/PDF/none.pdf");
  const struct {
    const char* pcWhat;
    std::wstring sPath;
    std::wstring sEarlier;  // a hash the run kept before
    std::wstring sHash;     // what the fill then stores
  } cases[] = {{"a file", full, L"", L"8b04d5e3775d298e78455efc5ca404d5"},
               {"a file hashed before", full, L"kept", L"kept"},
               {"a file that cannot be read", missing, L"", L""}};
  for (const auto& c : cases) {
    TFileHashPair hashes;
    // The key must be spelled as the fill builds it, with a backslash. Take then leaves the
    // earlier hash in place, so the result is the kept text and not the hash of the file.
    if (!c.sEarlier.empty()) hashes.second.emplace(L"PDF\\Pub_de.pdf", c.sEarlier);
    CFileHashAhead ahead(std::vector<std::wstring>{c.sPath});
    ahead.Take(c.sPath, L"PDF", L"Pub_de", L"pdf", hashes);
    EXPECT_EQ(sGetFileHashMD5(c.sPath, L"PDF", L"Pub_de", L"pdf", hashes), c.sHash) << c.pcWhat;
    // A file that cannot be read leaves no entry at all, not one with an empty hash.
    EXPECT_EQ(hashes.second.size(), c.sHash.empty() ? 0u : 1u) << c.pcWhat;
  }
  // Several files on one thread, taken by their paths (one not listed keeps
  // nothing, whatever the list holds).
  {
    TFileHashPair hashes;
    CFileHashAhead ahead(std::vector<std::wstring>{missing, full});
    // The file listed second is taken first, so a result is found by its path and not by its
    // position in the list.
    ahead.Take(full, L"PDF", L"Pub_de", L"pdf", hashes);
    ahead.Take(missing, L"PDF", L"Pub_en", L"pdf", hashes);
    ahead.Take(full + L".other", L"PDF", L"Pub_fr", L"pdf", hashes);
    EXPECT_EQ(hashes.second, (TFileHashMap{{L"PDF\\Pub_de.pdf", L"8b04d5e3775d298e78455efc5ca404d5"}}));
  }
  // Not taken: the thread is waited for all the same.
  { CFileHashAhead dropped(std::vector<std::wstring>{full}); }
  TFileHashPair none;
  // The thread still reads the file here; it is Take that looks at the draft mark and stores
  // nothing.
  none.oDraft = true;
  CFileHashAhead ahead(std::vector<std::wstring>{full});
  ahead.Take(full, L"PDF", L"Pub_de", L"pdf", none);
  EXPECT_TRUE(none.second.empty()) << "a draft run keeps no hashes";
}
}  // namespace

namespace pubdb_group_tests {
// A minimal item for the grouping functions, which read it only through the callables they are
// given. Grouping uses the code, titles use the name.
struct SItem {
  std::wstring sCode, sName;
};

// The last two characters of the third part are replaced by xx, so 00123 and 00199 both fall under
// 001xx. A single character is kept and xx is added, so 5 gives 5xx. Without a third part the code
// is its own key, and a fourth part is dropped.
TEST(PubDbGroups, TocCodesGroupByTheirThirdPart) {
  const struct {
    const wchar_t* pcCode;
    const wchar_t* pcKey;
  } cases[] = {{L"A-B-00123", L"A-B-001xx"}, {L"A-B-00199", L"A-B-001xx"}, {L"A-B-5", L"A-B-5xx"},
               {L"A-B-12", L"A-B-xx"},       {L"A-B", L"A-B"},             {L"A-B-00123-X", L"A-B-001xx"}};
  for (const auto& c : cases) EXPECT_EQ(pressel_pubdb_groups::sTocGroupKey(c.pcCode), c.pcKey) << sToString(c.pcCode);

  for (bool sort : {false, true}) {
    std::vector<SItem> items{{L"A-B-00199", L"x"}, {L"Z-B-00100", L"y"}, {L"A-B-00123", L"z"}};
    // The old entry must be gone afterwards: the two expected groups are those of the three items,
    // so the map is emptied before it is filled.
    std::map<std::wstring, std::vector<SItem>> groups{{L"stale", {}}};
    pressel_pubdb_groups::GroupItems(
        items, groups, sort, [](const SItem& i) { return i.sCode; },
        [](const SItem& i) { return pressel_pubdb_groups::sTocGroupKey(i.sCode); });
    ASSERT_EQ(groups.size(), 2u) << sort;
    const std::vector<SItem>& first = groups.at(L"A-B-001xx");
    ASSERT_EQ(first.size(), 2u);
    // With sorting, 00123 comes before 00199; without it, the order of the input list is kept
    // within the group.
    EXPECT_EQ(first[0].sCode, sort ? L"A-B-00123" : L"A-B-00199") << "members in list order";
  }
}

TEST(PubDbGroups, GroupTitlesFromTheCommonStart) {
  // Engine start and Engine stop share the letters up to st, but the title goes back to the last
  // whole word and marks the cut with dots. A comma ends the title when commas count. The
  // comparison is case-sensitive, and names with nothing in common, like an empty list, give an
  // empty title.
  const struct {
    std::vector<std::wstring> vNames;
    bool oComma;
    const wchar_t* pcTitle;
  } cases[] = {
      {{L"Engine, general", L"Engine, removal"}, true, L" - Engine"},
      {{L"Engine start", L"Engine stop"}, true, L" - Engine ..."},
      {{L"Engine start", L"Wheel stop"}, true, L""},
      {{L"Engine, general"}, true, L" - Engine"},
      {{L"Engine general"}, true, L" - Engine general"},
      {{L"engine start", L"Engine stop"}, true, L""},
      {{L"Engine start", L"Engine stop"}, false, L" - Engine ..."},
      {{}, true, L""},
  };
  for (const auto& c : cases) {
    std::vector<SItem> items;
    for (const std::wstring& name : c.vNames) items.push_back({L"", name});
    EXPECT_EQ(pressel_pubdb_groups::sGroupTitle(items, c.oComma, [](const SItem& i) { return i.sName; }), c.pcTitle)
        << (c.vNames.empty() ? std::string() : sToString(c.vNames[0]));
  }
  const struct {
    const char* pcTitle;
    const char* pcAuthor;
    const char* pcText;
  } pdfs[] = {{"", "", ""}, {"", "Ann", "by Ann"}, {"Guide", "", "Guide"}, {"Guide", "Ann", "Guide, by Ann"}};
  // The comma appears only when title and author are both present, and the word by only with an
  // author.
  for (const auto& p : pdfs) EXPECT_EQ(sGetPdfDescription(p.pcTitle, p.pcAuthor), p.pcText);
}

TEST(PubDbGroups, GroupOfAMissingModule) {
  CHubReset reset;
  CRecordingListener recorder;
  CDBModList mods;
  // A list entry without a module. Grouping and title must both get past the null pointer: it
  // still forms one group, its title is the bare separator, and no warning is reported.
  mods.push_back(nullptr);
  TModGroupMap groups;
  mods.GroupModsBySNS(true, groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(sGetModGroupTitle(mods, true), L" - ");
  for (const SMsgEvent& e : recorder.mvEvents) EXPECT_NE(e.eType, MSG_WARN) << sToString(e.sText);
}
}  // namespace pubdb_group_tests
