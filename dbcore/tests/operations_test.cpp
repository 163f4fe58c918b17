#include <fstream>
#include <sstream>

#include "message_ids.h"
#include "fundel/exception.h"
#include "sqlite_fixture.h"

namespace {

std::vector<DWORD> vNumbers(DWORD n) {
  std::vector<DWORD> v(n);
  for (DWORD i = 0; i < n; ++i) v[i] = i + 1;
  return v;
}

TEST(WhereIn, ListsOfAtMostAThousand) {
  EXPECT_EQ(CDBCoreW::sGetWhereIN(L"ID", std::vector<DWORD>{1, 2, 3}, false), L"ID IN (1, 2, 3)");
  EXPECT_EQ(CDBCoreA::sGetWhereIN("ID", std::vector<DWORD>{1, 2, 3}, true), "ID NOT IN (1, 2, 3)");
  // An empty list is never sent: IN of nothing is false, NOT IN of nothing true.
  EXPECT_EQ(CDBCoreW::sGetWhereIN(L"ID", std::vector<DWORD>{}, false), L"(1 = 0)");
  EXPECT_EQ(CDBCoreA::sGetWhereIN("ID", std::vector<std::string>{}, true), "(1 = 1)");

  std::wstring thousand = CDBCoreW::sGetWhereIN(L"ID", vNumbers(1000), false);
  EXPECT_EQ(thousand.rfind(L"ID IN (1, 2, ", 0), 0u);
  EXPECT_EQ(thousand.substr(thousand.size() - 10), L"999, 1000)");

  struct {
    DWORD n;
    bool negate;
    std::size_t lists;
  } cases[] = {{1001, false, 2}, {1001, true, 2}, {2000, false, 2}, {2001, false, 3}, {2500, true, 3}};
  for (const auto& c : cases) {
    std::string s = CDBCoreA::sGetWhereIN("ID", vNumbers(c.n), c.negate);
    std::string op = c.negate ? "ID NOT IN (" : "ID IN (", join = c.negate ? ") AND " : ") OR ";
    std::string expected = "(";
    for (DWORD i = 1; i <= c.n; ++i) {
      if (i % 1000 == 1) expected += (i > 1 ? join : "") + op + std::to_string(i);
      else expected += "," + std::to_string(i);
    }
    expected += "))";
    EXPECT_EQ(s, expected) << c.n << " " << c.negate;
    std::size_t lists = 0;
    for (std::size_t p = s.find(op); p != std::string::npos; p = s.find(op, p + 1)) ++lists;
    EXPECT_EQ(lists, c.lists) << c.n;
  }
}

TEST(WhereIn, QuotedTexts) {
  EXPECT_EQ(CDBCoreW::sGetWhereINQuot(L"Name", {L"O'Brien", L"x"}, false), L"Name IN (N'O''Brien', N'x')");
  EXPECT_EQ(CDBCoreA::sGetWhereINQuot("Name", {"O'Brien"}, true), "Name NOT IN ('O''Brien')");
  EXPECT_EQ(CDBCoreA::sGetWhereIN("Name", std::vector<std::string>{"a", "b"}, false), "Name IN (a, b)");
}

TEST(ThrowException, CarriesTheTextOfItsWidth) {
  CDBCoreW w;
  try {
    w.ThrowException(tabulo_msg::kErrorUsingCOMInterface, "Gr\xFC\xDF");
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.rsGetParam1(), L"Gr\u00FC\u00DF");
    EXPECT_EQ(e.eGetLogLevel(), eLogError);
  }
  CDBCoreA a;
  try {
    a.ThrowException(tabulo_msg::kErrorUsingCOMInterface, _com_error(E_FAIL, L"caf\u00E9 \u20AC"));
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.rsGetParam1(), "caf\xE9 ?");
  }
  try {
    a.ThrowException(tabulo_msg::kDatabaseErrorConnectionCouldNot);
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39004u);
    EXPECT_TRUE(e.rsGetParam1().empty());
  }
}

class Operations : public SqliteDb {
 protected:
  void SetUp() override {
    SqliteDb::SetUp();
    db.Execute(L"CREATE TABLE Pub (ID_Pub INTEGER, Name VARCHAR(40), Score INTEGER)");
    db.Execute(L"CREATE TABLE Empty (A INTEGER)");
    db.Execute(L"INSERT INTO Pub VALUES (1, N'Alpha', 10), (2, 'Beta', 20), (3, 'Alpha', 30)");
  }
};

