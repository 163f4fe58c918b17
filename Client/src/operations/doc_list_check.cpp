// Check-in, check-out, undo check-out and writing into the cache of the
// rows of a document-list action.
#include <map>

#include "fenestra/wnd.h"
#include "fundel/files.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/check_in.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/server_calls.h"
#include "rpcmain/free.h"

namespace {

// A file the server no longer has checked out: its entry goes and its row
// and copy come fresh from the server.
constexpr std::uint32_t kStepsNoLongerCheckedOut =
    kStepReleaseEntry | kStepRefresh | kStepRefreshForce | kStepRefreshLatest | kStepUpdateRow;
// A row checked out or back in, and its versions.
constexpr std::uint32_t uCheckOutChanges(bool documents) {
  return list_update::kRowState | list_update::uRefs(documents) | list_update::kVersions;
}

// The check-in transaction adds its bits to the list's updates.
class CCheckInListBits : public ICheckInListUpdates {
 public:
  explicit CCheckInListBits(CListUpdates* updates) : mpUpdates(updates) {}
  void AddPendingUpdates(DWORD bits) override {
    if (mpUpdates != nullptr) mpUpdates->AddBits(bits);
  }

 private:
  CListUpdates* mpUpdates;
};

// Whether the server still has the row's file, asked in the row's own
// project (a file of another project is not found in the open one).
bool oAskFileExists(const CDocumAction& row, bool& exists) {
  SSessionContext session = rSession();
  session.miProjectId = row.miProjectID;
  return oRpcFileExists(session, SFileKey{row.moIsDocument, row.miFileID}, exists);
}

bool oTranslationOfUser(const CDocumAction& row) {
  return row.miCheckOutUser == rSession().miUserId && (row.muCheckOutFlags & CDocum::kNoTempCheckIn);
}

}  // namespace

void CDocumAction::UndoCheckOut() {
  if (!oIsCheckedOutSearch()) {
    bool exists = false;
    if (!oAskFileExists(*this, exists)) return;
    if (!exists) {
      ReportToFrame(kReportWarningLine, sOperationText(quillon_msg::kFileNoLongerCheckedOut, msFileName));
      miCheckedOut = miCheckOutUser = 0;
      Execute(kStepsNoLongerCheckedOut);
      if (mpActionList != nullptr) mpActionList->rUpdates().AddBits(list_update::kVersions);
      ReportListUpdates(mpActionList);
      return;
    }
  }
  Execute(kStepUndoCheckOut | kStepReleaseEntry);
}

bool CDocumAction::oCheckIn(bool bSingle, SCheckInRequest& request, bool bTemporary, bool bTranslation,
                            bool bSeveral, const SOpenProject& project) {
  if (!SetCacheFolder()) return false;
  bool exists = false;
  if (!oAskFileExists(*this, exists)) return false;
  if (!exists) {
    ReportToFrame(kReportWarningLine, sOperationText(quillon_msg::kFileNoLongerCheckedOut, msFileName));
    miCheckedOut = miCheckOutUser = 0;
    muSteps = kStepsNoLongerCheckedOut;
    Perform();
    if (mpActionList != nullptr) mpActionList->rUpdates().AddBits(list_update::kVersions);
    ReportListUpdates(mpActionList);
    return true;
  }
  const std::wstring workingCopy = sGetCachePath(eCacheCopy::kWorking, msCacheFolder);
  if (workingCopy.empty()) {
    ReportToFrame(kReportErrorLine, sOperationText(kMsgUnsafeName, msFileName));
    return false;
  }
  if (!oFileExist(workingCopy)) {
    ReportToFrame(kReportErrorLine, sOperationText(quillon_msg::kFileNotFoundCannotChecked, msFileName));
    return false;
  }
  if (oIsOpenForEdit() && iAskFromWorker(ask_kind::kYesNo, 0, quillon_msg::kMaybeFileBeingEditedApplication, msFileName, L"", L"", L"") != IDYES) return false;
  SetCheckInFileRecord(request, bSingle && !moIsDocument, moIsDocument, miFolderID, miFileID, 0, bTemporary);
  const bool own = miProjectID == rSession().miProjectId;
  SetCheckInTarget(request, miProjectID, own ? &rOpenProject() : &project, &rUserRights());
  const std::int32_t result = iCheckInFile(request, msFileName, workingCopy, miLanguage, bTranslation, bSeveral, 0);
  if (result == kCheckInStopRun) gbCancelRequested = true;
  if (result != kCheckInDone) return false;
  muCheckOutFlags = (muCheckOutFlags & ~CDocum::kTempOnServer) | (bTemporary ? CDocum::kTempOnServer : 0);
  ClearOpenEditMark();
  if (!bTemporary) {
    ReleaseCacheEntry();
    // Number 1 of the end result holds its flags; number 2 the new id.
    if (request.mEndResult.miNumber2 != 0) SetFileID(request.mEndResult.miNumber2);
  }
  ApplyCheckInFlags(request);
  if (!oIsCheckedOutSearch()) {
    muSteps = kStepRefresh | kStepUpdateRow | (bTemporary ? kStepRefreshForce : eDocActionSteps{});
    Perform();
  }
  return true;
}

