// Parts-list links, required persons and requirement groups.
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "module/mod_internal.h"
#include "tags/tag_proc.h"
#include "xml/node.h"

namespace pressel_mod_parts_links {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

}  // namespace pressel_mod_parts_links

// The number of the link does double duty: it gives the element name to search below the node and
// picks the class to build. A new kind of link therefore needs its own case here. The built links
// are appended in the order vDescendants returns the elements.
void CMod::ParseIPCLink(const CXmlNode& node, CTag::eName link, autovector<CTagIPCLink*>& links) {
  const unsigned entry = static_cast<unsigned>(link);
  for (const CXmlNode& found : vDescendants(node, pressel_mod_parts_links::rsName(entry, mpCFileHead))) {
    CTagIPCLink* made = nullptr;
    switch (entry) {
      case 241: made = new CTagLRU(this, found); break;
      case 242: made = new CTagSRU(this, found); break;
      case 243: made = new CTagEquip(this, found); break;
      case 256: made = new CTagRTX(this, found); break;
      // An entry outside the four cases leaves the list as it was, even when elements of that name
      // exist.
      default: return;
    }
    made->SetXREFType(eXREFOther);
    links.push_back(made);
  }
}

void CMod::ParseReqPers(const CXmlNode& group, autovector<CTagReqPers*>& persons) {
  CXmlNode cursor = pXMLGetFirstChildW(group);
  // One leading element 266 is stepped over before the loop; a later one would be handed to
  // CTagReqPers like any other sibling.
  if (cursor && cursor.sBaseName() == pressel_mod_parts_links::rsName(266, mpCFileHead))
    cursor = pXMLGetNextSiblingW(cursor);
  // Every entry moves the cursor on, also past an element that begins none.
  while (cursor) persons.push_back(new CTagReqPers(this, cursor));
}

// Only the first element of the group is searched, and a missing one adds nothing.
void CMod::ParseSuSuSpa(const CXmlNode& node, CTag::eName group, CTag::eName item, autovector<CTagIPCLink*>& items) {
  using namespace pressel_mod_parts_links;
  const CXmlNode found = node.selectSingleNode(rsName(static_cast<unsigned>(group), mpCFileHead));
  if (!found) return;
  const unsigned entry = static_cast<unsigned>(item);
  const CXmlNodeList nodes = vDescendants(found, pressel_mod::vUnionNames(rsName(entry, mpCFileHead)));
  for (LONG k = 0; k < nodes.length(); ++k) {
    // Numbers start at 1 in each call, so the first item of every group gets 1.
    const DWORD number = static_cast<DWORD>(k + 1);
    CTagIPCLink* made = nullptr;
    if (entry == 236) {
      made = new CTagSupequi(this, nodes.item(k), number);
      made->SetXREFType(eXREFSupequip);
    } else if (entry == 234) {
      made = new CTagSupply(this, nodes.item(k), number);
      made->SetXREFType(eXREFSupply);
    } else if (entry == 232) {
      made = new CTagSpare(this, nodes.item(k), number);
      made->SetXREFType(eXREFSpares);
    } else {
      return;
    }
    items.push_back(made);
  }
}

namespace pressel_mod {
// Splits a union path into plain names: ".//a|.//b" gives "a" and "b". Text without a bar comes
// back as one part, so the result has at least one entry.
std::vector<std::wstring> vUnionNames(const std::wstring& names) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = names.find(L'|', start);
    std::wstring part = names.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
    if (part.compare(0, 3, L".//") == 0) part.erase(0, 3);
    parts.push_back(std::move(part));
    if (bar == std::wstring::npos) return parts;
    start = bar + 1;
  }
}
}  // namespace pressel_mod
