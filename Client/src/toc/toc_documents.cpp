// Finding, removing and collecting the documents of TOC entries.
#include "quillon/toc/toc_documents.h"

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace quillon {

// Finds, detaches and collects the documents of TOC entries. Collecting saves the editor's changes
// first, walks the tree in the editor and reads referenced sub-TOCs from the server, gathering
// everything in one STocMarkSet. Here existing documents are kept with name and document language,
// missing ones by number alone, and number 0, an entry without a document, is dropped. Removing
// changes the items in place under the TOC lock and records a single undo step for the whole
// command.
void STocMarkSet::Add(std::int32_t number, const std::wstring& name, bool exists) {
  if (number == 0) return;
  if (exists)
    mvByLanguage.push_back({number, name, iDocLanguage()});
  else
    mvByName.push_back(number);
}

// Searches depth first and returns the first match in tree order. The root itself is not compared,
// only what lies below it.
STocNode* hFindDocEntry(STocNode* root, std::int32_t number) {
  if (root == nullptr) return nullptr;
  for (auto& child : root->mvChildren) {
    if (child->mItem.miDocNumber == number) return child.get();
    if (STocNode* found = hFindDocEntry(child.get(), number)) return found;
  }
  return nullptr;
}

bool oHoldsSubTocRef(const STocNode& node) {
  for (const auto& child : node.mvChildren)
    if (child->mItem.miSubTocId != 0 || oHoldsSubTocRef(*child)) return true;
  return false;
}

// A sub-TOC entry adds no document of its own; its TOC is followed only with withSubTocs. Its
// children in this tree are walked either way.
void CTocDocumentCollector::CollectChildren(const STocNode& node, bool withSubTocs) {
  for (const auto& child : node.mvChildren) {
    const STocItem& item = child->mItem;
    if (item.miSubTocId != 0) {
      if (withSubTocs) CollectSubToc(item.miSubTocId, true);
    } else {
      mSet.Add(item.miDocNumber, item.msDocName, item.moDocExists);
    }
    CollectChildren(*child, withSubTocs);
  }
}

void CTocDocumentCollector::CollectSubToc(std::int32_t objectId, bool withSubTocs) {
  int tocId = 0;
  if (!oRpcGetSubTocId(rSession(), objectId, tocId) || tocId == 0) return;
  CollectToc(tocId, withSubTocs);
}

void CTocDocumentCollector::CollectToc(int tocId, bool withSubTocs) {
  // Stops cycles and repeats: if TOC 5 refers to 7 and 7 back to 5, collecting 5 reads 5, then 7,
  // and returns here on the second 5.
  if (!msetVisited.insert(tocId).second) return;
  STocHeader header{};
  STocTreeItemList* items = nullptr;
  DeleteRpcTocHeader freeHeader(header);
  DeleteRpcTocTree freeItems(items);
  const bool read = oRpcGetTocTree(rSession(), rActiveLabel().miId, iDocLanguage(), tocId, header, items);
  std::vector<std::int32_t> references;
  for (std::int32_t i = 0; read && items != nullptr && i < items->miCount; ++i) {
    const STocTreeItem& record = items->pItems()[i];
    if (record.miNumber4 != 0)
      references.push_back(record.miNumber4);
    else
      mSet.Add(record.miNumber5, rpcmain::sTextOf(record.mpwText2), record.mbFlag);
  }
  // References are followed after the loop, so a TOC's own documents are added before those of its
  // sub-TOCs.
  if (withSubTocs)
    for (std::int32_t objectId : references) CollectSubToc(objectId, true);
}

bool oRemoveAttachmentOfItem(CTocEditor& editor, STocNode* node) {
  // The document test precedes the lock, so an entry without an attachment does not ask for it.
  if (node == nullptr || node->mItem.miDocNumber == 0 || !editor.oLockToc(false)) return false;
  STocItem& item = node->mItem;
  item.miDocNumber = 0;
  item.msDocName.clear();
  item.moDocExists = false;
  item.moAttachChanged = true;
  // Label and images are set again only after the document fields are cleared, because they are
  // derived from the node.
  node->msLabel = sEntryName(*node);
  SetNodeImages(*node, false, 0.0);
  return true;
}

namespace {

bool oRemoveBelow(CTocEditor& editor, STocNode& node) {
  bool removed = false;
  for (auto& child : node.mvChildren) {
    // The call stands left of the || so that it runs for each child; the other way round, the
    // first success would skip the rest.
    removed = oRemoveAttachmentOfItem(editor, child.get()) || removed;
    removed = oRemoveBelow(editor, *child) || removed;
  }
  return removed;
}

}  // namespace

void RemoveAttachment(CTocEditor& editor) {
  if (oRemoveAttachmentOfItem(editor, editor.pGetSelected())) editor.RecordUndoStep();
}

void RemoveAllAttachments(CTocEditor& editor) {
  STocNode* root = editor.pGetRoot();
  if (root == nullptr || iErrorAsk(quillon_msg::kReallyWantRemoveAssignedDocuments, editor.rsGetTocName()) != IDYES) return;
  bool removed = oRemoveAttachmentOfItem(editor, root);
  removed = oRemoveBelow(editor, *root) || removed;
  if (removed) editor.RecordUndoStep();
}

void RemoveAttachmentsOf(CTocEditor& editor, const std::set<std::int32_t>& numbers) {
  bool removed = false;
  // A number that is not in the tree gives a null node, which oRemoveAttachmentOfItem answers with
  // false.
  for (std::int32_t number : numbers)
    removed = oRemoveAttachmentOfItem(editor, hFindDocEntry(editor.pGetRoot(), number)) || removed;
  if (removed) editor.RecordUndoStep();
}

namespace {

// The question appears only if a sub-TOC lies below the part; otherwise the answer is no without
// asking.
bool oAskSubTocs(const STocNode& part) { return oHoldsSubTocRef(part) && iErrorAsk(quillon_msg::kTOCContainsSubTOCsShould) == IDYES; }

}  // namespace

// False means the save step did not go through. Without a tree the result is true and the set
// stays as passed in.
bool oCollectAllDocuments(CTocEditor& editor, STocMarkSet& set) {
  if (!editor.oSaveModified(true)) return false;
  STocNode* root = editor.pGetRoot();
  if (root == nullptr) return true;
  editor.Select(root);
  CTocDocumentCollector collector;
  collector.CollectChildren(*root, oAskSubTocs(*root));
  set = std::move(collector.rGetSet());
  return true;
}

bool oCollectSelectedDocuments(CTocEditor& editor, STocMarkSet& set) {
  if (!editor.oSaveModified(true)) return false;
  STocNode* node = editor.pGetSelected();
  if (node == nullptr) return true;
  CTocDocumentCollector collector;
  // Selecting a sub-TOC entry is taken as asking for its contents, so nested sub-TOCs are included
  // without a question.
  if (node->mItem.miSubTocId != 0) {
    collector.CollectSubToc(node->mItem.miSubTocId, true);
  } else {
    collector.rGetSet().Add(node->mItem.miDocNumber, node->mItem.msDocName, node->mItem.moDocExists);
    collector.CollectChildren(*node, oAskSubTocs(*node));
  }
  set = std::move(collector.rGetSet());
  return true;
}

}  // namespace quillon
