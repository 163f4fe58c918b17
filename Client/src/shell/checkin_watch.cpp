#include "quillon/shell/checkin_watch.h"

#include <algorithm>
#include <set>

#include "fenestra/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/call_context.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/docum.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/shell/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/tools/link_resolution.h"
#include "rpcmain/free.h"

void CCheckInWatchList::Add(const SWatchedFile& file) {
  const bool known = std::any_of(mlstEntries.begin(), mlstEntries.end(), [&](const SCheckInWatch& entry) {
    return entry.mFile.miWatchKey == file.miWatchKey;
  });
  if (known) {
    oErrorMsg(quillon_msg::kSelectedFileAlreadyMonitoredCheck);
    return;
  }
  mlstEntries.push_back({file, rSession().miProjectId, rOpenProject().msName, {}});
}

void CCheckInWatchList::CheckCheckIns() {
  std::vector<int> keys;
  for (const SCheckInWatch& entry : mlstEntries) keys.push_back(entry.mFile.miWatchKey);
  SIntList* checkedIn = nullptr;
  if (!oRpcGetCheckedInByOthers(rSession(), pListOrNone(CRpcIntArray(keys).pList()), checkedIn)) return;
  DeleteRpcPlainList<std::int32_t> guard(checkedIn);
  std::set<int> found;
  if (checkedIn)
    found.insert(checkedIn->pItems(), checkedIn->pItems() + checkedIn->miCount);
  const auto it = std::find_if(mlstEntries.begin(), mlstEntries.end(),
                               [&](const SCheckInWatch& entry) { return found.contains(entry.mFile.miWatchKey); });
  if (it == mlstEntries.end()) return;
  BringToForeground(pFrameWindow() ? pFrameWindow()->pMainWindow() : nullptr);
  // The row is re-read from the server and updated in its main list.
  CDocumAction action;
  action.Init(it->mFile.msFileName, it->mFile.mbDocument, it->mFile.miFileId, it->mFile.miFileId, iDocLanguage());
  action.miFolderID = it->mFile.miFolderId;
  action.miProjectID = it->miProjectId;
  action.mpList = rGetListPanes().pMainList(it->mFile.mbDocument);
  if (action.oRefresh(true, false)) action.UpdateListRow();
  if (iErrorAsk(quillon_msg::kFileCheckedAnotherUserShould, it->mFile.msFileName) == IDYES) {
    it->mTarget = {static_cast<std::uint8_t>(action.moIsDocument ? 1 : 2), action.miFolderID, action.miFileID,
                   it->miProjectId, action.msFileName};
    SZeranLinkTarget target;
    target.mbDocument = action.moIsDocument;
    target.miLanguage = iDocLanguage();
    target.miFileId = action.miFileID;
    target.miFolderId = action.miFolderID;
    target.miProjectId = it->miProjectId;
    target.msProjectName = it->msProjectName;
    target.msFileName = action.msFileName;
    target.Show();
  }
  mlstEntries.erase(it);
}