void CThreadDocListAction::CheckIn(bool bTemporary) {
  OpenLogProgress(0, true);
  ReportStepCount(mvRows.size());
  ReportToFrame(kReportRestartBar, nullptr);
  const bool documents = mpList == nullptr || mpList->iGetListKind() != eDocListGraphics;
  const bool search = mpList != nullptr && mpList->iGetListKind() == eDocListCheckedOut;
  std::int32_t common = mvRows.empty() ? -1 : mvRows.front().miProjectID;
  for (const CDocumAction& row : mvRows)
    if (row.miProjectID != common) common = -1;
  CListUpdates* updates = mpList != nullptr ? &mpList->rUpdates() : nullptr;
  CCheckInListBits listBits(updates);
  SCheckInRequest request;
  InitCheckInRequest(request);
  request.mpListToUpdate = &listBits;
  request.mbMoreFilesFollow = mvRows.size() > 1 && common != -1;
  std::map<std::int32_t, SOpenProject> projects;
  for (CDocumAction& row : mvRows) {
    row.mpActionList = mpList;
    if (common == -1) ResetCheckInMetaFields(request);
    const bool translation = oTranslationOfUser(row);
    const SOpenProject* project = &rOpenProject();
    if (row.miProjectID != rSession().miProjectId) {
      auto found = projects.find(row.miProjectID);
      if (found == projects.end()) {
        SSessionContext session = rSession();
        session.miProjectId = row.miProjectID;
        SOpenProject record;
        record.msName = row.msProject;
        if (!oRpcGetProjectFlags(session, record.miFlags) ||
            !oRpcGetProjectState(session, record.miOptions1, record.miOptions2))
          continue;
        found = projects.emplace(row.miProjectID, record).first;
      }
      project = &found->second;
    }
    if (row.oCheckIn(mvRows.size() == 1, request, bTemporary, translation, mvRows.size() > 1, *project) &&
        updates != nullptr) {
      using namespace list_update;
      updates->AddBits(kRowState | uRefs(documents) | (bTemporary ? kVersions : 0));
      if (translation) updates->AddBits(uFolderTree(documents));
      const bool own = row.miProjectID == rSession().miProjectId;
      if (search) updates->AddBits(kRefill | (own ? uVersionsAndTree(documents) : 0));
    }
    if (oReportCancelled()) break;
  }
  FreeCheckInRequest(request);
  ReportToFrame(kReportCloseProgress, nullptr);
  ReportListUpdates(mpList);
}

