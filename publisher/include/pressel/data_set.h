// The set of all items of a run. The data-set issue builds it out; so far it
// holds what the input file list hands over: supplements, applicability
// configuration files and the wiring-data collector's import files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"
#include "pressel/brex.h"

class CFileHead;
class CTocEntryFile;

// One documentation supplement of the run, made from its file head; its
// reading comes with the supplement issue.
class CSuppl {
 public:
  explicit CSuppl(const CFileHead* head) : mpCFileHead(head) {}
  const CFileHead* pCGetFileHead() const { return mpCFileHead; }

 private:
  const CFileHead* mpCFileHead;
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

  // --- Table of contents: highest security class, PDF files the TOC names ---
  // One PDF file of the publication with the TOC entries that name it.
  struct SPdfContext {
    std::wstring msPath;
    std::vector<CTocEntryFile*> mvTocFiles;  // not owned
  };
  // Keeps the higher of the class and the one kept so far.
  void CalcMaxSecClass(DWORD secClass) {
    if (secClass > muMaxSecClass) muMaxSecClass = secClass;
  }
  DWORD uGetMaxSecClass() const { return muMaxSecClass; }
  // Registers the PDF file (full path, compared exactly) with the entry that
  // names it; the same file gets one record with every referrer.
  void AddFilePDF(const std::wstring& path, CTocEntryFile& entry) {
    SPdfContext& record = mwPdfFiles[path];
    record.msPath = path;
    record.mvTocFiles.push_back(&entry);
  }
  const std::map<std::wstring, SPdfContext>& rwGetPdfFiles() const { return mwPdfFiles; }
  // --- end of the table-of-contents block ---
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
  std::map<std::wstring, SPdfContext> mwPdfFiles;
};
