// Flattening the TOC tree, the checks of sub-TOCs and module titles, and the
// small walks over a TOC's list.
#include "dataset/data_set.h"
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "module/mod.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/toc_entry_toc.h"
#include "pressel/run_query.h"
#include "toc/toc_context.h"
#include "toc/toc_file.h"

namespace pressel_toc_flatten {
// The names of a module that the title check compares; empty without one.
const std::wstring& rsModTechname(const CMod* module) {
  return module != nullptr ? module->rsGetTechname() : gsPubEmpty;
}
const std::wstring& rsModInfoname(const CMod* module) {
  return module != nullptr ? module->rsGetInfoname() : gsPubEmpty;
}

// The security class as a number (leading digits; "01" gives 1).
DWORD uSecurityClass(const CTocEntryTOC& toc) {
  // A negative number or a text without one becomes 0, so the cast cannot turn it into a huge
  // class.
  const int value = pressel::iWtoi(toc.rsGetSecurity());
  return value > 0 ? static_cast<DWORD>(value) : 0;
}

void HandSecurityClass(const CTocEntryTOC& toc) {
  // Without a data set there is nowhere to keep the highest class, and the call does nothing.
  if (CPubDataSet* dataSet = pCDataSetOf(toc.pCGetRun())) dataSet->CalcMaxSecClass(uSecurityClass(toc));
}

const wchar_t* pcQALevelText(DWORD level) {
  switch (level) {
    case 0:
      return L"unverif";
    case 1:
      return L"firstver";
    case 2:
      return L"secver";
    default:
      return L"<unknown>";
  }
}

std::wstring sOrDashes(const std::wstring& text) { return text.empty() ? std::wstring(L"--") : text; }
// Every code but "de" becomes "en", the empty one too, so CompareSubToc has to treat an empty
// language itself.
std::wstring sReducedLanguage(const std::wstring& language) { return language == L"de" ? L"de" : L"en"; }

// The comparisons of a sub-TOC with the TOC that holds it.
void CompareSubToc(const CTocEntryTOC& sub, const CTocEntryTOC& owner) {
  CMessage& hub = rCGetMsgInst();
  const std::wstring& code = sub.rsGetCode();
  // All comparisons only warn, and each stands alone, so one sub-TOC can give up to four warnings.
  if (!oCompEqualNoCase(sub.rsGetModelic(), owner.rsGetModelic()))
    hub.Write(MSG_WARN, pressel_msg::kSubTOCModelicDiffersFrom, code, sOrDashes(sub.rsGetModelic()), sOrDashes(owner.rsGetModelic()));
  if (!sub.rsGetLanguage().empty()) {
    const std::wstring subLanguage = sReducedLanguage(sub.rsGetLanguage());
    // An owner without a language stays empty here, so a sub-TOC that has one is reported. "fr"
    // under "en" is not, as both reduce to "en".
    const std::wstring ownLanguage = owner.rsGetLanguage().empty() ? std::wstring() : sReducedLanguage(owner.rsGetLanguage());
    if (subLanguage != ownLanguage) hub.Write(MSG_WARN, pressel_msg::kSubTOCLanguageDiffersFrom, code, subLanguage, ownLanguage);
  }
  // Only a sub-TOC above its owner is reported: level 1 in an owner of level 0 warns with
  // "firstver" and "unverif", the reverse is silent.
  if (owner.uGetQALvl() < sub.uGetQALvl())
    hub.Write(MSG_WARN, pressel_msg::kSubTOCQAHigherThan, code, pcQALevelText(sub.uGetQALvl()), pcQALevelText(owner.uGetQALvl()));
  // The classes compare as numbers, so "01" and "1" are equal; the message shows the texts as
  // given.
  if (uSecurityClass(owner) < uSecurityClass(sub))
    hub.Write(MSG_WARN, pressel_msg::kSubTOCSecurityClassHigher, code, sub.rsGetSecurity(), owner.rsGetSecurity());
}

// The name for the title messages: the "<empty>" text when empty.
std::wstring sOrEmpty(const std::wstring& text, eLanguage language) {
  return text.empty() ? pressel_toc::sText(language, pressel_msg::kEmpty) : text;
}
}  // namespace pressel_toc_flatten

// Walks the tree depth first and puts a sub-TOC before its own entries, so the vector keeps the
// order of the TOC. The pointers still belong to the tree and must not be deleted through the
// vector or used after the TOC is cleared.
void CTocEntryTOC::BuildVector(std::vector<CTocEntry*>& entries, DWORD mask) const {
  using namespace pressel_toc_flatten;
  HandSecurityClass(*this);
  for (CTocEntry* entry : mvTOC) {
    // Types are tested as bits of the mask. A sub-TOC that the mask leaves out is still walked, so
    // its matching entries are found.
    if ((static_cast<DWORD>(entry->eGetType()) & mask) != 0) entries.push_back(entry);
    if (!entry->oHasChildren()) continue;
    const auto* sub = static_cast<const CTocEntryTOC*>(entry);
    HandSecurityClass(*sub);
    // A list, or a TOC directly below one, is not compared, since a list is no publication whose
    // codes the sub-TOC should match.
    const bool list = sub->eGetType() == TE_LIST ||
                      (sub->pCGetParent() != nullptr && sub->pCGetParent()->eGetType() == TE_LIST);
    if (!list) CompareSubToc(*sub, *this);
    sub->BuildVector(entries, mask);
  }
  CheckPubDllStop();
}

