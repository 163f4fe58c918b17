// Reading the index "Cache.dat": versions 4 to 6, and the checks that make a
// damaged file leave an empty cache.
#include <algorithm>
#include <vector>

#include "cache/cache_files.h"
#include "fenestra/messages.h"
#include "fundel/files.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/index_bytes.h"
#include "quillon/cache/local_cache.h"

namespace {
constexpr DWORD kNewestVersion = 6;

// These kind bytes differ from iGetFileClass, where a document is 0 and a graphic 2. An unknown
// kind gives null, which makes oReadEntries refuse the index.
std::unique_ptr<CCacheEntryBase> pNewEntry(std::uint8_t kind) {
  switch (kind) {
    case 0:
      return std::make_unique<CCacheEntryBase>();
    case 1:
      return std::make_unique<CCacheEntryDoc>();
    case 2:
      return std::make_unique<CCacheEntryImg>();
    default:
      return nullptr;
  }
}
}  // namespace

// The state is reset first, so the early returns leave an empty cache owned by the current user. A
// missing index returns false without a message, while an empty one goes on to oReadIndex, is
// refused there and is reported.
bool CLocalCache::oLoad() {
  auto lock = Guard();
  mbChanged = false;
  ClearEntries();
  mqBytes = 0;
  mbHoldsCheckOuts = false;
  miOwner = rSession().miUserId;
  if (msCacheFolder.empty()) return false;

  const std::wstring indexPath = msCacheFolder + L"/Cache.dat";
  const std::int64_t size = iGetFileSize(indexPath);
  if (size < 0 || oDirExist(indexPath)) return false;
  std::string data;
  ReadFile(indexPath.c_str(), data);
  if (size > 0 && data.empty()) return false;  // there, but it does not open

  bool bConverted = false;
  if (oReadIndex(data, bConverted)) {
    IndexUsage();
    // A converted index is written back at once, so the next load need not convert it again.
    if (!bConverted) return true;
    mbChanged = true;
    return oSave();
  }
  // A refused index may already have filled entries, byte total and owner, so all of them are
  // reset again.
  ClearEntries();
  mqBytes = 0;
  mbHoldsCheckOuts = false;
  miOwner = rSession().miUserId;
  oErrorMsg(quillon_msg::kCacheFileInvalid, msProjectName + L"/Cache.dat");
  return false;
}

bool CLocalCache::oReadIndex(const std::string& data, bool& bConverted) {
  CIndexReader in(data);
  std::string_view magic;
  DWORD version = 0;
  // Twelve bytes hold the magic, the version and one more field, the least that a usable index
  // contains.
  if (data.size() < 12 || !in.oReadBytes(4, magic) || magic != "DCCT" || !in.oReadU32(version)) return false;
  if (version > kNewestVersion) return false;
  if (version < 3) {
    oErrorMsg(quillon_msg::kCacheDirectorySetUpUsing, msCacheFolder);
    return false;
  }
  if (version == 3) {
    bConverted = true;
    return oConvertV3(in) && oCheckReferences();
  }
  // Runs at each load of version 4 or later; once the folders are renamed, the missing source is
  // simply ignored.
  cache::RenameQuietly(msCacheFolder + L"/$$Versions", msCacheFolder + L"/__Versions");
  cache::RenameQuietly(msCacheFolder + L"/$$Read", msCacheFolder + L"/__Read");
  // Version 4 stores no owner, so the current user set by oLoad remains and no foreign check-outs
  // are reported.
  if (version >= 5 && (!in.oReadI32(miOwner) || in.uGetRemaining() < 4)) return false;
  if (!oReadEntries(in) || !oCheckReferences()) return false;
  if (version == 5) {
    DropDuplicateCopies(true);
    DropDuplicateCopies(false);
  }
  WarnForeignCheckOuts();
  return true;
}

bool CLocalCache::oReadEntries(CIndexReader& in) {
  DWORD count = 0;
  // Dividing avoids an overflow and bounds the allocation below: with 40 bytes left, at most 10
  // keys are accepted.
  if (!in.oReadU32(count) || in.uGetRemaining() / 4 < count) return false;
  std::vector<DWORD> keys(count);
  for (DWORD& key : keys) {
    in.oReadU32(key);
    mlstUsage.push_back(key);
  }
  // Only the copy is sorted, as mlstUsage must keep the order of use from the file.
  std::sort(keys.begin(), keys.end());
  if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return false;

  for (DWORD i = 0; i < count; ++i) {
    DWORD length = 0;
    std::uint8_t kind = 0;
    if (!in.oReadU32(length) || length > in.uGetRemaining() || !in.oReadU8(kind)) return false;
    std::unique_ptr<CCacheEntryBase> entry = pNewEntry(kind);
    DWORD bytes = 0;
    if (!entry || !entry->Read(bytes, in)) return false;
    const DWORD key = entry->uGetKey();
    if (!std::binary_search(keys.begin(), keys.end(), key)) return false;
    AddWorkCopyNames(*entry);
    // Taken before the move, after which the pointer is empty.
    const std::uint64_t held = entry->qGetCacheBytes();
    if (!oStoreEntry(std::move(entry))) return false;
    mqBytes += held;
  }
  return true;
}

// Recounts the references and compares them with the stored counts. A graphic stored with count 2
// but used by one document ends at 1, and the index is refused. Check-outs are noted in the same
// pass.
bool CLocalCache::oCheckReferences() {
  // Graphics (keys without bits 30 and 31) come before every document in
  // key order, so each check counter is set before a document decreases it.
  for (auto& [key, entry] : mmapEntries) {
    entry->ResetRefCheck();
    if (entry->uGetFlags() & kCacheCheckedOut) mbHoldsCheckOuts = true;
    if (entry->iGetFileClass() != 0) continue;
    for (DWORD imageKey : static_cast<CCacheEntryDoc&>(*entry).rsetGetImageKeys()) {
      CCacheEntryBase* graphic = pCGetEntry(imageKey);
      if (!graphic || graphic->iGetFileClass() != 2) return false;
      DecRefCheck(imageKey);
    }
  }
  for (auto& [key, entry] : mmapEntries) {
    if (key & (kCacheKeyDocument | kCacheKeyPreview)) break;  // past the graphics
    if (entry->iGetRefCheck() != 0) return false;
  }
  return true;
}

void CLocalCache::WarnForeignCheckOuts() const {
  if (!mbHoldsCheckOuts || miOwner == rSession().miUserId) return;
  // The cast turns a negative right into a large number, so -1 does not count as 4 or less.
  if (static_cast<DWORD>(rUserRights().miDocuments) <= 4 || static_cast<DWORD>(rUserRights().miGraphics) <= 4)
    oErrorWarn(quillon_msg::kAnotherUserCheckedOutFiles);
}
