// The fill of a new version: the publication and version rows, the root
// content, act and status rows, and the final statements of the version.
// What later fills write (TOC content, modules, applicability, files,
// wiring, user data) are named steps.
#include <ctime>

#include "fundel/numbers.h"
#include "pressel/creation.h"
#include "pressel/data_set.h"
#include "pressel/db_publish.h"
#include "pressel/electric.h"
#include "pressel/messages.h"
#include "pressel/mod.h"
#include "pressel/pubdb_rows_items.h"
#include "pressel/pubdb_scripts.h"
#include "pressel/pubdb_tables.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pubdb/pubdb_suppls.h"
#include "pubdb/pubdb_version_files.h"
#include "run/named_steps.h"

namespace pressel_pubdb_fill {
using pressel::steps::NotBuiltYet;

DWORD uToday() { return static_cast<DWORD>(std::time(nullptr) / 86400 + 25569); }

// What the fill reads of the main TOC, until the TOC entries exist.
struct STocTexts {
  std::wstring sLanguage, sTitle, sIssNo, sMaterialNo, sTrCode, sCode;
};
STocTexts TocTexts() {
  NotBuiltYet(L"CTocEntryTOC::sGetTxtLanguage");
  return STocTexts();
}
DWORD uTocKind(const CTocEntryTOC*) {
  NotBuiltYet(L"CTocEntry::eGetType");
  return 0;
}
DWORD uRelChainID(const SPubVersionRec& previous) {
  if (previous.muPVRelID != 0) return previous.muPVRelID;
  NotBuiltYet(L"SPubVersionRec::uGetRelChainID");
  return previous.muPubVersionID;
}
}  // namespace pressel_pubdb_fill

CDBTabs& CDBPublish::rCreateTabs() {
  mpCTabs = std::make_unique<CDBTabs>(mvpCListeners);
  mpCTabs->DefineCols(mpCCore ? *mpCCore : *mpDBMain);
  mpCTabs->PersistStart();
  mpCTabs->AddDependencies();
  return *mpCTabs;
}

void CDBPublish::PersistTocStatus(CDBOrmTableBaseW& table, DWORD pubFileId, DWORD actId, const std::wstring& mCode,
                                  const CTocEntryTOC* toc) {
  CDBStatusInfo status(actId, pubFileId, mCode, nullptr);
  const DWORD kind = pressel_pubdb_fill::uTocKind(toc);
  if (kind == 64 || kind == 128 || kind == 256 || kind == 512)
    pressel::steps::NotBuiltYet(L"CTocEntryTOC::rsGetIssNo");
  table.Persist(status);
}

