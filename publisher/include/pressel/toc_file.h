// The TOC file of a run: the owner of the TOC entry tree and the language of
// its texts. Without a main entry every accessor gives its neutral answer.
#pragma once

#include <string>

#include "win/types.h"

class CTocEntryTOC;

// A language as eLanguage value (1 German, 2 English) and its two-letter code.
struct SLang {
  DWORD uLang = 1;
  std::wstring sLang = L"de";
};

class CTOCFile {
 public:
  CTOCFile() = default;
  ~CTOCFile();
  CTOCFile(const CTOCFile&) = delete;
  CTOCFile& operator=(const CTOCFile&) = delete;

  // Deletes the main entry; the language used stays.
  void Clear();

  const CTocEntryTOC* pGetMainTocEntry() const { return mpMain; }
  CTocEntryTOC* pGetMainTocEntryNotConst() { return mpMain; }
  const SLang& rSGetLangUsed() const { return mLangUsed; }

  const std::wstring& rsGetCode() const;
  const std::wstring& rsGetModelic() const;
  const std::wstring& rsGetSecurity() const;
  DWORD uGetQA() const;
  DWORD uGetQALvl() const;
  std::wstring sGetTxtLang() const;
  bool oIsMIValid() const;
  void SetMIValid(bool valid);
  bool oHasErrors() const;
  bool oIsTocIO() const;
  bool oIsTocPM() const;
  bool oIsTocZERAN() const;
  bool oIsTocList() const;
  bool oHasMods() const;

 private:
  CTocEntryTOC* mpMain = nullptr;
  SLang mLangUsed;
};
