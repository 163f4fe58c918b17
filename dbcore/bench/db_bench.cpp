// Fetching 1,000,000 rows of five columns and 100,000 prepared inserts in one
// transaction, through the library and through a bare ODBC loop on the same
// driver, on a database file and on a PostgreSQL server; the same 100,000
// rows through an object-relational table and its database listener, several
// rows per statement and (on the file) one prepared row at a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "fundel/convert.h"
#include "odbc/connstr.h"
#include "odbc_sql.h"
#include "pg_server.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/orm_listeners.h"
#include "tabulo/rec_set.h"
#include "win/utf8.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kInserts = 100000;
// Both fetch benchmarks run this same text, so their difference is the cost of the library and not
// of the query.
const std::wstring kSelect = L"SELECT id, a, b, c, d FROM big";

// One database per engine, filled on first use.
struct SDatabase {
  std::string connection, user, password;
};

// Made on the first call and shared by the SQLite benchmarks. The folder name is a static so that
// the exit handler can use it without a capture; as the handler is registered after the string is
// built, it runs before the string is destroyed.
const SDatabase& rSqlite() {
  static SDatabase db = [] {
    static std::string dir = [] {
      std::string tmpl = (std::filesystem::temp_directory_path() / "tabulo-benchXXXXXX").string();
      return std::string(mkdtemp(tmpl.data()));
    }();
    std::atexit([] { std::filesystem::remove_all(dir); });
    return SDatabase{"DRIVER=libsqlite3odbc.so;Database=" + dir + "/bench.db;", "", ""};
  }();
  return db;
}

// Starts the server once per process. A failed start is remembered as null, so later benchmarks
// skip at once instead of trying again. The handler that stops the server is registered after the
// server object is built and therefore runs before its destruction.
const SDatabase* pPostgres() {
  static CTestPgServer server;
  static const SDatabase* db = []() -> const SDatabase* {
    std::string reason;
    if (!server.Start(reason)) return nullptr;
    std::atexit([] { server.Stop(); });
    static SDatabase d{server.sConnection(), CTestPgServer::kUser, CTestPgServer::kPassword};
    return &d;
  }();
  return db;
}

void Fill(const SDatabase& d, bool postgres) {
  CDBCoreW db;
  db.Connect(d.connection.c_str(), d.user.c_str(), d.password.c_str());
  // The table "big" stands for both tables: when it is there, an earlier benchmark on this engine
  // has filled the database and the million rows are not written again.
  if (db.oTblExists(L"big")) return;
  db.Execute(L"CREATE TABLE big (id INTEGER, a INTEGER, b DOUBLE PRECISION, c VARCHAR(40), d INTEGER)");
  db.Execute(L"CREATE TABLE ins (a INTEGER, b DOUBLE PRECISION, c VARCHAR(40))");
  // Both statements produce the same rows; the recursive query counts up where generate_series is
  // used on PostgreSQL. For g = 1500 the row is 1500, 500, 750.0, 'row number 1500', -1500.
  db.Execute(postgres ? L"INSERT INTO big SELECT g, g % 1000, g * 0.5, 'row number ' || g, -g FROM generate_series(1, 1000000) g"
                      : L"WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < 1000000) "
                        L"INSERT INTO big SELECT g, g % 1000, g * 0.5, 'row number ' || g, -g FROM s");
}

