// Converting an index of the oldest layout: new keys, the usage order, the
// reference lists, and the old working copies copied to their version paths.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "cache/cache_files.h"
#include "cache/cache_paths.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "quillon/cache/cache_entry_v3.h"
#include "quillon/cache/index_bytes.h"
#include "quillon/cache/local_cache.h"

namespace {
using OldKey = std::pair<DWORD, DWORD>;  // (old key, language)

// The common head of a record: length, old key, language. False when the
// record does not fit.
bool oReadHead(CIndexReader& in, DWORD& oldKey, DWORD& language) {
  DWORD length = 0;
  return in.oReadU32(length) && length <= in.uGetRemaining() && in.oReadU32(oldKey) && in.oReadU32(language) &&
         language < 7;
}

// The name without "..\" as a file name of the cache; false when it is none.
bool oCleanName(std::wstring& name) {
  FindRepl(name, L"..\\", L"");
  return oIsCacheFileName(name);
}

// Copies the old working copy, when it is there, to the version path,
// read-only; failures are not reported.
void CopyOldWorkCopy(const std::wstring& cacheFolder, const CCacheEntry& entry) {
  const std::wstring oldCopy = entry.sGetWorkPath(cacheFolder);
  const std::wstring version = entry.sGetVersionPath(cacheFolder);
  if (!oFileExist(oldCopy)) return;
  try {
    CreatePathForFile(version);
  } catch (const CVXExceptionW&) {
    return;  // the copy is simply missing; the file is fetched again when needed
  }
  cache::SetReadOnly(version, false);
  if (cache::oCopyFile(oldCopy, version)) cache::SetReadOnly(version, true);
}

template <class TEntry, class TRecord>
void FillEntry(TEntry& entry, const TRecord& record, DWORD language) {
  entry.SetFileId(record.muFileId);
  entry.SetSize(record.muSize);
  entry.SetName(record.msName);
  entry.SetFlags(record.muFlags | kCacheWorkCopy);
  entry.InitLanguage(language);
}
}  // namespace

bool SCacheEntryV3::oRead(CIndexReader& in) {
  return in.oReadU32(muFileId) && in.oReadU32(muIgnored) && in.oReadU32(muSize) && in.oReadU32(muFlags) &&
         in.oReadName(msName) && oCleanName(msName) && (muFileId & (kCacheKeyDocument | kCacheKeyPreview)) == 0;
}

bool SCacheEntryDocV3::oRead(CIndexReader& in) {
  DWORD count = 0;
  if (!SCacheEntryV3::oRead(in) || !in.oReadU32(count) || in.uGetRemaining() / 8 < count) return false;
  mvImageRefs.resize(count);
  for (auto& [key, language] : mvImageRefs) {
    in.oReadU32(key);
    in.oReadU32(language);
  }
  return true;
}

bool SCacheEntryImgV3::oRead(CIndexReader& in) {
  DWORD count = 0;
  if (!SCacheEntryV3::oRead(in) || !in.oReadU32(muRefCount) || !in.oReadU32(count) ||
      in.uGetRemaining() / 4 < count)
    return false;
  for (DWORD i = 0; i < count; ++i) {
    DWORD language = 0;
    in.oReadU32(language);
    if (language > 6) return false;
    msetLanguages.insert(language);
  }
  return true;
}

bool CLocalCache::oConvertV3(CIndexReader& in) {
  DWORD usageCount = 0;
  if (!in.oReadU32(usageCount) || in.uGetRemaining() / 8 < usageCount) return false;
  std::vector<OldKey> usage(usageCount);
  for (auto& [key, language] : usage) {
    in.oReadU32(key);
    in.oReadU32(language);
  }
  std::map<OldKey, DWORD> newKeys;

  DWORD documents = 0;
  if (!in.oReadU32(documents)) return false;
  for (DWORD i = 0; i < documents; ++i) {
    DWORD oldKey = 0, language = 0;
    SCacheEntryDocV3 record;
    if (!oReadHead(in, oldKey, language) || !record.oRead(in)) return false;
    auto entry = std::make_unique<CCacheEntryDoc>();
    FillEntry(*entry, record, language);
    for (auto [imageKey, imageLanguage] : record.mvImageRefs)
      entry->rsetGetImageKeys().insert(imageLanguage << 29 | imageKey);
    CCacheEntryDoc& doc = *entry;
    if (!oStoreEntry(std::move(entry))) return false;
    msetDocNames.insert(doc.sGetLangName());
    mqBytes += 2 * std::uint64_t(doc.uGetSize());
    CopyOldWorkCopy(msCacheFolder, doc);
    newKeys[{oldKey | kCacheKeyDocument, language}] = doc.uGetKey();
  }

  DWORD graphics = 0;
  if (!in.oReadU32(graphics)) return false;
  for (DWORD i = 0; i < graphics; ++i) {
    DWORD oldKey = 0, language = 0;
    SCacheEntryImgV3 record;
    if (!oReadHead(in, oldKey, language) || !record.oRead(in)) return false;
    auto entry = std::make_unique<CCacheEntryImg>();
    FillEntry(*entry, record, language);
    entry->SetRefCount(static_cast<int>(record.muRefCount));
    entry->rsetGetLanguages() = record.msetLanguages;
    CCacheEntryImg& graphic = *entry;
    if (!oStoreEntry(std::move(entry))) return false;
    AddWorkCopyNames(graphic);
    mqBytes += (record.msetLanguages.size() + 2) * std::uint64_t(graphic.uGetSize());
    CopyOldWorkCopy(msCacheFolder, graphic);
    newKeys[{oldKey, language}] = graphic.uGetKey();
  }

  // The usage order; a key listed twice or a file the list forgot would make
  // the rewritten index unreadable, so the first is refused and the second
  // goes to the end.
  std::set<DWORD> listed;
  for (const OldKey& old : usage) {
    auto found = newKeys.find(old);
    if (found == newKeys.end() || !listed.insert(found->second).second) return false;
    mlstUsage.push_back(found->second);
  }
  for (const auto& [key, entry] : mmapEntries)
    if (!listed.count(key)) mlstUsage.push_back(key);

  for (auto& [key, entry] : mmapEntries) {
    if (entry->iGetFileClass() != 0) continue;
    std::set<DWORD>& refs = static_cast<CCacheEntryDoc&>(*entry).rsetGetImageKeys();
    std::set<DWORD> resolved;
    for (DWORD value : refs) {
      auto found = newKeys.find({value & 0x1FFFFFFF, value >> 29});
      if (found == newKeys.end()) return false;
      resolved.insert(found->second);
    }
    refs = std::move(resolved);
  }
  return true;
}
