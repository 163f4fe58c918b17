// The command table of the document lists and the keys the lists handle
// themselves, and the dispatch that checks a row's conditions.
#include <algorithm>

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/doc_list_cmd.h"

namespace {

using C = CDocumListCmd;

// The member function is a template argument, so each instantiation is a plain function with one
// common signature and fits a table row without a capture. The command id is dropped because the
// operation takes no argument.
template <void (C::*F)()>
void Op(C& cmd, std::uint32_t) {
  (cmd.*F)();
}
// Binds a fixed bool at compile time, so two menu entries can share one operation: 32787 runs
// CheckIn(false) and 32788 runs CheckIn(true).
template <void (C::*F)(bool), bool kArg>
void OpB(C& cmd, std::uint32_t) {
  (cmd.*F)(kArg);
}
// Hands the received id on unchanged. The range rows at the end of the table rely on this: id
// 34005 reaches ReadWith(34005), and the operation itself works out which entry was chosen.
template <void (C::*F)(std::uint32_t)>
void OpId(C& cmd, std::uint32_t id) {
  (cmd.*F)(id);
}
// 32828 and 32800 reach Read With and Edit With with 0: the program dialog.
template <void (C::*F)(std::uint32_t)>
void OpDialog(C& cmd, std::uint32_t) {
  (cmd.*F)(0);
}
// ChangeTextProperty takes four arguments, which none of the adapters above can bind, so this
// operation and the next have handwritten functions.
void ChangeRemarks(C& cmd, std::uint32_t) { cmd.ChangeTextProperty(kActionRemarks, 50893, 50892, 180); }
void ChangeRfu(C& cmd, std::uint32_t) { cmd.ChangeTextProperty(kActionRfu, 50725, 50724, 179); }

constexpr std::uint32_t kAll = kAllListKinds;
// The runners test a flag only when it is >= 0, so a negative value means "no condition"; 0 would
// count as a real flag index.
constexpr int kNoFlag = -1;

// A row holds the first and last id, label, shortcut text, operation name, function, admitted list
// kinds, view flag and whether the TOC is saved first. The lookup takes the first row whose range
// contains the id, so ranges must not overlap. Most rows cover one id; 32927 to 32928 and the two
// ranges from 34001 share a function across several ids. The shortcut text here does not make a
// key work: the keys are matched against kKeys below.
const std::vector<SDocListCommand> kCommands = {
    {32786, 32786, L"Checks...", "", "Checks", Op<&C::Checks>, kAll, kNoFlag, false},
    {32787, 32787, L"Check &In", "", "CheckIn", OpB<&C::CheckIn, false>, kAll, kNoFlag, false},
    {32788, 32788, L"Te&mp Check In", "", "CheckIn", OpB<&C::CheckIn, true>, kAll, kNoFlag, false},
    {32789, 32789, L"Check In Temp-&Server-Version", "", "CheckInTempServerVersion",
     Op<&C::CheckInTempServerVersion>, kAll, kNoFlag, false},
    {32790, 32790, L"&Load Temporary Version", "", "LoadTemporaryVersion", Op<&C::LoadTemporaryVersion>, kAll,
     kNoFlag, false},
    {32791, 32791, L"Check &Out", "", "CheckOut", Op<&C::CheckOut>, kAll, kNoFlag, false},
    {32792, 32792, L"&Compare file versions", "Ctrl+2", "CompareVersions", Op<&C::CompareVersions>, kAll, kNoFlag,
     false},
    {32793, 32793, L"Copy &Filename to Clipboard", "Ctrl+Shift+C", "CopyFileNames", Op<&C::CopyFileNames>, kAll,
     kNoFlag, false},
    {32794, 32794, L"&Delete", "Del", "Delete", Op<&C::DeleteAsked>, kAll, view_flag::kDelete, true},
    {32795, 32795, L"&Delete", "Del", "Delete", OpB<&C::Delete, false>, kAll, view_flag::kDelete, true},
    {32796, 32796, L"&Write DMRL...", "", "WriteDMRL", Op<&C::WriteDMRL>, kAll, kNoFlag, false},
    {32797, 32797, L"&Missing Referenced Data Modules...", "", "MissingReferencedDMs",
     Op<&C::MissingReferencedDMs>, kAll, kNoFlag, false},
    {32798, 32798, L"&Update Referenced Graphics", "", "UpdateReferencedGraphics", Op<&C::UpdateReferencedGraphics>,
     kAll, kNoFlag, false},
    {32799, 32799, L"&Edit", "", "Edit", OpB<&C::Edit, false>, kAll, kNoFlag, false},
    {32800, 32800, L"&Select Program...", "", "EditWith", OpDialog<&C::EditWith>, kAll, kNoFlag, false},
    {32801, 32801, L"&Create next Issue", "", "CreateNextIssue", Op<&C::CreateNextIssue>, kAll, kNoFlag, false},
    {32802, 32802, L"E&xport...", "Ctrl+E", "Export", Op<&C::Export>, kAll, kNoFlag, false},
    {32804, 32804, L"E&xport...", "", "ExportNotes", Op<&C::ExportNotes>, kAll, kNoFlag, false},
    {32808, 32808, L"TOC Re&ference List...", "", "TocReferenceList", Op<&C::TocReferenceList>, kAll, kNoFlag, true},
    {32809, 32809, L"Change &ISSDATE...", "", "ChangeISSDATE", Op<&C::ChangeISSDATE>, kAll, kNoFlag, false},
    {32810, 32810, L"Create La&bel...", "", "CreateLabel", Op<&C::CreateLabel>, kAll, kNoFlag, false},
    {32813, 32813, L"&Analyse Languages", "", "AnalyseLanguages", Op<&C::AnalyseLanguages>, kAll, kNoFlag, false},
    {32814, 32814, L"&Lock", "", "Lock", Op<&C::Lock>, uListKinds({0, 1}), kNoFlag, false},
    {32815, 32815, L"&Mark Documents/Graphics", "", "MarkInMainList", Op<&C::MarkInMainList>, kAll, kNoFlag, false},
    {32816, 32816, L"Met&adata...", "Ctrl+M", "Metadata", Op<&C::Metadata>, kAll, kNoFlag, false},
    {32818, 32818, L"Create new &Graphic with ICN...", "", "NewGraphicWithICN", Op<&C::NewGraphicWithICN>, kAll,
     kNoFlag, false},
    {32820, 32820, L"&Create...", "Ctrl+N", "EditNote", Op<&C::EditNote>, kAll, kNoFlag, true},
    {32821, 32821, L"Proper&ties...", "Alt+Return", "Properties", Op<&C::Properties>, kAll, kNoFlag, false},
    {32822, 32822, L"Publi&sh...", "Ctrl+P", "Publish", Op<&C::Publish>, kAll, kNoFlag, false},
    {32823, 32823, L"&Purge...", "", "Purge", Op<&C::Purge>, kAll, kNoFlag, false},
    {32824, 32824, L"Change &QA...", "", "ChangeQA", Op<&C::ChangeQA>, kAll, kNoFlag, false},
    {32825, 32825, L"Reacti&vate", "", "Reactivate", Op<&C::Reactivate>, kAll, kNoFlag, false},
    {32827, 32827, L"&Read", "", "Read", OpB<&C::Read, false>, kAll, kNoFlag, false},
    {32828, 32828, L"&Select Program...", "", "ReadWith", OpDialog<&C::ReadWith>, kAll, kNoFlag, false},
    {32829, 32829, L"Update sla&ves", "", "UpdateSlaves", Op<&C::UpdateSlaves>, kAll, kNoFlag, false},
    {32830, 32830, L"&Stack Versions", "", "StackVersions", Op<&C::StackVersions>, uListKinds({1}), kNoFlag, false},
    {32831, 32831, L"&Translate", "", "Translate", Op<&C::Translate>, kAll, kNoFlag, false},
    {32832, 32832, L"&Undo Checkout", "", "UndoCheckOut", Op<&C::UndoCheckOut>, kAll, kNoFlag, false},
    {32833, 32833, L"&Unlock", "", "Unlock", Op<&C::Unlock>, uListKinds({0, 1, 2}), kNoFlag, false},
    {32834, 32834, L"&Unstack Versions", "", "UnstackVersions", Op<&C::UnstackVersions>, uListKinds({1}), kNoFlag,
     false},
    {32835, 32835, L"&Write Cache", "", "WriteCache", Op<&C::WriteCache>, kAll, kNoFlag, false},
    {32836, 32836, L"S&ynchronize Languages", "", "SynchronizeLanguages", Op<&C::SynchronizeLanguages>, kAll,
     kNoFlag, false},
    {32837, 32837, L"&Data Module View", "Ctrl+H", "DataModuleView", Op<&C::DataModuleView>, kAll, kNoFlag, false},
    {32838, 32838, L"A&bort Activity and Pass on", "", "WfAbortActivity", Op<&C::WfAbortActivity>, kAll, kNoFlag,
     false},
    {32839, 32839, L"&Accept Activity", "", "WfAcceptActivity", Op<&C::WfAcceptActivity>, kAll, kNoFlag, false},
    {32840, 32840, L"&Cancel", "", "WfCancel", Op<&C::WfCancel>, kAll, kNoFlag, false},
    {32841, 32841, L"&Finish Activity and Pass on", "", "WfFinishActivity", Op<&C::WfFinishActivity>, kAll, kNoFlag,
     false},
    {32842, 32842, L"&Start", "", "WfStart", Op<&C::WfStart>, kAll, kNoFlag, false},
    {32843, 32843, L"&Open Activities", "", "WfOpenActivities", Op<&C::WfOpenActivities>, kAll, kNoFlag, true},
    {32867, 32867, L"Proper&ties...", "Alt+Return", "Properties", Op<&C::Properties>, kAll, kNoFlag, false},
    {32927, 32928, L"&Mark Referenced Graphics", "", "MarkReferenced", Op<&C::MarkReferenced>, kAll, kNoFlag, false},
    {32932, 32932, L"&History...", "", "WfHistory", Op<&C::WfHistory>, kAll, kNoFlag, true},
    {32933, 32933, L"Attac&hments...", "", "Attachments", Op<&C::Attachments>, kAll, kNoFlag, true},
    {32935, 32935, L"&Latest In-Process Reviews...", "", "InProcessReviews", Op<&C::InProcessReviews>,
     uListKinds({0}), kNoFlag, false},
    {32940, 32940, L"Change &Status...", "", "ChangeStatus", Op<&C::ChangeStatus>, uListKinds({0}), kNoFlag, false},
    {32947, 32947, L"&Mark Document Attachment", "", "MarkInToc", Op<&C::MarkInToc>, kAll, kNoFlag, false},
    {32948, 32948, L"&Remove Document Attachment", "", "RemoveTocAttachments", Op<&C::RemoveTocAttachments>, kAll,
     kNoFlag, false},
    {32952, 32952, L"Change ISS&NO...", "", "ChangeISSNO", Op<&C::ChangeISSNO>, kAll, kNoFlag, false},
    {32953, 32953, L"Change &RFU...", "", "ChangeTextProperty", ChangeRfu, kAll, kNoFlag, false},
    {32954, 32954, L"Create ZERAN-&Link", "Ctrl+L", "CreateZeranLink", Op<&C::CreateZeranLink>, kAll, kNoFlag, false},
    {32955, 32955, L"&Notification at Check In", "", "NotifyAtCheckIn", Op<&C::NotifyAtCheckIn>, kAll, kNoFlag, false},
    {32960, 32960, L"&Fill REFS...", "", "FillREFS", Op<&C::FillREFS>, kAll, kNoFlag, false},
    {32961, 32961, L"Change R&EMARKS...", "", "ChangeTextProperty", ChangeRemarks, kAll, kNoFlag, false},
    {32962, 32962, L"Change ISS&TYPE...", "", "ChangeISSTYPE", Op<&C::ChangeISSTYPE>, kAll, kNoFlag, false},
    {32969, 32969, L"Change IN&WORK...", "", "ChangeINWORK", Op<&C::ChangeINWORK>, kAll, kNoFlag, false},
    {34001, 34030, L"", "", "ReadWith", OpId<&C::ReadWith>, kAll, kNoFlag, false},
    {34031, 34060, L"", "", "EditWith", OpId<&C::EditWith>, kAll, kNoFlag, false},
};

// Uses only the list of the command object it is given; RunDocListDoubleClick builds its own.
// Return and Enter thus follow the same double-click option as the mouse.
void ReturnAsDoubleClick(C& cmd, std::uint32_t) { RunDocListDoubleClick(cmd.mpList); }

// A row either names a command id to send, with a null function, or has id 0 and a function to run
// directly. These conditions are separate from those in kCommands and can be narrower: Ctrl+E is
// admitted for kinds 0, 1 and 2 and needs a view flag, while command 32802 admits all kinds
// without one. A change to one table does not carry over to the other.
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

// Bit n of the mask stands for list kind n: a mask of 3 admits kinds 0 and 1, while kind 2 tests
// the value 4 and fails. The list must not be null, so callers check it first.
bool oKindAdmitted(std::uint32_t kinds, const CDocumListCtrl* list) {
  const auto kind = static_cast<std::uint32_t>(list->eGetKind());
  // The range test has to come before the shift, because shifting a 32-bit value by 32 or more is
  // undefined. A negative kind becomes a huge unsigned number in the cast above and is refused
  // here as well.
  return kind < 32 && (kinds & (1u << kind)) != 0;
}

}  // namespace

