// Handler classes for the streaming reader.
#include "fundel/xml_sax.h"

namespace {
// Copies by length because the reader's text need not end in a null; a null pointer or a length of
// zero or less gives an empty string.
std::wstring sOf(const wchar_t* text, int len) {
  return text != nullptr && len > 0 ? std::wstring(text, static_cast<std::size_t>(len)) : std::wstring();
}
}  // namespace

// True from the callback means stop and becomes E_FAIL, the one code that fatalError passes over,
// so stopping on purpose stores no message.
HRESULT CSAXContent::startElement(const wchar_t*, int, const wchar_t* localName, int localLen, const wchar_t*, int,
                                  ISAXAttributes* attributes) {
  return mpCallBack->oStartElem(sOf(localName, localLen), attributes) ? E_FAIL : S_OK;
}

HRESULT CSAXContent::endElement(const wchar_t*, int, const wchar_t* localName, int localLen, const wchar_t*, int) {
  return mpCallBack->oEndElem(sOf(localName, localLen)) ? E_FAIL : S_OK;
}

// SAX may split one run of text over several calls, so the callback has to join the pieces.
HRESULT CSAXContent::characters(const wchar_t* chars, int len) {
  mpCallBack->Characters(sOf(chars, len));
  return S_OK;
}

// Without a locator the line and column keep their earlier values, while the message is replaced
// even by an empty one.
HRESULT SAXErrorHandler::error(ISAXLocator* locator, const wchar_t* message, HRESULT) {
  msMessage = message != nullptr ? message : L"";
  if (locator != nullptr) {
    miLine = locator->iGetLineNumber();
    miColumn = locator->iGetColumnNumber();
  }
  return S_OK;
}

HRESULT SAXErrorHandler::fatalError(ISAXLocator* locator, const wchar_t* message, HRESULT code) {
  if (code == E_FAIL) return S_OK;
  return error(locator, message, code);
}

HRESULT SAXErrorHandler::ignorableWarning(ISAXLocator*, const wchar_t*, HRESULT) { return S_OK; }

HRESULT SAXDTDHandler::notationDecl(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) { return S_OK; }
HRESULT SAXDTDHandler::unparsedEntityDecl(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int,
                                          const wchar_t*, int) {
  return S_OK;
}
