// Thin functions over the XML layer's documents.
#include "fundel/xml_dom.h"

#include <cstdio>
#include <regex>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "xml/error.h"
#include "xml_helpers.h"

namespace {

// Wraps the XML layer's documents and nodes in small functions for creating documents, reporting
// parser errors, inserting elements and reading attributes and texts. The work is done on wide
// strings; most narrow overloads convert their arguments, call the wide counterpart and convert
// the result back. Read functions answer a null element or a missing item with an empty result,
// while creation and insertion report failure by exceptions. Names and paths given as null char
// pointers are caught before or during conversion.
std::wstring W(const char* s) { return s != nullptr ? sToWString(s) : std::wstring(); }

// Eight digits with leading zeros, so E_FAIL appears as 80004005. The buffer has room for them and
// the terminator.
std::wstring sHex8(DWORD value) {
  wchar_t buf[16];
  std::swprintf(buf, 16, L"%08X", value);
  return buf;
}

CXmlDocument CreateDocument() {
  try {
    CXmlDocument doc = CXmlDocument::create();
    // With synchronous loading a load call returns only when the document is complete, so its
    // result and parse error can be read at once.
    doc.SetAsync(false);
    return doc;
  } catch (const CXmlError& e) {
    // Callers thus see the library's own exception type, with the HRESULT kept in its parameter.
    throw CVXExceptionW(fundel_msg::kErrorUsingCOMInterface, L"pCXMLCreateInstance HRESULT=" + sHex8(static_cast<DWORD>(e.hrGetCode())), eLogError);
  }
}

struct SParserErrorTexts {
  std::wstring reason, source, line;
};

// Copies the texts out of the document so that the wide and narrow throw functions can share them.
// A null document raises CXmlError instead of a parser error.
SParserErrorTexts ReadParserError(const CXmlDocument& doc) {
  if (!doc) throw CXmlError(E_POINTER, L"Null document.");
  const SXmlParseError& e = doc.parseError();
  SParserErrorTexts t;
  t.reason = e.sReason;
  // A blank stands in for missing source text, so the message parameter is never empty.
  t.source = e.sSrcText.empty() ? L" " : e.sSrcText;
  t.line = std::to_wstring(static_cast<DWORD>(e.iLine));
  return t;
}

// Returns the given node itself if it is an element, otherwise the next sibling element, or null
// when there is none. Text, comments and processing instructions are passed over.
CXmlNode FirstElementFrom(CXmlNode node) {
  while (node && node.eType() != eXmlElement) node = node.nextSibling();
  return node;
}

// The new element has no namespace and belongs to no parent until the caller inserts it.
CXmlNode NewElement(CXmlDocument& doc, const std::wstring& name) {
  if (!doc) throw CXmlError(E_POINTER, L"Null document.");
  return doc.createNode(eXmlElement, name, L"");
}

// Insertion next to a node goes through its parent, so a node without one cannot serve as a
// reference.
CXmlNode ParentOf(const CXmlNode& ref) {
  CXmlNode parent = ref.parentNode();
  if (!parent) throw CXmlError(E_POINTER, L"The node has no parent.");
  return parent;
}

// For "DmCode" the condition compares with 'dmcode'. It matches child elements only, in any
// namespace, and folds just the letters A to Z of the document's names. The name is placed between
// quotes, so callers test it with oUsableName first; a quote in it would change the expression.
std::wstring sNoCaseXPath(const std::wstring& name) {
  return L"*[translate(local-name(), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ','abcdefghijklmnopqrstuvwxyz')='" +
         sToLower(name) + L"']";
}

// A name that can stand in the expression: an XML name without colon.
bool oUsableName(const std::wstring& name) { return oIsXmlName(name, false); }

// The raw flag chooses between the node value and the text of the attribute. A missing attribute
// and an empty one both give an empty string.
std::wstring sAttribText(const CXmlNode& element, const std::wstring& name, bool raw) {
  CXmlNode attr = element.attributes().getNamedItem(name);
  if (!attr) return {};
  return raw ? attr.sNodeValue() : attr.sText();
}

std::wstring sEscapeRegex(const std::wstring& text) {
  static const std::wstring special = L"\\^$.|?*+()[]{}";
  std::wstring out;
  for (wchar_t c : text) {
    if (special.find(c) != std::wstring::npos) out += L'\\';
    out += c;
  }
  return out;
}

// Empty values keep their separators: A, nothing and C joined by a dash give A--C. A count of 0
// gives an empty string. The template serves both string widths.
template <class S, class Get>
S sJoin(const S& separator, std::size_t count, Get get) {
  S out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += separator;
    out += get(i);
  }
  return out;
}

}  // namespace

