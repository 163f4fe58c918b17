// The cache object: its folder, the paths of its copies and the bookkeeping
// of the working-copy names.
#include "quillon/cache/local_cache.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "cache/cache_paths.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/text_tests.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"

namespace {

// Takes the working copy in language l from an entry; false when the entry
// held no copy there.
bool oLoseClaim(CCacheEntry& entry, DWORD language) {
  // An entry with a language of its own records its claim in the kCacheWorkCopy flag. An entry of
  // language 0 and file class 2 keeps a set of languages instead, so only the given one is taken
  // out and its copies in other languages stay claimed.
  if (entry.uGetLanguage() != 0) {
    if (!(entry.uGetFlags() & kCacheWorkCopy)) return false;
    entry.SetFlags(entry.uGetFlags() & ~kCacheWorkCopy);
    return true;
  }
  return entry.iGetFileClass() == 2 && static_cast<CCacheEntryImg&>(entry).rsetGetLanguages().erase(language) > 0;
}

// Language 0 matches whatever language is asked for. A match only says the entry could hold the
// copy; oLoseClaim then tells whether it really did.
bool oClaimsSameCopy(const CCacheEntry& entry, DWORD language, const std::wstring& name) {
  return (entry.uGetLanguage() == language || entry.uGetLanguage() == 0) &&
         oCompEqualNoCase(entry.rsGetName(), name);
}
}  // namespace

CLocalCache gLocalCache;

CLocalCache::CLocalCache() = default;
CLocalCache::~CLocalCache() = default;

void CLocalCache::SetRootPath(const std::wstring& root) {
  auto lock = Guard();
  msRoot = root;
  UpdateCacheFolder();
}

void CLocalCache::SetSizeLimit(std::uint64_t bytes) {
  auto lock = Guard();
  mqSizeLimit = bytes;
}

// The name is stored and the folder recomputed before the throw. After the exception msCacheFolder
// is therefore empty and no longer points to the folder of the project set before.
void CLocalCache::SetProjectName(const std::wstring& name) {
  auto lock = Guard();
  msProjectName = name;
  UpdateCacheFolder();
  if (!name.empty() && !oIsCacheFileName(name)) throw CVXExceptionW(fundel_msg::kFileCannotSaved, name, eLogError);
}

// Both setters call this with the guard held. An empty msCacheFolder is the sign for "no usable
// cache", which oSave relies on, so it must not be left at an old value when the root or the name
// is missing.
void CLocalCache::UpdateCacheFolder() {
  const bool bUsable = !msRoot.empty() && oIsCacheFileName(msProjectName);
  msCacheFolder = bUsable ? msRoot + L"/" + msProjectName : std::wstring();
}

// Only copy 1 of a document goes to the read folder; copy 1 of a graphic has the same path as copy
// 0. Copies 2 and 3 depend on language and name alone, not on bDocument, so a document and a
// graphic of one name share that path. A refused name or an unknown copy number gives an empty
// path.
std::wstring CLocalCache::sGetCachePath(bool bDocument, const std::wstring& name, DWORD fileId, DWORD language,
                                        int copy) const {
  auto lock = Guard();
  if (!oIsCacheFileName(name)) return {};
  const std::wstring subFolder = bDocument ? L"Docs" : L"Imgs";
  switch (copy) {
    case 0:
      return cache::sVersionPath(msCacheFolder, subFolder, name, fileId);
    case 1:
      return bDocument ? cache::sInFolder(cache::sReadFolder(msCacheFolder, fileId), name)
                       : cache::sVersionPath(msCacheFolder, subFolder, name, fileId);
    case 2:
    case 3:
      return cache::sInFolder(cache::sLangFolder(msCacheFolder, language), name);
    default:
      return {};
  }
}

std::wstring CLocalCache::sGetPreviewPath(const std::wstring& name, DWORD fileId) const {
  auto lock = Guard();
  if (!oIsCacheFileName(name)) return {};
  return cache::sVersionPath(msCacheFolder, L"Prvw", name, fileId);
}

// The map keeps ownership, so the pointer is good only while the entry stays in it. DecRefCheck
// calls this with the guard already held, so the guard must let the same thread enter twice.
CCacheEntryBase* CLocalCache::pCGetEntry(DWORD key) const {
  auto lock = Guard();
  auto found = mmapEntries.find(key);
  return found == mmapEntries.end() ? nullptr : found->second.get();
}

// Records that the entry now owns the working copy of its name and takes the claim from others. A
// negative language stands for the entry's own. The result is the size of the copies given up;
// mqBytes is not changed here.
std::uint64_t CLocalCache::qClaimName(CCacheEntry& entry, int language) {
  auto lock = Guard();
  const DWORD l = language < 0 ? entry.uGetLanguage() : static_cast<DWORD>(language);
  const bool bDocument = entry.iGetFileClass() == 0;
  const std::wstring& name = entry.rsGetName();
  const std::wstring qualified = cache::sLangName(l, name);
  // Inserted before the checks because the result of the insertion tells whether an entry of the
  // same kind may already hold the name.
  const bool bNew = rsetGetNames(bDocument).insert(qualified).second;
  std::uint64_t freed = 0;

  // Documents and graphics keep separate name sets but share the language folders, so a name
  // present in the other set means that one file replaces the other on disk.
  if (rsetGetNames(!bDocument).count(qualified)) {
    const auto uiLanguage = static_cast<eLanguage>(rSession().miLanguage);
    ReportToFrame(kReportWarningLine, sGetErrorTextW(uiLanguage, bDocument ? quillon_msg::kCacheDirectoryGraphicOverwrittenDocument : quillon_msg::kCacheDirectoryDocumentOverwrittenGraphic, name));
    for (auto& [key, other] : mmapEntries) {
      // The map holds base-class entries, so the key is tested before the cast.
      if (bDocument ? !cache::oIsGraphicKey(key) : !cache::oIsDocumentKey(key)) continue;
      auto& rival = static_cast<CCacheEntry&>(*other);
      if (oClaimsSameCopy(rival, l, name) && oLoseClaim(rival, l)) {
        freed = rival.uGetSize();
        break;
      }
    }
  }
  // Several entries of the same kind can lose a claim here, so the sizes add up: a rival of 200
  // bytes above and siblings of 300 and 500 give 1000.
  if (!bNew) {
    for (auto& [key, other] : mmapEntries) {
      if (other.get() == &entry || (bDocument ? !cache::oIsDocumentKey(key) : !cache::oIsGraphicKey(key))) continue;
      auto& sibling = static_cast<CCacheEntry&>(*other);
      if (oClaimsSameCopy(sibling, l, name) && oLoseClaim(sibling, l)) freed += sibling.uGetSize();
    }
  }
  return freed;
}

