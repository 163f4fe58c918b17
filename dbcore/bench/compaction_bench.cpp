// The compaction of a file shaped like a publication database (many tables
// and indexes, few rows: most of the time is the schema): VACUUM INTO through
// the writer's connection, against the compaction through a copy whose
// schema was written ahead (only what is left on the caller's thread is
// timed), and the copy ahead's own time on its thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tabulo/compaction.h"
#include "tabulo/db_core_aw.h"

namespace {

constexpr int kTables = 65;

std::string sFolder() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tabulo-compactionXXXXXX").string();
    std::string made(mkdtemp(tmpl.data()));
    std::atexit([] { std::filesystem::remove_all(sFolder()); });
    return made;
  }();
  return dir;
}

std::string sConnection(const std::string& file) { return "DRIVER=libsqlite3odbc.so;Database=" + file + ";"; }

// The file to compact, made anew: kTables tables of six columns with two or
// three indexes each and 20 rows each.
std::string sMakeFile() {
  const std::string file = sFolder() + "/pub.mdb";
  std::filesystem::remove(file);
  CDBCoreW db;
  db.Connect(sConnection(file).c_str(), "", "");
  db.BeginTrans();
  for (int t = 0; t < kTables; ++t) {
    const std::wstring name = L"T" + std::to_wstring(t);
    db.Execute(L"CREATE TABLE " + name +
               L" (ID_" + name + L" INTEGER PRIMARY KEY, PubID INT NOT NULL, Name VARCHAR(255), Path VARCHAR(255), "
               L"Seq INT, Flag BIT DEFAULT 0)");
    db.Execute(L"CREATE INDEX " + name + L"_Pub ON " + name + L" (PubID)");
    db.Execute(L"CREATE INDEX " + name + L"_Name ON " + name + L" (Name, Seq)");
    if (t % 2 == 0) db.Execute(L"CREATE UNIQUE INDEX " + name + L"_Path ON " + name + L" (Path, ID_" + name + L")");
    for (int r = 0; r < 20; ++r)
      db.Execute(L"INSERT INTO " + name + L" (PubID, Name, Path, Seq) VALUES (2, 'name " + std::to_wstring(r) +
                 L"', 'path/" + std::to_wstring(r) + L"', " + std::to_wstring(r) + L")");
  }
  db.Commit();
  db.Disconnect();
  return file;
}

// The file made anew and the writer's connection on it as the commit leaves
// it: open, the schema read.
std::string sFileWithWriter(CDBCoreW& writer) {
  const std::string file = sMakeFile();
  writer.Connect(sConnection(file).c_str(), "", "");
  writer.uGetSingleRslt(L"SELECT count(*) FROM T0");
  return file;
}

void VacuumInto(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CDBCoreW writer;
    const std::string file = sFileWithWriter(writer);
    state.ResumeTiming();
    CompactDatabase(file, writer);
  }
}

void ThroughCopyAhead(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CDBCoreW writer;
    const std::string file = sFileWithWriter(writer);
    CCompactionAhead ahead(file);
    if (!ahead.oWritten()) state.SkipWithError("no copy ahead");
    state.ResumeTiming();
    CompactDatabase(file, writer, ahead);
  }
}

void CopyAheadItself(benchmark::State& state) {
  const std::string file = sMakeFile();
  for (auto _ : state) {
    CCompactionAhead ahead(file);
    if (!ahead.oWritten()) state.SkipWithError("no copy ahead");
  }
}

}  // namespace

BENCHMARK(VacuumInto)->Name("Compaction/VacuumInto")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ThroughCopyAhead)->Name("Compaction/ThroughCopyAhead")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(CopyAheadItself)->Name("Compaction/CopyAheadOnItsThread")->Unit(benchmark::kMillisecond)->MinTime(2);