// The A and W forms make the same test and differ in the exception type, so that a caller has to
// catch just the one for its string width.
void CheckMSXML6A() {
  if (!oXmlLayerAvailable()) throw CVXExceptionA(fundel_msg::kSoftwarePackageNotInstalled, std::string("MSXML6"), eLogError);
}
void CheckMSXML6W() {
  if (!oXmlLayerAvailable()) throw CVXExceptionW(fundel_msg::kSoftwarePackageNotInstalled, std::wstring(L"MSXML6"), eLogError);
}

CXmlDocument pCXMLCreateInstanceW() { return CreateDocument(); }
CXmlDocument pCXMLCreateInstanceA() {
  try {
    return CreateDocument();
  } catch (const CVXExceptionW& e) {
    // Error number and first parameter are carried over, so the narrow exception reports the same
    // failure.
    throw CVXExceptionA(e.uGetErrID(), sToString(e.rsGetParam1()), eLogError);
  }
}

void XMLThrowParserErrorW(const CXmlDocument& doc) { XMLThrowParserErrorW(doc, std::wstring()); }
// Does not return normally: it is meant for the moment after a failed load, while the document
// still holds its parse error. The file name is part of the message only if it is not empty.
void XMLThrowParserErrorW(const CXmlDocument& doc, const std::wstring& file) {
  SParserErrorTexts t = ReadParserError(doc);
  if (!file.empty()) throw CVXExceptionW(fundel_msg::kParserErrorSourceFileLine, t.reason, t.source, file, t.line, eLogError);
  throw CVXExceptionW(fundel_msg::kParserErrorSourceLine, t.reason, t.source, t.line, eLogError);
}
void XMLThrowParserErrorA(const CXmlDocument& doc) { XMLThrowParserErrorA(doc, std::string()); }
// Builds the same two messages as the wide form, with the texts converted for the narrow
// exception.
void XMLThrowParserErrorA(const CXmlDocument& doc, const std::string& file) {
  SParserErrorTexts t = ReadParserError(doc);
  if (!file.empty())
    throw CVXExceptionA(fundel_msg::kParserErrorSourceFileLine, sToString(t.reason), sToString(t.source), file, sToString(t.line), eLogError);
  throw CVXExceptionA(fundel_msg::kParserErrorSourceLine, sToString(t.reason), sToString(t.source), sToString(t.line), eLogError);
}

// Skips leading text and comments, so the result is the first child element or null.
CXmlNode pXMLGetFirstChildW(const CXmlNode& node) { return FirstElementFrom(node.firstChild()); }
CXmlNode pXMLGetFirstChildA(const CXmlNode& node) { return pXMLGetFirstChildW(node); }
// The search starts behind the given node, so the node itself is never returned.
CXmlNode pXMLGetNextSiblingW(const CXmlNode& node) { return FirstElementFrom(node.nextSibling()); }
CXmlNode pXMLGetNextSiblingA(const CXmlNode& node) { return pXMLGetNextSiblingW(node); }

