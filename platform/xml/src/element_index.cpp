// One walk below a node that finds the elements of some names in document
// order, as the descendant paths of XPath find them.
#include "xml/element_index.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>

#include "doc_impl.h"

namespace {
// A name that ".//name" tests as an unprefixed element name.
bool oIsPlainName(const std::wstring& name) { return oIsXmlName(name, false); }

// Calls visit for the elements below start in pre-order, the document order
// in which the descendant axis lists them (entity references are not
// entered, as XPath does not enter them); for start itself first with self.
template <class F>
void ForEachElement(xmlNodePtr start, bool self, F&& visit) {
  if (self && start->type == XML_ELEMENT_NODE) visit(start);
  // An entity reference's children pointer leads to the entity's declaration, not to nodes of its
  // own, so a walk that began there would leave the subtree.
  xmlNodePtr node = start->type == XML_ENTITY_REF_NODE ? nullptr : start->children;
  while (node != nullptr) {
    if (node->type == XML_ELEMENT_NODE) {
      visit(node);
      // The children are read after the visit, so visit must leave the node linked where it is.
      // Only elements are entered, as other nodes hold no descendant elements to list.
      if (node->children != nullptr) {
        node = node->children;
        continue;
      }
    }
    // Climbs to the nearest node that has a next sibling. Below r with children b (holding c) and
    // d, the walk goes from c up to b and on to d; after d it reaches r, the start, and ends, so
    // siblings of the start are not visited.
    while (node != nullptr && node->next == nullptr) {
      node = node->parent;
      if (node == start) node = nullptr;
    }
    if (node != nullptr) node = node->next;
  }
}

// The first byte rejects a differing name before strcmp is called. For an empty wanted, wanted[0]
// is the terminator, so the read is still valid.
bool oIsNamed(const xmlChar* name, const std::string& wanted) {
  return name[0] == static_cast<xmlChar>(wanted[0]) &&
         std::strcmp(reinterpret_cast<const char*>(name), wanted.c_str()) == 0;
}

xmlNodePtr pChecked(const CXmlNode& top) {
  if (top.pGetRaw() == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  return top.pGetRaw();
}
}  // namespace

// The tree is walked once, here. The list() methods only read the buckets, so elements inserted or
// removed later do not change what they return.
CXmlElementIndex::CXmlElementIndex(const CXmlNode& top, const std::vector<std::wstring>& names) : mTop(top) {
  xmlNodePtr start = pChecked(top);
  for (const std::wstring& name : names) {
    // A name that is not plain gets no bucket, so list() throws for it; oHas() tells beforehand. A
    // repeated name is dropped, since the walk stops at the first matching bucket and a second one
    // would stay empty.
    if (!oIsPlainName(name) || oHas(name)) continue;
    mvBuckets.push_back(SBucket{name, sToXml(name), {}});
  }
  if (mvBuckets.empty()) return;
  // Counts each visited element, matching or not, so that positions from different buckets can be
  // compared. For a and b below <r><a/><b/><x/><a/></r>, bucket a holds 0 and 3 and bucket b holds
  // 1.
  std::size_t position = 0;
  ForEachElement(start, false, [&](xmlNodePtr node) {
    // An unprefixed name in XPath 1.0 matches only elements in no namespace, so an element under a
    // default namespace is passed over but still counted.
    if (node->ns == nullptr)
      for (SBucket& bucket : mvBuckets)
        if (oIsNamed(node->name, bucket.sNameUtf8)) {
          bucket.vFound.emplace_back(position, node);
          break;
        }
    ++position;
  });
}

bool CXmlElementIndex::oHas(const std::wstring& name) const {
  return std::any_of(mvBuckets.begin(), mvBuckets.end(), [&](const SBucket& b) { return b.sName == name; });
}

// Throws for a name without a bucket, which keeps it apart from an indexed name that occurs
// nowhere: that one has an empty bucket.
const CXmlElementIndex::SBucket& CXmlElementIndex::rBucket(const std::wstring& name) const {
  for (const SBucket& bucket : mvBuckets)
    if (bucket.sName == name) return bucket;
  throw CXmlError(E_INVALIDARG, L"Name not indexed: " + name);
}

CXmlNodeList CXmlElementIndex::list(const std::wstring& name) const {
  const SBucket& bucket = rBucket(name);
  std::vector<CXmlNode> nodes;
  nodes.reserve(bucket.vFound.size());
  // The walk filled the bucket in ascending position, so it is already in document order.
  for (const auto& found : bucket.vFound) nodes.emplace_back(mTop.pGetDoc(), found.second);
  return CXmlNodeList(std::move(nodes));
}

CXmlNodeList CXmlElementIndex::list(const std::vector<std::wstring>& names) const {
  std::vector<const SBucket*> buckets;
  for (const std::wstring& name : names) {
    const SBucket* bucket = &rBucket(name);
    // A name given twice leads to the same bucket address and is merged once, so no element is
    // listed twice.
    if (std::find(buckets.begin(), buckets.end(), bucket) == buckets.end()) buckets.push_back(bucket);
  }
  std::vector<std::pair<std::size_t, _xmlNode*>> merged;
  for (const SBucket* bucket : buckets) merged.insert(merged.end(), bucket->vFound.begin(), bucket->vFound.end());
  // Pairs compare by position first, and an element lies in one bucket only, so the node pointers
  // never decide. Positions 0 and 3 merged with 1 come out as 0, 1, 3.
  std::sort(merged.begin(), merged.end());
  std::vector<CXmlNode> nodes;
  nodes.reserve(merged.size());
  for (const auto& found : merged) nodes.emplace_back(mTop.pGetDoc(), found.second);
  return CXmlNodeList(std::move(nodes));
}

CXmlNodeList vXmlElementsWithAttribute(const CXmlNode& top, const std::wstring& attribute) {
  xmlNodePtr start = pChecked(top);
  // Names with a prefix and other forms the walk cannot compare are left to XPath, which also
  // tests the top node itself.
  if (!oIsPlainName(attribute)) return top.selectNodes(L"descendant-or-self::*[@" + attribute + L"]");
  const std::string wanted = sToXml(attribute);
  std::vector<CXmlNode> nodes;
  ForEachElement(start, true, [&](xmlNodePtr node) {
    for (xmlAttrPtr attr = node->properties; attr != nullptr; attr = attr->next)
      if (attr->ns == nullptr && oIsNamed(attr->name, wanted)) {
        nodes.emplace_back(top.pGetDoc(), node);
        break;
      }
  });
  return CXmlNodeList(std::move(nodes));
}

CXmlNodeList vXmlAttributesBelow(const CXmlNode& top, const std::vector<std::wstring>& names) {
  xmlNodePtr start = pChecked(top);
  std::wstring path;
  // Built for the fallback below: the names a and b give ".//@a|.//@b".
  for (const std::wstring& name : names) path += (path.empty() ? L".//@" : L"|.//@") + name;
  std::vector<std::string> wanted;
  for (const std::wstring& name : names) {
    // A single name that is not plain sends the whole list to XPath, so the result comes from one
    // source and needs no merging.
    if (!oIsPlainName(name)) return top.selectNodes(path);
    wanted.push_back(sToXml(name));
  }
  std::vector<CXmlNode> nodes;
  // The top node is included because .//@a also covers the attributes of the context node.
  ForEachElement(start, true, [&](xmlNodePtr node) {
    // There is no break here, as one element may carry several of the names. They are listed in
    // the element's attribute order, not in the order of names.
    for (xmlAttrPtr attr = node->properties; attr != nullptr; attr = attr->next)
      if (attr->ns == nullptr &&
          std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return oIsNamed(attr->name, w); }))
        nodes.emplace_back(top.pGetDoc(), reinterpret_cast<xmlNodePtr>(attr));
  });
  return CXmlNodeList(std::move(nodes));
}
