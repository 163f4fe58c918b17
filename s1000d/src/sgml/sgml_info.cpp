// The SGML event reader: construction, parse, reset and handing out.
#include "fundel/strings.h"
#include "front/hand_out.h"
#include "sgml/sgml_reader.h"

// Sets the reader up, runs a parse and hands the results out. Init supplies the selection lists
// and IPC definitions, which Reset keeps, so one call serves several parses. The Parse overloads
// all end in ParseFile, which clears the old results, runs the base parser and then throws an
// error kept by the event handlers. After that, GetModuleInfo passes the collected members to
// HandOut.
CQuirevoReadXML::CQuirevoReadXML() : CQuirevoReadXML(true) {}

CQuirevoReadXML::CQuirevoReadXML(bool bSGML) : CParserBase(bSGML) {
  // This option makes the parser report general entities, which the generalEntity override
  // receives.
  mCKit.setOption(ParserEventGeneratorKit::outputGeneralEntities);
}

CQuirevoReadXML::~CQuirevoReadXML() = default;

void CQuirevoReadXML::Init(const SIniParsS1000D& settings, IpcFieldDefMap* ipcDefs) {
  mvsSelList1 = settings.mvsList1;
  mvsSelList2 = settings.mvsList2;
  // The lists are copied, but only the pointer to the definitions is kept, so the map must outlive
  // the parses that use it.
  mpIpcDefs = ipcDefs;
}

void CQuirevoReadXML::Parse(const char* file, DWORD& chapter, const char* displayName) {
  Parse(file, chapter, nullptr, displayName);
}

template <class C>
void CQuirevoReadXML::ParseFile(const C* file, DWORD& chapter, bool* ipcFlag, const C* displayName) {
  // Both pointers refer to the caller's variables and must stay valid throughout the parse;
  // ipcFlag may be null.
  mpuChapter = &chapter;
  mpbIpcFlag = ipcFlag;
  if (ipcFlag) *ipcFlag = false;
  // Reset must run before the parser starts, since the handlers append to the result lists and
  // would otherwise mix two modules.
  Reset();
  CParserBase::Parse(file, displayName);
  // This is reached only if the base parse returns normally; if that throws, its own exception
  // goes to the caller and the next Reset drops a kept error.
  ThrowReaderError();
}

void CQuirevoReadXML::Parse(const char* file, DWORD& chapter, bool* ipcFlag, const char* displayName) {
  ParseFile(file, chapter, ipcFlag, displayName);
}

void CQuirevoReadXML::Parse(const wchar_t* file, DWORD& chapter, const wchar_t* displayName) {
  Parse(file, chapter, nullptr, displayName);
}

void CQuirevoReadXML::Parse(const wchar_t* file, DWORD& chapter, bool* ipcFlag, const wchar_t* displayName) {
  ParseFile(file, chapter, ipcFlag, displayName);
}

void CQuirevoReadXML::ThrowReaderError() {
  if (!mpCReaderError) return;
  // The copy is needed because the reset destroys the kept object; clearing it before the throw
  // means the same error is not thrown twice.
  const CVXExceptionA error = *mpCReaderError;
  mpCReaderError.reset();
  throw error;
}

void CQuirevoReadXML::ResetStrings() {
  for (std::string* text : {&msTechName, &msInfoName, &msDmcPartsSel1, &msDmcPartsSel2, &msDmc, &msTitleText,
                            &msIssueNo, &msSecurityClass, &msOrig, &msRfu, &msFaultDesc, &msRefDmc})
    text->clear();
}

void CQuirevoReadXML::Reset() {
  mbIsDModule = false;
  meModType = eModNone;
  muDmcForm = 0;
  muQaFlags = 0;
  muReserved = 0;
  msIssueYear.clear();
  msIssueMonth.clear();
  msIssueDay.clear();
  muFoldoutCount = 0;
  muItemsWithoutId = 0;
  muCsnRefsWithoutId = 0;
  miTextMode = miSavedTextMode = miDmcMode = miPartIndex = 0;
  muFigureCount = muTableCount = 0;
  ResetStrings();
  msPart.clear();
  msRefTarget.clear();
  msSupplyText.clear();
  mvsElements.clear();
  mvsIdStack.clear();
  mvsDmcParts.clear();
  mvEntities.clear();
  mvsEntityNames.clear();
  mvsBoardNos.clear();
  mmRefdm.clear();
  mvFigures.clear();
  mmTargets.clear();
  mvsIds.clear();
  mvXrefs.clear();
  mXref = SXREF{};
  mvFoldouts.clear();
  mFoldout = SFoldout{};
  mbFigInFoldout = mbTableInFoldout = false;
  mmSupplyItems.clear();
  mSupply = SSplySeqiSpre{};
  msSupplyId.clear();
  mmCsnRefs.clear();
  mCsnRef = SCsnRef{};
  msCsnRefKey.clear();
  mvCsnRows.clear();
  mCsnRow = SCsnRow{};
  // These point into the definitions map. Emptying the list makes StartCsn load it again, so no
  // pointers remain from a map that Init has since replaced.
  mvpCsnDefs.clear();
  mvpPendingIsnDefs.clear();
  mmIsnFields.clear();
  // No field is open at -1; EndIsnField tests for this value.
  miFieldIndex = -1;
  miFieldKind = 0;
  mFigure = SFigure{};
  mvErrors.clear();
  miOpenElements = 0;
  mpCReaderError.reset();
  // This gives the vector its full length of zeros, without which IncrChapNum would count nothing.
  CQuirevoReadBase::InitChapNum(mvuChapLevels);
}

void CQuirevoReadXML::GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames,
                                    std::vector<SEntity>& entities, std::vector<std::string>& targetIds,
                                    std::vector<SXREFTarget>& targets, std::vector<std::string>& supplyIds,
                                    std::vector<SSplySeqiSpre>& supplies, std::vector<std::string>& csnRefKeys,
                                    std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
                                    std::vector<SXREF>& xrefs) {
  // HandOut takes the reader as const, so the results stay in place and can be fetched again.
  tessaly_detail::HandOut(*this, info, entityNames, entities, targetIds, targets, supplyIds, supplies, csnRefKeys,
                          csnRefs, refdms, xrefs);
}

void CQuirevoReadXML::GetModuleInfo(SModuleInfo&, std::vector<std::string>&, std::vector<std::string>&,
                                    std::vector<std::string>&, std::vector<SXREFTarget>&, std::vector<std::string>&,
                                    std::vector<SSplySeqiSpre>&, std::vector<SRefdm>&) {}
