// The TOC file of a run: the owner of the main entry and the answers read
// from it (the neutral ones without a main entry).
#include "pressel/toc_file.h"

#include "pressel/helpers.h"
#include "pressel/toc_entry_toc.h"
#include "run/named_steps.h"

CTOCFile::~CTOCFile() { delete mpMain; }

void CTOCFile::Clear() {
  delete mpMain;
  mpMain = nullptr;
}

const std::wstring& CTOCFile::rsGetCode() const { return mpMain != nullptr ? mpMain->rsGetCode() : gsPubEmpty; }
const std::wstring& CTOCFile::rsGetModelic() const {
  return mpMain != nullptr ? mpMain->rsGetModelic() : gsPubEmpty;
}
const std::wstring& CTOCFile::rsGetSecurity() const {
  return mpMain != nullptr ? mpMain->rsGetSecurity() : CTocEntryTOC::gsSecurityDef;
}
DWORD CTOCFile::uGetQA() const { return mpMain != nullptr ? mpMain->uGetQA() : 0; }
DWORD CTOCFile::uGetQALvl() const { return mpMain != nullptr ? mpMain->uGetQALvl() : 0; }
std::wstring CTOCFile::sGetTxtLang() const { return mpMain != nullptr ? mpMain->sGetTxtLanguage() : std::wstring(); }
bool CTOCFile::oIsMIValid() const { return mpMain != nullptr && mpMain->oIsMIValid(); }
void CTOCFile::SetMIValid(bool valid) {
  if (mpMain != nullptr) mpMain->SetMIValid(valid);
}
bool CTOCFile::oHasErrors() const { return mpMain != nullptr && mpMain->oHasErrors(); }
bool CTOCFile::oIsTocIO() const { return mpMain != nullptr && mpMain->eGetType() == CTocEntry::TE_IO; }
bool CTOCFile::oIsTocPM() const { return mpMain != nullptr && mpMain->eGetType() == CTocEntry::TE_PM; }
bool CTOCFile::oIsTocZERAN() const { return mpMain != nullptr && mpMain->eGetType() == CTocEntry::TE_ZERAN; }
bool CTOCFile::oIsTocList() const { return mpMain == nullptr || mpMain->eGetType() == CTocEntry::TE_LIST; }
bool CTOCFile::oHasMods() const {
  if (mpMain == nullptr) return false;
  pressel::steps::NotBuiltYet(L"CTocEntryTOC::oHasMods");
  return false;
}