// There is no direct insertion after a node, so the new element goes before the next sibling. If
// ref is the last child, next is null and insertBefore appends. The element is created first,
// which means a null document is reported before a missing parent.
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const std::wstring& name) {
  CXmlNode node = NewElement(doc, name);
  CXmlNode next = ref.nextSibling();
  return ParentOf(ref).insertBefore(node, next);
}
// The name must not be null here, because it goes straight into a std::wstring; the char overload
// turns null into an empty name through W.
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const wchar_t* name) {
  return pXMLInsertAfter(doc, ref, std::wstring(name));
}
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const char* name) {
  return pXMLInsertAfter(doc, ref, W(name));
}
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const std::string& name) {
  return pXMLInsertAfter(doc, ref, sToWString(name));
}

// Needs a parent for ref, as pXMLInsertAfter does, and throws CXmlError without one. Returns what
// insertBefore delivers for the new element.
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const std::wstring& name) {
  CXmlNode node = NewElement(doc, name);
  return ParentOf(ref).insertBefore(node, ref);
}
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const wchar_t* name) {
  return pXMLInsertBefore(doc, ref, std::wstring(name));
}
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const char* name) {
  return pXMLInsertBefore(doc, ref, W(name));
}
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const std::string& name) {
  return pXMLInsertBefore(doc, ref, sToWString(name));
}

// In an empty parent first is null, and insertBefore then appends, so the new element becomes the
// only child.
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const std::wstring& name) {
  CXmlNode node = NewElement(doc, name);
  CXmlNode first = parent.firstChild();
  return CXmlNode(parent).insertBefore(node, first);
}
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const wchar_t* name) {
  return pXMLInsertFirstChild(doc, parent, std::wstring(name));
}
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const char* name) {
  return pXMLInsertFirstChild(doc, parent, W(name));
}
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const std::string& name) {
  return pXMLInsertFirstChild(doc, parent, sToWString(name));
}

// Gives null for a null element, for a name that cannot stand in the expression and for no match,
// so a caller cannot tell these cases apart. With several matches the first one is returned.
CXmlNode pXMLSelectSingleNodeNoCase(const CXmlNode& element, const wchar_t* name) {
  if (!element) return {};
  std::wstring n = name != nullptr ? name : L"";
  if (!oUsableName(n)) return {};
  return element.selectSingleNode(sNoCaseXPath(n));
}
CXmlNode pXMLSelectSingleNodeNoCase(const CXmlNode& element, const char* name) {
  return pXMLSelectSingleNodeNoCase(element, W(name).c_str());
}
CXmlNodeList pXMLSelectNodesNoCase(const CXmlNode& element, const wchar_t* name) {
  if (!element) return {};
  std::wstring n = name != nullptr ? name : L"";
  // An unusable name gives a list over an empty vector, while a null element gives a
  // default-constructed list.
  if (!oUsableName(n)) return CXmlNodeList(std::vector<CXmlNode>{});
  return element.selectNodes(sNoCaseXPath(n));
}
CXmlNodeList pXMLSelectNodesNoCase(const CXmlNode& element, const char* name) {
  return pXMLSelectNodesNoCase(element, W(name).c_str());
}

// A null element, a null or empty name and a missing attribute all give an empty string, which
// lets the join functions below call it without checks.
std::wstring sXMLGetAttrib(const CXmlNode& element, const wchar_t* name) {
  if (!element || name == nullptr || *name == 0) return {};
  return sAttribText(element, name, false);
}
std::wstring sXMLGetAttrib(const CXmlNode& element, const std::wstring& name) {
  return sXMLGetAttrib(element, name.c_str());
}
std::string sXMLGetAttrib(const CXmlNode& element, const char* name) {
  if (name == nullptr) return {};
  // The name is widened and the value narrowed, so the lookup itself exists once.
  return sToString(sXMLGetAttrib(element, sToWString(name).c_str()));
}
std::string sXMLGetAttrib(const CXmlNode& element, const std::string& name) {
  return sXMLGetAttrib(element, name.c_str());
}

