// The initialisation, check, output, database and delete phases.
#include <algorithm>
#include <memory>

#include "dataset/data_set.h"
#include "dataset/pdf_edition.h"
#include "dataset/statistics.h"
#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "library/pub_text.h"
#include "packrat/zipper.h"
#include "library/message_ids.h"
#include "pubdb/db_publish.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "helpers/file_hashes.h"
#include "helpers/output_helpers.h"
#include "publication/publication.h"
#include "pressel/run.h"
#include "run/run_log.h"
#include "settings/secrets.h"
#include "toc/toc_file.h"
#include "viewer/viewer.h"
#include "tabulo/compaction.h"
#include "run/main_struct.h"
#include "run/run_context.h"
#include "run/named_steps.h"
#include "publication/activation_journal.h"
#include "publication/toc_main.h"
#include "run/subsystem_steps.h"

using pressel::sJoinPath;

namespace {
// The modelic sent to the viewer's model list when the job names none.
std::wstring sDerivedModelic(const SRunContext& runContext, const SMainStruct& context) {
  CPubMain& run = runContext.main;
  const CIniTOC& toc = runContext.settings.rCGetIniTOC();
  std::wstring modelic;
  if (context.oStateOnly) {
    const std::wstring& code = run.oIsCrea_Part() ? toc.rsGetPubTocCode() : toc.rsGetTocCode();
    modelic = code.substr(0, code.find(L'-'));
  } else if (run.pCGetToc() != nullptr) {
    modelic = run.pCGetToc()->rsGetModelic();
  }
  return sToUpper(modelic);
}

void InitDatabaseState(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  const CIniTOC& toc = runContext.settings.rCGetIniTOC();
  const bool viewer = runContext.oFeature(CPubMainBase::kUtViewerCalls);
  if (viewer) {
    std::wstring modelic = toc.rsGetMIRoot();
    if (modelic.empty() && run.oIsEnvironGUI() &&
        (!toc.rsGetMIDesc().empty() || !toc.rsGetMIRestrict().empty() || !toc.rsGetMIRespMail().empty()))
      modelic = sDerivedModelic(runContext, context);
    if (!modelic.empty() && !pressel::oChangeViewerModel(&run, modelic, true, nullptr)) hub.Write(MSG_INFO, pressel_msg::kModelicChangedModelList, modelic);
  }
  std::string modelText;
  pressel::steps::oDbInitForRun(context.oForeignRePub, run.oIsCreaSUSPEND_All(), context.oStateOnly, modelText);
  if (viewer) {
    if (modelText.empty()) pressel::oChangeViewerModel(&run, toc.rsGetMIRoot(), false, &modelText);
    if (sToLower(modelText.substr(0, 15)) == "<ivmodel><model")
      context.output.sModelXml = modelText;
    else
      hub.Write(MSG_WARN, pressel_msg::kModelicNotDefinedDatabase);
  }
  if (const std::wstring environment = pressel::steps::sDbServerEnvName(); !environment.empty())
    hub.Write(MSG_INFO, pressel_msg::kOperatingEnvironment, environment);
  const DWORD pubId = pressel::steps::uDbPubID();
  if (pubId <= 1) {
    if (!run.oIsCreaNEW() && !run.oIsCreaDRAFT()) hub.Write(MSG_CRITICAL, pressel_msg::kNoCurrentPublicationAction);
    return;
  }
  if (run.oIsRePub() && run.oIsEnvironGUI()) hub.Write(MSG_INFO, pressel_msg::kDBPubInstPath, run.sGetProjInstPath());
  hub.Write(MSG_INFO, pressel_msg::kDBPubID, std::to_wstring(pubId));
  hub.Write(MSG_INFO, pressel_msg::kDBPubVers, std::to_wstring(pressel::steps::uDbCurrentVersion()));
  if (pressel::steps::oDbIsReleased() && run.oIsCreaRESUME())
    hub.Write(MSG_CRITICAL, pressel_msg::kCurrentPublicationReleasedActionDoes);
  else if (pressel::steps::oDbIsSuspended() && run.oIsCreaSUSPEND())
    hub.Write(MSG_CRITICAL, pressel_msg::kCurrentPublicationSuspendedActionDoes);
  else if (pressel::steps::oDbOnlyDraft() && (run.oIsCreaSUSPEND() || run.oIsCreaRESUME() || run.oIsCrea_Part()))
    hub.Write(MSG_CRITICAL, pressel_msg::kOnlyPublicationDraftSuspendResume);
}

// Steps of the progress bar for this run kind.
void SetStepCount(const SRunContext& runContext, const SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  DWORD reduce = 0;
  if (context.oStateOnly) {
    reduce = run.oIsCreaSUPPL() || run.oIsCreaAPPLIC() ? 7 : (run.oIsCreaSUSPEND_Part() || run.oIsCreaRESUME_Part()) ? 10 : 11;
    if (!run.oIsCreatePackages()) reduce += 2;
    if (!context.oSavePub) reduce += 1;
  } else {
    const bool preview = run.oIsCreaPrvwIETD() || run.oIsCreaPrvwHTML() || run.oIsCreaFM();
    if (run.oIsCreaCHECK()) hub.SetMaxSteps(12);
    if (preview) hub.SetMaxSteps(13);
    if (!run.oIsCreateElectric()) reduce += 1;
    if (run.oIsCreaPrvwHTML()) reduce += 1;
    if (!run.oIsCreaCHECK() && !preview && !run.oIsCreatePDF()) reduce += 1;
  }
  if (reduce != 0) hub.ReduceMaxSteps(reduce);
}

// The print edition's file in the work folder.
std::wstring sEditionInWork(const SRunContext& runContext) {
  return sJoinPath(sJoinPath(runContext.sPathWork, L"PDF"),
                   pressel_dataset::sPdfEditionName(runContext.main.pCGetToc()) + L".pdf");
}

// With three cores or more the full package's print edition, then its
// modules and images in the work folder, are compressed beside the database
// steps, on all cores but the one the steps run on (which the compression
// keeps off) and one more for what else runs; the package takes each over
// when it adds the file unchanged.
void CompressPackageAhead(const SRunContext& runContext, const SMainStruct& context) {
  CPubMain& run = runContext.main;
  const bool fullPackage = run.oIsCreaNEW() && run.oIsCreatePackages() &&
                           runContext.oFeature(CPubMainBase::kUtPackages) && run.pCGetDBPublish() != nullptr;
  if (!fullPackage || !context.oPdfCreated || runContext.uCores < 3) return;
  const DWORD workers = std::max<DWORD>(2, runContext.uCores - 2);
  const std::wstring edition = sEditionInWork(runContext);
  std::vector<std::string> files;
  for (const std::wstring& file : vsFullPackageFilesInWork(context.output, runContext.sPathWork))
    files.push_back(sToString(file));
  CZipper::CompressBeforeOpen(sToString(edition).c_str(), files, pressel::sGetPackagePassword().c_str(), workers);
}

// What the end of the fill is about to change in the output folder.
pressel::SActivationPlan ActivationPlan(const SRunContext& runContext, const SPubOutput& out, DWORD version,
                                        bool provide) {
  CPubMain& run = runContext.main;
  pressel::SActivationPlan plan;
  plan.uVersion = version;
  plan.sCurrent = out.sStateDir;
  if (provide) {
    plan.sStaged = sGetDraftReleaseDir(run.oIsCreaDRAFT(), false) + L"_";
    plan.sNext = run.oIsCreaSUPPL() || run.oIsCreaAPPLIC() ? out.sStateDir : sGetDraftReleaseDir(run.oIsCreaDRAFT(), false);
  } else if (run.oIsCreaSUSPEND() || run.oIsCreaRESUME()) {
    plan.sRenameFrom = run.oIsCreaSUSPEND() ? L"Release" : L"Suspend";
    plan.sRenameTo = run.oIsCreaSUSPEND() ? L"Suspend" : L"Release";
  }
  plan.vsPackages = out.vsPackages;
  return plan;
}

// Makes the output folder agree with the database before the run changes
// it: a journal left by a run that ended half way is settled, and copies
// that a compaction cut short left beside the database file are removed.
void SettleOutputWithDatabase(const SRunContext& runContext, SPubOutput& out) {
  CPubMain& run = runContext.main;
  const CDBPublish* writer = run.pCGetDBPublish();
  if (writer == nullptr || !runContext.oFeature(CPubMainBase::kUtDatabase)) return;
  if (pressel::oSettleActivation(out, writer->uGetMaxVersion())) FindOutputState(out, run.oIsCreaDRAFT());
  const std::string database = writer->sCompactedFile();
  if (!database.empty()) RemoveLeftCompactionCopies(database);
}

void GatherOutputLists(const SRunContext& runContext, SMainStruct& context, bool withDataPdfs) {
  SPubOutput& out = context.output;
  pressel::steps::DataSetGetValidDMs(runContext.dataSet, out);
  pressel::steps::DataSetGetValidImgs(runContext.dataSet, out);
  if (withDataPdfs) pressel::steps::TocGetUsedDataPDFs(out);
  runContext.dataSet.GetUsedCfgs(out.vsCfgFiles);
  pressel::steps::DataSetGetValidSuppls(runContext.dataSet, out);
}

// Whether the run's progress, which it writes into the publication
// database on a connection of its own, keeps still while the database is
// filled (the fill's transaction holds the database).
bool oProgressStillWhileFilled(const SRunContext& runContext, const SMainStruct& context) {
  return runContext.main.oIsEnvironKORLA() && context.pDBProgress != nullptr && context.oPubInDb;
}

// Whether the new version's rows are written beside the print edition's
// layout: with more than one core, into the database of the run's writer,
// unless the progress written during the layout would wait for the fill.
// The layout needs neither the rows nor the modules' own state the fill
// changes, and the fill's rows but the edition's own need no edition.
bool oFillsBesideEdition(const SRunContext& runContext, const SMainStruct& context) {
  CPubMain& run = runContext.main;
  return runContext.uCores >= 2 && (run.oIsCreaNEW() || run.oIsCreaDRAFT()) &&
         runContext.oFeature(CPubMainBase::kUtDatabase) && run.pCGetDBPublish() != nullptr &&
         !oProgressStillWhileFilled(runContext, context);
}

// The print edition's hashes added to the fill's: where a name has both, the
// edition's, as when the fill followed the edition.
void AddEditionHashes(const TFileHashMap& edition, TFileHashMap& fill) {
  for (const auto& [name, hash] : edition) fill.insert_or_assign(name, hash);
}

// Starts what the database step does first: the output lists, then, on a
// thread of its own, the rows up to the edition's own.
void StartFillBesideEdition(const SRunContext& runContext, SMainStruct& context) {
  GatherOutputLists(runContext, context, true);
  auto fill = std::make_unique<SFillBesideEdition>();
  SFillBesideEdition& state = *fill;
  state.made = state.edition.get_future();
  const DWORD lifeCycle = runContext.main.uGetLifeCycle();
  state.pStep = std::make_unique<pressel::CStepAhead>(runContext.sink, [&runContext, &context, &state, lifeCycle] {
    runContext.sink.Write(MSG_SUBSTEP, pressel_msg::kPrepareDatabase);
    SFillEdition edition;
    // The database step tells the outcome once the edition is done; the
    // context's hashes are the edition's until the step takes the fill's.
    edition.wait = [&state, &context](TFileHashPair& hashes) {
      const bool made = state.made.get();
      AddEditionHashes(context.newFileHashes, hashes.second);
      return made;
    };
    state.oFilled = pressel::steps::oDbFillDB(context, lifeCycle, edition, state.hashes);
  });
  context.pFillAhead = std::move(fill);
}

// Starts the package's compression beside the fill's last rows, hashes the
// edition for the fill, tells the fill started beside the edition the
// edition's outcome, writes the fill's messages out (those of its last rows
// as it ends) and throws its failure again; the context gets its hashes with
// the edition's. The fill's outcome.
bool oFinishFillBesideEdition(const SRunContext& runContext, SMainStruct& context) {
  const std::unique_ptr<SFillBesideEdition> fill = std::move(context.pFillAhead);
  CompressPackageAhead(runContext, context);
  // The edition's row needs the file's hash (a draft keeps none). It is made
  // here, on the processor the compression keeps off, before the fill goes
  // on, which takes it from the hashes made once (its own thread would share
  // a processor with the compression). A failure here is the fill's to meet:
  // it reads the file itself then.
  if (context.oPdfCreated && !runContext.main.oIsCreaDRAFT()) {
    try {
      (void)sFileMD5Once(sEditionInWork(runContext));
    } catch (...) {
    }
  }
  fill->edition.set_value(context.oPdfCreated);
  fill->pStep->WriteOutSoFar();
  fill->pStep->Join();
  TFileHashPair& hashes = fill->hashes;
  AddEditionHashes(context.newFileHashes, hashes.second);
  context.oldFileHashes = std::move(hashes.first);
  context.newFileHashes = std::move(hashes.second);
  return fill->oFilled;
}
}  // namespace

