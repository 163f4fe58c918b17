// The module's status against the main TOC and its own status fields, the
// required persons' estimated times and the applicability.
#include "checks/check_shared.h"
#include "checks/check_steps.h"
#include "dataset/data_set.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "module/mod.h"
#include "pressel/creation.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"

namespace pressel_checks {
// ESTTIME as hours: digits, optionally "," or "." and more digits, blanks,
// optionally "h" or "H"; the minutes truncated toward zero. False when the
// text has another form. Read by hand: no recursion on long digit runs.
bool oReadEstMinutes(const std::string& text, DWORD& minutes) {
  std::size_t i = 0;
  std::string number;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++];
  if (number.empty()) return false;
  std::string fraction;
  if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') fraction += text[i++];
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\f' || text[i] == '\v'))
    ++i;
  if (i < text.size() && (text[i] == 'h' || text[i] == 'H')) ++i;
  if (i != text.size()) return false;
  // The separator is put back as a point whichever sign the text used, so "1,5 h" is read as "1.5"
  // and gives 90 minutes. An empty fraction leaves "2.", which still reads as 2.
  const double hours = dReadLeadingDouble(std::wstring(number.begin(), number.end()) + L"." +
                                          std::wstring(fraction.begin(), fraction.end()));
  const double value = hours * 60.0;
  // The limit is tested before the cast because converting a double beyond the DWORD range is
  // undefined; such values become 0xFFFFFFFF. In range, "0,33" gives 19.8 and so 19 minutes.
  minutes = value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<DWORD>(value);
  return true;
}
}  // namespace pressel_checks

namespace pressel_check_status {
// Under 5 characters the code is no NCAGE: exchanged with a name of 5, else reported.
template <class Swap>
void CheckNcage(const std::wstring& code, const std::wstring& name, DWORD emptyId, DWORD invertedId, DWORD wrongId,
                Swap swap) {
  CMessage& hub = rCGetMsgInst();
  if (code.empty()) {
    hub.Write(MSG_WARN, MsgId{emptyId});
  } else if (code.size() != 5) {
    // Length is the sole test here, so codes longer than 5 characters arrive as well as shorter
    // ones. The message is written before swap() so that it shows code and name as they were
    // found.
    if (name.size() == 5) {
      hub.Write(MSG_WARN, MsgId{invertedId}, code, name);
      swap();
    } else {
      hub.Write(MSG_ERROR, MsgId{wrongId}, code, name);
    }
  }
}
}  // namespace pressel_check_status

bool CMod::oTakeCitedTitle() {
  // One title part of the module's own is enough to refuse the cited title. CheckStatus then
  // reports whichever part is missing.
  if (!rsGetTechname().empty() || !rsGetInfoname().empty() || mpCFileHead == nullptr) return false;
  for (const CTocEntryFile* entry : mvpCTocEntries) {
    const auto* reference = dynamic_cast<const CTocEntryDM*>(entry);
    // The cast gives null for entries of another kind, which are passed over like references that
    // cite neither part. The first reference with at least one part supplies both, even if the
    // other is empty.
    if (reference == nullptr || (reference->rsGetTechname().empty() && reference->rsGetInfoname().empty())) continue;
    mCStatus.SetTitleParts(reference->rsGetTechname(), reference->rsGetInfoname());
    moCitedTitle = true;
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kDataModuleLacksElementTitle, sJobRelativePath(mpRun, mpCFileHead->rsGetFileInput()),
                         std::wstring(mpCFileHead->uGetSchemaMajor() >= 4 ? L"dmTitle" : L"dmtitle"),
                         reference->sGetCitedTitle());
    return true;
  }
  return false;
}

