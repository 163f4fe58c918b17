#include "output/annot_common.h"

#include "fundel/find_replace.h"
#include "pressel/run_query.h"
#include "xml/element_index.h"

namespace pressel_annot {

const std::wstring& rsVX(unsigned id) { return CTag::rsGet(CTag::eVXName(id)); }

const std::wstring& rsName(const CFileHead* head, unsigned id) { return CTag::rsGet(CTag::eName(id), head); }

CXmlNodeList vSelectDescendants(const CXmlNode& node, const std::wstring& name) {
  if (name.empty()) {
    (void)node.eType();  // a null node fails as it would in the selection
    return CXmlNodeList(std::vector<CXmlNode>());
  }
  // One walk of the subtree in place of the XPath evaluation; a name the
  // index does not take (a prefix, a path) is evaluated.
  const CXmlElementIndex index(node, {name});
  return index.oHas(name) ? index.list(name) : node.selectNodes(L".//" + name);
}

bool oIsRunPrvwHTML(const CPubMainBase* run) { return run != nullptr && run->oIsCreaPrvwHTML(); }
bool oIsRunPrvwIETD(const CPubMainBase* run) { return run != nullptr && run->oIsCreaPrvwIETD(); }
bool oIsRunFM(const CPubMainBase* run) { return run != nullptr && run->oIsCreaFM(); }

std::wstring sForwardSlashes(const std::wstring& path) { return sFindReplConst(path, L"\\", L"/"); }

}  // namespace pressel_annot
