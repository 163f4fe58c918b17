/*
 * Keeps a registry tree in SQLite, one row per key and one per value. A caller gets a store from
 * pForRoot, turns a path into an id with lOpen, then reads, writes or lists by that id, where 0 is
 * the root. Calls on a store hold its mutex while they run statements, because the connection and
 * its prepared statements are shared. Path lookups go through lResolve and a cache of ids, and
 * creating or deleting keys runs in a write transaction, so a failure part way is rolled back.
 */
#include "store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "win/utf8.h"

namespace {

// The UNIQUE pairs on the folded name make lookups case-insensitive, while name keeps the spelling
// first written. SQLite numbers the first key 1, so 0 stays free to mean the root as a parent or
// as the owner of values.
constexpr const char* gpcSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    "  id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL, folded TEXT NOT NULL,"
    "  UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS vals("
    "  key INTEGER NOT NULL, folded TEXT NOT NULL, name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB,"
    "  UNIQUE(key, folded));";

// Resets a cached statement when the scope ends.
class CUse {
 public:
  explicit CUse(sqlite3_stmt* stmt) : mp(stmt) {}
  // The bindings point into the caller's strings, so they are dropped here, before those strings
  // die. A statement that is not reset could also keep its read lock.
  ~CUse() {
    sqlite3_reset(mp);
    sqlite3_clear_bindings(mp);
  }
  CUse(const CUse&) = delete;
  CUse& operator=(const CUse&) = delete;

