// The TOC file without entries: the entry tree comes with the TOC services,
// so no main entry exists yet and every answer is the one without it.
#include "pressel/helpers.h"
#include "pressel/toc_file.h"

namespace {
const std::wstring kTocSecurityDef = L"01";
}  // namespace

CTOCFile::~CTOCFile() = default;

void CTOCFile::Clear() { mpMain = nullptr; }

const std::wstring& CTOCFile::rsGetCode() const { return gsPubEmpty; }
const std::wstring& CTOCFile::rsGetModelic() const { return gsPubEmpty; }
const std::wstring& CTOCFile::rsGetSecurity() const { return kTocSecurityDef; }
DWORD CTOCFile::uGetQA() const { return 0; }
DWORD CTOCFile::uGetQALvl() const { return 0; }
std::wstring CTOCFile::sGetTxtLang() const { return std::wstring(); }
bool CTOCFile::oIsMIValid() const { return false; }
void CTOCFile::SetMIValid(bool) {}
bool CTOCFile::oHasErrors() const { return false; }
bool CTOCFile::oIsTocIO() const { return false; }
bool CTOCFile::oIsTocPM() const { return false; }
bool CTOCFile::oIsTocZERAN() const { return false; }
bool CTOCFile::oIsTocList() const { return true; }
bool CTOCFile::oHasMods() const { return false; }
