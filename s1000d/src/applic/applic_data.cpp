// Applicability data: collecting statements, lookups, inline statements and
// the selection list.
#include <map>

#include "applic/applic.h"
#include "convert/text_helpers.h"
#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "fundel/xml_dom.h"

namespace {

// Keeps the applicability statements of all modules read so far in one vector. Status statements
// bring their own identifier and count as used once content refers to them; content statements get
// a generated identifier, count as used at once and are stored only when no equal one exists. A
// cursor then hands out the content statements one by one, and the selection list is written from
// the used ones.
const std::string gsNoApplicId;

// A text for a single-quoted attribute: "'", "<" and bare "&" as references.
std::string sApplicSelAttr(const std::string& text) {
  // For example, x'< becomes x&#x27;&#x3C;, while an ampersand that is not bare is copied as it
  // stands.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'')
      out += "&#x27;";
    else if (c == '<')
      out += "&#x3C;";
    else if (c == '&' && oIsBareAmpersand(text, i))
      out += "&#x26;";
    else
      out += c;
  }
  return out;
}

}  // namespace

void CApplicData::ReadFromModule(const CXmlNode& root) {
  // Status statements go in first, so a content statement equal to one of them is not stored
  // again.
  for (const CXmlNode& applic : root.selectNodes(L"idstatus/status/inlineapplics/applic")) AddApplic(applic, true);
  for (const CXmlNode& applic : root.selectNodes(L"content//applic")) AddApplic(applic, false);
  // Built after both loops, because adding to the vector can move its elements and leave these
  // pointers dangling. When two statements share an identifier, the later one is found.
  std::map<std::string, SApplic*> byId;
  for (SApplic& applic : mvApplic) byId[applic.sId] = &applic;
  for (const CXmlNode& attribute : root.selectNodes(L"content//@refapplic")) {
    auto found = byId.find(sToString(attribute.sNodeValue()));
    if (found != byId.end()) found->second->bUsed = true;
  }
  miCursor = -1;
}

void CApplicData::AddApplic(const CXmlNode& element, bool bInStatus) {
  std::string id;
  if (bInStatus) {
    id = sXMLGetAttrib(element, "id");
  } else {
    const CXmlNode parent = element.parentNode();
    const std::wstring parentName = parent ? parent.sNodeName() : std::wstring();
    if (parentName == L"prdstatus" || parentName == L"ics") return;
    // The number is used up even if the statement turns out to be a duplicate, so gaps occur: when
    // the second equals the first, the third gets 3. The counter is not reset between modules,
    // which keeps generated identifiers distinct.
    id = "VX-Quirevo-Applic-" + std::to_string(++muIdCount);
  }
  if (id.empty()) return;
  SApplic applic;
  applic.Read(element);
  if (!bInStatus && !rsFindEqual(applic).empty()) return;
  applic.bInStatus = bInStatus;
  applic.bUsed = !bInStatus;
  applic.sId = id;
  if (!bInStatus) applic.sXml = sToString(element.sXml());
  mvApplic.push_back(std::move(applic));
}

const std::string& CApplicData::rsFindEqual(const SApplic& applic) const {
  // The result refers into the vector, so it must not be held across a later AddApplic.
  for (const SApplic& stored : mvApplic)
    if (stored == applic) return stored.sId;
  return gsNoApplicId;
}

const std::string& CApplicData::rsGetIdOfApplic(const CXmlNode& element) const {
  SApplic applic;
  applic.Read(element);
  return rsFindEqual(applic);
}

CXmlNode CApplicData::pGetNextInlineApplic() {
  // The cursor starts at -1, so the first call looks at index 0. It stays on the statement handed
  // out, and the next call moves past it.
  for (++miCursor; miCursor >= 0 && static_cast<std::size_t>(miCursor) < mvApplic.size(); ++miCursor) {
    const SApplic& applic = mvApplic[static_cast<std::size_t>(miCursor)];
    if (applic.bInStatus) continue;
    CXmlDocument doc = pCXMLCreateInstanceA();
    if (!doc.loadXML(sToWString(applic.sXml))) XMLThrowParserErrorA(doc);
    CXmlNode element = doc.documentElement();
    element.SetAttribute(L"id", sToWString(applic.sId));
    return element;
  }
  miCursor = -1;
  return CXmlNode();
}

void CApplicData::WriteApplicSel(FILE* out, int language) {
  std::vector<SApplic*> used;
  for (SApplic& applic : mvApplic)
    if (applic.bUsed) used.push_back(&applic);
  if (used.empty()) return;
  // Becomes the smallest number of texts among the used statements, so every index below it exists
  // in all of them.
  std::size_t n = static_cast<std::size_t>(-1);
  for (SApplic* applic : used) {
    applic->BuildTexts(language);
    n = std::min(n, applic->vsTexts.size());
  }
  if (used.size() >= 2) {
    // Drops texts that all entries share at the same position, as they do not help to choose. With
    // "Type: A, Model: X" and "Type: A, Model: Y", position 0 is erased, n falls from 2 to 1 and
    // the loop stops, leaving the models. Stopping at 1 leaves each entry at least one text. After
    // an erase the next text moves into position b, so b stays.
    for (std::size_t b = 0; b < n && n > 1;) {
      bool allEqual = true;
      for (std::size_t i = 1; i < used.size() && allEqual; ++i)
        allEqual = used[i]->vsTexts[b] == used[0]->vsTexts[b];
      if (!allEqual) {
        ++b;
        continue;
      }
      for (SApplic* applic : used) applic->vsTexts.erase(applic->vsTexts.begin() + static_cast<std::ptrdiff_t>(b));
      --n;
    }
  }
  std::fprintf(out, "<APPLICSEL>\n");
  for (SApplic* applic : used) {
    std::string text;
    for (std::size_t i = 0; i < applic->vsTexts.size(); ++i) text += (i ? ", " : "") + applic->vsTexts[i];
    // Cut before escaping, so the cut cannot split a reference that the escaping adds.
    if (text.size() > 200) text = text.substr(0, 200) + "...";
    std::fprintf(out, "<APPLICSELENTRY ID='%s' TEXT='%s' />\n", sApplicSelAttr(applic->sId).c_str(),
                 sApplicSelAttr(text).c_str());
    // BuildTexts appends, so without this a second list would repeat the texts of the first.
    applic->vsTexts.clear();
  }
  std::fprintf(out, "</APPLICSEL>\n");
}
