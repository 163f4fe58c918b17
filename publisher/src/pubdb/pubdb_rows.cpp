// The row classes: their values in column order, constructors and setters.
#include "pubdb/pubdb_rows.h"

#include <cwctype>

#include "fundel/numbers.h"
#include "pressel/run_query.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_rows_items.h"

namespace pressel_pubdb_rows {
namespace {
const CDBPublish* gpRunWriter = nullptr;
const CDBPublish* pWriter() { return gpRunWriter; }
}  // namespace

void SetRunWriter(const CDBPublish* writer) { gpRunWriter = writer; }
void ForgetRunWriter(const CDBPublish* writer) {
  if (gpRunWriter == writer) gpRunWriter = nullptr;
}

DWORD uRunModelID() { return pWriter() ? pWriter()->uGetModelID() : 0; }
DWORD uRunPubID() { return pWriter() ? pWriter()->uGetPubID() : 0; }
DWORD uRunPubVersionID() { return pWriter() ? pWriter()->uGetPubVersionID() : 0; }
DWORD uRunLifeCycle() {
  const CPubMainBase* run = pWriter() ? pWriter()->pCGetRun() : nullptr;
  return run ? run->uGetLifeCycle() : 0;
}

DWORD uHistOf(const CDBOrmW* history, const CDBOrmW& row) { return history ? history->uGetID() : row.uGetID(); }

void AddOrNull(CDBOrmTableBaseW& table, DWORD value, DWORD nullValue) {
  if (value == nullValue)
    table.AddValueNull();
  else
    table.AddValue(value);
}

// ModelID, PubID and PubVersionID of the run, as many of them as asked.
void AddRunIds(CDBOrmTableBaseW& table, bool model) {
  if (model) table.AddValue(uRunModelID());
  table.AddValue(uRunPubID());
  table.AddValue(uRunPubVersionID());
}

void AddTexts(CDBOrmTableBaseW& table, std::initializer_list<const std::wstring*> texts) {
  for (const std::wstring* text : texts) table.AddValue(*text);
}

void AddNumbers(CDBOrmTableBaseW& table, std::initializer_list<DWORD> numbers) {
  for (DWORD number : numbers) table.AddValue(number);
}

const std::wstring& rsNoText() {
  static const std::wstring empty;
  return empty;
}

// The first used texts, then empty texts up to five.
void AddFiveTexts(CDBOrmTableBaseW& table, const std::vector<std::wstring>& texts, DWORD used) {
  for (DWORD i = 0; i < 5; ++i) table.AddValue(i < used ? texts.at(i) : rsNoText());
}
}  // namespace pressel_pubdb_rows


void CDBPub::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(pressel_pubdb_rows::uRunModelID());
  pressel_pubdb_rows::AddTexts(t, {&msPMIssuer, &msPMNumber, &msPMVolume, &msLang, &msPubInstPath});
  pressel_pubdb_rows::AddNumbers(t, {muPubProgress, muLangID});
}

void CDBPubVersion::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(pressel_pubdb_rows::uRunPubID());
  pressel_pubdb_rows::AddNumbers(t, {muPVDate, muVersion, muVersionPrev});
  t.AddValue(msPVIssnoInwork);
  pressel_pubdb_rows::AddNumbers(t, {muLifeCycID, muLatest, muRelDate});
  t.AddValue(msDBVersion);
  t.AddValue(muPVRelID != 0 ? muPVRelID : uGetID());
  t.AddValue(DWORD{0});
  pressel_pubdb_rows::AddTexts(t, {&msMandator, &msPubTitle, &msPrintCode, &msTechRegCode});
  for (int i = 0; i < 3; ++i) t.AddValueNull();  // packet sizes, main act: set later
  t.AddValue(pressel_pubdb_rows::uRunModelID());
}

void CDBAct::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  pressel_pubdb_rows::AddNumbers(t, {muApplicID, muTitleTocID, muTitleChapID, muTitleModID, muTitleSubType});
  t.AddValue(msTitleSub);
  pressel_pubdb_rows::AddNumbers(t, {pressel_pubdb_rows::uHistOf(mpModGrp, *this), pressel_pubdb_rows::uHistOf(mpFigGrp, *this), muActType, pressel_pubdb_rows::uHistOf(mpHist, *this), muCntxt});
}

