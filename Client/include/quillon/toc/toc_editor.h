// The TOC editor without widgets: the active TOC of the open project as a
// tree of STocNode, loading by levels, the server's edit lock, saving the
// differences against the state last loaded or saved, the save question,
// the back history of TOCs, undo and redo, the entry commands with their
// placement and enable rules, moves and copies, and dropped documents.
// It reaches the server only through the call wrappers and the user only
// through the message functions and its host. All of it runs on the
// user-interface thread.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "quillon/base/view_flags.h"
#include "quillon/base/message_ids.h"
#include "quillon/server/wrapper.h"
#include "quillon/toc/toc_model.h"

namespace quillon {

// What the editor needs of its window and of the rest of the client.
class ITocHost {
 public:
  virtual ~ITocHost() = default;
  // The tree changed: the window shows it again (items, selection, expansion).
  virtual void TreeChanged() {}
  // Ends a running label edit without taking its text.
  virtual void StopLabelEdit() {}
  // Opens the label edit on the node.
  virtual void OpenLabelEdit(STocNode* /*node*/) {}
  virtual void SetCaption(const std::wstring& /*caption*/) {}
  // The OK / OK for all / Cancel question (client icon 365): 1, 11 or 2.
  virtual int iAskOKAllCancel(const std::wstring& text);
  // The TOC list dialog in mode 1: the chosen TOC's object id and name.
  virtual bool oChooseSubToc(int tocId, int& objectId, std::wstring& name);
  // Stores the last TOC of the open project in the recent-projects list.
  virtual void SetLastToc(int tocId);
  // The document lists follow the saved TOC's references (pending bit 0x10).
  virtual void TocSaved();
};

// The warning of a change to a TOC that was read only in part.
inline constexpr MsgId kMsgTocIncomplete = quillon_msg::kTOCReadOnlyPartReload;

// A parsed drop text: the header's first field and the document groups.
struct STocDropDocument {
  std::int32_t miNumber = 0;
  std::wstring msName;
  std::wstring msLanguage;
};
struct STocDropText {
  bool mbValid = false;   // a multiple of three fields, at least three
  bool mbDocList = false; // the first field reads as 0
  std::vector<STocDropDocument> mvDocuments;
};
// Splits the text at "|" into groups of three fields.
STocDropText ReadDropFields(const std::wstring& text);

class CTocEditor {
 public:
  explicit CTocEditor(ITocHost& host);
  ~CTocEditor();
  CTocEditor(const CTocEditor&) = delete;
  CTocEditor& operator=(const CTocEditor&) = delete;

  // --- Loading, lock, saving, history, undo ---------------------------------
  void LoadToc(bool keepExpansion);
  void SetToc(int tocId, bool quiet);
  // The save question; false only when the user cancels.
  bool oSaveModified(bool offerCancel);
  void SaveToc();
  bool oLockToc(bool reloadOnFailure);
  void Undo();
  void Redo();
  void OpenLastToc();
  // Forgets the TOCs opened before (a project was opened).
  void ClearHistory();
  // Stores a new TOC of the project and makes it the active one, loaded;
  // false when the name is taken in any case (37013) or a call failed.
  bool oCreateToc(const std::wstring& name, const std::wstring& description);
  void CloseIfActive(int tocId);
  void ReloadIfActive(int tocId);
  void UpdateCaption();
  void RecordUndoStep();

  // --- Entries ----------------------------------------------------------------
  STocNode* hInsertEntry(STocNode* parent, std::int32_t itemId, std::int32_t subTocId, std::uint32_t kind,
                         const std::wstring& name, std::int32_t docNumber, const std::wstring& docName,
                         bool docExists, const STocItem* copySource, STocNode* insertAfter);
  // The insert-after position in front of the trailing appendices and the
  // additional chapter (null: the first position); start null = the end.
  STocNode* hGetAppendPosition(STocNode* start);
  void UpdateCommandState();
  void NewEntry(std::uint32_t kind);
  // Label edits: begin (false refuses), end (the editor sets the label).
  bool oBeginLabelEdit(STocNode* node);
  void EndLabelEdit(STocNode* node, const std::wstring& text, bool cancelled);
  void RenameEntry();
  void DeleteEntry();
  void MoveUp();
  void MoveDown();
  STocNode* hCopySubtree(STocNode* item, STocNode* newParent, STocNode* insertAfter, bool move);
  STocNode* hCopyEntry(STocNode* item, STocNode* newParent, STocNode* insertAfter, bool move);

