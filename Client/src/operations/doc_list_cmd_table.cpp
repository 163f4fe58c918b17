// The command table of the document lists and the keys the lists handle
// themselves, and the dispatch that checks a row's conditions.
#include <algorithm>

#include "quillon/base/globals.h"
#include "quillon/operations/doc_list_cmd.h"

namespace {

using C = CDocumListCmd;

template <void (C::*F)()>
void Op(C& cmd, std::uint32_t) {
  (cmd.*F)();
}
template <void (C::*F)(bool), bool kArg>
void OpB(C& cmd, std::uint32_t) {
  (cmd.*F)(kArg);
}
template <void (C::*F)(std::uint32_t)>
void OpId(C& cmd, std::uint32_t id) {
  (cmd.*F)(id);
}
// 32828 and 32800 reach Read With and Edit With with 0: the program dialog.
template <void (C::*F)(std::uint32_t)>
void OpDialog(C& cmd, std::uint32_t) {
  (cmd.*F)(0);
}
void ChangeRemarks(C& cmd, std::uint32_t) { cmd.ChangeTextProperty(kActionRemarks, 50893, 50892, 180); }
void ChangeRfu(C& cmd, std::uint32_t) { cmd.ChangeTextProperty(kActionRfu, 50725, 50724, 179); }

constexpr std::uint32_t kAll = kAllListKinds;
constexpr int kNoFlag = -1;

const std::vector<SDocListCommand> kCommands = {
    {32786, 32786, "Checks", Op<&C::Checks>, kAll, kNoFlag, false},
    {32787, 32787, "CheckIn", OpB<&C::CheckIn, false>, kAll, kNoFlag, false},
    {32788, 32788, "CheckIn", OpB<&C::CheckIn, true>, kAll, kNoFlag, false},
    {32789, 32789, "CheckInTempServerVersion", Op<&C::CheckInTempServerVersion>, kAll, kNoFlag, false},
    {32790, 32790, "LoadTemporaryVersion", Op<&C::LoadTemporaryVersion>, kAll, kNoFlag, false},
    {32791, 32791, "CheckOut", Op<&C::CheckOut>, kAll, kNoFlag, false},
    {32792, 32792, "CompareVersions", Op<&C::CompareVersions>, kAll, kNoFlag, false},
    {32793, 32793, "CopyFileNames", Op<&C::CopyFileNames>, kAll, kNoFlag, false},
    {32794, 32794, "Delete", Op<&C::DeleteAsked>, kAll, view_flag::kDelete, true},
    {32795, 32795, "Delete", OpB<&C::Delete, false>, kAll, view_flag::kDelete, true},
    {32796, 32796, "WriteDMRL", Op<&C::WriteDMRL>, kAll, kNoFlag, false},
    {32797, 32797, "MissingReferencedDMs", Op<&C::MissingReferencedDMs>, kAll, kNoFlag, false},
    {32798, 32798, "UpdateReferencedGraphics", Op<&C::UpdateReferencedGraphics>, kAll, kNoFlag, false},
    {32799, 32799, "Edit", OpB<&C::Edit, false>, kAll, kNoFlag, false},
    {32800, 32800, "EditWith", OpDialog<&C::EditWith>, kAll, kNoFlag, false},
    {32801, 32801, "CreateNextIssue", Op<&C::CreateNextIssue>, kAll, kNoFlag, false},
    {32802, 32802, "Export", Op<&C::Export>, kAll, kNoFlag, false},
    {32804, 32804, "ExportNotes", Op<&C::ExportNotes>, kAll, kNoFlag, false},
    {32808, 32808, "TocReferenceList", Op<&C::TocReferenceList>, kAll, kNoFlag, true},
    {32809, 32809, "ChangeISSDATE", Op<&C::ChangeISSDATE>, kAll, kNoFlag, false},
    {32810, 32810, "CreateLabel", Op<&C::CreateLabel>, kAll, kNoFlag, false},
    {32813, 32813, "AnalyseLanguages", Op<&C::AnalyseLanguages>, kAll, kNoFlag, false},
    {32814, 32814, "Lock", Op<&C::Lock>, uListKinds({0, 1}), kNoFlag, false},
    {32815, 32815, "MarkInMainList", Op<&C::MarkInMainList>, kAll, kNoFlag, false},
    {32816, 32816, "Metadata", Op<&C::Metadata>, kAll, kNoFlag, false},
    {32818, 32818, "NewGraphicWithICN", Op<&C::NewGraphicWithICN>, kAll, kNoFlag, false},
    {32820, 32820, "EditNote", Op<&C::EditNote>, kAll, kNoFlag, true},
    {32821, 32821, "Properties", Op<&C::Properties>, kAll, kNoFlag, false},
    {32822, 32822, "Publish", Op<&C::Publish>, kAll, kNoFlag, false},
    {32823, 32823, "Purge", Op<&C::Purge>, kAll, kNoFlag, false},
    {32824, 32824, "ChangeQA", Op<&C::ChangeQA>, kAll, kNoFlag, false},
    {32825, 32825, "Reactivate", Op<&C::Reactivate>, kAll, kNoFlag, false},
    {32827, 32827, "Read", OpB<&C::Read, false>, kAll, kNoFlag, false},
    {32828, 32828, "ReadWith", OpDialog<&C::ReadWith>, kAll, kNoFlag, false},
    {32829, 32829, "UpdateSlaves", Op<&C::UpdateSlaves>, kAll, kNoFlag, false},
    {32830, 32830, "StackVersions", Op<&C::StackVersions>, uListKinds({1}), kNoFlag, false},
    {32831, 32831, "Translate", Op<&C::Translate>, kAll, kNoFlag, false},
    {32832, 32832, "UndoCheckOut", Op<&C::UndoCheckOut>, kAll, kNoFlag, false},
    {32833, 32833, "Unlock", Op<&C::Unlock>, uListKinds({0, 1, 2}), kNoFlag, false},
    {32834, 32834, "UnstackVersions", Op<&C::UnstackVersions>, uListKinds({1}), kNoFlag, false},
    {32835, 32835, "WriteCache", Op<&C::WriteCache>, kAll, kNoFlag, false},
    {32836, 32836, "SynchronizeLanguages", Op<&C::SynchronizeLanguages>, kAll, kNoFlag, false},
    {32837, 32837, "DataModuleView", Op<&C::DataModuleView>, kAll, kNoFlag, false},
    {32838, 32838, "WfAbortActivity", Op<&C::WfAbortActivity>, kAll, kNoFlag, false},
    {32839, 32839, "WfAcceptActivity", Op<&C::WfAcceptActivity>, kAll, kNoFlag, false},
    {32840, 32840, "WfCancel", Op<&C::WfCancel>, kAll, kNoFlag, false},
    {32841, 32841, "WfFinishActivity", Op<&C::WfFinishActivity>, kAll, kNoFlag, false},
    {32842, 32842, "WfStart", Op<&C::WfStart>, kAll, kNoFlag, false},
    {32843, 32843, "WfOpenActivities", Op<&C::WfOpenActivities>, kAll, kNoFlag, true},
    {32867, 32867, "Properties", Op<&C::Properties>, kAll, kNoFlag, false},
    {32927, 32928, "MarkReferenced", Op<&C::MarkReferenced>, kAll, kNoFlag, false},
    {32932, 32932, "WfHistory", Op<&C::WfHistory>, kAll, kNoFlag, true},
    {32933, 32933, "Attachments", Op<&C::Attachments>, kAll, kNoFlag, true},
    {32935, 32935, "InProcessReviews", Op<&C::InProcessReviews>, uListKinds({0}), kNoFlag, false},
    {32940, 32940, "ChangeStatus", Op<&C::ChangeStatus>, uListKinds({0}), kNoFlag, false},
    {32947, 32947, "MarkInToc", Op<&C::MarkInToc>, kAll, kNoFlag, false},
    {32948, 32948, "RemoveTocAttachments", Op<&C::RemoveTocAttachments>, kAll, kNoFlag, false},
    {32952, 32952, "ChangeISSNO", Op<&C::ChangeISSNO>, kAll, kNoFlag, false},
    {32953, 32953, "ChangeTextProperty", ChangeRfu, kAll, kNoFlag, false},
    {32954, 32954, "CreateZeranLink", Op<&C::CreateZeranLink>, kAll, kNoFlag, false},
    {32955, 32955, "NotifyAtCheckIn", Op<&C::NotifyAtCheckIn>, kAll, kNoFlag, false},
    {32960, 32960, "FillREFS", Op<&C::FillREFS>, kAll, kNoFlag, false},
    {32961, 32961, "ChangeTextProperty", ChangeRemarks, kAll, kNoFlag, false},
    {32962, 32962, "ChangeISSTYPE", Op<&C::ChangeISSTYPE>, kAll, kNoFlag, false},
    {32969, 32969, "ChangeINWORK", Op<&C::ChangeINWORK>, kAll, kNoFlag, false},
    {34001, 34030, "ReadWith", OpId<&C::ReadWith>, kAll, kNoFlag, false},
    {34031, 34060, "EditWith", OpId<&C::EditWith>, kAll, kNoFlag, false},
};

void ReturnAsDoubleClick(C& cmd, std::uint32_t) { RunDocListDoubleClick(cmd.mpList); }

const std::vector<SDocListKey> kKeys = {
    {"Del", 32794, nullptr, kAll, kNoFlag, false, true},
    {"Ctrl+2", 0, Op<&C::CompareVersions>, uListKinds({0, 1, 2, 5}), view_flag::kCompare, false, false},
    {"Ctrl+Shift+C", 0, Op<&C::CopyFileNames>, kAll, kNoFlag, false, false},
    {"Ctrl+E", 0, Op<&C::Export>, uListKinds({0, 1, 2}), view_flag::kExport, false, false},
    {"Ctrl+H", 0, Op<&C::DataModuleView>, uListKinds({0}), view_flag::kDataModuleView, true, false},
    {"Ctrl+L", 32954, nullptr, kAll, kNoFlag, false, false},
    {"Ctrl+M", 0, Op<&C::Metadata>, kAll, kNoFlag, false, false},
    {"Ctrl+N", 0, Op<&C::EditNote>, uListKinds({0, 1}), view_flag::kNote, false, false},
    {"Ctrl+Shift+N", 0, Op<&C::DeleteNotes>, uListKinds({0, 1}), kNoFlag, false, false},
    {"Ctrl+P", 32822, nullptr, kAll, kNoFlag, false, false},
    {"Return", 0, ReturnAsDoubleClick, kAll, kNoFlag, false, false},
    {"Enter", 0, ReturnAsDoubleClick, kAll, kNoFlag, false, false},
};

bool oKindAdmitted(std::uint32_t kinds, const IDocCommandList* list) {
  const auto kind = static_cast<std::uint32_t>(list->iGetListKind());
  return kind < 32 && (kinds & (1u << kind)) != 0;
}

}  // namespace

