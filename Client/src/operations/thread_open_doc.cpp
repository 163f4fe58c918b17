// The open-document worker: starts the program on the cached file, waits
// for it (and for the other files the same program instance has open), then
// decides the check-in of an edited file. The registry lock is held only to
// read and change entries, never while the user is asked or a file is
// checked in.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/operations/thread_open_doc.h"

#include <QFileDialog>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fenestra/messages.h"
#include "fenestra/threads.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/processes.h"
#include "fundel/shell.h"
#include "fundel/strings.h"
#include "open_doc_process.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/ui_thread.h"
#include "quillon/base/worker_reports.h"
#include "quillon/operations/file_questions_core.h"
#include "quillon/operations/open_with.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/check_in.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/server_calls.h"
#include "quillon/server/session_calls.h"

namespace {

// Follows one opened file from the choice of its program to the giving back of its check-out.
// oStartOpenDocWorker settles the program and owns the worker until the thread starts; uRun
// deletes it when it ends. What is still to be done stands as bits in muSteps, and the destructor
// performs those left, so uRun steers the clean-up by setting or clearing bits. Once the worker is
// registered, other threads can change muSteps, so it is read and changed under the registry lock
// until the worker is unregistered.
constexpr std::uint32_t kKeptSteps = kStepOpenForEdit | kStepOpenCached | kStepOpenWorkingCopy;
// Added for an edited file at the start, so that a worker ending early, for instance because the
// program did not start, still has the give-back steps for its destructor.
constexpr std::uint32_t kGiveBack = kStepUndoCheckOut | kStepReleaseEntry;

std::atomic<std::int32_t> gNextSerial{0};

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(kOpenDocPollMs)); }

CThreadOpenDoc* pWorkerOf(CDocumAction* entry) { return dynamic_cast<CThreadOpenDoc*>(entry); }

// The main frame to the front for the check-in question; not waited for.
void RequestForeground() { rFrameServices().RaiseMainWindow(); }

}  // namespace

CThreadOpenDoc::CThreadOpenDoc(const CDocumAction& action) : CDocumAction(action) {
  mpCache = nullptr;
  muSteps &= kKeptSteps;
  miSerial = ++gNextSerial;
  if (muSteps & kStepOpenForEdit) {
    muSteps |= kGiveBack;
    if (msProject.empty()) msProject = rOpenProject().msName;
  }
}

CThreadOpenDoc::~CThreadOpenDoc() {
  // Zero steps means there is nothing to give back or refresh; that is how SetSteps(0) leaves the
  // check-out as it is.
  if (muSteps == 0) return;
  AttachCache();
  Perform();
  if (mpActionList != nullptr) ReportToFrame(kReportListUpdates, mpActionList);
}

std::wstring CThreadOpenDoc::sFileToOpen() const {
  const eCacheCopy copy = (muSteps & kStepOpenCached)                              ? eCacheCopy::kName
                          : (muSteps & (kStepOpenForEdit | kStepOpenWorkingCopy)) ? eCacheCopy::kWorking
                                                                                  : eCacheCopy::kRead;
  return sGetCachePath(copy, msCacheFolder);
}

// Our own workers are looked at before the process list, because a program one of them started
// would be found there as well and refused. Joining means taking over the serial: if a worker with
// serial 4 has the program open, this one changes from 5 to 4, and uRun holds back both check-ins
// until neither program runs. The lock ends before the process search and the message.
bool CThreadOpenDoc::oJoinOrRefuse() {
  {
    auto lock = LockOpenDocuments();
    const std::wstring program = sToLower(msProgram);
    for (CDocumAction* entry : rvOpenDocuments(lock)) {
      CThreadOpenDoc* other = pWorkerOf(entry);
      if (other != nullptr && other != this && sToLower(other->msProgram) == program) {
        miSerial = other->miSerial;
        return true;
      }
    }
  }
  std::wstring name;
  if (!oFindProcessOfProgram(msProgram, name)) return true;
  oErrorMsg(quillon_msg::kApplicationWhichFileSupposedOpened, name);
  return false;
}

