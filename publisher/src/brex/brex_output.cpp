// The output side of a BREX: value descriptions and unit display forms in
// written module XML, and the copy of the BREX module for the HTML preview.
#include <cerrno>
#include <string>
#include <vector>

#include "brex/brex.h"
#include "brex/brex_names.h"
#include "brex/brex_path_names.h"
#include "fundel/colors.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/numbers.h"
#include "fundel/xml_dom.h"
#include "helpers/output_helpers.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "xml/document.h"
#include "xml/error.h"

namespace pressel_brex_output {
// Whether every BREX module a rule comes from ("code / rule / path") is a
// default one the system ships: their rules are the system's to read, no
// fault of the user's data.
bool oOnlyFromDefaultBrex(const std::vector<std::wstring>& sources) {
  for (const std::wstring& source : sources)
    if (!oIsSpecDefaultBrex(source.substr(0, source.find(L" / ")))) return false;
  return !sources.empty();
}
}  // namespace pressel_brex_output

void CBrex::WriteDM(const CXmlNode& node, eModType type) const { WriteDMForModType(node, type); }

void CBrex::WriteDMForModType(const CXmlNode& node, eModType type) const {
  using namespace pressel_brex;
  auto rules = mmObjRules.find(type);
  if (rules == mmObjRules.end()) rules = mmObjRules.find(NONE);
  // The reading always makes the key-0 entry; an empty one is no rules.
  if (rules == mmObjRules.end() || rules->second.empty()) return;
  const CFileHead* head = mpCFileHead;
  const std::wstring& prefix = rsVxName(kVxBrexPrefix);
  const std::wstring& toolTip = rsVxName(kVxToolTip);
  const std::wstring& colourName = rsName(kNmColour, head);
  const std::wstring& drillName = rsName(kNmDrillType, head);
  // The attributes added below are noted for the rules after them.
  CDocumentNames names(node);
  for (const auto& [path, rule] : rules->second) {
    if (rule.mmValues.empty() && rule.mmValuesForbidden.empty()) continue;
    if (!names.oHasAll(rule.mvNeededNames)) continue;
    for (const CXmlNode& found : node.selectNodes(path)) {
      const eXmlNodeType kind = found.eType();
      if (kind != eXmlAttribute && kind != eXmlElement) continue;
      CXmlNode target = found.selectSingleNode(kind == eXmlAttribute ? L".." : L".");
      if (!target || target.eType() != eXmlElement) continue;
      const std::wstring name = found.sBaseName();
      const std::wstring attribute = kind == eXmlAttribute ? prefix + name : rsVxName(kVxBrex);
      auto value = rule.mmValues.find(found.sText());
      if (value == rule.mmValues.end() || value->second.first.empty()) continue;
      // A later rule that gives the value the meaning it has already (a
      // project's rules refining the default's) says nothing new.
      const std::wstring before = sXMLGetAttrib(target, attribute);
      if (!before.empty() && before != value->second.first &&
          !pressel_brex_output::oOnlyFromDefaultBrex(rule.mvSources))
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kBREXRuleAttributeDefinedMultiple, rule.msPath, sJoinW(rule.mvUses, L" + "),
                             sJoinW(rule.mvSources, L" + "));
      target.SetAttribute(attribute, value->second.first);
      names.NoteAttribute(attribute);
      if (!value->second.second.empty()) {
        target.SetAttribute(attribute + toolTip, value->second.second);
        names.NoteAttribute(attribute + toolTip);
      }
      if ((!colourName.empty() && name == colourName) || (!drillName.empty() && name == drillName)) {
        DWORD colour = 0;
        if (oParseColor(value->second.first, colour) && dConvertRGB2Grayscale(colour) < 0.5) {
          target.SetAttribute(prefix + L"text-colour", L"white");
          names.NoteAttribute(prefix + L"text-colour");
        }
      }
    }
  }
  const std::wstring& unitName = rsName(kNmQtyUom, head);
  if (unitName.empty()) return;
  for (const CXmlNode& found : node.selectNodes(L"//@" + unitName)) {
    const std::wstring name = found.sBaseName();
    const std::wstring value = found.sText();
    if (!oIsUnitSymbol(name, value, head)) continue;
    const std::wstring display = sGetUnitDisplay(value);
    if (display == value) continue;
    CXmlNode owner = found.selectSingleNode(L"..");
    if (owner) owner.SetAttribute(prefix + name, display);
  }
}

bool CBrex::oWriteForPreview() const {
  using namespace pressel_brex;
  CMessage& hub = rCGetMsgInst();
  try {
    const CXmlSchemaCollection schemas = mpCFileHead->pGetXmlDomSchema(false);
    if (!schemas) return false;
    CPubMainBase* run = mpRun;
    const DWORD flags = run != nullptr ? run->uGetUnitTestFlags() : CPubMainBase::kAllUnitTestFlags;
    if (flags == CPubMainBase::kAllUnitTestFlags)
      hub.Write(MSG_DEBUG, pressel_msg::kUsedSchema, mpCFileHead->rsGetSchema());
    CXmlDocument doc = LoadBrexDocument(schemas, rsGetFileComplete());
    if (run == nullptr) throw CXmlError(E_POINTER, L"No run.");
    const std::wstring language = run->oIsCreaPrvwIETD() ? mCStatus.rsGetLanguage() : run->sGetTocLang();
    AddXsltPolyfillScript(doc, run->sGetStylesheetPath(language));
    std::wstring folder = run->rsGetPathWork();
    if ((flags & CPubMainBase::kUtWorkXmlFolder) != 0) folder = pressel::sJoinPath(folder, L"XML");
    doc.save(pressel::sJoinPath(folder, rsGetFile()));
    return true;
  } catch (...) {
    std::wstring text;
    if (oBrexFailureText(std::current_exception(), L"General: LastError=" + std::to_wstring(errno), text))
      hub.Write(MSG_MAJOR, pressel_msg::kFunctionFailure, L"CBrex::oWriteForPreview", text);
  }
  return false;
}
