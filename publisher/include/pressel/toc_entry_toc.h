// The TOC entries: the base of every TOC (main TOC or sub-TOC), the
// publication-module and IO TOC reader, the list and the own-format TOC.
//
// A TOC owns the entries of its list and deletes them with itself. TOCs are
// read on the run's publishing thread only. A TOC of no run (pCGetRun) reads
// as one with default settings: no KORLA edition, no reference pursuit, no
// TOC list, no QOR mandator, all unit-test flags set, no file list, no data
// set, German as the TOC file's language.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fundel/language.h"
#include "pressel/id_status.h"
#include "pressel/toc_entry.h"

class CXmlDocument;
struct SMainTocOut;
namespace pressel_toc {
struct SKeptDocument;
}

class CTocEntryTOC : public CTocEntryFile {
 public:
  // The security class of a TOC without one of its own ("01").
  static const std::wstring gsSecurityDef;

  // An empty TOC issued now; with a path, of that file (split as a file entry's).
  CTocEntryTOC(CTocEntry* root, CTocEntry* parent);
  CTocEntryTOC(CTocEntry* root, CTocEntry* parent, const std::wstring& path);
  // Deletes the entries of the list.
  ~CTocEntryTOC() override;

  bool oHasChildren() const override { return true; }
  // "unavail" without the exist flag, else "deleted" for the issue type
  // deleted, else "defect" with the error flag, else "normal".
  std::wstring sGetState(const CFileHead* head) const override;

  // Reads the TOC: bSub for a sub-TOC or list item read for another node,
  // bHeadOnly for the identification alone.
  virtual bool oRead(bool bSub, bool bHeadOnly, const CFileHead* head) = 0;
  virtual std::wstring sGetTocType() const { return L"TOC"; }
  virtual const std::wstring& rsGetSecurity() const { return gsSecurityDef; }
  virtual DWORD uGetQA() const { return 0; }
  // 2 for any of the QA bits QA_SECOND_ANY, else 1 for any of QA_FIRST_ANY, else 0.
  virtual DWORD uGetQALvl() const;
  virtual const std::wstring& rsGetIssNo() const { return msIssNo; }
  virtual const std::wstring& rsGetInWork() const { return msInWork; }
  // Issue number, then "-" and the in-work number when there is one.
  virtual std::wstring sGetTxtIssNo() const;
  virtual const std::wstring& rsGetIssType() const { return msIssType; }
  // "yyyy-MM-dd".
  virtual std::wstring sGetIssDate() const;
  virtual const std::wstring& rsGetLanguage() const { return msLanguage; }
  // The language, "xx" without one.
  virtual std::wstring sGetTxtLanguage() const;
  virtual std::wstring sGetMI() const { return L"--"; }
  // The status texts below: empty here; the kinds read from a file give their own.
  virtual const std::wstring& rsGetRpc() const;
  virtual const std::wstring& rsGetRemarks() const;
  virtual const std::wstring& rsGetRfu() const;
  // Media type, code and location joined by " | " (all empty here).
  virtual std::wstring sGetMedia() const { return L" |  | "; }
  virtual const std::wstring& rsGetEffect() const;
  virtual const std::wstring& rsGetFicSbc() const;
  virtual const std::wstring& rsGetOrig() const;
  virtual const std::wstring& rsGetTMmaterialNo() const;
  virtual const std::wstring& rsGetTMtrCode() const;
  // Appends the print index lines of the TOC, in document order, at the
  // levels of its entries plus the base; sub-TOCs are walked and containers
  // expanded. Page sources go to files. With write, placeholder pages for
  // missing modules and sub-TOCs are written into the folder (Error 39018
  // for one that cannot be). With mainCount (the main TOC), it receives the
  // number of lines of the main part and appendix A follows. A list TOC
  // numbers its module entries. Sets the TOC numbers of the modules.
  virtual void BuildIVZ_PDF(bool write, const std::wstring& folder, CIvzLines& entries,
                            std::vector<std::string>& files, DWORD* mainCount, DWORD levelBase) const;
  // Writes MainTOC.xml into the folder for this TOC as root, its texts in
  // the language (of the run's TOC file when not given); Error 39018 when
  // the file cannot be written. A stop request ends it (CVXExceptionW).
  void WriteIVZ_XML(const std::wstring& folder) const;
  void WriteIVZ_XML(const std::wstring& folder, eLanguage language) const;
  // The text as ASCII XML: with dash an empty text is "---", with empty it
  // is the text of 36093 in the language; markup characters become entity
  // references and every character from 128 up a character reference.
  static std::string sXmlAttrText(const std::wstring& text, bool dash, bool empty, eLanguage language);
  // The message text of the id in the language, as sXmlAttrText without dash or empty.
  static std::string sXmlAttrMsg(eLanguage language, DWORD id);
  // The verification text of the QA flags.
  static std::string sGetQAVerText(DWORD qa);
  // Only the own format writes a book: Critical 36419 here.
  virtual void WriteFMBook() const;

