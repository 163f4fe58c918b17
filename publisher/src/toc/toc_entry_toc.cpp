// The entries of TOC files, publication modules, information objects and
// file lists: their construction and their display texts.
#include "pressel/toc_entry_toc.h"

#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "library/message_ids.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "toc/toc_context.h"

namespace pressel_toc_entry {
// Text, then "-" and the second part when that is not empty.
std::wstring sJoinDash(const std::wstring& first, const std::wstring& second) {
  // "002" and "01" give "002-01"; with an empty second part "002" stands alone, without a trailing
  // dash.
  return second.empty() ? first : first + L"-" + second;
}

std::wstring sLanguageText(const std::wstring& language, const std::wstring& country) {
  // An empty language gives "xx" even if a country is known; "en" with "US" gives "en-US".
  return language.empty() ? std::wstring(L"xx") : sJoinDash(language, country);
}
}  // namespace pressel_toc_entry

const std::wstring CTocEntryTOC::gsSecurityDef = L"01";

// The issue date starts as the current local time, so an entry whose date is never set shows the
// day it was made.
CTocEntryTOC::CTocEntryTOC(CTocEntry* root, CTocEntry* parent)
    : CTocEntryFile(root, parent), mdIssDate(dGetNowLoc()) {}

CTocEntryTOC::CTocEntryTOC(CTocEntry* root, CTocEntry* parent, const std::wstring& path)
    : CTocEntryFile(root, parent, path), mdIssDate(dGetNowLoc()) {}

CTocEntryTOC::~CTocEntryTOC() {
  // The TOC owns the entries in mvTOC. An entry must therefore stand in one list only, and one
  // that is deleted elsewhere must first be taken out or replaced.
  for (CTocEntry* entry : mvTOC) delete entry;
}

std::wstring CTocEntryTOC::sGetState(const CFileHead* head) const {
  // The first match wins: a missing file reads "unavail" whatever its issue type, and a deleted
  // one reads "deleted" even if it has errors.
  if (!oIsFlagExist()) return L"unavail";
  if (CTag::eGetAttrIssNoType(rsGetIssType(), head) == eIssDeleted) return L"deleted";
  return oHasErrors() ? L"defect" : L"normal";
}

DWORD CTocEntryTOC::uGetQALvl() const {
  const DWORD qa = uGetQA();
  // The second check outranks the first: with bits of both set the level is 2, and with none it is
  // 0.
  if ((qa & QA_SECOND_ANY) != 0) return 2;
  return (qa & QA_FIRST_ANY) != 0 ? 1 : 0;
}

std::wstring CTocEntryTOC::sGetTxtIssNo() const { return pressel_toc_entry::sJoinDash(rsGetIssNo(), rsGetInWork()); }
std::wstring CTocEntryTOC::sGetIssDate() const { return sGetDateUTCW(mdIssDate, 5); }
// No country is passed, so the result is the bare language, or "xx" without one.
std::wstring CTocEntryTOC::sGetTxtLanguage() const { return pressel_toc_entry::sLanguageText(rsGetLanguage(), L""); }
// This and the getters below return a reference to one shared text, so the result stays valid
// after the call.
const std::wstring& CTocEntryTOC::rsGetRpc() const { return gsPubEmpty; }
const std::wstring& CTocEntryTOC::rsGetRemarks() const { return gsPubEmpty; }
const std::wstring& CTocEntryTOC::rsGetRfu() const { return gsPubEmpty; }
const std::wstring& CTocEntryTOC::rsGetEffect() const { return gsPubEmpty; }
const std::wstring& CTocEntryTOC::rsGetFicSbc() const { return gsPubEmpty; }
const std::wstring& CTocEntryTOC::rsGetOrig() const { return gsPubEmpty; }
const std::wstring& CTocEntryTOC::rsGetTMmaterialNo() const { return gsPubEmpty; }
const std::wstring& CTocEntryTOC::rsGetTMtrCode() const { return gsPubEmpty; }

// The general TOC only reports that it cannot make a book; CTocEntryZERAN has the version that
// writes one.
void CTocEntryTOC::WriteFMBook() const { rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kFrameMakerBookCanOnlyCreated); }

const CFileList* CTocEntryTOC::pCGetFileList() const {
  // Starts with this entry and climbs through its roots, so the nearest TOC with its own list
  // wins. Only when none has one does the run's list apply, which is null without a run.
  for (const CTocEntry* entry = this; entry != nullptr; entry = entry->pCGetRoot()) {
    const auto* toc = dynamic_cast<const CTocEntryTOC*>(entry);
    if (toc != nullptr && toc->mpCFileList != nullptr) return toc->mpCFileList;
  }
  return pressel_toc::pCRunFileList(pCGetRun());
}

std::wstring CTocEntryIO::sGetIssDate() const {
  // The status holds the date as a whole number, while the date function works on the same double
  // as mdIssDate, hence the cast.
  return sGetDateUTCW(static_cast<double>(mCPMStatus.uGetIssDate()), 5);
}

std::wstring CTocEntryIO::sGetTxtLanguage() const {
  return pressel_toc_entry::sLanguageText(mCPMStatus.rsGetLanguage(), mCPMStatus.rsGetCountry());
}

std::wstring CTocEntryPM::sGetTxtIssNo() const {
  return pressel_toc_entry::sJoinDash(mCPMStatus.rsGetIssNo(), mCPMStatus.rsGetInWork());
}

std::wstring CTocEntryPM::sGetMedia() const {
  // Empty parts become "---" so that the three positions stay recognizable: a type of "CD" alone
  // gives "CD | --- | ---".
  auto part = [](const std::wstring& text) { return text.empty() ? std::wstring(L"---") : text; };
  return part(msMediaType) + L" | " + part(msMediaCode) + L" | " + part(msMediaLocation);
}

std::wstring CTocEntryList::sGetTxtLanguage() const {
  // Follows the same rule as the information object, but takes the language and country from the
  // entry's own fields.
  return pressel_toc_entry::sLanguageText(msLanguage, msCountry);
}
