// The object model, copying and relationship clean-up against the server,
// each test in a database of its own.
#include <clocale>

#include "orm/orm_model.h"
#include "pg_environment.h"
#include "temp_folder.h"

namespace {

// Gives each test a database named after it. A second connection, to the server's default
// database, creates and drops it, since PostgreSQL cannot drop the database a session is connected
// to.
class PgTables : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gpServer) GTEST_SKIP() << gsSkip;
    // German writes 2.5 as 2,5, so number formatting that follows the locale would show up in the
    // SQL.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    msName = "tabulo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // PostgreSQL folds unquoted names to lower case, but the connection string must give the name
    // exactly as stored. The cast keeps tolower defined for negative chars.
    for (auto& c : msName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Admin().Execute(L"DROP DATABASE IF EXISTS " + std::wstring(msName.begin(), msName.end()));
    Admin().Execute(L"CREATE DATABASE " + std::wstring(msName.begin(), msName.end()));
    db.Connect(gpServer->sConnection(msName).c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    // TearDown also runs after a skipped SetUp, when there is no server to talk to.
    if (!gpServer) return;
    // The test's own session has to end first, or DROP DATABASE is refused.
    db.Disconnect();
    Admin().Execute(L"DROP DATABASE IF EXISTS " + std::wstring(msName.begin(), msName.end()));
    Admin().Disconnect();
  }
  CDBCoreW& Admin() {
    if (!mAdmin.oIsConnOpen())
      mAdmin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    return mAdmin;
  }
  std::string msName;
  CDBCoreW db, mAdmin;
};

TEST_F(PgTables, ModelIsStoredInBatchesAndReadBackEqual) {
  for (const auto& sql : vsModelSchema(L"SMALLINT")) db.Execute(sql);
  db.SetNForVarchar();
  db.SetMultiInsertLen(150);
  WriteModelTo(db);
  ExpectModelStored(db, 0, 0);
}

TEST_F(PgTables, FileDatabaseIsCopiedToTheServer) {
  CTempFolder tmp;
  CDBCoreW source;
  source.Connect(("DRIVER=libsqlite3odbc.so;Database=" + tmp / "source.db" + ";").c_str(), "", "");
  source.Execute(L"CREATE TABLE T (Id INT, Flag BIT, Name VARCHAR(50))");
  source.Execute(L"CREATE TABLE Empty (Id INT)");
  source.Execute(L"INSERT INTO T VALUES (NULL, 1, 'O''Neil'), (42, 0, NULL), (-7, 1, '\u00dcber')");
  db.CopyTableStructs(source);
  db.CopyTableValues(source);
  std::vector<std::wstring> rows;
  // Flag 0 comes first, then -7 before the NULL id, because PostgreSQL sorts NULL last in
  // ascending order.
  db.FillStringVector(L"SELECT coalesce(id::text, 'null'), flag, coalesce(name, 'null') FROM t ORDER BY flag, id",
                      rows, 3);
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"42", L"0", L"null", L"-7", L"1", L"\u00dcber", L"null", L"1",
                                             L"O'Neil"}));
  // Without rows to compare, the column type shows that the structure of the empty table arrived.
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT data_type FROM information_schema.columns WHERE table_name = 'empty'"),
            L"integer");
  db.DropTables();
  std::vector<std::wstring> left;
  db.GetTableNames(left);
  EXPECT_TRUE(left.empty());
  source.Disconnect();
}

TEST_F(PgTables, RelationshipsListedInMSysRelationshipsAreDropped) {
  db.Execute(L"CREATE TABLE Orders (Id INT PRIMARY KEY)");
  db.Execute(L"CREATE TABLE Items (Id INT, OrderId INT CONSTRAINT fk_items REFERENCES Orders (Id))");
  db.Execute(L"CREATE TABLE MSysRelationships (szObject VARCHAR(50), szRelationship VARCHAR(50))");
  // The first entry names a table that does not exist here; DropRelations has to get past it to
  // fk_items.
  db.Execute(L"INSERT INTO MSysRelationships VALUES ('MSysNavPaneGroups', 'nav'), ('Items', 'fk_items')");
  const std::wstring count = L"SELECT count(*) FROM information_schema.table_constraints WHERE constraint_name = ";
  EXPECT_EQ(db.uGetSingleRslt(count + L"'fk_items'"), 1u);
  db.DropRelations();
  EXPECT_EQ(db.uGetSingleRslt(count + L"'fk_items'"), 0u);
  // The primary key, which PostgreSQL named orders_pkey itself, is not listed and must survive.
  EXPECT_EQ(db.uGetSingleRslt(count + L"'orders_pkey'"), 1u);
}

}  // namespace
