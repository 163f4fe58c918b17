// Fetching files and previews from the server into the cache. Downloads run
// without the cache's lock, so that the user-interface thread can use the
// cache meanwhile; the bookkeeping before and after each one holds it.
#include <algorithm>

#include "cache/cache_files.h"
#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/server_calls.h"

namespace {

// Reads the language at each call, so a message follows the session's current setting.
eLanguage eCacheUiLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }

// Creates the folders, downloads with the time of the download and makes
// the copy read-only.
bool oDownloadInto(const std::wstring& localPath, const std::wstring& serverPath) {
  CreatePathForFile(localPath);
  if (!oRpcDownloadFile(localPath.c_str(), serverPath.c_str(), kTransferDownload, false)) return false;
  // Reached only after a successful download; a failed one leaves the mode of the path alone.
  cache::SetReadOnly(localPath, true);
  return true;
}
}  // namespace

// Returns true without contacting the server when the path already holds a file. A refused name
// and a caught exception are reported to the frame before false is returned; a plain false from
// the download passes through without a message here.
bool CLocalCache::oDownloadMissing(bool bDocument, const SFileItem& item) {
  std::wstring localPath;
  {
    auto lock = Guard();
    // The name comes from the server: it must be one file name before it becomes a path.
    localPath = sGetCachePath(bDocument, item.msName, static_cast<DWORD>(item.miFileId),
                              static_cast<DWORD>(item.miLanguage), 0);
  }
  if (localPath.empty()) {
    ReportToFrame(kReportErrorLine, sGetErrorTextW(eCacheUiLanguage(), MsgId{fundel_msg::kFileCannotSaved}, item.msName));
    return false;
  }
  if (oFileExist(localPath)) return true;
  try {
    return oDownloadInto(localPath, item.msServerPath);
  } catch (const CVXExceptionW& failure) {
    ReportToFrame(kReportErrorLine, failure.sGetMsg(static_cast<DWORD>(eCacheUiLanguage())));
    return false;
  }
}

// Chooses by what iPrepareEntries left in the item. Without a prepared entry, as for a cached file
// that is only tested, nothing remains to be done. A file that was not cached hands its prepared
// entry to oAddEntry. For a cached document the prepared entry only supplies the new graphic
// references, and a cached graphic just gets the action applied.
bool CLocalCache::oRegisterItem(bool bDocument, SFileItem& item, DWORD action) {
  auto lock = Guard();
  if (!item.mpEntry) return true;
  if (!item.mbCached) return oAddEntry(item.mpEntry, action);
  if (bDocument) return oUpdateDocRefs(static_cast<CCacheEntryDoc&>(*item.mpEntry), action);
  return oHasFile(false, static_cast<DWORD>(item.miFileId), action);
}

bool CLocalCache::oFetchFiles(bool bDocument, FileItems& items, DWORD action, bool report) {
  if (report) ReportToFrame(kReportMainText, sGetErrorTextW(eCacheUiLanguage(), MsgId{quillon_msg::kTransferringFile}));
  for (auto& item : items) {
    if (report) ReportToFrame(kReportNextStep, item->msName);
    if (!oDownloadMissing(bDocument, *item)) return false;
    if (!oRegisterItem(bDocument, *item, action)) return false;
    // Checked after the registration, so a file that has just arrived is still recorded. A cancel
    // during the last file also makes the whole fetch return false.
    if (gbCancelRequested) return false;
  }
  return true;
}

bool CLocalCache::oReserveFileSet(SFileSet& set, DWORD action) {
  {
    auto lock = Guard();
    // Room is made before the first download; when that fails, nothing is fetched or saved.
    if (!oReserveSpace(set, action)) return false;
  }
  // Id lists and documents are paired by position, and the shorter vector sets the limit: with
  // three documents and two lists, the third document gets no keys.
  const std::size_t lists = std::min(set.mvGraphicIds.size(), set.mvDocuments.size());
  for (std::size_t i = 0; i < lists; ++i) {
    CCacheEntryBase* prepared = set.mvDocuments[i]->mpEntry.get();
    if (!prepared) continue;
    std::set<DWORD>& keys = static_cast<CCacheEntryDoc&>(*prepared).rsetGetImageKeys();
    for (std::int32_t id : set.mvGraphicIds[i]) keys.insert(static_cast<DWORD>(id));
  }
  // Graphics first: every graphic a document references is cached when the document is added.
  bool bFetched = false;
  try {
    bFetched = oFetchFiles(false, set.mvGraphics, action, true) && oFetchFiles(true, set.mvDocuments, action, true);
  } catch (...) {
    // Files registered before the exception are already in the cache's entries, so the index is
    // written before the exception goes on to the caller.
    oSave();
    throw;
  }
  oSave();
  return bFetched;
}

