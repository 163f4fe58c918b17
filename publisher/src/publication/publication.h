// The output of a publication: the output folder with its state folders
// ("Release", "Draft", "Suspend"), the staged folder and its activation, the
// zip packages with Manifest.xml, ReadMe.txt and DeleteFiles.txt, and the
// input store for re-publication.
//
// Every operation runs on the publishing thread and is handed what it reads
// of its run: the run's answers for its kind, settings and folders, or the
// part it needs of them. Critical messages end the
// run through the hub (CVXAbort). List entries name paths below their
// source folder with "\" or "/"; an entry that starts with "/" is a complete
// path. Delta keys and DeleteFiles.txt lines keep "\" byte for byte.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "helpers/file_hashes.h"
#include "win/types.h"

class CZipper;
class CDBCoreW;
class CPubMainBase;

// The output state of one run.
struct SPubOutput {
  std::string sModelXml;                       // "<ivModel><model..." or empty
  const TFileHashMap* pOldFileHashes = nullptr;  // file key -> MD5 of the version stored last
  const TFileHashMap* pNewFileHashes = nullptr;  // file key -> MD5 of the new version
  std::wstring sOutPath;                       // output folder of the publication; empty: no output
  std::wstring sStateDir;                      // state folder found at the start: Draft, Release, Suspend or ""
  std::vector<std::wstring> vsModules;         // below work XML
  std::vector<std::wstring> vsModuleAddFiles;  // below work XML
  std::vector<std::wstring> vsDataPdfs;        // below work XML
  std::vector<std::wstring> vsBrexFiles;       // complete paths
  std::vector<std::wstring> vsCfgFiles;        // below the input module folder
  std::vector<std::wstring> vsGraphics;        // below the input graphics folder (complete for TOC lists)
  std::vector<std::wstring> vsPngFiles;        // below work Images
  std::vector<std::wstring> vsSvgFiles;        // below work Images
  std::vector<std::wstring> vsMediaFiles;      // below work Images
  std::vector<std::wstring> vsImageFiles;      // below work Images
  std::vector<std::wstring> vsSupplFiles;      // below work Suppl
  std::vector<std::wstring> vsInAttaches;      // below input module Attaches
  std::vector<std::wstring> vsWorkAttaches;    // below work Attaches
  std::vector<std::wstring> vsPackages;        // file names of the packages built, in order
};

namespace pressel {
// ----- Folder renames of the activation ------------------------------------

// Renames a folder; true when it worked.
using PFN_RenameFolder = bool (*)(const std::wstring& from, const std::wstring& to);
// Waits the milliseconds between two rename attempts.
using PFN_ActivationWait = void (*)(DWORD milliseconds);
// Replaces the pair (null restores the system's rename and sleep).
void SetFolderRenameFunctions(PFN_RenameFolder rename, PFN_ActivationWait wait);
}  // namespace pressel

// ----- Output folders ------------------------------------------------------

// Sets sStateDir to the state folder of sOutPath: Draft for DRAFT runs
// (draft), else Release, else Suspend, else empty.
void FindOutputState(SPubOutput& out, bool draft);
// Sets sOutPath and sStateDir; writes the additions list for suspend, resume
// and part runs. A SUPPLEMENT or APPLIC run without a state folder ends with
// critical 36171.
void InitOutputFolders(CPubMainBase& run, SPubOutput& out);
// Copies the run's valid files into the staged state folder (IETD previews:
// into the emptied output folder). Nothing without an output folder.
void ProvidePublicationData(CPubMainBase& run, SPubOutput& out, bool withPdf);
// Swaps the staged state folder into place. A locked state folder gives
// 36134 after every 10 failed renames and, after 60, the staged folder is
// deleted and critical 36505 written; a failed second rename puts the old
// state folder back and also ends with 36505.
void ActivateOutputFolder(CPubMainBase& run, SPubOutput& out);
// Release -> Suspend (suspend) or Suspend -> Release; failures are silent.
void RenameStateFolder(SPubOutput& out, bool suspend);
// Deletes the "Pub_*.pdf" files of the state folder's PDF folder.
void DeletePartPdfs(SPubOutput& out);
// Deletes the folder set aside by the activation and, for new KORLA
// publications, the Draft and Additions folders.
void RemoveUnusedData(CPubMainBase& run, SPubOutput& out);
// Copies the packages of the work folder into the output's "Packages";
// false at the first one that failed (Major 39106), also when the folder
// cannot be made, and then none of this run's packages is left there.
bool CopyPackagesToOutput(SPubOutput& out, const std::wstring& work);
// Deletes the staged folder that ProvidePublicationData filled (of the Draft
// folder for a DRAFT run).
void DiscardStagedFolder(SPubOutput& out, bool draft);
// Creates a missing additions folder with its AdditionsList.js.
void WriteAdditionsList(const std::wstring& folder);

