// The record of one text-bearing element of a module (a title, a table
// entry, the reason for update, ...): its name, XML and text, its readable
// text without the text of the references inside, and the element objects
// the module built for those references (not owned; entries may be null).
#pragma once

#include <string>
#include <vector>

class CFileHead;
class ITagModule;
class CTagCSNRef;
class CTagRexDM;
class CTagTRRef;
class CTagXREF;
class CXmlNode;

class CTagXMLText {
 public:
  CTagXMLText() = default;
  // A null node gives an empty record that is not registered. With a module
  // the record joins the module's texts (which do not own it) and a title
  // ending with "." is reported (36663).
  CTagXMLText(ITagModule* module, const CFileHead* head, const CXmlNode& node);

  // Appends the readable text of the node's children to the text and hands
  // the reference children to the module.
  void CollectText(ITagModule* module, const CFileHead* head, const CXmlNode& node);
  // 36735 for a text wholly in apostrophes or quotation marks.
  void CheckQuoted() const;
  // The XML between the start tag and the end tag.
  std::wstring sGetInnerXML() const;

  const std::wstring& rsGetTagName() const { return msTagName; }
  const std::wstring& rsGetXML() const { return msXML; }
  const std::wstring& rsGetFullText() const { return msFullText; }
  const std::wstring& rsGetText() const { return msText; }
  const std::vector<CTagXREF*>& rvGetXREFs() const { return mvXREFs; }
  const std::vector<CTagRexDM*>& rvGetRefDMs() const { return mvRefDMs; }
  const std::vector<CTagCSNRef*>& rvGetCSNRefs() const { return mvCSNRefs; }
  const std::vector<CTagTRRef*>& rvGetTRRefs() const { return mvTRRefs; }

 private:
  // Appends the node's text and registers its references, nesting down to a
  // bounded depth (deeper elements are left out).
  void CollectText(ITagModule* module, const CFileHead* head, const CXmlNode& node, unsigned depth);

  std::wstring msTagName;
  std::wstring msXML;
  std::wstring msFullText;
  std::wstring msText;
  std::vector<CTagXREF*> mvXREFs;
  std::vector<CTagRexDM*> mvRefDMs;
  std::vector<CTagCSNRef*> mvCSNRefs;
  std::vector<CTagTRRef*> mvTRRefs;
};
