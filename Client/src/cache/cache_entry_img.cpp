// A cached graphic and its copies beside documents.
#include "cache/cache_files.h"
#include "cache/cache_paths.h"
#include "quillon/cache/cache_entry.h"
#include "quillon/cache/cache_entry_host.h"
#include "quillon/cache/index_bytes.h"

CCacheEntryImg::~CCacheEntryImg() = default;

std::uint64_t CCacheEntryImg::qGetCacheBytes() const {
  // The version file plus one copy for each language in the set: a size of 100 with two languages
  // gives 300, or 400 with a working copy.
  std::uint64_t bytes = std::uint64_t(muSize) * (msetLanguages.size() + 1);
  if (muFlags & kCacheWorkCopy) bytes += muSize;
  return bytes;
}

DWORD CCacheEntryImg::uGetRecordLength() const {
  // The 16 bytes are flags, language, reference count and language count at 4 each.
  return CCacheEntryBase::uGetRecordLength() + 16 + 4 * DWORD(msetLanguages.size());
}

void CCacheEntryImg::SetLanguage(ICacheEntryHost& cache, DWORD language) {
  std::set<std::wstring>& names = cache.rsetGetNames(false);
  names.erase(sGetLangName());
  // Tests the old language, so it has to run before the base call. The copies beside documents
  // carry no flag of their own; the set is the record of where they are.
  if (muLanguage == 0) {
    for (DWORD l : msetLanguages) {
      cache::RemoveCacheFile(cache::sInFolder(cache::sLangFolder(cache.rsGetCacheFolder(), l), msName), true);
      names.erase(cache::sLangName(l, msName));
      cache.SubtractBytes(muSize);
    }
    msetLanguages.clear();
  }
  CCacheEntry::SetLanguage(cache, language);
}

bool CCacheEntryImg::Read(DWORD& bytes, CIndexReader& in) {
  DWORD count = 0;
  if (!CCacheEntry::Read(bytes, in) || !in.oReadI32(miRefCount) || !in.oReadU32(count)) return false;
  // Checked before the loop, whose reads are not tested one by one.
  if (in.uGetRemaining() / 4 < count) return false;
  msetLanguages.clear();
  for (DWORD i = 0; i < count; ++i) {
    DWORD language = 0;
    in.oReadU32(language);
    // A language without a short name rejects the whole record.
    if (cache::sLangShort(language).empty()) return false;
    msetLanguages.insert(language);
  }
  bytes += 8 + 4 * count;
  return true;
}

void CCacheEntryImg::Write(CIndexWriter& out) const {
  CCacheEntry::Write(out);
  out.WriteI32(miRefCount);
  out.WriteU32(DWORD(msetLanguages.size()));
  for (DWORD language : msetLanguages) out.WriteU32(language);
}

std::uint64_t CCacheEntryImg::qRemoveFiles(ICacheEntryHost& cache, bool bDelete) {
  std::uint64_t freed = 0;
  // The graphic knows how many documents use it but not which, so all documents are asked. Those
  // that hold it drop their reference and report the bytes of their read-folder copy.
  if (miRefCount != 0) {
    for (const auto& [key, entry] : cache.rmapGetEntries())
      if (entry->iGetFileClass() == 0) freed += static_cast<CCacheEntryDoc&>(*entry).qDropImageRef(cache, *this);
  }
  freed += CCacheEntry::qRemoveFiles(cache, bDelete);
  std::set<std::wstring>& names = cache.rsetGetNames(false);
  names.erase(sGetLangName());
  // These copies lie in the language folders and were counted one by one, so each frees muSize
  // again.
  for (DWORD l : msetLanguages) {
    cache::RemoveCacheFile(cache::sInFolder(cache::sLangFolder(cache.rsGetCacheFolder(), l), msName), bDelete);
    names.erase(cache::sLangName(l, msName));
    freed += muSize;
  }
  return freed;
}

// Read copies of graphics are made by the documents that use them, so alone a graphic provides
// just a working copy or a check-out and adds 0 for other actions.
std::uint64_t CCacheEntryImg::qProvide(ICacheEntryHost& cache, DWORD action, bool) {
  if (action != eCacheWorkCopy && action != eCacheCheckOut) return 0;
  std::wstring folder;
  return qProvideCopy(cache, action, folder);
}