namespace pressel::steps {
void DoInit(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  InitOutputFolders(run, context.output);
  context.sOutPath = context.output.sOutPath;
  const bool preview = run.oIsCreaCHECK() || run.oIsCreaPrvwHTML() || run.oIsCreaPrvwIETD() || run.oIsCreaFM();
  if (!preview) {
    run.SetDBPublish(new CDBPublish(&run));
    if (runContext.oFeature(CPubMainBase::kUtDatabase)) InitDatabaseState(runContext, context);
    SettleOutputWithDatabase(runContext, context.output);
    context.pDbConnectionAhead.reset();
    CheckPubDllStop();
    if (run.oIsEnvironKORLA() && uDbPubID() != 0 && runContext.oFeature(CPubMainBase::kUtDatabase))
      DbProgressForPub(context);
  }
  context.progressListener.SetValues(20, context.pDBProgress, run.hGetJobWindow());
  context.oPubInDb = run.pCGetDBPublish() != nullptr && uDbPubID() != 0;
  if (!run.oIsEnvironKORLA() || (context.pDBProgress != nullptr && context.oPubInDb)) {
    context.progressListener.SetStartStep(3);
    hub.AddListener(&context.progressListener);
  }
  SetStepCount(runContext, context);
  CheckPubDllStop();
}

void DoCheck(const SRunContext& runContext, SMainStruct&) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  const bool html = run.oIsCreaPrvwHTML();
  const bool ietd = run.oIsCreaPrvwIETD();
  const bool fm = run.oIsCreaFM();
  runContext.dataSet.CheckModulesIntern();
  if (!html && !ietd) runContext.dataSet.CheckModulesExtern();
  if (run.oIsCreateElectric() && !html && !ietd && !fm) {
    hub.Write(MSG_STEP, pressel_msg::kProcessingWiringData);
    if (runContext.dataSet.oHasElectric())
      DataSetCheckWiring(runContext.dataSet);
    else
      hub.Write(MSG_INFO, pressel_msg::kPublicationContainsNoWiringData);
  }
  hub.Write(MSG_STEP, pressel_msg::kCheckProcessGraphicsMultimedia);
  runContext.dataSet.CheckICNSeqnum();
  if (!fm) runContext.dataSet.ConvertGraphics();
  const std::wstring work = runContext.sPathWork;
  if (html) {
    DataSetUsePreviewGIF(runContext.dataSet, L"../" + runContext.settings.rCGetIniPath().rsGetInGraphic());
  } else if (!fm) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCheckCGMGraphicsConvertSVG);
    const std::wstring svg = sJoinPath(work, L"Images/SVG");
    if (!run.oIsCreaCHECK()) CreatePathLogged(svg);
    runContext.dataSet.ConvertToSVG(svg);
    hub.Write(MSG_SUBSTEP, pressel_msg::kCheckRasterGraphicsConvertPNG);
    const std::wstring png = sJoinPath(work, L"Images/PNG");
    if (!run.oIsCreaCHECK()) CreatePathLogged(png);
    runContext.dataSet.ConvertToPNG(png);
    runContext.dataSet.CheckPDFs();
  }
  CheckPubDllStop();
  if (html || fm) return;
  hub.Write(MSG_STEP, pressel_msg::kFurtherChecks);
  pressel::STocMainData main = pressel::GetTocMainData(run.pCGetToc());
  if (main.oExists && main.uType != 256 && main.uType != 512 && !ietd) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kCheckTOC);
    TocCheckDmTitle();
  }
  if (uDataSetSupplCount(runContext.dataSet) > 0) runContext.dataSet.CheckSuppls();
  if (runContext.dataSet.oHasCfgs()) runContext.dataSet.oCheckCfgs();
  CheckPubDllStop();
}

