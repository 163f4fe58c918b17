/*
 * Wraps one SQLite connection, which opens the file, brings its schema up to date and then serves
 * statements and settings. A transaction holds the connection's mutex from BEGIN to COMMIT or
 * ROLLBACK, so threads take turns. Statements are prepared, bound, stepped and finalised within a
 * scope. Failures of preparing, stepping and executing surface as CDatabaseError, which unwinds
 * through the transaction and rolls it back.
 */
#include "store/database.h"

#include "access/password_hash.h"
#include "schema_sql.h"

#include <utility>
#include <vector>

namespace devserver {

CStatement::CStatement(CServerDatabase& database, const char* sql) : mDatabase(database) {
  // Compiles just the first statement of sql; scripts of several go through Execute. When
  // preparing fails, SQLite leaves mpStatement null, so nothing leaks although the destructor does
  // not run after the throw.
  if (sqlite3_prepare_v2(database.mpDb, sql, -1, &mpStatement, nullptr) != SQLITE_OK) database.Raise(sql);
}

CStatement::~CStatement() { sqlite3_finalize(mpStatement); }

bool CStatement::oStep() {
  const int status = sqlite3_step(mpStatement);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  // Raise does not return, so this path needs no return value.
  mDatabase.Raise(sqlite3_sql(mpStatement));
}

void CStatement::Run() {
  while (oStep()) {
  }
}

// Columns count from 0, unlike the bound parameters, and may be read after oStep returned true.
std::int64_t CStatement::iColumn(int column) const { return sqlite3_column_int64(mpStatement, column); }
double CStatement::dColumn(int column) const { return sqlite3_column_double(mpStatement, column); }
bool CStatement::oColumnIsNull(int column) const { return sqlite3_column_type(mpStatement, column) == SQLITE_NULL; }

std::string CStatement::sColumn(int column) const {
  const auto* text = sqlite3_column_text(mpStatement, column);
  // The text is fetched before its length, since the fetch may convert the value and so change the
  // byte count. NULL reads as an empty string; oColumnIsNull tells the two apart.
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(mpStatement, column))
              : std::string();
}

