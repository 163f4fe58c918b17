// Delete, deactivate and reactivate of the rows of a document-list action,
// with the second pass over the graphics only the deleted documents used.
#include <map>
#include <utility>

#include "fenestra/wnd.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/file_calls.h"
#include "quillon/operations/toc_reloads.h"
#include "rpcmain/free.h"

namespace {

// miDocID holds the file id of the referenced graphic, not its original id, which is part of the
// map key. Both are needed later to build the action that removes it.
struct SCandidate {
  std::int32_t miDocID;
  std::wstring msName;
};
// By (original id, language); the first insertion of a pair wins.
using CandidateMap = std::map<std::pair<std::int32_t, std::int32_t>, SCandidate>;

// Appends copies, so the names outlive the server result they came from, and one vector can gather
// those of several rows. A result without texts adds nothing, and null entries are skipped.
void CollectNames(const SDocActionResult& result, std::vector<std::wstring>& names) {
  if (result.mpTexts == nullptr) return;
  for (std::int32_t i = 0; i < result.mpTexts->miCount; ++i)
    if (const wchar_t* name = result.mpTexts->pItems()[i]) names.emplace_back(name);
}

// Looks the answer up with find, so a question that was never asked counts as not cancelled and
// leaves no entry behind in the map.
bool oCancelledAtLabels(const std::map<int, int>& answers) {
  const auto found = answers.find(static_cast<int>(kMsgLabelsQuestion));
  return found != answers.end() && found->second == IDCANCEL;
}

// Deletes or deactivates one row; the list drops it and refills when the
// server names further files. False when the user cancelled at 37062.
bool oRemoveRow(CDocumAction& row, std::int32_t mode, IDocActionList* list, std::map<int, int>& answers,
                std::vector<std::wstring>& names) {
  SDocActionResult result{};
  DeleteRpcDocActionResult free(result);
  // A row that fails for any other reason still returns true, so the caller goes on with the next
  // row; only a cancel at the labels question ends the whole loop. The list keeps the row in both
  // cases.
  if (!row.oRemove(mode, answers, result)) return !oCancelledAtLabels(answers);
  if (list != nullptr) list->RemoveRow(row);
  if (result.mpTexts != nullptr) {
    CollectNames(result, names);
    if (list != nullptr) list->rUpdates().AddBits(list_update::kRefill);
  }
  return true;
}

// Puts the separator before each name once some text exists: "a" and "b" give "a, b", one name
// stands alone and no names give an empty text.
std::wstring sJoined(const std::vector<std::wstring>& names) {
  std::wstring text;
  for (const std::wstring& name : names) text += (text.empty() ? L"" : L", ") + name;
  return text;
}

void ShowInformation(DWORD id, const std::wstring& p1) {
  iAskFromWorker(ask_kind::kOk, ask_kind::kInformation, MsgId{id}, p1, L"", L"", L"");
}

// Advances the progress bar by one step per row, which Remove includes in its step count. A failed
// call adds no candidates for this row and does not stop the removal.
void CollectCandidates(const CDocumAction& row, CandidateMap& candidates) {
  ReportToFrame(kReportNextStep, nullptr);
  SFileRefList* refs = nullptr;
  DeleteRpcFileRefs free(refs);
  if (!oRpcGetFileRefs(rSession(), row.miFileID, refs) || refs == nullptr) return;
  for (std::int32_t i = 0; i < refs->miCount; ++i) {
    const SFileRef& ref = refs->pItems()[i];
    // emplace leaves an existing key alone, so a graphic used by several of the documents is
    // offered once, with the file id and name first seen.
    candidates.emplace(std::make_pair(ref.miNumber, ref.miLanguage),
                       SCandidate{ref.miFileId, ref.mpwName != nullptr ? ref.mpwName : L""});
  }
}

// Drops the candidates the server still sees referenced elsewhere; a failed
// call drops them all.
void KeepUnreferenced(std::int32_t mode, CandidateMap& candidates) {
  for (auto it = candidates.begin(); it != candidates.end();) {
    bool referenced = false;
    if (!oRpcDeactivateFile(rSession(), SFileLangKey{mode != 0, it->first.first, it->first.second}, referenced)) {
      candidates.clear();
      return;
    }
    // Erasing invalidates the iterator, so the loop continues from the one erase returns. This is
    // why the for statement has no increment of its own.
    it = referenced ? candidates.erase(it) : std::next(it);
  }
}

}  // namespace

