// The fill of a new version: the publication and version rows, the root
// content, act and status rows, the TOC content and appendix, supplements,
// wiring, and the final statements of the version. The applicability,
// BREX, configuration and PDF fills are named steps.
#include <ctime>

#include "fundel/numbers.h"
#include "module/wiring_mod.h"
#include "pressel/creation.h"
#include "fundel/strings.h"
#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "pubdb/db_publish.h"
#include "helpers/dm_key.h"
#include "pubdb/electric.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "pressel/messages.h"
#include "module/mod.h"
#include "pubdb/pubdb_files.h"
#include "database/pubdb_rows_items.h"
#include "pubdb/pubdb_scripts.h"
#include "database/pubdb_tables.h"
#include "persist/toc_db_props.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "dataset/pdf_edition.h"
#include "pubdb/pubdb_suppls.h"

namespace pressel_pubdb_fill {

// Counts whole days since 1899-12-30, the day zero of OLE dates; 25569 is the number of 1970-01-01
// there. A time of 172800 seconds gives 2 + 25569 = 25571. The day changes at midnight UTC, not
// local time.
DWORD uToday() { return static_cast<DWORD>(std::time(nullptr) / 86400 + 25569); }

// What the fill reads of the main TOC; empty texts without one.
struct STocTexts {
  std::wstring sLanguage, sTitle, sIssNo, sMaterialNo, sTrCode, sCode;
};
// Null when the run, its TOC file or the main entry is missing; the callers treat all three cases
// alike.
CTocEntryTOC* pMainToc(CPubMainBase* run) {
  CTOCFile* file = run ? run->pCGetTocNotConst() : nullptr;
  return file ? file->pGetMainTocEntryNotConst() : nullptr;
}
// Without a main entry the texts stay empty and the rows are still written, with blank titles and
// codes.
STocTexts TocTexts(const CTocEntryTOC* main) {
  STocTexts texts;
  if (!main) return texts;
  texts.sLanguage = main->sGetTxtLanguage();
  texts.sTitle = main->rsGetTitle();
  texts.sIssNo = main->sGetTxtIssNo();
  texts.sMaterialNo = main->rsGetTMmaterialNo();
  texts.sTrCode = main->rsGetTMtrCode();
  texts.sCode = main->rsGetCode();
  return texts;
}

// The status columns of a TOC-level entry by its kind (IO, publication
// module, own format, list); other kinds keep the row's defaults. The run's
// file list (may be null) gives the schema version of the own kinds.
void FillTocStatus(CDBStatusInfo& status, const CTocEntryTOC& toc, const CFileList* files) {
  // The kind is compared as a whole value here, so an entry must be exactly one of the four kinds,
  // unlike the mask test in FillVersion.
  const DWORD kind = static_cast<DWORD>(toc.eGetType());
  if (kind != CTocEntry::TE_IO && kind != CTocEntry::TE_PM && kind != CTocEntry::TE_ZERAN &&
      kind != CTocEntry::TE_LIST)
    return;
  // A highest schema version of 4 gives 400; without a file list it is 0.
  const DWORD ownSpec = files ? 100 * static_cast<DWORD>(files->uGetSchemaVersMax()) : 0;
  // Null for every entry that is not a publication module; the tests of pm below choose between
  // the values of the two kinds that share the first branch.
  const auto* pm = dynamic_cast<const CTocEntryPM*>(&toc);
  status.muTocActID = toc.uGetDBTocActID();
  status.mvsCodes = {sToUpper(toc.rsGetIssuer()), sToUpper(toc.rsGetNumber()),
                     pm ? sToUpper(pm->rsGetPMVolume()) : std::wstring()};
  // Issuer, number and volume take the first three places; the other seven are filled with empty
  // texts.
  status.mvsCodes.resize(10);
  status.msModelic = sToUpper(toc.rsGetModelic());
  // The first cast that succeeds decides. Publication modules are handled in this branch too, with
  // type 6 instead of 3 and their extra media columns.
  if (const auto* io = dynamic_cast<const CTocEntryIO*>(&toc)) {
    const CFileHead* head = toc.pcGetFileHead();
    status.muSpecVers = head ? uGetSpecVersNum(head->rsGetSchemaVersion()) : 0;
    status.muSITypeID = pm ? 6 : 3;
    status.SetIssue(io->rsGetIssNo(), io->rsGetInwork(), static_cast<DWORD>(io->eGetIssType()), io->uGetIssDate());
    status.SetLangCountry(sToLower(io->rsGetLanguage()), sToUpper(io->rsGetCountry()));
    status.SetSecurity(io->uGetQA(), io->rsGetSecurity(), io->rsGetRpc(), pm ? pm->rsGetOrig() : std::wstring(),
                       pm ? pm->rsGetFicSbc() : std::wstring(), io->rsGetRfu(), io->rsGetRemarks());
    if (pm) status.SetPmMedia(pm->rsGetEffect(), pm->rsGetMediaType(), pm->rsGetMediaCode(), pm->rsGetMediaLocation());
  } else if (const auto* own = dynamic_cast<const CTocEntryZERAN*>(&toc)) {
    status.muSpecVers = ownSpec;
    status.muSITypeID = 7;
    // This kind supplies no in-work number and no issue date, hence the empty text and the 0.
    status.SetIssue(own->rsGetIssNo(), std::wstring(), static_cast<DWORD>(own->eGetIssType()), 0);
    status.SetLangCountry(sToLower(own->rsGetLanguage()), std::wstring());
    status.SetSecurity(own->uGetQA(), own->rsGetSecurity(), std::wstring(), std::wstring(), std::wstring(),
                       own->rsGetRfu(), own->rsGetRemarks());
  } else if (const auto* list = dynamic_cast<const CTocEntryList*>(&toc)) {
    status.muSpecVers = ownSpec;
    status.muSITypeID = 8;
    // The issue of a list is not read from the entry: it gets the fixed issue 001, in-work 00,
    // dated with the day of the fill.
    status.SetIssue(L"001", L"00", 1, uToday());
    status.SetLangCountry(sToLower(list->rsGetLanguage()), sToUpper(list->rsGetCountry()));
    // The installation's originator code has no setting yet: empty.
    status.SetSecurity(0, L"01", std::wstring(), std::wstring(), std::wstring(), std::wstring(), L"temporary");
  }
}
}  // namespace pressel_pubdb_fill

