// The entries of a run's table of contents: plain files, data-module
// references, chapters, index lists, external publications and the TOCs
// themselves (publication modules, IO TOCs, lists, the own format).
//
// A TOC owns the entries of its list (mvTOC) and deletes them with itself;
// nothing else owns an entry. Entries are handled through pointers only:
// they are neither copied nor moved. The list of a TOC is flat: entries
// below a chapter follow it with a greater level and the chapter as parent;
// only TOCs have lists of their own. Root and parent, the module and the
// file head are references, never owned. Getters without a value of their
// own return gsPubEmpty; a setter given its own member changes nothing. An
// entry belongs to the run of its main TOC (the one without root), which
// the run's TOC file gives it; entries of no run act as a run with default
// settings.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fundel/language.h"
#include "pressel/autovector.h"
#include "win/types.h"
#include "xml/node.h"

class CFileHead;
class CFileList;
class CMod;
class CIvzLines;
class CPubMainBase;

class CTocEntry {
 public:
  // Single bits, so that callers can pass a mask of kinds.
  enum eTocEntryType : DWORD {
    TE_FILE = 1,
    TE_CHAP = 4,
    TE_DM = 16,
    TE_TOC = 32,
    TE_PM = 64,
    TE_IO = 128,
    TE_LIST = 256,
    TE_ZERAN = 512,
    TE_VZ = 1024,
    TE_EX = 2048,
  };
  // The level of an entry the output writers skip.
  static constexpr DWORD guNoLevel = 0xFFFFFFFFu;

  CTocEntry(CTocEntry* root, CTocEntry* parent) : mpCRoot(root), mpCParent(parent) {}
  virtual ~CTocEntry() = default;
  CTocEntry(const CTocEntry&) = delete;
  CTocEntry& operator=(const CTocEntry&) = delete;

  // Reads the entry from the element at the level; head is the TOC file's.
  virtual bool oParse(const CXmlNode& element, DWORD level, const CFileHead* head) = 0;
  virtual eTocEntryType eGetType() const = 0;
  virtual bool oHasChildren() const { return false; }

  const std::wstring& rsGetTitle() const { return msTitle; }
  void SetTitle(const std::wstring& title) {
    if (&title != &msTitle) msTitle = title;
  }
  DWORD uGetLevel() const { return muLevel; }
  void SetLevel(DWORD level) { muLevel = level; }
  DWORD uGetDBContID() const { return muDBContID; }
  void SetDBContID(DWORD id) { muDBContID = id; }
  CTocEntry* pCGetParent() const { return mpCParent; }
  void SetParent(CTocEntry* parent) { mpCParent = parent; }
  // The TOC in whose list the entry stands; null for a main TOC.
  CTocEntry* pCGetRoot() const { return mpCRoot; }
  // The type of the owning TOC, 0 without one.
  DWORD eGetRootType() const { return mpCRoot != nullptr ? static_cast<DWORD>(mpCRoot->eGetType()) : 0; }
  // The full file name of the owning TOC; without one the fallback (empty
  // when none is given).
  std::wstring sGetRootFileName(const wchar_t* fallback = nullptr) const;
  // The run the main TOC of the entry belongs to; null for none.
  CPubMainBase* pCGetRun() const;
  // Makes a main TOC (and the entries below it) belong to the run.
  void SetRun(CPubMainBase* run) { mpRun = run; }

 protected:
  // Bits of muFlags; each kind of entry uses its own.
  enum : DWORD {
    kFlagExist = 0x1, kFlagPDF = 0x2, kFlagTitle = 0x4,  // a file
    kFlagError = 0x10,                                   // a TOC
    kFlagAppendix = 0x20,                                // a chapter
    kFlagIVZ = 0x100, kFlagAVZ = 0x200, kFlagTVZ = 0x400, kFlagVVZ = 0x800, kFlagIDX = 0x1000,  // a generated list
  };
  bool oFlag(DWORD bit) const { return (muFlags & bit) != 0; }
  void SetFlag(DWORD bit, bool on) { muFlags = on ? (muFlags | bit) : (muFlags & ~bit); }

  CTocEntry* mpCRoot;
  CTocEntry* mpCParent;
  std::wstring msTitle;
  DWORD muLevel = 0;
  DWORD muDBContID = 0;
  DWORD muFlags = 0;

 private:
  CPubMainBase* mpRun = nullptr;  // of a main TOC only
};

// A plain file named by the TOC (a PDF, a title page or another file).
class CTocEntryFile : public CTocEntry {
 public:
  CTocEntryFile(CTocEntry* root, CTocEntry* parent) : CTocEntry(root, parent) {}
  // A non-empty path is split into folder and file name.
  CTocEntryFile(CTocEntry* root, CTocEntry* parent, const std::wstring& path);

