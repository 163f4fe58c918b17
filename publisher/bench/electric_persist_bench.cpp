// The wiring collector's rows of 10,000 wires written by CElectric::Persist
// into a new SQLite publication database in one transaction, against bare
// prepared ODBC inserts of the same rows (read back from a first run) on the
// same driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_tables.h"
#include "fundel/convert.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "odbc_sql.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pubdb/electric.h"
#include "pubdb/pubdb_schema.h"
#include "tabulo/orm_listeners.h"
#include "win/utf8.h"
#include "xml/document.h"

namespace electric_persist_bench {
// Generates wiring modules as XML, lets one CElectric collect and split them, and times how fast
// the result reaches a fresh database file. The collector is filled once and then reused by every
// run. For the baseline, one untimed run of the same write path fills a database, whose tables are
// read into memory and replayed through plain ODBC statements, so both sides store the same rows.
// Creating the schema and opening the connection stay outside the timed part on both sides, while
// the transaction and its commit are inside.
constexpr int kModules = 100;
constexpr int kWiresPerModule = 100;

class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// One wiring module: wires with both ends, wire information and one range of
// one of a few versions, some in a configuration.
std::wstring sModule(int module) {
  std::wstring t = L"<wrngdata><wires>";
  for (int i = 0; i < kWiresPerModule; ++i) {
    // The number runs on across modules, so wire and equipment names are unique: module 2, wire 45
    // is W-245. That wire gets the range 5 to 8 (45 % 40, plus 45 % 7), version V1, and, as 45 is
    // divisible by 3, a configuration with A0.
    const std::wstring n = std::to_wstring(module * kWiresPerModule + i);
    const std::wstring from = std::to_wstring(i % 40), to = std::to_wstring(i % 40 + i % 7);
    t += L"<wire chginfo='add'><wireid><circode>C" + std::to_wstring(module) + L"</circode><wireno>W-" + n +
         L"</wireno><secid>A</secid></wireid><wireconnection><fromequip><rfd>E" + n +
         L"</rfd><contactinfo><netanacode>7</netanacode><wireconcode>K</wireconcode><contact ident='c1' "
         L"function='f'/></contactinfo><screens><screen>x</screen><screen>12</screen><screen>O3</screen>"
         L"<screen>S1</screen></screens></fromequip><toequip><rfd>F" + n +
         L"</rfd></toequip></wireconnection><wireinformation><harnid>H1</harnid><colour>red</colour>"
         L"<wirecode><wiretype>T-X</wiretype><wiregauge>20</wiregauge></wirecode></wireinformation>"
         L"<applics><applic><type>T</type><model model='M'><version version='V" + std::to_wstring(i % 4) +
         L"'><versrank><range from='" + from + L"' to='" + to + L"'/></versrank></version>" +
         (i % 3 == 0 ? L"<config><mod authno='A" + std::to_wstring(i % 5) + L"'/></config>" : L"") +
         L"</model></applic></applics></wire>";
  }
  return t + L"</wires></wrngdata>";
}

// The 10,000 wires read and split once for every benchmark.
struct SWiring {
  CQuietListener listener;
  CFileHead head = CFileHead::create(DESCRIPT, 2.3);
  std::vector<std::unique_ptr<CMod>> modules;
  // Declared after the modules and the head, so the collector is destroyed before the modules it
  // parsed, and these before the head they were created with.
  CElectric electric;
  SWiring() {
    rCGetMsgInst().AddListener(&listener);
    for (int m = 0; m < kModules; ++m) {
      modules.emplace_back(CMod::pCCreate(&head, nullptr, nullptr));
      CXmlDocument doc = CXmlDocument::create();
      doc.loadXML(sModule(m));
      electric.Parse(modules.back().get(), doc.documentElement());
    }
    // Runs once, after the last module has been parsed, so the split sees the ranges of all
    // modules.
    electric.SplitRanges();
  }
  ~SWiring() { rCGetMsgInst().RemoveListener(&listener); }
};

SWiring& rWiring() {
  static SWiring wiring;
  return wiring;
}

std::string sBenchDir() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / ("electric-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(d);
    // The handler is registered before dir is fully constructed, so it runs after dir has been
    // destroyed. It therefore builds the path again instead of using dir, and a lambda for atexit
    // could not capture it anyway. The error_code overload reports a failed removal without
    // throwing during exit.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all((std::filesystem::temp_directory_path() /
                                   ("electric-bench-" + std::to_string(::getpid()))),
                                  ec);
    });
    return d;
  }();
  return dir;
}