DWORD CThreadOpenDoc::uRun() {
  const bool watching = rOptions().mbAutoCheckIn && muSteps != 0;
  if (watching && !oJoinOrRefuse()) {
    delete this;
    return 0;
  }
  const std::wstring path = sFileToOpen();
  if (path.empty() || !oFileExist(path)) {
    // Replaces all steps, the give-back ones too, so the destructor has just the refresh and the
    // row update left. No lock is needed before registration.
    muSteps = kStepRefresh | kStepUpdateRow;
    oErrorMsg(fundel_msg::kFileNotFound, path.empty() ? msFileName : path);
    delete this;
    return 0;
  }
  // Read before the program starts, so that DecideCheckIn can compare it with the time after the
  // program's end.
  const std::int64_t startTime = iGetFileTime(path, -1);
  std::vector<std::wstring> args{msProgram, path};
  if (mbDesktopProgram) {
    try {
      GetAppLaunchArguments(msFileName.substr(msFileName.rfind(L'.')).c_str(), path, args);
    } catch (const CVXExceptionW& failure) {
      oErrorMsg(failure);
      delete this;
      return 0;
    }
    args.front() = msProgram;
  }
  // A program nobody waits for is started detached: it leaves no zombie.
  const bool started = watching ? oSpawnProgram(args, miProcess)
                                : oStartProcessDetached(args.front(), {args.begin() + 1, args.end()});
  if (!started) {
    oErrorMsg(fundel_msg::kApplicationCannotStarted, msProgram);
    delete this;
    return 0;
  }
  if (!watching) {
    Abandon();
    delete this;
    return 0;
  }
  miPreviousFileID = -1;
  miPreviousCheckOutUser = -1;
  RegisterOpenDocument(this);
  // The child may hand the file to another process and end at once, so its end alone is not
  // enough; the file must be free as well.
  WaitForProgram();
  while (oIsFileHeldByOther(path)) Pause();
  // One program instance with several of our files: the check-ins start
  // once it has ended for all of them.
  for (;;) {
    bool othersRunning = false;
    {
      auto lock = LockOpenDocuments();
      for (CDocumAction* entry : rvOpenDocuments(lock)) {
        const CThreadOpenDoc* other = pWorkerOf(entry);
        // A worker clears its own moRunning in WaitForProgram before it gets here, so two workers
        // of one serial cannot wait for each other for ever.
        if (other != nullptr && other != this && other->miSerial == miSerial && other->moRunning) othersRunning = true;
      }
    }
    if (!othersRunning) break;
    Pause();
  }
  bool forEdit = false;
  {
    auto lock = LockOpenDocuments();
    // Read again now, since ClearOpenEditMark may have taken the mark away during the wait.
    forEdit = (muSteps & kStepOpenForEdit) != 0;
  }
  bool progressOpened = false;
  if (forEdit) {
    RequestForeground();
    DecideCheckIn(path, startTime);
    progressOpened = mbProgressOpened;
  }
  // Off the list before the delete, as the registry holds plain pointers. mbProgressOpened was
  // copied above because the progress closes after the destructor's steps, when the member is
  // gone.
  UnregisterOpenDocument(this);
  delete this;
  if (progressOpened) ReportToFrame(kReportCloseProgress, nullptr);
  return 0;
}

void CThreadOpenDoc::WaitForProgram() {
  while (oIsProgramRunning(miProcess)) Pause();
  auto lock = LockOpenDocuments();
  moRunning = false;
}

