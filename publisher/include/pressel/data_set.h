// The set of all items of a run. The data-set issue builds it out; so far it
// holds what the input file list hands over: supplements, applicability
// configuration files and the wiring-data collector's import files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cstdio>
#include <set>

#include "fundel/thread_pool.h"
#include "pressel/brex.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "win/types.h"
#include "xml/document.h"
#include "xml/node.h"

class CFileHead;
class CGraph;
class CTocEntryFile;

// One attachment of a supplement: the text of the first attachment element
// that named the file, whether the file is there (size above 0), whether
// the PDF check found it defective, its path below the attachment folder as
// spelled on disk, and whether it is a PDF file.
struct SRefAtt {
  std::wstring sText;
  bool oFound = false;
  bool oDefect = false;
  std::wstring sFoundPath;
  bool oPDF = false;
};

// One documentation supplement of the run, made from its file head: read,
// checked and written on the worker pools of the supplement phases. Copies
// share the file head.
class CSuppl {
 public:
  explicit CSuppl(const CFileHead* head) : mpCFileHead(head) {}
  CSuppl(const CSuppl&) = default;
  CSuppl& operator=(const CSuppl&) = default;
  virtual ~CSuppl() = default;

  // Pool callbacks: each runs the operation in a message block of its own.
  static bool oParse(CSuppl* suppl);
  static bool oCheck(CSuppl* suppl);
  static bool oWrite(CSuppl* suppl);
  // Reads the file; false after a reported failure (what was read stays).
  virtual bool oParse(CMessage::CBlock& block);
  // Resolves the references, marks the head used, finds the attachments.
  virtual bool oCheck(CMessage::CBlock& block);
  // Writes the document with the attachment states into the work folder's Suppl.
  virtual bool oWrite(CMessage::CBlock& block);

  // Appends one reference per child of refs named by the entry; the
  // data-module form reads extension and DMC, the other the code.
  static void ParseRefCode(const CXmlNode& refs, const CFileHead* head, CTag::eSuppl entry,
                           std::vector<SRefCode>& out, bool dmForm);

  const CFileHead* pGetFileHead() const { return mpCFileHead; }
  const CFileHead* pCGetFileHead() const { return mpCFileHead; }
  const std::wstring& rsGetModelic() const { return msModelic; }
  const std::wstring& rsGetType() const { return msType; }
  const std::wstring& rsGetTitle() const { return msTitle; }
  DWORD uGetDateReleased() const { return muDateReleased; }
  DWORD uGetDatePublished() const { return muDatePublished; }
  DWORD uGetDateSuspended() const { return muDateSuspended; }
  DWORD uGetSupplType() const { return muSupplType; }
  bool oIsTypeTA() const { return muSupplType == SUPPL_TYPE_TA; }
  const std::vector<SRefCode>& rvSGetRefDMs() const { return mvRefDMs; }
  const std::vector<SRefCode>& rvSGetRefTOCs() const { return mvRefTOCs; }
  const std::wstring& rsGetTrigger() const { return msTrigger; }
  const std::wstring& rsGetDescription() const { return msDescription; }
  const std::wstring& rsGetReference() const { return msReference; }
  const std::wstring& rsGetPurpose() const { return msPurpose; }
  const std::wstring& rsGetInstruction() const { return msInstruction; }
  const std::map<std::wstring, SRefAtt>& rwSGetAttaches() const { return mwAttaches; }

  // Any module or publication reference resolved.
  bool oRefExist() const;
  // Inserts the path of every attachment as the document gives it.
  void GetAttachFileList(std::set<std::wstring>& files) const;
  // Inserts the found path of every found, sound attachment: PDF files into
  // pdfs, the others into others.
  void FillValidAttachments(std::set<std::wstring>& others, std::set<std::wstring>& pdfs) const;
  // Appends the supplement's rows of the supplement list.
  void WriteCsvSuppl(FILE* file) const;

  // The pool of the supplement phase that runs; null otherwise.
  static CThreadPoolBase* gmpCPool;

  // One unparsed entity of the document's internal subset.
  struct SEntity {
    std::wstring sPath;
    std::wstring sExt;
    std::wstring sNotation;
  };
  const std::map<std::wstring, SEntity>& rwGetEntities() const { return mwEntities; }

 private:
  static constexpr DWORD SUPPL_TYPE_UNKNOWN = 0;
  static constexpr DWORD SUPPL_TYPE_BTE = 1;
  static constexpr DWORD SUPPL_TYPE_TA = 2;

  static DWORD uParseSupplTypeEnum(const CXmlNode& content, const CFileHead* head);
  const std::wstring& rsTag(DWORD entry) const;
  void ReadEntities(const CXmlDocument& doc);
  void ReadDate(const CXmlNode& validity, DWORD entry, DWORD& field) const;
  void ReadAttachments(const CXmlNode& content);
  void CheckRefDMs();
  void CheckRefTOCs();
  void CheckAttachments();

  const CFileHead* mpCFileHead;
  std::wstring msModelic;
  std::wstring msType;
  std::wstring msTitle;
  DWORD muDateReleased = 0;
  DWORD muDatePublished = 0;
  DWORD muDateSuspended = 0;
  DWORD muSupplType = SUPPL_TYPE_UNKNOWN;
  std::vector<SRefCode> mvRefDMs;
  std::vector<SRefCode> mvRefTOCs;
  std::wstring msTrigger;
  std::wstring msDescription;
  std::wstring msReference;
  std::wstring msPurpose;
  std::wstring msInstruction;
  std::map<std::wstring, SEntity> mwEntities;
  std::map<std::wstring, SRefAtt> mwAttaches;
};

