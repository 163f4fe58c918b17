// The input file list of a run: the analysed file heads and the lookup maps
// over them (file name, publication code, DMC and language, lookup key) with
// the BREX modules the publication uses. The list owns its heads; it is
// neither copied nor moved. After Analyse it is read-only, and the finds may
// be called from several threads. The list reads the settings of the run it
// serves (none outside a run), and so do its heads.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "input/file_head.h"

class CPubSettings;
class CTocEntryDM;

class CFileList {
 public:
  // The settings outlive the list.
  explicit CFileList(const CPubSettings* settings = nullptr) : mpSettings(settings) {}
  ~CFileList();
  CFileList(const CFileList&) = delete;
  CFileList& operator=(const CFileList&) = delete;
  CFileList(CFileList&&) = delete;
  CFileList& operator=(CFileList&&) = delete;

  // The run's settings for the heads added from now on and the analysis.
  void SetSettings(const CPubSettings* settings) { mpSettings = settings; }
  // Appends a head of the file, not yet analysed.
  void AddFileHead(const std::wstring& path);
  // True for an input file: extension "xml" in any case, a name not
  // starting with "ICN-" and not DDS_LOAD_BATCH or Load_IO_Batch (any case).
  static bool oCollectableFile(const std::wstring& name, const std::wstring& ext);
  // Appends every collectable ".xml" file of the folder (and of the folders
  // below it with bSubFolder).
  void FillList(const std::wstring& folder, bool bSubFolder);
  // FillList without subfolders, then Analyse in parallel handing nothing on.
  void Fill(const std::wstring& folder);
  // Analyses every head on the worker pool (in parallel up to the cores of
  // the settings; with bFileBlocks each file's messages as one block), then
  // fills the maps and the BREX files on the calling thread, handing each
  // supplement, applicability file and (with a QOR profile) QOR file on to
  // handOn (may be empty) in list order as it comes. Throws the pool's first
  // failure before any map is filled; 36494 / 36392 for a data module
  // without or with an unsupported schema.
  void Analyse(const std::function<void(CFileHead& head)>& handOn, bool bParallel, bool bFileBlocks = false);
  // Deletes the heads and empties every container; the schema range stays.
  void Clear();
  void ClearFile2FH() { mwFile2FH.clear(); }

  const CFileHead* pCFindByDMC(const std::wstring& key) const;
  const CFileHead* pCFindFile(const std::wstring& file) const;
  CFileHead* pCFindFileNotConst(const std::wstring& file);
  const std::vector<CFileHead*>* pCFindPMC(const std::wstring& code) const;
  // The input file of a TOC module entry by the lookup key it keeps; null
  // for a null entry, an empty key or when nothing is found.
  const CFileHead* pCFindByTocEntry(const CTocEntryDM* entry) const;
  CFileHead* pCFindByTocEntryNotConst(const CTocEntryDM* entry);

  const std::vector<CFileHead*>& rvGetFiles() const { return mvFiles; }
  const std::vector<const CFileHead*>& rvGetBREXFiles() const { return mvBREXFiles; }
  std::map<std::wstring, CFileHead*>& rwGetDMLang2FHNotConst() { return mwDMLang2FH; }
  const std::map<std::wstring, CFileHead*>& rwGetDMLang2FH() const { return mwDMLang2FH; }
  const std::map<std::wstring, std::vector<CFileHead*>>& rwGetPM2File() const { return mwPM2File; }
  std::map<std::wstring, std::vector<CFileHead*>>& rwGetPM2FileNotConst() { return mwPM2File; }
  unsigned long uGetSchemaVersMin() const { return muSchemaVersMin; }
  unsigned long uGetSchemaVersMax() const { return muSchemaVersMax; }

 private:
  // Takes the BREX module of the DMC from the system BREX files (once), with
  // the chain of BREX modules it references.
  void FillBrex(std::map<std::wstring, std::pair<CFileHead*, bool>>& systemBrex, const std::wstring& dmc);
  void CheckModelFile(const CFileHead& head) const;

  const CPubSettings* mpSettings = nullptr;
  std::vector<CFileHead*> mvFiles;
  std::map<std::wstring, CFileHead*> mwFile2FH;
  std::map<std::wstring, std::vector<CFileHead*>> mwPM2File;
  std::map<std::wstring, CFileHead*> mwDMLang2FH;
  std::map<std::wstring, CFileHead*> mwDMKey2FH;
  std::vector<const CFileHead*> mvBREXFiles;
  std::uint32_t muSchemaVersMin = 99;
  std::uint32_t muSchemaVersMax = 0;
};
