// The TOC file of a run: the owner of the TOC entry tree and the language of
// its texts. Without a main entry every accessor gives its neutral answer.
#pragma once

#include <string>
#include <vector>

#include "fundel/language.h"
#include "pressel/autovector.h"
#include "win/types.h"

class CFileList;
class CTocEntry;
class CTocEntryTOC;
class CIvzLines;

// The language of a run's own texts as eLanguage value (1 German, 2
// English) and its two-letter code, and the publication's own language
// code, lower case, that names the output files ("Pub_fr.pdf").
struct SLang {
  DWORD uLang = 1;
  std::wstring sLang = L"de";
  std::wstring sFileLang = L"de";
};

class CPubMainBase;

class CTOCFile {
 public:
  // The TOC of the run (which outlives it); without a run, the neutral
  // answers of an engine without one.
  explicit CTOCFile(CPubMainBase* run = nullptr) : mpRun(run) {}
  ~CTOCFile();
  CTOCFile(const CTOCFile&) = delete;
  CTOCFile& operator=(const CTOCFile&) = delete;

  // Reads the TOC file at the path, found among the input files (the list
  // given, else the run's): the head, the information block, the code check
  // and the language, then with headOnly false the entries. Unknown,
  // missing or unsupported files end the run (36184, 39014, 36183).
  void Read(const std::wstring& path, CFileList* files, bool headOnly);
  // Builds the main entry as an unordered list of the input files.
  void ReadFL();
  // Deletes the main entry; the language used stays.
  void Clear();

  const CTocEntryTOC* pGetMainTocEntry() const { return mpMain; }
  CTocEntryTOC* pGetMainTocEntryNotConst() { return mpMain; }
  const SLang& rSGetLangUsed() const { return mLangUsed; }
  // The language used as an engine language; German without a TOC.
  static eLanguage eLanguageUsed(const CTOCFile* toc) {
    return toc != nullptr ? static_cast<eLanguage>(toc->mLangUsed.uLang) : eLangGerman;
  }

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

  // Forwards to the main entry; without one they do nothing.
  void BuildVector(std::vector<CTocEntry*>& entries, DWORD mask) const;
  void CheckTocDmTitle();
  void BuildIVZ_PDF(bool first, const std::wstring& folder, CIvzLines& entries,
                    std::vector<std::string>& files, DWORD* counter, DWORD flags) const;
  void WriteFMBook() const;
  void WriteIVZ_XML(const std::wstring& folder) const;
  // The PDF files the TOC names (none for a list).
  void GetUsedDataPDFs(std::vector<std::wstring>& files) const;
  // The parts of the publication code for the database: model code, issuer,
  // number and (publication module, list) volume; nothing for "TOCCODE".
  void FillPMCElem(std::wstring& modelic, std::wstring& issuer, std::wstring& number, std::wstring& volume) const;

 private:
  // The output language from the main entry's language: German texts for a
  // German publication, English for any other.
  void CheckLanguage();
  // The "TOC Information:" block with the type text.
  void WriteInfoBlock(const std::wstring& type, bool withMaterial) const;

  CPubMainBase* const mpRun;
  CTocEntryTOC* mpMain = nullptr;
  SLang mLangUsed;
};

namespace pressel_toc {
// The language of the run's TOC file; German without a run.
eLanguage eTocFileLanguage(const CPubMainBase* run);
}  // namespace pressel_toc
