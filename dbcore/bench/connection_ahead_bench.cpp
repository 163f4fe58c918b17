// The calling thread's time to connect to a database file of 65 tables and
// read from it: opened there, and taken over from a connection opened ahead
// while the thread did other work (a sleep of 10 ms stands for it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tabulo/connection_ahead.h"
#include "tabulo/db_core_aw.h"

namespace {

const std::string& rsFileConnection() {
  static const std::string connection = [] {
    static std::string dir = [] {
      std::string tmpl = (std::filesystem::temp_directory_path() / "tabulo-aheadXXXXXX").string();
      return std::string(mkdtemp(tmpl.data()));
    }();
    std::atexit([] { std::filesystem::remove_all(dir); });
    CDBCoreA db;
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + dir + "/pub.db;").c_str(), "", "");
    for (int table = 0; table < 65; ++table) {
      const std::string name = "T" + std::to_string(table);
      db.Execute("CREATE TABLE " + name + " (ID INTEGER PRIMARY KEY, Code VARCHAR(40), Title VARCHAR(200), Ref INTEGER)");
      db.Execute("CREATE INDEX " + name + "_Code ON " + name + " (Code)");
    }
    db.Disconnect();
    return "Driver={Microsoft Access Driver (*.mdb, *.accdb)}; DBQ=" + dir + "/pub.db";
  }();
  return connection;
}

void ConnectAndRead(CDBCoreA& db) {
  db.Connect(rsFileConnection().c_str(), "", "");
  benchmark::DoNotOptimize(db.oTblExists("T64"));
}

void BM_ConnectOnTheCaller(benchmark::State& state) {
  rsFileConnection();
  for (auto _ : state) {
    CDBCoreA db;
    ConnectAndRead(db);
  }
}
BENCHMARK(BM_ConnectOnTheCaller)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConnectTakingTheAhead(benchmark::State& state) {
  rsFileConnection();
  for (auto _ : state) {
    state.PauseTiming();
    CConnectionAhead ahead(rsFileConnection(), "", [] { return std::string(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state.ResumeTiming();
    CDBCoreA db;
    ConnectAndRead(db);
    if (!ahead.oWasTaken()) state.SkipWithError("the connection opened ahead was not taken");
  }
}
BENCHMARK(BM_ConnectTakingTheAhead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
