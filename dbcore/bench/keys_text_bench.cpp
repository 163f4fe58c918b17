// 1,000,000 keys from the next-key cache against a locked map increment,
// 100,000 text-table rows against fwrite of the same bytes, and a fill's
// text tables: 58 started, a few of them with rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "tabulo/db_core_aw.h"
#include "tabulo/orm_listeners.h"
#include "tabulo/text_tables.h"

namespace {

constexpr int kKeys = 1000000;
constexpr int kTextRows = 100000;

// The folder is made on the first call and shared by the benchmarks here, which keep apart by
// using different names inside it. mkdtemp writes the final name into the template, hence the
// writable data().
const std::string& rsBenchFolder() {
  static std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tabulo-keysXXXXXX").string();
    std::string made = mkdtemp(tmpl.data());
    std::atexit([] { std::filesystem::remove_all(rsBenchFolder()); });
    return made;
  }();
  return dir;
}

void CachedKeys(benchmark::State& state) {
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + rsBenchFolder() + "/keys.db;").c_str(), "", "");
  if (!db.oTblExists(L"T")) db.Execute(L"CREATE TABLE T (ID_T INTEGER)");
  const std::string table = "T", column = "ID_T";
  // Run before the loop, so that the timed calls find the key already cached.
  db.uGetNextPrimKey(table, column, 1);  // the one query
  for (auto _ : state)
    for (int i = 0; i < kKeys; ++i) benchmark::DoNotOptimize(db.uGetNextPrimKey(table, column, 1));
  state.SetItemsProcessed(state.iterations() * kKeys);
  // The cache is static and outlives this connection. Clearing it lets the next run, which the
  // framework may start with another number of passes, begin with its own query.
  CDBCoreBase::ClearMap();
}

