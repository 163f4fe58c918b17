// Absolute XPath paths whose first step is "//name" or "//@name" (a name
// without a prefix), evaluated for many paths over one document with one walk
// of it: the walk finds the nodes that hold such a step's elements or
// attributes (their parents, the elements that carry the attribute), and
// each path is then evaluated from those nodes alone instead of from every
// node of the document.
//
// select(path) gives what selectNodes(path) gives from the node the set was
// made for: the same nodes in the same order, predicates of any kind on the
// first step included (they see the same siblings), and the failure that
// selectNodes throws for it. A path of another form is evaluated by
// selectNodes itself. It is a snapshot: it stays right while
// no element is inserted, moved or removed and no attribute added or
// removed in the document.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "xml/node.h"

class CXmlDocumentPaths {
 public:
  // Walks node's document once for the first steps of the paths.
  // Throws CXmlError(E_POINTER) for the null node.
  CXmlDocumentPaths(const CXmlNode& node, const std::vector<std::wstring>& paths);
  // As node.selectNodes(path); throws what that throws.
  CXmlNodeList select(const std::wstring& path) const;

 private:
  struct SStep {
    std::size_t uHolders;  // index into mvHolders
    std::string sFromHolders;  // the path (UTF-8) with its first step taken from the holders
  };
  CXmlNode mNode;
  std::unordered_map<std::wstring, SStep> mmSteps;  // path: its first step
  std::vector<std::vector<_xmlNode*>> mvHolders;  // per first step, in document order
};
