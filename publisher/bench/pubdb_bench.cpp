// The publication database's hot paths: 100,000 module status rows through
// the row class into SQLite against the same values from a bare row through
// the same table, and 1,000,000 script statements against fwrite of the
// same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "pubdb/pubdb_schema.h"
#include "pubdb/pubdb_scripts.h"
#include "tabulo/orm_listeners.h"

namespace pubdb_bench {
// Compares two hot paths with bare counterparts that produce matching data. The status pair sends
// prepared rows through the same table object into SQLite, one computing its values in the row
// class, the other adding finished texts. The script pair writes one statement a million times,
// through the script writer and through fwrite. Rows and the byte line are prepared before the
// timed loops, and the temporary files are removed after them.
constexpr int kRows = 100000;
constexpr int kStatements = 1000000;

// The values a status row gives, added as they stand.
struct SBareRow final : CDBOrmW {
  // The texts in the order in which the table takes its values; PersistObj adds them one by one
  // without checks.
  std::vector<std::wstring> vTexts;
  void PersistObj(CDBOrmTableBaseW& t) override {
    for (const std::wstring& text : vTexts) t.AddValue(text);
  }
};

CDBStatusInfo MakeStatus(int i) {
  // Row 7 gets the id 107 and a name ending in -7; everything else is the same in all rows.
  CDBStatusInfo row(100 + i, 4, L"BIKE-AAA-D00-00-" + std::to_wstring(i), nullptr);
  row.SetDMEParts(L"ABC", L"01");
  row.SetIssue(L"001", L"00", 1, 45000);
  row.SetLangCountry(L"de", L"DE");
  row.SetNames(L"BIKE", L"Bicycle", L"Description");
  row.SetSecurity(1, L"1", L"", L"", L"", L"", L"");
  row.mvsCodes = {L"BIKE", L"AAA", L"D00", L"00", L"00", L"00", L"040", L"A", L"D"};
  return row;
}

// A SQLite database with the schema and a table set over one listener.
struct SStatusDb {
  std::string sDir;
  CDBCoreW mDb;
  CDBOrmListenerDBW mListener;
  std::vector<CDBOrmListenerW*> mvListeners{&mListener};
  std::unique_ptr<CDBTabs> mpTabs;
  // The folder must exist before connecting, since SQLite creates the database file but not its
  // folder.
  SStatusDb() {
    sDir = (std::filesystem::temp_directory_path() / ("pubdb-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(sDir);
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + sDir + "/pub.db;").c_str(), "", "");
    CreatePubDbSchema(mDb);
    mDb.SetMultiInsertLen(100000);
    mListener.SetDB(&mDb);
  }
  ~SStatusDb() {
    mDb.Disconnect();
    std::error_code ec;
    std::filesystem::remove_all(sDir, ec);
  }
  // Deletes the rows and the table's entry in MaxIDs, so an iteration does not build on the ids of
  // the one before. The base class reference lets both row types go through the same Persist call.
  // Callers open the transaction themselves.
  CDBOrmTableBaseW& rStart() {
    mDb.Execute(L"DELETE FROM StatusInfo");
    mDb.Execute(L"DELETE FROM MaxIDs WHERE TblName = 'StatusInfo'");
    mpTabs = std::make_unique<CDBTabs>(mvListeners);
    mpTabs->DefineCols(mDb);
    mpTabs->PersistStart();
    return mpTabs->mCStatusInfo;
  }
};

void BM_StatusRows(benchmark::State& state) {
  SStatusDb db;
  std::vector<CDBStatusInfo> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(MakeStatus(i));
  for (auto _ : state) {
    CDBOrmTableBaseW& table = db.rStart();
    db.mDb.BeginTrans();
    for (CDBStatusInfo& row : rows) table.Persist(row);
    // Before the commit, so that rows still held back go into the same transaction.
    table.PersistFinish();
    db.mDb.Commit();
  }
}
BENCHMARK(BM_StatusRows)->Unit(benchmark::kMillisecond);

void BM_StatusRowsBare(benchmark::State& state) {
  SStatusDb db;
  // The texts the row class gives, taken once from a recording of its values.
  std::vector<SBareRow> rows(kRows);
  for (int i = 0; i < kRows; ++i) {
    const std::wstring n = std::to_wstring(i), m = L"BIKE-AAA-D00-00-" + n;
    // Just the id and the texts built from the index vary: row 7 has 107, 7 and BIKE-AAA-D00-00-7,
    // the last also behind ABC-01- and ABC01. A change to MakeStatus or to the values of the row
    // class has to be repeated here, or the two benchmarks no longer write the same data.
    rows[i].vTexts = {L"0", L"0", L"0", std::to_wstring(100 + i), L"4", L"0", L"0", L"1", n, m,
                      L"ABC-01-" + m, L"ABC01" + m, L"ABC", L"01", L"BIKE", L"BIKE", L"AAA", L"D00", L"00", L"00",
                      L"00", L"040", L"A", L"D", L"", L"001", L"00", L"45000", L"1", L"de", L"DE", L"Bicycle",
                      L"Description", L"01", L"", L"", L"1", L"", L"", L"", L"", L"", L"", L"", L"0", L"1", L"1"};
  }
  for (auto _ : state) {
    CDBOrmTableBaseW& table = db.rStart();
    db.mDb.BeginTrans();
    for (SBareRow& row : rows) table.Persist(row);
    table.PersistFinish();
    db.mDb.Commit();
  }
}
BENCHMARK(BM_StatusRowsBare)->Unit(benchmark::kMillisecond);

const std::wstring kStatement = L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = 4711";

void BM_ScriptStatements(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("pubdb-isam-" + std::to_string(::getpid()))).string();
  for (auto _ : state) {
    CDbPubISAM writer(std::wstring(dir.begin(), dir.end()), false);
    // Declared after the writer, so it is destroyed before it; all statements are executed while
    // it is in force.
    CScriptFileScope scope(&writer, StmtPost);
    for (int i = 0; i < kStatements; ++i) writer.Execute(kStatement);
    writer.Close();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ScriptStatements)->Unit(benchmark::kMillisecond);

void BM_ScriptFwrite(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / ("pubdb-fwrite-" + std::to_string(::getpid()))).string();
  std::string line;
  // Splits each character into its low and high byte, as UTF-16 little endian has it: U becomes 55
  // 00. The 62 characters give 124 bytes.
  for (wchar_t c : kStatement) line += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  // The explicit length is needed because the newline's high byte is a null, at which a plain
  // literal would end. The line is then 126 bytes long.
  line += std::string("\n\0", 2);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // The byte order mark, once at the start, so the whole file has 126,000,002 bytes.
    std::fwrite("\xFF\xFE", 1, 2, file);
    for (int i = 0; i < kStatements; ++i) std::fwrite(line.data(), 1, line.size(), file);
    // Closing flushes the buffered rest, so it belongs inside the timed loop.
    std::fclose(file);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ScriptFwrite)->Unit(benchmark::kMillisecond);
}  // namespace pubdb_bench
