// The unordered TOC of a run without TOC file: the publication modules and
// IO TOCs of the input as sub-TOCs (TOC list), or its data modules (file
// list), with the head from the job's TOC settings.
#include <map>

#include "fundel/strings.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pressel/toc_entry_toc.h"

namespace pressel_toc_list {
// Empty pieces are kept and the result has at least one part: "A--B" gives "A", "" and "B", and
// empty text gives one empty part.
std::vector<std::wstring> vSplitDash(const std::wstring& text) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (std::size_t dash = text.find(L'-'); dash != std::wstring::npos; dash = text.find(L'-', start)) {
    parts.push_back(text.substr(start, dash - start));
    start = dash + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}
}  // namespace pressel_toc_list

// Fills the entries for a TOC list or a file list, then sets code, language and title from the
// settings. That second half also runs without a run, settings or file list, with fixed defaults.
bool CTocEntryList::oRead(bool, bool, const CFileHead*) {
  // A list that already has entries stays as it is, so a repeated call neither doubles entries nor
  // marks files again.
  if (!mvTOC.empty()) return true;
  const CPubMainBase* run = pCGetRun();
  const CPubSettings* settings = run != nullptr ? run->pCGetPubSets() : nullptr;
  const bool tocList = run != nullptr && run->oIsTocStructTOCLIST();
  const bool none = settings != nullptr && settings->rCGetIniTOC().oIsTocStructNONE();
  const CFileList* files = pCGetFileList();
  if (files != nullptr && tocList && !none) {
    // Keyed by code, "_" and language, so the sub-TOCs come out in key order and one code may
    // appear once per language.
    std::map<std::wstring, CFileHead*> heads;
    for (const auto& [code, list] : files->rwGetPM2File()) {
      for (CFileHead* head : list) {
        if (head->eGetType() != CFileHead::FT_PM && head->eGetType() != CFileHead::FT_IO) continue;
        auto [it, inserted] = heads.emplace(head->rsGetCode() + L"_" + head->rsGetLangLang(), head);
        if (inserted) continue;
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kIOCPMCLanguageUsedInput, head->rsGetCode(), head->rsGetLangLang());
        // The head with the greater issue text wins; on equal texts the first one found stays. The
        // warning is written either way.
        if (it->second->sGetIssNoTxt() < head->sGetIssNoTxt()) it->second = head;
      }
    }
    for (const auto& [key, head] : heads) {
      CTocEntryIO* entry = head->eGetType() == CFileHead::FT_PM
                               ? new CTocEntryPM(this, this, head->rsGetFileComplete())
                               : new CTocEntryIO(this, this, head->rsGetFileComplete());
      entry->SetLevel(0);
      entry->SetFlagExist();
      head->SetUsed(true);
      mvTOC.push_back(entry);
      // Read as a sub-TOC with its content; only afterwards is the title known that the link title
      // falls back to.
      entry->oRead(true, false, head);
      if (entry->rsGetLinkTitle().empty()) entry->SetLinkTitle(entry->rsGetTitle());
    }
  } else if (files != nullptr && none) {
    // Counts the entries made, so a skipped file or BREX module leaves no gap in the numbers.
    DWORD number = 1;
    for (const auto& [key, head] : files->rwGetDMLang2FH()) {
      if (head->eGetType() != CFileHead::FT_DM || head->eGetModType() == BREX) continue;
      auto* entry = new CTocEntryDM(this, this, head->rsGetFileComplete());
      entry->SetChapNum(number++);
      if (head->oHasDMC()) entry->SetDMC(head->rsGetDMC());
      entry->SetIssNo(head->rsGetIssNo());
      entry->SetInWork(head->rsGetInWork());
      entry->SetLevel(0);
      entry->SetDMCode(sMakeDMKey(*head));
      entry->SetFlagExist();
      head->SetUsed(true);
      mvTOC.push_back(entry);
    }
  }
  const std::wstring jobCode = settings != nullptr ? settings->rCGetIniTOC().rsGetTocCode() : std::wstring();
  // The default code has four parts, so it also passes the split below.
  msCode = jobCode.empty() ? std::wstring(L"UNORDEREDLIST-XXXXX-00001-00") : jobCode;
  const std::vector<std::wstring> parts = pressel_toc_list::vSplitDash(msCode);
  // The fourth part is not stored. With another count of parts the three fields keep their values
  // and msCode alone carries the code.
  if (parts.size() == 4) {
    msModelic = parts[0];
    msIssuer = parts[1];
    msNumber = parts[2];
  }
  const std::wstring language = settings != nullptr ? settings->rCGetIniTOC().rsGetTocLang() : std::wstring();
  const std::vector<std::wstring> languageParts = pressel_toc_list::vSplitDash(language);
  // "de-DE" gives "de" and "DE"; "de" alone has one part and goes whole into msLanguage, leaving
  // msCountry alone.
  if (!language.empty() && languageParts.size() == 2) {
    msLanguage = languageParts[0];
    msCountry = languageParts[1];
  } else {
    msLanguage = language;
  }
  msTitle = settings != nullptr ? settings->rCGetIniTOC().rsGetTocTitle() : std::wstring();
  if (msTitle.empty()) msTitle = tocList ? L"Unordered Toc List" : L"Unordered File List";
  return true;
}
