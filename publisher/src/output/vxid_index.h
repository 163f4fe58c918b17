// The element-number index of one output document: the elements carrying
// "vxid", by value, built in one walk and kept up to date by the writers
// that add numbered elements. A lookup gives what .//*[@vxid='N'] gives
// below a node: the first such descendant in document order that is still
// in the tree.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "xml/document.h"

namespace pressel_output {
class CVXIdIndex {
 public:
  // The document is walked once, at the first lookup or entry.
  explicit CVXIdIndex(const CXmlDocument& document) : mDocument(document) {}

  const CXmlDocument& rGetDocument() const { return mDocument; }
  // The first descendant of below (below itself excluded) whose number is
  // vxid; null when none.
  CXmlNode Find(const CXmlNode& below, const std::wstring& vxid) const;
  // Enters an element that received the number.
  void Add(const std::wstring& vxid, const CXmlNode& element);

 private:
  void Build() const;


  CXmlDocument mDocument;
  mutable bool moBuilt = false;
  mutable std::unordered_map<std::string, std::vector<CXmlNode>> mmapNodes;  // UTF-8 number
};

// The module's index when it serves the document, else one built for the call.
class CIndexFor {
 public:
  CIndexFor(CVXIdIndex* current, const CXmlDocument& document) {
    if (current != nullptr && current->rGetDocument().pGetImpl() == document.pGetImpl()) {
      mpIndex = current;
    } else {
      mpOwn = std::make_unique<CVXIdIndex>(document);
      mpIndex = mpOwn.get();
    }
  }
  CVXIdIndex& operator*() const { return *mpIndex; }
  CVXIdIndex* operator->() const { return mpIndex; }

 private:
  std::unique_ptr<CVXIdIndex> mpOwn;
  CVXIdIndex* mpIndex = nullptr;
};

// True when node lies strictly below ancestor.
bool oIsBelow(const CXmlNode& node, const CXmlNode& ancestor);
// True when a comes before b in document order (both in one tree).
bool oPrecedes(const CXmlNode& a, const CXmlNode& b);
}  // namespace pressel_output
