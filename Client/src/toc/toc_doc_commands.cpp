// The document of the selected TOC entry: reading its record, the commands
// it allows, and running them through the document operations.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/toc_doc_commands.h"

#include <algorithm>

#include "fenestra/toolbars.h"
#include "quillon/base/command_flags.h"
#include "quillon/base/commands.h"
#include "fundel/date_formats.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "junctor/name_checks.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/doc_export.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/operations/open_with.h"
#include "quillon/list/commands/doc_list_cmd_ui.h"
#include "quillon/dialogs/file_dialog_steps.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/file_calls.h"
#include "quillon/toc/preview_files.h"
#include "quillon/toc/viewer_runs.h"
#include "quillon/operations/tool_functions.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Keeps the record of one TOC entry's document, derives from it which document commands are
// allowed, and runs them. Reading a record fills mFlags and copies the document flags into the
// list panes' command flags, so a read, a failed read and a clear all show there. oRunOnEntry is
// the gate for a command: it clears, reads the entry's record, checks the flag and only then calls
// the step. Check-in and check-out steps refresh the record and hand a copy to a worker; the other
// steps act on the record or a copy directly.
constexpr DWORD kLongDate = 4;
constexpr std::uint32_t kEditUpdateBits =
    list_update::kDocumentRefs | list_update::kVersions | list_update::kDependentPanes | list_update::kStatusText;
// The positions of the main view's command flags the document commands follow.
constexpr eViewFlag kDocumentFlags[] = {eViewFlag::kRead,        eViewFlag::kEdit,         eViewFlag::kCheckOut,
                                        eViewFlag::kCheckIn,     eViewFlag::kTempCheckIn,  eViewFlag::kUndoCheckOut,
                                        eViewFlag::kExport,      eViewFlag::kDataModuleView, eViewFlag::kProperties};

bool oIsDocumentMenu(eMenu menu) {
  return menu == eMenu::kTreeDocument || menu == eMenu::kTreeReadWith || menu == eMenu::kTreeEditWith;
}

// Lower case makes the extension compare alike however the file name is written, for the program
// menus and the parsable test.
std::wstring sLowerExtension(const std::wstring& name) {
  std::wstring extension;
  SplitPath(name, nullptr, nullptr, &extension);
  return sToLower(extension);
}

}  // namespace

// The program blocks are tested by range first; any other command counts when its table row has a
// place in one of the tree's document menus.
bool CTocDocCommands::oIsDocCommand(UINT command) {
  if (kReadWithBlock.oHolds(command) || kEditWithBlock.oHolds(command)) return true;
  const SCommandDescriptor* row = pFindCommand(command);
  return row != nullptr && std::any_of(row->mvMenus.begin(), row->mvMenus.end(),
                                       [](const SMenuPlace& place) { return oIsDocumentMenu(place.meMenu); });
}

// All programs of a block share one flag, read or edit. For the rest, oIsDocCommand comes first,
// so a command from elsewhere is refused whatever the flags say.
bool CTocDocCommands::oIsCommandOn(UINT command) const {
  if (kReadWithBlock.oHolds(command)) return oIsOn(eViewFlag::kRead);
  if (kEditWithBlock.oHolds(command)) return oIsOn(eViewFlag::kEdit);
  return oIsDocCommand(command) && oFlagsAllow(command, mFlags);
}

// The result tells whether the command belongs to the document, not whether it ran. False leaves
// it to the caller; true also covers no entry, document number 0, a failed read and a command that
// is switched off.
bool CTocDocCommands::oRunOnEntry(const STocNode* entry, UINT command,
                                  const std::function<void(CTocDocCommands&)>& step) {
  if (!oIsDocCommand(command)) return false;
  Clear();
  if (entry == nullptr || entry->mItem.miDocNumber == 0 || !oReadDocRecord(entry->mItem.miDocNumber)) return true;
  if (oIsCommandOn(command)) step(*this);
  return true;
}

// Empty flags are written out too, so the panes do not go on showing the commands of the previous
// document.
void CTocDocCommands::Clear() {
  mpDocRecord.reset();
  mFlags = {};
  WriteViewFlags();
}

void CTocDocCommands::WriteViewFlags() const {
  CommandFlags* flags = rGetListPanes().pCommandFlags();
  if (flags == nullptr) return;
  // Only the positions in kDocumentFlags are overwritten; the other flags of the shared set keep
  // their values.
  for (const eViewFlag flag : kDocumentFlags) (*flags)[uFlagIndex(flag)] = mFlags[uFlagIndex(flag)];
}

