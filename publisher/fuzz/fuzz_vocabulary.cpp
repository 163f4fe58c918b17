// Fuzz target over the vocabulary's DOM operations: loads the input as XML
// (document type declarations allowed), lowers the attribute values, converts
// the issue 1.7 names and takes the CSN text of every element in both
// generations.
#include <cstdint>
#include <string>

#include "input/file_head.h"
#include "pressel/tag.h"
#include "../tests/vocabulary/test_heads.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

namespace {

void ParseAll(const CXmlNode& node, const CFileHead* head) {
  for (const CXmlNode& element : node.selectNodes(L"descendant-or-self::*")) {
    (void)CTag::sParseCSN(element, true, head);
    (void)CTag::sParseCSN(element, false, head);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const CTestHead issue17(L"1.7", 1);
  static const CTestHead issue4(L"4.1", 4);
  const std::wstring text = sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  if (!doc.loadXML(text)) return 0;
  try {
    CXmlNode root = doc.documentElement();
    if (!root) return 0;
    CTag::ChangeAttribsToLower(root, &issue17);
    CTag::Change17to18(doc, &issue17);
    ParseAll(doc.documentElement(), &issue17);
    ParseAll(doc.documentElement(), &issue4);
  } catch (const CXmlError&) {
    // A failed DOM call reaches the caller by design.
  }
  return 0;
}
