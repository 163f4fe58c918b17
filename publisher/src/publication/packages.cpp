// The publication packages: full and delta zips with their deletion list.
#include <cmath>
#include <cstdio>

#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "packrat/zipper.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "publication/pub_fs.h"
#include "publication/publication.h"
#include "publication/toc_main.h"
#include "run/run_log.h"
#include "settings/secrets.h"
#include "tabulo/db_core_aw.h"

using pressel::sJoinPath;
namespace pubfs = pressel::pubfs;

namespace {
// Print editions from this size on stay out of a package.
constexpr std::uint64_t kMaxPrintEdition = 0xFFFFF001ull;

std::string sPackageDecimal(std::uint64_t value) { return std::to_string(value); }

// Gives just the first part of the name; FillPackageInfo appends the version number and ".zip".
// Project name ABC with language EN becomes "ABC_EN_Full_" here and "ABC_EN_Full_4.zip" there for
// version 4.
std::wstring sPackageFileName(const CPubMainBase& run, bool full) {
  return run.rsGetProjName() + L"_" + run.rsGetProjLang() + (full ? L"_Full_" : L"_Delta_");
}

// The deletion list of a delta package: files of the old version that the
// new one does not have, without their state-folder part.
void AddDeletionList(SPubOutput& out, CZipper& zip, const std::wstring& work, const std::string& password) {
  // Without the hashes of the old version there is nothing to compare with, so the delta goes out
  // without a list.
  if (out.pOldFileHashes == nullptr) return;
  const std::wstring path = sJoinPath(work, L"DeleteFiles.txt");
  std::FILE* file = std::fopen(pubfs::sSysPath(path).c_str(), "wb");
  if (file == nullptr) return;  // skipped without a message
  bool written = false;
  for (const auto& [key, hash] : *out.pOldFileHashes) {
    // A file that exists in both versions is left out even when its hash changed, since the
    // package then carries its new content. Without new hashes, all old keys are listed.
    if (out.pNewFileHashes != nullptr && out.pNewFileHashes->count(key) != 0) continue;
    // The cut is at the first backslash: "Release\XML\a.xml" becomes the line "XML\a.xml", and a
    // key without a backslash is written whole.
    std::size_t slash = key.find(L'\\');
    std::string line = sToString(slash == std::wstring::npos ? key : key.substr(slash + 1)) + "\r\n";
    // The write stands left of the "or" so that it runs for each line; the other way round, the
    // first success would stop further lines from being written. The flag stays false when no line
    // was written, and then no list is added.
    written = std::fwrite(line.data(), 1, line.size(), file) == line.size() || written;
  }
  // Closing flushes the buffered lines, so it has to come before the zip reads the file.
  std::fclose(file);
  if (written) AddFileToPackage(zip, path, password);
}

// The print edition of the work folder; empty when there is none.
std::wstring sPrintEdition(const std::wstring& work) {
  std::vector<std::wstring> found;
  FileFind(sJoinPath(sJoinPath(work, L"PDF"), L"Pub_*.pdf"), found, true);
  return found.empty() ? std::wstring() : found.front();
}

// Passes the path of the one edition as the search pattern of AddFilesToPackage, which also leaves
// it out of a delta when it is unchanged. The limit itself is already too large: 4294963200 bytes
// go in, 4294963201 bytes give the Major message and the package is built without the edition.
void AddPrintEdition(SPubOutput& out, CZipper& zip, bool draft, const std::wstring& work, const std::wstring& edition,
                     bool full, const std::string& password) {
  if (edition.empty()) return;
  if (qGetFileSize(edition) < kMaxPrintEdition)
    AddFilesToPackage(out, zip, draft, work, edition, full, password);
  else
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kPrintEditionPDFNotIntegrated, std::wstring(full ? L"Full" : L"Delta"));
}