TEST_F(Operations, SingleResultsAndEmptyQueries) {
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Pub"), 3u);
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT Name FROM Pub WHERE ID_Pub = 2"), L"Beta");
  EXPECT_DOUBLE_EQ(db.dGetSingleRslt(L"SELECT Score / 4.0 FROM Pub WHERE ID_Pub = 1"), 2.5);
  EXPECT_TRUE(db.oGetSingleRslt(L"SELECT Score FROM Pub WHERE ID_Pub = 1"));
  const std::wstring none = L"SELECT Score FROM Pub WHERE ID_Pub = 99";
  EXPECT_EQ(db.uGetSingleRslt(none), 0u);
  EXPECT_EQ(db.dGetSingleRslt(none), 0.0);
  EXPECT_FALSE(db.oGetSingleRslt(none));
  EXPECT_EQ(db.sGetSingleRslt(none), L"");
  EXPECT_FALSE(db.oHasResults(none));
  EXPECT_EQ(db.uGetResultCount(none), 0u);
  EXPECT_EQ(db.uGetResultCount(L"SELECT * FROM Pub"), 3u);
  EXPECT_THROW(db.uGetSingleRslt(L"SELECT nothing FROM nowhere"), _com_error);
  EXPECT_THROW(db.uGetSingleRslt(L"DELETE FROM Empty"), _com_error) << "no result set";
}

TEST_F(Operations, ExistenceTestsSwallowErrors) {
  EXPECT_TRUE(db.oColExists(L"Empty", L"A"));
  EXPECT_FALSE(db.oColExists(L"Empty", L"B"));
  EXPECT_FALSE(db.oColExists(L"Nowhere", L"A"));
  CDBCoreA a;
  a.Connect(sDirect("t.db").c_str(), "", "");
  EXPECT_TRUE(a.oTblExists("Pub"));
  EXPECT_FALSE(a.oTblExists("Nowhere"));
}

TEST_F(Operations, FillsAppendExceptIdArrays) {
  std::vector<DWORD> numbers{99};
  db.FillDWordVector(L"SELECT ID_Pub, Score, 0 FROM Pub WHERE ID_Pub < 3 ORDER BY ID_Pub", numbers, 3);
  EXPECT_EQ(numbers, (std::vector<DWORD>{99, 1, 10, 0, 2, 20, 0}));
  std::vector<std::wstring> texts{L"old"};
  db.FillStringVector(L"SELECT Name FROM Pub ORDER BY ID_Pub", texts);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"old", L"Alpha", L"Beta", L"Alpha"}));
  std::set<std::wstring> names;
  db.FillStringSet(L"SELECT Name FROM Pub", names);
  EXPECT_EQ(names.size(), 2u);
  std::vector<S_ID_StringW> ids{{5, L"stale"}};
  db.FillIDArray(L"SELECT ID_Pub, Name FROM Pub ORDER BY ID_Pub", ids, true);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[1].muID, 2u);
  EXPECT_EQ(ids[1].msText, L"Beta");
  db.FillIDArray(L"SELECT Name FROM Pub", ids, false);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0].muID, 4294967295u);
}

TEST_F(Operations, SchemaListings) {
  std::vector<std::wstring> tables;
  db.GetTableNames(tables);
  std::sort(tables.begin(), tables.end());  // the order is the database's
  EXPECT_EQ(tables, (std::vector<std::wstring>{L"Empty", L"Pub"}));
  db.Execute(L"CREATE TABLE Types (I INTEGER, T VARCHAR(10), B BLOB, F BOOLEAN, D DOUBLE)");
  std::map<std::wstring, std::wstring> cols{{L"keep", L"x"}};
  db.GetTableCols(cols, L"Types");
  EXPECT_EQ(cols, (std::map<std::wstring, std::wstring>{{L"keep", L"x"},
                                                        {L"I", L"INT"},
                                                        {L"T", L"VARCHAR"},
                                                        {L"B", L"CLOB"},
                                                        {L"F", L"BOOL"},
                                                        {L"D", L"UNKNOWN"}}));
  std::map<std::wstring, std::wstring> none;
  db.GetTableCols(none, L"pub");
  EXPECT_TRUE(none.empty()) << "table names compare with case";
}

TEST_F(Operations, TestLogSelectDumpsRows) {
  std::string log = msDir + "/dump.log";
  TestLogSelect(log.c_str(), db, L"SELECT ID_Pub, Name FROM Pub WHERE ID_Pub < 3 ORDER BY ID_Pub", L"Title \u00E4");
  TestLogSelect(log.c_str(), db, L"SELECT * FROM Empty", L"None");
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  EXPECT_EQ(text.str(),
            "-----------------------------Title \xC3\xA4\nSELECT ID_Pub, Name FROM Pub WHERE ID_Pub < 3 ORDER BY ID_Pub\n"
            "1\tAlpha\t\n2\tBeta\t\n----- Result count = 2\n\n"
            "-----------------------------None\nSELECT * FROM Empty\n----- Result count = 0\n\n");
  TestLogSelect((msDir + "/no/such/folder/x.log").c_str(), db, L"SELECT broken", L"t");  // silently nothing
  EXPECT_THROW(TestLogSelect(log.c_str(), db, L"SELECT broken FROM nowhere", L"Bad"), _com_error);
}

TEST_F(Operations, NationalLiteralsReachTheFileDatabase) {
  db.SetNForVarchar();
  db.Execute(L"INSERT INTO Pub VALUES (4, " + db.sQuot(std::wstring(L"It's")) + L", 0)");
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT Name FROM Pub WHERE ID_Pub = 4"), L"It's");
  EXPECT_EQ(db.iExecute(L"UPDATE Pub SET Score = 1 WHERE Name = N'Alpha'"), 2);
}

}  // namespace
