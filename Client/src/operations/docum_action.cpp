// The document action: its cache paths, its steps in their fixed order and
// the compensating steps of a failure.
#include "quillon/base/message_ids.h"
#include "quillon/operations/docum.h"

#include <ctime>

#include "fundel/exception.h"
#include "fundel/messages.h"
#include "fundel/machine.h"
#include "../cache/cache_paths.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/cache_entry.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/list_calls.h"
#include "quillon/server/query_records.h"
#include "quillon/server/server_calls.h"
#include "quillon/cache/project_folders.h"
#include "quillon/base/globals.h"
#include "quillon/base/view_settings.h"
#include "quillon/base/worker_reports.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {


// OLE dates count days from 30 December 1899, and 25569 is 1 January 1970. Half a day after that,
// 43200 seconds, gives 25569.5.
double dNowUtcOleDate() { return static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0; }


}  // namespace

CDocumAction::CDocumAction() = default;
CDocumAction::CDocumAction(const CDocum& record) : CDocum(record) {}

// An owned cache stays with its source, as two actions cannot own it and a plain pointer would
// dangle once the source releases it. The copy then has no cache until AttachCache runs; a pointer
// to the shared cache is copied as it is.
CDocumAction::CDocumAction(const CDocumAction& other)
    : CDocum(other),
      muSteps(other.muSteps),
      miActionValue(other.miActionValue),
      msCacheFolder(other.msCacheFolder),
      mpCache(other.mpOwnedCache ? nullptr : other.mpCache),
      mpszProgram(other.mpszProgram),
      moFailed(other.moFailed),
      miPreviousFileID(other.miPreviousFileID),
      miPreviousCheckOutUser(other.miPreviousCheckOutUser),
      mpList(other.mpList),
      mpActionList(other.mpActionList) {}

CDocumAction& CDocumAction::operator=(const CDocumAction& other) {
  // Must come before ReleaseCache, which would otherwise drop the cache of the very object being
  // copied.
  if (this == &other) return *this;
  ReleaseCache();
  CDocum::operator=(other);
  muSteps = other.muSteps;
  miActionValue = other.miActionValue;
  msCacheFolder = other.msCacheFolder;
  mpCache = other.mpOwnedCache ? nullptr : other.mpCache;
  mpszProgram = other.mpszProgram;
  moFailed = other.moFailed;
  miPreviousFileID = other.miPreviousFileID;
  miPreviousCheckOutUser = other.miPreviousCheckOutUser;
  mpList = other.mpList;
  mpActionList = other.mpActionList;
  return *this;
}

CDocumAction::~CDocumAction() { ReleaseCache(); }

bool CDocumAction::oIsPathComponent(const std::wstring& name) { return oIsCacheFileName(name); }

// An empty result means that there is no path. A missing project folder or a file name that is not
// a valid cache file name gives one, before any path is built from it.
std::wstring CDocumAction::sGetCachePath(eCacheCopy copy, const std::wstring& projectFolder) const {
  if (projectFolder.empty() || !oIsCacheFileName(msFileName)) return {};
  const auto id = static_cast<DWORD>(miFileID);
  const std::wstring sub = moIsDocument ? L"Docs" : L"Imgs";
  switch (copy) {
    case eCacheCopy::kName: return cache::sInFolder(projectFolder, msFileName);
    case eCacheCopy::kVersion: return cache::sVersionPath(projectFolder, sub, msFileName, id);
    case eCacheCopy::kRead:
      // A read copy of a document keeps its plain name in a folder of its own for each file id. A
      // graphic uses the same path as its kVersion copy.
      return moIsDocument ? cache::sInFolder(cache::sReadFolder(projectFolder, id), msFileName)
                          : cache::sVersionPath(projectFolder, sub, msFileName, id);
    case eCacheCopy::kWorking: {
      const std::wstring folder = cache::sLangFolder(projectFolder, static_cast<DWORD>(miLanguage));
      return folder.empty() ? std::wstring() : cache::sInFolder(folder, msFileName);
    }
    default: return {};
  }
}

// The cache must be attached before the steps run; if the project's folder cannot be set, none of
// them is started.
bool CDocumAction::Execute(std::uint32_t steps) {
  muSteps = steps;
  if (!SetCacheFolder()) {
    moFailed = true;
    return false;
  }
  return Perform();
}