  const std::wstring& rsGetCode() const { return msCode; }
  void SetCode(const std::wstring& code) {
    if (&code != &msCode) msCode = code;
  }
  const std::wstring& rsGetLinkTitle() const { return msLinkTitle; }
  void SetLinkTitle(const std::wstring& title) {
    if (&title != &msLinkTitle) msLinkTitle = title;
  }
  void SetLanguage(const std::wstring& language) {
    if (&language != &msLanguage) msLanguage = language;
  }
  const std::wstring& rsGetModelic() const { return msModelic; }
  const std::wstring& rsGetIssuer() const { return msIssuer; }
  const std::wstring& rsGetNumber() const { return msNumber; }
  bool oIsMIValid() const { return moMIValid; }
  void SetMIValid(bool valid) { moMIValid = valid; }
  const std::wstring& rsGetPreNum() const { return msPreNum; }
  void SetPreNum(const std::wstring& text) {
    if (&text != &msPreNum) msPreNum = text;
  }
  DWORD uGetChapNum() const { return muChapNum; }
  void SetChapNum(DWORD number) { muChapNum = number; }
  DWORD uGetDBActID() const { return muDBActID; }
  void SetDBActID(DWORD id) { muDBActID = id; }
  DWORD uGetDBTocActID() const { return muDBTocActID; }
  void SetDBTocActID(DWORD id) { muDBTocActID = id; }
  const CFileHead* pcGetFileHead() const { return mpcFileHead; }
  const std::vector<CTocEntry*>& rvGetTOC() const { return mvTOC; }
  std::vector<CTocEntry*>& rvGetTOCNotConst() { return mvTOC; }
  void SetFlagError() { SetFlag(kFlagError, true); }
  bool oHasErrors() const { return oFlag(kFlagError); }

  // Appends the entries whose type has a bit of the mask, depth first in
  // document order (a sub-TOC's content right after its entry); compares
  // sub-TOCs with this TOC (36656-36659) and hands the security classes to
  // the run's data set.
  void BuildVector(std::vector<CTocEntry*>& entries, DWORD mask) const;
  // Compares the module titles the TOC gives with the modules (36468,
  // 36469); in the KORLA edition sets the module entries' titles.
  void CheckTocDmTitle();
  // True when the TOC's own list holds a module, publication module, IO or
  // own-format TOC.
  bool oHasMods() const;
  // Appends the names of the existing PDF file entries, sub-TOCs included.
  void GetUsedDataPDFs(std::vector<std::wstring>& files) const;
  // The TOC act id for the module and TOC entries of the own list.
  void SetDBTocActIDToChildren(DWORD id);

  // The file list the readers search: the one set here, else the owning
  // TOC's, else the run's; null for a TOC of no run without one.
  const CFileList* pCGetFileList() const;
  void SetFileList(const CFileList* list) { mpCFileList = list; }

 protected:
  // MainTOC.xml: one status block (with root the technical group), and the
  // elements of the list with their sub-publications.
  void WriteIVZ_XML_Status(SMainTocOut& out, const std::string& indent, bool root) const;
  void WriteIVZ_XML_Content(SMainTocOut& out, const std::vector<CTocEntry*>& list, const std::string& indent,
                            DWORD& counter) const;

  std::wstring msLanguage;
  std::wstring msCode;
  std::wstring msLinkTitle;
  std::wstring msIssNo = L"001";
  std::wstring msInWork = L"00";
  std::wstring msIssType = L"new";
  double mdIssDate;
  std::wstring msModelic;
  std::wstring msIssuer;
  std::wstring msNumber;
  bool moMIValid = false;
  std::wstring msPreNum;
  DWORD muChapNum = 1;
  std::vector<CTocEntry*> mvTOC;
  const CFileHead* mpcFileHead = nullptr;
  DWORD muDBActID = 0;
  DWORD muDBTocActID = 1;
  const CFileList* mpCFileList = nullptr;
};