// Differs from sXMLGetAttrib in returning the node value instead of the text, and in passing an
// empty name on to the lookup.
std::wstring sXMLGetAttribRaw(const CXmlNode& element, const wchar_t* name) {
  if (!element || name == nullptr) return {};
  return sAttribText(element, name, true);
}
std::wstring sXMLGetAttribRaw(const CXmlNode& element, const std::wstring& name) {
  return sXMLGetAttribRaw(element, name.c_str());
}
std::string sXMLGetAttribRaw(const CXmlNode& element, const char* name) {
  if (name == nullptr) return {};
  return sToString(sXMLGetAttribRaw(element, sToWString(name).c_str()));
}
std::string sXMLGetAttribRaw(const CXmlNode& element, const std::string& name) {
  return sXMLGetAttribRaw(element, name.c_str());
}

// The order of the names is their priority. The first attribute that exists wins, even if it is
// empty: with a="" and b="1", the names a, b give an empty string.
std::wstring sXMLGetAttribFirst(const CXmlNode& element, const std::vector<std::wstring>& names) {
  if (!element) return {};
  CXmlNamedNodeMap map = element.attributes();
  for (const auto& name : names)
    if (CXmlNode attr = map.getNamedItem(name)) return attr.sText();
  return {};
}
std::string sXMLGetAttribFirst(const CXmlNode& element, const std::vector<std::string>& names) {
  std::vector<std::wstring> wide;
  for (const auto& n : names) wide.push_back(sToWString(n));
  return sToString(sXMLGetAttribFirst(element, wide));
}

// Each name keeps its place in the result, so a missing attribute shows as two separators in a
// row. A null separator joins the values directly.
std::wstring sXMLGetAttribs(const CXmlNode& element, const wchar_t* separator, std::vector<const wchar_t*> names) {
  return sJoin(std::wstring(separator != nullptr ? separator : L""), names.size(),
               [&](std::size_t i) { return sXMLGetAttrib(element, names[i]); });
}
std::string sXMLGetAttribs(const CXmlNode& element, const char* separator, std::vector<const char*> names) {
  return sJoin(std::string(separator != nullptr ? separator : ""), names.size(),
               [&](std::size_t i) { return sXMLGetAttrib(element, names[i]); });
}

// Reads a name="value" pair from the text of a processing instruction, whose data has no real
// attributes. Either kind of quote is accepted, and a value needs at least one character to be
// found.
std::wstring sXMLGetAttribPI(const CXmlNode& node, const std::wstring& name) {
  if (!node || name.empty()) return {};
  std::wstring data = node.sText();
  // The name is matched literally (it may end a longer word, as before).
  std::wregex pattern(sEscapeRegex(name) + L"=(?:'[^']+|\"[^\"]+)", std::regex::ECMAScript);
  std::wsmatch match;
  if (!std::regex_search(data, match, pattern)) return {};
  // The match holds the name, the equals sign, the opening quote and the value without its closing
  // quote. For href="s.xsl" it is href="s.xsl without the last quote, and skipping 4 + 2
  // characters leaves s.xsl. The unescaped name's length is right, as the match contains the plain
  // name.
  return match.str().substr(name.size() + 2);
}
std::wstring sXMLGetAttribPI(const CXmlNode& node, const wchar_t* name) {
  return sXMLGetAttribPI(node, std::wstring(name != nullptr ? name : L""));
}
std::string sXMLGetAttribPI(const CXmlNode& node, const std::string& name) {
  return sToString(sXMLGetAttribPI(node, sToWString(name)));
}
std::string sXMLGetAttribPI(const CXmlNode& node, const char* name) { return sToString(sXMLGetAttribPI(node, W(name))); }