// ----- Copy operations -----------------------------------------------------

// Copies the entries from source to target, overwriting. Progress (39035,
// "n/total") when total is not empty. False after the first failed copy,
// reported as 39106 of the given type.
bool CopyFileList(const std::wstring& source, const std::vector<std::wstring>& entries, const std::wstring& target,
                  std::uint64_t& counter, const std::wstring& total, bool createSubfolders, bool completePaths,
                  DWORD messageType);
// Copies the files of source matching the pattern; failures are reported and skipped.
void CopyFilePattern(const std::wstring& source, const std::wstring& pattern, const std::wstring& target,
                     DWORD messageType);
void CopyOneFile(const std::wstring& source, const std::wstring& name, const std::wstring& target, DWORD messageType);
// Copies the tree of source below target (links are not followed).
void CopyFolderTree(const std::wstring& source, const std::wstring& target, DWORD messageType);

// ----- Packages ------------------------------------------------------------

// Puts the publication id and the version id into the status values of the
// MainTOC.xml at the path (written before the database gave them); nothing
// when the file is missing or holds neither value.
void StampMainTocIds(const std::wstring& path, DWORD pubId, DWORD versionId);

// What the packages take of the publication database writer.
struct SPubDbState {
  bool oHasLastVersion = false;   // the writer knows the version stored last
  DWORD uLastVersion = 0;         // its number (0 without)
  bool oLastHasPackages = false;  // a stored full or delta package size other than 0
  LONG iPrevVersion = 0;          // 0 without a version or after a draft
  std::string sDbVersion;         // version text of the publication database
  std::wstring sModelIdent;       // stored model identification
  std::wstring sLastTitle;        // the version stored last: title, issue, print code, tech-reg code
  std::wstring sLastIssue;
  std::wstring sLastPrintCode;
  std::wstring sLastTechRegCode;
  CDBCoreW* pConnection = nullptr;  // for the size update; may be null
};

// One package while it is built.
struct SPackageInfo {
  std::wstring sZipPath;
  std::wstring sFolder;
  std::string sSizeAttr;  // "sizeFull" / "sizeDelta"
  std::string sSize;      // MiB: bytes / 1048576 + 1
  std::string sAppServer;
  std::string sDbVersion;
  std::string sNCage;
  std::string sEnviron;   // "2" KORLA, else "3"
  std::string sSecClass;  // two digits
  std::string sCreaType;
  std::string sPubId;
  std::string sVersId;
  DWORD uRelDate = 0;  // whole-day OLE date, 0 for none
  std::string sRelId;
  std::string sVersNum;
  std::string sPrevNum;
  DWORD uDate = 0;  // whole-day OLE date of the build (UTC)
  std::wstring sTitle;
  std::wstring sModelIdent;
  std::wstring sPMC;
  std::wstring sLang;
  std::wstring sIssue;
  std::wstring sMaterialNo;
  std::wstring sTechRegCode;
  std::wstring sS1000DVers;
  std::wstring sMandator;
  bool oFull = true;
  bool oSuspended = false;
  DWORD uLifeCycle = 0;  // the run's, named for a package that is not suspended
};