void DoStats(const SRunContext& runContext) {
  CPubMain& run = runContext.main;
  if (!runContext.oFeature(CPubMainBase::kUtStatistics) || !run.oIsDebug()) return;
  if (!run.oIsCreaNEW() && !run.oIsCreaDRAFT() && !run.oIsCreaCHECK()) return;
  WriteStatistics(sToString(runContext.sJobFolder), &runContext.dataSet);
  CheckPubDllStop();
}

void DoWrite(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  hub.Write(MSG_STEP, pressel_msg::kWriteData);
  if (!run.oIsRePub()) DoStats(runContext);
  const std::wstring work = runContext.sPathWork;
  const std::wstring pdf = sJoinPath(work, L"PDF");
  if (run.oIsCreatePDF()) CreatePathLogged(pdf);
  if (!run.oIsCreaFM()) runContext.dataSet.CreateNum(pdf, run.oIsCreatePDF());
  if (run.oIsCreaNEW() && run.oIsCreatePackages()) {
    const std::wstring metaInf = sJoinPath(work, L"META-INF");
    CreatePathLogged(metaInf);
    hub.Write(MSG_SUBSTEP, pressel_msg::kPrepareDataMobileIETD);
    DataSetWriteMetaInf(runContext.dataSet, metaInf, context.tocMap);
    CheckPubDllStop();
  }
  runContext.dataSet.WriteModules();
  if (uDataSetSupplCount(runContext.dataSet) > 0) runContext.dataSet.WriteSuppls();
  if (run.oIsCreaPrvwHTML()) BrexWriteForPreview(runContext.dataSet);
  runContext.dataSet.CleanUp();
  if (run.oIsCreatePDF()) {
    const bool dated = run.pCGetDBPublish() != nullptr && runContext.oFeature(CPubMainBase::kUtPackageDate);
    const DWORD date = dated ? run.uGetPaketRelDate() : 0;
    SPdfEditionState& edition = *runContext.pPdfEdition;
    if (oFillsBesideEdition(runContext, context))
      edition.besideLayout = [&runContext, &context] { StartFillBesideEdition(runContext, context); };
    context.oPdfCreated = oDataSetCreatePDF(runContext.dataSet, edition, date, runContext.eKind == CREA_DRAFT,
                                            context.oldFileHashes, context.newFileHashes);
    edition.besideLayout = nullptr;
    if (!context.oPdfCreated) context.sPdfFailure = runContext.dataSet.rsGetPdfFailure();
  }
  CheckPubDllStop();
}

