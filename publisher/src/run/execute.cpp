// The phases of a run in their order, and the clean-up after a failure.
#include <cerrno>
#include <memory>

#include "database/database.h"
#include "dataset/data_set.h"
#include "fundel/cipher.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "input/sgml_input.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "named_steps.h"
#include "odbc/error.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pubdb/db_publish.h"
#include "publication/activation_journal.h"
#include "publication/publication.h"
#include "run/current_run.h"
#include "run/engine_flags.h"
#include "run/folder_removal.h"
#include "run/main_struct.h"
#include "run/run_context.h"
#include "run/run_log.h"
#include "run/start_task.h"
#include "messages/step_ahead.h"
#include "settings/secrets.h"
#include "toc/toc_file.h"
#include "viewer/viewer.h"
#include "xml/error.h"

namespace {
DWORD uLifeCycleOf(eCreation kind, bool foreignRePub) {
  DWORD id = 20;
  switch (kind) {
    case CREA_SUSPEND: id = 30; break;
    case CREA_RESUME: id = 40; break;
    case CREA_DRAFT: id = 10; break;
    case CREA_SUPPL:
    case CREA_APPLIC: id = 22; break;
    case CREA_SUSPEND_Part: id = 32; break;
    case CREA_RESUME_Part: id = 42; break;
    default: break;
  }
  return foreignRePub ? id + 1000 : id;
}
// The crypto library is opened and sets itself up at its first use: its
// load, its configuration file and its tables of ciphers and names, some
// milliseconds. The text cipher of "Initialise database" needs it first; it
// is set up on a thread of its own while the viewer is checked and the input
// analysed. Its load holds the dynamic linker's lock, which a thread takes
// at its start (for its thread-local storage), at its first use of each
// thread-local object (the C library registers the object's end) and at a
// lookup by address: started beside the reading of the settings it held the
// run's thread, and beside the start of the input's thread that start. The
// check of the viewer waits for the viewer's replies and makes none.
std::unique_ptr<pressel::CStartTask> pStartCryptoSetUp() {
  return std::make_unique<pressel::CStartTask>([] { (void)sEncodeText(std::string()); });
}

// A run that checks or previews: it writes nothing to the database.
bool oIsPreviewKind(eCreation kind) {
  return kind == CREA_CHECK || kind == CREA_PrvwHTML || kind == CREA_PrvwIETD || kind == CREA_FM;
}
}  // namespace

