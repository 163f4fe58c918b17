#include "fundel/convert.h"
#include "fundel/exception.h"
#include "german_locale.h"
#include "sqlite_fixture.h"

namespace {

class CopySqlite : public SqliteDb {
 protected:
  void SetUp() override {
    SqliteDb::SetUp();
    target.Connect(sDirect("target.db").c_str(), "", "");
  }
  void TearDown() override {
    target.Disconnect();
    SqliteDb::TearDown();
  }
  std::wstring sCreateOf(CDBCoreW& on, const std::wstring& table) {
    return on.sGetSingleRslt(L"SELECT sql FROM sqlite_master WHERE name = '" + table + L"'");
  }
  static std::wstring sMessage(const std::function<void()>& call) {
    try {
      call();
    } catch (const CVXExceptionW& e) {
      return e.sGetMsg(eLangEnglish);
    }
    return L"no exception";
  }
  CDBCoreW target;
};

TEST_F(CopySqlite, StructuresAndRowsWithTheirValueForms) {
  db.Execute(L"CREATE TABLE T (Id INT, Flag BIT, Name VARCHAR(50))");
  db.Execute(L"CREATE TABLE Empty (Id INT)");
  db.Execute(L"INSERT INTO T VALUES (NULL, 1, 'O''Neil'), (42, 0, NULL), (-7, 1, '')");
  target.CopyTableStructs(db);
  EXPECT_EQ(sCreateOf(target, L"T"), L"CREATE TABLE T([Id] INT, [Flag] BIT, [Name] VARCHAR(50))");
  EXPECT_EQ(sCreateOf(target, L"Empty"), L"CREATE TABLE Empty([Id] INT)");
  target.CopyTableValues(db);
  std::vector<std::wstring> rows;
  target.FillStringVector(L"SELECT coalesce(Id, 'null'), Flag * 1, coalesce(Name, 'null') FROM T ORDER BY rowid", rows,
                          3);
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"null", L"1", L"O'Neil", L"42", L"0", L"null", L"-7", L"1", L""}));
  EXPECT_EQ(target.uGetResultCount(L"SELECT * FROM Empty"), 0u);

  // The narrow class: the same rows without the N prefix.
  CDBCoreA narrowSource, narrowTarget;
  narrowSource.Connect(sDirect("t.db").c_str(), "", "");
  narrowTarget.Connect(sDirect("narrow.db").c_str(), "", "");
  narrowTarget.CopyTableStructs(narrowSource);
  narrowTarget.CopyTableValues(narrowSource);
  EXPECT_EQ(narrowTarget.sGetSingleRslt("SELECT Name FROM T WHERE Flag = 1 AND Id IS NULL"), "O'Neil");
  narrowTarget.DropTables();
  std::vector<std::string> left;
  narrowTarget.GetTableNames(left);
  EXPECT_TRUE(left.empty());
  narrowTarget.DropTables();  // nothing to drop: nothing sent
  narrowSource.Disconnect();
  narrowTarget.Disconnect();
}

TEST_F(CopySqlite, ValuesNeverFollowTheLocale) {
  // The copy of a database file: numbers of every kind and dates.
  db.Execute(L"CREATE TABLE V (Id INT, D DOUBLE, W DATETIME)");
  db.Execute(L"INSERT INTO V VALUES (1, 0.1, '2024-02-29 13:05:09'), (2, -2.5e-300, '1999-12-31 00:00:00')");
  target.Execute(L"CREATE TABLE V (Id INT, D DOUBLE, W DATETIME)");
  target.CopyTableValues(db);
  EXPECT_EQ(target.dGetSingleRslt(L"SELECT D FROM V WHERE Id = 1"), 0.1);
  EXPECT_EQ(target.dGetSingleRslt(L"SELECT D FROM V WHERE Id = 2"), -2.5e-300);
  EXPECT_EQ(target.sGetSingleRslt(L"SELECT W FROM V WHERE Id = 1"), L"2024-02-29 13:05:09");
  EXPECT_EQ(target.sGetSingleRslt(L"SELECT W FROM V WHERE Id = 2"), L"1999-12-31");
}

TEST_F(CopySqlite, UnsupportedColumnsAndNamesStopTheCopy) {
  db.Execute(L"CREATE TABLE A (Id INT)");
  db.Execute(L"CREATE TABLE B (Id INT, Amount DOUBLE)");
  EXPECT_EQ(sMessage([&] { target.CopyTableStructs(db); }), L"DBCore::CopyTableStructs: Unknown column type: 5");
  EXPECT_TRUE(target.oTblExists(L"A"));  // created before the failure
  EXPECT_FALSE(target.oTblExists(L"B"));

  CDBCoreW bad, badTarget;
  bad.Connect(sDirect("bad.db").c_str(), "", "");
  badTarget.Connect(sDirect("bad-target.db").c_str(), "", "");
  bad.Execute(L"CREATE TABLE \"X; DROP TABLE A\" (Id INT)");
  EXPECT_EQ(sMessage([&] { badTarget.CopyTableStructs(bad); }),
            L"DBCore::CopyTableStructs: Invalid name: X; DROP TABLE A");
  bad.Execute(L"DROP TABLE \"X; DROP TABLE A\"");
  bad.Execute(L"CREATE TABLE Y (\"a]b\" INT)");
  EXPECT_EQ(sMessage([&] { badTarget.CopyTableStructs(bad); }), L"DBCore::CopyTableStructs: Invalid name: a]b");
  bad.Execute(L"INSERT INTO Y VALUES (1)");
  EXPECT_EQ(sMessage([&] { badTarget.CopyTableValues(bad); }), L"DBCore::CopyTableValues: Invalid name: a]b");
  bad.Disconnect();
  badTarget.Disconnect();
}

TEST_F(CopySqlite, RelationshipsOfSystemObjectsAreSkipped) {
  EXPECT_THROW(db.DropRelations(), _com_error);  // no MSysRelationships
  db.Execute(L"CREATE TABLE MSysRelationships (szObject VARCHAR(50), szRelationship VARCHAR(50))");
  db.Execute(L"INSERT INTO MSysRelationships VALUES ('MSysNavPaneGroups', 'r1'), ('MSys', 'r2')");
  db.DropRelations();  // nothing to drop
  // The file database knows no DROP CONSTRAINT: the statement for msysfoo fails.
  db.Execute(L"INSERT INTO MSysRelationships VALUES ('msysfoo', 'r3')");
  try {
    db.DropRelations();
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_NE(std::wstring(e.Description()).find(L"syntax error"), std::wstring::npos) << sToString(e.Description());
  }
}

TEST_F(CopySqlite, WithoutConnectionTheSchemaListingFails) {
  CDBCoreW none;
  EXPECT_THROW(target.CopyTableStructs(none), _com_error);
  EXPECT_THROW(none.DropTables(), _com_error);
}

}  // namespace