// The run's wiring-data collector: so far the QOR files it is given (the
// file list owns the heads).
class CElectric {
 public:
  const CFileHead* pCGetConfig() const { return mpCConfig; }
  const CFileHead* pCGetNomenc() const { return mpCNomenc; }
  const CFileHead* pCGetDataDesc() const { return mpCDataDesc; }
  const CFileHead* pCGetDataDescDM() const { return mpCDataDescDM; }
  void SetConfig(const CFileHead* head) { mpCConfig = head; }
  void SetNomenc(const CFileHead* head) { mpCNomenc = head; }
  void SetDataDesc(const CFileHead* head) { mpCDataDesc = head; }
  void SetDataDescDM(const CFileHead* head) { mpCDataDescDM = head; }

 private:
  const CFileHead* mpCConfig = nullptr;
  const CFileHead* mpCNomenc = nullptr;
  const CFileHead* mpCDataDesc = nullptr;
  const CFileHead* mpCDataDescDM = nullptr;
};

class CPubDataSet {
 public:
  CPubDataSet() = default;
  CPubDataSet(const CPubDataSet&) = delete;
  CPubDataSet& operator=(const CPubDataSet&) = delete;

  // A supplement made from the head, appended to the supplements.
  void AddSuppl(CFileHead* head) { mvSuppls.push_back(std::make_unique<CSuppl>(head)); }
  // Appends an applicability configuration file (the file list owns it).
  void AddCfg(CFileHead* head) { mvCfgs.push_back(head); }
  const std::vector<std::unique_ptr<CSuppl>>& rvGetSuppls() const { return mvSuppls; }
  const std::vector<CFileHead*>& rvGetCfgs() const { return mvCfgs; }
  CElectric& rCGetElectric() { return mElectric; }

  // --- Table of contents: highest security class ---
  // Keeps the higher of the class and the one kept so far.
  void CalcMaxSecClass(DWORD secClass) {
    if (secClass > muMaxSecClass) muMaxSecClass = secClass;
  }
  DWORD uGetMaxSecClass() const { return muMaxSecClass; }
  // --- end of the table-of-contents block ---

  // --- PDF files of the publication and their check ---
  // One PDF file with the items that refer to it (not owned).
  struct SPdfContext {
    std::wstring msPath;
    std::vector<CTocEntryFile*> mvTocFiles;
    std::vector<CGraph*> mvGraphs;
    std::vector<SRefAtt*> mvAttaches;
  };
  // Registers the file (full path, compared exactly) with the referrer,
  // under the lock of the running module or supplement pool; the same file
  // gets one record with every referrer.
  void AddFilePDF(const std::wstring& path, SRefAtt& attachment);
  void AddFilePDF(const std::wstring& path, CGraph& graphic);
  void AddFilePDF(const std::wstring& path, CTocEntryFile& entry);
  const std::map<std::wstring, SPdfContext>& rwGetPdfFiles() const { return mwPdfFiles; }
  // Checks every registered file with qpdf on a pool, writes the decrypted
  // copies into the work folder, marks the referrers of defective files and
  // empties the registry. Nothing without files.
  void CheckPDFs();
  static bool oCheckPdfFile(SPdfContext* record);
  // False only when the check caught an exception.
  static bool oCheckPdfFile(CMessage::CBlock& block, SPdfContext* record);
  // With ok false: TOC entries lose their exist flag, graphics and
  // attachments become defective. The referrers are forgotten.
  static void SetFilePdfDefectFlag(SPdfContext& record, bool ok);
  // The qpdf program: the registry value QpdfPath, else /usr/bin/qpdf.
  static std::wstring sGetQpdfPath();
  // The pool of the PDF checks while it runs.
  static CThreadPoolBase* gmpCPool;
  // --- end of the PDF block ---

  // --- Supplements: the supplement list ---
  // Writes folder/SupplList.txt with the rows of every supplement.
  void WriteCsvFileSuppl(const std::wstring& folder) const;
  // --- end of the supplement block ---
  // Business rules (BREX modules) of the run.
  // Unless a BREX of the head's DMC is known: makes a CBrex for the head (not
  // owned; it must outlive the data set), parses it and keeps it by DM key
  // and by file name.
  void AddBrex(const CFileHead* head);
  // Evaluates the cascade of every BREX that no other references, in list
  // order, then merges the rules of every BREX.
  void LinkBrexes();
  // The BREX of the DM key, trying the key's fallbacks; null when none.
  CBrex* pCFindBrexByDMCNotConst(const std::wstring& key);
  const CBrex* pCFindBrexByFile(const std::wstring& file) const;
  const std::vector<std::unique_ptr<CBrex>>& rvGetBrexes() const { return mvBrexes; }

 private:
  std::vector<std::unique_ptr<CBrex>> mvBrexes;
  std::map<std::wstring, CBrex*> mwBrexByDMKey;
  std::map<std::wstring, CBrex*> mwBrexByFile;

  std::vector<std::unique_ptr<CSuppl>> mvSuppls;
  std::vector<CFileHead*> mvCfgs;
  CElectric mElectric;
  DWORD muMaxSecClass = 0;
  void AddFilePDF(const std::wstring& path, CTocEntryFile* entry, CGraph* graphic, SRefAtt* attachment);
  std::map<std::wstring, SPdfContext> mwPdfFiles;
};