 private:
  sqlite3_stmt* mp;
};

// A write transaction that rolls back unless committed.
class CTransaction {
 public:
  explicit CTransaction(sqlite3* db) : mDb(db) {
    // IMMEDIATE takes the write lock at the start, so what the transaction reads cannot be changed
    // by another writer before it writes.
    mbOpen = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~CTransaction() {
    if (mbOpen) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  CTransaction(const CTransaction&) = delete;
  CTransaction& operator=(const CTransaction&) = delete;
  bool oOpen() const { return mbOpen; }
  bool oCommit() {
    // Cleared first so that the destructor does not roll back a second time; a failed COMMIT can
    // leave the transaction open and is rolled back below.
    mbOpen = false;
    if (sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

 private:
  sqlite3* mDb;
  bool mbOpen;
};

void MakeFolders(const std::string& file, mode_t mode) {
  // Creates each parent folder in turn and not the file itself: "/a/b/HKCU.db" gives "/a", then
  // "/a/b". The search starts at 1 to skip the leading slash.
  for (std::size_t pos = file.find('/', 1); pos != std::string::npos; pos = file.find('/', pos + 1)) {
    std::string dir = file.substr(0, pos);
    if (mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) return;
  }
}

// Connections are per process: a child after fork() opens its own and never
// touches (or closes) the parent's.
std::mutex gStoresLock;
std::map<std::string, CRegStore*>* gpStores = nullptr;
pid_t gStoresPid = 0;

}  // namespace

CRegStore* CRegStore::pForRoot(HKEY root) {
  // Stores are keyed by path, not by root, so a changed environment leads to another store while
  // the earlier one stays open.
  std::string file = sRegStoreFile(root);
  if (file.empty()) return nullptr;
  std::lock_guard<std::mutex> lock(gStoresLock);
  if (!gpStores || gStoresPid != getpid()) {
    gpStores = new std::map<std::string, CRegStore*>;  // the parent's are left alone, not closed
    gStoresPid = getpid();
  }
  if (auto it = gpStores->find(file); it != gpStores->end()) return it->second;

  MakeFolders(file, root == HKEY_CURRENT_USER ? 0700 : 0755);
  sqlite3* db = nullptr;
  bool readOnly = false;
  // NOMUTEX turns off SQLite's own locking of the connection; mMutex in the store takes its place.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must be closed; closing
    // null does nothing.
    sqlite3_close(db);
    db = nullptr;
    if (access(file.c_str(), R_OK) != 0 ||
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return nullptr;
    }
    readOnly = true;
  }
  if (!readOnly) {
    if (root == HKEY_CURRENT_USER) chmod(file.c_str(), 0600);
    // SQLite may open a write-protected file read-only although writing was asked for, so the real
    // state is queried.
    readOnly = sqlite3_db_readonly(db, "main") == 1;
  }
  // Waits up to 15 seconds for another process's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 15000);
  bool ok = true;
  // The journal setting and the schema both write to the file, so a read-only store must already
  // have the tables.
  if (!readOnly) {
    ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_exec(db, gpcSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  auto* store = new CRegStore(db, readOnly);
  if (!store->mpFindKey) {  // a read-only file without our tables
    sqlite3_close(db);
    delete store;
    return nullptr;
  }
  (*gpStores)[file] = store;
  return store;
}

// Prepares every statement up front. If one of them fails, mpFindKey is set to null, which is the
// sign pForRoot checks for an unusable store.
CRegStore::CRegStore(sqlite3* db, bool readOnly) : mDb(db), mbReadOnly(readOnly) {
  mpFindKey = pPrepare("SELECT id FROM keys WHERE parent=?1 AND folded=?2");
  mpInsertKey = pPrepare("INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3)");
  mpKeyAlive = pPrepare("SELECT 1 FROM keys WHERE id=?1");
  mpHasChild = pPrepare("SELECT 1 FROM keys WHERE parent=?1 LIMIT 1");
  mpDeleteKey = pPrepare("DELETE FROM keys WHERE id=?1");
  mpDeleteKeyValues = pPrepare("DELETE FROM vals WHERE key=?1");
  mpEnumKey = pPrepare("SELECT name FROM keys WHERE parent=?1 ORDER BY folded LIMIT 1 OFFSET ?2");
  // The EXISTS test makes the insert add no row for a deleted key, with id 0 let through because
  // the root has no row. On conflict only type and data change, so the value keeps its rowid, and
  // with it its place in lEnumValue, and its first spelling.
  mpSetValue = pPrepare(
      "INSERT INTO vals(key, folded, name, type, data) SELECT ?1, ?2, ?3, ?4, ?5 "
      "WHERE ?1 = 0 OR EXISTS(SELECT 1 FROM keys WHERE id = ?1) "
      "ON CONFLICT(key, folded) DO UPDATE SET type=excluded.type, data=excluded.data");
  mpGetValue = pPrepare("SELECT type, data FROM vals WHERE key=?1 AND folded=?2");
  mpDeleteValue = pPrepare("DELETE FROM vals WHERE key=?1 AND folded=?2");
  mpEnumValue = pPrepare("SELECT name, type, data FROM vals WHERE key=?1 ORDER BY rowid LIMIT 1 OFFSET ?2");
  mpDataVersion = pPrepare("PRAGMA data_version");
  mpBegin = pPrepare("BEGIN");
  mpCommit = pPrepare("COMMIT");
  if (!mpDataVersion || !mpBegin || !mpCommit || !mpFindKey || !mpInsertKey || !mpKeyAlive || !mpHasChild || !mpDeleteKey || !mpDeleteKeyValues ||
      !mpEnumKey || !mpSetValue || !mpGetValue || !mpDeleteValue || !mpEnumValue)
    mpFindKey = nullptr;
}

sqlite3_stmt* CRegStore::pPrepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return nullptr;
  return stmt;
}

void CRegStore::RefreshCache() {
  sqlite3_int64 version = -2;
  {
    CUse use(mpDataVersion);
    if (sqlite3_step(mpDataVersion) == SQLITE_ROW) version = sqlite3_column_int64(mpDataVersion, 0);
  }
  // -2 means the version could not be read. It needs its own test, since two failed reads in a row
  // would compare as equal.
  if (version != miDataVersion || version == -2) mKeyIds.clear();
  miDataVersion = version;
}

// Finds one child by folded name. Its cache entries use '\x01' after the parent id and whole paths
// in lResolve use '\x02', so the two kinds share one map without clashing.
LONG CRegStore::lFind(sqlite3_int64 parent, const std::string& folded, sqlite3_int64& id) {
  std::string cacheKey = std::to_string(parent) + '\x01' + folded;
  if (auto it = mKeyIds.find(cacheKey); it != mKeyIds.end()) {
    id = it->second;
    return ERROR_SUCCESS;
  }
  CUse use(mpFindKey);
  sqlite3_bind_int64(mpFindKey, 1, parent);
  sqlite3_bind_text(mpFindKey, 2, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
  int rc = sqlite3_step(mpFindKey);
  if (rc == SQLITE_ROW) {
    id = sqlite3_column_int64(mpFindKey, 0);
    // Past 4096 entries the map is emptied rather than trimmed; the entries are refilled by later
    // lookups.
    if (mKeyIds.size() > 4096) mKeyIds.clear();
    mKeyIds.emplace(std::move(cacheKey), id);
    return ERROR_SUCCESS;
  }
  return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : ERROR_BADDB;
}

bool CRegStore::oKeyAlive(sqlite3_int64 id) {
  if (id == 0) return true;
  CUse use(mpKeyAlive);
  sqlite3_bind_int64(mpKeyAlive, 1, id);
  return sqlite3_step(mpKeyAlive) == SQLITE_ROW;
}

// Walks the path one component at a time from base and inserts the missing ones when create is
// set. An empty path yields base itself. The caller must hold mMutex, set created to false
// beforehand and, when creating, have a transaction open.
LONG CRegStore::lResolve(sqlite3_int64 base, const std::vector<std::wstring>& path, bool create,
                         sqlite3_int64& id, bool& created) {
  // Checked before the cache, so a handle to a deleted key fails even if its path is still
  // remembered.
  if (!oKeyAlive(base)) return ERROR_KEY_DELETED;
  // The whole path first: one lookup for a path resolved before.
  std::string pathKey = std::to_string(base) + '\x02';
  for (const std::wstring& part : path) pathKey += sRegFoldedName(part) + '\\';
  if (auto it = mKeyIds.find(pathKey); it != mKeyIds.end()) {
    id = it->second;
    return ERROR_SUCCESS;
  }
  sqlite3_int64 current = base;
  for (const std::wstring& part : path) {
    std::string folded = sRegFoldedName(part);
    sqlite3_int64 next = 0;
    LONG rc = lFind(current, folded, next);
    if (rc == ERROR_FILE_NOT_FOUND && create) {
      std::string stored = sRegStoredName(part);
      CUse use(mpInsertKey);
      sqlite3_bind_int64(mpInsertKey, 1, current);
      sqlite3_bind_text(mpInsertKey, 2, stored.data(), static_cast<int>(stored.size()), SQLITE_STATIC);
      sqlite3_bind_text(mpInsertKey, 3, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
      if (sqlite3_step(mpInsertKey) != SQLITE_DONE) return ERROR_BADDB;
      next = sqlite3_last_insert_rowid(mDb);
      created = true;
      rc = ERROR_SUCCESS;
    }
    if (rc != ERROR_SUCCESS) return rc;
    current = next;
  }
  id = current;
  if (!created) {  // ids made in an open transaction are not kept
    if (mKeyIds.size() > 4096) mKeyIds.clear();
    mKeyIds.emplace(std::move(pathKey), id);
  }
  return ERROR_SUCCESS;
}

// Plain opens need no transaction; with create set, a read-only store refuses before looking the
// key up. An early return lets tx roll back keys already inserted.
LONG CRegStore::lOpen(sqlite3_int64 base, const std::vector<std::wstring>& path, bool create, sqlite3_int64& id,
                      bool& created) {
  std::lock_guard<std::mutex> lock(mMutex);
  created = false;
  RefreshCache();
  if (!create) return lResolve(base, path, false, id, created);
  if (mbReadOnly) return ERROR_ACCESS_DENIED;
  CTransaction tx(mDb);
  if (!tx.oOpen()) return ERROR_BADDB;
  LONG rc = lResolve(base, path, true, id, created);
  if (rc != ERROR_SUCCESS) return rc;
  return tx.oCommit() ? ERROR_SUCCESS : ERROR_BADDB;
}

LONG CRegStore::lDeleteKey(sqlite3_int64 base, const std::vector<std::wstring>& path) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mbReadOnly) return ERROR_ACCESS_DENIED;
  if (path.empty()) return ERROR_ACCESS_DENIED;  // a key does not delete itself through its own handle
  CTransaction tx(mDb);
  if (!tx.oOpen()) return ERROR_BADDB;
  bool created = false;
  sqlite3_int64 id = 0;
  LONG rc = lResolve(base, path, false, id, created);
  if (rc != ERROR_SUCCESS) return rc;
  {
    // The inner scope resets the statement before the deletes and the commit. A key with subkeys
    // is refused, so no child row loses its parent.
    CUse use(mpHasChild);
    sqlite3_bind_int64(mpHasChild, 1, id);
    if (sqlite3_step(mpHasChild) == SQLITE_ROW) return ERROR_ACCESS_DENIED;
  }
  mKeyIds.clear();  // the id of a deleted key must not be found again
  for (sqlite3_stmt* stmt : {mpDeleteKeyValues, mpDeleteKey}) {
    CUse use(stmt);
    sqlite3_bind_int64(stmt, 1, id);
    if (sqlite3_step(stmt) != SQLITE_DONE) return ERROR_BADDB;
  }
  return tx.oCommit() ? ERROR_SUCCESS : ERROR_BADDB;
}

LONG CRegStore::lSetValue(sqlite3_int64 key, const std::wstring& name, DWORD type, const void* data,
                          std::size_t size) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mbReadOnly) return ERROR_ACCESS_DENIED;
  // Declared before the CUse, so both strings outlive the SQLITE_STATIC bindings that point into
  // them.
  std::string folded = sRegFoldedName(name), stored = sRegStoredName(name);
  // One statement: a key deleted meanwhile collects no orphaned value.
  CUse use(mpSetValue);
  sqlite3_bind_int64(mpSetValue, 1, key);
  sqlite3_bind_text(mpSetValue, 2, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
  sqlite3_bind_text(mpSetValue, 3, stored.data(), static_cast<int>(stored.size()), SQLITE_STATIC);
  // Bound as 64 bits so that a DWORD of 0x80000000 or more does not turn negative.
  sqlite3_bind_int64(mpSetValue, 4, type);
  // A null pointer would bind SQL NULL; the "" stores an empty blob when the size is 0.
  sqlite3_bind_blob64(mpSetValue, 5, size ? data : "", size, SQLITE_STATIC);
  if (sqlite3_step(mpSetValue) != SQLITE_DONE) return ERROR_BADDB;
  // Zero changed rows means that the WHERE clause found no such key.
  return sqlite3_changes(mDb) > 0 ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

LONG CRegStore::lQueryValue(sqlite3_int64 key, const std::wstring& name, DWORD& type, std::string& data) {
  std::lock_guard<std::mutex> lock(mMutex);
  return lQueryLocked(key, name, type, data);
}

// The caller must hold mMutex. It is kept apart from lQueryValue because lQueryPathValue already
// has the lock, and std::mutex cannot be taken twice by one thread.
LONG CRegStore::lQueryLocked(sqlite3_int64 key, const std::wstring& name, DWORD& type, std::string& data) {
  std::string folded = sRegFoldedName(name);
  CUse use(mpGetValue);
  sqlite3_bind_int64(mpGetValue, 1, key);
  sqlite3_bind_text(mpGetValue, 2, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
  int rc = sqlite3_step(mpGetValue);
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return ERROR_BADDB;
  type = static_cast<DWORD>(sqlite3_column_int64(mpGetValue, 0));
  const void* blob = sqlite3_column_blob(mpGetValue, 1);
  // SQLite returns a null pointer for an empty blob, which becomes an empty string here.
  data.assign(static_cast<const char*>(blob), blob ? sqlite3_column_bytes(mpGetValue, 1) : 0);
  return ERROR_SUCCESS;
}

LONG CRegStore::lQueryPathValue(sqlite3_int64 base, const std::vector<std::wstring>& path, const std::wstring& name,
                                DWORD& type, std::string& data) {
  std::lock_guard<std::mutex> lock(mMutex);
  // One read transaction: one snapshot, one round of file locks.
  bool inTransaction = false;
  {
    CUse use(mpBegin);
    inTransaction = sqlite3_step(mpBegin) == SQLITE_DONE;
  }
  // Runs after BEGIN so that the cache check and the reads that follow belong to the same
  // transaction. If BEGIN failed, the reads still go ahead without it.
  RefreshCache();
  sqlite3_int64 id = 0;
  bool created = false;
  LONG rc = lResolve(base, path, false, id, created);
  if (rc == ERROR_SUCCESS) rc = lQueryLocked(id, name, type, data);
  if (inTransaction) {
    CUse use(mpCommit);
    sqlite3_step(mpCommit);
  }
  return rc;
}

LONG CRegStore::lDeleteValue(sqlite3_int64 key, const std::wstring& name) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mbReadOnly) return ERROR_ACCESS_DENIED;
  std::string folded = sRegFoldedName(name);
  CUse use(mpDeleteValue);
  sqlite3_bind_int64(mpDeleteValue, 1, key);
  sqlite3_bind_text(mpDeleteValue, 2, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
  if (sqlite3_step(mpDeleteValue) != SQLITE_DONE) return ERROR_BADDB;
  // No deleted row means that the value, or the whole key, was not there.
  return sqlite3_changes(mDb) > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

// The index is an offset into the subkeys sorted by folded name, so adding or deleting a subkey
// between calls can shift the later positions.
LONG CRegStore::lEnumKey(sqlite3_int64 key, DWORD index, std::wstring& name) {
  std::lock_guard<std::mutex> lock(mMutex);
  CUse use(mpEnumKey);
  sqlite3_bind_int64(mpEnumKey, 1, key);
  sqlite3_bind_int64(mpEnumKey, 2, index);
  int rc = sqlite3_step(mpEnumKey);
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return ERROR_BADDB;
  name = sUtf8ToUtf16(reinterpret_cast<const char*>(sqlite3_column_text(mpEnumKey, 0)));
  return ERROR_SUCCESS;
}

// Ordering by rowid lists values in the order they were first written.
LONG CRegStore::lEnumValue(sqlite3_int64 key, DWORD index, std::wstring& name, DWORD& type, std::string& data) {
  std::lock_guard<std::mutex> lock(mMutex);
  CUse use(mpEnumValue);
  sqlite3_bind_int64(mpEnumValue, 1, key);
  sqlite3_bind_int64(mpEnumValue, 2, index);
  int rc = sqlite3_step(mpEnumValue);
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return ERROR_BADDB;
  name = sUtf8ToUtf16(reinterpret_cast<const char*>(sqlite3_column_text(mpEnumValue, 0)));
  type = static_cast<DWORD>(sqlite3_column_int64(mpEnumValue, 1));
  const void* blob = sqlite3_column_blob(mpEnumValue, 2);
  data.assign(static_cast<const char*>(blob), blob ? sqlite3_column_bytes(mpEnumValue, 2) : 0);
  return ERROR_SUCCESS;
}
