#include <memory>

#include "german_locale.h"
#include "sqlite_fixture.h"
#include "tabulo/data_delivery.h"

namespace {

// The application's share: the narrow Execute.
class CDelivery : public CDataDeliveryDB {
 public:
  using CDataDeliveryDB::CDataDeliveryDB;
  void Execute(const std::string& sql) override { rCGetDB().Execute(sql); }
};

class Delivery : public SqliteDb {
 protected:
  void SetUp() override {
    SqliteDb::SetUp();
    narrow.Connect(sDirect("t.db").c_str(), "", "");
    narrow.Execute("CREATE TABLE Item (ID_Item INTEGER, Name VARCHAR(20), Price DOUBLE)");
    narrow.Execute("INSERT INTO Item VALUES (3, 'Bolt', 0.5), (8, 'Nut', 1.25)");
  }
  void TearDown() override {
    CDBCoreBase::ClearMap();
    narrow.Disconnect();
    SqliteDb::TearDown();
  }
  CDBCoreA narrow;
};

TEST_F(Delivery, RowsKeysAndStatementsThroughTheConnection) {
  CDelivery source(narrow);
  CDataDeliveryBase& base = source;
  std::unique_ptr<CDataDelivRecSetBase> rows(base.pCCreateRS(5));
  EXPECT_THROW(rows->oEOF(), _com_error);  // nothing selected yet
  EXPECT_EQ(rows->sGetValueW(0), L"<NOT_IMPLEMENTED_YET>");
  base.Select("SELECT ID_Item, Name, Price FROM Item ORDER BY ID_Item", rows.get());
  ASSERT_FALSE(rows->oEOF());
  EXPECT_EQ(rows->uGetValue(0), 3u);
  EXPECT_EQ(rows->sGetValueA(1), "Bolt");
  EXPECT_EQ(rows->dGetValue(2), 0.5);
  rows->MoveNext();
  EXPECT_EQ(rows->sGetValueA(1), "Nut");
  // A second selection replaces the first.
  base.Select("SELECT Name FROM Item WHERE ID_Item = 3", rows.get());
  EXPECT_EQ(rows->sGetValueA(0), "Bolt");
  rows->MoveNext();
  EXPECT_TRUE(rows->oEOF());

  EXPECT_EQ(base.uGetNextPrimKey("Item", 1), 9u);
  EXPECT_EQ(base.uGetNextPrimKey("Item", "ID_Item", 1), 10u);
  base.BeginTrans();
  base.Execute("INSERT INTO Item VALUES (9, 'Washer', 0.1)");
  base.Rollback();
  base.BeginTrans();
  EXPECT_EQ(source.iExecute("INSERT INTO Item VALUES (10, 'Pin', 0.2)"), 1);
  base.Commit();
  EXPECT_EQ(base.uGetSingleRslt("SELECT count(*) FROM Item"), 3u);
  EXPECT_EQ(base.sGetSingleRslt("SELECT Name FROM Item WHERE ID_Item = 10"), "Pin");
  std::vector<S_ID_StringA> list;
  base.FillIDArray("SELECT ID_Item, Name FROM Item ORDER BY ID_Item", list, true);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].muID, 10u);

  // The wide operations are left to a source that serves the dialog.
  std::vector<S_ID_StringW> wide;
  base.FillIDArrayW(L"SELECT ID_Item, Name FROM Item", wide, true);
  base.ExecuteW(L"DELETE FROM Item");
  base.SelectW(L"SELECT Name FROM Item", rows.get());
  EXPECT_TRUE(wide.empty());
  EXPECT_EQ(base.uGetSingleRslt("SELECT count(*) FROM Item"), 3u);
  EXPECT_TRUE(rows->oEOF());

  // A row set selected directly has no connection.
  CDataDelivRecSetDB alone;
  EXPECT_THROW(alone.Select("SELECT 1"), _com_error);
  EXPECT_EQ(&source.rCGetDB(), &narrow);
}

TEST_F(Delivery, BoundWideStatementsTakeTheirValuesAsTexts) {
  CDelivery source(narrow);
  CDataDeliveryBase& base = source;
  // Quotes and a would-be statement stay data.
  base.BeginTrans();
  base.ExecuteBoundW(L"INSERT INTO Item (ID_Item, Name, Price) VALUES (11, ?, NULL)", {L"Box's lid'); DROP TABLE Item; --"});
  base.ExecuteBoundW(L"UPDATE Item SET Name = ? WHERE ID_Item = ?", {L"M\u00e4rz \u20ac", L"3"});
  base.Commit();
  EXPECT_EQ(base.uGetSingleRslt("SELECT count(*) FROM Item"), 3u);
  CDBCoreW wide;
  wide.Connect(sDirect("t.db").c_str(), "", "");
  EXPECT_EQ(wide.sGetSingleRslt(L"SELECT Name FROM Item WHERE ID_Item = 11"), L"Box's lid'); DROP TABLE Item; --");
  EXPECT_EQ(wide.sGetSingleRslt(L"SELECT Name FROM Item WHERE ID_Item = 3"), L"M\u00e4rz \u20ac");
  wide.Disconnect();
  // A failing statement raises; the caller rolls back.
  base.BeginTrans();
  EXPECT_THROW(base.ExecuteBoundW(L"INSERT INTO Nowhere VALUES (?)", {L"x"}), _com_error);
  base.Rollback();
}

}  // namespace
