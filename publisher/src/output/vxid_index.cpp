#include "output/vxid_index.h"

#include <libxml/tree.h>

#include "win/utf8.h"

namespace pressel_output {
namespace vxid_index_detail {
const char kVXIdAttribute[] = "vxid";

// The chain from the node up to its topmost ancestor, topmost first.
std::vector<CXmlNode> vAncestry(const CXmlNode& node) {
  std::vector<CXmlNode> chain;
  for (CXmlNode n = node; n; n = n.parentNode()) chain.push_back(n);
  return std::vector<CXmlNode>(chain.rbegin(), chain.rend());
}
}  // namespace vxid_index_detail
using vxid_index_detail::kVXIdAttribute;
using vxid_index_detail::vAncestry;

void CVXIdIndex::Build() const {
  if (moBuilt) return;
  moBuilt = true;
  const CXmlNode root = mDocument.documentElement();
  if (!root) return;
  // The elements in document order, walked on the tree itself: a handle is
  // made only for an element that carries a number.
  xmlNodePtr const top = root.pGetRaw();
  xmlNodePtr element = top;
  while (element != nullptr) {
    if (xmlChar* value = xmlGetNoNsProp(element, reinterpret_cast<const xmlChar*>(kVXIdAttribute))) {
      if (*value != 0) mmapNodes[reinterpret_cast<const char*>(value)].emplace_back(root.pGetDoc(), element);
      xmlFree(value);
    }
    xmlNodePtr next = xmlFirstElementChild(element);
    while (next == nullptr && element != top) {
      next = xmlNextElementSibling(element);
      if (next == nullptr) element = element->parent;
    }
    element = next;
  }
}

CXmlNode CVXIdIndex::Find(const CXmlNode& below, const std::wstring& vxid) const {
  if (!below || vxid.empty()) return {};
  Build();
  auto it = mmapNodes.find(sUtf16ToUtf8(vxid));
  if (it == mmapNodes.end()) return {};
  CXmlNode best;
  for (const CXmlNode& candidate : it->second) {
    if (!oIsBelow(candidate, below)) continue;  // elsewhere, removed, or renumbered
    if (candidate.sGetAttributeUtf8(kVXIdAttribute) != it->first) continue;
    if (!best || oPrecedes(candidate, best)) best = candidate;
  }
  return best;
}

void CVXIdIndex::Add(const std::wstring& vxid, const CXmlNode& element) {
  Build();
  if (!vxid.empty() && element) mmapNodes[sUtf16ToUtf8(vxid)].push_back(element);
}

bool oIsBelow(const CXmlNode& node, const CXmlNode& ancestor) {
  if (!node || !ancestor) return false;
  for (CXmlNode n = node.parentNode(); n; n = n.parentNode())
    if (n == ancestor) return true;
  return false;
}

bool oPrecedes(const CXmlNode& a, const CXmlNode& b) {
  const std::vector<CXmlNode> chainA = vAncestry(a);
  const std::vector<CXmlNode> chainB = vAncestry(b);
  std::size_t i = 0;
  while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i]) ++i;
  if (i == chainA.size()) return i < chainB.size();  // a is an ancestor of b (or b itself)
  if (i == chainB.size()) return false;
  for (CXmlNode n = chainA[i].nextSibling(); n; n = n.nextSibling())
    if (n == chainB[i]) return true;
  return false;
}
}  // namespace pressel_output