void CDBTitleToc::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddTexts(t, {&msTxt, &msPubTitle, &msPrintCode, &msTechRegCode}); }
void CDBTitleChap::PersistObj(CDBOrmTableBaseW& t) { t.AddValue(msTxt); }
void CDBTitleMod::PersistObj(CDBOrmTableBaseW& t) { t.AddValue(msTxt); }

void CDBCont::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, true);
  pressel_pubdb_rows::AddNumbers(t, {muContGrpID, muSeq, muLvl});
  pressel_pubdb_rows::AddTexts(t, {&msTxtNum, &msTxt, &msTooltip});
  pressel_pubdb_rows::AddNumbers(t, {muActID, muLayoutID, muViewID, pressel_pubdb_rows::uHistOf(mpHist, *this)});
  pressel_pubdb_rows::AddOrNull(t, muParentContID, 0);
}

CDBFile::CDBFile(DWORD type, const std::wstring& path, const std::wstring& name, const std::wstring& ext,
                 const std::wstring& extOrg, const std::wstring& md5, const TFileHashMap& earlier,
                 const CDBFile* history)
    : muPFTypeID(type), msPFPath(path), msPFName(name), msPFExt(ext), msPFExtOrg(extOrg), msHashMD5(md5),
      mpHist(history) {
  std::wstring key = path;
  for (wchar_t& c : key)
    if (c == L'/') c = L'\\';
  key += L"\\" + name + L"." + ext;
  auto found = earlier.find(key);
  if (found == earlier.end() || found->second.empty())
    muChanged = 2;
  else
    muChanged = found->second == md5 ? 0 : 1;
}

void CDBFile::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muPFTypeID);
  pressel_pubdb_rows::AddTexts(t, {&msPFPath, &msPFName, &msPFExt, &msPFExtOrg});
  pressel_pubdb_rows::AddRunIds(t, true);
  t.AddValue(msHashMD5);
  pressel_pubdb_rows::AddNumbers(t, {pressel_pubdb_rows::uHistOf(mpHist, *this), muChanged});
}

void CDBAct2File::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muFrameID, muPubFileID});
  pressel_pubdb_rows::AddTexts(t, {&msGrp, &msSel, &msFView});
}

void CDBAct2Servlet::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muGrpID});
  t.AddValue(msSel);
}

void CDBMarkGrp::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muMarkGrpID, muFrameID});
  t.AddValue(msMark);
}

void CDBSelGrp::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muSelGrpID, muFrameID});
  t.AddValue(msSel);
}

void CDBLink::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muSelGrpID, muRefType});
  t.AddValue(msRefTitle);
}

void CDBLinkGrp::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {muLinkGrpID, muLinkID}); }

void CDBFile2InLink::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muPubFileID, muActID});
  pressel_pubdb_rows::AddTexts(t, {&msSupRefIdent, &msRefIdent, &msDesTitle});
  pressel_pubdb_rows::AddNumbers(t, {muLinkID, muLinkGrpID});
}

void CDBFile2DMLink::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muPubFileID, muActID});
  pressel_pubdb_rows::AddTexts(t, {&msSupRefIdent, &msRefIdent, &msDesTitle});
  pressel_pubdb_rows::AddNumbers(t, {muLinkID, muLinkGrpID});
  pressel_pubdb_rows::AddOrNull(t, muExternalRefID, 0);
  pressel_pubdb_rows::AddOrNull(t, muContextTag, 0);
}

void CDBTmpTbl::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {mui1, mui2}); }

// ---- module status, list items, supplements and the rest ----------------------------

CDBStatusInfo::CDBStatusInfo(DWORD actId, DWORD pubFileId, const std::wstring& mCode, const CDBStatusInfo* history)
    : muActID(actId), muPubFileID(pubFileId), mpHist(history), msMCode(mCode) {}

