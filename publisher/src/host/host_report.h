// The reporting of the exported host functions.
#pragma once

#include <string>

#include "fundel/exception.h"
#include "xml/document.h"

namespace pressel::host {
// Error 39035 "DLLPubInterface::<function>: <text>" when the hub has a listener.
void ReportHostError(const wchar_t* function, const CVXExceptionW& error);
// A new document that loads files with a document type declaration, without
// validation; null when the file does not load.
CXmlDocument LoadHostDocument(const std::wstring& path);
}  // namespace pressel::host