void CTocEntryTOC::CheckTocDmTitle() {
  using namespace pressel_toc_flatten;
  // Two languages are in play: the warnings use the message language, while the titles set further
  // down use the language of the TOC file.
  const eLanguage messages = pressel_toc::eMessageLanguage();
  const eLanguage output = pressel_toc::eTocFileLanguage(pCGetRun());
  CMessage& hub = rCGetMsgInst();
  for (CTocEntry* entry : mvTOC) {
    CheckPubDllStop();
    const DWORD type = entry->eGetType();
    if (type == TE_PM || type == TE_IO) {
      // Sub-TOCs of these two types are checked recursively; any other entry that is not a module
      // reference is skipped below.
      static_cast<CTocEntryTOC*>(entry)->CheckTocDmTitle();
      continue;
    }
    if (type != TE_DM) continue;
    auto* dm = static_cast<CTocEntryDM*>(entry);
    // Both the names to compare and the substitute title come from the module, so a reference
    // without one is left alone.
    if (!dm->oIsFlagExist() || dm->pCGetMod() == nullptr) continue;
    const std::wstring& modTech = rsModTechname(dm->pCGetMod());
    const std::wstring& modInfo = rsModInfoname(dm->pCGetMod());
    // With this flag set the names in the citation are not compared, and the title below is built
    // from the module's names instead.
    if (!dm->oIsErrFlagDmTitleNoTNIN()) {
      if (!oCompEqualNoCase(dm->rsGetTechname(), modTech))
        hub.Write(MSG_WARN, pressel_msg::kRefdmTechnameTOCDiffersFrom, dm->rsGetDMC(), sOrEmpty(dm->rsGetTechname(), messages), sOrEmpty(modTech, messages));
      // The information name is optional in a citation: one left out
      // differs from nothing.
      if (!dm->rsGetInfoname().empty() && !oCompEqualNoCase(dm->rsGetInfoname(), modInfo))
        hub.Write(MSG_WARN, pressel_msg::kRefdmInfonameTOCDiffersFrom, dm->rsGetDMC(), sOrEmpty(dm->rsGetInfoname(), messages), sOrEmpty(modInfo, messages));
    }
    // Only a KORLA run gets new titles. For other runs BuildIVZ_PDF uses the title the entry
    // already has, or the module's names if it is empty.
    if (!pressel_toc::oRunKORLA(pCGetRun())) continue;
    const std::wstring empty = pressel_toc::sText(output, pressel_msg::kEmpty);
    std::wstring title;
    if (dm->oIsErrFlagDmTitleNoTNIN()) {
      title = sOrEmpty(modTech, output) + L" - " + sOrEmpty(modInfo, output);
    } else {
      title = dm->oIsErrFlagDmTitleTNEmpty() ? empty : dm->rsGetTechname();
      // With the technical name "Pump", an information name flagged empty gives "Pump - " and the
      // empty text, while one flagged as absent gives just "Pump".
      if (!dm->oIsErrFlagDmTitleNoIN()) title += L" - " + (dm->oIsErrFlagDmTitleINEmpty() ? empty : dm->rsGetInfoname());
    }
    // BuildIVZ_PDF prefers this title to the module's own names, so this check has to run before
    // the print index is built.
    dm->SetTitle(title);
  }
  CheckPubDllStop();
}

// Looks only at the direct entries: a sub-TOC of these types counts by itself, even if it holds
// nothing, while chapters, files and external references do not count.
bool CTocEntryTOC::oHasMods() const {
  for (const CTocEntry* entry : mvTOC)
    if ((static_cast<DWORD>(entry->eGetType()) & (TE_DM | TE_PM | TE_IO | TE_ZERAN)) != 0) return true;
  return false;
}

void CTocEntryTOC::GetUsedDataPDFs(std::vector<std::wstring>& files) const {
  for (const CTocEntry* entry : mvTOC) {
    if (entry->oHasChildren()) {
      static_cast<const CTocEntryTOC*>(entry)->GetUsedDataPDFs(files);
    } else if (entry->eGetType() == TE_FILE) {
      const auto* file = static_cast<const CTocEntryFile*>(entry);
      // A file is named only if it is both flagged as PDF and present. A file cited twice is added
      // twice, as nothing here removes duplicates.
      if (file->oIsFlagPDF() && file->oIsFlagExist()) files.push_back(file->rsGetFile());
    }
  }
}

// Hands the id to module references and, through its own setter, to each sub-TOC; this loop does
// not go into the sub-TOC's entries itself. Entries of other types without children are passed
// over.
void CTocEntryTOC::SetDBTocActIDToChildren(DWORD id) {
  for (CTocEntry* entry : mvTOC) {
    if (entry->eGetType() == TE_DM)
      static_cast<CTocEntryDM*>(entry)->SetDBTocActID(id);
    else if (entry->oHasChildren())
      static_cast<CTocEntryTOC*>(entry)->SetDBTocActID(id);
  }
}