bool oDoFillDBAndCopy(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  SPubOutput& out = context.output;
  hub.Write(MSG_STEP, pressel_msg::kFillDatabase);
  const bool quietProgress = oProgressStillWhileFilled(runContext, context);
  if (quietProgress) context.progressListener.SetSilent(true);
  bool filled = true;
  if (context.pFillAhead != nullptr) {
    // The output lists were gathered and the rows up to the edition's own
    // written beside the edition's layout.
    filled = oFinishFillBesideEdition(runContext, context);
  } else {
    if (!run.oIsCrea_Part()) {
      GatherOutputLists(runContext, context, true);
    } else if (run.oIsCreaAPPLIC()) {
      runContext.dataSet.GetUsedCfgs(out.vsCfgFiles);
    } else if (run.oIsCreaSUPPL()) {
      DataSetGetValidSuppls(runContext.dataSet, out);
    }
    CompressPackageAhead(runContext, context);
    if (runContext.oFeature(CPubMainBase::kUtDatabase)) {
      hub.Write(MSG_SUBSTEP, pressel_msg::kPrepareDatabase);
      filled = oDbFillDB(context, run.uGetLifeCycle());
    }
  }
  if (!filled) {
    if (quietProgress) context.progressListener.SetSilent(false);
    return false;
  }
  CheckPubDllStop();
  DbPostFill();
  runContext.dataSet.CleanUpAll();
  DbReleaseFill();
  // MainTOC.xml was written before the rows gave the publication its ids.
  if (run.oIsCreaNEW() && run.pCGetDBPublish() != nullptr)
    StampMainTocIds(sJoinPath(runContext.sPathWork, L"META-INF/MainTOC.xml"), run.uGetPubID(), run.uGetPubVersID());
  // The rows are written: the compaction's copy gets its schema while the
  // packages are made.
  DbStartCompactionAhead();
  const bool draft = run.oIsCreaDRAFT();
  const bool packages = !draft && run.oIsCreatePackages() && runContext.oFeature(CPubMainBase::kUtPackages);
  if (packages || run.oIsCreaNEW() || draft) hub.Write(MSG_STEP, pressel_msg::kCreatePublicationPackagesCopyPublication);
  out.pOldFileHashes = &context.oldFileHashes;
  out.pNewFileHashes = &context.newFileHashes;
  if (packages) {
    SPubDbState state;
    const bool known = run.pCGetDBPublish() != nullptr && oDbGetPackageState(state);
    BuildPackages(run, out, known ? &state : nullptr, context.oForeignRePub, context.oRenameRelease,
                  context.oStateOnly);
  }
  const bool provide = run.oIsCreaNEW() || draft || run.oIsCreaSUPPL() || run.oIsCreaAPPLIC();
  // From here on the output folder changes before the database commits:
  // the journal lets the next run make both agree if this one ends half way.
  if (const CDBPublish* writer = run.pCGetDBPublish();
      writer != nullptr && runContext.oFeature(CPubMainBase::kUtDatabase))
    BeginActivation(out, ActivationPlan(runContext, out, writer->uGetMaxVersion() + 1, provide));
  if (provide) ProvidePublicationData(run, out, run.oIsCreatePDF());
  // The new version goes live, in the output folder and in the database,
  // only with its packages in place.
  if (!out.vsPackages.empty() && !CopyPackagesToOutput(out, runContext.sPathWork)) {
    run.pCGetPubSetsNotConst()->SetDelInput(false);
    DiscardStagedFolder(out, draft);
    pressel::SetPackagePaths(std::wstring(), std::wstring());
    // Neither this version nor a re-publication store of it is kept.
    DbDiscard();
    EndActivation(out);
    context.oSavePub = context.oRenameRelease = false;
    const CDBPublish* writer = run.pCGetDBPublish();
    hub.Write(MSG_MAJOR, pressel_msg::kPublicationPackagesNotOutputFolder, std::to_wstring(writer != nullptr ? writer->uGetMaxVersion() + 1 : 0));
    if (quietProgress) context.progressListener.SetSilent(false);
    return true;
  }
  pressel::StartPackageCopies();
  if (!provide && (run.oIsCreaSUSPEND() || run.oIsCreaRESUME()))
    RenameStateFolder(out, run.oIsCreaSUSPEND());
  else if (!provide && (run.oIsCreaSUSPEND_Part() || run.oIsCreaRESUME_Part()))
    DeletePartPdfs(out);
  if (provide) {
    hub.Write(MSG_STEP, pressel_msg::kProvidePublicationData);
    ActivateOutputFolder(run, out);
    context.oDataProvided = true;
  } else if (!out.vsPackages.empty()) {
    hub.Write(MSG_STEP, pressel_msg::kProvidePublicationData);
  }
  if (run.pCGetDBPublish() != nullptr) {
    DbClose(context);
    context.oDbFinished = true;
  }
  if (quietProgress) context.progressListener.SetSilent(false);
  // What is left of the run (the viewer's requests, the log, the folders'
  // removal) needs little of the heaps the run's workers left.
  ReturnLeftHeapsAside();
  if (runContext.oFeature(CPubMainBase::kUtViewerCalls))
    pressel::FlushPubToViewer(&run, static_cast<DWORD>(context.uMissingModules),
                              static_cast<DWORD>(out.vsModules.size()));
  return true;
}