// Has to run before each FillVersion, which uses the tables without a null check, and
// FinishVersion drops them again. The columns are defined on the core connection when there is
// one, else on the main database, and must be known before PersistStart. A second call replaces
// the tables of the first.
CDBTabs& CDBPublish::rCreateTabs() {
  mpCTabs = std::make_unique<CDBTabs>(mvpCListeners);
  mpCTabs->DefineCols(mpCCore ? *mpCCore : *mpDBMain);
  mpCTabs->PersistStart();
  mpCTabs->AddDependencies();
  return *mpCTabs;
}

// Without a TOC entry the row carries just the act, the file and the code, and the other columns
// keep their defaults.
void CDBPublish::PersistTocStatus(CDBOrmTableBaseW& table, DWORD pubFileId, DWORD actId, const std::wstring& mCode,
                                  const CTocEntryTOC* toc) {
  CDBStatusInfo status(actId, pubFileId, mCode, nullptr);
  if (toc) pressel_pubdb_fill::FillTocStatus(status, *toc, mpRun != nullptr ? mpRun->pCGetFileList() : nullptr);
  table.Persist(status);
}

// The rows are written in the order in which they need each other's ids: content group,
// publication, version, root content, title, act, and then the rows that hang on the act. An id
// can be read only after its row has been persisted. The ids kept in members are what the later
// steps and FinishVersion build on.
void CDBPublish::PersistPubAndVersion(DWORD relDate, DWORD lifeCycle) {
  using namespace pressel_pubdb_fill;
  CDBTabs& t = *mpCTabs;
  CPubMainBase* run = mpRun;
  CTocEntryTOC* main = pMainToc(run);
  const STocTexts toc = TocTexts(main);
  const DWORD langId = uGetLangDBNum(toc.sLanguage);
  // Comes first because the root content row and the servlet row both carry this group id, and
  // FillVersion starts its content stack with it.
  muContGrpID = static_cast<DWORD>(iPersistNewInx(t.mCInxContGrp));

  CDBPub pub;
  pub.msPMIssuer = msPMIssuer;
  pub.msPMNumber = msPMNumber;
  pub.msPMVolume = msPMVolume;
  pub.msLang = toc.sLanguage;
  pub.msPubInstPath = run ? run->sGetProjInstPath() : std::wstring();
  pub.muPubProgress = 100;
  pub.muLangID = langId;
  // An id below 2 means that the publication has no row yet; it is written now and its new id
  // kept. From 2 on the id is left alone.
  if (muPubID < 2) {
    t.mCPub.Persist(pub);
    muPubID = pub.uGetID();
  } else if (mpCScript) {
    // An existing publication's row only goes to the package's script.
    CDBStatements statements;
    // This table has a single listener that writes into the statement list, so persisting the row
    // yields SQL text and leaves the row in the database as it is.
    CDBOrmListenerDBW listener;
    listener.SetDB(&statements);
    std::vector<CDBOrmListenerW*> listeners{&listener};
    CDBOrmTableW table(listeners, L"Pub", L"", 0);
    CDBTabs::DefinePubCols(table);
    // Makes the recorded row carry the existing publication's id instead of a fresh one, so it
    // must be set before the row is persisted.
    table.SetNextID(muPubID);
    table.PersistStart();
    table.Persist(pub);
    // The scope object lives until the end of this block, so it is in force for all the recorded
    // statements.
    CScriptFileScope scope(mpCScript, PubIDScript);
    for (const std::wstring& statement : statements.mvsStatements) mpCScript->Execute(statement);
  }

  CDBPubVersion version;
  version.muPVDate = uToday();
  // One above the highest version so far: 3 gives 4, and a publication without versions starts at
  // 1.
  version.muVersion = muMaxVersion + 1;
  version.muVersionPrev = uGetPrevVersionID();
  version.msPVIssnoInwork = toc.sIssNo;
  version.muLifeCycID = lifeCycle;
  version.muLatest = 1;
  version.muRelDate = relDate;
  version.msDBVersion = msDBVersion;
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  if (settings) {
    const std::wstring& mandator = settings->rCGetIniTOC().rsGetMandator();
    // The mandator is stored only if it differs from both entry 0 and entry 1; otherwise the
    // column keeps its default.
    if (mandator != settings->rCGetIniTOC().rsGetMandator(0) && mandator != settings->rCGetIniTOC().rsGetMandator(1))
      version.msMandator = mandator;
  }
  version.msPubTitle = toc.sTitle;
  version.msPrintCode = toc.sMaterialNo;
  version.msTechRegCode = toc.sTrCode;
  t.mCPubVersion.Persist(version);
  // Needed by FinishVersion, whose updates address the version by this id.
  muPubVersionID = version.uGetID();

  CDBCont root;
  root.muContGrpID = muContGrpID;
  root.muSeq = 1;
  // The main act does not exist yet at this point. Act 1 is one of the fixed rows, which the
  // deletion steps spare with "ID_Act > 2".
  root.muActID = 1;
  root.muLayoutID = 8;
  root.muViewID = 4;
  root.msTxt = toc.sTitle;
  t.mCCont.Persist(root);
  if (main) main->SetDBContID(root.uGetID());

  CDBTitleToc title;
  title.msTxt = title.msPubTitle = toc.sTitle;
  title.msPrintCode = toc.sMaterialNo;
  title.msTechRegCode = toc.sTrCode;
  t.mCTitleToc.Persist(title);
  // The title has to be persisted before the act, which refers to it by this id.
  muTitleTocID = title.uGetID();

  CDBAct act;
  act.muTitleTocID = muTitleTocID;
  // Chapter title 1 and module title 1 are fixed rows too; the deletion steps remove only ids
  // above 1.
  act.muTitleChapID = 1;
  act.muTitleModID = 1;
  act.muTitleSubType = 1;
  act.muActType = 7;
  t.mCAct.Persist(act);
  muMainActID = act.uGetID();

  CDBAct2File frame;
  frame.muActID = muMainActID;
  frame.muFrameID = 4;
  // File 4, like file 2 of the status row below, lies in the range that deletion step 20 keeps
  // (ID_PubFile > 4), so these references outlive the removal of old versions.
  frame.muPubFileID = 4;
  t.mCAct2File.Persist(frame);
  // Ties the main act to the content group, the same group that holds the root row.
  CDBAct2Servlet servlet;
  servlet.muActID = muMainActID;
  servlet.muGrpID = muContGrpID;
  t.mCAct2Servlet.Persist(servlet);

  PersistTocStatus(t.mCStatusInfo, 2, muMainActID, toc.sCode, main);
  if (main) main->SetDBActID(muMainActID);
}