  bool oParse(const CXmlNode&, DWORD, const CFileHead*) override { return false; }
  eTocEntryType eGetType() const override { return TE_FILE; }
  // "normal" or "unavail" (exist flag); TOCs and modules have their own rules.
  virtual std::wstring sGetState(const CFileHead* head) const;
  virtual const std::wstring& rsGetFile() const { return msFile; }

  const std::wstring& rsGetPath() const { return msPath; }
  // Folder, separator and file; the file alone without a folder.
  std::wstring sGetFullName() const;
  // Clears file and folder, then splits a non-empty path as the constructor.
  void SetFile(const std::wstring& path);

  void SetFlagExist() { SetFlag(kFlagExist, true); }
  void SetFlagDefect() { SetFlag(kFlagExist, false); }
  bool oIsFlagExist() const { return oFlag(kFlagExist); }
  void SetFlagPDF() { SetFlag(kFlagPDF, true); }
  bool oIsFlagPDF() const { return oFlag(kFlagPDF); }
  void SetFlagTitle() { SetFlag(kFlagTitle, true); }
  bool oIsFlagTitle() const { return oFlag(kFlagTitle); }

 protected:
  std::wstring msFile;
  std::wstring msPath;
};

// A reference to a data module.
class CTocEntryDM : public CTocEntryFile {
 public:
  CTocEntryDM(CTocEntry* root, CTocEntry* parent) : CTocEntryFile(root, parent) {}
  CTocEntryDM(CTocEntry* root, CTocEntry* parent, const std::wstring& path) : CTocEntryFile(root, parent, path) {}

  eTocEntryType eGetType() const override { return TE_DM; }
  // head is the entry's input file: "unavail" without module, "deleted" for
  // a deleted input, else "normal" or "defect" as the module parsed.
  std::wstring sGetState(const CFileHead* head) const override;
  // The linked module's file name, else the entry's own.
  const std::wstring& rsGetFile() const override;

  // Reads the reference: level + 1, code, lookup key with issue and in-work,
  // names and title flags. Reports nothing; XML failures pass as CXmlError.
  void ParseREFDM(const CXmlNode& reference, DWORD level, const CFileHead* head);
  // The DMC up to its first "-" (all of it without one).
  std::wstring sGetMI() const;

  const std::wstring& rsGetPreNum() const { return msPreNum; }
  void SetPreNum(const std::wstring& text) {
    if (&text != &msPreNum) msPreNum = text;
  }
  DWORD uGetChapNum() const { return muChapNum; }
  void SetChapNum(DWORD number) { muChapNum = number; }
  const std::wstring& rsGetDMC() const { return msDMC; }
  void SetDMC(const std::wstring& dmc) {
    if (&dmc != &msDMC) msDMC = dmc;
  }
  const std::wstring& rsGetDMCode() const { return msDMCode; }
  void SetDMCode(const std::wstring& code) {
    if (&code != &msDMCode) msDMCode = code;
  }
  const std::wstring& rsGetTechname() const { return msTechname; }
  const std::wstring& rsGetInfoname() const { return msInfoname; }
  // The title the reference gives the module: its own title, else
  // "technical name - information name"; empty without names.
  std::wstring sGetCitedTitle() const;
  const std::wstring& rsGetIssNo() const { return msIssNo; }
  void SetIssNo(const std::wstring& text) {
    if (&text != &msIssNo) msIssNo = text;
  }
  const std::wstring& rsGetInWork() const { return msInWork; }
  void SetInWork(const std::wstring& text) {
    if (&text != &msInWork) msInWork = text;
  }
  CMod* pCGetMod() const { return mpCMod; }
  void SetMod(CMod* module) { mpCMod = module; }
  // The entry's input file cannot be read, cannot be published or is not
  // there: the publication shows a page saying so in the module's place.
  bool oIsUnreadable() const { return moUnreadable; }
  void SetUnreadable() { moUnreadable = true; }
  DWORD uGetDBTocActID() const { return muDBTocActID; }
  void SetDBTocActID(DWORD id) { muDBTocActID = id; }

  // Title flags: bits of uGetErrDmTitle.
  static constexpr DWORD kTitleNoTechName = 0x01, kTitleTechNameEmpty = 0x02, kTitleTechNameBlank = 0x04,
                         kTitleNoInfoName = 0x10, kTitleInfoNameEmpty = 0x20, kTitleInfoNameBlank = 0x40;
  DWORD uGetErrDmTitle() const { return muErrDmTitle; }
  bool oIsErrFlagDmTitleNone() const { return false; }
  bool oIsErrFlagDmTitleNoTNIN() const { return (muErrDmTitle & kTitleNoTechName) != 0; }
  bool oIsErrFlagDmTitleTNEmpty() const { return (muErrDmTitle & kTitleTechNameEmpty) != 0; }
  bool oIsErrFlagDmTitleTNBlank() const { return (muErrDmTitle & kTitleTechNameBlank) != 0; }
  bool oIsErrFlagDmTitleNoIN() const { return (muErrDmTitle & kTitleNoInfoName) != 0; }
  bool oIsErrFlagDmTitleINEmpty() const { return (muErrDmTitle & kTitleInfoNameEmpty) != 0; }
  bool oIsErrFlagDmTitleINBlank() const { return (muErrDmTitle & kTitleInfoNameBlank) != 0; }

