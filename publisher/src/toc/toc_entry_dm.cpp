// Data-module references: reading the reference, state and file of the
// entry, and the life-cycle text of the main TOC.
#include "database/database.h"
#include "fundel/s1000d_codes.h"
#include "fundel/xml_dom.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "messages/helpers.h"
#include "module/mod.h"
#include "pressel/toc_entry.h"
#include "toc/toc_context.h"

namespace pressel_toc_dm {
// What the entry takes of its linked module.
const CFileHead* pCModFileHead(const CMod* module) { return module != nullptr ? module->pGetFileHead() : nullptr; }
// An entry without a linked module counts as not parsed.
bool oModIsParsed(const CMod* module) { return module != nullptr && module->oIsParsed(); }

// The name below the title: its text shrunk; without text a no-break space
// (blank bit) or empty (empty bit). Returns the flags to add.
DWORD uReadName(const CXmlNode& name, std::wstring& out, DWORD emptyBit, DWORD blankBit) {
  // Exactly one outcome is reported: 0 for a name with text, the blank bit for an empty-element
  // tag, the empty bit for a start and end tag with nothing between. The caller collects the bits
  // in muErrDmTitle.
  out = name.sText();
  if (!out.empty()) {
    CorrectTextForDB(out);
    return 0;
  }
  if (pressel_toc::oIsBlankElement(name)) {
    out = pressel_toc::pcNoBreakSpace();
    return blankBit;
  }
  return emptyBit;
}
}  // namespace pressel_toc_dm

void CTocEntryDM::ParseREFDM(const CXmlNode& reference, DWORD level, const CFileHead* head) {
  using namespace pressel_toc;
  muLevel = level + 1;
  msDMC.clear();
  GetDMCFromNode(reference, msDMC);
  // Needs msDMC from the line before; the same call also fills the issue and in-work numbers.
  msDMCode = sMakeDMKeyOfRef(msDMC, reference, head, &msIssNo, &msInWork);
  // Flags and names are reset so that nothing of an earlier reference remains when the method
  // returns early below.
  muErrDmTitle = 0;
  msTechname.clear();
  msInfoname.clear();
  const CXmlNode title = pCSelect(reference, rsRel(kRelDmTitle, head));
  // Selecting below a null title would throw, hence the test. A missing title and a missing
  // technical name therefore end in the same flag, and the info name is then not looked for.
  const CXmlNode tech = title ? pCSelect(title, rsName(kNmTechName, head)) : CXmlNode();
  if (!tech) {
    muErrDmTitle |= kTitleNoTechName;
    return;
  }
  muErrDmTitle |= pressel_toc_dm::uReadName(tech, msTechname, kTitleTechNameEmpty, kTitleTechNameBlank);
  const CXmlNode info = pCSelect(title, rsName(kNmInfoName, head));
  if (!info) {
    muErrDmTitle |= kTitleNoInfoName;
    return;
  }
  muErrDmTitle |= pressel_toc_dm::uReadName(info, msInfoname, kTitleInfoNameEmpty, kTitleInfoNameBlank);
}

std::wstring CTocEntryDM::sGetState(const CFileHead* head) const {
  // The order decides: a deleted module reads "deleted" even if it was not parsed, and "defect"
  // remains for modules that exist but were not parsed. The passed head takes precedence over that
  // of the module.
  if (mpCMod == nullptr) return L"unavail";
  if (head == nullptr) head = pressel_toc_dm::pCModFileHead(mpCMod);
  if (head != nullptr && head->eGetIssType() == eIssDeleted) return L"deleted";
  return pressel_toc_dm::oModIsParsed(mpCMod) ? L"normal" : L"defect";
}

// The file of the linked module's head wins over the entry's own msFile, which serves when there
// is no module or no head.
const std::wstring& CTocEntryDM::rsGetFile() const {
  if (mpCMod == nullptr) return msFile;
  const CFileHead* head = pressel_toc_dm::pCModFileHead(mpCMod);
  return head != nullptr ? head->rsGetFile() : msFile;
}

// "AB-12-3" gives "AB"; a code without a hyphen is returned whole.
std::wstring CTocEntryDM::sGetMI() const { return msDMC.substr(0, msDMC.find(L'-')); }

std::wstring sGetLifeCycleText(DWORD lifeCycle, eLanguage language) {
  // 1010 selects text 36668 and 1030 selects 36670; other values, unknown ones included, share
  // 36669.
  const DWORD id = lifeCycle == 1010 ? 36668 : lifeCycle == 1030 ? 36670 : 36669;
  return pressel_toc::sText(language, id);
}

const CFileHead* CFileList::pCFindByTocEntry(const CTocEntryDM* entry) const {
  // An entry without a code gives null at once, so the list is never searched for an empty key.
  if (entry == nullptr || entry->rsGetDMCode().empty()) return nullptr;
  return pCFindByDMC(entry->rsGetDMCode());
}

CFileHead* CFileList::pCFindByTocEntryNotConst(const CTocEntryDM* entry) {
  // The list holds its heads as modifiable objects.
  return const_cast<CFileHead*>(pCFindByTocEntry(entry));
}

std::wstring CTocEntryDM::sGetCitedTitle() const {
  // The entry's own title wins. Without one, "Pump" and "Removal" give "Pump - Removal"; with
  // neither name the empty title is returned.
  if (!rsGetTitle().empty() || (msTechname.empty() && msInfoname.empty())) return rsGetTitle();
  return msTechname + L" - " + msInfoname;
}