void CMod::CheckStatus() {
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const CTOCFile* toc = run != nullptr ? run->pCGetToc() : nullptr;
  const CTocEntryTOC* main = toc != nullptr ? toc->pGetMainTocEntry() : nullptr;
  // Without a run, a TOC or a main entry the comparisons are skipped, but the title, issue and
  // NCAGE checks below still run.
  if (main != nullptr && main->eGetType() != CTocEntry::TE_LIST) {
    // The two preview kinds skip just the model and language comparisons; quality and security are
    // compared in them too.
    if (!run->oIsCreaPrvwHTML() && !run->oIsCreaPrvwIETD()) {
      const std::wstring& tocModelic = main->rsGetModelic();
      if (!oCompEqualNoCase(rsGetModelic(), tocModelic))
        hub.Write(MSG_WARN, pressel_msg::kModelicDataModuleDiffersFrom, tocModelic.empty() ? std::wstring(L"--") : tocModelic, rsGetModelic());
      // The module's language against the publication's own (Simplified
      // English being English); a KORLA run tells only German from English.
      const std::wstring& tocLang = toc->rSGetLangUsed().sFileLang;
      // An empty module language takes the publication's own before the mappings below. In a KORLA
      // run "fr" becomes "en" and so matches an English publication.
      std::wstring lang = rsGetLanguage().empty() ? tocLang : sToLower(rsGetLanguage());
      if (lang == L"sx") lang = L"en";
      if (run->oIsEnvironKORLA()) lang = lang == L"de" ? L"de" : L"en";
      if (lang != tocLang) hub.Write(MSG_WARN, pressel_msg::kLanguageDataModuleDiffersFrom, tocLang, lang);
    }
    const DWORD tocQA = main->uGetQALvl();
    const DWORD modQA = uCalcQALvl(uGetQA());
    if (tocQA < modQA)
      hub.Write(MSG_WARN, pressel_msg::kQADataModuleHigherThan, sGetQALvlText(static_cast<int>(tocQA)), sGetQALvlText(static_cast<int>(modQA)));
    const int tocSec = pressel::iWtoi(main->rsGetSecurity());
    const int modSec = pressel::iWtoi(rsGetSecurity());
    // The module's class goes to the data set whether or not the comparison below warns. Testing
    // for more than 0 first keeps a negative number from turning into a huge DWORD.
    if (CPubDataSet* set = run->pCGetDataSet(); set != nullptr && modSec > 0)
      set->CalcMaxSecClass(static_cast<DWORD>(modSec));
    if (tocSec < modSec) hub.Write(MSG_WARN, pressel_msg::kSecurityDataModuleHigherThan, main->rsGetSecurity(), rsGetSecurity());
  }
  // A title taken from a reference has its own message, so the two messages about missing parts
  // are left out then.
  if (!oTakeCitedTitle()) {
    if (rsGetTechname().empty()) hub.Write(MSG_ERROR, pressel_msg::kDataModuleNoTechname);
    if (rsGetInfoname().empty()) hub.Write(MSG_WARN, pressel_msg::kDataModuleNoInfoname);
  }
  if (mpCFileHead != nullptr) {
    // An issue number of 0 or less matches neither branch, so neither the type nor the reason for
    // update is checked for it.
    const int issNo = pressel::iWtoi(mpCFileHead->rsGetIssNo());
    const eIssType type = mpCFileHead->eGetIssType();
    if (issNo == 1 && type != eIssNew) {
      hub.Write(MSG_WARN, pressel_msg::kIssnoTYPENotNewAlthough, mpCFileHead->rsGetIssType());
    } else if (issNo > 1) {
      // With no run the reason for update is still required; a KORLA run is the one exception.
      if ((run == nullptr || !run->oIsEnvironKORLA()) && rsGetRfu().empty()) hub.Write(MSG_ERROR, pressel_msg::kStatusRFUEmptyAlthoughIssno);
      if (type == eIssDeleted)
        hub.Write(MSG_WARN, pressel_msg::kIssnoTYPEDeletedDataModule);
      else if (type == eIssNew)
        hub.Write(MSG_WARN, pressel_msg::kIssnoTYPENewAlthoughIssno);
    }
  }
  pressel_check_status::CheckNcage(rsGetRpc(), rsGetRpcName(), 36533, 36529, 36530, [this] { mCStatus.SwapRpc(); });
  pressel_check_status::CheckNcage(rsGetOrig(), rsGetOrigName(), 36534, 36531, 36532, [this] { mCStatus.SwapOrig(); });
}