  // --- Dragging within the tree ---------------------------------------------
  // False when the item cannot be dragged.
  bool oBeginDrag(STocNode* item);
  bool oIsValidDropTarget(const STocNode* target) const;
  // The drop at the release of the button: copy with Ctrl.
  void DropDragged(STocNode* target, bool copy);
  void EndDrag();

  // --- Documents dropped from the document list ------------------------------
  // The drop text for a target; refused (invalid) in a label view, without
  // TOC rights, without target or TOC, onto a list entry or sub-TOC reference.
  STocDropText oReadDropText(const STocNode* target, const std::wstring& text) const;
  // The drop effect of a text over a target: link for one, copy for several.
  DWORD uDropEffect(const STocNode* target, const std::wstring& text) const;
  bool oDropDocuments(STocNode* target, const std::wstring& text);

  // --- State -----------------------------------------------------------------
  STocNode* pGetRoot() const { return mpRoot.get(); }
  STocNode* pGetSelected() const { return mpSelected; }
  void Select(STocNode* node);
  int iGetActiveToc() const { return miActiveToc; }
  const std::wstring& rsGetTocName() const { return msTocName; }
  double dGetTimeStamp() const { return mdTimeStamp; }
  bool oIsUsedAsSubToc() const { return mbUsedAsSubToc; }
  const STocFlags& rGetFlags() const { return mFlags; }
  bool oHasAddChapter() const { return moHasAddChapter; }
  bool oHasLock() const { return !mhTocEdit.oIsNull(); }
  bool oIsIncomplete() const { return mbIncomplete; }
  const std::vector<int>& rvGetHistory() const { return mvTocHistory; }
  std::size_t uGetUndoCount() const { return mlUndo.size(); }
  // One of the editor's command flags: its block of the main view's
  // command-enable flags (kToc to kTocEnd, kTocOpen to kTocLastOpened).
  bool oIsOn(eViewFlag flag) const { return oFlag(mCommandFlags, flag); }
  // A command as far as the editor's flags go: what its rule says over them.
  bool oIsCommandOn(UINT command) const;
  // The last document of a drop exists (till the next update of the flags).
  bool oDroppedDocumentExists() const { return mbDroppedDocumentExists; }
  // Writes the editor's block into the main view's command-enable flags.
  void WriteFlags(CommandFlags& flags) const;
  const std::wstring& rsGetCaption() const { return msCaption; }
  bool oIsDragging() const { return mpDragged != nullptr; }

 private:
  // Sets or clears a flag of the editor and writes the editor's block of
  // the main view's command-enable flags when there is a view.
  void SetFlag(eViewFlag flag, bool on);
  void WriteViewFlags() const;
  void ClearTree();
  STocNode* pAttach(STocNode* parent, std::unique_ptr<STocNode> node, STocNode* insertAfter);
  void DeleteNode(STocNode* node);
  STocSnapshot TakeSnapshot() const;
  void RebuildBaseline();
  void RestoreSnapshot(const STocSnapshot& snapshot);
  void InsertRoot();
  void SetPresence(std::uint32_t kind, bool present);
  bool oTreeHoldsSubToc(const STocNode& node, std::int32_t objectId) const;
  bool oSubtreeHoldsSubToc(const STocNode& node) const;
  void ReleaseLock();
  void MoveTo(STocNode* item, STocNode* parent, STocNode* insertAfter);
  bool oLookUpDocument(std::int32_t number) const;

  ITocHost& mHost;
  int miActiveToc = 0;
  std::vector<int> mvTocHistory;
  bool moDragHasSubToc = false;
  SContextHandle mhTocEdit{};
  std::wstring msTocName;
  double mdTimeStamp = 0.0;
  bool mbUsedAsSubToc = false;
  STocFlags mFlags;
  bool moHasAddChapter = false;
  std::list<STocSnapshot> mlUndo;
  std::list<STocSnapshot>::iterator mitUndo;
  STocSnapshot mBaseline;
  std::map<std::int32_t, const STocSnapshotEntry*> mmapBaseline;  // entries of mBaseline
  bool mbIncomplete = false;
  bool mbPendingLabelEdit = false;
  bool mbLabelEditing = false;
  std::unique_ptr<STocNode> mpRoot;
  STocNode* mpSelected = nullptr;
  STocNode* mpDragged = nullptr;
  CommandFlags mCommandFlags{};
  bool mbDroppedDocumentExists = false;
  std::wstring msCaption;
};

}  // namespace quillon