void DoCompletePrvwIETD(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  SPubOutput& out = context.output;
  hub.Write(MSG_STEP, pressel_msg::kFinalisePublication);
  GatherOutputLists(runContext, context, false);
  ProvidePublicationData(run, out, false);
  run.SetPubCopyPath(out.sOutPath);
  const std::wstring& copy = out.sOutPath;
  if (copy.empty()) return;
  for (const std::wstring& brex : out.vsBrexFiles) {
    std::wstring name;
    SplitPath(brex, nullptr, &name);
    const std::wstring target = sJoinPath(sJoinPath(copy, L"Brex"), name);
    std::wstring language = sDataSetBrexLanguage(runContext.dataSet, name);
    if (language.empty()) language = L"en";
    std::wstring text = sFromEncoding(target.c_str());
    const std::size_t module = text.find(L"<dmodule");
    InsertXsltPolyfillScript(text, module == std::wstring::npos ? 0 : module, run.sGetStylesheetPath(language));
    WriteFileEncoding(text, target.c_str(), eEncodingUTF8, false);
    CopyOneFile(sJoinPath(copy, L"Brex"), name, sJoinPath(copy, L"XML"), MSG_CRITICAL);
  }
}

void DoDelete(const SRunContext& runContext, SMainStruct&) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  const CPubSettings& settings = runContext.settings;
  hub.Write(MSG_STEP, pressel_msg::kDeletePublicationS);
  DWORD steps = 3;
  std::vector<SPubDeleteEntry> publications;
  if (run.oIsCreaDELETEALL()) {
    if (!oDbPreDeleteAll(publications)) return;
    steps = static_cast<DWORD>(publications.size()) + 2;
  }
  hub.SetMaxSteps(steps);
  CMessageListenerProgress progress(steps, nullptr, run.hGetJobWindow());
  hub.AddListener(&progress);
  if (run.oIsCreaDELETEALL()) {
    hub.Write(MSG_INFO, pressel_msg::kNumberPublications, std::to_wstring(publications.size()));
    for (const SPubDeleteEntry& publication : publications)
      DbDeletePublication(publication.sInstPath, publication.sPubID);
    DbPostDeleteAll();
  } else {
    const CIniTOC& toc = settings.rCGetIniTOC();
    if (!toc.rsGetTocCode().empty()) {
      const std::wstring name = toc.rsGetTocCode() + L"_" + toc.rsGetTocLang();
      DbDeletePublication(name, L"");
      DeleteRePubData(run.sGetPathRePub(), name);
    } else {
      hub.Write(MSG_WARN, pressel_msg::kTocCodeEmpty);
    }
  }
  const std::wstring& access = settings.rCGetIniDatabase().rsGetMDBTmpl();
  if (!access.empty() && runContext.oFeature(CPubMainBase::kUtCompactAccess))
    DbCompactAccess(run.rsAddBasePath(access, ePubPathIni));
}
}  // namespace pressel::steps