// A TOC read from an IO TOC file (issue 2 vocabulary).
class CTocEntryIO : public CTocEntryTOC {
 public:
  CTocEntryIO(CTocEntry* root, CTocEntry* parent) : CTocEntryTOC(root, parent) {}
  CTocEntryIO(CTocEntry* root, CTocEntry* parent, const std::wstring& path) : CTocEntryTOC(root, parent, path) {}

  // oParseSub with chapter number 1 and no prefix.
  bool oParse(const CXmlNode& element, DWORD level, const CFileHead* head) override;
  eTocEntryType eGetType() const override { return TE_IO; }
  // Loads and reads the file; true, or a CVXAbort / CXmlError that ends the read.
  bool oRead(bool bSub, bool bHeadOnly, const CFileHead* head) override;
  // The next read of the head only keeps the file's document for the read
  // of the content that follows it (the file is parsed once).
  void KeepDocumentForContent();
  std::wstring sGetTocType() const override { return L"Info Object"; }
  const std::wstring& rsGetSecurity() const override { return mCPMStatus.rsGetSecurity(); }
  DWORD uGetQA() const override { return mCPMStatus.uGetQA(); }
  const std::wstring& rsGetIssNo() const override { return mCPMStatus.rsGetIssNo(); }
  std::wstring sGetTxtIssNo() const override { return mCPMStatus.rsGetIssNo(); }
  const std::wstring& rsGetIssType() const override { return mCPMStatus.rsGetIssType(); }
  std::wstring sGetIssDate() const override;
  const std::wstring& rsGetLanguage() const override { return mCPMStatus.rsGetLanguage(); }
  std::wstring sGetTxtLanguage() const override;
  std::wstring sGetMI() const override { return moMIValid ? msModelic : std::wstring(L"--"); }
  const std::wstring& rsGetRpc() const override { return mCPMStatus.rsGetRpc(); }
  const std::wstring& rsGetRemarks() const override { return mCPMStatus.rsGetRemarks(); }
  const std::wstring& rsGetRfu() const override { return mCPMStatus.rsGetRfu(); }
  const std::wstring& rsGetFicSbc() const override { return mCPMStatus.rsGetFicSbc(); }
  const std::wstring& rsGetTMmaterialNo() const override { return msTMmaterialNo; }
  const std::wstring& rsGetTMtrCode() const override { return msTMtrCode; }

  // Reads a sub-TOC reference and follows it into its file.
  virtual bool oParseSub(const CXmlNode& element, DWORD level, DWORD chapNum, const std::wstring& preNum,
                         const CFileHead* head);
  // The entry of one child of a content or entry element; true when an
  // entry was made or an entry element walked.
  virtual bool oParseContentRef(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD chapNum,
                                const std::wstring& preNum, const CFileHead* head);
  // Address and status of the identification section; the code found.
  virtual void ParseIdStatus(const CXmlNode& ident, std::wstring& code, const CFileHead* head);
  // Title, code parts and status record from an address or a reference.
  virtual void ParseAddres(const CXmlNode& address, const CXmlNode& status, const std::wstring& code,
                           const CFileHead* head);
  // The KORLA link title of a sub-TOC reference.
  virtual void ParseKORLASubTocTitle(const CXmlNode& reference, const std::wstring& code, const CFileHead* head);
  virtual void ParseKORLATitle(const CXmlNode& title, const std::wstring& code);
  virtual const std::wstring& rsGetInwork() const { return mCPMStatus.rsGetInWork(); }

  const std::wstring& rsGetIdStatus() const { return msIdStatus; }
  void SetIdStatus(const std::wstring& text) {
    if (&text != &msIdStatus) msIdStatus = text;
  }
  const std::wstring& rsGetCountry() const { return mCPMStatus.rsGetCountry(); }
  DWORD uGetIssDate() const { return mCPMStatus.uGetIssDate(); }
  eIssType eGetIssType() const { return mCPMStatus.eGetIssType(); }
  const CPMStatus& rCGetPMStatus() const { return mCPMStatus; }