void CDBPublish::PersistPubAndVersion(DWORD relDate, DWORD lifeCycle) {
  using namespace pressel_pubdb_fill;
  CDBTabs& t = *mpCTabs;
  CPubMainBase* run = gpCPubMain;
  const STocTexts toc = TocTexts();
  const DWORD langId = uGetLangDBNum(toc.sLanguage);
  muContGrpID = static_cast<DWORD>(iPersistNewInx(t.mCInxContGrp));

  CDBPub pub;
  pub.msPMIssuer = msPMIssuer;
  pub.msPMNumber = msPMNumber;
  pub.msPMVolume = msPMVolume;
  pub.msLang = toc.sLanguage;
  pub.msPubInstPath = run ? run->sGetProjInstPath() : std::wstring();
  pub.muPubProgress = 100;
  pub.muLangID = langId;
  if (muPubID < 2) {
    t.mCPub.Persist(pub);
    muPubID = pub.uGetID();
  } else if (mpCScript) {
    // An existing publication's row only goes to the package's script.
    CDBStatements statements;
    CDBOrmListenerDBW listener;
    listener.SetDB(&statements);
    std::vector<CDBOrmListenerW*> listeners{&listener};
    CDBOrmTableW table(listeners, L"Pub", L"", 0);
    CDBTabs::DefinePubCols(table);
    table.SetNextID(muPubID);
    table.PersistStart();
    table.Persist(pub);
    CScriptFileScope scope(mpCScript, PubIDScript);
    for (const std::wstring& statement : statements.mvsStatements) mpCScript->Execute(statement);
  }

  CDBPubVersion version;
  version.muPVDate = uToday();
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
    if (mandator != settings->rCGetIniTOC().rsGetMandator(0) && mandator != settings->rCGetIniTOC().rsGetMandator(1))
      version.msMandator = mandator;
  }
  version.msPubTitle = toc.sTitle;
  version.msPrintCode = toc.sMaterialNo;
  version.msTechRegCode = toc.sTrCode;
  t.mCPubVersion.Persist(version);
  muPubVersionID = version.uGetID();

  CDBCont root;
  root.muContGrpID = muContGrpID;
  root.muSeq = 1;
  root.muActID = 1;
  root.muLayoutID = 8;
  root.muViewID = 4;
  root.msTxt = toc.sTitle;
  t.mCCont.Persist(root);
  NotBuiltYet(L"CTocEntryTOC::SetDBContID");

  CDBTitleToc title;
  title.msTxt = title.msPubTitle = toc.sTitle;
  title.msPrintCode = toc.sMaterialNo;
  title.msTechRegCode = toc.sTrCode;
  t.mCTitleToc.Persist(title);
  muTitleTocID = title.uGetID();

  CDBAct act;
  act.muTitleTocID = muTitleTocID;
  act.muTitleChapID = 1;
  act.muTitleModID = 1;
  act.muTitleSubType = 1;
  act.muActType = 7;
  t.mCAct.Persist(act);
  muMainActID = act.uGetID();

  CDBAct2File frame;
  frame.muActID = muMainActID;
  frame.muFrameID = 4;
  frame.muPubFileID = 4;
  t.mCAct2File.Persist(frame);
  CDBAct2Servlet servlet;
  servlet.muActID = muMainActID;
  servlet.muGrpID = muContGrpID;
  t.mCAct2Servlet.Persist(servlet);

  PersistTocStatus(t.mCStatusInfo, 2, muMainActID, toc.sCode, nullptr);
  NotBuiltYet(L"CTocEntryTOC::SetDBActID");
}

void CDBPublish::FillVersion(TFileHashPair& hashes, bool pdfEntries, bool rePub, DWORD lifeCycle, bool suspended,
                             const std::vector<std::wstring>& brexFiles, bool draftAmongLatest) {
  using namespace pressel_pubdb_fill;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = gpCPubMain;
  PersistPubAndVersion(muNewRelDate, lifeCycle);
  CallStepHook("version");
  CheckPubDllStop();
  const bool draft = run && run->oIsCreaDRAFT();
  if (!rePub && (draft || !mpCPrevVersion || mpCPrevVersion->muLifeCycID == 10 || muMaxRelVersion == 0)) {
    hub.Write(MSG_INFO, 36016, sGetStrW(muPubID));
    hub.Write(MSG_INFO, 36017, std::wstring(L"1"));
  }
  CPubDataSet* files = pressel_pubdb_version_files::pDataSetOf(mpCDataSet);
  if (files != nullptr) PersistApplModels(*files);
  CallStepHook("applicability");
  CheckPubDllStop();
  hub.Write(MSG_SUBSTEP, 36014);
  NotBuiltYet(L"CDBPublish::PersistTocContent");
  const DWORD written = 0;
  CheckPubDllStop();
  CPubDataSet* dataSet = run != nullptr ? run->pCGetDataSet() : nullptr;
  const bool electric = run && run->oIsCreateElectric() && dataSet != nullptr && dataSet->oHasElectric();
  if (written == 0) {
    if (electric) {
      CDBCont cont;
      cont.muContGrpID = muContGrpID;
      cont.muSeq = 1;
      cont.msTxt = L"DBT_TOC_ELECTRIC";
      cont.muActID = 1;
      cont.muLayoutID = 12;
      cont.muViewID = 1;
      mpCTabs->mCCont.Persist(cont);
    } else {
      hub.Write(MSG_CRITICAL, 36672, std::wstring(electric ? L"1" : L"0"));
    }
  }
  CallStepHook("content");
  if (files != nullptr && !files->rvGetMods().empty()) {
    hub.Write(MSG_SUBSTEP, 36018);
    CMod::TExternalRefs externalRefs;
    for (CMod* module : files->rvGetMods())
      if (module != nullptr && !module->oIsContainer()) {
        module->PersistREFDMs(*mpCTabs, externalRefs);
        module->PersistRefsInHotspots(*mpCTabs, externalRefs);
      }
  }
  CallStepHook("references");
  PersistBrexFiles(brexFiles, hashes);
  CallStepHook("brex");
  if (files != nullptr && !files->rvGetSuppls().empty()) {
    hub.Write(MSG_SUBSTEP, 36013);
    std::map<std::wstring, CTocEntryTOC*> tocs;
    pressel_pubdb_suppls::CollectTocMap(tocs);
    PersistSuppls(*files, tocs, hashes);
  }
  CallStepHook("supplements");
  if (files != nullptr && !files->rvGetCfgs().empty()) {
    hub.Write(MSG_SUBSTEP, 36730);
    PersistConfigFiles(*files, hashes);
  }
  CallStepHook("configuration");
  if (pdfEntries && run != nullptr) {
    hub.Write(MSG_SUBSTEP, 36234);
    const std::wstring name = L"Pub_" + run->sGetTocLang();
    PersistPdfFile(run->rsGetPathWork() + L"/PDF/" + name + L".pdf", sGetDraftReleaseDir(true) + L"PDF", name,
                   L"pdf", hashes);
  }
  CallStepHook("pdf");
  if (electric) {
    hub.Write(MSG_SUBSTEP, 36518);
    dataSet->rCGetElectric().Persist(*mpCTabs);
  }
  CallStepHook("wiring");
  CheckPubDllStop();
  FinishVersion(rePub, suspended, draftAmongLatest);
  CallStepHook("finish");
}

