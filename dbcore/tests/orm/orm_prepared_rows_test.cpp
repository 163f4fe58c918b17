// Rows of their own statements on a SQLite file: bound to the table's
// prepared statement they store exactly what the same rows store as SQL text.
#include <initializer_list>
#include <tuple>

#include "fundel/convert.h"
#include "orm/orm_model.h"
#include "sqlite_fixture.h"

namespace {

// A connection that never prepares rows: every row goes as SQL text.
class CTextRowsDB : public CDBCoreW {
 public:
  std::unique_ptr<odbc::CBoundStatement> pCPrepareRow(const std::wstring&, const std::vector<std::wstring>&) override {
    return nullptr;
  }
};

using Fill = CValueRow<wchar_t>::Fill;
using Table = CDBOrmTableBaseW;

// One row of Vals: yes/no -1 is NULL; X takes the text, or the double when
// the text is null.
struct SRow {
  DWORD i;
  double d;
  int yesNo;
  const wchar_t* t;
  std::wstring m;
  const wchar_t* x;
  double xd;
};

Fill FillOf(const SRow& row) {
  return [row](Table& t) {
    t.AddValue(row.i);
    t.AddValue(row.d);
    if (row.yesNo < 0) t.AddValueNull();
    else t.AddValue(row.yesNo == 1);
    t.AddValue(row.t);
    t.AddValue(row.m);
    if (row.x) t.AddValue(row.x);
    else t.AddValue(row.xd);
  };
}

// Statement recording, once on in the process, keeps rows as text: these
// tests run with it off and leave it as they found it.
class OrmPreparedRows : public SqliteDb {
 protected:
  void SetUp() override {
    moRecording = CDBCoreBaseBase::goDBCoreExecuteDetail;
    CDBCoreBaseBase::goDBCoreExecuteDetail = false;
    SqliteDb::SetUp();
  }
  void TearDown() override {
    SqliteDb::TearDown();
    CDBCoreBaseBase::goDBCoreExecuteDetail = moRecording;
  }
  bool moRecording = false;
  // Columns of every kind, named in another order than the table's in the
  // second table, so that one statement names its columns and one does not.
  static constexpr const wchar_t* kSchema[] = {
      L"CREATE TABLE Vals (ID_Vals INTEGER, I INTEGER, D DOUBLE, B BIT, T VARCHAR(20), M MEMO, X)",
      L"CREATE TABLE Swapped (ID_Swapped INTEGER, T VARCHAR(20), I INTEGER)",
  };
  static void Define(CDBOrmTableW& table, std::initializer_list<std::tuple<const wchar_t*, Table::eColType, DWORD>> cols) {
    for (const auto& [name, type, size] : cols) table.DefineCol(name, type, Table::eColFlagNone, size, false);
    table.SetNextID(1);
    table.PersistStart();
  }
  static void Write(CDBCoreW& db, const std::vector<Fill>& rows) {
    for (const wchar_t* sql : kSchema) db.Execute(sql);
    CDBOrmListenerDBW listener;
    listener.SetDB(&db);
    std::vector<CDBOrmListenerW*> listeners{&listener};
    CDBOrmTableW vals(listeners, L"Vals", L"", 0), swapped(listeners, L"Swapped", L"", 0);
    Define(vals, {{L"I", Table::eColInt, 0}, {L"D", Table::eColDouble, 0}, {L"B", Table::eColYesNo, 0},
                  {L"T", Table::eColVarchar, 20}, {L"M", Table::eColMemo, 0}, {L"X", Table::eColVarchar, 0}});
    Define(swapped, {{L"I", Table::eColInt, 0}, {L"T", Table::eColVarchar, 0}});
    db.BeginTrans();
    for (const Fill& fill : rows) {
      CValueRow<wchar_t> row(fill), other([](Table& t) {
        t.AddValue(static_cast<DWORD>(7));
        t.AddValue(L"s'w");
      });
      vals.Persist(row);
      swapped.Persist(other);
    }
    vals.PersistFinish();
    swapped.PersistFinish();
    db.Commit();
  }
};

TEST_F(OrmPreparedRows, StoreWhatTheirTextStores) {
  const SRow table[] = {
      // Integers as signed values, yes/no, texts into an integer-like column.
      {0, 0.0, 0, L"plain", L"memo text", L"12", 0},
      {0xFFFFFFFF, -1.0, 1, L"it's \"quoted\"", L"N'national'", L"-3.5", 0},
      // Doubles that are no whole numbers, negative zero and large ones go as text.
      {2147483647, 1.234567891, 1, L"Gr\u00F6\u00DFe \u20AC", L"\u00E4\uFFFD\uE000", L"0042", 0},
      {2147483648u, -0.0, -1, L"a much longer text than twenty bytes", L"", nullptr, 12345678901.0},
      {5, 3e9, 0, L"x", L"m", nullptr, -2.0},
      // A text with a unit beyond 16 bits goes as text, the rest of the table bound.
      {6, 2.5, 1, L"t", std::wstring{L'x', static_cast<wchar_t>(0x10041), L'y'}, L"y", 0},
  };
  std::vector<Fill> rows;
  for (const SRow& row : table) rows.push_back(FillOf(row));
  Write(db, rows);
  ASSERT_NE(db.pCPrepareRow(L"Swapped", {L"ID_Swapped", L"I", L"T"}), nullptr) << "the file prepares rows";
  CTextRowsDB text;
  text.Connect(sDirect("text.db").c_str(), "", "");
  Write(text, rows);
  text.Disconnect();

  db.Execute(L"ATTACH DATABASE '" + std::wstring(msDir.begin(), msDir.end()) + L"/text.db' AS text");
  for (const wchar_t* table : {L"Vals", L"Swapped"}) {
    const std::wstring t(table);
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM " + t), db.uGetSingleRslt(L"SELECT count(*) FROM text." + t))
        << sToString(t);
  }
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Vals"), rows.size());
  for (const wchar_t* col : {L"ID_Vals", L"I", L"D", L"B", L"T", L"M", L"X"}) {
    const std::wstring c(col);
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Vals p JOIN text.Vals s ON p.rowid = s.rowid WHERE p." + c +
                                L" IS NOT s." + c + L" OR typeof(p." + c + L") <> typeof(s." + c + L")"),
              0u)
        << sToString(c);
  }
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Swapped p JOIN text.Swapped s ON p.rowid = s.rowid "
                              L"WHERE p.T IS NOT s.T OR p.I IS NOT s.I OR typeof(p.I) <> typeof(s.I)"),
            0u);
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT T FROM Swapped WHERE ID_Swapped = 1"), L"s'w");
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Vals WHERE typeof(I) = 'integer' AND I = -1"), 1u);
}

