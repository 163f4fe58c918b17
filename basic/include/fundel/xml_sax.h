// Handler classes for the XML layer's streaming reader: a content-handler
// base with one overridable handler per event, a content handler that hands
// tags and character data to a small callback and can stop the parse, an
// error handler that keeps the last error with its position, and a DTD
// handler base. The owner creates the handlers, gives them to the reader and
// destroys them after the parse; a handler must outlive the reader's use.
#pragma once

#include <cstdint>
#include <string>

#include "xml/sax.h"

// What CSAXContent calls. true from oStartElem or oEndElem stops the parse.
class CSAXContentCallBack {
 public:
  virtual bool oStartElem(const std::wstring& localName, ISAXAttributes* attributes) = 0;
  virtual bool oEndElem(const std::wstring& localName) = 0;
  // One piece of character data; an element's text may come in several.
  virtual void Characters(const std::wstring& text) = 0;

 protected:
  ~CSAXContentCallBack() = default;
};

// Every handler answers S_OK.
class SAXContentHandler : public ISAXContentHandler {
 public:
  virtual ~SAXContentHandler() = default;
  HRESULT putDocumentLocator(ISAXLocator*) override { return S_OK; }
  HRESULT startDocument() override { return S_OK; }
  HRESULT endDocument() override { return S_OK; }
  HRESULT startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT endPrefixMapping(const wchar_t*, int) override { return S_OK; }
  HRESULT startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int, ISAXAttributes*) override {
    return S_OK;
  }
  HRESULT endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT characters(const wchar_t*, int) override { return S_OK; }
  HRESULT ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
  HRESULT processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT skippedEntity(const wchar_t*, int) override { return S_OK; }
};

// Passes local names, attributes and character data to the callback (not
// owned); answers E_FAIL, which stops the reader, when the callback asks.
class CSAXContent : public SAXContentHandler {
 public:
  explicit CSAXContent(CSAXContentCallBack* callback) : mpCallBack(callback) {}
  ~CSAXContent() override = default;
  HRESULT startElement(const wchar_t* uri, int uriLen, const wchar_t* localName, int localLen, const wchar_t* qName,
                       int qNameLen, ISAXAttributes* attributes) override;
  HRESULT endElement(const wchar_t* uri, int uriLen, const wchar_t* localName, int localLen, const wchar_t* qName,
                     int qNameLen) override;
  HRESULT characters(const wchar_t* chars, int len) override;

 private:
  CSAXContentCallBack* mpCallBack;
};

// Keeps the last error or fatal error (not the E_FAIL of a stop asked for by
// the content handler) with its line and column.
class SAXErrorHandler : public ISAXErrorHandler {
 public:
  HRESULT error(ISAXLocator* locator, const wchar_t* message, HRESULT code) override;
  HRESULT fatalError(ISAXLocator* locator, const wchar_t* message, HRESULT code) override;
  HRESULT ignorableWarning(ISAXLocator* locator, const wchar_t* message, HRESULT code) override;

  std::int64_t iGetLine() const { return miLine; }
  std::int64_t iGetColumn() const { return miColumn; }
  const std::wstring& rsGetMessage() const { return msMessage; }

 private:
  std::int64_t miLine = 0;
  std::int64_t miColumn = 0;
  std::wstring msMessage;
};

// Base for readers that want DTD events; both handlers answer S_OK.
class SAXDTDHandler {
 public:
  virtual ~SAXDTDHandler() = default;
  virtual HRESULT notationDecl(const wchar_t* name, int nameLen, const wchar_t* publicId, int publicIdLen,
                               const wchar_t* systemId, int systemIdLen);
  virtual HRESULT unparsedEntityDecl(const wchar_t* name, int nameLen, const wchar_t* publicId, int publicIdLen,
                                     const wchar_t* systemId, int systemIdLen, const wchar_t* notation,
                                     int notationLen);
};
