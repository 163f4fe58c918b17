// The text element record of the element model: only its construction from
// a node and its display text so far.
#pragma once

#include <string>

class CMod;
class CXmlNode;

class CTagXMLText {
 public:
  // The display text of the node: its text with white space shrunk; empty
  // for a null node.
  explicit CTagXMLText(const CXmlNode& node, const CMod* module = nullptr);
  const std::wstring& rsGetText() const { return msText; }

 private:
  std::wstring msText;
};
