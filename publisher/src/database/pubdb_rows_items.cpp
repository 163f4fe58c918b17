// The item rows: their values in column order, constructors and setters.
#include "database/pubdb_rows_items.h"

#include "fundel/numbers.h"

// Turns each row's fields into the ordered values of one table record. A row is filled through a
// constructor, setters or its public fields; when it is persisted, PersistObj hands the values
// over one after another, partly through the pressel_pubdb_rows helpers. The values carry no
// column names, so position alone ties them to columns, and an added, dropped or moved value here
// needs the same change in the table's column declaration. ModelID, PubID, PubVersionID and the
// life cycle are read from the run's writer while persisting, not when the row is built.
CDBStatusInfo::CDBStatusInfo(DWORD actId, DWORD pubFileId, const std::wstring& mCode, const CDBStatusInfo* history)
    : muActID(actId), muPubFileID(pubFileId), mpHist(history), msMCode(mCode) {}

// Replaces all three numbers at once, so a caller that wants to keep the default ModTypeID has to
// pass 1 again.
void CDBStatusInfo::SetTypes(DWORD specVers, DWORD siTypeId, DWORD modTypeId) {
  muSpecVers = specVers;
  muSITypeID = siTypeId;
  muModTypeID = modTypeId;
}
void CDBStatusInfo::SetDMEParts(const std::wstring& dmeProd, const std::wstring& dmeCode) {
  msDMEProd = dmeProd;
  msDMECode = dmeCode;
}
// Takes the type before the date, while PersistObj writes the date before the type. Both are
// DWORDs, so swapped arguments compile without complaint.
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
  // The padding happens only here: a class of "1" becomes "01", but a value assigned straight to
  // msSecClass is written as it stands.
  msSecClass = sFillZero(secClass, 2);
  msRpcCode = rpcCode;
  msOrigCode = origCode;
  msFicSbc = ficSbc;
  msRFU = rfu;
  msRemarks = remarks;
}

void CDBStatusInfo::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, true);
  // The history id sits in the middle of the record here, right after ModTypeID, whereas
  // CDBListItem writes it last.
  pressel_pubdb_rows::AddNumbers(t, {muActID, muPubFileID, muSpecVers, muSITypeID, muModTypeID, pressel_pubdb_rows::uHistOf(mpHist, *this)});
  t.AddValue(msMCode);
  // One DME part is enough to build the long form. With "P", "C" and code "A-B" the full code is
  // "P-C-A-B"; with an empty producer it is "-C-A-B", as both separators are always added. Without
  // either part it is the plain module code.
  const std::wstring full =
      msDMEProd.empty() && msDMECode.empty() ? msMCode : msDMEProd + L"-" + msDMECode + L"-" + msMCode;
  std::wstring norm;
  norm.reserve(full.size());
  // The second form drops every hyphen, so "P-C-A-B" is stored as "PCAB" and codes that differ
  // only in their hyphens get the same value.
  for (wchar_t c : full)
    if (c != L'-') norm += c;
  pressel_pubdb_rows::AddTexts(t, {&full, &norm, &msDMEProd, &msDMECode, &msModelic});
  // Exactly ten columns are filled whatever the vector holds: three codes give three texts and
  // seven empty ones, and codes after the tenth are not written. A varying count would shift all
  // values that follow.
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

// The used count comes from the item type: type 10 gives 2, any other type 1. The texts themselves
// are not set here and have to be put into mvsTexts before the row is persisted.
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

// The item type only selects how many texts count (5 for type 10, otherwise 1). It is neither kept
// nor written; the row refers to its list item through listItemId alone.
CDBListItemAlt::CDBListItemAlt(DWORD typeId, DWORD listItemId, const std::wstring& refIdentAlt)
    : muListItemID(listItemId), msRefIdentAlt(refIdentAlt), muUsed(typeId == 10 ? 5 : 1) {}

void CDBListItemAlt::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muListItemID);
  t.AddValue(msRefIdentAlt);
  pressel_pubdb_rows::AddFiveTexts(t, mvsTexts, muUsed);
}

// Writes PubID and PubVersionID but no ModelID, since AddRunIds gets false.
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
  // The life cycle is no field of the row but that of the run at the time of writing, 0 when there
  // is no writer.
  pressel_pubdb_rows::AddNumbers(t, {muRefState, pressel_pubdb_rows::uRunLifeCycle()});
  // These six NULLs hold the places of the target columns, so their number has to match the
  // table's columns.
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
  // The row's own id is written a second time as an ordinary value after the run ids, so it has to
  // be known before the values are handed over.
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
  // The flag decides, not the text: with moNoPerson set the column is NULL even if msPerson holds
  // something, and without it an empty msPerson is written as an empty text.
  if (moNoPerson)
    t.AddValueNull();
  else
    t.AddValue(msPerson);
  pressel_pubdb_rows::AddTexts(t, {&msPerscat, &msPerskill, &msTrade});
  // Zero is a real value here, so the all-ones number marks a missing one: 0 is stored as 0,
  // 0xFFFFFFFF as NULL.
  pressel_pubdb_rows::AddOrNull(t, muEsttimeInt, 0xFFFFFFFFu);
  t.AddValue(msEsttimeStr);
}

void CDBDMSuSuSpa::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muPubFileID, muType});
  t.AddValue(msNomen);
  pressel_pubdb_rows::AddOrNull(t, muQtyInt, 0xFFFFFFFFu);
  pressel_pubdb_rows::AddTexts(t, {&msQtyStr, &msUOM});
}

// Takes PubVersionID from the row's own field instead of the run's writer, so whoever fills the
// row has to set it.
void CDBApplGroup::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muPubVersionID);
  pressel_pubdb_rows::AddTexts(t, {&msDisplayText, &msDataHash});
  pressel_pubdb_rows::AddNumbers(t, {moInline ? 1u : 0u, moDefect ? 1u : 0u});
  t.AddValue(msIdent);
}

void CDBApplGroup2SI::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {muApplGroupID, muStatusInfoID}); }

void CDBApplModel::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(msApplType);
  // The model number follows the same marker rule as the estimated time: only 0xFFFFFFFF becomes
  // NULL.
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