void CPubMain::Execute(bool stateOnly, DWORD mode) {
  CMessage& hub = rCGetMsgInst();
  ResetPubDllStop();
  const SRunContext runContext = pressel::MakeRunContext(*this);
  SMainStruct context;
  moMarkedRun = false;
  const eCreation kind = eKind();
  const bool preview = oIsPreviewKind(kind);
  const std::wstring& accessFile = mSettings.rCGetIniDatabase().rsGetMDBTmpl();
  const bool databaseAhead = !preview && kind != CREA_DELETE && kind != CREA_DELETEALL &&
                             (muUnitTestFlags & kUtDatabase) != 0 && !accessFile.empty();
  const bool marked = !oIsUTest() && (kind == CREA_NEW || kind == CREA_DRAFT || kind == CREA_SUSPEND ||
                                      kind == CREA_RESUME || oIsCrea_Part() || kind == CREA_DELETE ||
                                      kind == CREA_DELETEALL);
  if (marked) {
    // One run at a time per installation; runs of other installations are
    // no concern of this one.
    pressel::SRunHolder holder;
    if (!pressel::oClaimInstallationRun(sGetCurrentDirW(), msJobFolder, holder)) {
      hub.Write(MSG_MAJOR, pressel_msg::kPublishingProcessRunningProcessJob, std::to_wstring(holder.uPid), holder.sJob);
      hub.Write(MSG_CRITICAL, pressel_msg::kPublishingCannotStartedAnotherPublishing);
    }
  }
  // The publication database's file is opened ahead while the viewer is
  // checked and the input analysed; "Initialise database" takes the
  // connection. Its password is read on the open's thread, started before
  // the run marker's write: the first read of the machine's settings opens
  // their store, which the run's thread need not wait for.
  if (databaseAhead)
    context.pDbConnectionAhead =
        pOpenAccessFileAhead(rsAddBasePath(accessFile, ePubPathIni), [] { return pressel::sGetAccessDbPassword(); });
  if (marked) {
    // The marker's write waits for the registry's flushes to the disk: the
    // run goes on meanwhile and waits for it only where it clears it, so
    // that it is cleared after it was written.
    context.pRunMarking = std::make_unique<pressel::CStartTask>([] { pressel::SetRunMarker(true); });
    moMarkedRun = true;
  }
  context.oStateOnly = stateOnly;
  DWORD error = 0;
  try {
    ExecuteProtected(runContext, context, mode);
  } catch (const CVXExceptionW& e) {
    error = e.uGetErrID() == 0 ? 1067 : e.uGetErrID();
  } catch (const CVXExceptionA& e) {
    error = e.uGetErrID() == 0 ? 1067 : e.uGetErrID();
  } catch (const CVXAbort& e) {
    error = e.uGetErrID() == 0 ? 1067 : e.uGetErrID();
  } catch (const _com_error&) {
    error = 39003;
  } catch (const CXmlError&) {
    error = 39003;
  } catch (const std::exception&) {
    error = errno != 0 ? static_cast<DWORD>(errno) : 39020;
  } catch (...) {
    error = 39020;
  }
  // A fill started beside the print edition that its step did not take ends
  // before anything else touches the writer.
  context.pFillAhead.reset();
  if (moMarkedRun) {
    context.pRunMarking->Wait();
    pressel::SetRunMarker(false);
    pressel::ReleaseInstallationRun(sGetCurrentDirW());
    moMarkedRun = false;
  }
  if (error != 0) {
    CleanUpAfterError(context, error);
    throw CVXAbort(MsgId{error});
  }
}

void CPubMain::CleanUpAfterError(SMainStruct& context, DWORD) {
  if (context.oDataProvided && context.oDbFinished) RemoveUnusedData(*this, context.output);
  pressel::RemoveFolderAside(context.sTempPath);
  // The rows' writer of the run goes with it: a later run of this process
  // must not find it.
  SetDBPublish(nullptr);
  try {
    DbProgressFinish(&context);
  } catch (...) {
    // The run ends with its own error; the record is freed all the same.
    gmVXInternalLog.WritePubLine(L"DbProgressFinish", L"the final progress could not be written");
  }
}