// The print edition is mostly the largest entry and comes late: its
// compression starts first, beside the entries before it.
void CompressPrintEditionEarly(SPubOutput& out, CZipper& zip, bool draft, const std::wstring& work,
                               const std::wstring& edition, bool full, const std::string& password) {
  // These two checks repeat the conditions under which AddPrintEdition later adds the edition.
  // Keep them in step, or compression starts for a file that is then not added.
  if (edition.empty() || qGetFileSize(edition) >= kMaxPrintEdition) return;
  if (!full && IsUnchangedFile(out, draft, work, edition)) return;
  // The path has the same slashes and the password is the same as in the later AddProtectedFile
  // call for this file.
  zip.CompressEarly(sToString(pubfs::sSlashes(edition)).c_str(), password.c_str());
}

void OpenPackageZip(CZipper& zip, const std::wstring& path, bool append) {
  if (!zip.OpenZip(pubfs::sSlashes(path).c_str(), nullptr, append)) rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, path);
}

// Needs sSize to be filled, so it runs after the archive's size was taken. The attribute name
// completes the column name: "sizeDelta" with size 12 gives "SET PacketsizeDelta = 12".
void UpdatePackageSize(const SPubDbState& db, const SPackageInfo& info) {
  if (db.pConnection == nullptr) return;
  // Only numbers of our own go into the statement.
  const std::string sql =
      "UPDATE PubVersion SET Packet" + info.sSizeAttr + " = " + info.sSize + " WHERE ID_PubVersion = " + info.sVersId;
  try {
    db.pConnection->Execute(sql);
  } catch (...) {
    // The connection reported its error; a failed size update leaves the run going.
  }
}
}  // namespace

// Whole-number division plus one, so the result is at least 1: 0 and 1048575 bytes give "1",
// 1048576 bytes give "2". A built package therefore does not get size 0, which
// SPubDbState::oLastHasPackages takes as having no package.
std::string sPackageSizeMiB(std::uint64_t bytes) { return sPackageDecimal(bytes / 1048576u + 1u); }

// Returns the failure without a message because the callers word it differently: AddFileToPackage
// names the path, AddListToPackage the list entry.
bool AddProtectedFile(CZipper& zip, const std::wstring& path, const std::string& password) {
  return zip.AddFileToZip(pubfs::sSlashes(path).c_str(), false, password.c_str());
}

void AddFileToPackage(CZipper& zip, const std::wstring& path, const std::string& password) {
  if (AddProtectedFile(zip, path, password)) return;
  // The error text is fetched before the sizes are read for the message, as those calls could
  // replace the last error.
  std::wstring reason = sGetLastErrorTextW();
  rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kFileCouldNotAddedZIP, path, std::to_wstring(zip.uGetUncompressedSize()),
                       std::to_wstring(iGetFileSize(path)), reason);
}

// Compares by hash under the key that the maps use: state folder, backslash, path below the work
// folder. For a release, XML/a.xml in the work folder is looked up as "Release\XML\a.xml". A file
// that the old hashes do not know counts as changed and goes into the delta.
bool IsUnchangedFile(const SPubOutput& out, bool draft, const std::wstring& work, const std::wstring& path) {
  const std::wstring key =
      sGetDraftReleaseDir(draft, false) + L"\\" + pubfs::sBackslashes(sRemoveBaseFromPath(work, pubfs::sSlashes(path)));
  if (out.pOldFileHashes == nullptr) return false;
  auto old = out.pOldFileHashes->find(key);
  if (old == out.pOldFileHashes->end()) return false;
  // With no new hashes at all, being known to the old version is enough to count as unchanged.
  if (out.pNewFileHashes == nullptr) return true;
  auto now = out.pNewFileHashes->find(key);
  // A key that only the old version has also counts as unchanged: the file is not packed, and
  // AddDeletionList names it instead.
  return now == out.pNewFileHashes->end() || now->second == old->second;
}

