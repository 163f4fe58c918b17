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

// The whole content of a file, empty when it cannot be read. A read that
// fails midway (a /proc file of a process that ends meanwhile) throws out
// of the stream buffer itself; it counts as unreadable.
inline std::string sFileContent(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  try {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::string();
  }
}

// What the store holds for the newest issue of a file.
inline std::string sNewestContent(const std::filesystem::path& serverFolder, std::int32_t fileId) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open((serverFolder / "server.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT store_path FROM files WHERE file_id = ? ORDER BY issue DESC, id DESC LIMIT 1", -1,
                     &statement, nullptr);
  sqlite3_bind_int(statement, 1, fileId);
  std::string path = sqlite3_step(statement) == SQLITE_ROW
                         ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                         : std::string();
  sqlite3_finalize(statement);
  sqlite3_close(db);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path.empty() ? std::string() : sFileContent(serverFolder / "Files" / path);
}

// The sample server keeps each file under the storage path the client asks
// for (project, kind folder, name with the row id). A row a test makes up
// with an id of its own gets a copy of the stored file of its name there.
inline void StoreForClient(const std::filesystem::path& serverFolder, CDocumAction& row) {
  std::wstring storage = row.rsGetStoragePath();
  std::replace(storage.begin(), storage.end(), L'\\', L'/');
  const std::filesystem::path target = serverFolder / "Files" / std::filesystem::path(storage);
  if (std::filesystem::is_regular_file(target)) return;
  const std::string stem = std::filesystem::path(row.msFileName).stem().string() + "_";
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
    if (entry.path().filename().string().starts_with(stem)) {
      std::filesystem::copy_file(entry.path(), target);
      return;
    }
  ADD_FAILURE() << "no stored file of " << target;
}

}  // namespace optest
