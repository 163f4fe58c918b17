// Loading by levels, activating TOCs and their history, the edit lock,
// snapshots with undo and redo, and the pane caption.
#include "quillon/toc/toc_editor.h"

#include "fenestra/messages.h"
#include "fundel/machine.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/doc_list_kinds.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/toc_calls.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/tools/mru_projects.h"

#include <QApplication>
#include <QGuiApplication>

namespace quillon {

namespace {

using V = eViewFlag;

constexpr std::size_t kMaxUndoSteps = 20;

// The wait cursor while a scope runs (only with a running application).
class CWaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs its restore. The result of the test is
  // kept in mbSet so that the destructor restores exactly when the constructor has set one.
  CWaitCursor() : mbSet(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (mbSet) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~CWaitCursor() {
    if (mbSet) QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool mbSet;
};

}  // namespace

// A host that does not override this cancels, so a drop of several documents that needs the
// question is refused.
int ITocHost::iAskOKAllCancel(const std::wstring& /*text*/) { return IDCANCEL; }

bool ITocHost::oChooseSubToc(int, int&, std::wstring&) { return false; }

void ITocHost::SetLastToc(int tocId) {
  rGetMruProjects().SetLastToc(static_cast<std::uint32_t>(rSession().miProjectId), static_cast<std::uint32_t>(tocId));
}

// The TOC references shown in the references pane follow the saved TOC.
void ITocHost::TocSaved() {
  if (CDocumListCtrl* list = rGetListPanes().pMainList(true)) list->SetUpdate(list_update::kRefsUnrefDocs);
}

CTocEditor::CTocEditor(ITocHost& host) : mHost(host), mitUndo(mlUndo.end()) {}

CTocEditor::~CTocEditor() = default;

// Besides changing the flag it writes the flags out each time, so a direct change to mCommandFlags
// becomes visible only with the next call of this method.
void CTocEditor::SetFlag(eViewFlag flag, bool on) {
  rFlag(mCommandFlags, flag) = on ? 1 : 0;
  WriteViewFlags();
}

void CTocEditor::Select(STocNode* node) { mpSelected = node; }

// The selection and drag pointers point into the tree and are cleared before it is destroyed.
void CTocEditor::ClearTree() {
  mpSelected = nullptr;
  mpDragged = nullptr;
  mpRoot.reset();
}

// Takes label, bold state and time stamp from the editor's fields, so these must be set before the
// call. The root is not part of a snapshot's entries, so RestoreSnapshot builds it here as well.
void CTocEditor::InsertRoot() {
  mpRoot = std::make_unique<STocNode>();
  mpRoot->msLabel = msTocName;
  mpRoot->mbBold = miActiveToc != 0;
  mpRoot->mbExpanded = true;
  SetNodeImages(*mpRoot, true, mdTimeStamp);
}

// Keeps the flags for kinds that may exist once; other kinds are ignored. The additional chapter
// has its flag outside mFlags, so snapshots have to copy it separately.
void CTocEditor::SetPresence(std::uint32_t kind, bool present) {
  switch (kind) {
    case eTocEntryToc: mFlags.moHasToc = present; break;
    case eTocEntryFigures: mFlags.moHasFigures = present; break;
    case eTocEntryTables: mFlags.moHasTables = present; break;
    case eTocEntryVersions: mFlags.moHasVersions = present; break;
    case eTocEntryIndex: mFlags.moHasIndex = present; break;
    case eTocEntryTitlePage: mFlags.moHasTitlePage = present; break;
    case eTocEntryAddChapter: moHasAddChapter = present; break;
    default: break;
  }
}

// Replaces the whole tree with the server's state. Any STocNode pointer held by a caller is
// invalid afterwards. Expansion and selection are carried over by recording the expansion and the
// selected item id before the old tree is cleared.
void CTocEditor::LoadToc(bool keepExpansion) {
  CWaitCursor wait;
  STocExpansion expansion;
  if (keepExpansion && mpRoot) expansion = RecordExpansion(*mpRoot);
  const std::int32_t selectedId = mpSelected ? mpSelected->mItem.miItemId : 0;

  // A held edit context is released before the tree goes, so that no reload
  // leaves a lock behind on the server.
  ReleaseLock();
  ClearTree();
  mbPendingLabelEdit = mbLabelEditing = false;
  mFlags = STocFlags{};
  moHasAddChapter = false;
  SetFlag(V::kTocOpen, false);
  SetFlag(V::kTocSave, false);
  if (iDocLanguage() == 0) SetToc(0, false);

  msTocName.clear();
  mdTimeStamp = 0.0;
  mbUsedAsSubToc = false;
  bool hasHeader = false;
  std::vector<STocSnapshotEntry> records;
  {
    STocHeader header{};
    STocTreeItemList* items = nullptr;
    // These guards free the header and item list at the end of the block, so every text needed
    // later is copied into records before that.
    DeleteRpcTocHeader freeHeader(header);
    DeleteRpcTocTree freeItems(items);
    if (!oRpcGetTocTree(rSession(), rActiveLabel().miId, iDocLanguage(), miActiveToc, header, items)) {
      SetToc(0, false);
    } else if (miActiveToc != 0) {
      SetFlag(V::kTocOpen, true);
      hasHeader = true;
      msTocName = rpcmain::sTextOf(header.mpwName);
      mdTimeStamp = header.mdTimeStamp;
      mbUsedAsSubToc = header.mbFlag;
      if (items != nullptr) records.reserve(static_cast<std::size_t>(items->miCount));
      for (std::int32_t i = 0; items != nullptr && i < items->miCount; ++i) {
        const STocTreeItem& record = items->pItems()[i];
        STocSnapshotEntry entry;
        entry.msName = rpcmain::sTextOf(record.mpwText1);
        entry.mItem.meKind = record.miNumber1;
        entry.miLevel = record.miNumber2;
        entry.mItem.miItemId = record.miNumber3;
        entry.mItem.miSubTocId = record.miNumber4;
        entry.mItem.miDocNumber = record.miNumber5;
        entry.mItem.msDocName = rpcmain::sTextOf(record.mpwText2);
        entry.mItem.moDocExists = record.mbFlag;
        records.push_back(std::move(entry));
      }
    }
  }
  if (!hasHeader) {
    mbIncomplete = false;
    UpdateCaption();  // no longer the name of the TOC that was open
    mHost.TreeChanged();
    return;
  }
  InsertRoot();
  // The stack holds the path from the root to the last node, and a record's level tells how much
  // of it to keep. Levels 1, 2, 2, 1 give a child of the root, two children of that one, then
  // another child of the root. Level 3 straight after level 1 has no parent and stops the load as
  // incomplete.
  std::vector<STocNode*> stack{mpRoot.get()};
  bool complete = true;
  for (const STocSnapshotEntry& record : records) {
    const int current = static_cast<int>(stack.size()) - 1;
    if (record.miLevel <= 0 || record.miLevel > current + 1) {
      complete = false;
      break;
    }
    stack.resize(static_cast<std::size_t>(record.miLevel));
    STocNode* parent = stack.back();
    STocNode* node = hInsertEntry(parent, record.mItem.miItemId, record.mItem.miSubTocId,
                                  static_cast<std::uint32_t>(record.mItem.meKind), record.msName,
                                  record.mItem.miDocNumber, record.mItem.msDocName, record.mItem.moDocExists, nullptr,
                                  parent->pLastChild());
    if (node == nullptr) {
      complete = false;
      break;
    }
    if (selectedId != 0 && node->mItem.miItemId == selectedId) mpSelected = node;
    SetPresence(static_cast<std::uint32_t>(record.mItem.meKind), true);
    stack.push_back(node);
  }
  mbIncomplete = !complete;
  if (complete) {
    RestoreExpansion(*mpRoot, expansion);
    // The loaded state is the first snapshot, so Undo can go back to it but no further.
    mlUndo.clear();
    mlUndo.push_back(TakeSnapshot());
    mitUndo = std::prev(mlUndo.end());
    RebuildBaseline();
  } else {
    // A tree read only in part cannot be the base of a difference: no undo
    // list, no baseline, and no lock until the next complete load.
    mlUndo.clear();
    mitUndo = mlUndo.end();
    mBaseline = STocSnapshot{};
    mmapBaseline.clear();
  }
  UpdateCommandState();
  UpdateCaption();
  mHost.TreeChanged();
}

// Makes a TOC active without loading it; callers follow with LoadToc. The TOC being left goes on
// the history, but not twice in a row and not when closing with id 0. In quiet mode neither the
// flags nor the host's last TOC are updated.
void CTocEditor::SetToc(int tocId, bool quiet) {
  if (tocId != 0 && miActiveToc != 0 && (mvTocHistory.empty() || mvTocHistory.back() != miActiveToc))
    mvTocHistory.push_back(miActiveToc);
  miActiveToc = tocId;
  if (quiet) return;
  SetFlag(V::kTocLastOpened, !mvTocHistory.empty());
  SetFlag(V::kTocOpen, miActiveToc != 0);
  mHost.SetLastToc(miActiveToc);
}

void CTocEditor::OpenLastToc() {
  if (mvTocHistory.empty()) return;
  const int previous = mvTocHistory.back();
  mvTocHistory.pop_back();
  // Cleared so that SetToc does not put the TOC being left on the history. With history 5, 8 and
  // TOC 9 active, 8 opens and only 5 remains; otherwise repeated calls would switch between 8 and
  // 9.
  miActiveToc = 0;
  SetToc(previous, false);
  LoadToc(false);
}

void CTocEditor::CloseIfActive(int tocId) {
  if (tocId == 0 || tocId != miActiveToc) return;
  SetToc(0, false);
  LoadToc(false);
}

void CTocEditor::ReloadIfActive(int tocId) {
  if (tocId != 0 && tocId == miActiveToc) LoadToc(true);
}

// The handle is reset whatever the call returns, so oHasLock no longer reports a lock and a second
// call does nothing.
void CTocEditor::ReleaseLock() {
  if (mhTocEdit.oIsNull()) return;
  oRpcTocEditEnd(mhTocEdit);
  mhTocEdit = SContextHandle{};
}

// Every edit calls this before it changes the tree. It succeeds at once when the TOC is already
// modified or locked; otherwise the server gets the loaded time stamp to begin the edit. On
// failure the tree may have been reloaded or closed, so callers must return without using nodes
// they fetched earlier.
bool CTocEditor::oLockToc(bool reloadOnFailure) {
  if (mbIncomplete) {
    oErrorWarn(kMsgTocIncomplete);
    return false;
  }
  if (mFlags.moModified || oHasLock()) return true;
  int reason = 0;
  const std::wstring computer = sGetComputerNameW();
  if (oRpcTocEditBegin(mhTocEdit, rSession(), miActiveToc, computer.c_str(), mdTimeStamp, reason)) {
    // Set with the lock, before any change is made, so the next edit passes without another server
    // call.
    mFlags.moModified = true;
    return true;
  }
  mhTocEdit = SContextHandle{};
  if (reason == 37059) {
    SetToc(0, false);
    LoadToc(false);
  } else if (reason == 37060 || reloadOnFailure) {
    LoadToc(true);
  }
  return false;
}

// Stores the entries in tree order with their levels, which is enough for RestoreSnapshot to
// rebuild the nesting. Without a tree it holds only the flags.
STocSnapshot CTocEditor::TakeSnapshot() const {
  STocSnapshot snapshot;
  snapshot.mFlags = mFlags;
  snapshot.moHasAddChapter = moHasAddChapter;
  if (!mpRoot) return snapshot;
  std::size_t count = 0;
  ForEachEntry(*mpRoot, [&](STocNode&, int) { ++count; });
  snapshot.mvEntries.reserve(count);
  ForEachEntry(*mpRoot, [&](STocNode& node, int level) {
    snapshot.mvEntries.push_back(STocSnapshotEntry{node.mItem, level, sEntryName(node)});
  });
  snapshot.mExpansion = RecordExpansion(*mpRoot);
  return snapshot;
}

void CTocEditor::RebuildBaseline() {
  // The map points into the entries of mBaseline, so it is emptied before they are replaced and
  // filled from the new ones. Changing mBaseline anywhere else would leave these pointers
  // dangling.
  mmapBaseline.clear();
  mBaseline = TakeSnapshot();
  for (const STocSnapshotEntry& entry : mBaseline.mvEntries) mmapBaseline[entry.mItem.miItemId] = &entry;
}

// Called after a change is complete, because the snapshot is the state that Redo returns to. The
// modified mark is set first so that the snapshot carries it.
void CTocEditor::RecordUndoStep() {
  SetFlag(V::kTocSave, true);
  mFlags.moModified = true;
  UpdateCaption();
  // A new change after an Undo drops the steps that could still be redone. Trimming to 20 before
  // adding leaves at most 21 snapshots: the current state and 20 steps back.
  if (mitUndo != mlUndo.end()) mlUndo.erase(std::next(mitUndo), mlUndo.end());
  while (mlUndo.size() > kMaxUndoSteps) mlUndo.pop_front();
  mlUndo.push_back(TakeSnapshot());
  mitUndo = std::prev(mlUndo.end());
  SetFlag(V::kTocUndo, mitUndo != mlUndo.begin());
  SetFlag(V::kTocRedo, false);
}

void CTocEditor::Undo() {
  // The edit is ended first, because restoring destroys the node it belongs to. This can record a
  // step of its own, so the undo position is tested only afterwards.
  mHost.StopLabelEdit();
  if (mitUndo == mlUndo.end() || mitUndo == mlUndo.begin()) return;
  // After undoing to the loaded state the modified mark is off although the lock may still be
  // held, so both are tested. A failed lock reloads the TOC and rebuilds the undo list, so the
  // position must not be moved after it.
  if (!mFlags.moModified && !oHasLock() && !oLockToc(true)) return;
  --mitUndo;
  RestoreSnapshot(*mitUndo);
}

void CTocEditor::Redo() {
  // While a label is being edited, Redo only ends the edit and leaves the tree's history alone.
  if (mbLabelEditing) {
    mHost.StopLabelEdit();
    mbLabelEditing = false;
    return;
  }
  if (mitUndo == mlUndo.end() || std::next(mitUndo) == mlUndo.end()) return;
  if (!mFlags.moModified && !oHasLock() && !oLockToc(true)) return;
  ++mitUndo;
  RestoreSnapshot(*mitUndo);
}

// Rebuilds the tree from the snapshot with the same level stack as LoadToc. The caller must have
// set mitUndo already, since the undo and redo flags are derived from it. Each entry is also
// passed as copy source, so its marks for unsaved changes survive.
void CTocEditor::RestoreSnapshot(const STocSnapshot& snapshot) {
  ClearTree();
  mFlags = snapshot.mFlags;
  moHasAddChapter = snapshot.moHasAddChapter;
  InsertRoot();
  std::vector<STocNode*> stack{mpRoot.get()};
  for (const STocSnapshotEntry& entry : snapshot.mvEntries) {
    if (entry.miLevel <= 0 || entry.miLevel > static_cast<int>(stack.size())) break;
    stack.resize(static_cast<std::size_t>(entry.miLevel));
    STocNode* parent = stack.back();
    STocNode* node = hInsertEntry(parent, entry.mItem.miItemId, entry.mItem.miSubTocId,
                                  static_cast<std::uint32_t>(entry.mItem.meKind), entry.msName,
                                  entry.mItem.miDocNumber, entry.mItem.msDocName, entry.mItem.moDocExists,
                                  &entry.mItem, parent->pLastChild());
    if (node == nullptr) break;
    stack.push_back(node);
  }
  RestoreExpansion(*mpRoot, snapshot.mExpansion);
  // The first snapshot after a load was taken unmodified, so undoing all the way back turns Save
  // off again.
  SetFlag(V::kTocSave, mFlags.moModified);
  SetFlag(V::kTocUndo, mitUndo != mlUndo.begin());
  SetFlag(V::kTocRedo, mitUndo != mlUndo.end() && std::next(mitUndo) != mlUndo.end());
  UpdateCommandState();
  UpdateCaption();
  mHost.TreeChanged();
}

// Reads the modified mark, the active id and the TOC name, so it has to run after they change;
// without an active TOC the name is left out.
void CTocEditor::UpdateCaption() {
  const eLanguage language = eGetUserLanguage();
  msCaption = L"\xD83D\xDCC2 ";  // the folder symbol U+1F4C2 in UTF-16
  msCaption += sGetErrorTextW(language, mFlags.moModified ? quillon_msg::kTOC1375 : quillon_msg::kTOC);
  if (miActiveToc != 0) msCaption += L" - " + msTocName;
  mHost.SetCaption(msCaption);
}

}  // namespace quillon