namespace {
// Where an entry of a list is added from: the file it is copied from (or
// added as it is) and its place in the work folder.
struct SListEntryPaths {
  std::wstring sSource;
  std::wstring sTarget;
};
// A complete path keeps just its file name at the destination, while a relative entry keeps its
// subfolders: "/in/a.png" goes to destination/a.png, "sub/a.png" to destination/sub/a.png. For a
// relative entry without a copy source, source and target are the same file, which must already
// lie there.
SListEntryPaths ListEntryPaths(const std::wstring& entry, const std::wstring& copySource,
                               const std::wstring& destination) {
  if (pubfs::oIsCompletePath(entry)) return {entry, sJoinPath(destination, pubfs::sFileNameOf(entry))};
  return {sJoinPath(copySource.empty() ? destination : copySource, entry), sJoinPath(destination, entry)};
}
}  // namespace

void AddListToPackage(SPubOutput& out, CZipper& zip, bool draft, const std::wstring& work,
                      const std::vector<std::wstring>& list, const std::wstring& copySource,
                      const std::wstring& destination, bool full, bool createSubfolders, bool forceCopy,
                      std::set<std::wstring>& stored, const std::string& password) {
  for (const std::wstring& entry : list) {
    const auto [source, target] = ListEntryPaths(entry, copySource, destination);
    // The test uses the place in the work folder, not the source, because the hash keys are built
    // from paths below the work folder. It comes before the copy, so unchanged files cost no
    // copying.
    if (!full && IsUnchangedFile(out, draft, work, target)) continue;
    // Slashes and case are evened out first, so "Images\A.PNG" and "images/a.png" are one entry.
    // The name is entered before the file is copied and added, so a later list does not try the
    // same target again.
    if (!stored.insert(sToLower(pubfs::sSlashes(target))).second) continue;
    // The subfolder of the entry has to exist before the copy below can write into it.
    if (createSubfolders) {
      std::wstring folder;
      SplitPath(entry, &folder);
      if (!folder.empty()) CreatePathLogged(sJoinPath(destination, folder));
    }
    // Files with a copy source are brought into the work folder first, since the zip takes the
    // target. The force flag covers complete paths that come without a source folder, such as the
    // Brex files.
    if ((forceCopy || !copySource.empty()) && !pubfs::oCopyFileOver(source, target)) {
      std::wstring reason = sGetLastErrorTextW();
      rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotCopied39106, source, target, reason);
    }
    if (!AddProtectedFile(zip, target, password)) {
      std::wstring reason = sGetLastErrorTextW();
      rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kFileCouldNotAddedZIP, entry, std::to_wstring(zip.uGetUncompressedSize()),
                           std::to_wstring(iGetFileSize(target)), reason);
    }
  }
}

// Works from what is on disk, not from the run's lists, and does not consult the stored set of
// AddListToPackage. A pattern may therefore not match files that a list has already added, or they
// are added a second time.
void AddFilesToPackage(SPubOutput& out, CZipper& zip, bool draft, const std::wstring& work,
                       const std::wstring& pattern, bool all, const std::string& password) {
  std::vector<std::wstring> files;
  FileFind(pattern, files, true);
  for (const std::wstring& file : files)
    if (all || !IsUnchangedFile(out, draft, work, file)) AddFileToPackage(zip, file, password);
}

// Repeats the list order and the duplicate check of BuildPackage without touching the zip; a
// change to the order there has to be made here too. Graphics are left out because BuildPackage
// copies them in from the input folder.
std::vector<std::wstring> vsFullPackageFilesInWork(const SPubOutput& out, const std::wstring& work) {
  const std::wstring xml = sJoinPath(work, L"XML");
  const std::wstring images = sJoinPath(work, L"Images");
  std::vector<std::wstring> files;
  std::set<std::wstring> named;
  auto take = [&](const std::vector<std::wstring>& list, const std::wstring& destination) {
    for (const std::wstring& entry : list) {
      std::wstring target = ListEntryPaths(entry, L"", destination).sTarget;
      if (named.insert(sToLower(pubfs::sSlashes(target))).second) files.push_back(std::move(target));
    }
  };
  take(out.vsModules, xml);
  for (const auto* list : {&out.vsMediaFiles, &out.vsImageFiles, &out.vsPngFiles, &out.vsSvgFiles}) take(*list, images);
  return files;
}

