// The actions on cached files: test, read copy, working copy, check-out,
// release, remove, touch; the owner of the cache; clearing it.
#include <vector>

#include "cache/cache_files.h"
#include "fenestra/messages.h"
#include "fundel/files.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/file_calls.h"

namespace {

// Documents, graphics and previews share one map; the flag bit keeps document 5 apart from graphic
// 5.
DWORD uCacheFileKey(bool bDocument, DWORD fileId) { return bDocument ? fileId | kCacheKeyDocument : fileId; }
}  // namespace

// Other actions than a check-out pass for any user. A check-out by a new user makes that user the
// owner, unless check-outs are still held; then it is refused with a message.
bool CLocalCache::oCheckOwner(DWORD action) {
  // Reached from oApplyToKey through oApplyAction with the guard already taken twice, so Guard()
  // has to allow nested locking on one thread.
  auto lock = Guard();
  if (action != eCacheCheckOut || rSession().miUserId == miOwner) return true;
  if (mbHoldsCheckOuts) {
    oErrorMsg(quillon_msg::kActionIstNotAllowedBecause);
    return false;
  }
  miOwner = rSession().miUserId;
  return true;
}

// The order matters: removing a graphic's files walks the map and removing a document's files
// looks up its graphics, and position->first is still needed for the usage list. The erase
// therefore comes last.
void CLocalCache::DropEntry(EntryMap::iterator position, bool bDelete) {
  mqBytes -= position->second->qRemoveFiles(*this, bDelete);
  RemoveUsage(position->first);
  mmapEntries.erase(position);
}

// After eCacheRemove, or when the version file was missing, position no longer points to an entry
// and the caller must not use it again.
bool CLocalCache::oApplyAction(EntryMap::iterator position, DWORD action) {
  auto lock = Guard();
  if (!oCheckOwner(action)) return false;
  CCacheEntryBase& entry = *position->second;
  switch (action) {
    case eCacheReadCopy:
    case eCacheWorkCopy:
    case eCacheCheckOut:
      if (!oFileExist(entry.sGetVersionPath(msCacheFolder))) {
        DropEntry(position, false);  // gone from disk: the caller fetches it again
        return false;
      }
      // Adds just the bytes of newly made copies, so asking twice for the same copy counts it
      // once. The false leaves the graphics' reference counts alone; they were raised when the
      // entry was added.
      mqBytes += entry.qProvide(*this, action, false);
      break;
    case eCacheRelease:
      entry.ReleaseCheckOut(*this);
      break;
    case eCacheRemove:
      DropEntry(position, true);
      break;
    case eCacheTouch:
      PutUsageFirst(position->first);
      break;
    default:
      break;
  }
  if (action != eCacheTest) mbChanged = true;
  return true;
}

bool CLocalCache::oApplyToKey(DWORD key, DWORD action) {
  auto lock = Guard();
  auto found = mmapEntries.find(key);
  return found != mmapEntries.end() && oApplyAction(found, action);
}

bool CLocalCache::oHasFile(bool bDocument, DWORD fileId, DWORD action) {
  return oApplyToKey(uCacheFileKey(bDocument, fileId), action);
}

bool CLocalCache::oHasPreview(DWORD graphicId, DWORD action) {
  return oApplyToKey(graphicId | kCacheKeyPreview, action);
}

bool CLocalCache::oIsCheckedOut(bool bDocument, DWORD fileId) const {
  auto lock = Guard();
  const CCacheEntryBase* entry = pCGetEntry(uCacheFileKey(bDocument, fileId));
  return entry && (entry->uGetFlags() & kCacheCheckedOut);
}