// Sorting puts claims to the same language and name side by side in order of file id, and each one
// followed by an equal neighbour loses its flag and its bytes. With file ids 4, 7 and 9 for one
// name, 4 and 7 lose and 9 keeps the copy.
void CLocalCache::DropDuplicateCopies(bool bDocuments) {
  auto lock = Guard();
  std::vector<CCacheEntry*> claims;
  for (auto& [key, entry] : mmapEntries)
    if ((bDocuments ? cache::oIsDocumentKey(key) : cache::oIsGraphicKey(key)) && (entry->uGetFlags() & kCacheWorkCopy))
      claims.push_back(static_cast<CCacheEntry*>(entry.get()));
  std::sort(claims.begin(), claims.end(), [](const CCacheEntry* a, const CCacheEntry* b) {
    if (a->uGetLanguage() != b->uGetLanguage()) return a->uGetLanguage() < b->uGetLanguage();
    if (a->rsGetName() != b->rsGetName()) return a->rsGetName() < b->rsGetName();
    return a->uGetFileId() < b->uGetFileId();
  });
  for (std::size_t i = 1; i < claims.size(); ++i) {
    CCacheEntry& loser = *claims[i - 1];
    if (loser.uGetLanguage() != claims[i]->uGetLanguage() || loser.rsGetName() != claims[i]->rsGetName()) continue;
    loser.SetFlags(loser.uGetFlags() & ~kCacheWorkCopy);
    mqBytes -= loser.uGetSize();
  }
}

void CLocalCache::DecRefCheck(DWORD key) {
  auto lock = Guard();
  CCacheEntryBase* entry = pCGetEntry(key);
  if (entry && entry->iGetFileClass() == 2) static_cast<CCacheEntryImg*>(entry)->DecreaseRefCheck();
}

// The positions in mmapUsagePos are iterators into mlstUsage, so the two must be emptied together.
void CLocalCache::ClearEntries() {
  mmapEntries.clear();
  mlstUsage.clear();
  mmapUsagePos.clear();
  msetDocNames.clear();
  msetImgNames.clear();
}

bool CLocalCache::oStoreEntry(std::unique_ptr<CCacheEntryBase> entry) {
  const DWORD key = entry->uGetKey();
  // An index lists its records in key order: each one usually goes last.
  auto hint = mmapEntries.empty() || std::prev(mmapEntries.end())->first < key ? mmapEntries.end()
                                                                                : mmapEntries.lower_bound(key);
  // A duplicate key keeps the entry stored first, and the new one is destroyed on return. With
  // keys 3 and 7 present, 9 takes the end as hint, 5 gets the position of 7, and 7 is refused.
  if (hint != mmapEntries.end() && hint->first == key) return false;
  mmapEntries.emplace_hint(hint, key, std::move(entry));
  return true;
}

// Rebuilds the name sets from an entry's stored state, adding one more name for each language in a
// graphic's set. A flagged entry that is not of class 0 is cast to CCacheEntryImg, so it must be
// one.
void CLocalCache::AddWorkCopyNames(const CCacheEntryBase& entry) {
  if (!(entry.uGetFlags() & kCacheWorkCopy)) return;
  const bool bDocument = entry.iGetFileClass() == 0;
  rsetGetNames(bDocument).insert(entry.sGetLangName());
  if (bDocument) return;
  for (DWORD l : static_cast<const CCacheEntryImg&>(entry).rsetGetLanguages())
    msetImgNames.insert(cache::sLangName(l, entry.rsGetName()));
}

// Needed whenever mlstUsage has been filled without PutUsageFirst, since RemoveUsage and
// PutUsageFirst find keys only through this map.
void CLocalCache::IndexUsage() {
  mmapUsagePos.clear();
  for (auto it = mlstUsage.begin(); it != mlstUsage.end(); ++it) mmapUsagePos[*it] = it;
}

void CLocalCache::RemoveUsage(DWORD key) {
  auto found = mmapUsagePos.find(key);
  if (found == mmapUsagePos.end()) return;
  // The list node goes first because its iterator is stored in the map element erased next.
  mlstUsage.erase(found->second);
  mmapUsagePos.erase(found);
}

void CLocalCache::PutUsageFirst(DWORD key) {
  auto found = mmapUsagePos.find(key);
  if (found != mmapUsagePos.end()) {
    // Splicing moves the node without copying it, so the iterator kept in mmapUsagePos stays valid
    // and needs no update.
    mlstUsage.splice(mlstUsage.begin(), mlstUsage, found->second);
    return;
  }
  mlstUsage.push_front(key);
  mmapUsagePos.emplace(key, mlstUsage.begin());
}
