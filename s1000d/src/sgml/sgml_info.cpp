// The SGML event reader: construction, parse, reset and handing out.
#include "fundel/strings.h"
#include "tessaly/sgml_reader.h"

CQuirevoReadXML::CQuirevoReadXML() : CQuirevoReadXML(true) {}

CQuirevoReadXML::CQuirevoReadXML(bool bSGML) : CParserBase(bSGML) {
  mCKit.setOption(ParserEventGeneratorKit::outputGeneralEntities);
}

CQuirevoReadXML::~CQuirevoReadXML() = default;

void CQuirevoReadXML::Init(const SIniParsS1000D& settings, IpcFieldDefMap* ipcDefs) {
  mvsSelList1 = settings.mvsList1;
  mvsSelList2 = settings.mvsList2;
  mpIpcDefs = ipcDefs;
}

void CQuirevoReadXML::Parse(const char* file, DWORD& chapter, const char* displayName) {
  Parse(file, chapter, nullptr, displayName);
}

void CQuirevoReadXML::Parse(const char* file, DWORD& chapter, bool* ipcFlag, const char* displayName) {
  mpuChapter = &chapter;
  mpbIpcFlag = ipcFlag;
  if (ipcFlag) *ipcFlag = false;
  Reset();
  CParserBase::Parse(file, displayName);
  ThrowReaderError();
}

void CQuirevoReadXML::Parse(const wchar_t* file, DWORD& chapter, const wchar_t* displayName) {
  Parse(file, chapter, nullptr, displayName);
}

void CQuirevoReadXML::Parse(const wchar_t* file, DWORD& chapter, bool* ipcFlag, const wchar_t* displayName) {
  mpuChapter = &chapter;
  mpbIpcFlag = ipcFlag;
  if (ipcFlag) *ipcFlag = false;
  Reset();
  CParserBase::Parse(file, displayName);
  ThrowReaderError();
}

void CQuirevoReadXML::ThrowReaderError() {
  if (!mpCReaderError) return;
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
  mmSupplies.clear();
  mSupply = SSplySeqiSpre{};
  msSupplyId.clear();
  mmCsnRefs.clear();
  mCsnRef = SCsnRef{};
  msCsnRefKey.clear();
  mvCsnRows.clear();
  mCsnRow = SCsnRow{};
  mvpCsnDefs.clear();
  mvpPendingIsnDefs.clear();
  mmIsnFields.clear();
  miFieldIndex = -1;
  miFieldKind = 0;
  mFigure = SFigure{};
  mvErrors.clear();
  miOpenElements = 0;
  mpCReaderError.reset();
  CQuirevoReadBase::InitChapNum(mvuChapLevels);
}

void CQuirevoReadXML::GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames,
                                    std::vector<SEntity>& entities, std::vector<std::string>& targetIds,
                                    std::vector<SXREFTarget>& targets, std::vector<std::string>& supplyIds,
                                    std::vector<SSplySeqiSpre>& supplies, std::vector<std::string>& csnRefKeys,
                                    std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
                                    std::vector<SXREF>& xrefs) {
  info.moValid = true;
  info.muDmcForm = muDmcForm;
  info.muQaFlags = muQaFlags;
  info.msDmc = msDmc;
  info.msIssueNo = msIssueNo;
  info.msSecurityClass = msSecurityClass;
  info.msOrig = msOrig;
  info.msTechName = msTechName;
  info.msRfu = msRfu;
  info.msDmcPartsSel1 = msDmcPartsSel1;
  info.msDmcPartsSel2 = msDmcPartsSel2;
  info.msInfoName = msInfoName;
  info.msFaultDesc = msFaultDesc;
  info.msIssueYear = msIssueYear;
  info.msIssueMonth = msIssueMonth;
  info.msIssueDay = msIssueDay;
  info.muReserved = muReserved;
  info.mvsDmcParts = mvsDmcParts;
  info.mvFigures = mvFigures;
  info.meModType = meModType;
  info.mvFoldouts = mvFoldouts;
  info.mvsBoardNos = mvsBoardNos;
  info.msIppn = msIppn;
  info.msIps = msIps;
  info.msFid = msFid;
  info.msLge = msLge;
  info.mvCsnRows = mvCsnRows;
  info.muItemsWithoutId = muItemsWithoutId;
  info.muCsnRefsWithoutId = muCsnRefsWithoutId;
  info.mvsIds = mvsIds;
  entityNames = mvsEntityNames;
  entities = mvEntities;
  for (const auto& [id, target] : mmTargets) {
    targetIds.push_back(id);
    targets.push_back(target);
  }
  for (const auto& [id, supply] : mmSupplies) {
    supplyIds.push_back(id);
    supplies.push_back(supply);
  }
  for (const auto& [key, ref] : mmCsnRefs) {
    csnRefKeys.push_back(key);
    csnRefs.push_back(ref);
  }
  CQuirevoReadBase::ConvertRefdmMap(mmRefdm, refdms);
  xrefs = mvXrefs;
}

void CQuirevoReadXML::GetModuleInfo(SModuleInfo&, std::vector<std::string>&, std::vector<std::string>&,
                                    std::vector<std::string>&, std::vector<SXREFTarget>&, std::vector<std::string>&,
                                    std::vector<SSplySeqiSpre>&, std::vector<SRefdm>&) {}