// Both accessors return references to constant tables that are never resized, so pointers to their
// rows stay valid while the program runs.
const std::vector<SDocListCommand>& rGetDocListCommands() { return kCommands; }
const std::vector<SDocListKey>& rGetDocListKeys() { return kKeys; }

const SDocListCommand* pFindDocListCommand(std::uint32_t id) {
  // Both ends of the range are inclusive: 32928 finds the row that starts at 32927, while 32803
  // lies in a gap between rows and gives null.
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [id](const SDocListCommand& c) { return id >= c.muFirstId && id <= c.muLastId; });
  return it == kCommands.end() ? nullptr : &*it;
}

// The result tells whether the conditions let the command through, not whether the operation
// succeeded, since the table functions return nothing. False means that the operation was not
// started.
bool oRunDocListCommand(CDocumListCtrl* list, std::uint32_t id, const SDocListCmdState& state) {
  const SDocListCommand* command = pFindDocListCommand(id);
  // The order matters: the row and the list are dereferenced by the kind test, so both null checks
  // must come first.
  if (list == nullptr || command == nullptr || !oKindAdmitted(command->muListKinds, list)) return false;
  if (command->miViewFlag >= 0 && !state.oFlag(command->miViewFlag)) return false;
  // Saving the TOC has side effects, so it comes after the conditions that can refuse without any.
  // A failed save stops the command; without a save callback the command goes ahead unsaved.
  if (command->mbSaveTocFirst && state.mfnSaveToc && !state.mfnSaveToc()) return false;
  CDocumListCmd cmd(list, state.mpFlags);
  // Passes the id that was asked for, not the row's first id, because otherwise every entry of a
  // range row would look the same to its operation.
  command->mpfnRun(cmd, id);
  return true;
}

