// The common repository module: its caution and warning texts go to the
// run's registries; other content is reported as not handled.
#include <string>

#include "fundel/messages.h"
#include "module/mod_internal.h"
#include "pressel/data_set.h"
#include "pressel/file_head.h"
#include "pressel/messages.h"
#include "pressel/mod_types.h"
#include "pressel/run.h"
#include "xml/node.h"

namespace pressel_mod_comrep {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

// Each specification of the repository under the identifier its ident child
// carries, with the specification's XML text.
template <class FAdd>
void AddSpecs(const CXmlNode& repository, const CFileHead* head, unsigned spec, unsigned ident, unsigned number,
              FAdd add) {
  const std::wstring& identName = rsName(ident, head);
  const std::wstring& numberName = rsName(number, head);
  for (const CXmlNode& entry : repository.selectNodes(rsName(spec, head))) {
    const CXmlNode identElement = entry.selectSingleNode(identName);
    add(identElement ? identElement.sGetAttribute(numberName) : std::wstring(), entry.sXml());
  }
}
}  // namespace pressel_mod_comrep

void CModComRep::ParseExtended(const CXmlNode& typeElement) {
  using pressel_mod_comrep::rsName;
  if (!typeElement || mpCFileHead == nullptr) return;
  const CFileHead& head = *mpCFileHead;
  CPubDataSet* dataSet = gpCPubMain != nullptr ? gpCPubMain->pCGetDataSet() : nullptr;
  const std::wstring& cautions = rsName(384, mpCFileHead);
  const std::wstring& warnings = rsName(385, mpCFileHead);
  const std::wstring& vxidName = CTag::rsGet(CTag::eVXName(0));
  for (CXmlNode child = typeElement.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    const std::wstring name = child.sBaseName();
    if (!cautions.empty() && name == cautions) {
      pressel_mod_comrep::AddSpecs(child, mpCFileHead, 386, 387, 381,
                                   [&](const std::wstring& id, const std::wstring& text) {
                                     if (dataSet != nullptr) dataSet->AddCaution(id, text, head);
                                   });
    } else if (!warnings.empty() && name == warnings) {
      pressel_mod_comrep::AddSpecs(child, mpCFileHead, 388, 389, 383,
                                   [&](const std::wstring& id, const std::wstring& text) {
                                     if (dataSet != nullptr) dataSet->AddWarning(id, text, head);
                                   });
    } else if (child.sGetAttribute(vxidName).empty()) {
      rCGetMsgInst().Write(MSG_WARN, 36749, head.rsGetModType(), name);
      CPubMainBase::gmVXInternalLog.WritePubLine(pressel_mod::sLogCode(head),
                                                 sGetErrorTextW(eGetPubDllLanguage(), 36749, head.rsGetModType(), name));
    }
  }
}