void FillPackageInfo(CPubMainBase& run, SPackageInfo& info, const SPubDbState& db, const std::wstring& work,
                     bool full, bool suspended, bool stateOnly) {
  const CPubSettings& settings = *run.pCGetPubSets();
  const pressel::STocMainData main = pressel::GetTocMainData(run.pCGetToc());
  // The new package is numbered one above the version stored last, so the first one gets 1. File
  // name and version text both use this number.
  const DWORD version = db.uLastVersion + 1;
  info.sZipPath = sJoinPath(work, sPackageFileName(run, full) + std::to_wstring(version) + L".zip");
  info.sFolder = work;
  info.sSizeAttr = full ? "sizeFull" : "sizeDelta";
  // Stays empty until BuildPackage knows the size of the archive.
  info.sSize.clear();
  info.sAppServer = sToString(settings.rCGetIniOutput().rsGetWebServer());
  info.sDbVersion = db.sDbVersion;
  info.sNCage.clear();
  info.sEnviron = run.oIsEnvironKORLA() ? "2" : "3";
  std::string security = sPackageDecimal(run.uGetMaxSecClass());
  // Pads to two digits: 5 becomes "05", 12 stays "12". The length check also keeps the unsigned
  // subtraction from wrapping for longer numbers.
  info.sSecClass = security.size() < 2 ? std::string(2 - security.size(), '0') + security : security;
  info.sCreaType = sToString(run.sGetCreaText());
  info.sPubId = sPackageDecimal(run.uGetPubID());
  info.sVersId = sPackageDecimal(run.uGetPubVersID());
  info.uRelDate = run.uGetPaketRelDate();
  info.sRelId = sPackageDecimal(run.uGetPVRelID());
  info.sVersNum = sPackageDecimal(version);
  // Not always the number before sVersNum: after a draft it is 0.
  info.sPrevNum = std::to_string(db.iPrevVersion);
  // Drops the time of day: 45000.75 becomes 45000.
  info.uDate = static_cast<DWORD>(std::floor(dGetNowUTC()));
  // A run that changes just the state takes title, issue, material number and tech-reg code from
  // the version stored last instead of from the TOC.
  info.sTitle = stateOnly ? db.sLastTitle : main.sTitle;
  // Unlike the title, the stored model identification wins for all runs, and the TOC is the
  // fallback.
  info.sModelIdent = !db.sModelIdent.empty() ? db.sModelIdent : main.sModelIdent;
  info.sPMC = run.rsGetProjName();
  info.sLang = run.rsGetProjLang();
  info.sIssue = stateOnly ? db.sLastIssue : main.sIssue;
  info.sMaterialNo = stateOnly ? db.sLastPrintCode : main.sMaterialNo;
  info.sTechRegCode = stateOnly ? db.sLastTechRegCode : main.sTechRegCode;
  // Type 128 gives "1.9"; other types, and a run without a TOC, give "2.3".
  info.sS1000DVers = stateOnly ? L"" : (main.oExists && main.uType == 128 ? L"1.9" : L"2.3");
  info.sMandator = settings.rCGetIniTOC().rsGetMandator();
  info.oFull = full;
  info.oSuspended = suspended;
  info.uLifeCycle = run.uGetLifeCycle();
}

