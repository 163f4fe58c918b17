// The server's SQLite database: one connection in WAL mode, the schema
// created from schema/server.sql on first use, one transaction per call
// (which also serialises the calls), and statements with bound parameters.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace devserver {

// A failure of SQLite, with its message.
class CDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kSchemaVersion = 8;

class CServerDatabase;

// One prepared statement; parameters are bound by position from 1.
class CStatement {
 public:
  CStatement(CServerDatabase& database, const char* sql);
  ~CStatement();
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;

  template <class... A>
  CStatement& Bind(const A&... values) {
    [[maybe_unused]] int index = 0;
    (BindOne(++index, values), ...);
    return *this;
  }
  // True while a row is there; false at the end.
  bool oStep();
  // Steps to the end (for statements that return nothing).
  void Run();
  std::int64_t iColumn(int column) const;
  double dColumn(int column) const;
  std::string sColumn(int column) const;
  bool oColumnIsNull(int column) const;

 private:
  void BindOne(int index, std::int64_t value);
  void BindOne(int index, int value) { BindOne(index, static_cast<std::int64_t>(value)); }
  void BindOne(int index, bool value) { BindOne(index, static_cast<std::int64_t>(value)); }
  void BindOne(int index, double value);
  void BindOne(int index, const std::string& value);
  void BindOne(int index, const char* value) { BindOne(index, std::string(value)); }
  void BindOne(int index, std::nullptr_t);
  // An absent value binds NULL.
  void BindOne(int index, const std::optional<std::string>& value) {
    value ? BindOne(index, *value) : BindOne(index, nullptr);
  }

  CServerDatabase& mDatabase;
  sqlite3_stmt* mpStatement = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT under the database's lock; rolled back unless
// committed.
class CTransaction {
 public:
  explicit CTransaction(CServerDatabase& database);
  ~CTransaction();
  CTransaction(const CTransaction&) = delete;
  CTransaction& operator=(const CTransaction&) = delete;
  void Commit();

 private:
  std::unique_lock<std::recursive_mutex> mLock;
  CServerDatabase& mDatabase;
  bool mbDone = false;
};

class CServerDatabase {
 public:
  // Opens or creates the file; creates the schema in an empty file; raises
  // CDatabaseError for a file of a newer or unknown schema.
  explicit CServerDatabase(const std::string& file);
  ~CServerDatabase();
  CServerDatabase(const CServerDatabase&) = delete;
  CServerDatabase& operator=(const CServerDatabase&) = delete;

  CTransaction Begin() { return CTransaction(*this); }
  void Execute(const char* sql);
  std::int64_t iLastInsertId() const { return sqlite3_last_insert_rowid(mpDb); }
  int iChanges() const { return sqlite3_changes(mpDb); }
  int iSchemaVersion();
  // A row of the settings table, or the default.
  std::string sSetting(const std::string& name, const std::string& fallback);
  void SetSetting(const std::string& name, const std::string& value);

 private:
  friend class CStatement;
  friend class CTransaction;
  [[noreturn]] void Raise(const char* what) const;
  // WAL, foreign keys, the schema in an empty file, the version check.
  void Prepare(const std::string& file);

  sqlite3* mpDb = nullptr;
  std::recursive_mutex mMutex;
};

}  // namespace devserver
