// The document action's opening: the commands' Open and Edit, the open
// step that hands the file to an open-document worker, and the temporary
// versions and translation check-outs.
#include <filesystem>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/cache/local_cache.h"
#include "quillon/cache/project_folders.h"
#include "quillon/operations/docum.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/operations/thread_open_doc.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/server/file_transfer.h"
#include "rpcmain/free.h"

void CDocumAction::Open(bool bWorkingCopy) {
  CShellWaitCursor wait;
  const bool own = miCheckedOut != 0 && miCheckOutUser == rSession().miUserId;
  const std::uint32_t work = bWorkingCopy ? kStepOpenWorkingCopy : eDocActionSteps{};
  Execute(own ? (kStepOpen | work) : (kStepMakeRoom | kStepOpen | kStepFetch | work));
}

void CDocumAction::Edit() {
  CShellWaitCursor wait;
  Execute(kStepMakeRoom | kStepOpen | kStepFetch | kStepCheckOut | kStepOpenForEdit);
}

bool CDocumAction::oOpenStep() {
  return oStartOpenDocWorker(*this);
}

bool CDocumAction::oCheckInTempVersion() {
  SSessionContext session = rSession();
  session.miProjectId = miProjectID;
  return oRpcCheckInTempVersion(session, SFileKey{moIsDocument, miFileID}, miFolderID);
}

void CDocumAction::LoadTempVersion() {
  msCacheFolder = sGetProjectFolder();
  const std::wstring path = sGetCachePath(eCacheCopy::kWorking, msCacheFolder);
  if (path.empty()) {
    oErrorMsg(kMsgUnsafeName, msFileName);
    return;
  }
  try {
    CreatePathForFile(path);
  } catch (const CVXExceptionW& failure) {
    oErrorMsg(failure);
    return;
  }
  std::error_code ignored;
  if (oFileExist(path))
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
  oRpcDownloadFile(path.c_str(), rsGetStoragePath().c_str(), 0, false);
}

bool CDocumAction::oCheckOutForTranslation(bool flag, std::vector<int>& ids) {
  bool ok = false;
  {
    auto lock = gLocalCache.Guard();
    ok = gLocalCache.oCheckOwner(3);
  }
  if (ok) {
    SFileStatusList* files = nullptr;
    DeleteRpcFileStatusList free(files);
    const std::wstring folder = sGetProjectFolder();
    ok = oRpcCheckOutFiles(rSession(), flag, ids, sGetComputerNameW().c_str(), folder.c_str(), files);
    for (std::int32_t i = 0; ok && files != nullptr && i < files->miCount; ++i) {
      Assign(files->pItems()[i]);
      miProjectID = rSession().miProjectId;
      msCacheFolder = folder;
      AttachCache();
      muSteps = kStepCheckOut;
      if (!oFetch(true)) break;
    }
  }
  ids.clear();
  return ok;
}
