// The command table of the document lists and the keys the lists handle
// themselves, and the dispatch that checks a row's conditions.
#include <algorithm>

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/operations/thread_doc_list_action.h"

namespace {

using LC = CDocumListCmd;
using Cmd = eCommand;
// A key that runs its operation itself.
constexpr eCommand kNoCommand{0};

// The table stores one function type, taking the command object and the id. Each instance of this
// template wraps one method without arguments in that type and drops the id.
template <void (LC::*F)()>
void Op(LC& cmd, std::uint32_t) {
  (cmd.*F)();
}
// As above for methods with a bool, which is fixed at compile time. That is how one method serves
// two rows: CheckIn runs with false for kCheckIn and with true for kTempCheckIn.
template <void (LC::*F)(bool), bool kArg>
void OpB(LC& cmd, std::uint32_t) {
  (cmd.*F)(kArg);
}
// Passes the id on, for the program ranges at the end of the table, where the id tells which
// program was picked.
template <void (LC::*F)(std::uint32_t)>
void OpId(LC& cmd, std::uint32_t id) {
  (cmd.*F)(id);
}
// Read With and Edit With themselves come with 0: the program dialog.
template <void (LC::*F)(std::uint32_t)>
void OpDialog(LC& cmd, std::uint32_t) {
  (cmd.*F)(0);
}
// These two need functions of their own because ChangeTextProperty takes several arguments, which
// the templates above do not cover.
void ChangeRemarks(LC& cmd, std::uint32_t) { cmd.ChangeTextProperty(kActionRemarks, 50893, 50892, 180); }
void ChangeRfu(LC& cmd, std::uint32_t) { cmd.ChangeTextProperty(kActionRfu, 50725, 50724, 179); }

constexpr std::uint32_t kAll = kAllListKinds;
constexpr eViewFlag kNoFlag = kNoViewFlag;
using V = eViewFlag;

// Each row holds the first and last id, the operation, the admitted list kinds, the view flag that
// must be set and whether the TOC is saved first. Most rows cover a single id, so first and last
// are equal. The row for referenced graphics and referencing documents maps both ids to
// MarkReferenced, which finds the direction from the list itself. Ranges must not overlap, since
// the search takes the first row that fits.
const std::vector<SDocListCommand> kCommands = {
    {Cmd::kDocChecks, Cmd::kDocChecks, Op<&LC::Checks>, kAll, kNoFlag, false},
    {Cmd::kCheckIn, Cmd::kCheckIn, OpB<&LC::CheckIn, false>, kAll, kNoFlag, false},
    {Cmd::kTempCheckIn, Cmd::kTempCheckIn, OpB<&LC::CheckIn, true>, kAll, kNoFlag, false},
    {Cmd::kCheckInTempServerVersion, Cmd::kCheckInTempServerVersion, Op<&LC::CheckInTempServerVersion>, kAll, kNoFlag,
     false},
    {Cmd::kLoadTemporaryVersion, Cmd::kLoadTemporaryVersion, Op<&LC::LoadTemporaryVersion>, kAll, kNoFlag, false},
    {Cmd::kCheckOut, Cmd::kCheckOut, Op<&LC::CheckOut>, kAll, kNoFlag, false},
    {Cmd::kCompareFileVersions, Cmd::kCompareFileVersions, Op<&LC::CompareVersions>, kAll, kNoFlag, false},
    {Cmd::kCopyFilenameToClipboard, Cmd::kCopyFilenameToClipboard, Op<&LC::CopyFileNames>, kAll, kNoFlag, false},
    {Cmd::kDeleteAsked, Cmd::kDeleteAsked, Op<&LC::DeleteAsked>, kAll, V::kDelete, true},
    {Cmd::kDelete, Cmd::kDelete, OpB<&LC::Delete, false>, kAll, V::kDelete, true},
    {Cmd::kWriteDMRL, Cmd::kWriteDMRL, Op<&LC::WriteDMRL>, kAll, kNoFlag, false},
    {Cmd::kMissingReferencedDataModules, Cmd::kMissingReferencedDataModules, Op<&LC::MissingReferencedDMs>, kAll,
     kNoFlag, false},
    {Cmd::kUpdateReferencedGraphics, Cmd::kUpdateReferencedGraphics, Op<&LC::UpdateReferencedGraphics>, kAll, kNoFlag,
     false},
    {Cmd::kEdit, Cmd::kEdit, OpB<&LC::Edit, false>, kAll, kNoFlag, false},
    {Cmd::kEditWith, Cmd::kEditWith, OpDialog<&LC::EditWith>, kAll, kNoFlag, false},
    {Cmd::kCreateNextIssue, Cmd::kCreateNextIssue, Op<&LC::CreateNextIssue>, kAll, kNoFlag, false},
    {Cmd::kExport, Cmd::kExport, Op<&LC::Export>, kAll, kNoFlag, false},
    {Cmd::kExportNotes, Cmd::kExportNotes, Op<&LC::ExportNotes>, kAll, kNoFlag, false},
    {Cmd::kTOCReferenceList, Cmd::kTOCReferenceList, Op<&LC::TocReferenceList>, kAll, kNoFlag, true},
    {Cmd::kChangeISSDATE, Cmd::kChangeISSDATE, Op<&LC::ChangeISSDATE>, kAll, kNoFlag, false},
    {Cmd::kCreateLabel, Cmd::kCreateLabel, Op<&LC::CreateLabel>, kAll, kNoFlag, false},
    {Cmd::kAnalyseLanguages, Cmd::kAnalyseLanguages, Op<&LC::AnalyseLanguages>, kAll, kNoFlag, false},
    {Cmd::kLock, Cmd::kLock, Op<&LC::Lock>, uListKinds({0, 1}), kNoFlag, false},
    {Cmd::kMarkDocumentsGraphics, Cmd::kMarkDocumentsGraphics, Op<&LC::MarkInMainList>, kAll, kNoFlag, false},
    {Cmd::kMetadata, Cmd::kMetadata, Op<&LC::Metadata>, kAll, kNoFlag, false},
    {Cmd::kCreateNewGraphicWithICN, Cmd::kCreateNewGraphicWithICN, Op<&LC::NewGraphicWithICN>, kAll, kNoFlag, false},
    {Cmd::kEditNote, Cmd::kEditNote, Op<&LC::EditNote>, kAll, kNoFlag, true},
    {Cmd::kProperties, Cmd::kProperties, Op<&LC::Properties>, kAll, kNoFlag, false},
    {Cmd::kPublish, Cmd::kPublish, Op<&LC::Publish>, kAll, kNoFlag, false},
    {Cmd::kPurge, Cmd::kPurge, Op<&LC::Purge>, kAll, kNoFlag, false},
    {Cmd::kChangeQA, Cmd::kChangeQA, Op<&LC::ChangeQA>, kAll, kNoFlag, false},
    {Cmd::kReactivate, Cmd::kReactivate, Op<&LC::Reactivate>, kAll, kNoFlag, false},
    {Cmd::kRead, Cmd::kRead, OpB<&LC::Read, false>, kAll, kNoFlag, false},
    {Cmd::kReadWith, Cmd::kReadWith, OpDialog<&LC::ReadWith>, kAll, kNoFlag, false},
    {Cmd::kUpdateSlaves, Cmd::kUpdateSlaves, Op<&LC::UpdateSlaves>, kAll, kNoFlag, false},
    {Cmd::kStackVersions, Cmd::kStackVersions, Op<&LC::StackVersions>, uListKinds({1}), kNoFlag, false},
    {Cmd::kTranslate, Cmd::kTranslate, Op<&LC::Translate>, kAll, kNoFlag, false},
    {Cmd::kUndoCheckout, Cmd::kUndoCheckout, Op<&LC::UndoCheckOut>, kAll, kNoFlag, false},
    {Cmd::kUnlock, Cmd::kUnlock, Op<&LC::Unlock>, uListKinds({0, 1, 2}), kNoFlag, false},
    {Cmd::kUnstackVersions, Cmd::kUnstackVersions, Op<&LC::UnstackVersions>, uListKinds({1}), kNoFlag, false},
    {Cmd::kWriteCache, Cmd::kWriteCache, Op<&LC::WriteCache>, kAll, kNoFlag, false},
    {Cmd::kSynchronizeLanguages, Cmd::kSynchronizeLanguages, Op<&LC::SynchronizeLanguages>, kAll, kNoFlag, false},
    {Cmd::kDataModuleView, Cmd::kDataModuleView, Op<&LC::DataModuleView>, kAll, kNoFlag, false},
    {Cmd::kAbortActivityAndPassOn, Cmd::kAbortActivityAndPassOn, Op<&LC::WfAbortActivity>, kAll, kNoFlag, false},
    {Cmd::kAcceptActivity, Cmd::kAcceptActivity, Op<&LC::WfAcceptActivity>, kAll, kNoFlag, false},
    {Cmd::kCancel, Cmd::kCancel, Op<&LC::WfCancel>, kAll, kNoFlag, false},
    {Cmd::kFinishActivityAndPassOn, Cmd::kFinishActivityAndPassOn, Op<&LC::WfFinishActivity>, kAll, kNoFlag, false},
    {Cmd::kStart, Cmd::kStart, Op<&LC::WfStart>, kAll, kNoFlag, false},
    {Cmd::kOpenActivities, Cmd::kOpenActivities, Op<&LC::WfOpenActivities>, kAll, kNoFlag, true},
    {Cmd::kMarkedProperties, Cmd::kMarkedProperties, Op<&LC::Properties>, kAll, kNoFlag, false},
    {Cmd::kMarkReferencedGraphics, Cmd::kMarkReferencingDocuments, Op<&LC::MarkReferenced>, kAll, kNoFlag, false},
    {Cmd::kHistory, Cmd::kHistory, Op<&LC::WfHistory>, kAll, kNoFlag, true},
    {Cmd::kAttachments, Cmd::kAttachments, Op<&LC::Attachments>, kAll, kNoFlag, true},
    {Cmd::kLatestInProcessReviews, Cmd::kLatestInProcessReviews, Op<&LC::InProcessReviews>, uListKinds({0}), kNoFlag,
     false},
    {Cmd::kChangeStatus, Cmd::kChangeStatus, Op<&LC::ChangeStatus>, uListKinds({0}), kNoFlag, false},
    {Cmd::kMarkDocumentAttachment, Cmd::kMarkDocumentAttachment, Op<&LC::MarkInToc>, kAll, kNoFlag, false},
    {Cmd::kRemoveDocumentAttachment, Cmd::kRemoveDocumentAttachment, Op<&LC::RemoveTocAttachments>, kAll, kNoFlag,
     false},
    {Cmd::kChangeISSNO, Cmd::kChangeISSNO, Op<&LC::ChangeISSNO>, kAll, kNoFlag, false},
    {Cmd::kChangeRFU, Cmd::kChangeRFU, ChangeRfu, kAll, kNoFlag, false},
    {Cmd::kCreateZeranLink, Cmd::kCreateZeranLink, Op<&LC::CreateZeranLink>, kAll, kNoFlag, false},
    {Cmd::kNotificationAtCheckIn, Cmd::kNotificationAtCheckIn, Op<&LC::NotifyAtCheckIn>, kAll, kNoFlag, false},
    {Cmd::kFillREFS, Cmd::kFillREFS, Op<&LC::FillREFS>, kAll, kNoFlag, false},
    {Cmd::kChangeREMARKS, Cmd::kChangeREMARKS, ChangeRemarks, kAll, kNoFlag, false},
    {Cmd::kChangeISSTYPE, Cmd::kChangeISSTYPE, Op<&LC::ChangeISSTYPE>, kAll, kNoFlag, false},
    {Cmd::kChangeINWORK, Cmd::kChangeINWORK, Op<&LC::ChangeINWORK>, kAll, kNoFlag, false},
    {Cmd::kReadWithFirst, Cmd::kReadWithLast, OpId<&LC::ReadWith>, kAll, kNoFlag, false},
    {Cmd::kEditWithFirst, Cmd::kEditWithLast, OpId<&LC::EditWith>, kAll, kNoFlag, false},
};

// Adapter that lets the Return and Enter keys follow the same option as a double click. It uses
// only the list and builds a fresh command object there.
void ReturnAsDoubleClick(LC& cmd, std::uint32_t) { RunDocListDoubleClick(cmd.mpList); }

// A row either names a command to send and has no function, or has kNoCommand and a function to
// run. A row with neither would call a null pointer in oRunDocListKey. Key names are compared as
// exact text, which is why Return and Enter each have a row.
const std::vector<SDocListKey> kKeys = {
    {"Del", Cmd::kDeleteAsked, nullptr, kAll, kNoFlag, false, true},
    {"Ctrl+2", kNoCommand, Op<&LC::CompareVersions>, uListKinds({0, 1, 2, 5}), V::kCompare, false, false},
    {"Ctrl+Shift+C", kNoCommand, Op<&LC::CopyFileNames>, kAll, kNoFlag, false, false},
    {"Ctrl+E", kNoCommand, Op<&LC::Export>, uListKinds({0, 1, 2}), V::kExport, false, false},
    {"Ctrl+H", kNoCommand, Op<&LC::DataModuleView>, uListKinds({0}), V::kDataModuleView, true, false},
    {"Ctrl+L", Cmd::kCreateZeranLink, nullptr, kAll, kNoFlag, false, false},
    {"Ctrl+M", kNoCommand, Op<&LC::Metadata>, kAll, kNoFlag, false, false},
    {"Ctrl+N", kNoCommand, Op<&LC::EditNote>, uListKinds({0, 1}), V::kNote, false, false},
    {"Ctrl+Shift+N", kNoCommand, Op<&LC::DeleteNotes>, uListKinds({0, 1}), kNoFlag, false, false},
    {"Ctrl+P", Cmd::kPublish, nullptr, kAll, kNoFlag, false, false},
    {"Return", kNoCommand, ReturnAsDoubleClick, kAll, kNoFlag, false, false},
    {"Enter", kNoCommand, ReturnAsDoubleClick, kAll, kNoFlag, false, false},
};

// Tests the bit of the list's kind in the mask. With mask 3, kinds 0 and 1 are admitted, while
// kind 2 gives bit 4 and 3 & 4 is 0, so it is refused.
bool oKindAdmitted(std::uint32_t kinds, const IDocCommandList* list) {
  const auto kind = static_cast<std::uint32_t>(list->iGetListKind());
  // The range test must come first, as shifting a 32-bit value by 32 or more is undefined. A
  // negative kind has become a very large number through the cast and is refused here too.
  return kind < 32 && (kinds & (1u << kind)) != 0;
}

}  // namespace

