// A cached document and the graphics it references.
#include "cache/cache_files.h"
#include "cache/cache_paths.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "quillon/cache/cache_entry.h"
#include "quillon/cache/cache_entry_host.h"
#include "quillon/cache/index_bytes.h"

namespace {
// Gives null for a key that is not cached or belongs to another kind of entry; the class check is
// what makes the cast valid.
CCacheEntryImg* pCGetImage(ICacheEntryHost& cache, DWORD key) {
  CCacheEntryBase* entry = cache.pCGetEntry(key);
  return entry && entry->iGetFileClass() == 2 ? static_cast<CCacheEntryImg*>(entry) : nullptr;
}
}  // namespace

CCacheEntryDoc::~CCacheEntryDoc() = default;

// Covers the version file, the document's own copies and the graphics in its read folder. Working
// copies of graphics are counted by the graphics themselves.
std::uint64_t CCacheEntryDoc::qGetCacheBytes() const {
  std::uint64_t bytes = std::uint64_t(muSize) + mqReadCopyBytes;
  if (muFlags & kCacheReadCopy) bytes += muSize;
  if (muFlags & kCacheWorkCopy) bytes += muSize;
  return bytes;
}

DWORD CCacheEntryDoc::uGetRecordLength() const {
  // The 20 bytes are flags, language and graphic count at 4 each, plus 8 for mqReadCopyBytes.
  // Three graphics add another 12.
  return CCacheEntryBase::uGetRecordLength() + 20 + 4 * DWORD(msetImageKeys.size());
}

void CCacheEntryDoc::SetLanguage(ICacheEntryHost& cache, DWORD language) {
  // The name contains the language, so it has to be removed before the base call changes
  // muLanguage.
  cache.rsetGetNames(true).erase(sGetLangName());
  CCacheEntry::SetLanguage(cache, language);
}

bool CCacheEntryDoc::Read(DWORD& bytes, CIndexReader& in) {
  DWORD count = 0;
  if (!CCacheEntry::Read(bytes, in) || !in.oReadU32(count)) return false;
  // Ensures that the keys fit in what is left, so the reads in the loop cannot run short. Dividing
  // avoids the overflow that 4 * count could have with a damaged count.
  if (in.uGetRemaining() / 4 < count) return false;
  msetImageKeys.clear();
  for (DWORD i = 0; i < count; ++i) {
    DWORD key = 0;
    in.oReadU32(key);
    msetImageKeys.insert(key);
  }
  if (!in.oReadU64(mqReadCopyBytes)) return false;
  bytes += 4 + 4 * count + 8;
  return true;
}

void CCacheEntryDoc::Write(CIndexWriter& out) const {
  CCacheEntry::Write(out);
  out.WriteU32(DWORD(msetImageKeys.size()));
  for (DWORD key : msetImageKeys) out.WriteU32(key);
  out.WriteU64(mqReadCopyBytes);
}

std::uint64_t CCacheEntryDoc::qRemoveFiles(ICacheEntryHost& cache, bool bDelete) {
  const bool bReadCopy = muFlags & kCacheReadCopy;
  // The base call frees the document's own files; the loop below deals with the graphic copies in
  // its read folder.
  std::uint64_t freed = CCacheEntry::qRemoveFiles(cache, bDelete);
  cache.rsetGetNames(true).erase(sGetLangName());
  const std::wstring readFolder = sGetReadFolder(cache.rsGetCacheFolder());
  for (DWORD key : msetImageKeys) {
    CCacheEntryImg* graphic = pCGetImage(cache, key);
    if (!graphic) continue;
    if (bReadCopy) cache::RemoveCacheFile(cache::sInFolder(readFolder, graphic->rsGetName()), bDelete);
    // Gives back the reference taken by qProvide or qAddImageRef. The graphic itself stays cached.
    graphic->Release();
  }
  // The graphic copies free what they were counted with: a graphic that was
  // not cached when the read copy was made was never counted.
  if (bReadCopy) freed += mqReadCopyBytes;
  if (bReadCopy && bDelete && !readFolder.empty()) DeletePathComplete(readFolder, false);
  return freed;
}