// The yardstick for the key cache: one uncontended lock, one map search and one increment per key.
// The entry is put in beforehand, so find cannot return the end.
void LockedMap(benchmark::State& state) {
  std::recursive_mutex lock;
  std::map<std::string, DWORD> keys{{"T", 1}};
  const std::string table = "T";
  for (auto _ : state)
    for (int i = 0; i < kKeys; ++i) {
      std::lock_guard<std::recursive_mutex> hold(lock);
      benchmark::DoNotOptimize(++keys.find(table)->second);
    }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

// One finished line of the text table. For i = 8 it is 8,"row number 8",1.50000,1 with a line
// feed, as 8 % 7 is 1.
std::wstring sTextRow(int i) {
  return std::to_wstring(i) + L",\"row number " + std::to_wstring(i) + L"\"," + std::to_wstring(i % 7) + L".50000,1\n";
}

void TextTableRows(benchmark::State& state) {
  std::vector<std::wstring> rows;
  // The lines are built before the timed loop, so only the handing over and writing are measured,
  // unlike in the listener benchmarks, which also format the values.
  for (int i = 0; i < kTextRows; ++i) rows.push_back(sTextRow(i));
  const std::wstring folder(rsBenchFolder().begin(), rsBenchFolder().end());
  for (auto _ : state) {
    CDBFileISAMW db(folder + L"/isam");
    db.OpenTable(std::wstring(L"T"), std::wstring(L"ID_T INT,Name VARCHAR(40),X DOUBLE,Y YESNO"));
    for (const auto& row : rows) db.Execute(std::wstring(L"T"), row);
    // Closing is inside the timed part, so output that is still held back until then counts as
    // well.
    db.Close();
  }
  state.SetItemsProcessed(state.iterations() * kTextRows);
}

// The same rows built by the text-table listener from their values.
class CTextRow : public CDBOrmBaseW {
 public:
  int i = 0;
  // Gives the same values as sTextRow: for i = 8 these are 8, "row number 8", 1.5 and true. The
  // order has to match DefineTextRowCols, because no column is named here.
  void PersistObj(CDBOrmTableBaseW& t) override {
    t.AddValue(static_cast<DWORD>(i));
    t.AddValue(L"row number " + std::to_wstring(i));
    t.AddValue(i % 7 + 0.5);
    t.AddValue(true);
  }
  void PersistObj(CDBOrmTableBaseW& t, DWORD) override { PersistObj(t); }
};

// The columns of CTextRow.
void DefineTextRowCols(CDBOrmTableBaseW& table) {
  table.DefineCol(L"ID_T", CDBOrmTableBaseW::eColInt, CDBOrmTableBaseW::eColFlagNone, 0, false);
  table.DefineCol(L"Name", CDBOrmTableBaseW::eColVarchar, CDBOrmTableBaseW::eColFlagNone, 40, false);
  table.DefineCol(L"X", CDBOrmTableBaseW::eColDouble, CDBOrmTableBaseW::eColFlagNone, 0, false);
  table.DefineCol(L"Y", CDBOrmTableBaseW::eColYesNo, CDBOrmTableBaseW::eColFlagNone, 0, false);
}

void TextTableListener(benchmark::State& state) {
  const std::wstring folder(rsBenchFolder().begin(), rsBenchFolder().end());
  for (auto _ : state) {
    CDBFileISAMW db(folder + L"/isam");
    CDBOrmListenerISAMW listener;
    listener.SetDB(&db);
    std::vector<CDBOrmListenerW*> listeners{&listener};
    CDBOrmTableBaseW table(listeners, L"T");
    DefineTextRowCols(table);
    table.PersistStart();
    CTextRow row;
    // The object's own member is the loop counter, so the next row is ready without building a new
    // object.
    for (row.i = 0; row.i < kTextRows; ++row.i) table.Persist(row);
    table.PersistFinish();
    db.Close();
  }
  state.SetItemsProcessed(state.iterations() * kTextRows);
}

// The same rows over the tables of a publication fill, each row to the next
// table in turn, as a fill's objects write theirs: the tables are found by
// name for every row.
void TextTableListenerOverManyTables(benchmark::State& state) {
  constexpr int kTables = 65;
  const std::wstring folder(rsBenchFolder().begin(), rsBenchFolder().end());
  for (auto _ : state) {
    CDBFileISAMW db(folder + L"/many");
    CDBOrmListenerISAMW listener;
    listener.SetDB(&db);
    std::vector<CDBOrmListenerW*> listeners{&listener};
    // Held by pointer, so a table keeps its address when the vector grows.
    std::vector<std::unique_ptr<CDBOrmTableBaseW>> tables;
    // Table 9, for example, is named Act2Table1Of9. The last number makes each name unique, while
    // the part before it repeats every eight tables.
    for (int t = 0; t < kTables; ++t) {
      // Names that share their beginnings, as "Act", "Act2File", "Act2Servlet" do.
      auto table = std::make_unique<CDBOrmTableBaseW>(listeners, L"Act2Table" + std::to_wstring(t % 8) + L"Of" +
                                                                     std::to_wstring(t));
      DefineTextRowCols(*table);
      table->PersistStart();
      tables.push_back(std::move(table));
    }
    CTextRow row;
    // Row i goes to table i % 65, so neighbouring rows never hit the same table. 100,000 rows give
    // the first 30 tables 1539 each and the others 1538.
    for (row.i = 0; row.i < kTextRows; ++row.i) tables[row.i % kTables]->Persist(row);
    // All tables are finished before the database object they write to is closed.
    for (auto& table : tables) table->PersistFinish();
    db.Close();
  }
  state.SetItemsProcessed(state.iterations() * kTextRows);
}

// The lower bound for the text tables: the same lines, already converted to bytes outside the
// timed loop, written with plain fwrite.
void TextFwrite(benchmark::State& state) {
  std::vector<std::string> rows;
  for (int i = 0; i < kTextRows; ++i) {
    std::wstring w = sTextRow(i);
    std::string bytes;
    // Each character becomes two bytes, low byte first, which is UTF-16 little endian. Two bytes
    // are enough because the rows are ASCII.
    for (wchar_t c : w) {
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    rows.push_back(bytes);
  }
  const std::string path = rsBenchFolder() + "/fwrite.txt";
  for (auto _ : state) {
    // Opening for writing empties the file, so it does not grow from pass to pass.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The byte order mark for little endian UTF-16.
    std::fwrite("\xFF\xFE", 1, 2, f);
    for (const auto& row : rows) std::fwrite(row.data(), 1, row.size(), f);
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * kTextRows);
}

// The shape of a publication fill: every table started with its column line,
// rows for a sixth of them, then the close.
void TextTablesOfAFill(benchmark::State& state) {
  constexpr int kTables = 58, kRows = 40;
  const std::wstring folder(rsBenchFolder().begin(), rsBenchFolder().end());
  std::vector<std::wstring> names;
  for (int t = 0; t < kTables; ++t) names.push_back(L"Table" + std::to_wstring(t));
  for (auto _ : state) {
    CDBFileISAMW db(folder + L"/fill");
    for (const auto& name : names) {
      db.OpenTable(name, std::wstring(L"ID INT,Name VARCHAR(40),X DOUBLE,Y YESNO"));
      // The line with the column names goes to every table, also to those that get no rows.
      db.Execute(name, std::wstring(L"ID,Name,X,Y\n"));
    }
    // Steps over 0, 6, 12 up to 54, which is 10 of the 58 tables and 400 rows in all. The cost is
    // thus mostly that of starting and closing tables.
    for (int t = 0; t < kTables; t += 6)
      for (int i = 0; i < kRows; ++i) db.Execute(names[t], sTextRow(i));
    db.Close();
  }
}

}  // namespace

BENCHMARK(LockedMap)->Name("Keys1M/LockedMap")->Unit(benchmark::kMillisecond);
BENCHMARK(CachedKeys)->Name("Keys1M/NextKeyCache")->Unit(benchmark::kMillisecond);
BENCHMARK(TextFwrite)->Name("TextRows100k/Fwrite")->Unit(benchmark::kMillisecond);
BENCHMARK(TextTableRows)->Name("TextRows100k/CDBFileISAMW")->Unit(benchmark::kMillisecond);
BENCHMARK(TextTableListener)->Name("TextRows100k/OrmListenerISAM")->Unit(benchmark::kMillisecond);
BENCHMARK(TextTableListenerOverManyTables)->Name("TextRows100k/OrmListenerISAMOver65Tables")->Unit(benchmark::kMillisecond);
// Reported as time per whole fill, since no number of items is set for it.
BENCHMARK(TextTablesOfAFill)->Name("TextTables58/FewWithRows")->Unit(benchmark::kMicrosecond);