void CDBStatusInfo::SetTypes(DWORD specVers, DWORD siTypeId, DWORD modTypeId) {
  muSpecVers = specVers;
  muSITypeID = siTypeId;
  muModTypeID = modTypeId;
}
void CDBStatusInfo::SetDMEParts(const std::wstring& dmeProd, const std::wstring& dmeCode) {
  msDMEProd = dmeProd;
  msDMECode = dmeCode;
}
void CDBStatusInfo::SetIssue(const std::wstring& issNo, const std::wstring& issInwork, DWORD issType, DWORD issDate) {
  msIssNo = issNo;
  msIssInwork = issInwork;
  muIssType = issType;
  muIssDate = issDate;
}
void CDBStatusInfo::SetLangCountry(const std::wstring& lang, const std::wstring& country) {
  msLang = lang;
  msCountry = country;
}
void CDBStatusInfo::SetNames(const std::wstring& modelic, const std::wstring& tName, const std::wstring& iName) {
  msModelic = modelic;
  msTName = tName;
  msIName = iName;
}
void CDBStatusInfo::SetPmMedia(const std::wstring& effect, const std::wstring& medType, const std::wstring& medCode,
                               const std::wstring& medLoc) {
  msPmEffect = effect;
  msPmMedType = medType;
  msPmMedCode = medCode;
  msPmMedLoc = medLoc;
}
void CDBStatusInfo::SetSecurity(DWORD qa, const std::wstring& secClass, const std::wstring& rpcCode,
                                const std::wstring& origCode, const std::wstring& ficSbc, const std::wstring& rfu,
                                const std::wstring& remarks) {
  muQA = qa;
  msSecClass = sFillZero(secClass, 2);
  msRpcCode = rpcCode;
  msOrigCode = origCode;
  msFicSbc = ficSbc;
  msRFU = rfu;
  msRemarks = remarks;
}

void CDBStatusInfo::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, true);
  pressel_pubdb_rows::AddNumbers(t, {muActID, muPubFileID, muSpecVers, muSITypeID, muModTypeID, pressel_pubdb_rows::uHistOf(mpHist, *this)});
  t.AddValue(msMCode);
  const std::wstring full =
      msDMEProd.empty() && msDMECode.empty() ? msMCode : msDMEProd + L"-" + msDMECode + L"-" + msMCode;
  std::wstring norm;
  norm.reserve(full.size());
  for (wchar_t c : full)
    if (c != L'-') norm += c;
  pressel_pubdb_rows::AddTexts(t, {&full, &norm, &msDMEProd, &msDMECode, &msModelic});
  for (std::size_t i = 0; i < 10; ++i) t.AddValue(i < mvsCodes.size() ? mvsCodes[i] : pressel_pubdb_rows::rsNoText());
  pressel_pubdb_rows::AddTexts(t, {&msIssNo, &msIssInwork});
  pressel_pubdb_rows::AddNumbers(t, {muIssDate, muIssType});
  pressel_pubdb_rows::AddTexts(t, {&msLang, &msCountry, &msTName, &msIName, &msSecClass, &msRpcCode, &msOrigCode});
  t.AddValue(muQA);
  pressel_pubdb_rows::AddTexts(t, {&msFicSbc, &msRFU, &msRemarks, &msPmEffect, &msPmMedType, &msPmMedCode, &msPmMedLoc});
  t.AddValue(moSuspended);
  pressel_pubdb_rows::AddNumbers(t, {muTocActID, muParentActID});
}

void CDBStatusInfoEx::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {muStatusInfoID, muModTypeSub}); }

CDBListItem::CDBListItem(DWORD actId, const std::wstring& refIdent, DWORD typeId, const CDBListItem* history)
    : muActID(actId), msRefIdent(refIdent), muListItemTypeID(typeId), muUsed(typeId == 10 ? 2 : 1),
      mpHist(history) {}

void CDBListItem::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, true);
  t.AddValue(muActID);
  t.AddValue(msRefIdent);
  t.AddValue(muListItemTypeID);
  pressel_pubdb_rows::AddFiveTexts(t, mvsTexts, muUsed);
  t.AddValue(pressel_pubdb_rows::uHistOf(mpHist, *this));
}