// Returns false when the key is unknown or a condition refuses it, and true once it has been
// handled. The key text must match exactly, including case and modifier order, so "ctrl+e" finds
// no row.
bool oRunDocListKey(CDocumListCtrl* list, const std::string& keys, const SDocListCmdState& state,
                    const std::function<void(std::uint32_t id)>& sendCommand) {
  const auto it = std::find_if(kKeys.begin(), kKeys.end(), [&](const SDocListKey& k) { return keys == k.mpszKeys; });
  if (list == nullptr || it == kKeys.end() || !oKindAdmitted(it->muListKinds, list)) return false;
  if (it->miViewFlag >= 0 && !state.oFlag(it->miViewFlag)) return false;
  if (it->mbNoLabelView && state.mbLabelView) return false;
  // Exactly one row must be selected: none, or two and more, refuse the key just as a failed query
  // of the selection does.
  if (it->mbOneRow) {
    std::vector<std::int32_t> ids;
    if (!list->oGetSelectedIDs(ids) || ids.size() != 1) return false;
  }
  // A row with a send id never reaches its function pointer, which is null in those rows. The
  // conditions of the matching kCommands row are not tested here: Del passes without a view flag,
  // although row 32794 asks for kDelete. Without a callback nothing is sent, yet the key still
  // counts as handled.
  if (it->muSendId != 0) {
    if (sendCommand) sendCommand(it->muSendId);
    return true;
  }
  CDocumListCmd cmd(list, state.mpFlags);
  // No command id exists for a key, so 0 is passed. The functions in kKeys ignore it; one that
  // passes the id on, such as OpId, would receive 0.
  it->mpfnRun(cmd, 0);
  return true;
}

// Needs no command state: the command object is built from the list alone, unlike in the two
// runners above, which also pass on the view flags.
void RunDocListDoubleClick(CDocumListCtrl* list) {
  if (list == nullptr) return;
  CDocumListCmd cmd(list);
  // Option value 0 reads and 1 edits; with any other value a double click does nothing. Both calls
  // pass true, where the menu rows for Read and Edit pass false.
  if (rOptions().miDocListDBLCLK == 0)
    cmd.Read(true);
  else if (rOptions().miDocListDBLCLK == 1)
    cmd.Edit(true);
}
