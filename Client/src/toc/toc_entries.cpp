// Inserting entries, the command state, the new-entry placement, renaming,
// deleting, moving up and down, and copying subtrees.
#include "quillon/toc/toc_editor.h"

#include "fenestra/messages.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"

namespace quillon {

namespace {

using V = eViewFlag;

// These kinds form the tail of the root's children: appendices, then the additional chapter. The
// placement and move rules use this test to keep other entries in front of them.
bool oIsAppendixOrAddChapter(const STocNode* node) {
  return uKind(node) == eTocEntryAppendix || uKind(node) == eTocEntryAddChapter;
}
bool oIsDocumentLike(const STocNode* node) { return uKind(node) == eTocEntryDocument; }  // documents and sub-TOC refs

std::wstring sTrim(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

}  // namespace

// Takes ownership of the node and puts it right behind insertAfter. A null insertAfter, or one
// with another parent, means first place, so callers that want the end must pass the last child.
// The returned pointer stays good when the vector grows, since the nodes live on the heap.
STocNode* CTocEditor::pAttach(STocNode* parent, std::unique_ptr<STocNode> node, STocNode* insertAfter) {
  node->mpParent = parent;
  STocNode* raw = node.get();
  auto& children = parent->mvChildren;
  auto where = children.begin();
  if (insertAfter != nullptr && insertAfter->mpParent == parent)
    where = children.begin() + insertAfter->iIndex() + 1;
  children.insert(where, std::move(node));
  return raw;
}

// Destroys the node with its whole subtree. The selection and drag pointers do not own their
// nodes, so they are cleared first if they point inside it. The root has no parent list to be
// erased from and goes through ClearTree.
void CTocEditor::DeleteNode(STocNode* node) {
  if (mpSelected != nullptr && mpSelected->oIsInside(node)) mpSelected = nullptr;
  if (mpDragged != nullptr && mpDragged->oIsInside(node)) mpDragged = nullptr;
  if (node->mpParent == nullptr) {
    ClearTree();
    return;
  }
  auto& siblings = node->mpParent->mvChildren;
  siblings.erase(siblings.begin() + node->iIndex());
}

// Single point where entries are made, for loading, undo, new entries, copies and drops. The kind
// can override the wanted place: a title page goes first under the root, a list kind is brought up
// to the root, and an additional chapter goes last in its parent. Returns null, with the tree
// unchanged, if no id can be drawn.
STocNode* CTocEditor::hInsertEntry(STocNode* parent, std::int32_t itemId, std::int32_t subTocId, std::uint32_t kind,
                                   const std::wstring& name, std::int32_t docNumber, const std::wstring& docName,
                                   bool docExists, const STocItem* copySource, STocNode* insertAfter) {
  STocNode* root = mpRoot.get();
  const std::uint32_t effectiveKind = copySource ? static_cast<std::uint32_t>(copySource->meKind) : kind;
  if (effectiveKind == eTocEntryTitlePage) {
    parent = root, insertAfter = nullptr;
  } else if (oIsListKind(effectiveKind) && parent != root) {
    parent = root, insertAfter = hGetAppendPosition(nullptr);
  } else if (effectiveKind == eTocEntryAddChapter) {
    insertAfter = parent->pLastChild();
  }
  auto node = std::make_unique<STocNode>();
  STocItem& item = node->mItem;
  // The change marks come from the source, so undo and moves do not lose what is still to be
  // saved. Document number and name come from the parameters instead, which lets hCopyEntry leave
  // the attachment out.
  if (copySource != nullptr) {
    item.moNew = copySource->moNew;
    item.moNameChanged = copySource->moNameChanged;
    item.moAttachChanged = copySource->moAttachChanged;
    item.meKind = copySource->meKind;
    item.miSubTocId = copySource->miSubTocId;
    item.moDocExists = copySource->moDocExists;
  } else {
    item.meKind = static_cast<std::int32_t>(kind);
    item.miSubTocId = subTocId;
    item.moDocExists = docExists;
  }
  item.miItemId = itemId;
  item.miDocNumber = docNumber;
  item.msDocName = docName;
  // Id 0 asks for a new entry, and the server draws the id. The marks are set after the source's
  // marks were copied, so a copied entry counts as new even if its source was not.
  if (itemId == 0) {
    int drawn = 0;
    if (!oRpcNewTocItemId(rSession(), drawn) || drawn == 0) {
      oErrorMsg(quillon_msg::kNewTOCItemCouldNot);
      return nullptr;
    }
    item.miItemId = drawn;
    item.moNew = item.moNameChanged = true;
  }
  node->msLabel = sMakeLabel(name, static_cast<std::uint32_t>(item.meKind), docNumber, docName);
  SetNodeImages(*node, false, 0.0);
  return pAttach(parent, std::move(node), insertAfter);
}

// Steps back over appendices and the additional chapter to the entry that new content goes behind.
// With Chapter, Appendix, Appendix, Additional chapter it returns the Chapter. If nothing else is
// there it returns null, which pAttach takes as first place.
STocNode* CTocEditor::hGetAppendPosition(STocNode* start) {
  STocNode* node = start != nullptr ? start : (mpRoot ? mpRoot->pLastChild() : nullptr);
  while (node != nullptr && oIsAppendixOrAddChapter(node)) node = node->pPrevSibling();
  return node;
}

// Rebuilds the flags from nothing: undo, redo and save first, then what may be created, then what
// the selected entry allows. The early returns leave the later flags cleared, so the root can be
// neither moved, renamed nor deleted. It must run after each change of selection, tree or undo
// position that should show in the commands.
void CTocEditor::UpdateCommandState() {
  // The entry flags: the editor's block up to Undo.
  ClearFlags(mCommandFlags, V::kTocNewSubmenu, V::kTocUndo);
  mbDroppedDocumentExists = false;
  SetFlag(V::kTocUndo, mitUndo != mlUndo.end() && mitUndo != mlUndo.begin());
  SetFlag(V::kTocRedo, mitUndo != mlUndo.end() && std::next(mitUndo) != mlUndo.end());
  SetFlag(V::kTocSave, mFlags.moModified);
  STocNode* selected = mpSelected;
  if (selected == nullptr || !mpRoot) return;
  for (const eViewFlag flag :
       {V::kTocNewSubmenu, V::kTocNewDocument, V::kTocNewChapter, V::kTocNewAppendix,
        V::kTocNewSpareParts, V::kTocNewSubToc})
    SetFlag(flag, true);
  // These kinds may exist once per TOC, so each command is offered only while its presence flag is
  // off.
  SetFlag(V::kTocNewToc, !mFlags.moHasToc);
  SetFlag(V::kTocNewFigures, !mFlags.moHasFigures);
  SetFlag(V::kTocNewTables, !mFlags.moHasTables);
  SetFlag(V::kTocNewVersions, !mFlags.moHasVersions);
  SetFlag(V::kTocNewIndex, !mFlags.moHasIndex);
  SetFlag(V::kTocNewTitlePage, !mFlags.moHasTitlePage);
  SetFlag(V::kTocNewAdditionalChapter, !moHasAddChapter);
  if (selected == mpRoot.get()) return;

  STocNode* prev = selected->pPrevSibling();
  STocNode* next = selected->pNextSibling();
  // The title page must stay the root's first child, so the entry right below it cannot move up.
  const bool titleAbove = prev != nullptr && prev->mpParent == mpRoot.get() && prev->iIndex() == 0 &&
                          uKind(prev) == eTocEntryTitlePage;
  const std::uint32_t kind = uKind(selected);
  bool mayMoveUp = true, mayMoveDown = true;
  // Inside the additional chapter only additional files can be made, so the flags just set for the
  // other kinds are taken back.
  if (kind == eTocEntryAddChapter || kind == eTocEntryAddFile) {
    for (const eViewFlag flag :
         {V::kTocNewDocument, V::kTocNewChapter, V::kTocNewAppendix,
          V::kTocNewSpareParts, V::kTocNewSubToc, V::kTocNewToc,
          V::kTocNewFigures, V::kTocNewTables, V::kTocNewVersions,
          V::kTocNewIndex, V::kTocNewTitlePage, V::kTocNewAdditionalChapter})
      SetFlag(flag, false);
    SetFlag(V::kTocNewAdditionalFile, true);
  } else if (selected->mpParent != mpRoot.get()) {
    for (const eViewFlag flag :
         {V::kTocNewToc, V::kTocNewFigures, V::kTocNewTables,
          V::kTocNewVersions, V::kTocNewIndex, V::kTocNewTitlePage,
          V::kTocNewAppendix, V::kTocNewSpareParts, V::kTocNewAdditionalChapter})
      SetFlag(flag, false);
    // Sub-TOC references are not offered anywhere below a spare parts entry, however deep, so all
    // ancestors are checked.
    for (const STocNode* up = selected->mpParent; up != nullptr; up = up->mpParent)
      if (uKind(up) == eTocEntrySpareParts && up != mpRoot.get()) SetFlag(V::kTocNewSubToc, false);
  } else {
    // An appendix may pass only another appendix or a list kind on its way up; the next test stops
    // documents, chapters and spare parts from moving down past an appendix. Both keep the
    // appendices behind the content.
    if (kind == eTocEntryAppendix && !titleAbove && prev != nullptr)
      mayMoveUp = uKind(prev) == eTocEntryAppendix || oIsListKind(uKind(prev));
    if ((kind == eTocEntryDocument || kind == eTocEntryChapter || kind == eTocEntrySpareParts) && !titleAbove &&
        next != nullptr && uKind(next) == eTocEntryAppendix)
      mayMoveDown = false;
    if (next != nullptr && uKind(next) == eTocEntryAddChapter) mayMoveDown = false;
  }
  const bool fixed = kind == eTocEntryTitlePage || kind == eTocEntryAddChapter;
  SetFlag(V::kTocMoveUp, prev != nullptr && mayMoveUp && !titleAbove && !fixed);
  SetFlag(V::kTocMoveDown, next != nullptr && mayMoveDown && !fixed);
  const bool renamable = selected->mItem.miSubTocId == 0 && !oIsListKind(kind) && kind != eTocEntryAddChapter;
  SetFlag(V::kTocRename, renamable);
  SetFlag(V::kTocDeleteEntry, true);
  SetFlag(V::kTocRemoveAttachment, selected->mItem.miDocNumber != 0);
}

// Searches all levels below the node but not the node itself. NewEntry uses it so that a sub-TOC
// is referenced at most once in a TOC.
bool CTocEditor::oTreeHoldsSubToc(const STocNode& node, std::int32_t objectId) const {
  for (const auto& child : node.mvChildren)
    if (child->mItem.miSubTocId == objectId || oTreeHoldsSubToc(*child, objectId)) return true;
  return false;
}

// Works in a fixed order: refusals, the sub-TOC choice, the lock, then the placement by kind and
// selection. Cancelling the choice therefore takes no lock. The new entry is recorded as an undo
// step, selected and, if its name can be typed, opened for label editing.
void CTocEditor::NewEntry(std::uint32_t kind) {
  if (!mpRoot) return;
  // A TOC that is itself used as a sub-TOC takes no list kinds, title page, appendix or additional
  // parts.
  if (mbUsedAsSubToc) {
    DWORD refusal = 0;
    if (oIsListKind(kind)) refusal = 37015;
    if (kind == eTocEntryTitlePage) refusal = 37016;
    if (kind == eTocEntryAppendix) refusal = 37014;
    if (kind == eTocEntryAddChapter || kind == eTocEntryAddFile) refusal = 37064;
    if (refusal != 0) {
      oErrorMsg(MsgId{refusal});
      return;
    }
  }
  mHost.StopLabelEdit();
  std::int32_t subTocId = 0;
  std::wstring name;
  const bool subToc = kind == eTocEntrySubToc;
  if (subToc) {
    int objectId = 0;
    if (!mHost.oChooseSubToc(miActiveToc, objectId, name) || objectId == 0) return;
    if (oTreeHoldsSubToc(*mpRoot, objectId)) {
      oErrorMsg(quillon_msg::kSubTOCAlreadyExistsCurrent, name);
      return;
    }
    UpdateCaption();
    // A sub-TOC reference is stored as a document entry with a sub-TOC id, so from here on only
    // subToc and subTocId tell the two apart.
    kind = eTocEntryDocument;
    subTocId = objectId;
  }
  if (!oLockToc(false)) return;
  SetPresence(kind, true);
  if (!subToc && (kind == eTocEntryChapter || kind == eTocEntryAppendix || kind == eTocEntrySpareParts ||
                  kind == eTocEntryAddChapter))
    name = sDefaultLabel(kind);

  STocNode* root = mpRoot.get();
  STocNode* s = mpSelected ? mpSelected : root;
  STocNode* last = root->pLastChild();
  STocNode* parent = root;
  STocNode* after = nullptr;
  const bool entryLike = kind == eTocEntryDocument || kind == eTocEntryChapter;  // documents, sub-TOC refs, chapters
  if (kind == eTocEntryTitlePage) {
    after = nullptr;
  } else if (kind == eTocEntryAddChapter) {
    after = last;
  } else if (kind == eTocEntryAppendix) {
    // A new appendix goes in front of the additional chapter. If that chapter is the only child,
    // the previous sibling is null and the appendix becomes the first entry.
    after = (last != nullptr && uKind(last) == eTocEntryAddChapter) ? last->pPrevSibling() : last;
  } else if (s == root) {
    after = hGetAppendPosition(nullptr);
  } else if (s->mpParent == root) {
    const std::uint32_t sk = uKind(s);
    if (oIsListKind(sk) || sk == eTocEntryTitlePage || sk == eTocEntryAddFile || oIsDocumentLike(s)) {
      after = s;
    } else if (sk == eTocEntryChapter || sk == eTocEntryAppendix || sk == eTocEntrySpareParts) {
      if (entryLike)
        parent = s, after = s->pLastChild();
      else
        after = sk == eTocEntryAppendix ? hGetAppendPosition(s) : s;
    } else if (sk == eTocEntryAddChapter) {
      parent = s, after = s->pLastChild();
    }
  } else {
    // Below the root level a selected chapter takes the new entry as its last child; beside other
    // kinds it becomes the next sibling.
    if (uKind(s) == eTocEntryChapter)
      parent = s, after = s->pLastChild();
    else
      parent = s->mpParent, after = s;
  }
  STocNode* node = hInsertEntry(parent, 0, subTocId, kind, name, 0, {}, false, nullptr, after);
  if (node == nullptr) return;
  parent->mbExpanded = true;
  mFlags.moStructureChanged = true;
  RecordUndoStep();
  mpSelected = node;
  UpdateCommandState();
  mHost.TreeChanged();
  if (!subToc && !oIsListKind(kind) && kind != eTocEntryAddChapter) {
    // Set before the edit opens, so that EndLabelEdit can recognise the first naming of a fresh
    // entry.
    mbPendingLabelEdit = true;
    mHost.OpenLabelEdit(node);
  }
}

// Refuses the root, list kinds, sub-TOC references, an active label and rights outside 0 to 4. No
// lock is taken yet; EndLabelEdit does that once the name has really changed.
bool CTocEditor::oBeginLabelEdit(STocNode* node) {
  if (node == nullptr || node == mpRoot.get() || rActiveLabel().miId != 0 ||
      static_cast<std::uint32_t>(rUserRights().miToc) > 4 || oIsListKind(uKind(node)) || node->mItem.miSubTocId != 0)
    return false;
  mbLabelEditing = true;
  return true;
}

void CTocEditor::EndLabelEdit(STocNode* node, const std::wstring& typed, bool cancelled) {
  mbLabelEditing = false;
  if (cancelled || node == nullptr) {
    mbPendingLabelEdit = false;
    return;
  }
  const std::wstring text = sTrim(typed);
  const std::wstring defaultLabel = sDefaultLabel(uKind(node));
  // Leaving the default name on a fresh entry changes nothing, so it adds no second undo step to
  // the one NewEntry recorded.
  if (mbPendingLabelEdit) {
    mbPendingLabelEdit = false;
    if (text.empty() || text == defaultLabel) return;
  }
  const std::wstring name = text.empty() ? defaultLabel : text;
  // The comparison comes first so that an unchanged name takes no lock. After a failed lock the
  // tree may have been reloaded, and node must not be used.
  if (name == sEntryName(*node) || !oLockToc(false)) return;
  node->msLabel = name + (node->mItem.miDocNumber != 0 ? gsArrow + node->mItem.msDocName : std::wstring());
  node->mItem.moNameChanged = true;
  RecordUndoStep();
  mHost.TreeChanged();
}

void CTocEditor::RenameEntry() {
  if (mpSelected != nullptr) mHost.OpenLabelEdit(mpSelected);
}

void CTocEditor::DeleteEntry() {
  STocNode* node = mpSelected;
  if (node == nullptr || node == mpRoot.get()) return;
  // The lock is tried only after a Yes, so declining leaves the TOC unlocked.
  if (iErrorAsk(node->mvChildren.empty() ? quillon_msg::kReallyWantDeleteMarkedEntryTOC : quillon_msg::kMarkedTreeTOCDeletedCompletly) != IDYES || !oLockToc(false)) return;
  SetPresence(uKind(node), false);
  DeleteNode(node);
  mFlags.moStructureChanged = true;
  RecordUndoStep();
  UpdateCommandState();
  mHost.TreeChanged();
}

// Moves by copying the subtree under the same item ids and then deleting the original. The
// expansion is recorded before the original goes. DeleteNode also clears the selection, which is
// why it is set to the copy afterwards.
void CTocEditor::MoveTo(STocNode* item, STocNode* parent, STocNode* insertAfter) {
  const STocExpansion expansion = RecordExpansion(*item);
  STocNode* copy = hCopySubtree(item, parent, insertAfter, true);
  DeleteNode(item);
  if (copy == nullptr) return;
  RestoreExpansion(*copy, expansion);
  mFlags.moStructureChanged = true;
  RecordUndoStep();
  mpSelected = copy;
  UpdateCommandState();
  mHost.TreeChanged();
}

void CTocEditor::MoveDown() {
  mHost.StopLabelEdit();
  STocNode* item = mpSelected;
  if (item == nullptr || item == mpRoot.get()) return;
  STocNode* next = item->pNextSibling();
  if (next == nullptr || !oLockToc(false)) return;
  if (!oIsAppendixOrAddChapter(item) && !oIsListKind(uKind(item)) && oIsAppendixOrAddChapter(next)) {
    SetFlag(V::kTocMoveDown, false);
    return;
  }
  // With A, B, C and A selected, the copy goes behind B, giving A, B, A, C; deleting the old A
  // leaves B, A, C.
  MoveTo(item, item->mpParent, next);
}

void CTocEditor::MoveUp() {
  mHost.StopLabelEdit();
  STocNode* item = mpSelected;
  if (item == nullptr || item == mpRoot.get()) return;
  STocNode* prev = item->pPrevSibling();
  if (prev == nullptr || !oLockToc(false)) return;
  // The new place is behind the entry two above. For C in A, B, C that is A, giving A, C, B. For
  // the second entry it stays null, which means first place.
  STocNode* target = nullptr;
  if (STocNode* before = prev->pPrevSibling(); before == nullptr) {
    if (prev->mpParent == mpRoot.get() && uKind(prev) == eTocEntryTitlePage) {
      SetFlag(V::kTocMoveUp, false);
      return;
    }
  } else {
    if (uKind(item) == eTocEntryAppendix && uKind(prev) != eTocEntryAppendix && !oIsListKind(uKind(prev))) {
      SetFlag(V::kTocMoveUp, false);
      return;
    }
    target = before;
  }
  MoveTo(item, item->mpParent, target);
}

// A move keeps id and attachment. A copy passes id 0 to draw a new one and drops the attachment,
// because a document may be attached only once. For the same reason a sub-TOC reference can be
// moved but not copied.
STocNode* CTocEditor::hCopyEntry(STocNode* item, STocNode* newParent, STocNode* insertAfter, bool move) {
  if (!move && item->mItem.miSubTocId != 0) {
    oErrorMsg(quillon_msg::kItNotAllowedCopySub);
    return nullptr;
  }
  const STocItem& source = item->mItem;
  return hInsertEntry(newParent, move ? source.miItemId : 0, source.miSubTocId, uKind(item), sEntryName(*item),
                      move ? source.miDocNumber : 0, move ? source.msDocName : std::wstring(), source.moDocExists,
                      &source, insertAfter);
}

// The new parent must not lie inside item, or the loop would run over a child list that grows
// under it; oIsValidDropTarget rules this out for drags. Passing the copy's last child each time
// keeps the children's order. A child that cannot be copied is skipped with its subtree, and its
// siblings still follow.
STocNode* CTocEditor::hCopySubtree(STocNode* item, STocNode* newParent, STocNode* insertAfter, bool move) {
  STocNode* copy = hCopyEntry(item, newParent, insertAfter, move);
  if (copy == nullptr) return nullptr;
  for (const auto& child : item->mvChildren) hCopySubtree(child.get(), copy, copy->pLastChild(), move);
  return copy;
}

bool CTocEditor::oSubtreeHoldsSubToc(const STocNode& node) const {
  if (node.mItem.miSubTocId != 0) return true;
  for (const auto& child : node.mvChildren)
    if (oSubtreeHoldsSubToc(*child)) return true;
  return false;
}

bool CTocEditor::oBeginDrag(STocNode* item) {
  // Cleared first, so a refused drag leaves no earlier item behind.
  mpDragged = nullptr;
  if (item == nullptr || !mpRoot || item == mpRoot.get() || rActiveLabel().miId != 0) return false;
  const std::uint32_t kind = uKind(item);
  if (kind != eTocEntryDocument && kind != eTocEntryChapter) return false;
  mpSelected = item;
  mpDragged = item;
  // Worked out once here, because oIsValidDropTarget reads it for each target tested and would
  // otherwise search the subtree again.
  moDragHasSubToc = oSubtreeHoldsSubToc(*item);
  return true;
}

bool CTocEditor::oIsValidDropTarget(const STocNode* target) const {
  if (mpDragged == nullptr || target == nullptr) return false;
  // The item cannot go onto itself or into its own subtree, and dropping on its present parent is
  // refused too.
  if (target == mpDragged || target == mpDragged->mpParent || target->oIsInside(mpDragged)) return false;
  const std::uint32_t kind = uKind(target);
  const bool container = target == mpRoot.get() ||
                         ((kind == eTocEntryChapter || kind == eTocEntryAppendix || kind == eTocEntrySpareParts) &&
                          target->mItem.miSubTocId == 0);
  if (!container) return false;
  // A subtree with a sub-TOC reference may not land anywhere below spare parts or the additional
  // chapter, so the target's ancestors are checked as well.
  if (moDragHasSubToc)
    for (const STocNode* up = target; up != nullptr && up != mpRoot.get(); up = up->mpParent)
      if (uKind(up) == eTocEntrySpareParts || uKind(up) == eTocEntryAddChapter) return false;
  return true;
}

void CTocEditor::DropDragged(STocNode* target, bool copy) {
  STocNode* dragged = mpDragged;
  if (!oIsValidDropTarget(target) || !oLockToc(false)) {
    EndDrag();
    return;
  }
  // From here on only the local pointer names the item, and the drag is over on all later returns.
  mpDragged = nullptr;
  target->mbExpanded = true;
  if (copy && dragged->mItem.miSubTocId != 0) {
    oErrorMsg(quillon_msg::kItNotAllowedCopySub);
    return;
  }
  // Under the root the item goes before the appendices, elsewhere to the end. The target is never
  // the item's present parent, so this neighbour cannot be the dragged node itself.
  STocNode* after = target == mpRoot.get() ? hGetAppendPosition(nullptr) : target->pLastChild();
  const STocExpansion expansion = RecordExpansion(*dragged);
  STocNode* result = hCopySubtree(dragged, target, after, !copy);
  if (!copy) DeleteNode(dragged);
  if (result == nullptr) return;
  RestoreExpansion(*result, expansion);
  mFlags.moStructureChanged = true;
  RecordUndoStep();
  mpSelected = result;
  UpdateCommandState();
  mHost.TreeChanged();
}

void CTocEditor::EndDrag() { mpDragged = nullptr; }

}  // namespace quillon