 protected:
  std::wstring msPreNum;
  DWORD muChapNum = 0;
  std::wstring msDMC;
  std::wstring msDMCode;
  std::wstring msTechname;
  std::wstring msInfoname;
  DWORD muErrDmTitle = 0;
  std::wstring msIssNo;
  std::wstring msInWork;
  CMod* mpCMod = nullptr;
  DWORD muDBTocActID = 1;
  bool moUnreadable = false;
};

// The text of the publication's life cycle (1010 draft, 1030 suspend, else
// release) in the language (that of the run's TOC file).
std::wstring sGetLifeCycleText(DWORD lifeCycle, eLanguage language);

// A chapter: a heading without a file.
class CTocEntryChap : public CTocEntry {
 public:
  CTocEntryChap(CTocEntry* root, CTocEntry* parent, DWORD chapNum, const std::wstring& preNum)
      : CTocEntry(root, parent), msPreNum(preNum), muChapNum(chapNum) {}

  // Level as given, title the element's text with white space shrunk;
  // always true. A null element throws CXmlError.
  bool oParse(const CXmlNode& element, DWORD level, const CFileHead* head) override;
  eTocEntryType eGetType() const override { return TE_CHAP; }

  const std::wstring& rsGetPreNum() const { return msPreNum; }
  void SetPreNum(const std::wstring& text) {
    if (&text != &msPreNum) msPreNum = text;
  }
  DWORD uGetChapNum() const { return muChapNum; }
  void SetChapNum(DWORD number) { muChapNum = number; }
  void SetFlagAppendix() { SetFlag(kFlagAppendix, true); }
  bool oIsFlagAppendix() const { return oFlag(kFlagAppendix); }

 protected:
  std::wstring msPreNum;
  DWORD muChapNum = 0;
};

// A generated list of the book; its kind is one of the flags.
class CTocEntryVZ : public CTocEntry {
 public:
  CTocEntryVZ(CTocEntry* root, CTocEntry* parent) : CTocEntry(root, parent) {}
  bool oParse(const CXmlNode&, DWORD, const CFileHead*) override { return true; }
  eTocEntryType eGetType() const override { return TE_VZ; }

  void SetFlagIVZ() { SetFlag(kFlagIVZ, true); }
  bool oIsFlagIVZ() const { return oFlag(kFlagIVZ); }
  void SetFlagAVZ() { SetFlag(kFlagAVZ, true); }
  bool oIsFlagAVZ() const { return oFlag(kFlagAVZ); }
  void SetFlagTVZ() { SetFlag(kFlagTVZ, true); }
  bool oIsFlagTVZ() const { return oFlag(kFlagTVZ); }
  void SetFlagVVZ() { SetFlag(kFlagVVZ, true); }
  bool oIsFlagVVZ() const { return oFlag(kFlagVVZ); }
  void SetFlagIDX() { SetFlag(kFlagIDX, true); }
  bool oIsFlagIDX() const { return oFlag(kFlagIDX); }
};

// A reference to a publication outside the run.
class CTocEntryEx : public CTocEntry {
 public:
  CTocEntryEx(CTocEntry* root, CTocEntry* parent) : CTocEntry(root, parent) {}

  // Level + 1, publication code and title (or their replacement texts),
  // entry title "title (code)" or the code; always true.
  bool oParse(const CXmlNode& element, DWORD level, const CFileHead* head) override;
  eTocEntryType eGetType() const override { return TE_EX; }

  const std::wstring& rsGetPubCode() const { return msPubCode; }
  void SetPubCode(const std::wstring& code) {
    if (&code != &msPubCode) msPubCode = code;
  }
  const std::wstring& rsGetPubTitle() const { return msPubTitle; }
  void SetPubTitle(const std::wstring& title) {
    if (&title != &msPubTitle) msPubTitle = title;
  }
  const std::wstring& rsGetPreNum() const { return msPreNum; }
  void SetPreNum(const std::wstring& text) {
    if (&text != &msPreNum) msPreNum = text;
  }
  DWORD uGetChapNum() const { return muChapNum; }
  void SetChapNum(DWORD number) { muChapNum = number; }

 protected:
  std::wstring msPubCode;
  std::wstring msPubTitle;
  std::wstring msPreNum;
  DWORD muChapNum = 0;
};
