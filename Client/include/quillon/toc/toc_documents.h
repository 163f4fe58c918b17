// The documents of a TOC's entries without widgets: finding the entry of a
// document, removing attachments with one undo step, and collecting the
// documents to mark in the document list, through nested sub-TOCs read from
// the server (each TOC once, so a reference cycle ends).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "quillon/toc/toc_editor.h"

namespace quillon {

// A document to mark: by language when it exists in the document language
// (name and language given), else by name.
struct STocMarkDocument {
  std::int32_t miNumber = 0;
  std::wstring msName;
  int miLanguage = 0;
};
struct STocMarkSet {
  std::vector<STocMarkDocument> mvByLanguage;
  std::vector<std::int32_t> mvByName;
  void Add(std::int32_t number, const std::wstring& name, bool exists);
};

// The first entry below the root (depth-first) that carries the document.
STocNode* hFindDocEntry(STocNode* root, std::int32_t number);
// True when the node's subtree (without the node) holds a sub-TOC reference.
bool oHoldsSubTocRef(const STocNode& node);

class CTocDocumentCollector {
 public:
  // The documents below the node (without the node itself).
  void CollectChildren(const STocNode& node, bool withSubTocs);
  // The documents of a referenced TOC (by the reference's object id) and,
  // when asked, of its nested sub-TOCs.
  void CollectSubToc(std::int32_t objectId, bool withSubTocs);
  const STocMarkSet& rGetSet() const { return mSet; }
  STocMarkSet& rGetSet() { return mSet; }

 private:
  void CollectToc(int tocId, bool withSubTocs);
  STocMarkSet mSet;
  std::set<int> msetVisited;  // TOC ids already read
};

// Clears the entry's attachment under the edit lock; false without one.
bool oRemoveAttachmentOfItem(CTocEditor& editor, STocNode* node);
// The selected entry's attachment; one undo step when removed.
void RemoveAttachment(CTocEditor& editor);
// Every attachment of the TOC after question 50403; one undo step when any.
void RemoveAllAttachments(CTocEditor& editor);
// The first entry of each number loses its attachment; one undo step when any.
void RemoveAttachmentsOf(CTocEditor& editor, const std::set<std::int32_t>& numbers);
// What Mark all Documents marks (after the sub-TOC question 50894 when the
// tree holds a reference); false when the save question was cancelled.
bool oCollectAllDocuments(CTocEditor& editor, STocMarkSet& set);
// What Mark Documents marks for the selected entry.
bool oCollectSelectedDocuments(CTocEditor& editor, STocMarkSet& set);

}  // namespace quillon