 protected:
  // Reads the identification section once.
  void ParseStatus(const CXmlNode& root, const CFileHead* head);
  bool oReadIntern(const std::wstring& rootName, bool bSub, bool bHeadOnly, bool bPM, const CFileHead* head);
  // Walks the children of a content or entry element.
  void ParseContent(CTocEntry* parent, const CXmlNode& node, DWORD level, DWORD chapNum, std::wstring& preNum,
                    const CFileHead* head);
  // Removes the wrapper level of a TOC with a single entry.
  void CorrectPreNum(std::vector<CTocEntry*>& entries, bool bNested);
  // The shared parts of both reference readers (the names differ).
  bool oParseDMRef(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD chapNum,
                   const std::wstring& preNum, const CFileHead* head);
  void ParseSubToc(CTocEntryIO* sub, CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD chapNum,
                   const std::wstring& preNum, const CFileHead* head);
  void ParseIdStatusOf(const CXmlNode& ident, std::wstring& code, const CFileHead* head, bool bPM);
  void ParseKORLASubTocTitleOf(const CXmlNode& reference, const std::wstring& code, const CFileHead* head,
                               bool bPM);

  std::wstring msIdStatus;
  std::wstring msTMmaterialNo;
  std::wstring msTMtrCode;
  CPMStatus mCPMStatus;

 private:
  // Sets the document up for the read of the content: the schemas it is
  // validated against (their lookup may write).
  void SetUpContentValidation(CXmlDocument& doc, bool bPM, const CFileHead* head) const;
  // The document element of the file loaded for a read of the main TOC,
  // keeping or taking the document kept between its two reads.
  CXmlNode pCLoadRoot(CXmlDocument& doc, const std::wstring& rootName, bool bHeadOnly, bool bPM,
                      const CFileHead* head);

  std::shared_ptr<pressel_toc::SKeptDocument> mpKept;  // between the head's and the content's read
};

// A TOC read from a publication module (both vocabularies).
class CTocEntryPM : public CTocEntryIO {
 public:
  CTocEntryPM(CTocEntry* root, CTocEntry* parent) : CTocEntryIO(root, parent) {}
  CTocEntryPM(CTocEntry* root, CTocEntry* parent, const std::wstring& path) : CTocEntryIO(root, parent, path) {}

  bool oParse(const CXmlNode& element, DWORD level, const CFileHead* head) override;
  eTocEntryType eGetType() const override { return TE_PM; }
  bool oRead(bool bSub, bool bHeadOnly, const CFileHead* head) override;
  std::wstring sGetTocType() const override { return L"Publication Module"; }
  // Issue number, then "-" and the in-work number when there is one.
  std::wstring sGetTxtIssNo() const override;
  // Type, code and location joined by " | ", "---" for each empty part.
  std::wstring sGetMedia() const override;
  const std::wstring& rsGetEffect() const override { return msEffect; }
  const std::wstring& rsGetOrig() const override { return mCPMStatus.rsGetOrig(); }
  bool oParseSub(const CXmlNode& element, DWORD level, DWORD chapNum, const std::wstring& preNum,
                 const CFileHead* head) override;
  bool oParseContentRef(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD chapNum,
                        const std::wstring& preNum, const CFileHead* head) override;
  void ParseIdStatus(const CXmlNode& ident, std::wstring& code, const CFileHead* head) override;
  void ParseAddres(const CXmlNode& address, const CXmlNode& status, const std::wstring& code,
                   const CFileHead* head) override;
  void ParseKORLASubTocTitle(const CXmlNode& reference, const std::wstring& code, const CFileHead* head) override;
  const std::wstring& rsGetInwork() const override { return mCPMStatus.rsGetInWork(); }

  const std::wstring& rsGetPMVolume() const { return msPMVolume; }
  const std::wstring& rsGetMediaType() const { return msMediaType; }
  const std::wstring& rsGetMediaCode() const { return msMediaCode; }
  const std::wstring& rsGetMediaLocation() const { return msMediaLocation; }

 protected:
  // An external publication whose code names a PDF among the input modules
  // becomes a PDF file entry; the entry to append.
  CTocEntry* pCReplaceByPDF(CTocEntryEx* external, DWORD level);

  std::wstring msPMVolume;
  std::wstring msEffect;
  std::wstring msMediaType;
  std::wstring msMediaCode;
  std::wstring msMediaLocation;
};

// An unordered TOC built from a file list or a TOC list.
class CTocEntryList : public CTocEntryTOC {
 public:
  CTocEntryList() : CTocEntryTOC(nullptr, nullptr) {}

