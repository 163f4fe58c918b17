// What the document run needs of the style and layout code, and the loading
// of source documents.
#pragma once

#include <string>

#include "fundel/xml_dom.h"

class CPDFMain;
class CPDFObjBase;
class CPDFObjFont;
class CPDFRender;
class CPDFRenderBlock;
class CPDFSource;

// Lays the body of the document element out into the source's pages, with
// a running position of the renderer's for the time of the layout. Throws
// 38323 when the element has no body.
void FolivoLayoutBody(CPDFRender& render, const CXmlNode& element);

// Maps the calling thread to a source for the scope's life.
class CFolivoThreadMapping {
 public:
  CFolivoThreadMapping(CPDFMain& doc, CPDFSource* source);
  ~CFolivoThreadMapping();
  CFolivoThreadMapping(const CFolivoThreadMapping&) = delete;
  CFolivoThreadMapping& operator=(const CFolivoThreadMapping&) = delete;

 private:
  CPDFMain& mrCDoc;
};

// A document for a source: no validation, white space kept, no network, no
// external entities.
CXmlDocument FolivoNewSourceDom();
// The text of the first element with id "DocTitle": en dashes become "-",
// white space shrunk, 8-bit; empty without one.
std::string sFolivoOutlineTitle(const CXmlNode& root);
// The name of XML text in a parse error: at most 256 characters, else the
// first 256 and " ...", CR LF pairs removed.
std::string sFolivoXmlTextName(const std::string& text);
std::wstring sFolivoXmlTextName(const std::wstring& text);