void CThreadOpenDoc::DecideCheckIn(const std::wstring& path, std::int64_t startTime) {
  AttachCache();
  SSessionContext session = rSession();
  session.miProjectId = miProjectID;
  bool exists = false;
  if (!oRpcFileExists(session, SFileKey{moIsDocument, miFileID}, exists)) {
    oErrorMsg(quillon_msg::kFileCouldNotImportedInto, msFileName, path);
    SetSteps(0);
    return;
  }
  if (!exists) {
    oErrorWarn(quillon_msg::kFileNoLongerCheckedOut, msFileName);
    miCheckedOut = miCheckOutUser = 0;
    SetSteps(kStepReleaseEntry | kStepRefresh | kStepUpdateRow);
    return;
  }
  // An unchanged time counts as not edited: nobody is asked, and the steps stay for the destructor
  // to give the file back.
  if (iGetFileTime(path, -1) == startTime) {
    if (mpActionList != nullptr && (uGetSteps() & kStepReleaseEntry))
      mpActionList->rUpdates().AddBits(list_update::uRefs(moIsDocument) | list_update::kVersions);
    return;
  }
  SAutoCheckIn question;
  question.mbDocument = moIsDocument;
  question.msFileName = msFileName;
  if (miProjectID != rSession().miProjectId) question.msProjectName = msProject;
  // The frame writes the answer into this local, so the report has to come back answered before
  // the next line reads it.
  ReportToFrame(kReportCheckInAfterEdit, &question);
  if (!question.mbAnswer) {
    OfferCopy(path);
    return;
  }
  // The undo is dropped before the check-in starts, so that the destructor does not undo the
  // check-out of a file already checked in.
  ChangeSteps(kStepUndoCheckOut, 0);
  OpenLogProgress(0, false);
  ReportToFrame(kReportRestartBar, nullptr);
  mbProgressOpened = true;
  if (!oCheckInEdited(path, question.mbTemporary)) {
    oErrorMsg(quillon_msg::kFileCouldNotImportedInto, msFileName, path);
    SetSteps(0);
  }
}

bool CThreadOpenDoc::oCheckInEdited(const std::wstring& path, bool temporary) {
  SCheckInRequest request;
  InitCheckInRequest(request);
  SetCheckInFileRecord(request, !moIsDocument, moIsDocument, miFolderID, miFileID, miFileID, temporary);
  SOpenProject project = rOpenProject();
  SUserRights rights = rUserRights();
  if (miProjectID != rSession().miProjectId) {
    SSessionContext session = rSession();
    session.miProjectId = miProjectID;
    project.msName = msProject;
    if (!oRpcGetProjectFlags(session, project.miFlags) ||
        !oRpcGetProjectState(session, project.miOptions1, project.miOptions2) || !oRpcGetUserRights(session, rights)) {
      FreeCheckInRequest(request);
      return false;
    }
  }
  SetCheckInTarget(request, miProjectID, &project, &rights);
  const std::int32_t result = iCheckInFile(request, msFileName, path, miLanguage, false, false, 0);
  if (result != kCheckInDone) {
    FreeCheckInRequest(request);
    return false;
  }
  if (!temporary) {
    // A final check-in releases the entry while the row still has the id it was opened under; the
    // new id follows, and 0 keeps the old one.
    ReleaseCacheEntry();
    // Number 1 of the end result holds its flags; number 2 the new id.
    if (request.mEndResult.miNumber2 != 0) SetFileID(request.mEndResult.miNumber2);
  }
  // After a final check-in the entry has just been released and must not be released again; after
  // a temporary one the step is dropped without a release.
  ChangeSteps(kStepReleaseEntry, kStepRefresh | kStepUpdateRow | (temporary ? kStepRefreshForce : eDocActionSteps{}));
  if (mpActionList != nullptr) {
    using namespace list_update;
    // The graphics' reference list follows a document's check-in too.
    mpActionList->rUpdates().AddBits((moIsDocument ? kDocumentRefs : 0) | kGraphicRefs | kDependentPanes |
                                     (temporary ? kVersions : 0));
  }
  ApplyCheckInFlags(request);
  FreeCheckInRequest(request);
  return true;
}