// Runs the whole fill on the tables made by rCreateTabs, and the order of its steps matters: the
// version rows supply the ids for the content, the content decides which modules are left for the
// appendix, and FinishVersion closes the tables. Missing run, data set or settings are tolerated,
// and the steps that need them are skipped. Between the larger steps CheckPubDllStop gives a
// chance to stop, and CallStepHook marks the end of each step by name.
void CDBPublish::FillVersion(TFileHashPair& hashes, const SFillEdition& edition, bool rePub, DWORD lifeCycle,
                             bool suspended, const std::vector<std::wstring>& brexFiles, bool draftAmongLatest) {
  using namespace pressel_pubdb_fill;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const std::wstring pdfName = run != nullptr ? pressel_dataset::sPdfEditionName(run->pCGetToc()) : std::wstring();
  const std::wstring pdfPath = run != nullptr ? run->rsGetPathWork() + L"/PDF/" + pdfName + L".pdf" : std::wstring();
  // The BREX modules are hashed beside the steps before their own, where a
  // processor is free for them; one thread hashes them all. So is the print
  // edition, the largest file the fill hashes, when it is there already.
  std::vector<std::wstring> aheadFiles;
  if (run != nullptr && run->uGetUsedCores() >= 3) aheadFiles = brexFiles;
  // Only an edition that is already complete can be hashed ahead. If there is a wait function, the
  // file is not touched before that function has returned in the PDF step.
  if (!edition.wait && edition.oCreated && run != nullptr) aheadFiles.push_back(pdfPath);
  // A draft run keeps no hashes: none to compute.
  if (hashes.oDraft) aheadFiles.clear();
  // Must stay alive up to the PDF step, because the BREX and PDF steps both draw on it. The list
  // has to be final here, so the draft case empties it beforehand.
  CFileHashAhead hashesAhead(aheadFiles);
  PersistPubAndVersion(muNewRelDate, lifeCycle);
  CallStepHook("version");
  CheckPubDllStop();
  const bool draft = run && run->oIsCreaDRAFT();
  // Reports the id with version "1" for a draft, a first version, a predecessor in life cycle 10
  // or a publication without a released version. A republication never reports it.
  if (!rePub && (draft || !mpCPrevVersion || mpCPrevVersion->muLifeCycID == 10 || muMaxRelVersion == 0)) {
    hub.Write(MSG_INFO, pressel_msg::kDBPubID, sGetStrW(muPubID));
    hub.Write(MSG_INFO, pressel_msg::kDBPubVers, std::wstring(L"1"));
  }
  CPubDataSet* files = pCRunDataSet();
  if (files != nullptr) PersistApplModels(*files);
  CallStepHook("applicability");
  CheckPubDllStop();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesTocIts);
  // Counts what the content steps wrote; 0 after all of them means an empty publication and is
  // handled further down.
  DWORD written = 0;
  CTOCFile* tocFile = run ? run->pCGetTocNotConst() : nullptr;
  CTocEntryTOC* main = tocFile ? tocFile->pGetMainTocEntryNotConst() : nullptr;
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  // Without settings the publication is filled as a plain TOC.
  const eTocStruct structure = settings ? settings->rCGetIniTOC().eGetTocStruct() : TOCSTRUCT_TOC;
  CPubDataSet* dataSet = run != nullptr ? run->pCGetDataSet() : nullptr;
  // The levels are held by pointer, so their addresses stay the same when the vector grows. The
  // bottom entry is the main act with its group and title; the list publication below uses it
  // directly.
  std::vector<std::unique_ptr<CTocDBProps>> stack;
  stack.push_back(std::make_unique<CTocDBProps>(muMainActID, muContGrpID, muTitleTocID, muSeq, main));
  if (structure == TOCSTRUCT_TOCLIST && main != nullptr) {
    // A TOC list: its sub-TOCs, grouped into chapters, each with its own content.
    std::vector<CTocEntryTOC*> tocs;
    constexpr DWORD kSubTocTypes = CTocEntry::TE_TOC | CTocEntry::TE_PM | CTocEntry::TE_IO | CTocEntry::TE_LIST |
                                   CTocEntry::TE_ZERAN;
    // Children that are no TOC entries, or whose type has none of the mask's bits, are passed
    // over, and the others keep their order.
    for (CTocEntry* child : main->rvGetTOC())
      if (auto* sub = dynamic_cast<CTocEntryTOC*>(child); sub != nullptr && (sub->eGetType() & kSubTocTypes) != 0)
        tocs.push_back(sub);
    PersistTocGroups(tocs, hashes, stack, std::wstring(), true, 0, written);
  } else if (structure != TOCSTRUCT_NONE && main != nullptr) {
    written = uFillTocContent(*main, hashes, stack, 0, std::wstring());
  }
  CheckPubDllStop();
  if (structure == TOCSTRUCT_NONE) {
    // A list publication: chapters by module codes, no container's alternative twice.
    std::vector<CMod*> mods;
    // In a wiring run the wiring modules get no chapter entries; the appendix check below leaves
    // them out by the same test.
    const bool wiringRun = run != nullptr && run->oIsCreateElectric();
    if (dataSet)
      for (CMod* module : dataSet->rvGetMods())
        if (module && !(wiringRun && oIsWiringMod(module)) && !module->oIsInContainer()) mods.push_back(module);
    PersistModGroups(mods, hashes, *stack.front(), 0, std::wstring(), true, 0, written);
  } else if (dataSet) {
    // Modules no TOC entry placed go to the appendix, once.
    const bool wiringRun = run->oIsCreateElectric();
    // Looks only for the first module without act ids, then hands over the full list and stops.
    // Act ids are the sign that a module has been placed, so this must come after the TOC content.
    // The data set was obtained from the run, so the run is not null in this branch.
    for (const CMod* module : dataSet->rvGetMods()) {
      if (!module || !module->rvuGetDBActIDs().empty() || (wiringRun && oIsWiringMod(module))) continue;
      hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesModulesWithout);
      written += uFillAppendix(dataSet->rvGetMods(), hashes);
      break;
    }
  }
  CheckPubDllStop();
  // True only if the run asks for wiring and the data set really has some, so the wiring step can
  // use the data set without another check.
  const bool electric = run && run->oIsCreateElectric() && dataSet != nullptr && dataSet->oHasElectric();
  if (written == 0) {
    if (electric) {
      // A publication of wiring alone is valid: it gets this one content row, and the critical
      // message is left for the case without wiring.
      CDBCont cont;
      cont.muContGrpID = muContGrpID;
      cont.muSeq = 1;
      cont.msTxt = L"DBT_TOC_ELECTRIC";
      cont.muActID = 1;
      cont.muLayoutID = 12;
      cont.muViewID = 1;
      mpCTabs->mCCont.Persist(cont);
    } else {
      hub.Write(MSG_CRITICAL, pressel_msg::kPublicationContainsNoRelevantData, std::wstring(electric ? L"1" : L"0"));
    }
  }
  CallStepHook("content");
  if (files != nullptr && !files->rvGetMods().empty()) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesReferencedModules);
    // Declared outside the loop so that all modules share one collection of external references; a
    // collection per module would forget what earlier modules had entered.
    CMod::TExternalRefs externalRefs;
    for (CMod* module : files->rvGetMods())
      if (module != nullptr && !module->oIsContainer()) {
        module->PersistREFDMs(run, *mpCTabs, externalRefs);
        module->PersistRefsInHotspots(run, *mpCTabs, externalRefs);
      }
  }
  CallStepHook("references");
  PersistBrexFiles(brexFiles, hashes, &hashesAhead);
  CallStepHook("brex");
  if (files != nullptr && !files->rvGetSuppls().empty()) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesSupplements);
    std::map<std::wstring, CTocEntryTOC*> tocs;
    pressel_pubdb_suppls::CollectTocMap(run != nullptr ? run->pCGetToc() : nullptr, tocs);
    PersistSuppls(*files, tocs, hashes);
  }
  CallStepHook("supplements");
  if (files != nullptr && !files->rvGetCfgs().empty()) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesConfigurationFiles);
    PersistConfigFiles(*files, hashes);
  }
  CallStepHook("configuration");
  // With a wait function its result counts and oCreated is ignored. Calling it this late lets the
  // database steps above go ahead before the edition is needed.
  const bool pdfEntries = edition.wait ? edition.wait(hashes) : edition.oCreated;
  if (pdfEntries && run != nullptr) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesPDF);
    // Both calls must be given the same directory, name and extension, since the hashes are the
    // only thing that links them.
    hashesAhead.Take(pdfPath, sGetDraftReleaseDir(run->oIsCreaDRAFT(), true) + L"PDF", pdfName, L"pdf", hashes);
    PersistPdfFile(pdfPath, sGetDraftReleaseDir(run->oIsCreaDRAFT(), true) + L"PDF", pdfName, L"pdf", hashes);
  }
  CallStepHook("pdf");
  if (electric) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCreateDatabaseEntriesWiring);
    dataSet->rCGetElectric().Persist(*mpCTabs, run);
  }
  CallStepHook("wiring");
  // The last chance to stop before FinishVersion takes the Latest mark from earlier versions.
  CheckPubDllStop();
  FinishVersion(rePub, suspended, draftAmongLatest);
  CallStepHook("finish");
}

