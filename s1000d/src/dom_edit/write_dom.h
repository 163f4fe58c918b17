// The XML editing engine of the module writer (input kind 4): loads an XML
// module, validated against the schema it names, and writes module XML or
// FrameMaker structured XML while it walks the document depth first. The
// document itself is neither changed nor saved.
//
// Texts taken from the document are escaped for markup and written with
// every character from U+0080 up as a hexadecimal character reference; the
// caller's records are Latin-1. Every line feed reaches the output as CR LF;
// an output file appears only when complete.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tables/table_grid.h"
#include "writer/write_module_data.h"
#include "writer/writer.h"
#include "writer/writer_text.h"
#include "xml/node.h"

class CQuirevoWriteDOM {
 public:
  CQuirevoWriteDOM();

  void SetAttlist(const std::set<std::string>* attlist) { mpSetAttlist = attlist; }
  // One folder; a later call replaces it.
  void AddSearchDir(const char* folder) { msSearchFolder = folder ? folder : ""; }
  void InitDOM(const SIniParsS1000DToXML& settings, const std::string& outputFolder, const std::string& language);
  // Keeps the data and, when it is not null, stores the value in it.
  void InitApplic(CApplicData* applic, unsigned long value);
  // Edits one module into the output folder from the front's module data
  // (its figures must outlive the call). Throws CVXExceptionA 39018
  // (output or foldout file not creatable), 39092 (no schema location),
  // 39014 (schema file missing), 39031 (not well-formed, not valid, or a name
  // that ISO-8859-1 cannot carry), 37800 (a BOARDNO that is no entity name),
  // std::out_of_range (a graphic before the first figure, more figures or
  // foldout tables than records), CXmlError (a failing call of the XML
  // layer). Whatever it throws, no output file is left.
  void ParseEditDOM(const char* file, SWriteModuleData module, DWORD& chapter, bool stylesheet, bool frameMaker,
                    bool foldoutsInline);

  const std::string& rsGetSearchDir() const { return msSearchFolder; }
  const std::string& rsGetLanguage() const { return msLanguage; }
  CApplicData* pGetApplic() const { return mpApplic; }

 private:
  // One attribute as the walk hands it to EditAttribute.
  struct SDomAttr {
    std::string sName;   // as the document gives it
    std::string sKey;    // the value as Latin-1 text, for lookups
    std::string sValue;  // the value escaped for the output (ASCII)
    std::wstring wValue; // the value as the document gives it
    bool oBound = true;  // no prefix, or one the document declares
  };

  void EditModule(const std::string& path);
  void EditElement(const CXmlNode& element, int depth);
  void StartRules(const CXmlNode& element, const std::string& name, const std::string& parent);
  void WriteAttributes(const CXmlNode& element, const std::string& name);
  void OnElementStart(const std::string& name);
  void OnElementEnd(const std::string& name);
  void EditAttribute(const SDomAttr& attr, const std::string& element, bool& dmoduleHasId, bool& xrefHasId);
  void GeneralAttribute(const SDomAttr& attr, const std::string& element);
  void AfterAttributes(const CXmlNode& element, const std::string& name, const std::string& parent,
                       bool dmoduleHasId, bool xrefHasId);
  void EditChildren(const CXmlNode& element, int depth);
  void WriteEndTag(const std::string& name);
  // Routes one piece of output (markup, or character data with bData).
  void WriteOut(const std::string& text, bool bData);
  // Writes past the reference buffers: into the file with bytes from 128 up
  // as character references, or into the foldout table being collected.
  void WriteStraight(const std::string& text);
  // " NAME='value'" once per start tag; the value is ready for the output.
  void PutAttr(const std::string& name, const std::string& value);
  void WriteLineBreak();

