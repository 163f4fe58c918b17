// The copy of one XML value from a source file into a target file.
#include <cctype>

#include "description/description.h"
#include "files/file_ops.h"
#include "files/xml_value.h"
#include "fundel/convert.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/text.h"
#include "win/utf8.h"
#include "xml/error.h"
#include "xml/node.h"

namespace {

// Copies the text of one XPath match from a source document to the match of the same expression in
// a target document. XPath 1.0 takes a name without prefix as one in no namespace, so a default
// namespace is bound to this prefix and sPrefixXPathSteps writes it into the expression. The
// declarations come from the caller or, when none are given, from the root of the source, and they
// are set on both documents before either is searched. Declarations and rewritten expression have
// to agree on the prefix, which is why both take it from here.
constexpr const char* gpcDefaultPrefix = "d";

// The declarations of the root element as one selection text, the default
// namespace under "d"; `hasDefault` tells whether there was one.
std::string sRootDeclarations(const CXmlDocument& document, bool& hasDefault) {
  std::string declarations;
  hasDefault = false;
  const CXmlNode root = document.documentElement();
  if (!root) return declarations;
  // A root with xmlns='urn:a' and xmlns:p='urn:b' gives "xmlns:d='urn:a' xmlns:p='urn:b'", in the
  // order the declarations are listed.
  for (const auto& [prefix, uri] : root.vGetNamespaceDeclarations()) {
    hasDefault = hasDefault || prefix.empty();
    const std::string name = prefix.empty() ? gpcDefaultPrefix : sUtf16ToUtf8(prefix);
    declarations += (declarations.empty() ? "" : " ") + std::string("xmlns:") + name + "='" + sUtf16ToUtf8(uri) + "'";
  }
  return declarations;
}

// A declaration of the default namespace ("xmlns=...", any case) as one of "d".
bool oBindDefaultToPrefix(std::string& declarations) {
  // The default declaration is recognized at the very start of the text only.
  if (!oStartsWithNoCase(declarations.c_str(), "xmlns=")) return false;
  // The six characters of "xmlns=" are replaced and the rest is kept: "xmlns='u'" becomes
  // "xmlns:d='u'".
  declarations = std::string("xmlns:") + gpcDefaultPrefix + "=" + declarations.substr(6);
  return true;
}

// The cast matters: isalpha is undefined for the negative values that bytes of UTF-8 text can have
// as plain char.
bool oIsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

// Walks the expression once and puts the prefix before names that begin a step: "/a/b[c='x']/@e"
// becomes "/d:a/d:b[c='x']/@e". The @ ends the start of its step, so attributes stay as they are.
std::string sPrefixXPathSteps(const std::string& xpath) {
  std::string out;
  std::size_t index = 0;
  int depth = 0;  // inside a predicate nothing is changed
  char quote = 0;
  // True from the outset, so a relative expression such as "a/b" gets its first step prefixed too.
  bool stepStart = true;
  while (index < xpath.size()) {
    const char c = xpath[index];
    if (quote) {
      // Inside a literal only the matching quote has a meaning; brackets and slashes there must
      // not change the depth or begin a step.
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (depth == 0 && stepStart && oIsNameStart(c)) {
      std::size_t end = index;
      while (end < xpath.size() && (std::isalnum(static_cast<unsigned char>(xpath[end])) ||
                                    xpath[end] == '_' || xpath[end] == '-' || xpath[end] == '.'))
        ++end;
      const bool qualified = end < xpath.size() && xpath[end] == ':';
      // A name followed by a parenthesis, as in text(), is no element name and takes no prefix.
      const bool function = end < xpath.size() && xpath[end] == '(';
      if (!qualified && !function) out += std::string(gpcDefaultPrefix) + ":";
      out.append(xpath, index, end - index);
      index = end;
      // Keeps the local part of a qualified name untouched: in "p:a" the scan stops at the colon,
      // and "a" no longer begins a step.
      stepStart = false;
      continue;
    }
    if (depth == 0 && !quote) stepStart = c == '/';
    out += c;
    ++index;
  }
  return out;
}

CXmlDocument pLoadXmlDoc(const std::string& path) {
  CXmlDocument document = CXmlDocument::create();
  // The load has to be finished when it returns, because its result and the root element are used
  // right away.
  document.SetAsync(false);
  document.SetValidateOnParse(false);
  document.SetProhibitDTD(true);
  document.SetResolveExternals(false);
  // The target is saved from this document, so dropped white space would change the layout of the
  // user's file.
  document.SetPreserveWhiteSpace(true);
  if (!document.load(sUtf8ToUtf16(sSystemPath(path)))) return CXmlDocument();
  bool hasDefault = false;
  const std::string declarations = sRootDeclarations(document, hasDefault);
  try {
    if (!declarations.empty()) document.SetSelectionNamespaces(sUtf8ToUtf16(declarations));
  } catch (const CXmlError&) {
    // a declaration XPath cannot take leaves the document without prefixes
  }
  return document;
}

bool oXmlCpyVal(const std::string& source, const std::string& target, const std::string& xpath,
                const std::string& namespaces) {
  if (!oIsFile(source) || !oIsFile(target)) return true;
  CXmlDocument from = pLoadXmlDoc(source);
  CXmlDocument to = pLoadXmlDoc(target);
  if (!from || !to) return true;
  try {
    std::string declarations = namespaces;
    std::string path = xpath;
    bool hasDefault = false;
    if (declarations.empty()) {
      // The namespaces of the source serve for both documents, so a target element matches only if
      // it is in the same namespace; the prefixes in the target file do not matter.
      declarations = sRootDeclarations(from, hasDefault);
    } else {
      hasDefault = oBindDefaultToPrefix(declarations);
    }
    if (hasDefault) path = sPrefixXPathSteps(path);
    if (!declarations.empty()) {
      // Replaces the declarations pLoadXmlDoc registered from each document's own root, so that
      // the expression means the same in both.
      from.SetSelectionNamespaces(sUtf8ToUtf16(declarations));
      to.SetSelectionNamespaces(sUtf8ToUtf16(declarations));
    }
    const CXmlNode value = from.asNode().selectSingleNode(sUtf8ToUtf16(path));
    CXmlNode place = to.asNode().selectSingleNode(sUtf8ToUtf16(path));
    if (!value || !place) return true;
    // Equal text ends the work before the save, and the target file is not written at all.
    if (value.sText() == place.sText()) return true;
    place.SetText(value.sText());
    to.save(sUtf8ToUtf16(sSystemPath(target)));
    return true;
  } catch (const CXmlError& error) {
    return ReportError(msg::uXmlValueError, source, sUtf16ToUtf8(error.rsGetText()));
  } catch (const std::exception& error) {
    return ReportError(msg::uXmlValueError, source, error.what());
  }
}
