// The output side of a BREX: value descriptions and unit display forms in
// written module XML, and the copy of the BREX module for the HTML preview.
#include <libxml/tree.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <unordered_set>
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
#include "xml/document_paths.h"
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

// The element a rule's value is written on: the found element itself, or
// the element that carries the found attribute (null for other nodes).
CXmlNode rOwner(const CXmlNode& found, eXmlNodeType kind) {
  if (kind == eXmlElement) return found;
  _xmlNode* raw = found.pGetRaw();
  return kind == eXmlAttribute && raw->parent != nullptr ? CXmlNode(found.pGetDoc(), raw->parent) : CXmlNode();
}

// Whether the path names an attribute, "@name" or "attribute::name" (or the
// start of such a name), that was set since the module's walk: the walk did
// not see it on the elements it was set on.
bool oNamesAttributeSetSince(const std::wstring& path, const std::unordered_set<std::wstring>& set) {
  static constexpr std::wstring_view kAxis = L"attribute::";
  return std::any_of(set.begin(), set.end(), [&path](const std::wstring& name) {
    for (std::size_t at = path.find(name); at != std::wstring::npos; at = path.find(name, at + 1))
      if ((at >= 1 && path[at - 1] == L'@') ||
          (at >= kAxis.size() && path.compare(at - kAxis.size(), kAxis.size(), kAxis) == 0))
        return true;
    return false;
  });
}
}  // namespace pressel_brex_output

void CBrex::WriteDM(const CXmlNode& node, eModType type) const { WriteDMForModType(node, type); }

void CBrex::WriteDMForModType(const CXmlNode& node, eModType type) const {
  using namespace pressel_brex;
  using pressel_brex_output::oNamesAttributeSetSince;
  using pressel_brex_output::rOwner;
  auto rules = mmObjRules.find(type);
  if (rules == mmObjRules.end()) rules = mmObjRules.find(NONE);
  // The reading always makes the key-0 entry; an empty one is no rules.
  if (rules == mmObjRules.end() || rules->second.empty()) return;
  const CFileHead* head = mpCFileHead;
  const std::wstring& prefix = rsVxName(kVxBrexPrefix);
  const std::wstring& toolTip = rsVxName(kVxToolTip);
  const std::wstring& colourName = rsName(kNmColour, head);
  const std::wstring& drillName = rsName(kNmDrillType, head);
  const std::wstring& unitName = rsName(kNmQtyUom, head);
  // The attributes added below are noted for the rules after them.
  CDocumentNames names(node);
  // The rules with values, whether the module has the names their paths
  // need, and the paths that may select something and the units, found in
  // one walk.
  struct SCandidate {
    const std::wstring* pPath;
    const CBrexObjRule* pRule;
    bool oNamed;
  };
  std::vector<SCandidate> candidates;
  const CXmlFirstStep unitStep(unitName.empty() ? std::wstring() : L"//@" + unitName);
  std::vector<const CXmlFirstStep*> walked{&unitStep};
  for (const auto& [path, rule] : rules->second) {
    if (rule.mmValues.empty() && rule.mmValuesForbidden.empty()) continue;
    candidates.push_back({&path, &rule, names.oHasAll(rule.mvNeededNames)});
    if (candidates.back().oNamed) walked.push_back(rule.mpFirstStep.get());
  }
  const CXmlDocumentPaths paths(node, walked);
  std::unordered_set<std::wstring> setSince;
  auto select = [&](const std::wstring& path, const CXmlFirstStep* step) {
    return step == nullptr || oNamesAttributeSetSince(path, setSince) ? node.selectNodes(path)
                                                                       : paths.select(path, *step);
  };
  auto set = [&](CXmlNode& target, const std::wstring& attribute, const std::wstring& value) {
    target.SetAttribute(attribute, value);
    names.NoteAttribute(attribute);
    setSince.insert(attribute);
  };
  for (const SCandidate& candidate : candidates) {
    const CBrexObjRule& rule = *candidate.pRule;
    if (!candidate.oNamed && !(names.oNeedsNoted(rule.mvNeededNames) && names.oHasAll(rule.mvNeededNames))) continue;
    for (const CXmlNode& found : select(*candidate.pPath, rule.mpFirstStep.get())) {
      const eXmlNodeType kind = found.eType();
      if (kind != eXmlAttribute && kind != eXmlElement) continue;
      CXmlNode target = rOwner(found, kind);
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
      set(target, attribute, value->second.first);
      if (!value->second.second.empty()) set(target, attribute + toolTip, value->second.second);
      if ((!colourName.empty() && name == colourName) || (!drillName.empty() && name == drillName)) {
        DWORD colour = 0;
        if (oParseColor(value->second.first, colour) && dConvertRGB2Grayscale(colour) < 0.5)
          set(target, prefix + L"text-colour", L"white");
      }
    }
  }
  if (unitName.empty()) return;
  for (const CXmlNode& found : select(unitStep.rsPath(), &unitStep)) {
    const std::wstring name = found.sBaseName();
    const std::wstring value = found.sText();
    if (!oIsUnitSymbol(name, value, head)) continue;
    const std::wstring display = sGetUnitDisplay(value);
    if (display == value) continue;
    CXmlNode owner = rOwner(found, found.eType());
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