// The file is looked up by number, document language and active label, then its record is loaded.
// mpDocRecord is set only after the load succeeds, so each failure leaves the cleared state from
// the first line.
bool CTocDocCommands::oReadDocRecord(std::int32_t docNumber) {
  Clear();
  int fileId = 0;
  const SFileLangKey key{true, docNumber, iDocLanguage()};
  if (!oRpcFindFileId(rSession(), key, rActiveLabel().miId, fileId) || fileId == 0) return false;
  auto record = std::make_unique<CDocumAction>();
  record->miFileID = fileId;
  record->moIsDocument = true;
  record->miProjectID = rSession().miProjectId;
  if (!record->oRefresh(true, false)) return false;
  mpDocRecord = std::move(record);
  STocDocState state;
  state.miDocLevel = rUserRights().miDocuments;
  state.moCheckedOut = mpDocRecord->miCheckedOut != 0;
  state.moCheckedOutByMe = oCheckedOutByMe();
  state.moLocked = (mpDocRecord->muStatus & CDocum::kLocked) != 0;
  state.moNoTempCheckIn = (mpDocRecord->muCheckOutFlags & CDocum::kNoTempCheckIn) != 0;
  state.miStatus = mpDocRecord->muStatus;
  state.moLabelView = rActiveLabel().miId != 0;
  state.moExecutable = oIsExecutableFile(mpDocRecord->msFileName, false);
  state.muProjectFlags = static_cast<std::uint32_t>(rOpenProject().miFlags);
  state.moParsable = oIsParsable(sLowerExtension(mpDocRecord->msFileName), static_cast<DWORD>(rOpenProject().miFlags));
  mFlags = DocCommandsFor(state);
  WriteViewFlags();
  return true;
}

std::wstring CTocDocCommands::sGetExtension() const {
  return mpDocRecord != nullptr ? sLowerExtension(mpDocRecord->msFileName) : std::wstring();
}

// The user id alone is not enough: miCheckedOut must be set as well, so an id in the record of a
// document that is not checked out does not count.
bool CTocDocCommands::oCheckedOutByMe() const {
  return mpDocRecord != nullptr && mpDocRecord->miCheckedOut != 0 && mpDocRecord->miCheckOutUser == rSession().miUserId;
}

bool CTocDocCommands::oRefresh() { return mpDocRecord != nullptr && mpDocRecord->oRefresh(true, false); }

// Needs a record, so callers test mpDocRecord or oRefresh first. The result is a copy: list and
// program settings made on it do not reach mpDocRecord.
CDocumAction CTocDocCommands::Action() const {
  CDocumAction action(*mpDocRecord);
  // A list set in mpList wins over the main documents list. Both can be null, which is why
  // EditDocument tests the list before updating it.
  CDocumListCtrl* list = mpList != nullptr ? mpList : rGetListPanes().pMainList(true);
  action.mpList = list;
  action.mpActionList = mpWorkerList != nullptr ? mpWorkerList : list;
  return action;
}

void CTocDocCommands::StartWorker(std::int32_t action) {
  CDocumAction row = Action();
  IListPanes& panes = rGetListPanes();
  // The constructor reads row.mpActionList, so it must run before the row is moved into mvRows
  // below. The worker is passed on to StartWorker and not deleted here.
  auto* worker = new CThreadDocListAction(row.mpActionList, static_cast<eDocListAction>(action));
  worker->mpMainDocuments = panes.pMainList(true);
  worker->mpMainGraphics = panes.pMainList(false);
  worker->mvRows.push_back(std::move(row));
  rDocListCmdUI().StartWorker(worker);
}

void CTocDocCommands::CheckInDocument() {
  // The refresh gives the worker the current record; if it fails, the command ends without
  // starting one.
  if (oRefresh()) StartWorker(kActionCheckIn);
}

void CTocDocCommands::TempCheckInDocument() {
  if (oRefresh()) StartWorker(kActionTempCheckIn);
}

void CTocDocCommands::CheckOutDocument() {
  if (oRefresh()) StartWorker(kActionCheckOut);
}

void CTocDocCommands::UndoCheckOutDocument() {
  if (mpDocRecord == nullptr) return;
  bool changed = false;
  {
    // The guard covers only the cache query. Its block ends before the question below, so the
    // cache is not locked while the user decides.
    auto lock = gLocalCache.Guard();
    changed = gLocalCache.oIsLocalCopyChanged(true, mpDocRecord->msFileName, static_cast<DWORD>(mpDocRecord->miFileID),
                                              static_cast<DWORD>(mpDocRecord->miLanguage));
  }
  // An unchanged local copy is given up without a question; with a changed one, any answer but Yes
  // stops here.
  if (changed && rDocListCmdUI().iAsk(quillon_msg::kReallyWantUndoCheckOut) != IDYES) return;
  if (oRefresh()) StartWorker(kActionUndoCheckOut);
}