const std::vector<SDocListCommand>& rGetDocListCommands() { return kCommands; }
const std::vector<SDocListKey>& rGetDocListKeys() { return kKeys; }

const SDocListCommand* pFindDocListCommand(std::uint32_t id) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [id](const SDocListCommand& c) { return id >= c.muFirstId && id <= c.muLastId; });
  return it == kCommands.end() ? nullptr : &*it;
}

bool oRunDocListCommand(IDocCommandList* list, std::uint32_t id, const SDocListCmdState& state) {
  const SDocListCommand* command = pFindDocListCommand(id);
  if (list == nullptr || command == nullptr || !oKindAdmitted(command->muListKinds, list)) return false;
  if (command->miViewFlag >= 0 && !state.oFlag(command->miViewFlag)) return false;
  if (command->mbSaveTocFirst && state.mfnSaveToc && !state.mfnSaveToc()) return false;
  CDocumListCmd cmd(list, state.mpFlags);
  command->mpfnRun(cmd, id);
  return true;
}

bool oRunDocListKey(IDocCommandList* list, const std::string& keys, const SDocListCmdState& state,
                    const std::function<void(std::uint32_t id)>& sendCommand) {
  const auto it = std::find_if(kKeys.begin(), kKeys.end(), [&](const SDocListKey& k) { return keys == k.mpszKeys; });
  if (list == nullptr || it == kKeys.end() || !oKindAdmitted(it->muListKinds, list)) return false;
  if (it->miViewFlag >= 0 && !state.oFlag(it->miViewFlag)) return false;
  if (it->mbNoLabelView && state.mbLabelView) return false;
  if (it->mbOneRow) {
    std::vector<std::int32_t> ids;
    if (!list->oGetSelectedIDs(ids) || ids.size() != 1) return false;
  }
  if (it->muSendId != 0) {
    if (sendCommand) sendCommand(it->muSendId);
    return true;
  }
  CDocumListCmd cmd(list, state.mpFlags);
  it->mpfnRun(cmd, 0);
  return true;
}

void RunDocListDoubleClick(IDocCommandList* list) {
  if (list == nullptr) return;
  CDocumListCmd cmd(list);
  if (gOptions.miDocListDBLCLK == 0)
    cmd.Read(true);
  else if (gOptions.miDocListDBLCLK == 1)
    cmd.Edit(true);
}