void CThreadOpenDoc::OfferCopy(const std::wstring& path) {
  if (iErrorAsk(quillon_msg::kFileNotImportedIntoSystem, msFileName) != IDYES) return;
  QString target;
  RunOnUserInterfaceThread([&] {
    target = QFileDialog::getSaveFileName(nullptr, QString(), QString::fromStdWString(msFileName), QString(), nullptr,
                                          QFileDialog::DontConfirmOverwrite);
  });
  if (target.isEmpty()) return;
  std::error_code failure;
  // With the error_code overload a failed copy ends in the message below and not in an exception,
  // which nothing in uRun would catch here.
  std::filesystem::copy_file(path, target.toStdWString(), std::filesystem::copy_options::overwrite_existing, failure);
  if (failure) oErrorMsg(fundel_msg::kFileCannotSaved, target.toStdWString());
}

std::uint32_t CThreadOpenDoc::uGetSteps() {
  auto lock = LockOpenDocuments();
  return muSteps;
}

void CThreadOpenDoc::SetSteps(std::uint32_t steps) {
  auto lock = LockOpenDocuments();
  muSteps = steps;
}

void CThreadOpenDoc::ChangeSteps(std::uint32_t clear, std::uint32_t add) {
  auto lock = LockOpenDocuments();
  // Clearing comes first, so a bit in both arguments ends up set: binary 0110 with clear 0010 and
  // add 1000 gives 1100.
  muSteps = (muSteps & ~clear) | add;
}

bool oStartOpenDocWorker(const CDocumAction& action) {
  auto* worker = new CThreadOpenDoc(action);
  try {
    const std::wstring& name = worker->msFileName;
    const std::size_t dot = name.rfind(L'.');
    if (worker->mpszProgram != nullptr && *worker->mpszProgram != 0) {
      worker->msProgram = worker->mpszProgram;
    } else {
      if (dot == std::wstring::npos) throw CVXExceptionW(MsgId{fundel_msg::kFileNoExtension}, name);
      wchar_t program[MAX_PATH] = {};
      bool choose = false;
      try {
        GetAppPath(name.substr(dot).c_str(), program);
        worker->msProgram = program;
        worker->mbDesktopProgram = true;
        // A terminal program started without a terminal ends unseen: the
        // user chooses one, as from the programs the chooser offers.
        choose = oDefaultAppRunsInTerminal(name.substr(dot).c_str());
      } catch (const CVXExceptionW& failure) {
        // The desktop has no program for the file's kind: the user chooses one.
        if (failure.uGetErrID() != fundel_msg::kFileExtensionNotRegistered && failure.uGetErrID() != fundel_msg::kFileExtensionNotLinkedApplication) throw;
        // These two errors lead to the chooser; others are rethrown to the outer catch, which
        // shows them and drops the worker.
        choose = true;
      }
      if (choose) {
        worker->mbDesktopProgram = false;
        std::wstring chosen;
        if (!rOpenWithChooser().oChooseProgram(name.substr(dot), chosen)) {
          worker->Abandon();
          delete worker;
          return false;
        }
        worker->msProgram = chosen;
      }
    }
  } catch (const CVXExceptionW& failure) {
    oErrorMsg(failure);
    worker->Abandon();
    delete worker;
    return false;
  }
  // A program given by name is found along PATH, one given by a relative
  // path from the working folder; one that is not there is named to the user.
  const std::wstring program = sFindProgramFile(worker->msProgram);
  std::wstring longPath;
  if (program.empty() || !oGetLongFileName(program.c_str(), longPath)) {
    oErrorMsg(fundel_msg::kApplicationDoesNotExist, worker->msProgram);
    worker->Abandon();
    delete worker;
    return false;
  }
  // The resolved path is what oJoinOrRefuse compares with other workers and running processes, so
  // it must be final before the thread starts.
  worker->msProgram = longPath;
  // The thread owns the worker from here and may already have deleted it; true means that the
  // worker was handed over, not that the program runs.
  StartWorkerThread(worker);
  return true;
}