void CStatement::BindOne(int index, std::int64_t value) { sqlite3_bind_int64(mpStatement, index, value); }
void CStatement::BindOne(int index, double value) { sqlite3_bind_double(mpStatement, index, value); }
void CStatement::BindOne(int index, std::nullptr_t) { sqlite3_bind_null(mpStatement, index); }
void CStatement::BindOne(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once. This is needed because the value may be
  // a temporary, as in the overload for const char*.
  sqlite3_bind_text(mpStatement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

CTransaction::CTransaction(CServerDatabase& database) : mLock(database.mMutex), mDatabase(database) {
  // IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot fail
  // later when it turns to writing. If this throws, the member mLock still releases the mutex.
  mDatabase.Execute("BEGIN IMMEDIATE");
}

CTransaction::~CTransaction() {
  // Calls sqlite3_exec directly, as Execute could throw out of a destructor. The mutex is released
  // after this, when the members are destroyed.
  if (!mbDone) sqlite3_exec(mDatabase.mpDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

void CTransaction::Commit() {
  mDatabase.Execute("COMMIT");
  // Set after COMMIT has succeeded; a failed one throws and leaves the rollback to the destructor.
  mbDone = true;
}

CServerDatabase::CServerDatabase(const std::string& file) {
  if (sqlite3_open_v2(file.c_str(), &mpDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and must be closed;
    // it is null when memory ran out. The message is copied before the close.
    const std::string message = mpDb ? sqlite3_errmsg(mpDb) : "out of memory";
    sqlite3_close(mpDb);
    throw CDatabaseError(file + ": " + message);
  }
  // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(mpDb, 5000);
  try {
    Prepare(file);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    sqlite3_close_v2(mpDb);
    throw;
  }
}

void CServerDatabase::Prepare(const std::string& file) {
  Execute("PRAGMA journal_mode=WAL");
  // SQLite sets this per connection and ignores it inside a transaction, so it comes before the
  // first Begin. The ON DELETE CASCADE rules depend on it.
  Execute("PRAGMA foreign_keys=ON");
  bool known = false;
  {
    CStatement find(*this, "SELECT count(*) FROM sqlite_master WHERE name = 'schema_version'");
    known = find.oStep() && find.iColumn(0) != 0;
  }
  if (!known) {
    auto transaction = Begin();
    Execute(kServerSchemaSql);
    transaction.Commit();
  }
  // The upgrades form a chain: each step raises the version by one and the next test reads it
  // again, so a file at 5 passes through 6 and 7 to 8. The new version is written in the same
  // transaction as the change, so an interrupted step leaves the old version and is repeated at
  // the next start.
  if (iSchemaVersion() == 2) {
    // Version 3: attachment types belong to a project and have a description.
    auto transaction = Begin();
    // With foreign keys on, SQLite accepts an added REFERENCES column only if its default is NULL,
    // so project_id is nullable and existing types get no project.
    Execute("ALTER TABLE attachment_types ADD COLUMN project_id INTEGER REFERENCES projects(id) ON DELETE CASCADE;"
            "ALTER TABLE attachment_types ADD COLUMN description TEXT NOT NULL DEFAULT '';"
            "UPDATE schema_version SET version = 3");
    transaction.Commit();
  }
  if (iSchemaVersion() == 3) {
    // Version 4: the DTDs' catalog and graphics extraction rule.
    auto transaction = Begin();
    // A NOT NULL column can be added to a table just with a default, which the existing rows then
    // take.
    Execute("ALTER TABLE dtds ADD COLUMN catalog TEXT NOT NULL DEFAULT '';"
            "ALTER TABLE dtds ADD COLUMN extraction TEXT NOT NULL DEFAULT '';"
            "UPDATE schema_version SET version = 4");
    transaction.Commit();
  }
  if (iSchemaVersion() == 4) {
    // Version 5: metadata definitions with rule and names, master/slave and export rules.
    auto transaction = Begin();
    Execute("ALTER TABLE meta_fields ADD COLUMN rule TEXT NOT NULL DEFAULT '';"
            "ALTER TABLE meta_fields ADD COLUMN neutral INTEGER NOT NULL DEFAULT 0;"
            "ALTER TABLE meta_fields ADD COLUMN names TEXT NOT NULL DEFAULT '';"
            "CREATE TABLE master_slave_rules (id INTEGER PRIMARY KEY,"
            " project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE, master TEXT NOT NULL,"
            " slave TEXT NOT NULL, documents INTEGER NOT NULL DEFAULT 1, generated INTEGER NOT NULL DEFAULT 0,"
            " dpi INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE export_definitions (project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,"
            " documents INTEGER NOT NULL, position INTEGER NOT NULL, kind INTEGER NOT NULL,"
            " value INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '',"
            " PRIMARY KEY (project_id, documents, position));"
            "UPDATE schema_version SET version = 5");
    transaction.Commit();
  }
  if (iSchemaVersion() == 5) {
    // Version 6: a check-out for translation.
    auto transaction = Begin();
    Execute("ALTER TABLE files ADD COLUMN translation INTEGER NOT NULL DEFAULT 0;"
            "UPDATE schema_version SET version = 6");
    transaction.Commit();
  }
  if (iSchemaVersion() == 6) {
    // Version 7: attachments with description and size, review entries and their imports.
    auto transaction = Begin();
    Execute("ALTER TABLE attachments ADD COLUMN description TEXT NOT NULL DEFAULT '';"
            "ALTER TABLE attachments ADD COLUMN size INTEGER NOT NULL DEFAULT 0;"
            "CREATE TABLE iprfs (id INTEGER PRIMARY KEY, form_number INTEGER NOT NULL DEFAULT 0,"
            " file_id INTEGER NOT NULL, created REAL NOT NULL DEFAULT 0, code TEXT NOT NULL DEFAULT '',"
            " type TEXT NOT NULL DEFAULT '', title TEXT NOT NULL DEFAULT '',"
            " from_department TEXT NOT NULL DEFAULT '', to_department TEXT NOT NULL DEFAULT '',"
            " state TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '',"
            " attachment_id INTEGER NOT NULL DEFAULT 0, import_id INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE iprf_imports (id INTEGER PRIMARY KEY,"
            " project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,"
            " created REAL NOT NULL DEFAULT 0, code TEXT NOT NULL DEFAULT '', user_id INTEGER REFERENCES users(id));"
            "UPDATE schema_version SET version = 7");
    transaction.Commit();
  }
  if (iSchemaVersion() == 7) {
    // Version 8: the password digests as salted, slow hashes.
    auto transaction = Begin();
    // The rows are collected first, so that the table is not updated while the SELECT is still
    // walking through it. Values that are already hashes are skipped.
    std::vector<std::pair<std::int64_t, std::string>> plain;
    CStatement users(*this, "SELECT id, password FROM users");
    while (users.oStep())
      if (!oIsDigestHash(users.sColumn(1))) plain.emplace_back(users.iColumn(0), users.sColumn(1));
    for (const auto& [id, digest] : plain)
      CStatement(*this, "UPDATE users SET password = ? WHERE id = ?").Bind(sHashDigest(digest), id).Run();
    Execute("UPDATE schema_version SET version = 8");
    transaction.Commit();
  }
  const int version = iSchemaVersion();
  // Catches what the chain could not bring up to date: a file newer than this server, one below
  // version 2, or an empty version table, which reads as 0.
  if (version != kSchemaVersion)
    throw CDatabaseError(file + ": schema version " + std::to_string(version) + " is not " +
                         std::to_string(kSchemaVersion));
}

CServerDatabase::~CServerDatabase() { sqlite3_close_v2(mpDb); }

void CServerDatabase::Execute(const char* sql) {
  char* message = nullptr;
  // Runs all statements of the text in turn and discards any rows; it takes no parameters.
  if (sqlite3_exec(mpDb, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "error";
    sqlite3_free(message);
    throw CDatabaseError(text);
  }
}

int CServerDatabase::iSchemaVersion() {
  CStatement statement(*this, "SELECT version FROM schema_version");
  return statement.oStep() ? static_cast<int>(statement.iColumn(0)) : 0;
}

std::string CServerDatabase::sSetting(const std::string& name, const std::string& fallback) {
  CStatement statement(*this, "SELECT value FROM settings WHERE name = ?");
  statement.Bind(name);
  // The fallback stands in for a missing row; a setting stored as an empty string is returned
  // empty.
  return statement.oStep() ? statement.sColumn(0) : fallback;
}

void CServerDatabase::SetSetting(const std::string& name, const std::string& value) {
  CStatement(*this, "INSERT INTO settings (name, value) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET value = excluded.value")
      .Bind(name, value)
      .Run();
}

void CServerDatabase::Raise(const char* what) const {
  // sqlite3_errmsg describes the connection's latest failure, so this must be called before any
  // other SQLite call.
  throw CDatabaseError(std::string(sqlite3_errmsg(mpDb)) + " (" + (what ? what : "") + ")");
}

}  // namespace devserver