void CPubMain::ExecuteProtected(const SRunContext& runContext, SMainStruct& context, DWORD mode) {
  CMessage& hub = runContext.sink;
  const eCreation kind = eKind();
  gpCPubMain = this;
  context.oFullRun = kind == CREA_NEW || kind == CREA_DRAFT || kind == CREA_CHECK;

  pressel::OpenInternalLog(pressel::sJoinPath(mSettings.rCGetIniPath().rsGetINIPath(), L"VXIntern.log"), this);
  hub.SetDebug(moDebug);
  hub.SetLogTime(mSettings.rCGetIniConfig().oIsLogTime());

  if (kind == CREA_DELETE || kind == CREA_DELETEALL) {
    const std::unique_ptr<pressel::CStartTask> cryptoSetUp = pStartCryptoSetUp();
    pressel::steps::DoDelete(runContext, context);
    hub.WriteSummaryErr(false);
    return;
  }
  context.oForeignRePub = !oIsEnvironZERAN() && oIsRePub();
  context.oRenameRelease = false;
  context.oSavePub = oIsSavePub() && kind != CREA_SUSPEND_Part && kind != CREA_RESUME_Part;
  const bool preview = oIsPreviewKind(kind);
  const bool webCalls = (muUnitTestFlags & kUtViewerCalls) != 0;
  // While the viewer is checked (mostly a wait for its answers) the input is
  // read on a thread of its own, its lines held until the check's are
  // written: a failed check ends the run as before, the input's lines
  // forgotten. Not beside a foreign re-publication, whose check of the
  // suspension clears the output the analysis writes to, nor beside an SGML
  // conversion, which shows its own progress while it runs.
  const bool readsAhead = !preview && webCalls && !context.oForeignRePub && uGetUsedCores() > 1 &&
                          !(mode == 1 && oHasSgmlInput(rsGetPathInModule()));
  // Once read, the input is collected on a thread of its own as well, beside
  // the rest of the check and the database's initialisation, its lines held
  // until theirs are written. Declared before the input's step, which starts
  // it: it is waited for after that step.
  const bool collectsAhead = readsAhead && pressel::steps::oCollectsBesideInit(runContext, context);
  std::unique_ptr<pressel::CStepAhead> collectAhead;
  // The work folder's preparation, the analysis of the input and the TOC's
  // read, up to the run's name.
  auto readInput = [this, &runContext, &context, &hub, &collectAhead, collectsAhead, kind, mode] {
    const std::wstring& work = runContext.sPathWork;
    if (mode == 1) {
      if (oDirExist(work)) DeletePathComplete(work, true);
      const std::wstring xml = pressel::sJoinPath(work, L"XML");
      CreatePathLogged(xml);
      if (ConvertSgmlInput(rsGetPathInModule(), xml, mSettings.rCGetIniMain().rsGetDTDCatalogSGML(), mpJob->hWnd,
                           uGetUsedCores()))
        DoCleanUpSP();
    } else {
      DeletePathComplete(pressel::sJoinPath(work, L"ISAM"), true);
      DeletePathComplete(pressel::sJoinPath(work, L"META-INF"), true);
      DeleteFilesFilter(pressel::sJoinPath(work, L"*.zip"));
    }
    CheckPubDllStop();
    hub.Write(MSG_STEP, pressel_msg::kAnalyseInputData);
    const CIniTOC& toc = mSettings.rCGetIniTOC();
    if (!toc.oIsTocStructTOCCODE() || (oIsCrea_Part() && toc.rsGetTocCode().empty())) {
      pressel::steps::DoAnalyse(runContext, context);
      if ((kind == CREA_SUPPL && !runContext.dataSet.oHasSuppl()) ||
          (kind == CREA_APPLIC && !runContext.dataSet.oHasCfgs()))
        hub.Write(MSG_CRITICAL, pressel_msg::kNoRelevantInputDataFound);
    }
    if (!toc.oIsTocStructTOCCODE()) pressel::steps::DoTOCRead(runContext, context);
    // The modules' documents load while the viewer is checked, the database
    // initialised and the business rules read.
    pressel::steps::StartModuleLoadsAhead(runContext, context);
    if (collectsAhead)
      collectAhead = std::make_unique<pressel::CStepAhead>(
          hub, [&runContext, &context] { pressel::steps::DoCollect(runContext, context); });
  };
  if (!preview) muLifeCycle = uLifeCycleOf(kind, context.oForeignRePub);
  std::unique_ptr<pressel::CStepAhead> inputAhead;
  if (readsAhead) inputAhead = std::make_unique<pressel::CStepAhead>(hub, readInput);
  const std::unique_ptr<pressel::CStartTask> cryptoSetUp = pStartCryptoSetUp();
  if (!preview) {
    if (webCalls) {
      // The abort event is pending from the first request on, so a run that
      // stops while it waits for the viewer still reports its end.
      pressel::SetPendingEventLog(pressel::sMakeEventLogUrl(this, 2, 0));
      pressel::CheckWebServer(this);
      double start = mpXMLListener != nullptr ? mpXMLListener->dGetDateStart() : 0;
      pressel::SendEventLog(this, 0, start);
    }
    if (context.oForeignRePub) CheckSuspendMarker(*this, context.oRenameRelease);
    CheckPubDllStop();
  }
  if (inputAhead)
    inputAhead->Join();
  else
    readInput();

  const CIniTOC& toc = mSettings.rCGetIniTOC();
  if (toc.oIsTocStructTOCCODE()) {
    msProjName = oIsCrea_Part() ? toc.rsGetPubTocCode() : toc.rsGetTocCode();
    msProjLang = oIsCrea_Part() ? toc.rsGetPubTocLang() : toc.rsGetTocLang();
  } else {
    msProjName = mpToc->rsGetCode();
    msProjLang = mpToc->sGetTxtLang();
  }
  // Name and language become one folder of the output: no separator, no "." or "..".
  for (const std::wstring* part : {&msProjName, &msProjLang})
    if (part->find_first_of(L"/\\") != std::wstring::npos || *part == L"." || *part == L"..")
      hub.Write(MSG_CRITICAL, fundel_msg::kPathCannotCreated, sGetProjInstPath());
  pressel::steps::DoInit(runContext, context);

  const std::wstring metaInf = pressel::sJoinPath(runContext.sPathWork, L"META-INF");
  if (pressel::steps::oRunCollects(runContext, context)) {
    if (collectAhead)
      collectAhead->Join();
    else
      pressel::steps::DoCollect(runContext, context);
    pressel::steps::DoParse(runContext, context);
    pressel::steps::DoCheck(runContext, context);
    if (kind != CREA_CHECK) pressel::steps::DoWrite(runContext, context);
  } else if (kind == CREA_SUPPL) {
    hub.Write(MSG_STEP, pressel_msg::kCollectInputData);
    pressel::steps::DoCollectSuppl(runContext, context);
    runContext.dataSet.CheckPDFs();
    hub.Write(MSG_STEP, pressel_msg::kFurtherChecks);
    runContext.dataSet.CheckSuppls();
    CreatePathLogged(metaInf);
    hub.Write(MSG_SUBSTEP, pressel_msg::kPrepareDataMobileIETD);
    runContext.dataSet.WriteCsvFileSuppl(metaInf);
    hub.Write(MSG_STEP, pressel_msg::kWriteData);
    runContext.dataSet.WriteSuppls();
  } else if (oIsEnvironKORLA() && kind == CREA_APPLIC) {
    hub.Write(MSG_STEP, pressel_msg::kFurtherChecks);
    if (!runContext.dataSet.oCheckCfgs()) hub.Write(MSG_CRITICAL, pressel_msg::kNoRelevantInputDataFound);
    CheckPubDllStop();
  } else if (oIsEnvironKORLA() && (kind == CREA_SUSPEND_Part || kind == CREA_RESUME_Part)) {
    CreatePathLogged(metaInf);
    hub.Write(MSG_SUBSTEP, pressel_msg::kPrepareDataMobileIETD);
    runContext.dataSet.WriteCsvFileSuspend(metaInf);
  }

  if (preview) {
    if (kind == CREA_PrvwIETD) pressel::steps::DoCompletePrvwIETD(runContext, context);
    if (kind == CREA_FM) runContext.dataSet.WriteFM();
  } else {
    bool filled = pressel::steps::oDoFillDBAndCopy(runContext, context);
    if (!context.sOutPath.empty() && !msPubCopyPath.empty()) CopyFolder(context.sOutPath, msPubCopyPath, true);
    if (!filled) hub.Write(MSG_CRITICAL, pressel_msg::kFillingDatabaseFailed);
    if (context.oDataProvided || context.oSavePub) {
      hub.Write(MSG_STEP, pressel_msg::kFinalisePublication);
      if (context.oDataProvided) RemoveUnusedData(*this, context.output);
      if (context.oRenameRelease) RenameStateFolder(context.output, true);
      if (context.oSavePub) SaveRePubInput(*this, context.output, msRePubLogPath, muLifeCycle);
    }
    // The version is committed and what its activation set aside is gone.
    if (context.oDbFinished) pressel::EndActivation(context.output);
    RecordOutcome(context);
  }
  hub.WriteSummary(context.uTocs, context.uModules, context.uGraphics, context.uSuppls, context.uAttachments);
  if (!preview && webCalls) pressel::SetPendingEventLog(pressel::sMakeEventLogUrl(this, 1, 0));
  pressel::RemoveFolderAside(context.sTempPath);
  if (!oIsEnvironKORLA() || (context.pDBProgress != nullptr && context.oPubInDb))
    hub.RemoveListener(&context.progressListener);
  DbProgressFinish(&context);
  if (oIsRePub() && !oIsUTest())
    DeletePathComplete(rsAddBasePath(mSettings.rCGetIniPath().rsGetBaseOut(), ePubPathOut), false);
}
