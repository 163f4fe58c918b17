// Run kinds with their job words and names, and the small naming helpers
// the phases share.
#pragma once

#include <string>

#include "fundel/language.h"
#include "win/types.h"

enum eCreation : std::int32_t {
  CREA_NONE = 0,
  CREA_NEW = 1,
  CREA_SUSPEND = 2,
  CREA_RESUME = 3,
  CREA_DELETE = 4,
  CREA_DELETEALL = 5,
  CREA_CHECK = 6,
  CREA_PrvwHTML = 7,
  CREA_PrvwIETD = 8,
  CREA_DRAFT = 9,
  CREA_FM = 10,
  CREA_Part = 11,
  CREA_SUPPL = 12,
  CREA_SUSPEND_Part = 13,
  CREA_RESUME_Part = 14,
  CREA_APPLIC = 15,
  CREA_UPDATEPART = 16,
};

// The run kind of a job word, lower-cased first (no trimming); CREA_NONE for
// a word not in the table. The empty word is CREA_NEW.
eCreation eGetCreationByName(const std::wstring& word);
// The printable name ("RELEASE", "DeleteALL", ...); empty for CREA_Part and
// values outside the table.
std::wstring sGetCreationName(eCreation kind);
// "Draft" for a draft run, else "Release"; "/" appended with the flag.
std::wstring sGetDraftReleaseDir(bool draft, bool withSlash);
// The S1000D SGML catalogue below a DTD folder.
std::wstring sGetCatalogPath(const std::wstring& folder);
// The text of a security classification code 1 to 4 in the language given
// (the run's TOC language); any other code unchanged.
std::wstring sGetSecClassText(const std::wstring& code, eLanguage language);
// 2 when a second verification is set (low byte 16 or more), 1 for a first
// one, else 0.
DWORD uCalcQALvl(DWORD flags);
// "unverif", "firstver", "secver"; "<unknown>" for other levels.
std::wstring sGetQALvlText(int level);

class CMod;

// A reference of a documentation supplement: extension, code, the variants
// of the code's number written with one, two or three digits (references to
// interactive outputs only), issue, in-work number, language and country;
// resolved and module are set by the supplement check.
struct SRefCode {
  std::wstring sDmeProd;
  std::wstring sDmeCode;
  std::wstring sRefCode;
  std::wstring sVariant1;
  std::wstring sVariant2;
  std::wstring sVariant3;
  std::wstring sIssNo;
  std::wstring sInWork;
  std::wstring sLang;
  std::wstring sCountry;
  bool oResolved = false;
  const CMod* pCMod = nullptr;
  // The variants from the code.
  void MakeNumVariants();
  // No extension, code, issue, in-work number, language or country.
  bool oIsEmpty() const {
    return sDmeProd.empty() && sDmeCode.empty() && sRefCode.empty() && sIssNo.empty() && sInWork.empty() &&
           sLang.empty() && sCountry.empty();
  }
};