  // References, identifiers and graphics.
  void IdRule(const SDomAttr& attr, const std::string& element, std::string& value, bool& dmoduleHasId);
  void BoardNoRule(const SDomAttr& attr, const std::string& element);
  void XrefIdRule(const SDomAttr& attr);
  void MissingRule(const std::string& id, bool xref);
  void CsnRefRule();
  void XrefEnd();
  void ModuleRefEnd(const std::string& name);
  const SXREF& rCurrentXref() const;
  const SEntity* pFindEntity(const std::string& boardNo) const;

  // Tables.
  void ColspecAttribute(const SDomAttr& attr);
  void EndColspec();
  void PlaceEntry();
  void EntryAttribute(const SDomAttr& attr);
  void EndFoldoutTable();
  void NoteFoldoutNamespaces(const CXmlNode& table);

  // Catalogue table and applicability.
  void CatalogueValue(const std::string& text);
  void WriteRefApplic(const CXmlNode& element, const std::string& name);
  void StatusApplicEnd();

  const std::string& rsCurrent() const;
  const std::string& rsParent() const;
  bool oInCsnFrame() const { return moFrameMaker && moInCsn; }
  bool oIsActiveXref() const { return moXrefActive && muXrefDepth == mvElementStack.size(); }

  std::string msSearchFolder;
  std::vector<std::string> mvElementStack;
  bool moGraphicsByType = false;
  bool moMarkMissingDm = true;
  bool moMarkMissingXRef = true;
  std::string msSymbolPath;
  std::string msGraphicPath;
  std::string msStylesheet;
  std::string msOutputFolder;
  CWriterFile mCOut;
  SWriteModuleData mModule;
  std::int32_t miXref = -1;
  std::string msCollect;
  std::string msRefDmc;
  std::string msXrefText;
  std::string msXrefId;
  std::string msSupplyId;
  std::string msCsnRefId;
  std::int32_t miTableDepth = 0;
  bool moCollectRef = false;
  bool moInAvee = false;
  bool moInContent = false;
  bool moInRefs = false;
  bool moFrameMaker = false;
  bool moFoldoutInline = false;
  const std::set<std::string>* mpSetAttlist = nullptr;
  DWORD* mpuChapter = nullptr;
  DWORD muFigure = 0;
  std::int32_t miFigure = -1;
  std::int32_t miSheet = -1;
  DWORD muTable = 0;
  std::vector<DWORD> mvChapLevels;
  std::vector<DWORD> mvSeqLevels;
  std::int32_t miSeqDepth = -1;
  bool moInFoldout = false;
  DWORD muFoldout = 0;
  bool moCollectTable = false;
  std::string msFoldoutTable;
  bool moInCsn = false;
  std::int32_t miCsnCount = 0;
  std::map<std::string, std::string> mmCsnValues;
  std::map<std::string, std::string> mmIsnValues;
  std::string msLanguage;
  STableGrid mGrid;
  std::string msEntryColName, msEntryNameSt, msEntryNameEnd;
  std::int32_t miEntryMoreRows = 0;
  std::string msColspecName;
  std::vector<std::string> mvColspecAttrNames;
  std::vector<std::string> mvColspecAttrValues;
  CApplicData* mpApplic = nullptr;

  // Per element and reference.
  bool moChapDue = false, moFigDue = false, moTabDue = false;
  bool moInline = false;                // the current graphic has an inline file
  bool moXrefActive = false;            // an xref collects (not one nested in a reference)
  std::size_t muXrefDepth = 0;          // stack depth of the collecting xref
  bool moXrefWritten = false;           // the xref's end was written with its reference
  bool moCsnTableOpen = false;          // a catalogue table head was written and not yet ended
  bool moRefReplaced = false;           // the refdm or reqdm was replaced by its XREF
  std::size_t muRefDepth = 0;           // stack depth of the collecting refdm or reqdm
  std::size_t muTableDepth = 0;         // stack depth of the collected foldout table
  std::string msFoldoutNamespaces;      // declarations in scope at the foldout table
  std::string msMultimediaFile;         // file of the current multimedia object (FrameMaker)
  std::set<std::string> mSetTagAttrs;   // attribute names of the start tag being written
};
