// S1000D codes from XML.
#include "fundel/s1000d_codes.h"

#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "xml/error.h"
#include "xml_helpers.h"

namespace {

// Builds the dashed, upper-case code strings of S1000D data modules and publications from their
// XML elements. The callers pass the parent of the code element; its first child element decides
// which names are read, and wrapper elements are entered by recursion. Older forms keep the parts
// of a code in child elements, read through sTexts, while dmCode and pmCode keep them in
// attributes. The narrow overloads convert and call the wide ones.
std::wstring sTexts(const CXmlNode& e, std::initializer_list<const wchar_t*> names) {
  std::wstring out;
  for (const wchar_t* n : names) out += sXMLGetNodeText(e, n);
  return out;
}

std::wstring sAttrs(const CXmlNode& e, std::initializer_list<const wchar_t*> names) {
  std::wstring out;
  for (const wchar_t* n : names) out += sXMLGetAttrib(e, n);
  return out;
}

// Names within a group are joined directly, and groups are separated by a dash. An empty group
// keeps its dash, so the later parts stay in place: A, nothing and C give A--C.
template <class Part>
std::wstring sDashed(std::initializer_list<std::initializer_list<const wchar_t*>> groups, Part part) {
  std::wstring out;
  bool first = true;
  for (const auto& g : groups) {
    if (!first) out += L'-';
    first = false;
    out += part(g);
  }
  return out;
}

}  // namespace

// Without a node or a child element, out is left as it was. An unknown child element changes only
// its case.
void GetDMCFromNode(CXmlNode node, std::wstring& out) {
  if (!node) return;
  CXmlNode e = pXMLGetFirstChildW(node);
  if (!e) return;
  // The identification extension (dmcextension, identExtension) stands before the code.
  const std::wstring first = e.sBaseName();
  if (first == L"dmcextension" || first == L"identExtension") {
    e = pXMLGetNextSiblingW(e);
    // An extension alone does not identify a data module, so a missing code after it is an error
    // and not an empty result.
    if (!e) throw CXmlError(E_POINTER, L"No element after " + first + L".");
  }
  std::wstring name = e.sBaseName();
  if (name == L"dmc" || name == L"dmRefIdent") {
    GetDMCFromNode(e, out);
    return;
  }
  auto texts = [&](std::initializer_list<const wchar_t*> g) { return sTexts(e, g); };
  if (name == L"avee") {
    out = sDashed({{L"modelic"}, {L"sdc"}, {L"chapnum"}, {L"section", L"subsect"}, {L"subject"},
                   {L"discode", L"discodev"}, {L"incode", L"incodev"}, {L"itemloc"}},
                  texts);
  } else if (name == L"age") {
    out = sDashed({{L"modelic"}, {L"supeqvc"}, {L"ecscs"}, {L"eidc"}, {L"cidc"}, {L"discode", L"discodev"},
                   {L"incode", L"incodev"}, {L"itemloc"}},
                  texts);
  } else if (name == L"dmCode") {
    // Systems D00, 0 and 0, assembly 00, disassembly 00 with AA, information 041 with A and
    // location A give, after model S1000DBIKE and difference AAA,
    // S1000DBIKE-AAA-D00-00-00-00AA-041A-A.
    out = sDashed({{L"modelIdentCode"}, {L"systemDiffCode"}, {L"systemCode"}, {L"subSystemCode", L"subSubSystemCode"},
                   {L"assyCode"}, {L"disassyCode", L"disassyCodeVariant"}, {L"infoCode", L"infoCodeVariant"},
                   {L"itemLocationCode"}},
                  [&](std::initializer_list<const wchar_t*> g) { return sAttrs(e, g); });
    // An issue-4 learn code and its event code follow the item location.
    const std::wstring learn = sAttrs(e, {L"learnCode"});
    // Learn code H10 with event code A adds -H10A; the event code is ignored without a learn code.
    if (!learn.empty()) out += L"-" + learn + sAttrs(e, {L"learnEventCode"});
  }
  out = sToUpper(out);
}

void GetDMCFromNode(CXmlNode node, std::string& out) {
  // The old value goes in as well, because the wide overload may return without setting it.
  std::wstring wide = sToWString(out);
  GetDMCFromNode(node, wide);
  out = sToUpper(sToString(wide));
}

// With no node or no child element the result is false and out is untouched, whereas an unknown
// element clears out.
bool oGetSubCFromNode(CXmlNode node, std::wstring& out) {
  if (!node) return false;
  CXmlNode e = pXMLGetFirstChildW(node);
  if (!e) return false;
  std::wstring name = e.sBaseName();
  if (name == L"pmIdent" || name == L"pmRefIdent") return oGetSubCFromNode(e, out);
  if (name == L"pmc")
    out = sXMLGetNodeTexts(e, L"-", {L"modelic", L"pmissuer", L"pmnumber", L"pmvolume"});
  else if (name == L"ioc")
    out = sXMLGetNodeTexts(e, L"-", {L"modelic", L"orig", L"seqnum"});
  else if (name == L"pmCode")
    out = sXMLGetAttribs(e, L"-", {L"modelIdentCode", L"pmIssuer", L"pmNumber", L"pmVolume"});
  else if (name == L"dscode")
    out = sXMLGetNodeTexts(e, L"-", {L"modelic", L"dspublisher", L"dstype", L"dsyear", L"dsseqnum"});
  else
    out.clear();
  out = sToUpper(out);
  // The separators are written even between empty parts, so true says that a known element was
  // found, not that its parts are filled.
  return !out.empty();
}

bool oGetSubCFromNode(CXmlNode node, std::string& out) {
  std::wstring wide = sToWString(out);
  bool ok = oGetSubCFromNode(node, wide);
  out = sToUpper(sToString(wide));
  return ok;
}

bool oGetSubCFromXml(std::wstring& fragment, std::wstring& out) {
  CXmlDocument doc = pCXMLCreateInstanceW();
  // The added root makes the fragment's element a first child, which is where oGetSubCFromNode
  // looks. A fragment that cannot be parsed gives false and leaves out alone.
  if (!doc.loadXML(L"<x>" + fragment + L"</x>")) return false;
  return oGetSubCFromNode(doc.documentElement(), out);
}

bool oGetSubCFromXml(std::string& fragment, std::string& out) {
  std::wstring wideFragment = sToWString(fragment);
  std::wstring wide = sToWString(out);
  bool ok = oGetSubCFromXml(wideFragment, wide);
  out = sToString(wide);
  return ok;
}