// Completes the version row, takes the Latest mark from its predecessors and settles the life
// cycle. The new version was already written with Latest set, so each update has to name the older
// rows precisely. Uses the ids left by PersistPubAndVersion and must run once, as the last step.
void CDBPublish::FinishVersion(bool rePub, bool suspended, bool draftAmongLatest) {
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  hub.Write(MSG_SUBSTEP, pressel_msg::kFinaliseDatabaseEntries);
  // Comes before the statements below because they change rows that the tables write.
  mpCTabs->PersistFinish();
  // The version row is written before the main act exists, so this reference can only be filled in
  // afterwards.
  ExecuteAll(StmtPost, L"UPDATE PubVersion SET PVMainActID = " + sGetStrW(muMainActID) +
                           L" WHERE ID_PubVersion = " + sGetStrW(muPubVersionID));
  // With no earlier version there is no Latest mark to take away and there are no act ids to carry
  // over.
  if (muMaxVersion != 0) {
    if (run && run->oIsCreaNEW() && mpCPrevVersion) {
      // A new version clears the mark on all versions that share the predecessor's base version,
      // not just on the predecessor.
      ExecuteAll(StmtPost, L"UPDATE PubVersion SET Latest = NULL WHERE PVRelID = " +
                               sGetStrW(mpCPrevVersion->uGetBaseVersionID(mpCCore ? *mpCCore : *mpDBMain, muPubID, oIsDraftRun())));
      // The predecessor's companion record is cleared by its own id; a republication leaves it as
      // it is.
      if (mpCPrevVersion->mpCOther && !rePub)
        ExecuteAll(StmtDirect, L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = " +
                                   sGetStrW(mpCPrevVersion->mpCOther->muPubVersionID));
    } else if (run && run->oIsCreaDRAFT() && draftAmongLatest && mpCPrevVersion) {
      // A draft takes the mark from one version only: the companion record if the predecessor has
      // one, else the predecessor itself.
      const SPubVersionRec& latest = mpCPrevVersion->mpCOther ? *mpCPrevVersion->mpCOther : *mpCPrevVersion;
      ExecuteAll(StmtDirect,
                 L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = " + sGetStrW(latest.muPubVersionID));
    }
    // The act ids are updated only if the run carries this flag; otherwise earlier ids are not
    // carried over here.
    if (run && (run->uGetUnitTestFlags() & CPubMainBase::kUtKeepUserData) != 0) UpdateActIDs(rePub);
  }
  // Suspension applies to republications alone. A republication that is not suspended changes no
  // life cycle and deletes nothing, while any other run removes the publication's rows in life
  // cycle 50.
  if (rePub && suspended) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kPublicationSuspended);
    ExecuteAll(StmtPost, L"UPDATE PubVersion SET LifeCycID = 1030 WHERE ID_PubVersion = " + sGetStrW(muPubVersionID));
  } else if (!rePub) {
    ExecuteAll(StmtPost, L"DELETE FROM PubVersion WHERE PubID = " + sGetStrW(muPubID) + L" AND LifeCycID = 50");
  }
  // Comes last, as the tables are needed up to here; afterwards the pointer is null until
  // rCreateTabs is called for the next version.
  mpCTabs.reset();
}
