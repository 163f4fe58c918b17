// The element registry of a module, its DOM tests and the old-issue repairs.
#include <algorithm>
#include <vector>

#include "fundel/numbers.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "tags/tag_table.h"
#include "xml/element_index.h"
#include "xml/node.h"

namespace pressel_mod_registry {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }
}  // namespace pressel_mod_registry

// With a repeated id the element checked last replaces the earlier one, in both maps.
void CMod::CheckID(CTagElement* element) {
  if (!element->rsGetId().empty()) mmapIDs[element->rsGetId()] = element;
  if (!element->rsGetVXId().empty()) mmapVXIDs.insert_or_assign(element->rsGetVXId(), element);
}

// Ensures that the element has an id and can be found by it. A made-up id is set on the element
// and written to the node as well, so that object and document agree.
void CMod::CheckAppID(CTagElement* element, const CXmlNode& node) {
  std::wstring id = element->rsGetId();
  if (id.empty()) {
    do {
      // The counter is raised for every try, so a taken number is passed over: if 0007 is in the
      // set, the next candidate is 0008.
      id = sFillZero(std::to_wstring(muNextAppID++), 4);
    } while (msetIDs.count(id) != 0);
    msetIDs.insert(id);
    element->SetId(id);
    // The node comes in as const, so the attribute is set through a copy of the handle, which
    // refers to the same document node.
    if (node) CXmlNode(node).SetAttribute(pressel_mod_registry::rsName(3, mpCFileHead), id);
  }
  mmapIDs[id] = element;
}

const CTagElement* CMod::pGetTagElementById(const std::wstring& id) const {
  auto it = mmapIDs.find(id);
  return it != mmapIDs.end() ? it->second : nullptr;
}

const CTagElement* CMod::pGetTagElementByVXId(const std::wstring& vxid) const {
  if (vxid.empty()) return nullptr;
  auto it = mmapVXIDs.find(vxid);
  return it != mmapVXIDs.end() ? it->second : nullptr;
}

// Serves callers that must change the element, such as pAddOnce when it adds a missing parent.
CTagElement* CMod::pGetTagElementByVXIdNotConst(const std::wstring& vxid) {
  if (vxid.empty()) return nullptr;
  auto it = mmapVXIDs.find(vxid);
  return it != mmapVXIDs.end() ? it->second : nullptr;
}

bool CMod::oIsTagElementClass(const CXmlNode& node) const {
  using pressel_mod_registry::rsName;
  const std::wstring name = node.sBaseName();
  if (CTag::oIsTagElement(name, mpCFileHead)) return true;
  // The names 156 and 157 alone do not decide: such a node counts only when its grandparent is an
  // element 166.
  if (name != rsName(156, mpCFileHead) && name != rsName(157, mpCFileHead)) return false;
  // A node without grandparent element (the document element) is no legend part.
  const CXmlNode parent = node.parentNode();
  const CXmlNode grandParent = parent ? parent.parentNode() : CXmlNode();
  if (!grandParent || grandParent.eType() != eXmlElement) return false;
  return grandParent.sBaseName() == rsName(166, mpCFileHead);
}

// Checks that the children named a and b form strict pairs. The sequence a b a b passes, while a b
// b a and a b a fail. No such child passes too, and a single one passes only if it is b and
// singleBAllowed is set.
bool CMod::oHasCorrectSiblings(const CXmlNode& node, const std::wstring& a, const std::wstring& b,
                               bool singleBAllowed) const {
  // The union yields both names in document order, which the comparison by pairs relies on.
  const CXmlNodeList children = node.selectNodes(a + L"|" + b);
  const LONG n = children.length();
  if (n == 0) return true;
  if (n == 1) return singleBAllowed && children.item(0).sBaseName() == b;
  if (n % 2 != 0) return false;
  for (LONG i = 0; i < n; i += 2)
    if (children.item(i).sBaseName() != a || children.item(i + 1).sBaseName() != b) return false;
  return true;
}