// A row that fails as text (a surrogate pair the driver cannot take in a
// statement) fails alike when the connection prepares rows.
TEST_F(OrmPreparedRows, FailWhereTheirTextFails) {
  const std::vector<Fill> pair = {FillOf({1, 1.0, 1, L"\xD83D\xDE00", L"", nullptr, 0})};
  CTextRowsDB text;
  text.Connect(sDirect("text.db").c_str(), "", "");
  bool textFailed = false, boundFailed = false;
  try {
    Write(text, pair);
  } catch (const _com_error&) {
    textFailed = true;
  }
  try {
    Write(db, pair);
  } catch (const _com_error&) {
    boundFailed = true;
  }
  text.Disconnect();
  EXPECT_EQ(boundFailed, textFailed);
}

// One statement runs row after row: a row the table refuses fails alone,
// the rows after it are stored, with and without a transaction, and a
// rolled-back transaction keeps none of its rows.
TEST_F(OrmPreparedRows, RunRowAfterRowPastAFailedOne) {
  struct SCase {
    std::int64_t id;
    const wchar_t* text;
    bool fails;
  };
  const SCase rows[] = {{1, L"a", false}, {1, L"b", true}, {2, L"c", false}, {2, L"d", true}, {3, L"e", false}};
  for (const wchar_t* mode : {L"autocommit", L"transaction", L"rollback"}) {
    const std::wstring m(mode), table = L"Keyed_" + m;
    db.Execute(L"CREATE TABLE " + table + L" (ID INTEGER PRIMARY KEY, T VARCHAR(20))");
    std::unique_ptr<odbc::CBoundStatement> statement = db.pCPrepareRow(table, {L"ID", L"T"});
    ASSERT_NE(statement, nullptr);
    if (m != L"autocommit") db.BeginTrans();
    for (const SCase& row : rows) {
      statement->SetInt(0, row.id);
      statement->SetText(1, row.text);
      bool failed = false;
      try {
        db.RunPreparedRow(*statement);
      } catch (const _com_error&) {
        failed = true;
      }
      EXPECT_EQ(failed, row.fails) << sToString(m) << " " << row.id << " " << sToString(row.text);
    }
    if (m == L"transaction") db.Commit();
    if (m == L"rollback") db.Rollback();
    EXPECT_EQ(db.sGetSingleRslt(L"SELECT group_concat(ID || T, ',') FROM (SELECT ID, T FROM " + table +
                                L" ORDER BY ID)"),
              m == L"rollback" ? L"" : L"1a,2c,3e")
        << sToString(m);
  }
}

}  // namespace
