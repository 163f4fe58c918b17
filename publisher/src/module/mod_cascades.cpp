// Sequential lists with their items, and cascades of paragraphs and steps.
#include <string>
#include <vector>

#include "input/file_head.h"
#include "module/mod.h"
#include "module/mod_internal.h"
#include "tags/tag_proc.h"
#include "xml/node.h"

namespace pressel_mod_cascades {
// Deeper nesting than the XML parser allows is never reached; the recursion
// stops there all the same.
constexpr DWORD kMaxCascadeDepth = 256;

const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

}  // namespace pressel_mod_cascades

// Searches the whole type element, so nested lists land in the same vector as the outer ones.
void CMod::ParseLists(const CXmlNode& typeElement) {
  AddList(typeElement, CTag::eName(160), eXREFOther, mvpCSeqLists);
}

void CMod::AddList(const CXmlNode& node, CTag::eName name, eXREFType type, autovector<CTagSeqList*>& lists) {
  using pressel_mod_cascades::rsName;
  const CFileHead* head = mpCFileHead;
  // Issue 4 names the entries of a sequential list "listItem".
  const std::wstring itemName = CTag::uGetSchemaMajor(head) >= 4 ? std::wstring(L"listItem") : rsName(161, head);
  // Each list gets its items before the next list is handled, so a list nested in an item can find
  // that item as its parent.
  for (const CXmlNode& found : vDescendants(node, CTag::rsGet(name, head))) {
    CTagSeqList* list = new CTagSeqList(this, found, std::wstring());
    lists.push_back(list);
    list->SetXREFType(type);
    list->SetParentTagElement(this, found);
    const CTagElement* parent = list->pGetParentTagElement();
    list->miLevel = 0;
    // A list inside an item is one level below the list holding it and takes the item's number as
    // prefix: under item 2 of a top list it has level 1 and prefix "2.". Other lists stay at level
    // 0 without a prefix.
    if (parent != nullptr && parent->eGetType() == eTagItem) {
      const auto* holder = dynamic_cast<const CTagSeqList*>(parent->pGetParentTagElement());
      list->miLevel = holder != nullptr ? holder->miLevel + 1 : 1;
      list->msNumPrefix = parent->sGetLinkNum() + L".";
    }
    const CXmlNodeList items = found.selectNodes(itemName);
    for (LONG j = 0; j < items.length(); ++j) {
      auto* item = new CTagItem(this, items.item(j), static_cast<DWORD>(j + 1));
      item->SetXREFType(type);
      list->AddItem(item);
    }
  }
}

// With a parent given, the cascades found take the level passed in. Without one, parent, level and
// number are worked out from where each element stands in the tree.
void CMod::AddCasc(const CXmlNode& node, CTag::eName name, CTagElement* parent, DWORD level, eXREFType type,
                   std::vector<CTagCascade*>& cascades, bool deep) {
  const CFileHead* head = mpCFileHead;
  const std::wstring& names = CTag::rsGet(name, head);
  if (names.empty()) return;
  std::uint64_t top = 1;
  // The deep search returns nested cascades in the same list as their parents; otherwise only what
  // the names select from the node itself is taken.
  const CXmlNodeList found = deep ? vDescendants(node, pressel_mod::vUnionNames(names)) : node.selectNodes(names);
  for (LONG i = 0; i < found.length(); ++i) {
    const CXmlNode child = found.item(i);
    // The position in the found list is a first number. It is replaced below for cascades under
    // another cascade or directly under the root.
    auto* cascade = new CTagCascade(this, child, static_cast<std::uint64_t>(i + 1), std::wstring());
    cascades.push_back(cascade);
    cascade->SetXREFType(CTag::eGetXREFType(child.sBaseName(), head, type));
    int depth = static_cast<int>(level);
    if (parent != nullptr) {
      if (parent->eGetType() == eTagCascade) static_cast<CTagCascade*>(parent)->AddChild(cascade);
    } else {
      cascade->SetParentCascade(this, child);
      CTagElement* up = cascade->pGetParentTagElement();
      depth = 0;
      if (up != nullptr && up->eGetType() == eTagCascade) {
        auto* holder = static_cast<CTagCascade*>(up);
        // The child must be added before the number is read, as the number is the count of
        // children: the third child gets 3.
        holder->AddChild(cascade);
        depth = holder->miLevel + 1;
        cascade->msNumPrefix = holder->sGetLinkNum() + L".";
        cascade->muNum = holder->rvGetChildren().size();
      } else if (up != nullptr && up == pGetRoot()) {
        // Counts only cascades directly under the root. If A, A1 (inside A) and B are found, B
        // gets 2 although it is third in the list.
        cascade->muNum = top++;
      }
    }
    cascade->miLevel = depth;
  }
}

// Builds one level and calls itself for each cascade, which is stored ahead of its children.
// Numbers restart at 1 on every level, and the prefix carries the path.
void CMod::AddCascRec(const CXmlNode& node, CTag::eName name, CTag::eName wrapper, CTagElement* parent, DWORD level,
                      const std::wstring& prefix, eXREFType type, std::vector<CTagCascade*>& cascades) {
  if (level >= pressel_mod_cascades::kMaxCascadeDepth) return;
  const CFileHead* head = mpCFileHead;
  // Wrapper 390 stands for no wrapper here, so every child then gets a number of its own.
  const std::wstring wrapperName =
      static_cast<unsigned>(wrapper) == 390 ? std::wstring() : CTag::rsGet(wrapper, head);
  std::uint64_t previous = 0;
  CXmlNode previousWrapper;
  for (const CXmlNode& child : node.selectNodes(CTag::rsGet(name, head))) {
    std::uint64_t number = previous + 1;
    if (!wrapperName.empty()) {
      const CXmlNode up = child.parentNode();
      // A step, a wrapper with two alternatives and another step are numbered 1, 2, 2, 3.
      const bool alternative = up && up.sBaseName() == wrapperName;
      // Alternatives of one wrapper share a number; a new wrapper starts a new one.
      if (alternative && previousWrapper && up == previousWrapper) number = previous;
      previousWrapper = alternative ? up : CXmlNode();
    }
    auto* cascade = new CTagCascade(this, child, number, prefix);
    cascades.push_back(cascade);
    cascade->SetXREFType(type);
    cascade->SetParent(parent);
    cascade->miLevel = static_cast<int>(level);
    if (parent != nullptr && parent->eGetType() == eTagCascade) static_cast<CTagCascade*>(parent)->AddChild(cascade);
    // With prefix "2." and number 3, the children get the prefix "2.3.".
    AddCascRec(child, name, wrapper, cascade, level + 1, prefix + std::to_wstring(number) + L".", type, cascades);
    previous = number;
  }
}
