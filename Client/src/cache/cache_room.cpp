// Preparing the entries of a request and making room for it by evicting the
// least recently used files.
#include <unordered_set>
#include <vector>

#include "fundel/exception.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "cache/cache_paths.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"

namespace {


std::unique_ptr<CCacheEntryBase> pNewEntry(bool bDocument, const SFileItem& item) {
  std::unique_ptr<CCacheEntry> entry;
  if (bDocument)
    entry = std::make_unique<CCacheEntryDoc>();
  else
    entry = std::make_unique<CCacheEntryImg>();
  entry->SetName(item.msName);
  entry->SetFileId(static_cast<DWORD>(item.miFileId));
  entry->SetSize(static_cast<DWORD>(item.miSize));
  entry->InitLanguage(static_cast<DWORD>(item.miLanguage));
  return entry;
}
}  // namespace

// Returns the bytes of the items that are not cached yet. The first cached item found also becomes
// the spare key, unless an earlier call has set one; documents are prepared before graphics.
std::uint64_t CLocalCache::iPrepareEntries(bool bDocument, FileItems& items, DWORD action, DWORD& spareKey) {
  auto lock = Guard();
  std::uint64_t bytes = 0;
  for (auto& item : items) {
    // The document bit keeps a document and a graphic with the same file id apart.
    const DWORD key = static_cast<DWORD>(item->miFileId) | (bDocument ? kCacheKeyDocument : 0);
    item->mbCached = oApplyToKey(key, eCacheTouch);
    // A cached item needs a prepared entry only when the action goes beyond a test, because
    // oRegisterItem then compares references.
    if (!item->mbCached || action != eCacheTest) {
      try {
        item->mpEntry = pNewEntry(bDocument, *item);
      } catch (const CVXExceptionW&) {
        item->mpEntry.reset();  // a name that is not one file name: the fetch refuses the item
      }
    }
    if (!item->mbCached)
      bytes += static_cast<DWORD>(item->miSize);
    else if (spareKey == 0)
      spareKey = key;
  }
  return bytes;
}

// The lock is taken again in the two methods called here, so it must allow nesting in one thread.
bool CLocalCache::oReserveSpace(SFileSet& set, DWORD action) {
  auto lock = Guard();
  DWORD spareKey = 0;
  std::uint64_t bytes = iPrepareEntries(true, set.mvDocuments, action, spareKey);
  bytes += iPrepareEntries(false, set.mvGraphics, action, spareKey);
  if (action != eCacheTest) bytes *= 2;  // the version copy and the read or working copy
  return oMakeRoom(bytes, spareKey);
}

// Compares sums, because an unsigned subtraction could wrap below zero. The test is strict: with a
// limit of 100 and 90 held, 10 more do not fit until at least 1 is freed.
bool CLocalCache::oFitsAfterFreeing(std::uint64_t bytes, std::uint64_t freed) const {
  return mqBytes + bytes < mqSizeLimit + freed;
}

// Both passes only note keys, and removal starts once enough is found, so a failed request evicts
// nothing.
bool CLocalCache::oMakeRoom(std::uint64_t bytes, DWORD spareKey) {
  auto lock = Guard();
  if (oFitsAfterFreeing(bytes, 0)) return true;
  std::uint64_t freed = 0;
  std::vector<DWORD> first, second;
  const auto removeNoted = [&] {
    for (DWORD key : first) oApplyToKey(key, eCacheRemove);
    for (DWORD key : second) oApplyToKey(key, eCacheRemove);
    return true;
  };

  // Walks from the least recently used end and stops at the spare key. This protects the request's
  // own cached files as long as touching moves a key to the front.
  for (auto it = mlstUsage.rbegin(); it != mlstUsage.rend() && *it != spareKey; ++it) {
    const CCacheEntryBase* entry = pCGetEntry(*it);
    if (entry && !(entry->uGetFlags() & kCacheCheckedOut) && entry->iGetRefCount() == 0) {
      freed += entry->qGetCacheBytes();
      first.push_back(*it);
    }
    if (oFitsAfterFreeing(bytes, freed)) return removeNoted();
  }

  // Graphics referenced only by documents of the first pass may go too.
  for (auto& [key, entry] : mmapEntries) entry->ResetRefCheck();
  // Each noted document takes one off the check counters of its graphics. A graphic with two
  // references reaches 0 only if both documents are noted.
  for (DWORD key : first) {
    const CCacheEntryBase* entry = pCGetEntry(key);
    if (entry && entry->iGetFileClass() == 0)
      for (DWORD graphic : static_cast<const CCacheEntryDoc&>(*entry).rsetGetImageKeys()) DecRefCheck(graphic);
  }
  // Keeps the second pass from counting the bytes of a noted graphic twice.
  const std::unordered_set<DWORD> noted(first.begin(), first.end());
  for (auto it = mlstUsage.rbegin(); it != mlstUsage.rend() && *it != spareKey; ++it) {
    const CCacheEntryBase* entry = pCGetEntry(*it);
    if (entry && cache::oIsGraphicKey(*it) && !(entry->uGetFlags() & kCacheCheckedOut) && entry->iGetRefCheck() == 0 &&
        !noted.count(*it)) {
      freed += entry->qGetCacheBytes();
      second.push_back(*it);
    }
    if (oFitsAfterFreeing(bytes, freed)) return removeNoted();
  }

  const std::uint64_t total = mqBytes + bytes;
  // Gives the smallest whole number of MiB that passes the strict test: 500 MiB in total with 100
  // freeable gives 401. The min keeps the subtraction from wrapping.
  const std::uint64_t needed = ((total - std::min(freed, total)) >> 20) + 1;
  ReportToFrame(kReportErrorLine, sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{quillon_msg::kDocumentGraphicsCacheInsufficientSpace},
                                                 sGetStrW(static_cast<DWORD>(needed))));
  return false;
}
