// The common repository module: its caution and warning texts, the names
// of its controls and indicators, functional items, circuit breakers, zones,
// access points and tools, its parts and the products its applicabilities
// name go to the run's registries; its introduction and areas are left to
// the print; other content is reported as not handled.
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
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

// An issue-4 repository whose items references print by name: the
// repository, its `...Spec` element (anywhere below it), the reference
// element, the attribute of the number, the children that give the name (the
// first of them with a text, in this order) and the child whose text is the
// number shown (else the number itself).
struct SNamedRepository {
  const wchar_t* pRepository;
  const wchar_t* pSpec;
  const wchar_t* pReference;
  const wchar_t* pNumber;
  const wchar_t* pNameXPath;
  const wchar_t* pShownXPath;
};
constexpr SNamedRepository kNamedRepositories[] = {
    {L"controlIndicatorRepository", L"controlIndicatorSpec", L"controlIndicatorRef", L"controlIndicatorNumber",
     L"controlIndicatorName", L"controlIndicatorKey"},
    {L"functionalItemRepository", L"functionalItemSpec", L"functionalItemRef", L"functionalItemNumber",
     L"name|shortName", nullptr},
    {L"circuitBreakerRepository", L"circuitBreakerSpec", L"circuitBreakerRef", L"circuitBreakerNumber",
     L"name|shortName", nullptr},
    {L"zoneRepository", L"zoneSpec", L"zoneRef", L"zoneNumber", L"name|shortName", nullptr},
    {L"accessPointRepository", L"accessPointSpec", L"accessPointRef", L"accessPointNumber", L"name|shortName",
     nullptr},
    {L"toolRepository", L"toolSpec", L"toolRef", L"toolNumber", L"itemIdentData/shortName|itemIdentData/descrForPart",
     nullptr},
};

// The text of a name or number, without the blanks and line breaks around it.
std::wstring sItemText(const CXmlNode& node) { return node ? sTrimBlanks(node.sText(), true) : std::wstring(); }

// The first text of the '|'-separated paths below the item, in their order.
std::wstring sFirstText(const CXmlNode& item, const std::wstring& paths) {
  std::vector<std::wstring> alternatives;
  SplitString(alternatives, paths, L'|');
  for (const std::wstring& path : alternatives) {
    std::wstring text = sItemText(item.selectSingleNode(path));
    if (!text.empty()) return text;
  }
  return std::wstring();
}

// The parts of a parts repository into the run's registry under their maker
// and part number, each with its name (the description, else its keyword or
// short name) and the text of its `partSpec` entry.
void AddParts(const CXmlNode& repository, CPubDataSet* dataSet) {
  if (dataSet == nullptr) return;
  for (const CXmlNode& spec : repository.selectNodes(L".//partSpec")) {
    const CXmlNode ident = spec.selectSingleNode(L"partIdent");
    if (!ident) continue;
    const std::wstring number = sTrimBlanks(ident.sGetAttribute(L"partNumberValue"), true);
    if (number.empty()) continue;
    SRepositoryItem item{sItemText(spec.selectSingleNode(
                             L"itemIdentData/descrForPart|itemIdentData/partKeyword|itemIdentData/shortName")),
                         number, spec.sXml()};
    dataSet->AddRepositoryItem(L"partRef",
                               sPartItemKey(number, sTrimBlanks(ident.sGetAttribute(L"manufacturerCodeValue"), true)),
                               item);
  }
}

// The applicabilities of an applicability repository into the run's
// registry under their identifier, each named by the display text of the
// module's applicability it maps to, so that a module referring to one by
// that identifier (applicRef) prints for which products it is.
void AddApplics(const CXmlNode& repository, CPubDataSet* dataSet) {
  if (dataSet == nullptr) return;
  const CXmlNodeList statements = repository.selectNodes(L"../../referencedApplicGroup/applic");
  for (const CXmlNode& spec : repository.selectNodes(L"applicSpec")) {
    const CXmlNode ident = spec.selectSingleNode(L"applicSpecIdent");
    const std::wstring key = ident ? sTrimBlanks(ident.sGetAttribute(L"applicIdentValue"), true) : std::wstring();
    if (key.empty()) continue;
    const std::wstring target = spec.sGetAttribute(L"applicMapRefId");
    std::wstring display;
    for (const CXmlNode& applic : statements) {
      if (!target.empty() && applic.sGetAttribute(L"id") == target) {
        display = sItemText(applic.selectSingleNode(L"displayText"));
        break;
      }
    }
    if (!display.empty()) dataSet->AddRepositoryItem(L"applicRef", key, SRepositoryItem{display, key, std::wstring()});
  }
}

// Content the print sheets show as it stands and whose items no reference
// names by number: the introduction and the functional and physical areas
// (their references carry the system code they print).
bool oIsPrintedOnly(const std::wstring& name) {
  return name == L"commonInfo" || name == L"functionalPhysicalAreaRepository";
}

// The items of a named repository into the run's registry; false when the
// element is no such repository.
bool oAddNamedItems(const CXmlNode& repository, CPubDataSet* dataSet) {
  const std::wstring name = repository.sBaseName();
  if (name == L"partRepository") {
    AddParts(repository, dataSet);
    return true;
  }
  if (name == L"applicRepository") {
    AddApplics(repository, dataSet);
    return true;
  }
  for (const SNamedRepository& kind : kNamedRepositories) {
    if (name != kind.pRepository) continue;
    const std::wstring number = std::wstring(L"@") + kind.pNumber;
    for (const CXmlNode& spec : repository.selectNodes(std::wstring(L".//") + kind.pSpec)) {
      // The number stands on the `...Spec` element or on its ident child.
      std::wstring key = spec.sGetAttribute(kind.pNumber);
      if (key.empty()) {
        const CXmlNode ident = spec.selectSingleNode(std::wstring(L"*[") + number + L"]");
        if (ident) key = ident.sGetAttribute(kind.pNumber);
      }
      if (key.empty() || dataSet == nullptr) continue;
      SRepositoryItem item{sFirstText(spec, kind.pNameXPath), key, std::wstring()};
      if (kind.pShownXPath != nullptr) item.sNumber = sItemText(spec.selectSingleNode(kind.pShownXPath));
      dataSet->AddRepositoryItem(kind.pReference, key, item);
    }
    return true;
  }
  return false;
}
}  // namespace pressel_mod_comrep

void CModComRep::ParseExtended(const CXmlNode& typeElement) {
  using pressel_mod_comrep::rsName;
  if (!typeElement || mpCFileHead == nullptr) return;
  const CFileHead& head = *mpCFileHead;
  CPubDataSet* dataSet = mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr;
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
    } else if (head.uGetSchemaMajor() >= 4 && pressel_mod_comrep::oAddNamedItems(child, dataSet)) {
      continue;
    } else if (head.uGetSchemaMajor() >= 4 && pressel_mod_comrep::oIsPrintedOnly(name)) {
      continue;
    } else if (child.sGetAttribute(vxidName).empty()) {
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kFollowingUsedTagNotImplemented, head.rsGetModType(), name);
      CPubMainBase::gmVXInternalLog.WritePubLine(pressel_mod::sLogCode(head),
                                                 sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kFollowingUsedTagNotImplemented, head.rsGetModType(), name));
    }
  }
}