// A new database file with the schema.
std::string sNewDb(const std::string& name) {
  const std::string file = sBenchDir() + "/" + name;
  // A file left by the previous iteration would still hold its tables and rows; removing a file
  // that does not exist is no error.
  std::filesystem::remove(file);
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
  CreatePubDbSchema(db);
  db.Disconnect();
  return file;
}

// The collector's rows through its table set.
void PersistInto(CDBCoreW& db, DWORD multiInsertLen, const std::function<void()>& resume) {
  db.SetMultiInsertLen(multiInsertLen);
  CDBOrmListenerDBW listener;
  listener.SetDB(&db);
  // The listener and this list are declared before the table set and so outlive it.
  std::vector<CDBOrmListenerW*> listeners{&listener};
  CDBTabs tabs(listeners);
  tabs.DefineCols(db);
  tabs.PersistStart();
  tabs.AddDependencies();
  // Everything above is preparation. The caller's callback starts the clock here, so the
  // transaction, the collector's work and the destruction of the table set on return are measured.
  resume();
  db.BeginTrans();
  rWiring().electric.Persist(tabs, nullptr);
  // Has to come before the commit, so that whatever it still writes belongs to the same
  // transaction.
  tabs.PersistFinish();
  db.Commit();
}

void BM_ElectricPersist(benchmark::State& state) {
  // Builds the static wiring before the loop; otherwise the first iteration would include parsing
  // 10,000 wires.
  rWiring();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = sNewDb("persist.db");
    CDBCoreW db;
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
    // The callback ends the pause begun at the top of the iteration, so pausing and resuming stay
    // paired although the resume happens inside PersistInto.
    PersistInto(db, static_cast<DWORD>(state.range(0)), [&state] { state.ResumeTiming(); });
    state.PauseTiming();
    db.Disconnect();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kModules * kWiresPerModule);
}
BENCHMARK(BM_ElectricPersist)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// One column value as read back: NULL, an integer or a text.
struct SValue {
  // Follows the ODBC indicator convention: SQL_NULL_DATA for NULL, otherwise the length in bytes,
  // not in characters.
  SQLLEN ind = SQL_NULL_DATA;
  SQLBIGINT number = 0;
  std::vector<SQLWCHAR> text;
};
struct STable {
  std::string name;
  std::vector<bool> isText;
  std::vector<std::vector<SValue>> rows;
};

// A bare ODBC connection to a database file.
struct SBareOdbc {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  explicit SBareOdbc(const std::string& file) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // ODBC requires the version to be set on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string connection = "DRIVER=libsqlite3odbc.so;Database=" + file + ";";
    SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS, nullptr, 0, nullptr,
                     SQL_DRIVER_NOPROMPT);
  }
  ~SBareOdbc() {
    // Handles go in reverse order of creation: the connection must be closed before its handle is
    // freed, and that handle before the environment.
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
  }
};

// The rows the collector wrote, table by table in the order it writes them.
const std::vector<STable>& rvWrittenRows() {
  static const std::vector<STable> tables = [] {
    const std::string file = sNewDb("rows.db");
    {
      CDBCoreW db;
      db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
      PersistInto(db, 100000, [] {});
      db.Disconnect();
    }
    std::vector<STable> out;
    SBareOdbc bare(file);
    for (const char* name : {"ElecAppConf", "ElecAppBase", "ElecAppRng", "ElecAppRng2Conf", "ElecWire", "ElecWire2App"}) {
      STable table{name, {}, {}};
      SQLHSTMT st;
      SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc, &st);
      // Sorting by rowid gives the replay a defined order, which a plain SELECT does not promise.
      std::string sql = std::string("SELECT * FROM ") + name + " ORDER BY rowid";
      SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
      SQLSMALLINT cols = 0;
      SQLNumResultCols(st, &cols);
      for (SQLSMALLINT c = 1; c <= cols; ++c) {
        SQLCHAR colName[128];
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(st, static_cast<SQLUSMALLINT>(c), colName, sizeof colName, &nameLen, &type, &size, &digits,
                       &nullable);
        // Any type other than these three integer types is fetched and later bound as wide text.
        table.isText.push_back(type != SQL_INTEGER && type != SQL_BIGINT && type != SQL_SMALLINT);
      }
      while (SQLFetch(st) == SQL_SUCCESS) {
        std::vector<SValue> row(static_cast<std::size_t>(cols));
        for (SQLSMALLINT c = 0; c < cols; ++c) {
          SValue& v = row[static_cast<std::size_t>(c)];
          if (table.isText[static_cast<std::size_t>(c)]) {
            v.text.assign(512, 0);
            SQLGetData(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_WCHAR, v.text.data(),
                       static_cast<SQLLEN>(v.text.size() * sizeof(SQLWCHAR)), &v.ind);
          } else {
            SQLGetData(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_SBIGINT, &v.number, 0, &v.ind);
          }
        }
        table.rows.push_back(std::move(row));
      }
      SQLFreeHandle(SQL_HANDLE_STMT, st);
      out.push_back(std::move(table));
    }
    return out;
  }();
  return tables;
}

