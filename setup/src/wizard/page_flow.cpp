// The frame's handling of its four messages: which page a name builds, the
// run page's status and progress, the start page's progress, the errors and
// the end marker of a run.
#include <iterator>

#include "entry/command_line.h"
#include "entry/entry.h"
#include "fundel/text_tests.h"
#include "messages/message_ids.h"
#include "progress/progress.h"
#include "wizard/wizard.h"

namespace {
constexpr int giCancelledCode = 1007;

constexpr SPageKind gaPageKinds[] = {
    {"DlgStart", "CDlgStart", ePageRole::Start, nullptr, nullptr, false},
    {"DlgRunInstall", "CDlgRunInstall", ePageRole::Run, "install", nullptr, false},
    {"DlgRunUpdate", "CDlgRunInstall", ePageRole::Run, "install", nullptr, false},
    {"DlgRunUninstall", "CDlgRunInstall", ePageRole::Run, "uninstall", nullptr, false},
    {"DlgErrors", "CDlgErrors", ePageRole::Errors, nullptr, nullptr, false},
    {"DlgReadyToInstall", "CDlgReadyToX", ePageRole::Other, "DlgButtonInstall", nullptr, false},
    {"DlgReadyToUpdate", "CDlgReadyToX", ePageRole::Other, "DlgButtonUpdate", nullptr, false},
    {"DlgReadyToUninst", "CDlgReadyToX", ePageRole::Other, "DlgButtonRemove", nullptr, false},
    {"DlgFilename", "CDlgFilename", ePageRole::Other, "Filename1", nullptr, false},
    {"DlgFilenamePassw", "CDlgFilenamePassw", ePageRole::Other, "Filename1", "Password1", false},
    {"DlgFilesInUse", "CDlgFilesInUse", ePageRole::Other, "DlgButtonNext", nullptr, false},
    {"DlgFilesInUseUninst", "CDlgFilesInUse", ePageRole::Other, "DlgButtonRetry", nullptr, false},
    {"DlgInstallType", "CDlgInstallType", ePageRole::Other, nullptr, nullptr, false},
    {"DlgCDSetup", "CDlgCDSetup", ePageRole::Other, nullptr, nullptr, false},
    {"DlgSelectDBType", "CDlgSelectOpts", ePageRole::Other, "SelectDBType", "MSAccess\tDB2", false},
    {"DlgSelectDBTypeASD", "CDlgSelectOpts", ePageRole::Other, "SelectDBType", "MSAccess\tMSSQL\tDB2", false},
    {"DlgIpHost", "CDlgIpAddress", ePageRole::Other, "154", nullptr, false},
    {"DlgIpClient", "CDlgIpAddress", ePageRole::Other, "155", nullptr, false},
    {"DlgPathClient", "CDlgPathClient", ePageRole::Other, nullptr, nullptr, false},
    {"DlgDatabaseConf", "CDlgDatabaseConf", ePageRole::Other, nullptr, nullptr, false},
    {"DlgTargetDir", "CDlgTargetDir", ePageRole::Other, "InstPath", "DlgTargetDir", false},
    {"DlgTargetDirData", "CDlgTargetDir", ePageRole::Other, "DataPath", "DlgTargetDirData", false},
    {"DlgSelectTargetDir", "CDlgSelectTargetDir", ePageRole::Other, "InstPath", "DlgSelectTargetDir", false},
    {"DlgSelectTargetDirData", "CDlgSelectTargetDir", ePageRole::Other, "DataPath", "DlgSelectTargetDir", false},
    {"DlgTermUnInst", "CDlgClose", ePageRole::Other, nullptr, nullptr, false},
    {"DlgTerm", "CDlgTerm", ePageRole::Other, nullptr, nullptr, false},
    {"DlgHttpConfig", "CDlgHttpConfig", ePageRole::Other, "check", nullptr, false},
    {"DlgHttpConfigNoCheck", "CDlgHttpConfig", ePageRole::Other, nullptr, nullptr, false},
    {"DlgSelectPortSvr", "CDlgChPortS", ePageRole::Other, nullptr, nullptr, false},
    {"DlgSelectPortCL", "CDlgSelPortCL", ePageRole::Other, "", nullptr, false},
    {"DlgSelectPortCL2", "CDlgSelPortCL", ePageRole::Other, "2", nullptr, false},
    {"DlgCancel", "CDlgClose", ePageRole::Other, nullptr, nullptr, true},
    {"DlgCancelUnInst", "CDlgClose", ePageRole::Other, nullptr, nullptr, true},
    {"DlgUserPassw", "CDlgSelUserPassw", ePageRole::Other, nullptr, nullptr, false},
    {"ExitSetup", nullptr, ePageRole::Other, nullptr, nullptr, false},
};
}  // namespace