// Repairs the document in place, first nested hotspots, then references holding more than one
// code. The result tells the caller whether anything was changed.
bool CMod::CorrectStructure(CXmlDocument& document, const CXmlNode& typeElement, const CXmlElementIndex* index) {
  using pressel_mod_registry::rsName;
  const std::wstring& hotspot = rsName(171, mpCFileHead);
  // An index built for another top element would list the wrong nodes, so it is used only if its
  // top is this one.
  const bool indexed = index != nullptr && index->rTop() == typeElement;
  // The hotspots whose parent is a hotspot (".//hotspot/hotspot"), in document order.
  std::vector<CXmlNode> nested;
  const CXmlNodeList hotspots = indexed && index->oHas(hotspot) ? index->list(hotspot)
                                                                : CXmlElementIndex(typeElement, {hotspot}).list(hotspot);
  // The nested hotspots are gathered before the first move, because moving one changes the parents
  // that this test looks at.
  for (const CXmlNode& found : hotspots) {
    const CXmlNode up = found.parentNode();
    if (up && up.eType() == eXmlElement && up.sNamespaceURI().empty() && up.sBaseName() == hotspot)
      nested.push_back(found);
  }
  // Each one moves to just behind its parent. For A holding B holding C, B goes behind A, then C
  // goes behind B, leaving three siblings A, B, C.
  for (const CXmlNode& inner : nested) {
    const CXmlNode parent = inner.parentNode();
    CXmlNode grandParent = parent.parentNode();
    grandParent.insertBefore(inner, parent.nextSibling());
  }
  const std::wstring& refdm = rsName(186, mpCFileHead);
  const std::wstring& reqdm = rsName(188, mpCFileHead);
  std::vector<std::wstring> refs {refdm};
  if (!reqdm.empty()) refs.push_back(reqdm);
  // The brackets make the position count over the whole selection of one reference, so its first
  // code stays and the others are picked.
  const std::wstring codes = L"(" + CTag::rsGet(CTag::eRelPath(37), mpCFileHead) + L")[position()>1]";
  // The index still holds the references in their order unless hotspots moved.
  const bool refsIndexed = indexed && nested.empty() &&
                           std::all_of(refs.begin(), refs.end(), [index](const std::wstring& name) {
                             return index->oHas(name);
                           });
  bool changed = !nested.empty();
  for (const CXmlNode& ref : refsIndexed ? index->list(refs) : CXmlElementIndex(typeElement, refs).list(refs)) {
    const CXmlNodeList extra = ref.selectNodes(codes);
    if (extra.length() == 0) continue;
    // All new references go in before this same node, which keeps the order: one reference with
    // codes 1, 2, 3 becomes three references with 1, 2 and 3.
    const CXmlNode next = ref.nextSibling();
    CXmlNode parent = ref.parentNode();
    for (const CXmlNode& code : extra) {
      CXmlNode split = document.createNode(eXmlElement, ref.sBaseName(), L"");
      parent.insertBefore(split, next);
      // Appending moves the code out of the old reference, so it is not there twice.
      split.appendChild(code);
      changed = true;
    }
  }
  return changed;
}

// A name already present in the map keeps its value.
void CMod::FillAllEntities(std::map<std::wstring, SNameValue>& all) const {
  for (const auto& [name, entity] : mmapEntities)
    all.emplace(name, SNameValue {entity->rsGetFile(), entity->rsGetNotation()});
}

void CMod::CleanUp() {
  for (CTagTable* table : mvpCTables) table->ReleaseTexts();
}

// Returns 1 for a new name, 2 for a repeated one and 0 for a repeated empty one. A repeat leaves
// the first value in place.
int iAddSpecName(std::map<std::wstring, DWORD>& map, DWORD value, const std::wstring& name) {
  if (map.emplace(name, value).second) return 1;
  return name.empty() ? 0 : 2;
}
