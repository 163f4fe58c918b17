// The process-wide cache of next primary keys: per connection string one
// table of counters, per table name the last key handed out.
#include <map>
#include <memory>

#include "fundel/convert.h"
#include "fundel/locks.h"
#include "tabulo/db_core.h"
#include "tabulo/rec_set.h"

namespace {

struct SNextKeyTable {
  std::string sConnection;  // the string it was entered under
  std::map<std::string, DWORD> mKeys;
};

struct SNextKeyCache {
  CCritSectObj lock;
  std::unique_ptr<std::map<std::string, std::unique_ptr<SNextKeyTable>>> pTables;
  bool oSingleDB = false;
};

SNextKeyCache& rNextKeyCache() {
  static SNextKeyCache cache;
  return cache;
}

// The remembered table when the cache still holds it under this connection
// (any connection in single-database mode); null when it was dropped.
SNextKeyTable* pStillCached(const SNextKeyCache& cache, void* remembered, const std::string& connection) {
  if (!remembered) return nullptr;
  for (const auto& entry : *cache.pTables)
    if (entry.second.get() == remembered)
      return cache.oSingleDB || entry.second->sConnection == connection ? entry.second.get() : nullptr;
  return nullptr;
}

}  // namespace

DWORD CDBCoreBase::uGetNextPrimKey(const std::string& table, const std::string& column, DWORD minimum) {
  SNextKeyCache& cache = rNextKeyCache();
  CCritSect lock(&cache.lock);
  if (!cache.pTables) cache.pTables = std::make_unique<std::map<std::string, std::unique_ptr<SNextKeyTable>>>();
  auto& tables = *cache.pTables;
  const std::string& connection = mSConnectionData.sConnection;
  SNextKeyTable* keys = pStillCached(cache, mpNextKeyTable, connection);
  if (!keys) {
    if (cache.oSingleDB && !tables.empty()) {
      keys = tables.begin()->second.get();
    } else {
      auto& slot = tables[connection];
      if (!slot) slot = std::make_unique<SNextKeyTable>(SNextKeyTable{connection, {}});
      keys = slot.get();
    }
    mpNextKeyTable = keys;
  }
  auto found = keys->mKeys.find(table);
  if (found != keys->mKeys.end()) return ++found->second;

  CRecSet rs(pCExecWide(sToWString("SELECT MAX(" + column + ") FROM " + table)));
  DWORD highest = rs.oEOF() ? 0 : rs.uGetValue(0);
  DWORD key = highest >= minimum ? highest + 1 : minimum;
  keys->mKeys[table] = key;
  return key;
}

DWORD CDBCoreBase::uGetNextPrimKey(const std::string& table, DWORD minimum) {
  return uGetNextPrimKey(table, "ID_" + table, minimum);
}

void CDBCoreBase::ResetPrimKey(const std::string& connection) {
  SNextKeyCache& cache = rNextKeyCache();
  CCritSect lock(&cache.lock);
  if (cache.pTables) cache.pTables->erase(connection);
}

void CDBCoreBase::ClearMap() {
  SNextKeyCache& cache = rNextKeyCache();
  CCritSect lock(&cache.lock);
  cache.pTables.reset();
}

void CDBCoreBase::SetSingleDB() {
  SNextKeyCache& cache = rNextKeyCache();
  CCritSect lock(&cache.lock);
  cache.oSingleDB = true;
}
