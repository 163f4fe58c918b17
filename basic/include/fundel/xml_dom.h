// Thin functions over the XML layer's documents: creation, parse errors as
// exceptions, lookups by XPath, case-insensitive child selection, insertion
// next to nodes, pseudo-attributes of processing instructions and one XSLT
// transformation into a file.
//
// Nodes and documents are the layer's shared handles, passed by value; a null
// handle is legal where a result for it is given. Failures of the layer
// itself (an invalid XPath, a null handle used otherwise, a node without
// attributes or parent) pass through as CXmlError. Narrow forms take and give
// 8-bit (Latin-1) text. The functions hold no state.
#pragma once

#include <string>
#include <vector>

#include "xml/document.h"

// Returns when the XML layer is usable; else throws 39002 with "MSXML6".
void CheckMSXML6A();
void CheckMSXML6W();

// A new document with synchronous loading and the layer's defaults; throws
// 39003 "pCXMLCreateInstance HRESULT=XXXXXXXX" when it cannot be made.
CXmlDocument pCXMLCreateInstanceA();
CXmlDocument pCXMLCreateInstanceW();

// Throw 39031 (reason, source text or " ", line) from the document's parse
// error; with a non-empty file name 39042 (reason, source, file, line).
[[noreturn]] void XMLThrowParserErrorA(const CXmlDocument& doc);
[[noreturn]] void XMLThrowParserErrorA(const CXmlDocument& doc, const std::string& file);
[[noreturn]] void XMLThrowParserErrorW(const CXmlDocument& doc);
[[noreturn]] void XMLThrowParserErrorW(const CXmlDocument& doc, const std::wstring& file);

// Transforms the XML file with the stylesheet and its parameters (name,
// value, name, value, ...; an unpaired last name is ignored) and writes the
// output as UTF-8 without byte-order mark. False when the stylesheet ended
// the transformation (nothing written). Throws 39042 for a stylesheet or
// input that does not parse, 39018 when the output cannot be written.
bool oTransformXSLWithParams(const std::wstring& stylesheet, const std::wstring& xmlFile,
                             const std::vector<std::wstring>& params, const std::wstring& outFile);
bool oTransformXSLWithParams(const std::string& stylesheet, const std::string& xmlFile,
                             const std::vector<std::string>& params, const std::string& outFile);

// The first child (the next sibling) that is an element; null when none.
CXmlNode pXMLGetFirstChildA(const CXmlNode& node);
CXmlNode pXMLGetFirstChildW(const CXmlNode& node);
CXmlNode pXMLGetNextSiblingA(const CXmlNode& node);
CXmlNode pXMLGetNextSiblingW(const CXmlNode& node);

// A new element (no namespace) directly after / before the reference node,
// or before the parent's first child; returns it.
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const wchar_t* name);
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const std::wstring& name);
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const char* name);
CXmlNode pXMLInsertAfter(CXmlDocument doc, const CXmlNode& ref, const std::string& name);
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const wchar_t* name);
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const std::wstring& name);
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const char* name);
CXmlNode pXMLInsertBefore(CXmlDocument doc, const CXmlNode& ref, const std::string& name);
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const wchar_t* name);
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const std::wstring& name);
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const char* name);
CXmlNode pXMLInsertFirstChild(CXmlDocument doc, const CXmlNode& parent, const std::string& name);

// Child elements whose local name equals the name ignoring the case of A-Z.
// A name that is not an XML name matches nothing. Null for a null element.
CXmlNode pXMLSelectSingleNodeNoCase(const CXmlNode& element, const char* name);
CXmlNode pXMLSelectSingleNodeNoCase(const CXmlNode& element, const wchar_t* name);
CXmlNodeList pXMLSelectNodesNoCase(const CXmlNode& element, const char* name);
CXmlNodeList pXMLSelectNodesNoCase(const CXmlNode& element, const wchar_t* name);

// The attribute's text; empty for a null element, a null or empty name or a
// missing attribute.
std::string sXMLGetAttrib(const CXmlNode& element, const char* name);
std::string sXMLGetAttrib(const CXmlNode& element, const std::string& name);
std::wstring sXMLGetAttrib(const CXmlNode& element, const wchar_t* name);
std::wstring sXMLGetAttrib(const CXmlNode& element, const std::wstring& name);
// The attribute's node value; an empty name is looked up like any other.
std::string sXMLGetAttribRaw(const CXmlNode& element, const char* name);
std::string sXMLGetAttribRaw(const CXmlNode& element, const std::string& name);
std::wstring sXMLGetAttribRaw(const CXmlNode& element, const wchar_t* name);
std::wstring sXMLGetAttribRaw(const CXmlNode& element, const std::wstring& name);
// The text of the first attribute of the list that the element has.
std::string sXMLGetAttribFirst(const CXmlNode& element, const std::vector<std::string>& names);
std::wstring sXMLGetAttribFirst(const CXmlNode& element, const std::vector<std::wstring>& names);
// The named attributes' texts joined with the separator.
std::string sXMLGetAttribs(const CXmlNode& element, const char* separator, std::vector<const char*> names);
std::wstring sXMLGetAttribs(const CXmlNode& element, const wchar_t* separator, std::vector<const wchar_t*> names);
// The value of the pseudo-attribute name="..." or name='...' of an
// instruction's data; empty when absent or empty.
std::string sXMLGetAttribPI(const CXmlNode& node, const char* name);
std::string sXMLGetAttribPI(const CXmlNode& node, const std::string& name);
std::wstring sXMLGetAttribPI(const CXmlNode& node, const wchar_t* name);
std::wstring sXMLGetAttribPI(const CXmlNode& node, const std::wstring& name);

// The text of the first node the XPath selects from the element; empty for a
// null element, a null or empty XPath or no match.
std::string sXMLGetNodeText(const CXmlNode& element, const char* xpath);
std::string sXMLGetNodeText(const CXmlNode& element, const std::string& xpath);
std::wstring sXMLGetNodeText(const CXmlNode& element, const wchar_t* xpath);
std::wstring sXMLGetNodeText(const CXmlNode& element, const std::wstring& xpath);
// As sXMLGetNodeText; false with the output untouched when nothing is selected.
bool oXMLGetNodeText(const CXmlNode& element, const char* xpath, std::string& out);
bool oXMLGetNodeText(const CXmlNode& element, const std::string& xpath, std::string& out);
bool oXMLGetNodeText(const CXmlNode& element, const wchar_t* xpath, std::wstring& out);
bool oXMLGetNodeText(const CXmlNode& element, const std::wstring& xpath, std::wstring& out);
// The texts of the XPaths joined with the separator.
std::string sXMLGetNodeTexts(const CXmlNode& element, const char* separator, std::vector<const char*> xpaths);
std::wstring sXMLGetNodeTexts(const CXmlNode& element, const wchar_t* separator, std::vector<const wchar_t*> xpaths);
// Appends the text of every selected node in document order (no clearing).
void XMLGetNodeTexts(const CXmlNode& element, const char* xpath, std::vector<std::string>& out);
void XMLGetNodeTexts(const CXmlNode& element, const wchar_t* xpath, std::vector<std::wstring>& out);

// White space shrunk to single blanks, then every "> <" made "><".
std::string sShrinkWhitespaces(const std::string& text);
std::wstring sShrinkWhitespaces(const std::wstring& text);
