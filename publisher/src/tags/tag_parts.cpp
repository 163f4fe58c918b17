#include "tags/tag_parts.h"

#include <regex>

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "messages/helpers.h"
#include "tags/tag_module.h"
#include "pressel/run_query.h"
#include "settings/regex_cache.h"
#include "tags/tag_refs.h"
#include "tags/tag_values.h"

namespace pressel_tag_parts {
using namespace pressel_tag_values;

std::wstring sTrimmedAttr(const ITagModule* module, const CXmlNode& node, unsigned id) {
  std::wstring text = sAttrRaw(module, node, id);
  TrimBlanks(text);
  return text;
}

// The normalised texts of the nodes the path selects, empty ones left out.
void AppendTexts(const CXmlNode& node, const std::wstring& path, std::vector<std::wstring>& texts) {
  for (const CXmlNode& found : vSelect(node, path)) {
    std::wstring text = sNormal(found.sText());
    if (!text.empty()) texts.push_back(std::move(text));
  }
}
}  // namespace pressel_tag_parts

CTagNSN::CTagNSN(ITagModule* module, const CXmlNode& node, bool registration) : CTagElement(module, node, registration) {
  using pressel_tag_parts::sTrimmedAttr;
  msNSN = pressel_tag_values::sAttrRaw(module, node, 259);
  std::erase(msNSN, L'-');
  const std::wstring supplyClass = sTrimmedAttr(module, node, 260);
  const std::wstring bureau = sTrimmedAttr(module, node, 261);
  const std::wstring item = sTrimmedAttr(module, node, 262);
  const bool allParts = !supplyClass.empty() && !bureau.empty() && !item.empty();
  if (!msNSN.empty()) {
    if (allParts) muErrFlags |= NSNMULTI;
  } else {
    msNSN = supplyClass + bureau + item;
    if (allParts) muErrFlags |= NSNPARTS;
    else muErrFlags |= msNSN.empty() ? NSNNONE : NSNPARTSMISSING;
  }
  CorrectTextForDB(msNSN);
  std::erase(msNSN, L' ');
  if (!std::regex_match(sToString(msNSN), CRegexCache::get(std::string("^\\d{13}$")))) muErrFlags |= NSNINVALID;
}

CTagIPP::CTagIPP(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node),
      msIPPN(pressel_tag_values::sAttr(module, node, 245)),
      msIPPNSubject(pressel_tag_values::sAttr(module, node, 246)) {}

CTagCSN::CTagCSN(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using namespace pressel_tag_values;
  msCSN = CTag::sParseCSN(node, true, module->pGetFileHead());
  if (module->pGetRun() != nullptr && module->pGetRun()->oIsMandantQOR()) {
    TrimBlanksLeft(msCSN);
    CXmlNode(node).SetAttribute(CTag::rsGet(CTag::eVXName(26)), msCSN);
  }
  msIndenture = sAttrRaw(module, node, 249);
  msItem = sAttr(module, node, 250);
  msFigure = sTrimBlanks(node.sGetAttribute(L"figureNumber"), true);
  const std::wstring& isn = rsName(module, 251);
  for (CXmlNode child = FirstElement(node); child && !isn.empty(); child = NextElement(child)) {
    if (child.sBaseName() != isn) continue;
    mvpISNs.push_back(std::make_unique<CTagISN>(module, child));
    mvpISNs.back()->SetParent(this);
  }
}

CTagCSN::~CTagCSN() = default;

std::wstring CTagCSN::sGetLinkTitle() { return mvpISNs.empty() ? std::wstring() : mvpISNs.front()->sGetDescrText(); }

CTagISN::CTagISN(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using namespace pressel_tag_values;
  msISN = sAttr(module, node, 252);
  if (const CXmlNode nsn = FirstChildNamed(node, rsName(module, 258))) mpNSN = std::make_unique<CTagNSN>(module, nsn, true);
  msApplicRefIds = sAttrRaw(module, node, 254);
  msMFC = sTextOf(Select(node, rsName(module, 149)));
  msPNR = sNormal(sTextOf(Select(node, rsName(module, 148))));
  pressel_tag_parts::AppendTexts(node, rsRelPath(module, 33), mvsDescr);
  pressel_tag_parts::AppendTexts(node, rsRelPath(module, 34), mvsSelOrManufacture);
  pressel_tag_parts::AppendTexts(node, rsName(module, 253), mvsFunctItemNos);
  msNotIllustrated = sNormal(sTextOf(Select(node, rsRelPath(module, 35))));
  const CXmlNode ctl = FirstChildNamed(node, rsName(module, 257));
  if (!ctl || sAttrRaw(module, ctl, 191).empty()) return;
  mpCTLRef = module->pAddCSNRef(ctl);
  if (mpCTLRef == nullptr) return;
  mpCTLRef->SetParent(this);
  if (const CTagIPP* ipp = module->pGetIPP()) mpCTLRef->msIPP = ipp->msIPPN;
}

CTagISN::~CTagISN() = default;

std::wstring CTagISN::sGetDescrText() const {
  if (mvsDescr.empty()) return std::wstring();
  return mvsDescr.size() > 1 ? mvsDescr.front() + L",..." : mvsDescr.front();
}

const std::wstring& CTagISN::rsGetCSN() const {
  const auto* csn = dynamic_cast<const CTagCSN*>(pGetParentTagElement());
  return csn != nullptr ? csn->msCSN : gsPubEmpty;
}

const std::wstring& CTagISN::rsGetApplicDisplayText() const {
  const auto* csn = dynamic_cast<const CTagCSN*>(pGetParentTagElement());
  const auto* ipp = csn != nullptr ? dynamic_cast<const CTagIPP*>(csn->pGetParentTagElement()) : nullptr;
  return ipp != nullptr ? ipp->msIPPN : gsPubEmpty;
}
