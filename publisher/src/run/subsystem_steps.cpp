/*
 * Steps of a run as free functions that forward to the run's TOC file, its database writer or the
 * data set passed in. The TOC and the writer are looked up through gpCPubMain at each call, so
 * nothing is cached here, and a step that finds neither does nothing or returns a neutral value.
 * The delete steps need no writer: they call static functions with the connections from DbPaths.
 * DbProgressForPub stores the progress record in the context, and DbClose hands it to the commit.
 */
#include "run/subsystem_steps.h"

#include <memory>
#include <set>
#include <utility>

#include "brex/brex.h"
#include "database/db_progress.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "pressel/run.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/db_publish.h"
#include "pubdb/electric.h"
#include "publication/publication.h"
#include "run/current_run.h"
#include "run/main_struct.h"
#include "run/named_steps.h"
#include "toc/toc_file.h"

namespace pressel_run_steps {
// The run's TOC file; null outside a run.
CTOCFile* pCRunToc() { return gpCPubMain != nullptr ? gpCPubMain->pCGetTocNotConst() : nullptr; }
// The run's database writer; null outside a run and in runs without one.
CDBPublish* pCRunWriter() { return gpCPubMain != nullptr ? gpCPubMain->pCGetDBPublish() : nullptr; }
// The connections of the Database settings, the Access file made absolute.
pressel::steps::SDbPaths DbPaths() {
  // Without a run or its settings the paths are returned as constructed, and the delete steps pass
  // them on like that. An empty Access template is not made absolute, since joining it to the base
  // path would make an unset entry look set.
  pressel::steps::SDbPaths paths;
  if (gpCPubMain == nullptr || gpCPubMain->pCGetPubSets() == nullptr) return paths;
  const CIniDatabase& database = gpCPubMain->pCGetPubSets()->rCGetIniDatabase();
  if (!database.rsGetMDBTmpl().empty()) paths.sAccess = gpCPubMain->rsAddBasePath(database.rsGetMDBTmpl(), ePubPathIni);
  paths.sDB2 = database.rsGetDB2Conn();
  paths.sSQL = database.rsGetSQLConn();
  return paths;
}
}  // namespace pressel_run_steps