// Compares file times, not contents: a working copy saved without a real change also counts as
// changed. If either file is missing, the answer is false.
bool CLocalCache::oIsLocalCopyChanged(bool bDocument, const std::wstring& name, DWORD fileId,
                                      DWORD language) const {
  auto lock = Guard();
  const std::wstring version = sGetCachePath(bDocument, name, fileId, language, 0);
  const std::wstring work = sGetCachePath(bDocument, name, fileId, language, 2);
  if (version.empty() || work.empty() || !oFileExist(version) || !oFileExist(work)) return false;
  return iGetFileTime(version, -1) != iGetFileTime(work, -1);
}

// Takes the entry over only on success; when the result is false, the caller's pointer still owns
// it.
bool CLocalCache::oAddEntry(std::unique_ptr<CCacheEntryBase>& entry, DWORD action) {
  auto lock = Guard();
  if (!entry || !oCheckOwner(action)) return false;
  const DWORD key = entry->uGetKey();
  if (mmapEntries.count(key)) return false;  // an entry is added once; the cached one stays
  // Graphic names lost every "..\" when they were set (CCacheEntryBase::SetName).
  mqBytes += entry->uGetSize() + entry->qProvide(*this, action, true);
  mmapEntries.emplace(key, std::move(entry));
  PutUsageFirst(key);
  mbChanged = true;
  return true;
}

void CLocalCache::UpdateEntry(bool bDocument, DWORD fileId, DWORD language) {
  auto lock = Guard();
  CCacheEntryBase* entry = pCGetEntry(uCacheFileKey(bDocument, fileId));
  if (!entry) return;
  entry->SetLanguage(*this, language);
  mbChanged = true;
}

// Releases check-outs whose files no longer exist on the server. It does nothing if the cache
// belongs to another user.
void CLocalCache::ReleaseVanishedCheckouts(std::int32_t projectId) {
  auto lock = Guard();
  if (rSession().miUserId != miOwner) return;
  // A copy, so that the question can name another project without touching the shared session.
  SSessionContext session = rSession();
  session.miProjectId = projectId;
  for (auto& [key, entry] : mmapEntries) {
    if (!(entry->uGetFlags() & kCacheCheckedOut)) continue;
    const SFileKey fileKey{entry->iGetFileClass() == 0, static_cast<std::int32_t>(entry->uGetFileId())};
    bool exists = true;
    // Two conditions: the call worked and the answer was no. If the server cannot be asked, the
    // check-out stays.
    if (oRpcFileExists(session, fileKey, exists) && !exists) {
      entry->ReleaseCheckOut(*this);
      mbChanged = true;
    }
  }
  oSave();
}

// Deletes nothing while the cache or the server reports checked-out files, or when the server
// gives no answer.
void CLocalCache::Clear() {
  auto lock = Guard();
  for (const auto& [key, entry] : mmapEntries) {
    if (entry->uGetFlags() & kCacheCheckedOut) {
      oErrorMsg(quillon_msg::kCacheCannotDeletedWhileFiles);
      return;
    }
  }
  bool serverHasCheckOuts = false;
  if (!oRpcHasCheckedOutFiles(rSession(), false, serverHasCheckOuts)) return;
  if (serverHasCheckOuts) {
    oErrorMsg(quillon_msg::kCacheCannotDeletedWhileFiles);
    return;
  }
  // Documents first: they release the graphics they reference and take
  // their read folders with them.
  for (auto it = mmapEntries.begin(); it != mmapEntries.end();) {
    // Taken before DropEntry erases the element. Dropping a document erases its own entry alone,
    // so next stays valid.
    auto next = std::next(it);
    if (it->second->iGetFileClass() == 0) DropEntry(it, true);
    it = next;
  }
  while (!mmapEntries.empty()) DropEntry(mmapEntries.begin(), true);
  mqBytes = 0;
  mbChanged = true;
  oSave();
}

DWORD CLocalCache::uGetSizeMB() const {
  auto lock = Guard();
  // Rounds up so that a small cache does not show as 0: 1 byte gives 1, and exactly 1,048,576
  // bytes give 2.
  return mqBytes == 0 ? 0 : static_cast<DWORD>(mqBytes >> 20) + 1;
}
