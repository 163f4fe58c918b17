// CParserSGML2XML: converts one SGML (or XML) document into XML text held in
// memory and writes it as an XML file whose DOCTYPE names the XML DTD mapped
// from the document's public identifier. In SGML mode element and attribute
// names, and the values of a fixed set of attributes, are lower-cased.
#pragma once

#include <string>
#include <vector>

#include "parsimo/parser.h"

// One external general entity of the document.
struct SSGMLEntity {
  std::wstring sName;
  std::wstring sSystemId;  // empty when the declaration has none
  std::wstring sNotation;  // empty when the entity has no notation
};

class CParserSGML2XML : public CParserBase {
 public:
  explicit CParserSGML2XML(bool bSGML);
  ~CParserSGML2XML() override;

  // CParserBase::Parse, with room for the XML text reserved up front (memory
  // not written to is never touched, so the reserve costs nothing).
  void Parse(const char* file, const char* displayName);
  void Parse(const wchar_t* file, const wchar_t* displayName);

  // Report comment declarations / general entities; call before Parse.
  void EvalComments();
  void EvalEntities();

  // Writes the XML file (UTF-8, no BOM, replacing an existing file); throws
  // CVXExceptionW 39036 when the public identifier is not mapped, 39018 when
  // the file cannot be written.
  void SaveAsXML(const std::wstring& path);

  // The XML DTD file name of a public identifier (exact match), or "".
  static void FindDocType(std::wstring publicId, std::wstring& result);

  const std::wstring& rsGetMainTag() const { return msMainTag; }
  const std::wstring& rsGetPublicID() const { return msPublicID; }
  const std::wstring& rsGetXML() const { return msXML; }
  const std::vector<SSGMLEntity>& rvSGetEntities() const { return mvSEntities; }

  void startDtd(const StartDtdEvent& event) override;
  void startElement(const StartElementEvent& event) override;
  void endElement(const EndElementEvent& event) override;
  void data(const DataEvent& event) override;
  void sdata(const SdataEvent& event) override;
  void commentDecl(const CommentDeclEvent& event) override;
  void generalEntity(const GeneralEntityEvent& event) override;

 private:
  // A name as written, lower-cased in SGML mode.
  std::wstring sName(const CharString& chars) const;
  void AppendName(std::wstring& out, const CharString& chars) const;
  void ReserveFor(const std::string& utf8File);

  std::wstring msXML;
  std::wstring msMainTag;
  std::wstring msPublicID;
  std::vector<SSGMLEntity> mvSEntities;
  std::wstring msElementBuffer, msNameBuffer;
};
