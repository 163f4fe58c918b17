// The TOC content fill of 1,000 data-module entries (content and reference
// rows) into SQLite in one transaction, against bare execution of the same
// insert statements, recorded from the same fill.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_tables.h"
#include "persist/toc_db_props.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "pubdb/pubdb_scripts.h"
#include "tabulo/orm_listeners.h"

namespace pubdb_toc_bench {
constexpr int kEntries = 1000;

// A flat tree of 1,000 entries directly below main. The entries are given the address of main, so
// the tree is built in place and must not be copied or moved.
struct STocBenchTree {
  STocBenchTree() {
    for (int i = 0; i < kEntries; ++i) {
      auto* dm = new CTocEntryDM(&main, &main);
      dm->SetLevel(1);
      dm->SetDMC(L"DMC-BIKE-AAA-D00-00-00-00AA-" + std::to_wstring(i) + L"A-A");
      // Chapter numbers run from 1 to 1000 while the codes count from 0: entry 7 has a code ending
      // in "-7A-A" and chapter number 8.
      dm->SetChapNum(static_cast<DWORD>(i + 1));
      main.rvGetTOCNotConst().push_back(dm);
    }
  }
  CTocEntryZERAN main{nullptr, nullptr};
};

// The fill through the writer's table set over the given listener.
void FillToc(CDBCoreW& db, CDBOrmListenerW& listener, STocBenchTree& tree) {
  // Works without a run: database and listener are handed in directly, and the listener is in the
  // list before the table set is created.
  CDBPublish writer(nullptr);
  writer.SetDBMain(&db);
  writer.rvGetListeners().push_back(&listener);
  writer.rCreateTabs();
  // The same four ids are repeated in the root element of the stack below. The two places have to
  // agree.
  writer.SetRootIDs(3, 2, 1, 1);
  std::vector<std::unique_ptr<CTocDBProps>> stack;
  stack.push_back(std::make_unique<CTocDBProps>(3, 2, 1, 1, &tree.main));
  TFileHashPair hashes;
  writer.uFillTocContent(tree.main, hashes, stack, 0, std::wstring());
  writer.pCGetTabs()->PersistFinish();
  // The listener belongs to the caller and is used again in the next round, so it is taken off the
  // list before this local writer is destroyed.
  writer.rvGetListeners().clear();
}

struct STocBenchDb {
  std::string sDir;
  CDBCoreW mDb;
  // The folder must exist before Connect, because SQLite creates the file but not its folder.
  STocBenchDb() {
    sDir = (std::filesystem::temp_directory_path() / ("pubdb-toc-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(sDir);
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + sDir + "/pub.db;").c_str(), "", "");
    CreatePubDbSchema(mDb);
  }
  ~STocBenchDb() {
    // The database is closed before its folder is removed. The error code keeps a failed removal
    // from throwing out of the destructor.
    mDb.Disconnect();
    std::error_code ec;
    std::filesystem::remove_all(sDir, ec);
  }
  void Clear() {
    // A Cont row with id 1 survives, so each round starts from the same state without creating the
    // schema again.
    mDb.Execute(L"DELETE FROM Cont WHERE ID_Cont > 1");
    mDb.Execute(L"DELETE FROM ExternalRef");
  }
};

void BM_TocContentFill(benchmark::State& state) {
  STocBenchDb db;
  STocBenchTree tree;
  // The table set writes through this listener, so its SetDB decides where the statements go: here
  // to the open database.
  CDBOrmListenerDBW listener;
  listener.SetDB(&db.mDb);
  for (auto _ : state) {
    state.PauseTiming();
    db.Clear();
    state.ResumeTiming();
    db.mDb.BeginTrans();
    FillToc(db.mDb, listener, tree);
    db.mDb.Commit();
  }
}
BENCHMARK(BM_TocContentFill)->Unit(benchmark::kMillisecond);

void BM_TocContentBareInserts(benchmark::State& state) {
  STocBenchDb db;
  STocBenchTree tree;
  CDBStatements recorded;
  CDBOrmListenerDBW listener;
  // Sends the statements of a single fill to the recorder instead of the database. Each round then
  // replays the same texts, which leaves building the rows and the SQL out of the time.
  listener.SetDB(&recorded);
  FillToc(db.mDb, listener, tree);
  for (auto _ : state) {
    state.PauseTiming();
    db.Clear();
    state.ResumeTiming();
    db.mDb.BeginTrans();
    for (const std::wstring& statement : recorded.mvsStatements) db.mDb.Execute(statement);
    db.mDb.Commit();
  }
}
BENCHMARK(BM_TocContentBareInserts)->Unit(benchmark::kMillisecond);
}  // namespace pubdb_toc_bench