// Provides the document first and then its graphics in the same folder, returning the bytes added
// for all of them. With eCacheTest nothing is copied, but bCountRefs still takes the references.
// It must be true just once for a document, when it is added, or the counts would run too high.
std::uint64_t CCacheEntryDoc::qProvide(ICacheEntryHost& cache, DWORD action, bool bCountRefs) {
  // Read before qProvideCopy sets the flag; later a first read copy could not be told from a
  // repeated one.
  const bool bHadReadCopy = muFlags & kCacheReadCopy;
  std::uint64_t total = 0;
  std::wstring folder;
  if (action != eCacheTest) total = qProvideCopy(cache, action, folder);
  const std::wstring& cacheFolder = cache.rsGetCacheFolder();
  for (DWORD key : msetImageKeys) {
    CCacheEntryImg* graphic = pCGetImage(cache, key);
    if (!graphic) continue;
    const DWORD imgLanguage = graphic->uGetLanguage();
    const bool bWork = action == eCacheWorkCopy || action == eCacheCheckOut;
    // The file of a graphic that is checked out itself may hold edits, so checking out the
    // document does not replace it.
    const bool bKeepCheckedOut =
        action == eCacheCheckOut && (graphic->uGetFlags() & kCacheCheckedOut) && imgLanguage != 0;
    if (action != eCacheTest && !bKeepCheckedOut) {
      const std::wstring source = graphic->sGetVersionPath(cacheFolder);
      const std::wstring target = cache::sInFolder(folder, graphic->rsGetName());
      if (target.empty() || !oIsCacheFileName(graphic->rsGetName()))
        throw CVXExceptionW(fundel_msg::kFileCannotSaved, graphic->rsGetName(), eLogError);
      if (!(oFileExist(target) && iGetFileTime(target, -1) == iGetFileTime(source, -2))) {
        CreatePath(folder);
        cache::SetReadOnly(target, false);
        if (!cache::oCopyFile(source, target)) throw CVXExceptionW(fundel_msg::kFileCannotSaved, target, eLogError);
        cache::SetReadOnly(target, true);
      }
    }
    // Counted at the first read copy only. The sum is kept because qRemoveFiles must later free
    // the same amount, even if some graphics have left the cache by then.
    if (action == eCacheReadCopy && !bHadReadCopy) {
      mqReadCopyBytes += graphic->uGetSize();
      total += graphic->uGetSize();
    }
    // A graphic with a language of its own has a single working copy, so one flag tells whether it
    // is already counted.
    if (bWork && imgLanguage != 0 && !(graphic->uGetFlags() & kCacheWorkCopy)) {
      const std::uint64_t freed = cache.qClaimName(*graphic, -1);
      graphic->SetFlags(graphic->uGetFlags() | kCacheWorkCopy);
      total += graphic->uGetSize() - freed;
    }
    // A graphic of language 0 is copied into the folder of each document language that needs it.
    // With two documents of language 2, the first inserts 2 and adds the size; for the second the
    // insert fails and nothing is added.
    if (bWork && imgLanguage == 0 && graphic->rsetGetLanguages().insert(muLanguage).second)
      total += graphic->uGetSize() - cache.qClaimName(*graphic, static_cast<int>(muLanguage));
    if (bCountRefs) graphic->AddRef();
  }
  return total;
}

// Called for a graphic that is being removed. Returns the bytes of its copy in this document's
// read folder, or 0 if the document does not use it or has no read copy.
std::uint64_t CCacheEntryDoc::qDropImageRef(ICacheEntryHost& cache, CCacheEntryImg& graphic) {
  if (msetImageKeys.erase(graphic.uGetKey()) == 0) return 0;
  graphic.Release();
  if (!(muFlags & kCacheReadCopy)) return 0;
  cache::RemoveCacheFile(cache::sInFolder(sGetReadFolder(cache.rsGetCacheFolder()), graphic.rsGetName()), true);
  mqReadCopyBytes -= graphic.uGetSize();
  return graphic.uGetSize();
}

// Keeps the books only: no file is copied here. Adding a key that is already present changes
// nothing, so the reference is not taken twice.
std::uint64_t CCacheEntryDoc::qAddImageRef(CCacheEntryImg& graphic) {
  if (!msetImageKeys.insert(graphic.uGetKey()).second) return 0;
  graphic.AddRef();
  if (!(muFlags & kCacheReadCopy)) return 0;
  mqReadCopyBytes += graphic.uGetSize();
  return graphic.uGetSize();
}