// Mode 0 deletes and any other value deactivates. The graphics are collected before the rows are
// removed and checked against the server afterwards, so references from the removed documents no
// longer hold them back. After a cancel part of the way through, graphics still used by the
// remaining documents drop out in that check.
void CThreadDocListAction::Remove(std::int32_t mode) {
  // The null test keeps a missing list from matching a missing main list. Only removal from the
  // main document list looks for leftover graphics.
  const bool mainDocuments = mpList != nullptr && mpList == mpMainDocuments;
  const bool documents = mpList == nullptr || mpList->iGetListKind() != eDocListGraphics;
  const DWORD title = mode == 0 ? 39071 : 39070;
  // Row reactions stay off while rows vanish one by one and are switched on again in the last
  // line, so a return added in between would have to restore them.
  if (mpList != nullptr) mpList->SetRowReactions(false);
  OpenLogProgress(title, false);
  // Main documents take two steps each, one to collect graphics and one to remove: 5 rows give 10
  // steps there and 5 in another list.
  ReportStepCount(mainDocuments ? 2 * mvRows.size() : mvRows.size());
  ReportToFrame(kReportRestartBar, nullptr);
  ReportToFrame(kReportMainText, sOperationText(mode == 0 ? (documents ? quillon_msg::kDeletingDocument : 50494) : (documents ? quillon_msg::kDeactivatingDocument : 50492)));
  CandidateMap candidates;
  if (mainDocuments)
    for (const CDocumAction& row : mvRows) CollectCandidates(row, candidates);
  // One map serves all rows of the pass, so answers recorded for one row are at hand for the next
  // ones.
  std::map<int, int> answers;
  std::vector<std::wstring> names;
  for (CDocumAction& row : mvRows) {
    ReportToFrame(kReportNextStep, row.msFileName);
    row.mpActionList = mpList;
    // A cancel leaves only this loop. The graphics check, the cache save and the list updates
    // still follow for the rows already removed.
    if (!oRemoveRow(row, mode, mpList, answers, names)) break;
  }
  if (!candidates.empty()) KeepUnreferenced(mode, candidates);
  ReportToFrame(kReportCloseProgress, nullptr);
  // With no candidates left the question is not asked. The progress window is closed before it and
  // opened anew for the second pass.
  if (!candidates.empty() &&
      iAskFromWorker(ask_kind::kYesNo, 0, mode == 0 ? quillon_msg::kShallThoseGraphicsDeletedReferenced : quillon_msg::kShallThoseGraphicsDeactivatedReferenced, L"", L"", L"", L"") == IDYES) {
    if (mpMainGraphics != nullptr) mpMainGraphics->SetRowReactions(false);
    OpenLogProgress(title, false);
    ReportStepCount(candidates.size());
    ReportToFrame(kReportRestartBar, nullptr);
    ReportToFrame(kReportMainText, sOperationText(mode == 0 ? quillon_msg::kDeletingGraphic : quillon_msg::kDeactivatingGraphic));
    // The graphics get fresh answers. A cancel left over from the documents would make the first
    // graphic that fails look like a cancel and end this pass.
    answers.clear();
    for (const auto& [key, candidate] : candidates) {
      ReportToFrame(kReportNextStep, candidate.msName);
      CDocumAction graphic;
      // The key holds original id and language, and the candidate holds the file id. Init also
      // sets the session's project, as the graphics have no list row to take it from.
      graphic.Init(candidate.msName, false, key.first, candidate.miDocID, key.second);
      if (!oRemoveRow(graphic, mode, mpMainGraphics, answers, names)) break;
    }
    ReportToFrame(kReportCloseProgress, nullptr);
    ReportListUpdates(mpMainGraphics);
    if (mpMainGraphics != nullptr) mpMainGraphics->SetRowReactions(true);
  }
  {
    // The inner block ends the lock right after the save, so the cache is not held during the list
    // updates and the message below.
    auto lock = gLocalCache.Guard();
    gLocalCache.oSave();
  }
  ReportListUpdates(mpList);
  if (documents) ReloadShownTocAgain();
  if (!names.empty()) ShowInformation(mode == 0 ? quillon_msg::kFollowingFilesDeletedLikewise : quillon_msg::kFollowingFilesDeactivatedLikewise, sJoined(names));
  if (mpList != nullptr) mpList->SetRowReactions(true);
}

// Rows come from the list the action was started on, but the reactivated files are to be selected
// in the main list of their type. A missing source list counts as documents.
void CThreadDocListAction::ReactivateRows() {
  const bool documents = mpList == nullptr || mpList->iGetListKind() != eDocListGraphics;
  IDocActionList* target = documents ? mpMainDocuments : mpMainGraphics;
  if (mpList != nullptr) mpList->SetRowReactions(false);
  // Drops ids left from earlier work, so that the selection holds only files reactivated in this
  // run.
  if (target != nullptr) target->rUpdates().ClearSelectIDs();
  ReportStepCount(mvRows.size());
  ReportToFrame(kReportRestartBar, nullptr);
  ReportToFrame(kReportMainText, sOperationText(documents ? quillon_msg::kReactivatingDocument : quillon_msg::kReactivatingGraphic));
  std::vector<std::wstring> names;
  for (CDocumAction& row : mvRows) {
    ReportToFrame(kReportNextStep, row.msFileName);
    row.mpActionList = mpList;
    SDocActionResult result{};
    DeleteRpcDocActionResult free(result);
    // A row that cannot be reactivated is skipped without ending the loop; it is neither selected
    // nor updated.
    if (!row.oReactivate(result)) continue;
    row.UpdateListRow();
    if (target != nullptr) {
      target->rUpdates().AddSelectID(row.miFileID);
      target->rUpdates().AddBits(list_update::uRefs(documents) | list_update::kRefillAll);
    }
    CollectNames(result, names);
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  if (!names.empty()) {
    ShowInformation(quillon_msg::kFollowingFilesReactivatedLikewise, sJoined(names));
    // Only needed when the server reactivated further files along with the rows.
    if (target != nullptr) target->rUpdates().AddBits(list_update::kGraphicFolderTree);
  }
  ReportListUpdates(mpList);
  if (documents) ReloadShownTocAgain();
  if (mpList != nullptr) mpList->SetRowReactions(true);
}