// The same rows by one prepared INSERT per table, parameters bound once.
void BM_BarePreparedInserts(benchmark::State& state) {
  const std::vector<STable>& tables = rvWrittenRows();
  std::size_t wires = 0;
  for (const STable& t : tables) wires += t.name == "ElecWire" ? t.rows.size() : 0;
  // Expects 10,000 rows in ElecWire. After SkipWithError the loop below is not entered, so a
  // failed read cannot pass as a fast result.
  if (wires != static_cast<std::size_t>(kModules * kWiresPerModule)) state.SkipWithError("rows not read back");
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = sNewDb("bare.db");
    {
      SBareOdbc bare(file);
      state.ResumeTiming();
      // With autocommit left on, each SQLExecute would be a transaction of its own and the
      // comparison with the single transaction of PersistInto would not hold.
      SQLSetConnectAttr(bare.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
      for (const STable& table : tables) {
        const std::size_t cols = table.isText.size();
        std::string sql = "INSERT INTO " + table.name + " VALUES (";
        for (std::size_t c = 0; c < cols; ++c) sql += c ? ",?" : "?";
        sql += ")";
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc, &st);
        SQLPrepare(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        // The driver keeps the addresses bound below and reads them at each SQLExecute. The vector
        // and its text buffers must therefore not be resized until the statement is freed; new
        // values are copied into them instead.
        std::vector<SValue> bound(cols);
        for (std::size_t c = 0; c < cols; ++c) {
          SValue& v = bound[c];
          const auto n = static_cast<SQLUSMALLINT>(c + 1);
          if (table.isText[c]) {
            v.text.assign(512, 0);
            SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 255, 0, v.text.data(),
                             static_cast<SQLLEN>(v.text.size() * sizeof(SQLWCHAR)), &v.ind);
          } else {
            SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &v.number, 0, &v.ind);
          }
        }
        for (const std::vector<SValue>& row : table.rows) {
          for (std::size_t c = 0; c < cols; ++c) {
            bound[c].ind = row[c].ind;
            // The indicator alone tells the driver to insert NULL, so the value left over from an
            // earlier row can stay in the buffer.
            if (row[c].ind == SQL_NULL_DATA) continue;
            if (table.isText[c]) {
              // Converts bytes to units: with a 2-byte SQLWCHAR an indicator of 10 means 5 units.
              // The indicator also limits what the driver reads, so older text behind them does no
              // harm.
              const std::size_t units = static_cast<std::size_t>(row[c].ind) / sizeof(SQLWCHAR);
              std::copy(row[c].text.begin(), row[c].text.begin() + static_cast<std::ptrdiff_t>(units),
                        bound[c].text.begin());
            } else {
              bound[c].number = row[c].number;
            }
          }
          SQLExecute(st);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
      }
      SQLEndTran(SQL_HANDLE_DBC, bare.dbc, SQL_COMMIT);
      // The pause comes before the end of the inner block, so disconnecting and freeing the
      // handles is not timed.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  // Counts wires, 10,000 per iteration, and not the rows of all six tables, so the rate compares
  // directly with that of BM_ElectricPersist.
  state.SetItemsProcessed(state.iterations() * kModules * kWiresPerModule);
}
BENCHMARK(BM_BarePreparedInserts)->Unit(benchmark::kMillisecond);
}  // namespace electric_persist_bench