// Brings the cached document's references in line with the prepared entry by applying only the
// differences, so that byte total and reference counts follow. With old keys {1, 2} and new keys
// {2, 3}, key 1 is dropped, key 3 is added and key 2 is left alone.
bool CLocalCache::oUpdateDocRefs(CCacheEntryDoc& prepared, DWORD action) {
  auto lock = Guard();
  auto found = mmapEntries.find(prepared.uGetKey());
  if (found == mmapEntries.end() || found->second->iGetFileClass() != 0) return false;
  auto& cached = static_cast<CCacheEntryDoc&>(*found->second);
  if (cached.rsetGetImageKeys() != prepared.rsetGetImageKeys()) {
    // This has to be a copy: the loops change the cached set while they still need the old keys
    // for walking and comparing.
    const std::set<DWORD> oldKeys = cached.rsetGetImageKeys();
    const std::set<DWORD>& newKeys = prepared.rsetGetImageKeys();
    for (DWORD key : oldKeys) {
      if (newKeys.count(key)) continue;
      CCacheEntryBase* graphic = pCGetEntry(key);
      // Only a graphic that is still cached has a reference count and bytes to adjust; otherwise
      // the key alone is removed.
      if (graphic && graphic->iGetFileClass() == 2)
        mqBytes -= cached.qDropImageRef(*this, static_cast<CCacheEntryImg&>(*graphic));
      else
        cached.rsetGetImageKeys().erase(key);
    }
    for (DWORD key : newKeys) {
      if (oldKeys.count(key)) continue;
      CCacheEntryBase* graphic = pCGetEntry(key);
      if (graphic && graphic->iGetFileClass() == 2)
        mqBytes += cached.qAddImageRef(static_cast<CCacheEntryImg&>(*graphic));
      else
        cached.rsetGetImageKeys().insert(key);
    }
  }
  return oApplyAction(found, action);
}

// The two output strings are set before anything can fail, so they may hold values even when the
// result is false.
bool CLocalCache::oFetchPreview(const std::wstring& graphicName, DWORD graphicId, std::wstring& localPath,
                                std::wstring& localName) {
  std::wstring stem;
  SplitPath(graphicName, nullptr, &stem, nullptr);
  localName = stem + L".gif";
  localPath = sGetPreviewPath(localName, graphicId);
  try {
    if (localPath.empty()) throw CVXExceptionW(MsgId{fundel_msg::kFileCannotSaved}, localName, eLogError);
    if (!oFileExist(localPath)) {
      // The server path uses backslashes, unlike local paths. Graphic "Pump.cgm" with id 12 in
      // project 7 gives "7\Prvw\Pump_12.gif", while the local name is "Pump.gif".
      const std::wstring serverPath = sGetStrW(static_cast<DWORD>(rSession().miProjectId)) + L"\\Prvw\\" + stem + L"_" +
                                      sGetStrW(graphicId) + L".gif";
      if (!oRpcPreparePreview(serverPath.c_str())) return false;
      if (!oDownloadInto(localPath, serverPath)) return false;
    }
    auto lock = Guard();
    if (oHasPreview(graphicId, eCacheTouch)) return true;
    std::unique_ptr<CCacheEntryBase> entry = std::make_unique<CCacheEntryBase>();
    entry->SetName(localName);
    entry->SetFileId(graphicId);
    // A negative size means that the file could not be measured. Without the clamp, -1 would
    // become 4294967295 in the cast and distort the cache's byte count.
    entry->SetSize(static_cast<DWORD>(std::max<std::int64_t>(iGetFileSize(localPath), 0)));
    oAddEntry(entry, eCacheTest);
    return true;
  } catch (const CVXExceptionW& failure) {
    oErrorMsg(failure);
    return false;
  }
}
