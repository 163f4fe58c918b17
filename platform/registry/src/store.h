// The SQLite side of the registry: one CRegStore per root database file and
// process, and the opened-key record behind an HKEY.
#pragma once

#include <sqlite3.h>

#include <sys/types.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "registry/registry.h"

class CRegStore;

struct HKEY__ {
  CRegStore* pStore;
  sqlite3_int64 iId;  // 0: the root itself
  REGSAM uSam;
  pid_t iPid;  // a handle is no good in a child after fork()
};

class CRegStore {
 public:
  // The store of a predefined root at its current location; null when the
  // file can neither be opened nor created (ERROR_FILE_NOT_FOUND for readers).
  static CRegStore* pForRoot(HKEY root);

  bool oReadOnly() const { return mbReadOnly; }

  // Resolves (or creates) the key at `path` below `base`; the names are UTF-16 units.
  LONG lOpen(sqlite3_int64 base, const std::vector<std::wstring>& path, bool create, sqlite3_int64& id,
             bool& created);
  LONG lDeleteKey(sqlite3_int64 base, const std::vector<std::wstring>& path);
  LONG lSetValue(sqlite3_int64 key, const std::wstring& name, DWORD type, const void* data, std::size_t size);
  LONG lQueryValue(sqlite3_int64 key, const std::wstring& name, DWORD& type, std::string& data);
  // Resolves the path and reads the value within one read transaction.
  LONG lQueryPathValue(sqlite3_int64 base, const std::vector<std::wstring>& path, const std::wstring& name,
                       DWORD& type, std::string& data);
  LONG lDeleteValue(sqlite3_int64 key, const std::wstring& name);
  LONG lEnumKey(sqlite3_int64 key, DWORD index, std::wstring& name);
  LONG lEnumValue(sqlite3_int64 key, DWORD index, std::wstring& name, DWORD& type, std::string& data);

 private:
  CRegStore(sqlite3* db, bool readOnly);
  CRegStore(const CRegStore&) = delete;
  CRegStore& operator=(const CRegStore&) = delete;

  sqlite3_stmt* pPrepare(const char* sql);
  LONG lQueryLocked(sqlite3_int64 key, const std::wstring& name, DWORD& type, std::string& data);
  LONG lFind(sqlite3_int64 parent, const std::string& folded, sqlite3_int64& id);
  LONG lResolve(sqlite3_int64 base, const std::vector<std::wstring>& path, bool create, sqlite3_int64& id,
                bool& created);
  bool oKeyAlive(sqlite3_int64 id);
  // Forgets the cached key ids when another connection has committed.
  void RefreshCache();

  std::mutex mMutex;
  sqlite3* mDb;
  bool mbReadOnly;
  sqlite3_stmt* mpFindKey;
  sqlite3_stmt* mpInsertKey;
  sqlite3_stmt* mpKeyAlive;
  sqlite3_stmt* mpHasChild;
  sqlite3_stmt* mpDeleteKey;
  sqlite3_stmt* mpDeleteKeyValues;
  sqlite3_stmt* mpEnumKey;
  sqlite3_stmt* mpSetValue;
  sqlite3_stmt* mpGetValue;
  sqlite3_stmt* mpDeleteValue;
  sqlite3_stmt* mpEnumValue;
  sqlite3_stmt* mpDataVersion;
  sqlite3_stmt* mpBegin;
  sqlite3_stmt* mpCommit;
  // Key ids by parent id and folded name, valid while the data version holds.
  std::unordered_map<std::string, sqlite3_int64> mKeyIds;
  sqlite3_int64 miDataVersion = -1;
};

// Names in their stored form (UTF-8) and their comparison form (upper case).
std::string sRegStoredName(const std::wstring& name);
std::string sRegFoldedName(const std::wstring& name);
// Splits a backslash-separated key path; false for an empty inner component.
bool oRegSplitPath(const std::wstring& path, std::vector<std::wstring>& parts);
// The database file of a root under the current environment; empty when unknown.
std::string sRegStoreFile(HKEY root);
