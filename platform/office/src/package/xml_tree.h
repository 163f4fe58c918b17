// A small element tree read through the streaming reader and written back
// as UTF-8, for the parts that are edited in place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/sax.h"

namespace ooxml {

// Lower case of the ASCII letters (part and sheet names compare so).
std::wstring sAsciiLower(std::wstring text);
std::string sAsciiLower(std::string text);

// A content handler that collects namespace declarations for the next element
// and ignores what the readers here do not use.
class CSaxBase : public ISAXContentHandler {
 public:
  HRESULT putDocumentLocator(ISAXLocator*) override { return S_OK; }
  HRESULT startDocument() override { return S_OK; }
  HRESULT endDocument() override { return S_OK; }
  HRESULT startPrefixMapping(const wchar_t* prefix, int prefixLen, const wchar_t* uri, int uriLen) override;
  HRESULT endPrefixMapping(const wchar_t*, int) override { return S_OK; }
  HRESULT ignorableWhitespace(const wchar_t* chars, int len) override { return characters(chars, len); }
  HRESULT processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT skippedEntity(const wchar_t*, int) override { return S_OK; }

 protected:
  ~CSaxBase() = default;
  std::vector<std::pair<std::wstring, std::wstring>> mvMappings;
};

struct SXmlElem {
  std::wstring sName;  // qualified name as written; empty for a text node
  std::vector<std::pair<std::wstring, std::wstring>> vAttrs;  // namespace declarations too
  std::vector<std::unique_ptr<SXmlElem>> vChildren;
  std::wstring sText;  // text nodes only

  bool oIsText() const { return sName.empty(); }
  std::wstring_view sLocal() const;
  const std::wstring* pAttr(std::wstring_view name) const;
  std::wstring sAttr(std::wstring_view name) const;
  void SetAttr(std::wstring_view name, std::wstring value);
  void RemoveAttr(std::wstring_view name);
  // The first child element with this local name, null when there is none.
  SXmlElem* pChild(std::wstring_view local) const;
  std::vector<SXmlElem*> vChildElems(std::wstring_view local) const;
  SXmlElem& rAdd(std::wstring name);
  SXmlElem& rInsert(std::size_t index, std::wstring name);
  // The character data of the element and its descendants.
  std::wstring sAllText() const;
};

// Parses a part with the reader's safe defaults (no DOCTYPE, no entities).
// Throws COfficeError naming the part when it is not well-formed.
std::unique_ptr<SXmlElem> pParseXml(const std::string& bytes, const std::string& partName);
// The tree as a UTF-8 document with a standalone declaration.
std::string sWriteXml(const SXmlElem& root);
void AppendXml(std::string& out, const SXmlElem& elem);
// Escapes text for element content or (quote = true) a double-quoted attribute.
void AppendEscaped(std::string& out, std::wstring_view text, bool quote);
void AppendEscapedUtf8(std::string& out, std::string_view text, bool quote);

}  // namespace ooxml
