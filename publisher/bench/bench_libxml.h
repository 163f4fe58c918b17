// Reading attributes and texts of a bare libxml2 tree into wide strings, for
// the reference walks the element-object benchmarks compare against.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "win/utf8.h"

namespace pressel_bench_libxml {
inline std::wstring sProp(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return std::wstring();
  std::wstring wide = sUtf8ToUtf16(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return wide;
}
inline std::wstring sContent(xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::wstring wide = sUtf8ToUtf16(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return wide;
}
}  // namespace pressel_bench_libxml
