/*
 * Carries an error's HRESULT and wide text, with the same text in UTF-8 for what().
 */
#include "xml/error.h"

#include "win/utf8.h"

CXmlError::CXmlError(HRESULT hr, const std::wstring& text)
    : std::runtime_error(sUtf16ToUtf8(text)), mhr(hr), msText(text) {}