const std::vector<SDocListCommand>& rGetDocListCommands() { return kCommands; }
const std::vector<SDocListKey>& rGetDocListKeys() { return kKeys; }

// Both ends of a range belong to it. The result points into the constant table, so callers may
// keep it but never free it; null means that no row covers the id.
const SDocListCommand* pFindDocListCommand(std::uint32_t id) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const SDocListCommand& c) {
    return id >= uCommandId(c.meFirstId) && id <= uCommandId(c.meLastId);
  });
  return it == kCommands.end() ? nullptr : &*it;
}

// Returns true once the operation was called, even if that operation then found nothing marked or
// the user cancelled. False means that it was not started: null list, unknown id, list kind not
// admitted, view flag not set or TOC not saved.
bool oRunDocListCommand(IDocCommandList* list, std::uint32_t id, const SDocListCmdState& state) {
  const SDocListCommand* command = pFindDocListCommand(id);
  if (list == nullptr || command == nullptr || !oKindAdmitted(command->muListKinds, list)) return false;
  if (command->meViewFlag != kNoFlag && !state.oFlag(command->meViewFlag)) return false;
  // The save comes after the other conditions, so a refused command does not save anything.
  // Without a save function in the state the command goes on; a save that reports false stops it.
  if (command->mbSaveTocFirst && state.mfnSaveToc && !state.mfnSaveToc()) return false;
  CDocumListCmd cmd(list, state.mpFlags);
  // The id goes along because a range row serves many ids. Wrappers for single commands ignore it.
  command->mpfnRun(cmd, id);
  return true;
}

