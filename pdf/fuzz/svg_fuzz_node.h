// The first child of a small SVG document, with attributes set to the bytes
// of a fuzz input (control characters as blanks).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "fundel/convert.h"
#include "fundel/xml_dom.h"

inline bool oSvgFuzzNode(const std::uint8_t* data, std::size_t size, const wchar_t* xml,
                         std::initializer_list<const wchar_t*> names, CXmlDocument& doc, CXmlNode& node) {
  doc = pCXMLCreateInstanceW();
  if (!doc.loadXML(xml)) return false;
  node = doc.documentElement().firstChild();
  std::wstring text = sToWString(std::string(reinterpret_cast<const char*>(data), size));
  for (wchar_t& c : text)
    if (c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') c = L' ';
  for (const wchar_t* name : names) node.SetAttribute(name, text);
  return true;
}
