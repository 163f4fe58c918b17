// The publication database's table set and schema: the declaration, the
// counters, the text tables, the SQL schema per engine and rows on SQLite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fundel/convert.h"
#include "pubdb/pubdb_cases.h"
#include "pubdb/pubdb_schema_readback.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/text_tables.h"
#include "temp_dir.h"
#include "win/utf8.h"

namespace {
using pressel_pubdb_cases::uMaxID;
using pressel_pubdb_cases::uPersistRow;

// A database object that takes the listener's calls and counts nothing.
class CPubDbNullDB : public CDBCoreBaseBase {
 public:
  CPubDbNullDB() { SetMultiInsertLen(100000); }
  using CDBCoreBaseBase::Execute;
  // Drops the statement text, so the listener can work without a connection. The using line above
  // keeps the base class's other Execute overloads visible, which this override would otherwise
  // hide.
  void Execute(const std::wstring&) override {}
};

// Records the table starts and reads the recorded dependencies back.
class CPubDbRecordingListener : public CDBOrmListenerDBW {
 public:
  // Notes the name, then lets the base class do its own start work, because vDependencies and
  // rsHead read the base's records in mmTables.
  void StartAll(const Text& table, const Cols* cols) override {
    mvStarts.push_back(table);
    CDBOrmListenerDBW::StartAll(table, cols);
  }
  // Takes the name without calling the base class, so finishing a table here sends nothing to the
  // database.
  void FinishAll(const Text& table) override { mvFinishes.push_back(table); }
  std::vector<std::wstring> mvStarts, mvFinishes;
  // The records refer to their parents by pointer, so a name is found by comparing each pointer
  // with the entries of mmTables. Names come back in the order the dependencies are stored, and
  // the expected lists in the tests rely on it. A table that was not started makes at() throw.
  std::vector<std::wstring> vDependencies(const std::wstring& table) const {
    std::vector<std::wstring> names;
    for (const SPrepInsert* before : mmTables.at(table)->vDependencies)
      for (const auto& [name, record] : mmTables)
        if (record.get() == before) names.push_back(name);
    return names;
  }
  // Counts links, not parents: a parent shared by five tables adds five.
  std::size_t uAllDependencies() const {
    std::size_t n = 0;
    for (const auto& entry : mmTables) n += entry.second->vDependencies.size();
    return n;
  }
  const std::wstring& rsHead(const std::wstring& table) const { return mmTables.at(table)->sHead; }
};

// Reads in binary mode, so line endings count in the comparisons. A file that can't be opened
// yields an empty string, which then differs from any expected text that isn't empty.
std::string sPubDbReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The database file lives in the temporary folder, so the folder object has to outlive the
// connection. The tests declare it first for that reason and disconnect before it goes.
std::string sPubDbSqlite(const CTempDir& dir) {
  return "DRIVER=libsqlite3odbc.so;Database=" + dir.sPath("pub.db") + ";";
}

TEST(PubDbTables, DeclarationKindsColumnsAndDependencies) {
  CPubDbNullDB db;
  CPubDbRecordingListener listener;
  listener.SetDB(&db);
  std::vector<CDBOrmListenerW*> listeners{&listener};
  CDBTabs tabs(listeners);
  tabs.DeclareCols();

  std::size_t columns = 0, idTables = 0, idOnly = 0, linkTables = 0;
  for (CDBOrmTableBaseW* table : tabs.vGetTables()) {
    const auto& cols = table->rvGetCols();
    columns += cols.size();
    // The table's class decides whether it has an ID column; the checks below then confirm that
    // the columns agree with it.
    const bool withId = dynamic_cast<CDBOrmTableW*>(table) != nullptr;
    if (withId) {
      ++idTables;
      // The comparison adds 1 for a table whose ID is its sole column, and 0 otherwise.
      idOnly += cols.size() == 1;
      EXPECT_EQ(cols[0]->sName, L"ID_" + table->rsGetName());
      EXPECT_EQ(cols[0]->eFlags, CDBOrmTableBaseW::eColFlagId);
    } else {
      ++linkTables;
    }
    // Column 0 of an ID table was checked above, so the search starts behind it. A link table is
    // searched from column 0, as it may not hold an ID column at all.
    for (std::size_t i = withId ? 1 : 0; i < cols.size(); ++i)
      EXPECT_NE(cols[i]->eFlags, CDBOrmTableBaseW::eColFlagId) << sToString(table->rsGetName());
  }
  // The totals belong together: 34 ID tables and 24 link tables make 58. Adding a table or a
  // column to the declaration means changing these numbers as well.
  EXPECT_EQ(tabs.vGetTables().size(), 58u);
  EXPECT_EQ(tabs.vGetStartOrder().size(), 58u);
  EXPECT_EQ(columns, 446u);
  EXPECT_EQ(idTables, 34u);
  EXPECT_EQ(idOnly, 4u);
  EXPECT_EQ(linkTables, 24u);
  const auto& status = tabs.mCStatusInfo.rvGetCols();
  ASSERT_EQ(status.size(), 48u);
  EXPECT_EQ(status.back()->sName, L"ParentActID");
  // Both lists are copied and sorted by address, so equality means the same tables regardless of
  // order; a table missing from the start order or listed twice would show up here.
  std::vector<CDBOrmTableBaseW*> sorted = tabs.vGetStartOrder(), created = tabs.vGetTables();
  std::sort(sorted.begin(), sorted.end());
  std::sort(created.begin(), created.end());
  EXPECT_EQ(sorted, created) << "every table starts once";

  tabs.PersistStart();
  tabs.AddDependencies();
  EXPECT_EQ(listener.uAllDependencies(), 105u);
  EXPECT_EQ(listener.vDependencies(L"Act"),
            (std::vector<std::wstring>{L"Pub", L"PubVersion", L"TitleChap", L"TitleMod", L"TitleToc"}));
  EXPECT_EQ(listener.vDependencies(L"File2DMLink"),
            (std::vector<std::wstring>{L"Act", L"ExternalRef", L"InxLinkGrp", L"Link", L"PubFile"}));
  for (const wchar_t* free : {L"Pub", L"InxContGrp", L"TitleToc", L"TitleChap", L"TitleMod", L"InxMarkGrp",
                              L"InxSelGrp", L"InxLinkGrp", L"TmpTbl", L"ExternalRef", L"DMReqPers", L"DMSuSuSpa",
                              L"Media", L"MediaObj", L"Symbol"})
    EXPECT_TRUE(listener.vDependencies(free).empty()) << sToString(free);
  // The head names the columns in declaration order, with the ID first, and ends at VALUES so that
  // row values can follow.
  EXPECT_EQ(listener.rsHead(L"ListItem"),
            L"INSERT INTO ListItem (ID_ListItem,ModelID,PubID,PubVersionID,ActID,RefIdent,ListItemTypeID,T01,T02,T03,"
            L"T04,T05,HistGrpID) VALUES");

  tabs.PersistFinish();
  // Stops the test on a wrong count, because the next check takes an iterator ten places into the
  // list.
  ASSERT_EQ(listener.mvStarts.size(), 58u);
  // The start order is not the declaration order: here InxMarkGrp and MarkGrp come between Act and
  // InxContGrp, while the counter test below has InxContGrp directly after Act.
  EXPECT_EQ(std::vector<std::wstring>(listener.mvStarts.begin(), listener.mvStarts.begin() + 10),
            (std::vector<std::wstring>{L"Pub", L"PubVersion", L"TitleToc", L"TitleChap", L"TitleMod", L"Act",
                                       L"InxMarkGrp", L"MarkGrp", L"InxContGrp", L"Cont"}));
  EXPECT_EQ(listener.mvStarts.back(), L"Symbol");
  EXPECT_EQ(listener.mvFinishes, listener.mvStarts) << "finish order is the start order";

  // A separate Pub table gets the same columns.
  CDBOrmTableW pub(listeners, L"Pub", L"", 1);
  CDBTabs::DefinePubCols(pub);
  ASSERT_EQ(pub.rvGetCols().size(), tabs.mCPub.rvGetCols().size());
  EXPECT_EQ(pub.rvGetCols()[8]->sName, L"LangID");
}

// Records the tables whose counters come from the next-key cache.
class CPubDbKeyRecorder : public CDBCoreW {
 public:
  // Answers 1 without asking the database and keeps the names in call order, which is what the
  // test compares.
  DWORD uGetNextPrimKey(const std::string& table, const std::string&, DWORD) override {
    mvTables.push_back(table);
    return 1;
  }
  std::vector<std::string> mvTables;
};

TEST(PubDbTables, CountersAreReadInDeclarationOrder) {
  CTempDir dir;
  CPubDbKeyRecorder db;
  db.Connect(sPubDbSqlite(dir).c_str(), "", "");
  db.Execute(L"CREATE TABLE MaxIDs (TblName VARCHAR(50), Val INTEGER)");
  // With no listener attached, DefineCols has nobody to report rows or starts to, and the counter
  // requests are what remains to observe.
  std::vector<CDBOrmListenerW*> none;
  CDBTabs tabs(none);
  tabs.DefineCols(db);
  // These are 34 names, as many as there are tables with an ID column; the 24 link tables ask for
  // no counter.
  const std::vector<std::string> expected{
      "Pub",        "PubVersion",  "TitleToc",    "TitleChap",  "TitleMod",    "Act",       "InxContGrp",
      "Cont",       "ListItem",    "PubFile",     "Suppl",      "InxMarkGrp",  "InxSelGrp", "Link",
      "InxLinkGrp", "StatusInfo",  "ExternalRef", "ElecAppBase", "ElecAppConf", "ElecAppRng", "ElecEquip",
      "ElecHarn",   "ElecWire",    "ElecExtSystem", "Figure",   "Graphic",     "DMReqPers", "DMSuSuSpa",
      "ApplGroup",  "ApplModel",   "ApplInfo",    "Media",      "MediaObj",    "Symbol"};
  EXPECT_EQ(db.mvTables, expected);
  db.Disconnect();
}

TEST(PubDbTables, TextTablesGetEveryTableAtStart) {
  CTempDir dir;
  CDBCoreW db;
  db.Connect(sPubDbSqlite(dir).c_str(), "", "");
  CreatePubDbSchema(db);
  const std::string folder = dir.sPath("isam");
  {
    // The inner block destroys the tabs, the listener and the text database before Table-Defs.txt
    // is read, so the comparison sees the file as they leave it.
    CDBFileISAMW isam(sToWString(folder));
    CDBOrmListenerISAMW listener;
    listener.SetDB(&isam);
    std::vector<CDBOrmListenerW*> listeners{&listener};
    CDBTabs tabs(listeners);
    tabs.DefineCols(db);
    tabs.PersistStart();
    tabs.AddDependencies();
    std::size_t files = 0;
    // Counts the files other than the definitions file. No row is persisted in this test, so a
    // table gets its file even when it stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files += entry.path().filename() != "Table-Defs.txt";
    EXPECT_EQ(files, 58u);
  }
  EXPECT_EQ(sPubDbReadFile(folder + "/Table-Defs.txt"),
            sPubDbReadFile(std::string(ZERAN_TEST_DATA) + "/pubdb/Table-Defs.txt"))
      << "58 lines in start order";
  db.Disconnect();
}

// The script the build writes for each engine is the library's text; SQL
// Server's, which no test engine runs, equals the golden byte for byte.
TEST(PubDbSchema, ScriptPerEngine) {
  for (const SPubDbSchemaScript& script : gaPubDbSchemaScripts) {
    const std::string text = sUtf16ToUtf8(sGetPubDbSchemaSql(script.eEngine));
    EXPECT_EQ(text, sPubDbReadFile(std::string(PRESSEL_SCHEMA_SCRIPTS) + "/" + script.pcFile)) << script.pcFile;
  }
  const std::string golden = std::string(ZERAN_TEST_DATA) + "/pubdb/schema_sqlserver.txt";
  const std::string sqlServer = sUtf16ToUtf8(sGetPubDbSchemaSql(odbc::eEngine::SQLServer));
  // With the variable set, the golden is rewritten first and the comparison below then passes. The
  // stream is a temporary that closes at the end of this statement, so the following read finds
  // the complete file.
  if (std::getenv("ZERAN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << sqlServer;
  EXPECT_EQ(sqlServer, sPubDbReadFile(golden));
  // An engine without a schema script gives an empty text.
  EXPECT_TRUE(sGetPubDbSchemaSql(odbc::eEngine::DB2).empty());
}

// Tables, columns, indexes and rows as SQLite reports them after creation.
TEST(PubDbSchema, SQLiteReadBack) {
  CTempDir dir;
  CDBCoreW db;
  db.Connect(sPubDbSqlite(dir).c_str(), "", "");
  CreatePubDbSchema(db);
  pressel_pubdb_readback::ExpectReadBackGolden(db, "schema_sqlite.txt");
  db.Disconnect();
}

TEST(PubDbSchema, SQLiteSchemaSeedsAndRows) {
  CTempDir dir;
  CDBCoreW db;
  db.Connect(sPubDbSqlite(dir).c_str(), "", "");
  pressel_pubdb_cases::CheckSchemaAndSeeds(db);
  pressel_pubdb_cases::CheckRowsThroughTabs(db);
  db.Disconnect();
}

// Triggers log every insert into the tables below and every counter update.
void PubDbAddLogTriggers(CDBCoreW& db) {
  // Seq rises with each logged write, so sorting by it gives the order in which rows reached the
  // database.
  db.Execute(L"CREATE TABLE WriteLog (Seq INTEGER PRIMARY KEY AUTOINCREMENT, Txt VARCHAR(80))");
  // SQLite fires these triggers once per inserted row, so a statement that inserts several rows
  // leaves several entries.
  for (const wchar_t* table : {L"Pub", L"PubVersion", L"Act", L"Cont"})
    db.Execute(std::wstring(L"CREATE TRIGGER Log") + table + L" AFTER INSERT ON " + table +
               L" BEGIN INSERT INTO WriteLog (Txt) VALUES ('" + table + L"'); END");
  // Logs the table name and new value, such as 'max Figure 1'. It fires on updates, even if the
  // value stays the same, but not when a counter row is inserted; the last test depends on both.
  db.Execute(L"CREATE TRIGGER LogMaxIDs AFTER UPDATE ON MaxIDs BEGIN INSERT INTO WriteLog (Txt) VALUES "
             L"('max ' || NEW.TblName || ' ' || NEW.Val); END");
}

// Returns the matching entries in write order, then empties the whole log, including entries the
// filter left out. The next call therefore sees just what was written since.
std::vector<std::wstring> vPubDbWriteLog(CDBCoreW& db, const wchar_t* where = L"") {
  std::vector<std::wstring> log;
  db.FillStringVector(std::wstring(L"SELECT Txt FROM WriteLog ") + where + L" ORDER BY Seq", log);
  db.Execute(L"DELETE FROM WriteLog");
  return log;
}

TEST(PubDbTables, BufferedRowsFollowTheirParentsAndCountersReturn) {
  CTempDir dir;
  CDBCoreW db;
  db.Connect(sPubDbSqlite(dir).c_str(), "", "");
  CreatePubDbSchema(db);
  // Without a counter row, Symbol's next ID has to come from the table itself: the highest ID is
  // 7, so the row persisted below gets 8. This must happen before the fill object is created.
  db.Execute(L"DELETE FROM MaxIDs WHERE TblName = 'Symbol'");
  db.Execute(L"INSERT INTO Symbol (ID_Symbol) VALUES (7)");
  PubDbAddLogTriggers(db);
  // The limit is far above the length of the few rows below, so they stay buffered until a finish
  // call. A small limit could send them early and break the check for an empty log.
  db.SetMultiInsertLen(100000);

  pressel_pubdb_cases::SPubDbFill fill(db);
  CDBTabs& t = *fill.mpTabs;
  // Persisted children first: the buffers still go out parents first.
  uPersistRow(t.mCCont, {L"1", L"2", L"3", L"1"});
  uPersistRow(t.mCAct, {L"2"});
  uPersistRow(t.mCPubVersion, {L"2"});
  uPersistRow(t.mCPub, {L"1"});
  EXPECT_TRUE(vPubDbWriteLog(db).empty()) << "rows wait in their buffers";
  // Finishing Cont alone also sends the waiting rows of the tables it depends on. The filter in
  // the next check hides the counter entries, which are not the point here.
  t.mCCont.PersistFinish();
  EXPECT_EQ(vPubDbWriteLog(db, L"WHERE Txt NOT LIKE 'max %'"),
            (std::vector<std::wstring>{L"Pub", L"PubVersion", L"Act", L"Cont"}));

  // Act holds no row, Pub does: Pub's still go before Cont's.
  uPersistRow(t.mCCont, {L"1", L"2", L"3", L"1"});
  // Act's buffer is empty this time, and that must not stop Pub's row from going out ahead of
  // Cont's.
  uPersistRow(t.mCPub, {L"1"});
  t.mCCont.PersistFinish();
  EXPECT_EQ(vPubDbWriteLog(db, L"WHERE Txt NOT LIKE 'max %'"), (std::vector<std::wstring>{L"Pub", L"Cont"}));

  EXPECT_EQ(uPersistRow(t.mCSymbol, {L"2"}), 8u);
  t.PersistFinish();
  const std::vector<std::wstring> updates = vPubDbWriteLog(db);
  EXPECT_NE(std::find(updates.begin(), updates.end(), L"max Figure 1"), updates.end()) << "unchanged, still updated";
  // No insert trigger exists for Symbol, so an entry naming it could come just from an update of
  // its counter.
  EXPECT_EQ(std::count_if(updates.begin(), updates.end(), [](const std::wstring& s) { return s.find(L"Symbol") != s.npos; }), 0)
      << "Symbol's counter row is inserted";
  // The counter holds the next free ID: 8 was used above, so 9 is stored.
  EXPECT_EQ(uMaxID(db, L"Symbol"), 9u);
  // Two Cont rows were persisted and took IDs 2 and 3, which leaves 4.
  EXPECT_EQ(uMaxID(db, L"Cont"), 4u);
  db.Disconnect();
}
}  // namespace