// The size text of a package: bytes / 1048576 + 1.
std::string sPackageSizeMiB(std::uint64_t bytes);
// Builds the full and delta packages the run needs and sets the run log's
// package paths (SetPackagePaths) to their copies in the output's
// "Packages" folder. Nothing without a database writer (db null).
void BuildPackages(CPubMainBase& run, SPubOutput& out, const SPubDbState* db, bool foreignRePub, bool renameRelease,
                   bool stateOnly);
// Builds one package with its manifest and read-me and records it.
void BuildPackage(CPubMainBase& run, SPubOutput& out, const SPubDbState& db, const std::wstring& work, bool full,
                  bool suspended, bool stateOnly);
// Fills the package record from the run, the database state and the TOC.
void FillPackageInfo(CPubMainBase& run, SPackageInfo& info, const SPubDbState& db, const std::wstring& work,
                     bool full, bool suspended, bool stateOnly);
// True when the file (below the work folder) need not go into a delta package
// (its key in the Draft folder for a DRAFT run).
bool IsUnchangedFile(const SPubOutput& out, bool draft, const std::wstring& work, const std::wstring& path);
// The texts of Manifest.xml and ReadMe.txt of a package.
std::string sManifestText(const SPubOutput& out, const SPackageInfo& info);
std::wstring sReadMeText(const SPackageInfo& info);
// Write the file into the package folder, add it to the open zip and delete it.
void WriteManifest(SPubOutput& out, const SPackageInfo& info, CZipper& zip);
void WriteReadMe(SPubOutput& out, const SPackageInfo& info, CZipper& zip);
// "yyyy-MM-dd" of a whole-day OLE date, "---" for 0.
std::wstring sGetReadMeDate(DWORD date);
// Adds the entries of one list (copied from copySource when not empty). A
// file in stored (targets in lower case) is not added again: a file that is
// both a graphic and a medium is one entry; added ones are entered there.
void AddListToPackage(SPubOutput& out, CZipper& zip, bool draft, const std::wstring& work,
                      const std::vector<std::wstring>& list, const std::wstring& copySource,
                      const std::wstring& destination, bool full, bool createSubfolders, bool forceCopy,
                      std::set<std::wstring>& stored, const std::string& password);
// Adds the files matching the pattern; without all, unchanged files are skipped.
void AddFilesToPackage(SPubOutput& out, CZipper& zip, bool draft, const std::wstring& work,
                       const std::wstring& pattern, bool all, const std::string& password);
// The file encrypted with the package password (pressel::sGetPackagePassword);
// a failure is reported as Critical 36152.
void AddFileToPackage(CZipper& zip, const std::wstring& path, const std::string& password);
bool AddProtectedFile(CZipper& zip, const std::wstring& path, const std::string& password);
// The files of a full package that lie in the work folder before the package
// is begun and are added as they are (not copied in): the modules and the
// images, in the order the package adds them, each once.
std::vector<std::wstring> vsFullPackageFilesInWork(const SPubOutput& out, const std::wstring& work);

// ----- Input store for re-publication -------------------------------------

// Writes the store for the run; logFolder becomes the store folder. False
// when nothing or not everything was saved; a failed copy keeps the last
// complete store.
bool SaveRePubInput(CPubMainBase& run, SPubOutput& out, std::wstring& logFolder, DWORD lifeCycle);
// Copies the input folder named by the setting (against BaseIn) into the store.
void SaveRePubFolder(CPubMainBase& run, const std::wstring& store, const std::wstring& setting);
// Empties BaseOut and, for RELEASE runs, sets renameRelease when the store's
// suspension marker came with the job.
void CheckSuspendMarker(CPubMainBase& run, bool& renameRelease);
// Deletes the store of the publication named TocCode "_" TocLang from the
// run's re-publication folder (nothing without one); a name that is no
// single folder name is refused (Major 36376).
void DeleteRePubData(const std::wstring& rePubFolder, const std::wstring& name);
