// One documentation supplement of the run with its attachments: read,
// checked, written and stored in the publication database by the supplement
// phases of the data set.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "helpers/file_hashes.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "win/types.h"

class CDBCoreW;
class CDBTabs;
class CFileHead;
class CPubMainBase;
class CThreadPoolBase;
class CTocEntryTOC;
class CXmlDocument;
class CXmlNode;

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
  // A supplement of the run's data set (the run outlives it); without a run,
  // the neutral answers of an engine without one.
  explicit CSuppl(const CFileHead* head, CPubMainBase* run = nullptr) : mpCFileHead(head), mpRun(run) {}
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

  // --- Supplements in the publication database ---
  // Writes the supplement's file, supplement, act link and attachment rows;
  // nothing in a run other than a supplement run when no reference is
  // resolved. version is the release version whose status rows a supplement
  // run searches for the unresolved references (decimal text).
  void Persist(CDBCoreW* db, const std::wstring& version, CDBTabs& tabs,
               const std::map<std::wstring, CTocEntryTOC*>& tocMap, const std::wstring& inModule,
               TFileHashPair& hashes) const;
  // --- end of the database block ---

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
  CPubMainBase* mpRun;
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