// The bits in muSteps are a plan that changes as it runs: each step may set or clear bits tested
// further down, so the order of the blocks matters. If a check-out works but the fetch fails,
// kStepOpen is cleared and kStepUndoCheckOut set; a successful undo then normally adds the refresh
// and the row update.
bool CDocumAction::Perform() {
  if (muSteps & kStepCheckOut) {
    if (!oCheckOutStep()) {
      moFailed = true;
      // Without the check-out there is nothing to fetch, open or undo, so only saving the cache
      // remains.
      muSteps = 0;
    }
  }
  if (muSteps & kStepFetch) {
    if (oFetch((muSteps & kStepMakeRoom) != 0)) {
      if (muSteps & kStepCheckOut) muSteps |= kStepRefresh | kStepUpdateRow;
    } else {
      muSteps &= ~kStepOpen;
      moFailed = true;
      // Only a check-out made in this run is taken back; a document checked out earlier keeps its
      // state.
      if (muSteps & kStepCheckOut) muSteps |= kStepUndoCheckOut;
    }
  }
  if (muSteps & kStepOpen) {
    // The check-out may have changed the file id, so the record is brought up to date before
    // editing starts. If that works, the later refresh is dropped; if not, its bit stays and it is
    // tried again below.
    if ((muSteps & kStepOpenForEdit) && oRefresh(false, false)) muSteps &= ~kStepRefresh;
    if (!oOpenStep()) {
      moFailed = true;
      if (muSteps & kStepCheckOut) muSteps |= kStepUndoCheckOut | kStepReleaseEntry;
    }
  }
  if (muSteps & kStepUndoCheckOut) {
    if (oUndoCheckOutStep()) {
      if (!oIsCheckedOutSearch()) muSteps |= kStepRefresh | kStepUpdateRow;
    } else {
      // The document is still checked out on the server, so the cache entry must not be released.
      muSteps &= ~kStepReleaseEntry;
      moFailed = true;
    }
  }
  if (muSteps & kStepReleaseEntry) ReleaseCacheEntry();
  if (muSteps & kStepRefresh) {
    // Without a fresh record the row keeps what it shows.
    if (!oRefresh((muSteps & kStepRefreshForce) != 0, (muSteps & kStepRefreshLatest) != 0)) muSteps &= ~kStepUpdateRow;
  }
  if (muSteps & kStepUpdateRow) UpdateListRow();
  if (mpCache != nullptr) {
    auto lock = mpCache->Guard();
    mpCache->oSave();
  }
  return !moFailed;
}

bool CDocumAction::SetCacheFolder() {
  if (miProjectID == rSession().miProjectId) {
    msCacheFolder = sGetProjectFolder();
  } else {
    // For another project the name becomes a folder name, so it must be a single path component.
    // The session's own project takes its known folder instead.
    if (!oIsPathComponent(msProject)) {
      ReportToFrame(kReportErrorLine, sOperationText(kMsgUnsafeName, msProject));
      return false;
    }
    msCacheFolder = sGetBaseFolderPath(msProject);
  }
  AttachCache();
  return true;
}

// Saves and drops a cache attached earlier, so it can be called again. Only files of another
// project get a private cache, loaded here and owned by this action.
void CDocumAction::AttachCache() {
  ReleaseCache();
  if (miProjectID == rSession().miProjectId) {
    mpCache = &gLocalCache;
    return;
  }
  mpOwnedCache = std::make_unique<CLocalCache>();
  mpOwnedCache->SetProjectName(msProject);
  mpOwnedCache->SetRootPath(rsCacheRoot());
  mpOwnedCache->SetSizeLimit(uGetCacheSizeLimit());
  mpOwnedCache->oLoad();
  mpCache = mpOwnedCache.get();
}

void CDocumAction::ReleaseCache() {
  if (mpCache != nullptr) {
    // The inner block matters: the lock must end before reset destroys the cache it belongs to.
    auto lock = mpCache->Guard();
    mpCache->oSave();
  }
  mpOwnedCache.reset();
  mpCache = nullptr;
}

void CDocumAction::UpdateListRow() {
  if (mpList != nullptr || mpActionList != nullptr) ReportToFrame(kReportListRow, this);
}

// Setting the same id changes nothing, so the remembered previous id survives. Going from 70 to 71
// stores 70, which tells oRefresh that the record is out of date.
void CDocumAction::SetFileID(std::int32_t id) {
  if (id == miFileID) return;
  miPreviousFileID = miFileID;
  miFileID = id;
  msStoragePath.clear();
}

void CDocumAction::Init(const std::wstring& name, bool bDocument, std::int32_t originalId, std::int32_t fileId,
                        std::int32_t language) {
  msFileName = name;
  moIsDocument = bDocument;
  miOriginalID = originalId;
  miFileID = fileId;
  miLanguage = language;
  miProjectID = rSession().miProjectId;
  msStoragePath.clear();
}

// --- Steps -------------------------------------------------------------------

bool CDocumAction::oCheckOutStep() {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  if (!oDocumentAction(5, result)) {
    // A refused check-out can still mean that the row changed on the server, so it is read anew
    // and shown before the failure is returned.
    if ((result.miNumber2 & kDocResultRowChanged) && oRefresh(true, false)) UpdateListRow();
    return false;
  }
  miCheckedOut = -1;
  miCheckOutUser = rSession().miUserId;
  mdCheckOutDate = dNowUtcOleDate();
  // The row's User column names the holder at once, as a refill would.
  wchar_t* name = nullptr;
  if (oRpcGetUserName(rSession(), rSession().miUserId, name)) msUser = msEditor = rpcmain::sTextOf(name);
  // Runs whether or not the call worked; the pointer starts as null.
  RpcFreeValue(name);
  SetFileID(result.miNumber1);
  return true;
}