namespace pressel::steps {
void TocReadFL() {
  if (CTOCFile* toc = pressel_run_steps::pCRunToc()) toc->ReadFL();
}
void TocRead(const std::wstring& tocFile, bool headOnly) {
  // A TOC that is not null implies that gpCPubMain is not null, so the file list can be asked for
  // without a second check.
  if (CTOCFile* toc = pressel_run_steps::pCRunToc()) toc->Read(tocFile, gpCPubMain->pCGetFileList(), headOnly);
}
// No TOC counts as no errors.
bool oTocRootHasErrors() {
  const CTOCFile* toc = pressel_run_steps::pCRunToc();
  return toc != nullptr && toc->oHasErrors();
}
std::vector<CTocEntry*> vTocBuildVector(DWORD mask) {
  std::vector<CTocEntry*> entries;
  if (const CTOCFile* toc = pressel_run_steps::pCRunToc()) toc->BuildVector(entries, mask);
  return entries;
}
std::wstring sTocEntryCode(const CTocEntry* entry) {
  // The casts also cover a null entry: dynamic_cast of null gives null, so it falls through to the
  // empty code like an entry of another type.
  if (const auto* toc = dynamic_cast<const CTocEntryTOC*>(entry)) return toc->rsGetCode();
  if (const auto* module = dynamic_cast<const CTocEntryDM*>(entry)) return module->rsGetDMCode();
  return {};
}
bool oTocEntryFlagBit0(const CTocEntry* entry) {
  // Entries that are not file entries, and null, answer false.
  const auto* file = dynamic_cast<const CTocEntryFile*>(entry);
  return file != nullptr && file->oIsFlagExist();
}
void TocCheckDmTitle() {
  if (CTOCFile* toc = pressel_run_steps::pCRunToc()) toc->CheckTocDmTitle();
}
DWORD uDataSetBrexCount(const CPubDataSet& dataSet) { return static_cast<DWORD>(dataSet.rvGetBrexes().size()); }
DWORD uDataSetSupplCount(const CPubDataSet& dataSet) { return static_cast<DWORD>(dataSet.rvGetSuppls().size()); }
DWORD uDataSetAttachmentCount(const CPubDataSet& dataSet) {
  // The set spans all supplements, so a file name attached to several counts once: one supplement
  // with a.pdf and b.pdf and another with b.pdf give 2, not 3.
  std::set<std::wstring> files;
  for (const std::unique_ptr<CSuppl>& suppl : dataSet.rvGetSuppls()) suppl->GetAttachFileList(files);
  return static_cast<DWORD>(files.size());
}
DWORD uDataSetModuleCount(const CPubDataSet& dataSet) { return static_cast<DWORD>(dataSet.rvGetMods().size()); }
DWORD uDataSetGraphicsCount(const CPubDataSet& dataSet) { return static_cast<DWORD>(dataSet.rvGetGraphs().size()); }
void DataSetCheckWiring(CPubDataSet& dataSet) {
  CElectric& electric = dataSet.rCGetElectric();
  // Splitting comes before the check, which thus works on the data after the split. Unlike the
  // other TOC steps, this one also runs without a TOC, and Check then gets null.
  electric.SplitRanges();
  electric.Check(pressel_run_steps::pCRunToc());
}
void DataSetUsePreviewGIF(CPubDataSet& dataSet, const std::wstring& folder) {
  for (CGraph* graphic : dataSet.rvGetGraphs()) graphic->UsePreviewGIF(folder);
}
void DataSetWriteMetaInf(CPubDataSet& dataSet, const std::wstring& folder,
                         const std::map<std::wstring, CTocEntryTOC*>& tocMap) {
  if (const CTOCFile* toc = pressel_run_steps::pCRunToc()) dataSet.WriteMetaInf(folder, *toc, tocMap);
}
void BrexWriteForPreview(const CPubDataSet& dataSet) {
  // The result is dropped on purpose: one file that cannot be written does not keep the others
  // from being tried.
  for (const std::unique_ptr<CBrex>& brex : dataSet.rvGetBrexes()) (void)brex->oWriteForPreview();
}
bool oDataSetCreatePDF(CPubDataSet& dataSet, SPdfEditionState& edition, DWORD releaseDate, bool draft,
                       TFileHashMap& oldHashes, TFileHashMap& newHashes) {
  // The maps are moved into the pair and back again, which spares copying them; during the call
  // the caller's two maps hold nothing to rely on.
  TFileHashPair hashes(std::move(oldHashes), std::move(newHashes));
  hashes.oDraft = draft;
  const bool created = dataSet.oCreatePDF(edition, releaseDate, hashes);
  oldHashes = std::move(hashes.first);
  newHashes = std::move(hashes.second);
  return created;
}
std::wstring sDataSetBrexLanguage(const CPubDataSet& dataSet, const std::wstring& name) {
  // A name that no BREX file matches gives an empty language.
  const CBrex* brex = dataSet.pCFindBrexByFile(name);
  return brex != nullptr ? brex->pCGetStatus()->rsGetLanguage() : std::wstring();
}
void DataSetGetValidDMs(CPubDataSet& dataSet, SPubOutput& out) {
  dataSet.GetValidDMs(out.vsModules, out.vsModuleAddFiles, out.vsBrexFiles);
}
void DataSetGetValidImgs(CPubDataSet& dataSet, SPubOutput& out) {
  dataSet.GetValidImgs(&out.vsGraphics, &out.vsPngFiles, &out.vsSvgFiles, &out.vsMediaFiles, &out.vsImageFiles);
}
void TocGetUsedDataPDFs(SPubOutput& out) {
  if (const CTOCFile* toc = pressel_run_steps::pCRunToc()) toc->GetUsedDataPDFs(out.vsDataPdfs);
}
void DataSetGetValidSuppls(CPubDataSet& dataSet, SPubOutput& out) {
  dataSet.GetValidSuppls(out.vsSupplFiles, out.vsInAttaches, out.vsWorkAttaches);
}
DWORD uDbPubID() {
  const CDBPublish* writer = pressel_run_steps::pCRunWriter();
  return writer != nullptr ? writer->uGetPubID() : 0;
}
DWORD uDbCurrentVersion() {
  const CDBPublish* writer = pressel_run_steps::pCRunWriter();
  return writer != nullptr ? writer->uGetMaxVersion() : 0;
}
std::wstring sDbServerEnvName() {
  const CDBPublish* writer = pressel_run_steps::pCRunWriter();
  // Only values from SERVERENV_PROD to SERVERENV_DEV, both included, have their name passed on;
  // this relies on the order of the enumerators.
  if (writer == nullptr || writer->eGetServerEnv() < SERVERENV_PROD || writer->eGetServerEnv() > SERVERENV_DEV)
    return std::wstring();
  return writer->sGetServerEnvName();
}
// The result says only whether there is a writer. The last argument is left as the caller passed
// it.
bool oDbInitForRun(bool foreignRePub, bool suspendAll, bool stateOnly, std::string&) {
  CDBPublish* writer = pressel_run_steps::pCRunWriter();
  if (writer == nullptr) return false;
  // The writer hands back its model identification, not the viewer's model
  // list: the caller asks the viewer for that.
  std::wstring modelic;
  writer->Init(foreignRePub, suspendAll, stateOnly, modelic);
  return true;
}
bool oDbIsReleased() {
  const CDBPublish* writer = pressel_run_steps::pCRunWriter();
  return writer != nullptr && writer->oIsVersReleased();
}
bool oDbIsSuspended() {
  const CDBPublish* writer = pressel_run_steps::pCRunWriter();
  return writer != nullptr && writer->oIsVersSuspended();
}
// Both must hold: the current version is a draft and none came before it. A draft that follows an
// earlier version answers false.
bool oDbOnlyDraft() {
  const CDBPublish* writer = pressel_run_steps::pCRunWriter();
  return writer != nullptr && writer->oIsVersDraft() && writer->oHasNoPrevVers();
}
bool oDbFillDB(SMainStruct& context, DWORD lifeCycle) {
  CDBPublish* writer = pressel_run_steps::pCRunWriter();
  // A run without a writer has nothing to fill, which counts as success, unlike in oDbInitForRun.
  if (writer == nullptr) return true;
  // The other overload wants the hashes as a pair, so the context's maps are swapped in and are
  // replaced by empty ones during the fill.
  TFileHashPair hashes;
  hashes.first.swap(context.oldFileHashes);
  hashes.second.swap(context.newFileHashes);
  // Swaps the maps back when the scope ends, also when the fill throws, so the context does not
  // lose its hashes. It must be declared after the pair: locals are destroyed in reverse order, so
  // the pair is still alive when this destructor reads it.
  struct SHashesBack {
    SMainStruct& rContext;
    TFileHashPair& rHashes;
    ~SHashesBack() {
      rContext.oldFileHashes.swap(rHashes.first);
      rContext.newFileHashes.swap(rHashes.second);
    }
  } back{context, hashes};
  return oDbFillDB(context, lifeCycle, SFillEdition{context.oPdfCreated, {}}, hashes);
}
// For callers that hold the hashes and the edition themselves; the context's own hash maps are not
// touched here.
bool oDbFillDB(SMainStruct& context, DWORD lifeCycle, const SFillEdition& edition, TFileHashPair& hashes) {
  CDBPublish* writer = pressel_run_steps::pCRunWriter();
  if (writer == nullptr) return true;
  return writer->oFillDB(context.tocMap, edition, hashes, context.oForeignRePub, lifeCycle, context.oRenameRelease,
                         context.output.vsBrexFiles);
}
void DbPostFill() {
  if (CDBPublish* writer = pressel_run_steps::pCRunWriter()) writer->CloseAll();
}
void DbReleaseFill() {
  if (CDBPublish* writer = pressel_run_steps::pCRunWriter()) writer->ReleaseFillState();
}
void DbStartCompactionAhead() {
  if (CDBPublish* writer = pressel_run_steps::pCRunWriter()) writer->StartCompactionAhead();
}
void DbClose(SMainStruct& context) {
  // Passes on whatever record the context holds at that moment, so DbProgressForPub has to come
  // first for its record to be used.
  if (CDBPublish* writer = pressel_run_steps::pCRunWriter()) writer->CommitAll(context.pDBProgress);
}
void DbDiscard() {
  if (CDBPublish* writer = pressel_run_steps::pCRunWriter()) writer->DisconnectAll();
}
bool oDbGetPackageState(SPubDbState& state) {
  CDBPublish* writer = pressel_run_steps::pCRunWriter();
  if (writer == nullptr) return false;
  // The version stored last before this run's.
  const SPubVersionRec* last = writer->pCGetPrevVersion();
  state.oHasLastVersion = last != nullptr;
  // Taken from the writer and not from the previous record, so it is set even when there is no
  // such record.
  state.uLastVersion = writer->uGetMaxVersion();
  state.oLastHasPackages = last != nullptr && last->moHasPackets;
  // A previous version in life cycle 10 is not offered as a predecessor: version 4 gives 4 in
  // another life cycle but 0 in that one, the same as no previous version. The flags and texts
  // around this line still describe it.
  state.iPrevVersion = last != nullptr && last->muLifeCycID != 10 ? static_cast<LONG>(last->muVersion) : 0;
  state.sDbVersion = sToString(writer->rsGetDBVersion());
  state.sModelIdent = writer->rsGetModelic();
  // Without a previous version these texts keep what the caller had in them.
  if (last != nullptr) {
    state.sLastTitle = last->msPubTitle;
    state.sLastIssue = last->msPVIssnoInwork;
    state.sLastPrintCode = last->msPrintCode;
    state.sLastTechRegCode = last->msTechRegCode;
  }
  state.pConnection = writer->pCGetCore();
  return true;
}
void DbProgressForPub(SMainStruct& context) {
  const CDBPublish* writer = pressel_run_steps::pCRunWriter();
  if (writer == nullptr || writer->pCGetCore() == nullptr) return;
  auto record = std::make_unique<CDBProgressForPub>(writer->pCGetCore()->rSGetConnectionData(), writer->uGetPubID());
  // A first connection shows an unreachable database now; each report opens its own.
  record->Connect();
  record->Disconnect();
  // The old record goes only after the new one has connected. If Connect throws, the unique_ptr
  // frees the new record and the context keeps its old one. The context holds the record as a raw
  // pointer, hence the release; deleting null is harmless on the first call.
  delete context.pDBProgress;
  context.pDBProgress = record.release();
}
bool oDbPreDeleteAll(std::vector<SPubDeleteEntry>& publications) {
  // The settings are read anew in each of the three delete steps, so they share no state here and
  // work in runs without a writer.
  const SDbPaths paths = pressel_run_steps::DbPaths();
  return CDBPublish::oPreDeleteAll(publications, paths.sAccess, paths.sDB2, paths.sSQL);
}
void DbDeletePublication(const std::wstring& instPath, const std::wstring& pubId) {
  const SDbPaths paths = pressel_run_steps::DbPaths();
  CDBPublish::DeletePublication(gpCPubMain, instPath, pubId, paths.sAccess, paths.sDB2, paths.sSQL);
}
void DbPostDeleteAll() {
  const SDbPaths paths = pressel_run_steps::DbPaths();
  CDBPublish::PostDeleteAll(paths.sAccess, paths.sDB2, paths.sSQL);
}
// Works on the file it is given, not on the Access file of the settings.
void DbCompactAccess(const std::wstring& file) {
  CompactAccessDatabase(gpCPubMain, sToString(file));
}
}  // namespace pressel::steps