// Fills the package record, opens the zip, adds the files that the run's kind calls for, then the
// manifest and read-me with the measured size, and closes the archive. The name is recorded and
// the size stored after that.
void BuildPackage(CPubMainBase& run, SPubOutput& out, const SPubDbState& db, const std::wstring& work, bool full,
                  bool suspended, bool stateOnly) {
  SPackageInfo info;
  FillPackageInfo(run, info, db, work, full, suspended, stateOnly);
  const std::wstring fileName = pubfs::sFileNameOf(info.sZipPath);
  // Both names are read and one is replaced, so the delta build keeps the name that the full build
  // set before it. They are bare file names here; BuildPackages turns them into paths at the end.
  std::wstring packageFull = pressel::rsGetPackageFull(), packageDelta = pressel::rsGetPackageDelta();
  (full ? packageFull : packageDelta) = fileName;
  pressel::SetPackagePaths(packageFull, packageDelta);

  CZipper zip;
  zip.SetCompressionThreads(run.uGetUsedCores());
  OpenPackageZip(zip, info.sZipPath, false);
  const std::wstring xml = sJoinPath(work, L"XML");
  const std::wstring images = sJoinPath(work, L"Images");
  const std::wstring suppl = sJoinPath(work, L"Suppl");
  const std::wstring attaches = sJoinPath(work, L"Attaches");
  const std::wstring applic = sJoinPath(work, L"Applic");
  const std::wstring metaInf = sJoinPath(sJoinPath(work, L"META-INF"), L"*");
  const std::wstring module = run.rsGetPathInModule();
  const std::wstring moduleAttaches = sJoinPath(module, L"Attaches");
  // Shared by all lists of this one package. The full and the delta package each start with an
  // empty set, so a file can be in both.
  std::set<std::wstring> stored;
  // Read once for all the package's files.
  const std::string password = pressel::sGetPackagePassword();
  const bool draft = run.oIsCreaDRAFT();
  auto add = [&](const std::vector<std::wstring>& list, const std::wstring& source, const std::wstring& target,
                 bool subfolders, bool force) {
    AddListToPackage(out, zip, draft, work, list, source, target, full, subfolders, force, stored, password);
  };
  if (run.oIsCreaNEW()) {
    // Looked up once, so that the early compression and the later adding work on the same file.
    const std::wstring edition = sPrintEdition(work);
    CompressPrintEditionEarly(out, zip, draft, work, edition, full, password);
    add(out.vsModules, L"", xml, false, false);
    // Graphics come before the image lists: a target named in both is copied from the input
    // folder, and its later mention is skipped.
    add(out.vsGraphics, run.rsGetPathInGraphic(), images, false, run.oIsTocStructTOCLIST());
    for (const auto* list : {&out.vsMediaFiles, &out.vsImageFiles, &out.vsPngFiles, &out.vsSvgFiles})
      add(*list, L"", images, false, false);
    add(out.vsSupplFiles, L"", suppl, false, false);
    add(out.vsInAttaches, moduleAttaches, attaches, true, false);
    add(out.vsWorkAttaches, L"", attaches, false, false);
    // The entries are complete paths without a source folder, so the copy is forced and each file
    // lands in Brex under its file name.
    add(out.vsBrexFiles, L"", sJoinPath(work, L"Brex"), false, true);
    const pressel::STocMainData main = pressel::GetTocMainData(run.pCGetToc());
    if (main.oExists && main.uType != 256) add(out.vsDataPdfs, L"", xml, false, false);
    AddPrintEdition(out, zip, draft, work, edition, full, password);
    add(out.vsCfgFiles, module, applic, false, false);
    AddFilesToPackage(out, zip, draft, work, metaInf, true, password);
    // A full package replaces everything and has no list of files to delete.
    if (!full) AddDeletionList(out, zip, work, password);
  } else if (run.oIsCreaAPPLIC()) {
    add(out.vsCfgFiles, module, applic, false, false);
  } else if (run.oIsCreaSUPPL()) {
    add(out.vsSupplFiles, L"", suppl, false, false);
    add(out.vsInAttaches, moduleAttaches, attaches, true, false);
    add(out.vsWorkAttaches, L"", attaches, false, false);
    AddFilesToPackage(out, zip, draft, work, metaInf, true, password);
  } else if (run.oIsCreaSUSPEND_Part() || run.oIsCreaRESUME_Part()) {
    AddFilesToPackage(out, zip, draft, work, metaInf, true, password);
  }
  AddFilesToPackage(out, zip, draft, work, sJoinPath(sJoinPath(work, L"ISAM"), L"*"), true, password);
  // Manifest.xml and ReadMe.txt name the size of the package without them
  // and come last into the same archive.
  const std::uint64_t size = zip.uClosedSize();
  // A size of 0 is taken as a failed save; without this check it would show up as "1" in the
  // manifest.
  if (size == 0) rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, info.sZipPath);
  // Has to be set before the two calls below, which receive the record with the size in it.
  info.sSize = sPackageSizeMiB(size);
  WriteManifest(out, info, zip);
  WriteReadMe(out, info, zip);
  // The copy starts after a successful close, when the archive is complete, and just for a run
  // with an output folder.
  if (!zip.CloseZip())
    rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, info.sZipPath);
  else if (!out.sOutPath.empty())
    pressel::StartPackageCopy(info.sZipPath);  // for the log's append to its copy in the output folder
  out.vsPackages.push_back(fileName);
  UpdatePackageSize(db, info);
  CheckPubDllStop();
}

