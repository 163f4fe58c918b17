// What the operation tests read and place on the development server's side:
// one value of its database, and a sample file where the client fetches it.
#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "quillon/operations/docum.h"

namespace optest {

// The first column of the first row of a query on the server's database; -1 for no row.
inline std::int64_t iQueryValue(const std::filesystem::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  const std::int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// The whole content of a file, empty when it cannot be read.
inline std::string sFileContent(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample server keeps its files by name; the client asks for a file
// under its storage path (project, kind folder, name with the file id).

inline void StoreForClient(const std::filesystem::path& serverFolder, CDocumAction& row) {
  std::wstring storage = row.rsGetStoragePath();
  std::replace(storage.begin(), storage.end(), L'\\', L'/');
  const std::filesystem::path target = serverFolder / "Files" / std::filesystem::path(storage);
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(serverFolder / "Files" / "Sample" / std::filesystem::path(row.msFileName), target,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace optest
