#include "output/annot_common.h"

#include "fundel/find_replace.h"
#include "pressel/run_query.h"

namespace pressel_annot {

const std::wstring& rsVX(unsigned id) { return CTag::rsGet(CTag::eVXName(id)); }

const std::wstring& rsName(const CFileHead* head, unsigned id) { return CTag::rsGet(CTag::eName(id), head); }

CXmlNodeList vSelectDescendants(const CXmlNode& node, const std::wstring& name) {
  if (name.empty()) {
    (void)node.eType();  // a null node fails as it would in the selection
    return CXmlNodeList(std::vector<CXmlNode>());
  }
  return node.selectNodes(L".//" + name);
}

bool oIsRunPrvwHTML(const CPubMainBase* run) { return run != nullptr && run->oIsCreaPrvwHTML(); }
bool oIsRunPrvwIETD(const CPubMainBase* run) { return run != nullptr && run->oIsCreaPrvwIETD(); }
bool oIsRunFM(const CPubMainBase* run) { return run != nullptr && run->oIsCreaFM(); }

std::wstring sForwardSlashes(const std::wstring& path) { return sFindReplConst(path, L"\\", L"/"); }

}  // namespace pressel_annot