  bool oParse(const CXmlNode&, DWORD, const CFileHead*) override { return false; }
  eTocEntryType eGetType() const override { return TE_LIST; }
  bool oRead(bool bSub, bool bHeadOnly, const CFileHead* head) override;
  std::wstring sGetTocType() const override { return L"File List"; }
  // Language, then "-" and the country when there is one; "xx" without a language.
  std::wstring sGetTxtLanguage() const override;
  const std::wstring& rsGetCountry() const { return msCountry; }

 protected:
  std::wstring msCountry;
};

// A TOC file of the own format as the file has it, for storing the TOC in a
// TOC database: the document element's name and language, the variables in
// file order and every item depth-first with its level (0 at the top).
struct SZeranTocItem {
  DWORD uType = 0;  // the Type attribute as the publishing read takes it
  DWORD uLevel = 0;
  std::wstring sName, sAttach, sDocNumber, sSubTocId;  // the child elements' texts
};
struct SZeranTocContent {
  std::wstring sName, sLanguage;
  std::vector<std::pair<std::wstring, std::wstring>> vVars;
  std::vector<SZeranTocItem> vItems;
};

// A TOC of the system's own format.
class CTocEntryZERAN : public CTocEntryTOC {
 public:
  CTocEntryZERAN(CTocEntry* root, CTocEntry* parent) : CTocEntryTOC(root, parent) {}
  CTocEntryZERAN(CTocEntry* root, CTocEntry* parent, const std::wstring& path)
      : CTocEntryTOC(root, parent, path) {}

  bool oParse(const CXmlNode&, DWORD, const CFileHead*) override { return false; }
  eTocEntryType eGetType() const override { return TE_ZERAN; }
  bool oRead(bool bSub, bool bHeadOnly, const CFileHead* head) override;
  std::wstring sGetTocType() const override { return L"ZERAN"; }
  const std::wstring& rsGetSecurity() const override { return msSecurity; }
  DWORD uGetQA() const override { return muQA; }
  std::wstring sGetMI() const override { return moMIValid ? msModelic : std::wstring(L"--"); }
  const std::wstring& rsGetRemarks() const override { return msRemarks; }
  const std::wstring& rsGetRfu() const override { return msRfu; }
  // Writes Publisher_TOC.book into the folder (the current one when empty):
  // the entities of the modules and graphics, then the sections of the
  // FrameMaker plug-in. Structure findings are warnings or errors (36395 to
  // 36407); a lower-level entry that is no document or chapter (36400) and a
  // file that cannot be written (39018) are critical.
  void WriteFMBook() const override;
  void WriteFMBook(const std::wstring& folder) const;

  const std::vector<std::pair<std::wstring, std::wstring>>& rvGetTocVars() const { return mvTocVars; }
  // Reads the file's items as they stand: no publication check and no entry
  // left out for its kind; an expanded sub-TOC is read in place, an ignored
  // one left out. The file may not have a DTD. A file that does not load or
  // has another document element throws as oRead does (CVXAbort).
  void ReadItems(SZeranTocContent& content) const;
  // Takes DMC, issue and key of the module entries from their input files,
  // sub-TOCs of the own format included.
  void FillDmc(const CFileList* files);
  // New when the issue number reads as 1, else changed.
  eIssType eGetIssType() const;

 protected:
  bool oReadIntern(const std::wstring& rootName, bool bSub, DWORD level, DWORD* counter, bool bHeadOnly);
  // The TOC variables below the element and the check of the information
  // (messages of a TOC file or of a described sub-TOC).
  void ParseTocVar(const CXmlNode& element, bool fromFile);
  void ParseItems(CTocEntry* parent, const CXmlNode& element, DWORD level, DWORD* counter,
                  const std::wstring& preNum);
  // A sub-TOC read from an input file; its items continue the counter.
  bool oParseSub(const std::wstring& attach, DWORD level, DWORD* counter, const std::wstring& preNum);
  void ParseDocumentItem(CTocEntry* parent, const CXmlNode& item, DWORD type, DWORD level, DWORD* counter,
                         const std::wstring& preNum);
  void ParseSubTocItem(CTocEntry* parent, const CXmlNode& item, DWORD level, DWORD* counter,
                       const std::wstring& preNum);

  std::wstring msRfu;
  std::wstring msRemarks;
  std::wstring msSecurity;
  DWORD muQA = 0;
  std::vector<std::pair<std::wstring, std::wstring>> mvTocVars;
};