const SPageKind* pFindPageKind(const std::string& name) {
  for (const SPageKind& kind : gaPageKinds)
    if (oCompEqualNoCase(name, kind.pcName)) return &kind;
  return nullptr;
}

void CPageFlow::OnFrameMessage(UINT message, DWORD id, const std::string& text) {
  switch (message) {
    case guWmShowPage: return OnShowPage({text, id});
    case guWmStatusText: return OnStatusText(text);
    case guWmErrorReport: return OnSetupError(id, text);
    case guWmProgress: return OnProgress(static_cast<int>(id));
    default: return;
  }
}

void CPageFlow::OnShowPage(const SPageRef& record) {
  meRole = ePageRole::Other;
  moHasPage = false;
  miLastRunPosition.reset();
  miLastStartPosition.reset();
  const SPageKind* kind = pFindPageKind(record.cName);
  if (kind && !kind->pcClass) {  // ExitSetup
    SetUiRunning(false);
    mrHost.CloseWizard();
    return;
  }
  if (!kind) {
    ReportError(msg::uUnknownDialog, record.cName.empty() ? std::string("<empty>") : record.cName);
    SetUiRunning(false);
    mrHost.CloseWizard();
    return;
  }
  if (kind->oStoresCancelCode) SetExitCode(giCancelledCode);
  if (!mrHost.oBuildPage(*kind, record)) {
    // A page class that this installer does not have ends the wizard as an
    // unknown name would, never with a page that waits for ever.
    ReportError(msg::uUnknownDialog, record.cName);
    SetUiRunning(false);
    mrHost.CloseWizard();
    return;
  }
  SetCurrentPage(record);
  meRole = kind->eRole;
  moHasPage = true;
}

void CPageFlow::OnStatusText(const std::string& text) {
  if (meRole == ePageRole::Run) mrHost.SetRunStatus(text);
}

void CPageFlow::OnSetupError(DWORD id, const std::string& text) {
  if (id != guSetupMsgEndMarker) {
    SetExitCode(static_cast<int>(id));
    const std::string message = sGetMsgTextUtf8(MsgId{id}, text);
    if (meRole == ePageRole::Errors)
      mrHost.InsertErrorRow(message);
    else if (!oIsSilent())
      mrHost.ShowErrorBox(message);
    return;
  }
  if (meRole != ePageRole::Run) return;
  if (text == "OK") {
    mrHost.LeaveRunPage("Next");
  } else if (text == "NOK") {
    if (!oHasQueuedErrors()) return mrHost.LeaveRunPage("Cancel");
    SetExitCode(static_cast<int>(uGetFirstQueuedError()));
    mrHost.DestroyRunPage();
    OnShowPage({"DlgErrors", 0});
    FlushErrorQueue();
    // A silent run lists the errors in its logs and goes on: nobody presses OK.
    if (oIsSilent() || oIsStopRequested()) mrHost.PostNextPress();
  } else if (text == "NoEsc") {
    if (oHasQueuedErrors()) SetExitCode(static_cast<int>(uGetFirstQueuedError()));
    mrHost.DisableRunCancel();
  }
}

void CPageFlow::OnProgress(int position) {
  if (meRole == ePageRole::Run) {
    if (miLastRunPosition == position) return;
    const bool rollback = uGetRollbackScale() != 0;
    const bool take = !miLastRunPosition || (rollback ? position < *miLastRunPosition : position > *miLastRunPosition);
    if (!take) return;
    mrHost.SetRunProgress(position);
    miLastRunPosition = position;
  } else if (meRole == ePageRole::Start) {
    if (miLastStartPosition == position) return;
    mrHost.SetStartProgress(position);
    miLastStartPosition = position;
    if (position == 100) {
      mrHost.MakeStartPageReady();
      SetStartPageReady(true);
    }
  }
}
