// A streaming reader: events for start and end tags, character data and the
// rest, a handler that can stop the parse by returning a failure code, and an
// error handler that receives parse errors with their position.
//
// The reader follows the document's safety defaults: a document type
// declaration is refused unless the feature "prohibit-dtd" is false, external
// DTDs and entities are never read, entity expansion is limited. Files are
// read in pieces, so a stop ends the reading too.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

class ISAXAttributes {
 public:
  virtual int iGetLength() const = 0;
  virtual std::wstring sGetLocalName(int index) const = 0;
  virtual std::wstring sGetQName(int index) const = 0;
  virtual std::wstring sGetURI(int index) const = 0;
  virtual std::wstring sGetValue(int index) const = 0;

 protected:
  ~ISAXAttributes() = default;
};

class ISAXLocator {
 public:
  virtual LONG iGetLineNumber() const = 0;
  virtual LONG iGetColumnNumber() const = 0;

 protected:
  ~ISAXLocator() = default;
};

// Texts are handed as UTF-16 units with their length. Any result other than
// S_OK from a content event stops the parse; the reader reports it to the
// error handler as a fatal error with that code and parse returns it.
class ISAXContentHandler {
 public:
  virtual HRESULT putDocumentLocator(ISAXLocator* locator) = 0;
  virtual HRESULT startDocument() = 0;
  virtual HRESULT endDocument() = 0;
  virtual HRESULT startPrefixMapping(const wchar_t* prefix, int prefixLen, const wchar_t* uri, int uriLen) = 0;
  virtual HRESULT endPrefixMapping(const wchar_t* prefix, int prefixLen) = 0;
  virtual HRESULT startElement(const wchar_t* uri, int uriLen, const wchar_t* localName, int localLen,
                               const wchar_t* qName, int qNameLen, ISAXAttributes* attributes) = 0;
  virtual HRESULT endElement(const wchar_t* uri, int uriLen, const wchar_t* localName, int localLen,
                             const wchar_t* qName, int qNameLen) = 0;
  virtual HRESULT characters(const wchar_t* chars, int len) = 0;
  virtual HRESULT ignorableWhitespace(const wchar_t* chars, int len) = 0;
  virtual HRESULT processingInstruction(const wchar_t* target, int targetLen, const wchar_t* data, int dataLen) = 0;
  virtual HRESULT skippedEntity(const wchar_t* name, int nameLen) = 0;

 protected:
  ~ISAXContentHandler() = default;
};

class ISAXErrorHandler {
 public:
  virtual HRESULT error(ISAXLocator* locator, const wchar_t* message, HRESULT code) = 0;
  virtual HRESULT fatalError(ISAXLocator* locator, const wchar_t* message, HRESULT code) = 0;
  virtual HRESULT ignorableWarning(ISAXLocator* locator, const wchar_t* message, HRESULT code) = 0;

 protected:
  ~ISAXErrorHandler() = default;
};

// Local names of elements and character data as the parser's UTF-8, for a
// handler that looks at most of them only to pass them by: nothing is
// converted before it asks (the attributes convert what it reads). Results
// as for ISAXContentHandler; it takes the place of that handler.
class ISAXContentHandlerUtf8 {
 public:
  virtual HRESULT startElement(std::string_view localName, ISAXAttributes* attributes) = 0;
  virtual HRESULT endElement(std::string_view localName) = 0;
  virtual HRESULT characters(std::string_view chars) = 0;

 protected:
  ~ISAXContentHandlerUtf8() = default;
};

class CSAXReader {
 public:
  CSAXReader();
  ~CSAXReader();
  CSAXReader(const CSAXReader&) = delete;
  CSAXReader& operator=(const CSAXReader&) = delete;

  // Features: "prohibit-dtd" (default true). Throws E_INVALIDARG for others.
  void PutFeature(const std::wstring& name, bool value);
  // Handlers are not owned and must outlive the parse.
  void PutContentHandler(ISAXContentHandler* handler);
  void PutContentHandler(ISAXContentHandlerUtf8* handler);
  void PutErrorHandler(ISAXErrorHandler* handler);

  // S_OK when the document was read to its end; the handler's code when it
  // stopped the parse; a parse-error code (XML_E_PARSE_BASE | n) or
  // XML_E_FILE otherwise.
  HRESULT parseURL(const std::wstring& path);
  HRESULT parse(const std::wstring& text);
  // As parse, for an encoded document in memory (its declaration or BOM
  // names the encoding; UTF-8 without one). The bytes are not copied.
  HRESULT parseBytes(const char* data, std::size_t size);

  struct SImpl;

 private:
  std::unique_ptr<SImpl> mpImpl;
};
