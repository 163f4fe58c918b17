// The XML module reader: validates an XML data module (lower-case element
// vocabulary, document element "dmodule") against the schema it names,
// loads it into the XML document layer and queries it with XPath.
//
// Failures: CVXExceptionA 39002 (no XML layer), 39092 (no schema location),
// 39014 (schema file missing), 39003 (no document), 39031 (not well-formed or
// not valid); CXmlError for failures of the XML layer, a dmaddres without dmc
// and a dmodule without content. Takes no lock; one thread at a time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "front/reader.h"
#include "xml/document.h"

class CXmlSchemaCollection;

class CQuirevoReadDOM {
 public:
  CQuirevoReadDOM() = default;

  void AddSearchDir(const char* folder) { msSchemaDir = folder ? folder : ""; }
  void Init(const SIniParsS1000D& settings, IpcFieldDefMap* ipcDefs);
  void InitApplic(CApplicData* applic, DWORD value);
  void Parse(const char* file, DWORD& chapter, bool& ipcFlag, bool upperNotations, const char* displayName);
  void GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames, std::vector<SEntity>& entities,
                     std::vector<std::string>& targetIds, std::vector<SXREFTarget>& targets,
                     std::vector<std::string>& supplyIds, std::vector<SSplySeqiSpre>& supplies,
                     std::vector<std::string>& csnRefKeys, std::vector<SCsnRef>& csnRefs,
                     std::vector<SRefdm>& refdms, std::vector<SXREF>& xrefs);
  const std::vector<SParserErrMsg>& GetParserErrors() const { return mvErrors; }
  bool oIsDMODULE() const { return mbIsDModule; }

 private:
  template <class TReader>
  friend void tessaly_detail::HandOut(const TReader& reader, SModuleInfo& info, std::vector<std::string>& entityNames,
                                      std::vector<SEntity>& entities, std::vector<std::string>& targetIds,
                                      std::vector<SXREFTarget>& targets, std::vector<std::string>& supplyIds,
                                      std::vector<SSplySeqiSpre>& supplies, std::vector<std::string>& csnRefKeys,
                                      std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
                                      std::vector<SXREF>& xrefs);

  void Reset(DWORD& chapter);
  void ReadEntities(const CXmlDocument& doc, bool upperNotations);
  void ReadDmAddress(const CXmlNode& dmaddres);
  void ReadDmc(const CXmlNode& dmc, std::string& text, DWORD& form, std::vector<std::string>* parts);
  std::string sReadDmcPart(const CXmlNode& code, const char* name);
  void ReadContent(const CXmlNode& content);
  void ReadRefdms(const CXmlNode& content);
  void ReadXrefs(const CXmlNode& content);
  // xrefid, target, destitle and the kind of xidtype.
  static void ReadXrefAttributes(const CXmlNode& xref, SXREF& record);
  void WalkTargets(const CXmlNode& content);
  // Figures and foldouts.
  void ReadFigures(const CXmlNode& content);
  void ReadFigure(const CXmlNode& figure, SFigure& record);
  void ReadLegend(const CXmlNode& deflist, SFigure& record);
  void ReadFoldouts(const CXmlNode& content);
  // Parts data.
  void ReadSupplyItems(const CXmlNode& content);
  void ReadSupplyItem(const CXmlNode& item, DWORD kind);
  void ReadCsnRefs(const CXmlNode& content);
  void ReadIpc(const CXmlNode& content);
  void ReadCsnRow(const CXmlNode& csn);
  void ReadIsnFields(const CXmlNode& isn, const std::map<std::string, SIpcFieldDef>& defs, CsnFieldMap& fields);

  std::string msSchemaDir;
  bool mbIsDModule = false;
  DWORD meModType = eModNone;
  std::string msIppn, msIps, msFid, msLge;
  std::vector<SCsnRow> mvCsnRows;
  std::vector<SFoldout> mvFoldouts;
  DWORD muFoldoutCount = 0;
  DWORD muItemsWithoutId = 0;
  DWORD muCsnRefsWithoutId = 0;
  DWORD muDmcForm = 0;
  std::string msTechName, msDmcPartsSel1, msDmcPartsSel2, msInfoName, msDmc, msIssueNo, msSecurityClass, msOrig,
      msRfu, msFaultDesc, msIssueYear, msIssueMonth, msIssueDay;
  std::vector<std::string> mvsDmcParts;
  std::vector<SEntity> mvEntities;
  std::vector<std::string> mvsEntityNames;
  std::vector<std::string> mvsBoardNos;
  std::vector<std::string> mvsIds;
  std::map<std::string, std::set<std::string>> mmRefdm;
  std::vector<SFigure> mvFigures;
  std::map<std::string, SXREFTarget> mmTargets;
  std::vector<SXREF> mvXrefs;
  std::map<std::string, SSplySeqiSpre> mmSupplyItems;
  std::map<std::string, SCsnRef> mmCsnRefs;
  std::vector<SParserErrMsg> mvErrors;
  std::vector<std::string> mvsSelList1, mvsSelList2;
  IpcFieldDefMap* mpIpcDefs = nullptr;
  DWORD muQaFlags = 0;
  DWORD* mpuChapter = nullptr;
  DWORD muFigureCount = 0, muTableCount = 0;
  std::vector<DWORD> mvuChapLevels;
  CApplicData* mpApplic = nullptr;
  std::uint64_t muReserved = 0;  // never set by this reader
};