namespace {

// The program of a read or edit command: -1 the default (empty), 0 chosen
// by the user, else the command's program; false when there is none.
bool oChooseProgram(std::int32_t program, bool edit, const std::wstring& fileName, std::wstring& path) {
  path.clear();
  if (program == -1) return true;
  if (program == 0) return rOpenWithChooser().oChooseProgram(sLowerExtension(fileName), path);
  const CReadEditWith& programs = rGetReadEditWith();
  const UINT id = static_cast<UINT>(program);
  // The id must lie in the range of the wanted kind: a read program's id with edit set gives false
  // and leaves the path empty.
  if (edit ? !programs.oIsEditIDInRange(id) : !programs.oIsReadIDInRange(id)) return false;
  path = edit ? programs.rsGetEditAppl(id) : programs.rsGetReadAppl(id);
  return true;
}

}  // namespace

void CTocDocCommands::EditDocument(std::int32_t program) {
  if (!oRefresh()) return;
  std::wstring path;
  if (!oChooseProgram(program, true, mpDocRecord->msFileName, path)) return;
  CDocumAction action = Action();
  // An empty path, as program -1 leaves it, becomes null. Otherwise the action borrows path's
  // buffer, so path must stay alive and unchanged while the action uses it.
  action.mpszProgram = path.empty() ? nullptr : path.c_str();
  // A document already checked out is just opened for editing. Only the other branch calls Edit
  // and then updates the references, versions, dependent panes and status text of the list.
  if (action.miCheckedOut != 0) {
    action.Open(true);
    return;
  }
  action.Edit();
  if (action.mpList != nullptr) {
    action.mpList->AddUpdate(kEditUpdateBits);
    action.mpList->ProcessUpdates();
  }
}

// Unlike EditDocument this does not refresh; it opens the record as it was last read.
void CTocDocCommands::ReadDocument(std::int32_t program) {
  if (mpDocRecord == nullptr) return;
  std::wstring path;
  if (!oChooseProgram(program, false, mpDocRecord->msFileName, path)) return;
  CDocumAction action = Action();
  action.mpszProgram = path.empty() ? nullptr : path.c_str();
  action.Open(false);
}

void CTocDocCommands::ExportDocument() {
  if (mpDocRecord == nullptr) return;
  // The request asks 50169 itself for a file checked out by the user.
  SDocExport request(SDocExport::kPurposeFolders);
  // The steps build on each other: collect the one document, fill in its file names, ask for
  // folders. A failed collection or a refused folder question starts nothing.
  if (!request.oCollect({Action()}, true)) return;
  request.FillFileNames();
  if (request.oAskFolders()) request.Start(false);
}

void CTocDocCommands::ShowDataModuleView() {
  if (mpDocRecord == nullptr) return;
  bool useChanged = false;
  // The callback ignores its arguments because only this one document is asked about. A cancelled
  // question returns before any list has been fetched.
  if (!oAskUseCheckedOut(quillon_msg::kCheckedOutSelectedDocumentDo, {static_cast<DWORD>(mpDocRecord->miFileID)}, {}, useChanged,
                         [this](DWORD, bool) { return oCheckedOutByMe(); }))
    return;
  SFileRefList* docRefs = nullptr;
  SFileRefList* graphicRefs = nullptr;
  SIdIntListList* idNames = nullptr;
  if (oCollectExportRefs({Action()}, true, 0, docRefs, graphicRefs, idNames)) {
    // The set and its preview live in inner blocks, so they are gone before the lists they were
    // built from are freed below.
    SFileSet set(docRefs, graphicRefs, idNames);
    if (!set.mvDocuments.empty()) {
      CFileSetPreview files(set, gLocalCache);
      PreviewModuleHTML(files, useChanged);
    }
  }
  // The lists are freed on both outcomes of the collection, since a failed one also arrives here.
  RpcFreeValue(docRefs);
  RpcFreeValue(graphicRefs);
  RpcFreeValue(idNames);
}

void CTocDocCommands::ShowDocumentProperties() {
  if (mpDocRecord == nullptr) return;
  const CDocum& record = *mpDocRecord;
  SFilePropRequest request;
  if (record.miCheckedOut != 0) {
    std::wstring name;
    // Without the name of the user who holds the document, no dialog is shown at all.
    if (!oFetchUserName(record.miCheckOutUser, name)) return;
    request.msCheckedOut = sToolText(quillon_msg::kEmptyText) + L" " + name;
    request.msCheckOutDate = sGetDateLocW(record.mdCheckOutDate, kLongDate);
  } else {
    request.msCheckedOut = sToolText(fundel_msg::kNo);
  }
  request.msCaptionName = request.msFileText = record.msFileName;
  request.msFolder = record.msFolder;
  // A negative size is shown as 0; cast directly, -1 would become 18446744073709551615 bytes.
  request.msSize = sFormatBytesW(static_cast<std::uint64_t>(std::max(0, record.miSize)));
  request.msCreated = sGetDateLocW(record.mdDate, kLongDate);
  request.msAuthor = record.msUser;
  request.miLanguage = record.miLanguage;
  oRunFilePropDialog(request);
}

}  // namespace quillon
