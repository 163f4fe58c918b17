// Loads arbitrary bytes as a document and, when it parses, reads and selects.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fundel/xml_dom.h"
#include "win/utf8.h"
#include "xml/error.h"

// Decodes the input as UTF-8, loads it, and on success reads the root's text, runs two selections
// and serialises the document; a CXmlError from these is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CXmlDocument doc = pCXMLCreateInstanceW();
  // The byte also stays in the document: "<" (0x3C) is even, so such input loads with DTDs
  // allowed.
  doc.SetProhibitDTD(size > 0 && (data[0] & 1) != 0);
  if (!doc.loadXML(sUtf8ToUtf16(bytes))) return 0;
  try {
    CXmlNode root = doc.documentElement();
    if (root) {
      (void)root.sText();
      (void)pXMLSelectNodesNoCase(root, L"a").length();
      (void)sXMLGetNodeText(root, L"//*[@*]");
      (void)doc.sXml();
    }
  } catch (const CXmlError&) {
  }
  return 0;
}