CDBListItemAlt::CDBListItemAlt(DWORD typeId, DWORD listItemId, const std::wstring& refIdentAlt)
    : muListItemID(listItemId), msRefIdentAlt(refIdentAlt), muUsed(typeId == 10 ? 5 : 1) {}

void CDBListItemAlt::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muListItemID);
  t.AddValue(msRefIdentAlt);
  pressel_pubdb_rows::AddFiveTexts(t, mvsTexts, muUsed);
}

void CDBSuppl::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  t.AddValue(muPubFileID);
  pressel_pubdb_rows::AddTexts(t, {&msType, &msTitle, &msTrig, &msMCode, &msMI, &msIssNo, &msDescr, &msReference, &msPurpose,
               &msInstruct});
  pressel_pubdb_rows::AddNumbers(t, {muDatePub, muDateRel, muDateSus, muTypeEnum});
}

void CDBAct2Suppl::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {muActID, muSupplID}); }

void CDBSuppl2Attach::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muSupplID, muAttachID});
  t.AddValue(msAttachInfo);
}

void CDBHotspot2Title::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muModFileID, muGraphFileID});
  pressel_pubdb_rows::AddTexts(t, {&msHSName, &msHSTitle});
}

void CDBExternalRef::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, true);
  pressel_pubdb_rows::AddNumbers(t, {muContID, muPubFileID});
  pressel_pubdb_rows::AddTexts(t, {&msSupRefIdent, &msMCode, &msIssNo, &msRefTarget});
  pressel_pubdb_rows::AddNumbers(t, {muRefState, pressel_pubdb_rows::uRunLifeCycle()});
  for (int i = 0; i < 6; ++i) t.AddValueNull();
}

void CDBFigure::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  t.AddValue(muFirstActID);
  pressel_pubdb_rows::AddTexts(t, {&msFigureIdent, &msVXIdent});
  t.AddValue(muFigNum);
  t.AddValue(msFigTitle);
}

void CDBGraphic::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  pressel_pubdb_rows::AddNumbers(t, {uGetID(), muActID});
  pressel_pubdb_rows::AddTexts(t, {&msICN, &msGraphicIdent, &msSheetIdent, &msSheetNum, &msVXIdent});
  pressel_pubdb_rows::AddNumbers(t, {muFigureID, muPubFileID});
}

void CDBHotspot::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muGraphicID);
  pressel_pubdb_rows::AddTexts(t, {&msHotspotIdent, &msVXIdent, &msApsName, &msLegendVxIdent});
}

void CDBFile2IPCLink::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muPubFileID, muActID, muRefType});
  pressel_pubdb_rows::AddTexts(t, {&msT01, &msT02, &msT03});
  pressel_pubdb_rows::AddOrNull(t, muDMSuSuSpaID, 0);
}

void CDBDMReqPers::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muPubFileID);
  if (moNoPerson)
    t.AddValueNull();
  else
    t.AddValue(msPerson);
  pressel_pubdb_rows::AddTexts(t, {&msPerscat, &msPerskill, &msTrade});
  pressel_pubdb_rows::AddOrNull(t, muEsttimeInt, 0xFFFFFFFFu);
  t.AddValue(msEsttimeStr);
}

void CDBDMSuSuSpa::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muPubFileID, muType});
  t.AddValue(msNomen);
  pressel_pubdb_rows::AddOrNull(t, muQtyInt, 0xFFFFFFFFu);
  pressel_pubdb_rows::AddTexts(t, {&msQtyStr, &msUOM});
}

void CDBApplGroup::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muPubVersionID);
  pressel_pubdb_rows::AddTexts(t, {&msDisplayText, &msDataHash});
  pressel_pubdb_rows::AddNumbers(t, {moInline ? 1u : 0u, moDefect ? 1u : 0u});
  t.AddValue(msIdent);
}

void CDBApplGroup2SI::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {muApplGroupID, muStatusInfoID}); }

