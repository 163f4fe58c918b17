// The one-call server document actions of a row and the open-document registry.
#include <algorithm>
#include <mutex>
#include <vector>

#include "fundel/machine.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/local_cache.h"
#include "quillon/cache/project_folders.h"
#include "quillon/operations/docum.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/file_calls.h"
#include "rpcmain/free.h"

// Turns a row into one request to the server and applies the answer to the row, its list and the
// local cache. MakeRequest fills the common fields; oDocumentAction sends them under the row's
// project, while oPlainAction and oListAction use the session as it is. The request borrows the
// row's text pointer, so the row has to outlive the call. The second half keeps the registry of
// open documents, plain pointers under one mutex, whose step bits can be read and changed from
// other threads.
SDocActionRequest CDocumAction::MakeRequest(std::int32_t type, std::int32_t first) const {
  SDocActionRequest request{};
  request.miNumber1 = type;
  request.miNumber2 = miFileID;
  request.miNumber3 = first;
  request.miNumber4 = miActionValue;
  request.mbFlag1 = mpActionList != nullptr && mpActionList->iGetListKind() == eDocListVersions;
  request.mbFlag2 = moIsDocument;
  request.mbFlag3 = oIsCheckedOutSearch() && type == 6;
  request.mpwText1 = const_cast<wchar_t*>(msFileName.c_str());
  return request;
}

bool CDocumAction::oDocumentAction(std::int32_t type, std::map<int, int>& answers, SDocActionResult& result) {
  SDocActionRequest request = MakeRequest(type, 0);
  // Both strings live outside the if because the request keeps bare pointers into them until the
  // call is done.
  std::wstring computer, cacheFolder;
  if (type == 5) {
    computer = sGetComputerNameW();
    cacheFolder = sGetProjectFolder();
    request.mpwText2 = computer.data();
    request.mpwText3 = cacheFolder.data();
  }
  SSessionContext session = rSession();
  session.miProjectId = miProjectID;
  if (!oRpcDocumentAction(session, request, answers, result)) return false;
  // After these two types the row goes on under the id the server returned, so later calls with
  // this row address that file.
  if (type == 5 || type == 6) SetFileID(result.miNumber1);
  return true;
}

bool CDocumAction::oDocumentAction(std::int32_t type, SDocActionResult& result) {
  std::map<int, int> answers;
  return oDocumentAction(type, answers, result);
}

bool CDocumAction::oPlainAction(const SDocActionRequest& request, SDocActionResult& result) {
  std::map<int, int> answers;
  return oRpcDocumentAction(rSession(), request, answers, result);
}

// The list is told an id to select in either case: the server's after success, the row's own after
// a failure. A row without a list just makes the call.
bool CDocumAction::oListAction(SDocActionRequest request) {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  const bool ok = oPlainAction(request, result);
  if (mpActionList != nullptr) {
    if (ok && (result.miNumber2 & kDocResultRefreshGraphicsTree))
      mpActionList->rUpdates().AddBits(list_update::kGraphicFolderTree);
    mpActionList->rUpdates().AddSelectID(ok ? result.miNumber1 : miFileID);
  }
  return ok;
}

bool CDocumAction::oChangeLanguage(std::int32_t language) {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  const bool ok = oPlainAction(MakeRequest(7, language), result);
  // The lock is taken after the server call, so the cache is not blocked during it, and covers the
  // new language and the saving together.
  auto lock = gLocalCache.Guard();
  if (ok) {
    miLanguage = language;
    gLocalCache.UpdateEntry(moIsDocument, static_cast<DWORD>(miFileID), static_cast<DWORD>(language));
    UpdateListRow();
  }
  gLocalCache.oSave();
  return ok;
}

bool CDocumAction::oSetQA(std::int32_t a, std::int32_t b) {
  SDocActionRequest request = MakeRequest(12, a);
  request.miNumber4 = b;
  return oListAction(request);
}

bool CDocumAction::oUpdateGraphicRefs(CListUpdates* mainDocuments) {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  const bool ok = oPlainAction(MakeRequest(14, 0), result);
  if (mainDocuments != nullptr) mainDocuments->AddSelectID(ok ? result.miNumber1 : miFileID);
  return ok;
}

