// Filling the table dialog with 10,000 rows of a file database through the
// delivery, against a bare loop over the database library's result set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dbdialogs/db_dialog.h"
#include "dbdialogs/sqlite_delivery.h"

namespace fenestra_db_dialog_bench {

constexpr const wchar_t* kQuery = L"SELECT ID_Unit, Name, Kind FROM Unit  WHERE 1 = 1";

// Both connections open the same database file. The table is created and filled through wide, and
// the dialog's delivery later gets both.
struct SDatabase {
  SDatabase() {
    // mkdtemp overwrites the six X characters in place, so the path has to be a writable string;
    // without a directory the run aborts.
    std::string tmpl = (std::filesystem::temp_directory_path() / "fenestra-benchXXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    msDir = tmpl;
    const std::string connection = "DRIVER=libsqlite3odbc.so;Database=" + msDir + "/b.db;";
    wide.Connect(connection.c_str(), "", "");
    narrow.Connect(connection.c_str(), "", "");
    wide.Execute(L"CREATE TABLE Unit (ID_Unit INTEGER, Name VARCHAR(40), Kind VARCHAR(20))");
    // One transaction spans all the inserts; otherwise SQLite would commit each of the 10,000
    // statements by itself, which makes the setup far slower.
    wide.BeginTrans();
    // Kind repeats over 17 values: i = 20 gives the row (20, 'Unit 20', 'Kind 3').
    for (int i = 1; i <= 10000; ++i)
      wide.Execute(L"INSERT INTO Unit VALUES (" + std::to_wstring(i) + L", 'Unit " + std::to_wstring(i) +
                   L"', 'Kind " + std::to_wstring(i % 17) + L"')");
    wide.Commit();
  }
  // Both connections are closed before their file is deleted. The error_code form of remove_all
  // reports failure without throwing out of the destructor.
  ~SDatabase() {
    CDBCoreBase::ClearMap();
    narrow.Disconnect();
    wide.Disconnect();
    std::error_code ec;
    std::filesystem::remove_all(msDir, ec);
  }
  std::string msDir;
  CDBCoreW wide;
  CDBCoreA narrow;
};

// Built on the first call and shared by both benchmarks, so the rows are inserted once per process
// and outside the timed loops.
SDatabase& rDatabase() {
  static SDatabase database;
  return database;
}

// QApplication keeps references to argc and argv, so these are static like the application itself.
// The platform variable must be set before construction, and a value already in the environment
// wins.
QApplication& rApp() {
  static int argc = 1;
  static char name[] = "fenestra_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

class CBenchDialog : public CDialogDB {
 public:
  explicit CBenchDialog(CDataDeliveryBase& delivery) : CDialogDB(313, 0, delivery, nullptr) {
    SetTableName(L"Unit");
    AddIDColumn(L"ID_Unit");
    AddColumn(L"Name", true, L"Name", 100, eSortText);
    AddColumn(L"Kind", true, L"Kind", 100, eSortText);
  }
  using CDialogDB::ShowData;
};

}  // namespace fenestra_db_dialog_bench

static void BM_DialogFill10000(benchmark::State& state) {
  using namespace fenestra_db_dialog_bench;
  // Qt needs its application object before any widget is constructed, so this call stays ahead of
  // the dialog.
  rApp();
  SDatabase& database = rDatabase();
  CDialogDelivery delivery(database.narrow, database.wide);
  CBenchDialog dialog(delivery);
  for (auto _ : state) {
    // Delivery and dialog are reused, so an iteration times only a refill and not their
    // construction.
    dialog.ShowData();
    benchmark::DoNotOptimize(dialog.rGetList().GetItemCount());
  }
}
BENCHMARK(BM_DialogFill10000)->Unit(benchmark::kMillisecond);

// The reference: the same query read by a bare result-set loop.
static void BM_RecordSetLoop10000(benchmark::State& state) {
  using namespace fenestra_db_dialog_bench;
  SDatabase& database = rDatabase();
  for (auto _ : state) {
    // The query is run anew in each iteration, so its execution counts along with the reading of
    // the rows.
    CRecSet rows(database.wide, kQuery);
    std::size_t total = 0;
    while (!rows.oEOF()) {
      total += rows.uGetValue(0);
      total += rows.sGetValueW(1).size() + rows.sGetValueW(2).size();
      rows.MoveNext();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_RecordSetLoop10000)->Unit(benchmark::kMillisecond);