void CThreadDocListAction::CheckOutRows() {
  OpenLogProgress(quillon_msg::kCheckOut, true);
  ReportToFrame(kReportRestartBar, nullptr);
  const bool documents = mpList == nullptr || mpList->iGetListKind() != eDocListGraphics;
  CollectFileIDs();
  SFileRefList* docRefs = nullptr;
  SFileRefList* imgRefs = nullptr;
  SIdIntListList* idLists = nullptr;
  bool reserved = oRpcGetExportRefs(rSession(), documents, 0, mviFileIDs, docRefs, imgRefs, idLists);
  if (reserved) {
    SFileSet set(docRefs, imgRefs, idLists);
    RpcFreeValue(docRefs);
    RpcFreeValue(imgRefs);
    RpcFreeValue(idLists);
    auto lock = gLocalCache.Guard();
    reserved = gLocalCache.oReserveSpace(set, 2);
  }
  if (reserved) {
    ReportStepCount(mvRows.size());
    ReportToFrame(kReportMainText, sOperationText(documents ? quillon_msg::kCheckingOutDocument : quillon_msg::kCheckingOutGraphic));
    for (CDocumAction& row : mvRows) {
      ReportToFrame(kReportNextStep, row.msFileName);
      if (!CDocumAction::oIsPathComponent(row.msFileName) ||
          (!documents && row.msFileName.find(L"..\\") != std::wstring::npos)) {
        ReportToFrame(kReportErrorLine, sOperationText(kMsgUnsafeName, row.msFileName));
        continue;
      }
      row.mpActionList = mpList;
      row.CheckOut(false);
      if (!row.moFailed && mpList != nullptr) mpList->rUpdates().AddBits(uCheckOutChanges(documents));
      if (oReportCancelled()) break;
    }
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  ReportListUpdates(mpList);
}

void CThreadDocListAction::UndoCheckOutRows() {
  OpenLogProgress(quillon_msg::kUndoCheckout50824, true);
  ReportStepCount(mvRows.size());
  ReportToFrame(kReportRestartBar, nullptr);
  const bool documents = mpList == nullptr || mpList->iGetListKind() != eDocListGraphics;
  const bool search = mpList != nullptr && mpList->iGetListKind() == eDocListCheckedOut;
  ReportToFrame(kReportMainText, sOperationText(documents ? quillon_msg::kUndoCheckoutDocument : quillon_msg::kUndoCheckoutGraphic));
  for (CDocumAction& row : mvRows) {
    ReportToFrame(kReportNextStep, row.msFileName);
    row.mpActionList = mpList;
    const bool translation = oTranslationOfUser(row);
    row.UndoCheckOut();
    if (mpList != nullptr) {
      using namespace list_update;
      CListUpdates& updates = mpList->rUpdates();
      updates.AddBits(uCheckOutChanges(documents) | (translation ? uFolderTree(documents) : 0));
      if (search) updates.AddBits(kRefill | (translation ? uVersionsAndTree(documents) : 0));
    }
    if (oReportCancelled()) break;
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  ReportListUpdates(mpList);
}

void CThreadDocListAction::WriteCache() {
  ReportToFrame(kReportRestartBar, nullptr);
  CollectFileIDs();
  const bool documents = mpList == nullptr || mpList->iGetListKind() != eDocListGraphics;
  SFileRefList* docRefs = nullptr;
  SFileRefList* imgRefs = nullptr;
  SIdIntListList* idLists = nullptr;
  if (oRpcGetExportRefs(rSession(), documents, 1, mviFileIDs, docRefs, imgRefs, idLists)) {
    SFileSet set(docRefs, imgRefs, idLists);
    RpcFreeValue(docRefs);
    RpcFreeValue(imgRefs);
    RpcFreeValue(idLists);
    ReportStepCount(set.mvDocuments.size() + set.mvGraphics.size());
    ReportToFrame(kReportMainText, sOperationText(quillon_msg::kUpdateFile));
    {
      auto lock = gLocalCache.Guard();
      gLocalCache.oReserveFileSet(set, 2);
    }
    oReportCancelled();
  }
  ReportToFrame(kReportCloseProgress, nullptr);
}