bool CDocumAction::oSetIssueDate(double date) {
  SDocActionRequest request = MakeRequest(16, 0);
  request.mdTime = date;
  return oListAction(request);
}

bool CDocumAction::oSetProperty(const std::wstring& text, std::int32_t type) {
  SDocActionRequest request = MakeRequest(type, 0);
  request.mpwText4 = const_cast<wchar_t*>(text.c_str());
  return oListAction(request);
}

bool CDocumAction::oFillRefs() { return oListAction(MakeRequest(23, 0)); }

namespace {

bool oOneCallAction(CDocumAction& row, std::int32_t type) {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  return row.oDocumentAction(type, result);
}

}  // namespace

bool CDocumAction::oReactivate(SDocActionResult& result) { return oDocumentAction(2, result); }
bool CDocumAction::oUpdateSlaves() { return oOneCallAction(*this, 8); }
bool CDocumAction::oStack() { return oOneCallAction(*this, 10); }
bool CDocumAction::oUnstack() { return oOneCallAction(*this, 11); }

bool CDocumAction::oCreateNextIssue() {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  const bool ok = oDocumentAction(9, result);
  if (mpActionList != nullptr) mpActionList->rUpdates().AddSelectID(ok ? result.miNumber1 : miFileID);
  return ok;
}

bool CDocumAction::oSetStatusBits(std::uint32_t value) {
  // MakeRequest reads the value from the member, so it has to be stored before the action starts;
  // it stays in the row afterwards.
  miActionValue = static_cast<std::int32_t>(value);
  return oOneCallAction(*this, 17);
}

bool CDocumAction::oRemove(std::int32_t mode, std::map<int, int>& answers, SDocActionResult& result) {
  return oDocumentAction(mode, answers, result);
}

// --- Open documents ----------------------------------------------------------

namespace {

std::mutex gOpenMutex;
std::vector<CDocumAction*> gvOpen;

}  // namespace

void RegisterOpenDocument(CDocumAction* document) {
  std::lock_guard lock(gOpenMutex);
  gvOpen.push_back(document);
}

void UnregisterOpenDocument(CDocumAction* document) {
  std::lock_guard lock(gOpenMutex);
  std::erase(gvOpen, document);
}

// The mutex is not recursive: a caller holding this lock must not call the functions here that
// take it themselves, such as oIsOpenForEdit or ClearOpenEditMark.
std::unique_lock<std::mutex> LockOpenDocuments() { return std::unique_lock(gOpenMutex); }

// The parameter makes the caller show a lock; the reference may be used as long as that lock is
// held.
const std::vector<CDocumAction*>& rvOpenDocuments(const std::unique_lock<std::mutex>&) { return gvOpen; }

bool AnyDocumentOpen() {
  std::lock_guard lock(gOpenMutex);
  return !gvOpen.empty();
}

bool AnyDocumentOpenForEdit() {
  std::lock_guard lock(gOpenMutex);
  return std::any_of(gvOpen.begin(), gvOpen.end(), [](const CDocumAction* d) { return d->muSteps & kStepOpenForEdit; });
}

void ForgetOpenDocuments() {
  std::lock_guard lock(gOpenMutex);
  // The entries stay in the list until UnregisterOpenDocument takes them out. Abandon runs with
  // the mutex held, so it must not lock it again.
  for (CDocumAction* document : gvOpen) document->Abandon();
}

bool CDocumAction::oIsOpenForEdit() const {
  std::lock_guard lock(gOpenMutex);
  return std::any_of(gvOpen.begin(), gvOpen.end(), [this](const CDocumAction* d) {
    return (d->muSteps & kStepOpenForEdit) && d->miFileID == miFileID && d->moIsDocument == moIsDocument;
  });
}

// Clears the edit mark together with the two give-back steps in each open entry of the same file,
// matched by id and document flag. A worker still waiting for its program then finds no edit mark
// and skips the check-in question.
void CDocumAction::ClearOpenEditMark() const {
  std::lock_guard lock(gOpenMutex);
  for (CDocumAction* d : gvOpen)
    if ((d->muSteps & kStepOpenForEdit) && d->miFileID == miFileID && d->moIsDocument == moIsDocument)
      d->muSteps &= ~(kStepOpenForEdit | kStepUndoCheckOut | kStepReleaseEntry);
}