// The result tells a missing node from one with empty text, and out is written only when a node
// was found. If the path selects several nodes, the first is used.
bool oXMLGetNodeText(const CXmlNode& element, const wchar_t* xpath, std::wstring& out) {
  if (!element || xpath == nullptr || *xpath == 0) return false;
  CXmlNode node = element.selectSingleNode(xpath);
  if (!node) return false;
  out = node.sText();
  return true;
}
bool oXMLGetNodeText(const CXmlNode& element, const std::wstring& xpath, std::wstring& out) {
  return oXMLGetNodeText(element, xpath.c_str(), out);
}
bool oXMLGetNodeText(const CXmlNode& element, const char* xpath, std::string& out) {
  if (xpath == nullptr) return false;
  // A separate buffer leaves the caller's string unchanged when nothing is found.
  std::wstring text;
  if (!oXMLGetNodeText(element, sToWString(xpath).c_str(), text)) return false;
  out = sToString(text);
  return true;
}
bool oXMLGetNodeText(const CXmlNode& element, const std::string& xpath, std::string& out) {
  return oXMLGetNodeText(element, xpath.c_str(), out);
}

std::wstring sXMLGetNodeText(const CXmlNode& element, const wchar_t* xpath) {
  std::wstring out;
  // The return value can be ignored because out starts empty and stays so on failure; a missing
  // node and an empty one look the same here.
  oXMLGetNodeText(element, xpath, out);
  return out;
}
std::wstring sXMLGetNodeText(const CXmlNode& element, const std::wstring& xpath) {
  return sXMLGetNodeText(element, xpath.c_str());
}
std::string sXMLGetNodeText(const CXmlNode& element, const char* xpath) {
  std::string out;
  oXMLGetNodeText(element, xpath, out);
  return out;
}
std::string sXMLGetNodeText(const CXmlNode& element, const std::string& xpath) {
  return sXMLGetNodeText(element, xpath.c_str());
}

// Works like sXMLGetAttribs, but with one path per part; a path that selects nothing leaves its
// place empty.
std::wstring sXMLGetNodeTexts(const CXmlNode& element, const wchar_t* separator, std::vector<const wchar_t*> xpaths) {
  return sJoin(std::wstring(separator != nullptr ? separator : L""), xpaths.size(),
               [&](std::size_t i) { return sXMLGetNodeText(element, xpaths[i]); });
}
std::string sXMLGetNodeTexts(const CXmlNode& element, const char* separator, std::vector<const char*> xpaths) {
  return sJoin(std::string(separator != nullptr ? separator : ""), xpaths.size(),
               [&](std::size_t i) { return sXMLGetNodeText(element, xpaths[i]); });
}

// Appends to out without clearing it. A selected node with empty text still adds an entry, so the
// number of new entries equals the number of nodes.
void XMLGetNodeTexts(const CXmlNode& element, const wchar_t* xpath, std::vector<std::wstring>& out) {
  if (!element || xpath == nullptr || *xpath == 0) return;
  for (const CXmlNode& node : element.selectNodes(xpath)) out.push_back(node.sText());
}
void XMLGetNodeTexts(const CXmlNode& element, const char* xpath, std::vector<std::string>& out) {
  if (xpath == nullptr) return;
  // The wide overload fills a vector of its own, from which the converted texts are appended to
  // the caller's.
  std::vector<std::wstring> wide;
  XMLGetNodeTexts(element, sToWString(xpath).c_str(), wide);
  for (const auto& w : wide) out.push_back(sToString(w));
}

std::wstring sShrinkWhitespaces(const std::wstring& text) {
  std::wstring out = text;
  ShrinkWhitespaces(out);
  // Runs after ShrinkWhitespaces because it looks for exactly one blank between the brackets: </a>
  // <b> becomes </a><b>. The caller's text is not changed, as the work is done on a copy.
  FindRepl(out, std::wstring(L"> <"), std::wstring(L"><"));
  return out;
}
std::string sShrinkWhitespaces(const std::string& text) {
  std::string out = text;
  ShrinkWhitespaces(out);
  FindRepl(out, std::string("> <"), std::string("><"));
  return out;
}
