// The SGML conversion engine of the module writer: parses one module with the
// SGML parser and writes module XML or FrameMaker structured XML while the
// parser's events arrive, in one pass.
//
// Construct it while a CParserEnviron lives (the writer front does).
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "parsimo/parser.h"
#include "tables/table_grid.h"
#include "writer/write_module_data.h"
#include "writer/writer.h"
#include "writer/writer_text.h"

class CQuirevoWriteXML : public CParserBase {
 public:
  CQuirevoWriteXML();
  ~CQuirevoWriteXML() override;

  void Init(const SIniParsS1000DToXML& settings, const std::string& outputFolder, const std::string& language);
  void SetAttlist(const std::set<std::string>* attlist) { mpSetAttlist = attlist; }
  // Converts one module into the output folder from the front's module
  // data (its figures must outlive the call).
  void ParseEdit(const char* file, SWriteModuleData module, DWORD& chapter, bool stylesheet, bool dropWhiteData,
                 bool frameMaker, bool foldoutsInline);
  // No action.
  void SetData(const SIniParsS1000DToXML&, const std::vector<SFigure>&, const std::vector<std::string>&,
               const std::vector<std::string>&, const std::vector<std::string>&, const std::vector<SXREFTarget>&,
               const std::vector<std::string>&, const std::vector<std::string>&, FILE*, bool) {}
  bool oParseFile(const char*, const wchar_t*, const std::string&) { return false; }

  // Routes one piece of output: markup (bData false) or character data.
  void CopyInto(const std::string& text, bool bData, bool bRaw = false);
  void WriteCrlfTab(unsigned long depth);
  void SetColspec(const StartElementEvent& event);

  void startElement(const StartElementEvent& event) override;
  void endElement(const EndElementEvent& event) override;
  void data(const DataEvent& event) override;
  void sdata(const SdataEvent& event) override;
  void nonSgmlChar(const NonSgmlCharEvent& event) override;
  void generalEntity(const GeneralEntityEvent& event) override;

 private:
  // One attribute of a start event, prepared.
  struct SAttr {
    std::string sName;   // as the parser gives it
    std::string sUpper;  // upper case
    std::string sText;   // the parser's text
    std::string sValue;  // escaped for the output
  };

  void Reset(DWORD& chapter);
  void Write(const std::string& text);
  // Runs an event handler; an exception halts the parse and is kept.
  template <class F>
  void Guarded(F&& handler);
  void StartElement(const StartElementEvent& event);
  void EndElement(const std::string& name);
  void TextData(std::string text);
  std::vector<SAttr> vPrepareAttrs(const StartElementEvent& event) const;
  void StartRules(const StartElementEvent& event, const std::string& name, const std::string& parent,
                  const std::vector<SAttr>& attrs);
  void WriteAttributes(const std::string& name, const std::vector<SAttr>& attrs);
  void WriteAttribute(const std::string& name, const SAttr& attr);
  // Writes " NAME=<quote>value<quote>" once per start tag (value ready).
  void PutAttr(const std::string& name, const std::string& value, char quote = '\'');
  void AfterAttributes(const std::string& name, const std::string& parent, const std::vector<SAttr>& attrs);
  void PlaceEntry(const std::vector<SAttr>& attrs);
  bool oEndRules(const std::string& name);
  void FinishFoldoutTable();
  void WriteFoldoutFile(const std::string& text);
  std::string sCurrentUpper() const;
  static bool oIsCatalogField(const std::string& name);

  // References, identifiers and graphics.
  void IdRule(const std::string& name, std::string& value);
  void XrefIdRule(const std::string& value, const std::string& text);
  void BoardNoRule(const std::string& name, const std::string& text);
  void XrefStart(const std::vector<SAttr>& attrs);
  void XrefAfterAttributes(const std::vector<SAttr>& attrs);
  void XrefEnd();
  void ModuleRefEnd(const std::string& name);
  void MissingFigureRule(const std::string& name, const std::string& id, bool xref);
  void SetIppText(const std::vector<SAttr>& attrs);
  const SEntity& rFindEntity(const std::string& boardNo) const;
  const SXREF& rCurrentXref() const;

  // Settings and per-module state.
  std::vector<std::string> mvsElements;
  SIniParsS1000DToXML mSettings;
  std::string msOutputFolder;
  std::string msLanguage;
  CWriterFile mCOut;
  SWriteModuleData mModule;
  std::int32_t miXref = -1;
  std::string msIppText;
  std::string msBuffer;
  std::string msRefCode;
  std::string msXrefText;
  std::string msXrefTarget;
  std::int32_t miXrefKind = 0;
  std::int32_t miTableDepth = 0;
  std::int32_t miCollect = 0;
  std::size_t muCollectDepth = 0;  // element depth of the open REFDM/REQDM/XREF
  std::int32_t miCodeBlock = 0;
  bool mbInContent = false;
  bool mbInRefs = false;
  bool mbDropWhite = false;
  bool mbFrame = false;
  bool mbFoldoutsInline = false;
  bool mbBlank = false;
  DWORD* mpuChapter = nullptr;
  DWORD muFigure = 0;
  std::int32_t miFigure = -1;
  std::int32_t miSheet = -1;
  DWORD muTable = 0;
  std::vector<DWORD> mvuChapLevels;
  std::vector<DWORD> mvuSeqLevels;
  std::int32_t miSeqDepth = -1;
  bool mbInCsn = false;
  std::size_t muCsnDepth = 0;      // element depth of the open CSN
  std::size_t muCsnTableDepth = 0; // depth of the element holding the open CSN table, 0: none
  DWORD muCsnCount = 0;
  std::map<std::string, std::string> mmCsnValues;
  std::map<std::string, std::string> mmItemValues;
  bool mbInFoldout = false;
  DWORD muFoldoutCount = 0;
  bool mbCollectFoldout = false;
  std::size_t muFoldoutDepth = 0;  // element depth of the collected TABLE
  std::string msFoldoutText;
  STableGrid mGrid;
  const std::set<std::string>* mpSetAttlist = nullptr;
  // Per start tag.
  bool mbChapDue = false, mbFigDue = false, mbTabDue = false;
  bool mbInlineFile = false;
  bool mbHadId = false;
  std::set<std::string> mSetTagAttrs;
  std::exception_ptr mpError;
};
