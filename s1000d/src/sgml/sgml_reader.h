// The SGML event reader: reads a module of the SGML generation (issue 2.x
// element names) as parser events, in SGML mode or in the parser's XML mode.
//
// Construct it while a CParserEnviron lives (the front does). Parse throws
// CVXExceptionA/W 39036 on the first parser error and CVXExceptionA 37801
// when a part of the module's own DMC is empty; the results collected so far
// stay until the next Parse.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "front/reader.h"
#include "parsimo/parser.h"

class CQuirevoReadXML : public CParserBase {
 public:
  CQuirevoReadXML();  // SGML mode
  explicit CQuirevoReadXML(bool bSGML);
  ~CQuirevoReadXML() override;

  void Init(const SIniParsS1000D& settings, IpcFieldDefMap* ipcDefs);
  void Parse(const char* file, DWORD& chapter, const char* displayName);
  void Parse(const char* file, DWORD& chapter, bool* ipcFlag, const char* displayName);
  void Parse(const wchar_t* file, DWORD& chapter, const wchar_t* displayName);
  void Parse(const wchar_t* file, DWORD& chapter, bool* ipcFlag, const wchar_t* displayName);

  void GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames, std::vector<SEntity>& entities,
                     std::vector<std::string>& targetIds, std::vector<SXREFTarget>& targets,
                     std::vector<std::string>& supplyIds, std::vector<SSplySeqiSpre>& supplies,
                     std::vector<std::string>& csnRefKeys, std::vector<SCsnRef>& csnRefs,
                     std::vector<SRefdm>& refdms, std::vector<SXREF>& xrefs);
  // The shorter form; it changes nothing.
  void GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames,
                     std::vector<std::string>& entityTexts, std::vector<std::string>& targetIds,
                     std::vector<SXREFTarget>& targets, std::vector<std::string>& supplyIds,
                     std::vector<SSplySeqiSpre>& supplies, std::vector<SRefdm>& refdms);
  const std::vector<SParserErrMsg>& GetParserErrors() const { return mvErrors; }
  void GetDMC(std::string& dmc) const { dmc = msDmc; }
  bool oIsDMODULE() const { return mbIsDModule; }
  // Empties the identification texts, title text and referenced DMC.
  void ResetStrings();

  void startElement(const StartElementEvent& event) override;
  void endElement(const EndElementEvent& event) override;
  void data(const DataEvent& event) override;
  void sdata(const SdataEvent& event) override;
  void nonSgmlChar(const NonSgmlCharEvent& event) override;
  void generalEntity(const GeneralEntityEvent& event) override;

 private:
  template <class TReader>
  friend void tessaly_detail::HandOut(const TReader& reader, SModuleInfo& info, std::vector<std::string>& entityNames,
                                      std::vector<SEntity>& entities, std::vector<std::string>& targetIds,
                                      std::vector<SXREFTarget>& targets, std::vector<std::string>& supplyIds,
                                      std::vector<SSplySeqiSpre>& supplies, std::vector<std::string>& csnRefKeys,
                                      std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
                                      std::vector<SXREF>& xrefs);

  template <class C>
  void ParseFile(const C* file, DWORD& chapter, bool* ipcFlag, const C* displayName);
  void Reset();
  void ThrowReaderError();
  void AppendData(const std::string& text);
  bool oIsPartOf(const char* name) const;
  std::string sAttr(const StartElementEvent& event, const std::string& upperName) const;
  std::string sAttrCase(const StartElementEvent& event, const std::string& name) const;
  // Rules of the start tag; the target record is prepared by the caller.
  void StartRules(const StartElementEvent& event, const std::string& name, const std::string& parent,
                  const std::string& id, SXREFTarget& target);
  void StartFigureRules(const StartElementEvent& event, const std::string& name, const std::string& parent,
                        const std::string& id, SXREFTarget& target);
  void StartXref(const StartElementEvent& event, const std::string& parent);
  bool oEndRules(const std::string& name, const std::string& parent, const std::string& grandParent);
  // IPC and supply data.
  static bool oIsSupplyKind(const std::string& name);
  bool oHaveIpcDefs() const;
  void StartSupply(const StartElementEvent& event, const std::string& name, const std::string& id);
  void StartCsnRef(const StartElementEvent& event, const std::string& id);
  void EndCsnRef();
  void EndSupply();
  void StartIpp(const StartElementEvent& event);
  void StartCsn(const StartElementEvent& event);
  void StartIsn();
  void MatchIsnFields(const StartElementEvent& event, bool bIsnItself);
  void EndIsnField(const std::string& name);
  bool oSupplyData(const std::string& element, const std::string& parent, const std::string& grandParent,
                   const std::string& text);

  // Module and settings.
  bool mbIsDModule = false;
  DWORD meModType = eModNone;
  std::vector<std::string> mvsSelList1, mvsSelList2;
  IpcFieldDefMap* mpIpcDefs = nullptr;
  // IPC field state.
  std::vector<const SIpcFieldDef*> mvpCsnDefs;
  std::vector<const SIpcFieldDef*> mvpPendingIsnDefs;
  SCsnRow mCsnRow;
  CsnFieldMap mmIsnFields;
  std::int32_t miFieldIndex = -1;
  std::int32_t miFieldKind = 0;
  std::size_t muIsnDepth = 0;  // element-stack size at the ISN start
  std::string msIppn, msIps, msFid, msLge;
  std::vector<SCsnRow> mvCsnRows;
  // Foldouts.
  std::vector<SFoldout> mvFoldouts;
  SFoldout mFoldout;
  bool mbFigInFoldout = false, mbTableInFoldout = false;
  DWORD muFoldoutCount = 0;
  DWORD muItemsWithoutId = 0, muCsnRefsWithoutId = 0;
  DWORD muDmcForm = 0;
  // Texts.
  std::string msPart, msTechName, msDmcPartsSel1, msDmcPartsSel2, msInfoName, msDmc, msIssueNo,
      msSecurityClass, msOrig, msRfu, msRefDmc, msRefTarget, msTitleText, msFaultDesc, msSupplyText, msIssueYear,
      msIssueMonth, msIssueDay;
  std::uint64_t muReserved = 0;
  std::vector<std::string> mvsDmcParts;
  std::vector<SEntity> mvEntities;
  std::vector<std::string> mvsEntityNames;
  std::vector<std::string> mvsBoardNos;
  std::vector<std::string> mvsElements;  // open elements, outermost first
  std::vector<std::string> mvsIdStack;
  std::vector<std::string> mvsIds;
  std::map<std::string, std::set<std::string>> mmRefdm;
  int miTextMode = 0, miSavedTextMode = 0, miDmcMode = 0, miPartIndex = 0;
  SFigure mFigure;
  std::vector<SFigure> mvFigures;
  std::map<std::string, SXREFTarget> mmTargets;
  SXREF mXref;
  std::vector<SXREF> mvXrefs;
  SSplySeqiSpre mSupply;
  std::string msSupplyId;
  std::map<std::string, SSplySeqiSpre> mmSupplyItems;
  std::string msCsnRefKey;
  SCsnRef mCsnRef;
  std::map<std::string, SCsnRef> mmCsnRefs;
  std::vector<SParserErrMsg> mvErrors;
  bool* mpbIpcFlag = nullptr;
  DWORD muQaFlags = 0;
  DWORD* mpuChapter = nullptr;
  DWORD muFigureCount = 0, muTableCount = 0;
  std::vector<DWORD> mvuChapLevels;
  int miOpenElements = 0;
  // An error of the reader itself: the parse is halted and it is thrown once
  // the parser has returned (exceptions must not unwind through the parser).
  std::unique_ptr<CVXExceptionA> mpCReaderError;
};
