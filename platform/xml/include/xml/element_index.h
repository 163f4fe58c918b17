// Elements and attributes below a node found in one walk of its subtree,
// as the descendant paths of XPath find them.
//
// CXmlElementIndex: the elements below a node by name: for
// a plain name (no prefix, path or union) what selectNodes(L".//" + name)
// gives from that node, the same nodes in the same (document) order, and for
// several names what the union of those paths gives. It is a snapshot: it
// stays right while no element is inserted, moved or removed below the node;
// attributes and texts may change.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "xml/node.h"

class CXmlElementIndex {
 public:
  CXmlElementIndex() = default;  // indexes nothing
  // Walks the elements below top once for the names; names that are not
  // plain XML names without a prefix are not indexed (oHas is false for them).
  // Throws CXmlError(E_POINTER) for the null node.
  CXmlElementIndex(const CXmlNode& top, const std::vector<std::wstring>& names);
  // The node the index was made from (null for the empty index).
  const CXmlNode& rTop() const { return mTop; }
  // Whether the name was indexed.
  bool oHas(const std::wstring& name) const;
  // The elements of the name, or of any of the names merged in document order.
  // Throws CXmlError(E_INVALIDARG) for a name that was not indexed.
  CXmlNodeList list(const std::wstring& name) const;
  CXmlNodeList list(const std::vector<std::wstring>& names) const;

 private:
  struct SBucket {
    std::wstring sName;
    std::string sNameUtf8;
    std::vector<std::pair<std::size_t, _xmlNode*>> vFound;  // walk position, element
  };
  const SBucket& rBucket(const std::wstring& name) const;

  CXmlNode mTop;
  std::vector<SBucket> mvBuckets;
};

// The node and the elements below it that carry the attribute, in document
// order: what selectNodes(L"descendant-or-self::*[@" + attribute + L"]")
// gives. A name with a prefix is selected by XPath.
CXmlNodeList vXmlElementsWithAttribute(const CXmlNode& top, const std::wstring& attribute);
// The attributes of the names on the node and on the elements below it, in
// document order (those of one element in their order there): what
// selectNodes(L".//@a|.//@b") gives. Names with a prefix are selected by XPath.
CXmlNodeList vXmlAttributesBelow(const CXmlNode& top, const std::vector<std::wstring>& names);