// Fetches the file and, for a document, the graphics it refers to. Exceptions end here as an error
// line and false, so Perform can run its compensating steps.
bool CDocumAction::oFetch(bool bMakeRoom) {
  if (mpCache == nullptr) return false;
  try {
    FileItems own, graphics;
    auto item = std::make_unique<SFileItem>();
    item->msServerPath = rsGetStoragePath();
    item->msName = msFileName;
    item->miSize = miSize;
    item->miFileId = miFileID;
    item->miLanguage = miLanguage;
    own.push_back(std::move(item));
    if (moIsDocument) {
      SSessionContext session = rSession();
      // References are looked up in the document's own project, which may differ from the
      // session's, so a copy of the session is changed.
      session.miProjectId = miProjectID;
      SFileRefList* refs = nullptr;
      DeleteRpcFileRefs freeRefs(refs);
      if (!oRpcGetFileRefs(session, miFileID, refs)) return false;
      if (refs != nullptr)
        for (std::int32_t i = 0; i < refs->miCount; ++i) graphics.push_back(std::make_unique<SFileItem>(refs->pItems()[i]));
    }
    // Held from preparing the entries to the last fetch, so the entries counted here stay those
    // that are fetched.
    auto lock = mpCache->Guard();
    const DWORD state = (muSteps & kStepCheckOut) ? 3 : 1;
    DWORD spare = 0;
    const std::uint64_t bytes =
        mpCache->iPrepareEntries(moIsDocument, own, state, spare) + mpCache->iPrepareEntries(false, graphics, 0, spare);
    // Asks for twice the prepared bytes: 10 MB to fetch needs room for 20 MB.
    if (bMakeRoom && !mpCache->oMakeRoom(2 * bytes, spare)) return false;
    // The graphics come first, and the document itself is fetched only if they all arrived.
    return mpCache->oFetchFiles(false, graphics, 0, false) && mpCache->oFetchFiles(moIsDocument, own, state, false);
  } catch (const CVXExceptionW& failure) {
    ReportToFrame(kReportErrorLine, failure.sGetMsg(static_cast<DWORD>(rSession().miLanguage)));
  } catch (...) {
    ReportToFrame(kReportErrorLine, sOperationText(quillon_msg::kGeneralErrorModule, kOperationsModule));
  }
  return false;
}

bool CDocumAction::oUndoCheckOutStep() {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  if (!oDocumentAction(6, result)) return false;
  // Kept before the field is cleared, because ReleaseCacheEntry decides by the former holder.
  if (miCheckOutUser != 0) miPreviousCheckOutUser = miCheckOutUser;
  miCheckedOut = miCheckOutUser = 0;
  muCheckOutFlags = 0;
  msUser.clear();  // nobody holds it now
  msEditor.clear();
  if (mpActionList != nullptr && !oIsCheckedOutSearch()) mpActionList->rUpdates().AddBits(list_update::kRowState);
  SetFileID(result.miNumber1);
  return true;
}

void CDocumAction::ReleaseCacheEntry() {
  if (mpCache == nullptr) return;
  // The entry is released only if the former holder is this session's user or none was recorded
  // (-1). After undoing another user's check-out, the local entry stays.
  if (miPreviousCheckOutUser != -1 && miPreviousCheckOutUser != rSession().miUserId) return;
  auto lock = mpCache->Guard();
  // The added bit keeps a document and a graphic with the same file id apart in the cache.
  mpCache->oApplyToKey(static_cast<DWORD>(miFileID) | (moIsDocument ? kCacheKeyDocument : 0u), 4);
}

bool CDocumAction::oRefresh(bool bForce, bool bLatest) {
  // If the id has not changed, the record counts as current and no query is sent; bForce skips
  // this shortcut.
  if (!bForce && miPreviousFileID == -1) return true;
  SDocListQuery query{};
  InitDocListQuery(query);
  query.miListKind = 7;
  query.miOwnerId = miFileID;
  query.mbDocuments = moIsDocument;
  // The options add up: the latest version from another project gives 0x10 | 0x2 | 0x4 = 0x16.
  query.miOptions = 0x10 | (miProjectID != rSession().miProjectId ? 0x2 : 0) | (bLatest ? 0x4 : 0);
  SSessionContext session = rSession();
  session.miProjectId = miProjectID;
  SDocListResult result{};
  DeleteRpcDocListResult free(result);
  if (!oRpcGetDocList(session, query, result)) return false;
  // The query names one file, so any other number of records is a failure and leaves the object
  // untouched.
  if (result.mpFiles == nullptr || result.mpFiles->miCount != 1) return false;
  const SFileStatus& record = result.mpFiles->pItems()[0];
  // Has to run before Assign, which overwrites miFileID and would lose the old id that SetFileID
  // remembers.
  if (bLatest) SetFileID(record.miFileId);
  const std::int32_t previous = miPreviousFileID;
  Assign(record);
  miPreviousFileID = previous;
  return true;
}
