// 100,000 value writes and reads through the registry functions (each call
// opens its key by path, as callers use them), through the store's calls on an
// opened key, and the same operations on a bare SQLite table in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fundel/registry.h"

namespace {

// Times the same 100,000 integer values, named v0 to v99999, through three layers: the registry
// helpers that take a key path, the Reg calls on an open key, and prepared statements on a plain
// SQLite table. Each benchmark works in its own temporary folder and removes it after the timed
// loop. Argument 0 measures writes; any other value first stores the values untimed and then
// measures reads.
constexpr int kCount = 100000;
constexpr const char* kKey = "Software\\Veltrona\\Quillon\\Settings";

std::string sTempDir() {
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/zeran-fundel-bench-XXXXXX";
  return mkdtemp(tmpl) ? tmpl : "";
}

void BM_SetGetRegValue(benchmark::State& state) {
  std::string dir = sTempDir();
  setenv("ZERAN_REGISTRY_DIR", dir.c_str(), 1);
  oCreateRegKey(HKEY_CURRENT_USER, kKey);
  bool write = state.range(0) == 0;
  // A read run needs the values in place first; filling them here keeps that cost out of the timed
  // loop.
  if (!write)
    for (int i = 0; i < kCount; ++i) oSetRegValue(HKEY_CURRENT_USER, kKey, ("v" + std::to_string(i)).c_str(), DWORD(i));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      std::string name = "v" + std::to_string(i);
      DWORD v = static_cast<DWORD>(i);
      if (write) oSetRegValue(HKEY_CURRENT_USER, kKey, name.c_str(), v);
      else oGetRegValue(HKEY_CURRENT_USER, kKey, name.c_str(), v);
      benchmark::DoNotOptimize(v);
    }
  }
  std::filesystem::remove_all(dir);
}

// The store's calls on one opened key.
void BM_RegOnOpenKey(benchmark::State& state) {
  std::string dir = sTempDir();
  setenv("ZERAN_REGISTRY_DIR", dir.c_str(), 1);
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  bool write = state.range(0) == 0;
  auto writeOne = [&](int i) {
    DWORD v = static_cast<DWORD>(i);
    RegSetValueExW(key, (L"v" + std::to_wstring(i)).c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
  };
  if (!write)
    for (int i = 0; i < kCount; ++i) writeOne(i);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      if (write) {
        writeOne(i);
        continue;
      }
      // RegQueryValueExW takes the buffer size in and writes the data size back through the same
      // variable, so it is set again before each call.
      DWORD v = 0, size = 4, type = 0;
      RegQueryValueExW(key, (L"v" + std::to_wstring(i)).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&v), &size);
      benchmark::DoNotOptimize(v);
    }
  }
  RegCloseKey(key);
  std::filesystem::remove_all(dir);
}

void BM_BareSqlite(benchmark::State& state) {
  std::string dir = sTempDir();
  sqlite3* db = nullptr;
  sqlite3_open((dir + "/bare.db").c_str(), &db);
  // UNIQUE(key, name) does two jobs: the ON CONFLICT clause of the insert needs it, and its index
  // serves the lookup by key and name. No transaction is opened, so each insert commits on its
  // own.
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE vals(key INTEGER, name TEXT, type INTEGER, data BLOB, UNIQUE(key, name));",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO vals VALUES(1, ?1, 4, ?2) ON CONFLICT(key, name) DO UPDATE SET data=excluded.data",
                     -1, &put, nullptr);
  sqlite3_prepare_v2(db, "SELECT type, data FROM vals WHERE key=1 AND name=?1", -1, &get, nullptr);
  auto writeOne = [&](int i) {
    std::string name = "v" + std::to_string(i);
    DWORD v = static_cast<DWORD>(i);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so name and v must stay alive
    // and unchanged until the step has run.
    sqlite3_bind_text(put, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_blob(put, 2, &v, 4, SQLITE_STATIC);
    sqlite3_step(put);
    // A stepped statement must be reset before it can be bound again for the next value.
    sqlite3_reset(put);
  };
  bool write = state.range(0) == 0;
  if (!write)
    for (int i = 0; i < kCount; ++i) writeOne(i);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      if (write) {
        writeOne(i);
        continue;
      }
      std::string name = "v" + std::to_string(i);
      sqlite3_bind_text(get, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      DWORD v = 0;
      // The blob pointer is valid only until the statement is stepped or reset, so the value is
      // copied out before the reset.
      if (sqlite3_step(get) == SQLITE_ROW) std::memcpy(&v, sqlite3_column_blob(get, 1), 4);
      sqlite3_reset(get);
      benchmark::DoNotOptimize(v);
    }
  }
  // Statements go before the connection: sqlite3_close refuses to close while one is still open.
  sqlite3_finalize(put);
  sqlite3_finalize(get);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

}  // namespace

// Argument 0: 100,000 writes; 1: 100,000 reads.
BENCHMARK(BM_BareSqlite)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegOnOpenKey)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetGetRegValue)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
