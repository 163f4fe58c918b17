// The preview entry and what documents and graphics share.
#include "quillon/cache/cache_entry.h"

#include "cache/cache_files.h"
#include "cache/cache_paths.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "quillon/cache/cache_entry_host.h"
#include "quillon/cache/index_bytes.h"

namespace {
// Languages 0 to 6 have folders; a record with another one is unusable.
constexpr DWORD kLastLanguage = 6;
}  // namespace

// Accepts a bare file name: separators, "." and ".." and control characters are refused, because
// the name is later joined to cache folders. A name of exactly kCacheNameMax characters still
// passes.
bool oIsCacheFileName(const std::wstring& name) {
  if (name.empty() || name.size() > kCacheNameMax || name == L"." || name == L"..") return false;
  for (wchar_t c : name)
    if (c == L'/' || c == L'\\' || static_cast<DWORD>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// --- CCacheEntryBase (a preview) ----------------------------------------

CCacheEntryBase::~CCacheEntryBase() = default;
DWORD CCacheEntryBase::uGetKeyFlag() const { return kCacheKeyPreview; }
int CCacheEntryBase::iGetFileClass() const { return 1; }
std::wstring CCacheEntryBase::sGetSubFolder() const { return L"Prvw"; }
DWORD CCacheEntryBase::uGetFlags() const { return 0; }
int CCacheEntryBase::iGetRefCount() const { return 0; }
int CCacheEntryBase::iGetRefCheck() const { return 0; }
std::uint64_t CCacheEntryBase::qGetCacheBytes() const { return muSize; }
DWORD CCacheEntryBase::uGetRecordLength() const { return 12 + uGetNameBytes(); }
int CCacheEntryBase::iGetRecordKind() const { return 0; }
std::wstring CCacheEntryBase::sGetLangName() const { return {}; }
void CCacheEntryBase::SetLanguage(ICacheEntryHost&, DWORD) {}
void CCacheEntryBase::ResetRefCheck() {}

// Adds the bytes consumed to the caller's count, measured from the reader's position because names
// vary in length. An id that already contains a key flag is refused, since its key could collide
// with that of another kind of entry.
bool CCacheEntryBase::Read(DWORD& bytes, CIndexReader& in) {
  const std::size_t start = in.uGetPosition();
  if (!in.oReadU32(muFileId) || !in.oReadU32(muSize) || !in.oReadName(msName)) return false;
  bytes += static_cast<DWORD>(in.uGetPosition() - start);
  return oIsCacheFileName(msName) && (muFileId & (kCacheKeyDocument | kCacheKeyPreview)) == 0;
}

// Read takes the fields in this same order, starting at the file id, so both have to change
// together.
void CCacheEntryBase::Write(CIndexWriter& out) const {
  out.WriteU32(uGetRecordLength());
  out.WriteU8(static_cast<std::uint8_t>(iGetRecordKind()));
  out.WriteU32(muFileId);
  out.WriteU32(muSize);
  out.WriteName(msName);
}

// Returns the bytes that no longer count, which DropEntry subtracts from the cache's total.
// Derived entries add their own copies to this.
std::uint64_t CCacheEntryBase::qRemoveFiles(ICacheEntryHost& cache, bool bDelete) {
  cache::RemoveCacheFile(sGetVersionPath(cache.rsGetCacheFolder()), bDelete);
  return muSize;
}

std::uint64_t CCacheEntryBase::qProvide(ICacheEntryHost&, DWORD, bool) { return 0; }
void CCacheEntryBase::ReleaseCheckOut(ICacheEntryHost&) {}

// For graphics, "..\logo.png" becomes "logo.png", while "pics\logo.png" still throws because a
// separator is left. msName is set last, so a refused name leaves the old one in place.
void CCacheEntryBase::SetName(const std::wstring& name) {
  std::wstring clean = name;
  if (iGetFileClass() == 2) FindRepl(clean, L"..\\", L"");
  if (clean.size() > kCacheNameMax) throw CVXExceptionW(fundel_msg::kFilenameTooLong, clean, eLogError);
  if (!oIsCacheFileName(clean)) throw CVXExceptionW(fundel_msg::kFileCannotSaved, clean, eLogError);
  msName = std::move(clean);
}

std::wstring CCacheEntryBase::sGetVersionName() const { return cache::sVersionName(msName, muFileId); }

std::wstring CCacheEntryBase::sGetVersionPath(const std::wstring& cacheFolder) const {
  return cache::sVersionPath(cacheFolder, sGetSubFolder(), msName, muFileId);
}

// --- CCacheEntry ---------------------------------------------------------

std::uint64_t CCacheEntry::qGetCacheBytes() const { return muSize; }

std::wstring CCacheEntry::sGetLangName() const { return cache::sLangName(muLanguage, msName); }

void CCacheEntry::SetLanguage(ICacheEntryHost& cache, DWORD language) {
  // The old working copy has to go before muLanguage changes, because its path is built from that
  // language.
  if (muFlags & kCacheWorkCopy) {
    muFlags &= ~kCacheWorkCopy;
    cache::RemoveCacheFile(sGetWorkPath(cache.rsGetCacheFolder()), true);
    // Booked directly with the cache, since this method returns no byte count.
    cache.SubtractBytes(muSize);
  }
  muLanguage = language;
}

bool CCacheEntry::Read(DWORD& bytes, CIndexReader& in) {
  if (!CCacheEntryBase::Read(bytes, in) || !in.oReadU32(muFlags) || !in.oReadU32(muLanguage)) return false;
  bytes += 8;
  // The fields have been consumed and counted by now; a false here rejects the record for its
  // language.
  return muLanguage <= kLastLanguage;
}

void CCacheEntry::Write(CIndexWriter& out) const {
  CCacheEntryBase::Write(out);
  out.WriteU32(muFlags);
  out.WriteU32(muLanguage);
}

// Each copy was counted on its own: with a size of 100 and both a read and a working copy, 300
// bytes are freed.
std::uint64_t CCacheEntry::qRemoveFiles(ICacheEntryHost& cache, bool bDelete) {
  const std::wstring& folder = cache.rsGetCacheFolder();
  std::uint64_t freed = CCacheEntryBase::qRemoveFiles(cache, bDelete);
  if (muFlags & kCacheReadCopy) {
    cache::RemoveCacheFile(sGetReadPath(folder), bDelete);
    freed += muSize;
  }
  if (muFlags & kCacheWorkCopy) {
    cache::RemoveCacheFile(sGetWorkPath(folder), bDelete);
    freed += muSize;
  }
  return freed;
}

// The working copy stays on disk and stays counted; it loses its check-out flag and becomes
// read-only.
void CCacheEntry::ReleaseCheckOut(ICacheEntryHost& cache) {
  muFlags &= ~kCacheCheckedOut;
  cache::SetReadOnly(sGetWorkPath(cache.rsGetCacheFolder()), true);
}

std::wstring CCacheEntry::sGetLangFolder(const std::wstring& cacheFolder) const {
  return cache::sLangFolder(cacheFolder, muLanguage);
}

std::wstring CCacheEntry::sGetWorkPath(const std::wstring& cacheFolder) const {
  return cache::sInFolder(sGetLangFolder(cacheFolder), msName);
}

std::wstring CCacheEntry::sGetReadFolder(const std::wstring& cacheFolder) const {
  return cache::sReadFolder(cacheFolder, muFileId);
}

std::wstring CCacheEntry::sGetReadPath(const std::wstring& cacheFolder) const {
  return cache::sInFolder(sGetReadFolder(cacheFolder), msName);
}

// Makes the read copy or the working copy from the version file and returns the bytes this adds to
// the cache. The target folder goes back through folder, where a document then places its
// graphics. The flags are set after the copying, so a failed copy that throws leaves them as they
// were.
std::uint64_t CCacheEntry::qProvideCopy(ICacheEntryHost& cache, DWORD action, std::wstring& folder) {
  const std::wstring& cacheFolder = cache.rsGetCacheFolder();
  const std::wstring source = sGetVersionPath(cacheFolder);
  folder = action == eCacheReadCopy ? sGetReadFolder(cacheFolder) : sGetLangFolder(cacheFolder);
  const std::wstring target = cache::sInFolder(folder, msName);
  if (source.empty() || target.empty() || !oIsCacheFileName(msName)) throw CVXExceptionW(fundel_msg::kFileCannotSaved, msName, eLogError);
  CreatePath(folder);

  // Equal file times stand for equal contents, which saves copying a file that is already there.
  const bool bUnchanged = oFileExist(target) && iGetFileTime(target, -1) == iGetFileTime(source, -2);
  // An existing target is not overwritten while the entry is checked out, because the working copy
  // may hold edits. Otherwise a target with a different time is replaced.
  if (!bUnchanged && !(oFileExist(target) && (muFlags & kCacheCheckedOut))) {
    // An earlier copy may be write-protected, which would make the overwriting fail.
    cache::SetReadOnly(target, false);
    if (!cache::oCopyFile(source, target)) throw CVXExceptionW(fundel_msg::kFileCannotSaved, target, eLogError);
  }

  if (action == eCacheReadCopy) {
    cache::SetReadOnly(target, true);
    // Read before the flag is set: the first read copy adds muSize, a repeated one adds 0.
    const std::uint64_t added = (muFlags & kCacheReadCopy) ? 0 : muSize;
    muFlags |= kCacheReadCopy;
    return added;
  }
  // Only a check-out opens the file for writing; a plain working copy keeps the protection it has.
  if (action == eCacheCheckOut) cache::SetReadOnly(target, false);
  std::uint64_t added = 0;
  // Bytes freed by claiming the name are set against the new copy: a size of 100 with 30 freed
  // adds 70. If more is freed than added, the unsigned result wraps, and adding it to the unsigned
  // total lowers that total correctly.
  if (!(muFlags & kCacheWorkCopy)) added = muSize - cache.qClaimName(*this, -1);
  muFlags |= kCacheWorkCopy;
  if (action == eCacheCheckOut) muFlags |= kCacheCheckedOut;
  return added;
}
