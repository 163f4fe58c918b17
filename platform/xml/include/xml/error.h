// The failure of an XML-layer call: an HRESULT-like code and a text.
//
// Every operation of the layer that cannot do what it was asked throws
// CXmlError; using a null handle throws it with E_POINTER. Expected outcomes
// (a document that does not parse, nothing selected) are results, not throws.
#pragma once

#include <stdexcept>
#include <string>

#include "win/types.h"

// Codes of the layer beyond those of win/types.h.
constexpr HRESULT XML_E_PARSE_BASE = static_cast<HRESULT>(0xC00CE000u);  // | parser error number
constexpr HRESULT XML_E_DTD_PROHIBITED = static_cast<HRESULT>(0xC00CE5FFu);
constexpr HRESULT XML_E_EXTERNAL_REFUSED = static_cast<HRESULT>(0xC00CE5FEu);
constexpr HRESULT XML_E_XPATH = static_cast<HRESULT>(0xC00CE5FDu);
constexpr HRESULT XML_E_XSLT = static_cast<HRESULT>(0xC00CE5FCu);
constexpr HRESULT XML_E_FILE = static_cast<HRESULT>(0x800C0005u);

class CXmlError : public std::runtime_error {
 public:
  CXmlError(HRESULT hr, const std::wstring& text);
  HRESULT hrGetCode() const noexcept { return mhr; }
  // The description (may be empty).
  const std::wstring& rsGetText() const noexcept { return msText; }

 private:
  HRESULT mhr;
  std::wstring msText;
};
