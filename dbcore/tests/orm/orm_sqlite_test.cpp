/*
 * These tests store the document model in a SQLite file through a database listener and read it
 * back, mainly to pin down how ids continue from one run to the next. The fixture creates the
 * model's tables with BIT for yes/no, then each test builds the tables, sets their next ids where
 * it needs them, writes and compares. The next ids are kept in MaxIDs, either by each table alone
 * or through one CDBMaxIDsW shared by the tables, which takes an explicit flush.
 */
#include "german_locale.h"
#include "orm/orm_model.h"
#include "sqlite_fixture.h"

namespace {

class OrmSqlite : public SqliteDb {
 protected:
  void SetUp() override {
    SqliteDb::SetUp();
    for (const auto& sql : vsModelSchema(L"BIT")) db.Execute(sql);
  }
  DWORD uMaxID(const std::wstring& table) {
    return db.uGetSingleRslt(L"SELECT Val FROM MaxIDs WHERE TblName = '" + table + L"'");
  }
};

TEST_F(OrmSqlite, ModelIsStoredInBatchesAndReadBackEqual) {
  db.SetMultiInsertLen(120);
  WriteModelTo(db);
  ExpectModelStored(db, 0, 0);
}

TEST_F(OrmSqlite, MaxIDsIsInsertedThenUpdated) {
  CDBOrmListenerDBW listener;
  listener.SetDB(&db);
  std::vector<CDBOrmListenerW*> listeners{&listener};
  {
    // No MaxIDs rows: the first ids come from the tables (empty: 1).
    SDocumentTables<wchar_t> model(listeners, 1);
    model.docs.SetNextID(db);
    model.pages.SetNextID(db);
    model.Write();
    // MaxIDs holds the next free id, not the last used: three documents take 1 to 3, four pages 1
    // to 4.
    EXPECT_EQ(uMaxID(L"Doc"), 4u);
    EXPECT_EQ(uMaxID(L"Page"), 5u);
    ExpectModelStored(db, 1, 1);
  }
  // With the tables empty, the 4 expected below can only come from MaxIDs, and ExpectModelStored
  // meets the second run's rows alone.
  db.Execute(L"DELETE FROM Doc");
  db.Execute(L"DELETE FROM Page");
  // A later run starts from MaxIDs and updates it.
  SDocumentTables<wchar_t> again(listeners, 1);
  again.docs.SetNextID(db);
  again.pages.SetNextID(db);
  EXPECT_EQ(again.docs.uGetNextID(), 4u);
  again.Write();
  EXPECT_EQ(db.uGetResultCount(L"SELECT * FROM MaxIDs"), 2u);
  EXPECT_EQ(uMaxID(L"Doc"), 7u);
  EXPECT_EQ(uMaxID(L"Page"), 9u);
  ExpectModelStored(db, 4, 5);
}

TEST_F(OrmSqlite, SharedMaxIDsRowsAreReadOnceAndWrittenByTheFlush) {
  CDBOrmListenerDBW listener;
  listener.SetDB(&db);
  std::vector<CDBOrmListenerW*> listeners{&listener};
  db.Execute(L"INSERT INTO MaxIDs (TblName, Val) VALUES ('Other', 50)");
  {
    // No row of theirs: each is inserted with its table's finish.
    CDBMaxIDsW rows(db);
    SDocumentTables<wchar_t> model(listeners, 1);
    model.docs.SetNextID(db, &rows);
    model.pages.SetNextID(db, &rows);
    model.Write();
    EXPECT_EQ(uMaxID(L"Doc"), 4u);
    EXPECT_EQ(uMaxID(L"Page"), 5u);
    rows.Flush();
    ExpectModelStored(db, 1, 1);
  }
  db.Execute(L"DELETE FROM Doc");
  db.Execute(L"DELETE FROM Page");
  CDBMaxIDsW rows(db);
  SDocumentTables<wchar_t> again(listeners, 1);
  again.docs.SetNextID(db, &rows);
  again.pages.SetNextID(db, &rows);
  EXPECT_EQ(again.docs.uGetNextID(), 4u);
  EXPECT_EQ(again.pages.uGetNextID(), 5u);
  again.Write();
  EXPECT_EQ(uMaxID(L"Doc"), 4u) << "kept until the flush";
  rows.Flush();
  // A second flush must change nothing: the values below stay 7 and 9, and the row of Other is
  // untouched.
  rows.Flush();
  EXPECT_EQ(db.uGetResultCount(L"SELECT * FROM MaxIDs"), 3u);
  EXPECT_EQ(uMaxID(L"Doc"), 7u);
  EXPECT_EQ(uMaxID(L"Page"), 9u);
  EXPECT_EQ(uMaxID(L"Other"), 50u);
  ExpectModelStored(db, 4, 5);
}

}  // namespace
