// Reading setting elements of publish.xml and the job files.
#pragma once

#include <string>

#include "xml/document.h"
#include "xml/node.h"

namespace pressel {
// The first node of the XPath below the element (a union "A|B" gives the
// first in document order); null when none or the element is null.
CXmlNode pSettingNode(const CXmlNode& element, const wchar_t* xpath);
// The raw text of the first matching element (its text and CDATA children,
// untrimmed); false when there is no such element.
bool oSettingText(const CXmlNode& element, const wchar_t* xpath, std::wstring& out);
// publish.xml: exactly "yes" (as 8-bit text) is true; a missing element keeps the value.
void ReadIniFlag(const CXmlNode& element, const wchar_t* xpath, bool& value);
// Job files: the lower-cased text "yes" is true; a missing element keeps the value.
void ReadJobFlag(const CXmlNode& element, const wchar_t* xpath, bool& value);
// Loads a settings or job file keeping its layout for a rewrite; a file that
// does not load raises the hub's parser-error exception.
CXmlDocument LoadSettingDocument(const std::wstring& path);
// The raw value of an attribute; empty when missing.
std::wstring sSettingAttr(const CXmlNode& element, const wchar_t* name);
}  // namespace pressel