// Works like oRunDocListCommand but with conditions of its own: some keys are refused in a label
// view and some need exactly one marked row. False tells the caller that the key was not handled.
bool oRunDocListKey(IDocCommandList* list, const std::string& keys, const SDocListCmdState& state,
                    const std::function<void(std::uint32_t id)>& sendCommand) {
  const auto it = std::find_if(kKeys.begin(), kKeys.end(), [&](const SDocListKey& k) { return keys == k.mpszKeys; });
  if (list == nullptr || it == kKeys.end() || !oKindAdmitted(it->muListKinds, list)) return false;
  if (it->meViewFlag != kNoFlag && !state.oFlag(it->meViewFlag)) return false;
  if (it->mbNoLabelView && state.mbLabelView) return false;
  if (it->mbOneRow) {
    // Two marked rows are refused just as none is. The selection is read only for the keys that
    // ask for it.
    std::vector<std::int32_t> ids;
    if (!list->oGetSelectedIDs(ids) || ids.size() != 1) return false;
  }
  // This branch has to come before the direct call, because rows with a command to send have a
  // null function. Del, for example, sends the id of kDeleteAsked and runs nothing here. The key
  // counts as handled even when no sender was given.
  if (it->meSendId != kNoCommand) {
    if (sendCommand) sendCommand(uCommandId(it->meSendId));
    return true;
  }
  CDocumListCmd cmd(list, state.mpFlags);
  // A key has no command id, so 0 is passed. A key that ran ReadWith or EditWith through OpId
  // would therefore open the program choice.
  it->mpfnRun(cmd, 0);
  return true;
}

void RunDocListDoubleClick(IDocCommandList* list) {
  if (list == nullptr) return;
  CDocumListCmd cmd(list);
  // Option value 0 reads and 1 edits; with any other value a double click does nothing. Both calls
  // pass true, which makes Read and Edit follow their double-click rules instead of those of the
  // menu command.
  if (rOptions().miDocListDBLCLK == 0)
    cmd.Read(true);
  else if (rOptions().miDocListDBLCLK == 1)
    cmd.Edit(true);
}