void FetchRecSet(benchmark::State& state, const SDatabase& d) {
  CDBCoreW db;
  db.Connect(d.connection.c_str(), d.user.c_str(), d.password.c_str());
  for (auto _ : state) {
    long long sum = 0;
    // The connection is opened once outside the loop, but the record set is built anew in each
    // pass, so running the query is part of the measured time.
    CRecSet rs(db, kSelect);
    while (!rs.oEOF()) {
      // Reads all five columns so that each conversion is paid for. The row with id 1500 adds 1500
      // + 500 + 750 + 15 - 1500 = 1265, the same as in the bare loop.
      sum += rs.iGetValue(0) + rs.uGetValue(1) + static_cast<long long>(rs.dGetValue(2)) +
             static_cast<long long>(rs.sGetValueW(3).size()) + rs.iGetValue(4);
      rs.MoveNext();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The bare loop: one statement, SQLFetch and SQLGetData into C buffers.
struct SBare {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  explicit SBare(const SDatabase& d) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The ODBC version has to be set on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::wstring c = odbc::sTranslateConnectionString(sToWString(d.connection));
    // Credentials are added only when there is a user name, so the string for the SQLite file
    // stays without them.
    if (!d.user.empty()) c += L"UID=" + sToWString(d.user) + L";PWD=" + sToWString(d.password) + L";";
    std::string utf8 = sUtf16ToUtf8(c);
    SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(utf8.data()), SQL_NTS, nullptr, 0, nullptr,
                     SQL_DRIVER_NOPROMPT);
  }
  ~SBare() {
    // The order is fixed by ODBC: disconnect first, then free the connection, and the environment
    // last.
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
  }
};

void FetchBare(benchmark::State& state, const SDatabase& d) {
  SBare bare(d);
  std::string sql = sUtf16ToUtf8(kSelect);
  for (auto _ : state) {
    long long sum = 0;
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc, &st);
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    while (SQLFetch(st) == SQL_SUCCESS) {
      SQLBIGINT i0 = 0, i1 = 0, i4 = 0;
      double b = 0;
      // 64 units hold the 40 characters of the column and the terminator, so one call per row gets
      // the whole text.
      SQLWCHAR c[64];
      SQLLEN ind;
      // Columns are read in ascending order, since a driver need not support going back to an
      // earlier one.
      SQLGetData(st, 1, SQL_C_SBIGINT, &i0, 0, &ind);
      SQLGetData(st, 2, SQL_C_SBIGINT, &i1, 0, &ind);
      SQLGetData(st, 3, SQL_C_DOUBLE, &b, 0, &ind);
      SQLGetData(st, 4, SQL_C_WCHAR, c, sizeof c, &ind);
      SQLGetData(st, 5, SQL_C_SBIGINT, &i4, 0, &ind);
      // The indicator holds the text's length in bytes; halved, it gives the number of two-byte
      // units, for example 30 / 2 = 15 for 'row number 1500'.
      sum += i0 + i1 + static_cast<long long>(b) + ind / 2 + i4;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void InsertPrepared(benchmark::State& state, const SDatabase& d) {
  CDBCoreW db;
  db.Connect(d.connection.c_str(), d.user.c_str(), d.password.c_str());
  for (auto _ : state) {
    // Emptying the table is timed too, here and in the other insert benchmarks. It keeps the table
    // at 100,000 rows at most, so later passes do not work on a larger one.
    db.Execute(L"DELETE FROM ins");
    db.BeginTrans();
    CPrepStatement insert(db, std::wstring(L"INSERT INTO ins VALUES (?, ?, ?)"));
    // One parameter per question mark, in the order of the columns; 40 matches the width of the
    // text column.
    insert.AddParam(odbc::adInteger, 4);
    insert.AddParam(odbc::adDouble, 8);
    insert.AddParam(odbc::adVarWChar, 40);
    for (int i = 0; i < kInserts; ++i) {
      VARIANT a = VARIANT::FromI4(i), b = VARIANT::FromR8(i * 0.25), c = VARIANT::FromString(L"inserted row");
      insert.Execute(a, b, c);
    }
    db.Commit();
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

void InsertBare(benchmark::State& state, const SDatabase& d) {
  SBare bare(d);
  for (auto _ : state) {
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc, &st);
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("DELETE FROM ins")), SQL_NTS);
    // Closes any cursor left by the DELETE, so the same handle can be prepared for the insert.
    SQLFreeStmt(st, SQL_CLOSE);
    // With autocommit off, the first insert opens a transaction that lasts until SQLEndTran. The
    // DELETE before it was still committed on its own.
    SQLSetConnectAttr(bare.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("INSERT INTO ins VALUES (?, ?, ?)")), SQL_NTS);
    SQLINTEGER a = 0;
    double b = 0;
    SQLWCHAR c[16];
    const char* text = "inserted row";
    // wchar_t is wider than SQLWCHAR on this platform, so the text is copied unit by unit instead
    // of using a wide literal.
    for (int k = 0; text[k]; ++k) c[k] = static_cast<SQLWCHAR>(text[k]);
    // The length is given in bytes, 12 characters of two bytes each being 24, so the buffer needs
    // no terminator.
    SQLLEN ind0 = 0, ind1 = 0, ind2 = 12 * sizeof(SQLWCHAR);
    // Binding stores addresses, not values: each SQLExecute reads a, b and c as they are then. The
    // variables and indicators must therefore live until the last execute.
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &a, 0, &ind0);
    SQLBindParameter(st, 2, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &b, 0, &ind1);
    SQLBindParameter(st, 3, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 40, 0, c, sizeof c, &ind2);
    for (int i = 0; i < kInserts; ++i) {
      a = i;
      b = i * 0.25;
      SQLExecute(st);
    }
    SQLEndTran(SQL_HANDLE_DBC, bare.dbc, SQL_COMMIT);
    // Switched back on for the next pass, whose DELETE relies on it.
    SQLSetConnectAttr(bare.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

// The rows of InsertBare as one object each, several rows per statement.
class CInsRow : public CDBOrmBaseW {
 public:
  DWORD i = 0;
  // The values carry no column names, so their order has to be that of the DefineCol calls in
  // InsertOrm: a, b, c.
  void PersistObj(CDBOrmTableBaseW& t) override {
    t.AddValue(i);
    t.AddValue(i * 0.25);
    t.AddValue(L"inserted row");
  }
  // Ignores the extra argument. The inner call is virtual, so CInsBoundRow gets its own values
  // through this overload as well.
  void PersistObj(CDBOrmTableBaseW& t, DWORD) override { PersistObj(t); }
};

// The same rows with whole doubles, values a prepared row binds.
class CInsBoundRow : public CInsRow {
 public:
  void PersistObj(CDBOrmTableBaseW& t) override {
    t.AddValue(i);
    // For i = 3 this gives 3.0, where the base class gives 0.75.
    t.AddValue(static_cast<double>(i));
    t.AddValue(L"inserted row");
  }
};

template <class Row>
void InsertOrm(benchmark::State& state, const SDatabase& d) {
  CDBCoreW db;
  db.Connect(d.connection.c_str(), d.user.c_str(), d.password.c_str());
  // The benchmark's argument is the length limit for statements of several rows; with 0 each row
  // goes out by itself.
  db.SetMultiInsertLen(static_cast<DWORD>(state.range(0)));
  for (auto _ : state) {
    db.Execute(L"DELETE FROM ins");
    db.BeginTrans();
    CDBOrmListenerDBW listener;
    listener.SetDB(&db);
    // The vector holds plain pointers. The listener is declared before the table and so outlives
    // it.
    std::vector<CDBOrmListenerW*> listeners{&listener};
    CDBOrmTableBaseW table(listeners, L"ins");
    table.DefineCol(L"a", CDBOrmTableBaseW::eColInt, CDBOrmTableBaseW::eColFlagNone, 0, false);
    table.DefineCol(L"b", CDBOrmTableBaseW::eColDouble, CDBOrmTableBaseW::eColFlagNone, 0, false);
    table.DefineCol(L"c", CDBOrmTableBaseW::eColVarchar, CDBOrmTableBaseW::eColFlagNone, 40, false);
    table.PersistStart();
    // One object serves for all rows; only its number changes between the calls.
    Row row;
    for (int i = 0; i < kInserts; ++i) {
      row.i = static_cast<DWORD>(i);
      table.Persist(row);
    }
    // Has to come before the commit, so that whatever the table still writes here belongs to the
    // transaction.
    table.PersistFinish();
    db.Commit();
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

// The function to run is a template argument, which leaves the plain signature that BENCHMARK
// expects. Filling happens before the timed loop in Run and so does not count.
template <void (*Run)(benchmark::State&, const SDatabase&)>
void OnSqlite(benchmark::State& state) {
  Fill(rSqlite(), false);
  Run(state, rSqlite());
}

template <void (*Run)(benchmark::State&, const SDatabase&)>
void OnPostgres(benchmark::State& state) {
  const SDatabase* d = pPostgres();
  if (!d) {
    state.SkipWithError("no PostgreSQL server");
    // Without this return the null pointer would be dereferenced below.
    return;
  }
  Fill(*d, true);
  Run(state, *d);
}

}  // namespace

BENCHMARK(OnSqlite<FetchBare>)->Name("Fetch1M/Sqlite/BareOdbc")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OnSqlite<FetchRecSet>)->Name("Fetch1M/Sqlite/CRecSet")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OnPostgres<FetchBare>)->Name("Fetch1M/Postgres/BareOdbc")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OnPostgres<FetchRecSet>)->Name("Fetch1M/Postgres/CRecSet")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OnSqlite<InsertBare>)->Name("Insert100k/Sqlite/BareOdbc")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OnSqlite<InsertPrepared>)->Name("Insert100k/Sqlite/CPrepStatement")->Unit(benchmark::kMillisecond)->MinTime(3);
// A fixed number of passes replaces the minimum time, so the inserts on the server run exactly
// twice per measurement.
BENCHMARK(OnPostgres<InsertBare>)->Name("Insert100k/Postgres/BareOdbc")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(OnPostgres<InsertPrepared>)->Name("Insert100k/Postgres/CPrepStatement")->Unit(benchmark::kMillisecond)->Iterations(2);
// 16000 arrives in InsertOrm as range(0).
BENCHMARK(OnSqlite<InsertOrm<CInsRow>>)->Name("Insert100k/Sqlite/OrmListener")->Arg(16000)->Unit(benchmark::kMillisecond)
    ->MinTime(3);
// Rows one at a time: on the file, each through the table's prepared statement.
BENCHMARK(OnSqlite<InsertOrm<CInsBoundRow>>)->Name("Insert100k/Sqlite/OrmListenerPreparedRows")->Arg(0)
    ->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OnPostgres<InsertOrm<CInsRow>>)->Name("Insert100k/Postgres/OrmListener")->Arg(16000)->Unit(benchmark::kMillisecond)
    ->Iterations(2);