void CDBApplModel::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(msApplType);
  pressel_pubdb_rows::AddOrNull(t, muModelInt, 0xFFFFFFFFu);
  t.AddValue(muPubVersionID);
  t.AddValue(msHash);
  pressel_pubdb_rows::AddNumbers(t, {moInline ? 1u : 0u, muAndModelID, muApplGroupID});
}

void CDBApplModel2SI::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {muApplModelID, muStatusInfoID}); }

void CDBApplInfo::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muApplModelID, muInfoType});
  pressel_pubdb_rows::AddTexts(t, {&msT01, &msT02, &msT03});
  t.AddValue(muGrp);
}

void CDBMedia::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  t.AddValue(muActID);
  pressel_pubdb_rows::AddTexts(t, {&msMediaIdent, &msVXIdent});
  t.AddValue(muMedNum);
  t.AddValue(msMedTitle);
}

void CDBMediaObj::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  pressel_pubdb_rows::AddNumbers(t, {muActID, muMediaID});
  pressel_pubdb_rows::AddTexts(t, {&msBoardno, &msVXIdent});
  t.AddValue(muPubFileID);
}

void CDBSymbol::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  pressel_pubdb_rows::AddNumbers(t, {muActID, muPubFileID});
  pressel_pubdb_rows::AddTexts(t, {&msSymbolIdent, &msVXIdent, &msBoardno});
}

void CDBElecExtSystem::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  pressel_pubdb_rows::AddTexts(t, {&msIdent, &msTailno, &msMilSymbol, &msVariant, &msVersion});
  t.AddValue(muRank);
}

// ---- value mappers ---------------------------------------------------------------

DWORD uGetSpecVersNum(const std::wstring& issue) {
  if (issue.empty()) return 0;
  static const struct {
    const wchar_t* pcText;
    DWORD uNum;
    bool oWhole;
  } kIssues[] = {{L"1.7", 170, false}, {L"1.8", 180, true},   {L"1.8.1", 181, true}, {L"1.9", 190, false},
                 {L"2.0", 200, false}, {L"2.1", 210, false},  {L"2.2", 220, false},  {L"2.3", 230, true},
                 {L"2.3.1", 231, true}, {L"3.0", 300, false}, {L"4.0", 400, false},  {L"4.1", 410, false},
                 {L"4.2", 420, false}, {L"5.0", 500, false},  {L"6", 600, false},    {L"7", 700, false}};
  const std::wstring head = issue.substr(0, 3);
  for (const auto& entry : kIssues)
    if ((entry.oWhole ? issue : head) == entry.pcText) return entry.uNum;
  return 0;
}

DWORD uGetTRTypeDBNum(DWORD kind) {
  switch (kind) {
    case 32: return 5;
    case 33: return 1;
    case 34: return 2;
    case 35: return 8;
    case 36: return 7;
    case 37: return 6;
    case 38: return 3;
    case 39: return 9;
    case 40: return 4;
    default: return 0;
  }
}

DWORD uGetRelPathDBModType(DWORD tag) {
  if (tag >= 72 && tag <= 82) return tag - 57;
  switch (tag) {
    case 56: return 2;
    case 57: return 3;
    case 58: return 4;
    case 60: return 5;
    case 61: return 6;
    case 62: return 7;
    case 65: return 8;
    case 66: return 9;
    case 67: return 10;
    case 68: return 11;
    case 69: return 12;
    case 70: return 13;
    case 71: return 14;
    default: return 1;
  }
}

DWORD uGetLangDBNum(const std::wstring& lang) {
  if (lang.size() < 2) return 0;
  std::wstring two = lang.substr(0, 2);
  for (wchar_t& c : two) c = static_cast<wchar_t>(std::towlower(c));
  static const struct {
    const wchar_t* pcLang;
    DWORD uNum;
  } kLangs[] = {{L"de", 1}, {L"en", 2}, {L"sx", 2}, {L"fr", 3}, {L"it", 4}, {L"es", 5}, {L"nl", 6}};
  for (const auto& entry : kLangs)
    if (two == entry.pcLang) return entry.uNum;
  return 0;
}

void PadTexts10(std::vector<std::wstring>& texts) {
  while (texts.size() < 10) texts.emplace_back();
}
