// Data module codes from the dmCode, avee and age forms.
#include "input/dmc.h"

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "xml/document.h"
#include "xml/error.h"

// A true flag puts a hyphen behind the part at that position. Eleven parts A to K become
// "A-B-C-DE-F-GH-IJ-K".
const std::array<bool, 11> gaoDmcSep11 = {true, true, true, false, true, true, false, true, false, true, false};
// The ten-part form: A to J become "A-B-C-D-E-FG-HI-J".
const std::array<bool, 10> gaoDmcSep10 = {true, true, true, true, true, false, true, false, true, false};

// The order is binding: values are stored in it and matched to the hyphen flags by position.
const std::vector<std::string> CDmCode::gvsAttrNames = {
    "modelIdentCode", "systemDiffCode",     "systemCode", "subSystemCode",   "subSubSystemCode", "assyCode",
    "disassyCode",    "disassyCodeVariant", "infoCode",   "infoCodeVariant", "itemLocationCode"};

namespace pressel_dmc {
// rsGetPart returns a reference, so a missing part needs an object that outlives the call.
const std::wstring gsNoPart;
}  // namespace pressel_dmc

// An element of another name gives null, as a null node does, so callers must test the result.
std::unique_ptr<CDmc> CDmc::pCCreate(const CXmlNode& node) {
  if (!node) return nullptr;
  const std::wstring name = node.sBaseName();
  if (name == L"avee") return std::make_unique<CDmcAVEE>(node);
  if (name == L"age") return std::make_unique<CDmcAGE>(node);
  if (name == L"dmCode") return std::make_unique<CDmCode>(node);
  return nullptr;
}

std::unique_ptr<CDmc> CDmc::pCCreate(const std::wstring& xml) {
  CXmlDocument doc = pCXMLCreateInstanceW();
  if (xml.empty() || !doc.loadXML(xml)) return nullptr;
  return pCCreate(doc.documentElement());
}

const std::wstring& CDmc::rsGetPart(DWORD index) const {
  return index < mvsParts.size() ? mvsParts[index] : pressel_dmc::gsNoPart;
}

// Both ends are included: for parts A, B, C the range 1 to 2 gives "BC". Positions past the end
// add nothing.
std::wstring CDmc::sJoin(DWORD first, DWORD last) const {
  std::wstring out;
  for (DWORD i = first; i <= last; ++i) out += rsGetPart(i);
  return out;
}

// Starts from an empty code, so it can run again. An empty part still gets its hyphen, and parts
// beyond count are joined without one. Only the joined code is put in upper case; the parts keep
// their spelling.
void CDmc::CalcDMCIntern(const bool* flags, DWORD count) {
  msDMC.clear();
  for (std::size_t i = 0; i < mvsParts.size(); ++i) {
    msDMC += mvsParts[i];
    if (i < count && flags[i]) msDMC += L'-';
  }
  ToUpper(msDMC);
}

void CDmc::ReadChildTexts(const CXmlNode& node) {
  if (!node) throw CXmlError(E_POINTER, L"");
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    // Blank text and comments between the elements must not shift the positions, whereas an
    // element without text still takes its place as a part.
    if (child.eType() != eXmlElement) continue;
    std::wstring text = child.sText();
    TrimBlanks(text, true);
    mvsParts.push_back(std::move(text));
  }
}

CDmCode::CDmCode(const CXmlNode& node) {
  for (const std::string& name : gvsAttrNames) {
    // A null node or one that is no element still gives eleven parts, all empty.
    std::string value = node && node.eType() == eXmlElement ? sXMLGetAttrib(node, name) : std::string();
    TrimBlanks(value, true);
    mvsParts.push_back(sToWString(value));
  }
  if (node && node.eType() == eXmlElement) {
    for (auto [name, part] : {std::pair {"learnCode", &msLearnCode}, std::pair {"learnEventCode", &msLearnEventCode}}) {
      std::string value = sXMLGetAttrib(node, name);
      TrimBlanks(value, true);
      *part = sToWString(value);
    }
  }
  CalcDMC();
}

// A learn code and its event code follow the item location code: two modules
// that differ only there are two modules.
void CDmCode::CalcDMC() {
  CalcDMCIntern(gaoDmcSep11.data(), static_cast<DWORD>(gaoDmcSep11.size()));
  // An event code without a learn code is left out of the module code.
  if (msLearnCode.empty()) return;
  // "h10" and "a" add "-H10A". The base code is already in upper case by now, so this suffix needs
  // its own conversion.
  std::wstring learn = msLearnCode + msLearnEventCode;
  ToUpper(learn);
  msDMC += L"-" + learn;
}

CDmcAVEE::CDmcAVEE(const CXmlNode& node) {
  ReadChildTexts(node);
  CalcDMC();
}

void CDmcAVEE::CalcDMC() { CalcDMCIntern(gaoDmcSep11.data(), static_cast<DWORD>(gaoDmcSep11.size())); }

CDmcAGE::CDmcAGE(const CXmlNode& node) {
  ReadChildTexts(node);
  CalcDMC();
}

void CDmcAGE::CalcDMC() { CalcDMCIntern(gaoDmcSep10.data(), static_cast<DWORD>(gaoDmcSep10.size())); }