void BuildPackages(CPubMainBase& run, SPubOutput& out, const SPubDbState* db, bool foreignRePub, bool renameRelease,
                   bool stateOnly) {
  if (db == nullptr) return;
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kCreatePublicationPackages);
  // Clears both names first, because BuildPackage carries over the one it does not set; a run
  // without a delta would otherwise keep an old name.
  pressel::SetPackagePaths(std::wstring(), std::wstring());
  const std::wstring work = run.rsGetPathWork();
  if (run.oIsCreaNEW())
    for (const wchar_t* folder : {L"XML", L"Images", L"Images/PNG", L"Brex", L"Images/SVG"})
      CreatePathLogged(sJoinPath(work, folder));
  if (run.oIsCreaNEW() || run.oIsCreaAPPLIC()) CreatePathLogged(sJoinPath(work, L"Applic"));
  if (run.oIsCreaNEW() || run.oIsCreaSUPPL()) {
    CreatePathLogged(sJoinPath(work, L"Suppl"));
    CreatePathLogged(sJoinPath(work, L"Attaches"));
  }
  if (run.oIsCreaNEW()) BuildPackage(run, out, *db, work, true, renameRelease, stateOnly);
  const bool deltaKind = run.oIsEnvironKORLA() || run.oIsCreaSUSPEND() || run.oIsCreaRESUME() || run.oIsCrea_Part();
  // A delta needs a stored version that had packages to build on. A new KORLA publication thus
  // gets a full package alone for its first version, and a full and a delta package later.
  if (deltaKind && !foreignRePub && db->oHasLastVersion && db->oLastHasPackages)
    BuildPackage(run, out, *db, work, false, renameRelease, stateOnly);
  if (!out.vsPackages.empty() && !out.sOutPath.empty()) {
    // CopyPackagesToOutput makes the folder (or fails the run's version).
    const std::wstring packages = sJoinPath(out.sOutPath, L"Packages");
    // Turns the bare names into paths in the output: "ABC_EN_Full_4.zip" becomes
    // Packages/ABC_EN_Full_4.zip below the output folder. An empty name stays empty, so a package
    // that was not built gets no path.
    std::wstring full = pressel::rsGetPackageFull(), delta = pressel::rsGetPackageDelta();
    for (std::wstring* path : {&full, &delta})
      if (!path->empty()) *path = sJoinPath(packages, *path);
    pressel::SetPackagePaths(full, delta);
  }
  CheckPubDllStop();
}
