// The files of a version besides modules and TOC entries: BREX modules,
// applicability configuration files, the PDF edition and the supplements.
#include <map>
#include <string>
#include <vector>

#include "brex/brex.h"
#include "database/pubdb_rows.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/creation.h"
#include "pressel/run_query.h"
#include "pubdb/db_publish.h"

namespace pressel_pubdb_version_files {
// PubFile types of the files of a version.
constexpr DWORD kBrexFile = 2, kPdfFile = 9, kApplicAcc = 14, kApplicVuv = 15;

// Stores one file row and returns its ID, which PersistBrexFiles needs to tie the file to an act;
// the other callers ignore it. The full path serves only the hash, while the row itself takes
// folder, name and extension.
DWORD uPersistFile(CDBTabs& t, DWORD type, const std::wstring& fullPath, const std::wstring& folder,
                   const std::wstring& name, const std::wstring& ext, TFileHashPair& hashes) {
  CDBFile file(type, folder, name, ext, std::wstring(), sGetFileHashMD5(fullPath, folder, name, ext, hashes),
               hashes.first, nullptr);
  t.mCPubFile.Persist(file);
  return file.uGetID();
}
}  // namespace pressel_pubdb_version_files

// The rows build on each other: file and title come first, then the act that refers to the title,
// then the frame and status rows that need the act and file IDs.
void CDBPublish::PersistBrexFiles(const std::vector<std::wstring>& files, TFileHashPair& hashes,
                                  CFileHashAhead* ahead) {
  using namespace pressel_pubdb_version_files;
  CDBTabs& t = *mpCTabs;
  const std::wstring folder = sGetDraftReleaseDir(mpRun != nullptr && mpRun->oIsCreaDRAFT(), true) + L"Brex";
  for (const std::wstring& path : files) {
    std::wstring name, ext;
    SplitPath(path, nullptr, &name, &ext);
    const CPubDataSet* dataSet = pCRunDataSet();
    // The lookup uses the name and extension without the folder. A file that is not found, or has
    // no file head, is logged and skipped before any row is written, so no partial set of rows
    // remains.
    const CBrex* brex = dataSet != nullptr ? dataSet->pCFindBrexByFile(name + L"." + ext) : nullptr;
    if (brex == nullptr || brex->pGetFileHead() == nullptr) {
      CPubMainBase::gmVXInternalLog.WritePubLine(path, L"BREX file not in the data set, not recorded");
      continue;
    }
    // This helper is optional and gets the shared hash pair before uPersistFile uses it for the
    // same file.
    if (ahead != nullptr) ahead->Take(path, folder, name, ext, hashes);
    const DWORD fileId = uPersistFile(t, kBrexFile, path, folder, name, ext, hashes);
    CDBTitleMod title;
    title.msTxt = brex->rsGetTechname() + L" - " + brex->rsGetInfoname();
    t.mCTitleMod.Persist(title);
    CDBAct act;
    act.muTitleTocID = muTitleTocID;
    act.muTitleChapID = 1;
    act.muTitleModID = title.uGetID();
    act.muTitleSubType = 1;
    act.muCntxt = 1;
    act.muActType = 1;
    t.mCAct.Persist(act);
    CDBAct2File frame;
    frame.muActID = act.uGetID();
    frame.muFrameID = 4;
    frame.muPubFileID = fileId;
    t.mCAct2File.Persist(frame);
    // Reads the file head without a further test, relying on the check at the top of the loop.
    CMod::uPersistDMStatusStatic(t.mCStatusInfo, t.mCStatusInfoEx, fileId, act.uGetID(), 1, 1,
                                 static_cast<CTag::eRelPath>(65), *brex->pGetFileHead(), *brex->pCGetStatus(), 0);
  }
}

void CDBPublish::PersistConfigFiles(const CPubDataSet& dataSet, TFileHashPair& hashes) {
  using namespace pressel_pubdb_version_files;
  const std::wstring folder = sGetDraftReleaseDir(mpRun != nullptr && mpRun->oIsCreaDRAFT(), true) + L"Applic";
  for (const CFileHead* head : dataSet.rvGetCfgs()) {
    if (head == nullptr || !head->oIsUsed()) continue;
    // Type 0 means "not a configuration file to record": a used head of another type than the two
    // below is passed over.
    DWORD type = 0;
    if (head->eGetType() == CFileHead::FT_APPLIC_ACC)
      type = kApplicAcc;
    else if (head->eGetType() == CFileHead::FT_APPLIC_KAC)
      type = kApplicVuv;
    if (type == 0) continue;
    std::wstring name, ext;
    SplitPath(head->rsGetFileComplete(), nullptr, &name, &ext);
    uPersistFile(*mpCTabs, type, head->rsGetFileComplete(), folder, name, ext, hashes);
  }
}

// The file row is all that is written; no act or frame refers to it here.
void CDBPublish::PersistPdfFile(const std::wstring& path, const std::wstring& folder, const std::wstring& name,
                                const std::wstring& ext, TFileHashPair& hashes) {
  pressel_pubdb_version_files::uPersistFile(*mpCTabs, pressel_pubdb_version_files::kPdfFile, path, folder, name,
                                            ext, hashes);
}

void CDBPublish::PersistSuppls(const CPubDataSet& dataSet, std::map<std::wstring, CTocEntryTOC*>& tocs,
                               TFileHashPair& hashes) {
  CPubMainBase* run = mpRun;
  std::wstring version;
  // The version stays empty unless this is a supplement run with a previous version, so
  // ReadLatestVersions must have set mpCPrevVersion by then. The value is its PVRelID and not its
  // version number.
  if (run != nullptr && run->oIsCreaSUPPL() && mpCPrevVersion) version = sGetStrW(mpCPrevVersion->muPVRelID);
  const std::wstring inModule = run != nullptr ? run->rsGetPathInModule() : std::wstring();
  // Each supplement writes its own rows; they share the TOC map and the hash pair.
  for (const std::unique_ptr<CSuppl>& suppl : dataSet.rvGetSuppls())
    suppl->Persist(mpCCore, version, *mpCTabs, tocs, inModule, hashes);
}