void CDBPublish::FinishVersion(bool rePub, bool suspended, bool draftAmongLatest) {
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = gpCPubMain;
  hub.Write(MSG_SUBSTEP, 36289);
  mpCTabs->PersistFinish();
  ExecuteAll(StmtPost, L"UPDATE PubVersion SET PVMainActID = " + sGetStrW(muMainActID) +
                           L" WHERE ID_PubVersion = " + sGetStrW(muPubVersionID));
  if (muMaxVersion != 0) {
    if (run && run->oIsCreaNEW() && mpCPrevVersion) {
      ExecuteAll(StmtPost, L"UPDATE PubVersion SET Latest = NULL WHERE PVRelID = " +
                               sGetStrW(pressel_pubdb_fill::uRelChainID(*mpCPrevVersion)));
      if (mpCPrevVersion->mpCOther && !rePub)
        ExecuteAll(StmtDirect, L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = " +
                                   sGetStrW(mpCPrevVersion->mpCOther->muPubVersionID));
    } else if (run && run->oIsCreaDRAFT() && draftAmongLatest && mpCPrevVersion) {
      const SPubVersionRec& latest = mpCPrevVersion->mpCOther ? *mpCPrevVersion->mpCOther : *mpCPrevVersion;
      ExecuteAll(StmtDirect,
                 L"UPDATE PubVersion SET Latest = NULL WHERE ID_PubVersion = " + sGetStrW(latest.muPubVersionID));
    }
    if (run && (run->uGetUnitTestFlags() & 8u) != 0) pressel::steps::NotBuiltYet(L"CDBPublish::UpdateActIDs");
  }
  if (rePub && suspended) {
    hub.Write(MSG_SUBSTEP, 36215);
    ExecuteAll(StmtPost, L"UPDATE PubVersion SET LifeCycID = 1030 WHERE ID_PubVersion = " + sGetStrW(muPubVersionID));
  } else if (!rePub) {
    ExecuteAll(StmtPost, L"DELETE FROM PubVersion WHERE PubID = " + sGetStrW(muPubID) + L" AND LifeCycID = 50");
  }
  mpCTabs.reset();
}
