// The view's commands that choose and administer projects, cycle the panes,
// show properties, refresh, read a DMRL, and open the administration
// dialogs on servers, users and labels.
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/project_flags.h"
#include "quillon/shell/command_handlers.h"
#include "quillon/shell/view_commands.h"
#include "quillon/shell/zeran_view.h"

namespace {

using C = eCommand;
using O = eViewOperation;

constexpr std::int32_t kTocPropertiesLevel = 4;

bool oChooseAndOpen(CZeranView& view, std::uint32_t id, IViewOperations& operations) {
  if (!operations.oSaveQuestion()) return true;
  std::wstring name;
  std::uint32_t projectId = 0;
  // A position without a name keeps the previous project of the call context.
  const bool chosen = id == uCommandId(C::kOpenProject)
                          ? operations.oChooseProject(rSession().miProjectId, name, projectId)
                          : operations.oRecentProject(id - uCommandId(C::kRecentProjectFirst), name, projectId);
  if (!chosen) return true;
  gSession.miProjectId = static_cast<std::int32_t>(projectId);
  gProject.msName = name;
  oRefreshProjectFlags();
  view.OpenProject();
  return true;
}

void OpenCacheFolder(IViewOperations& operations) {
  std::wstring folder;
  if (!oGetCacheFolder(rsCacheRoot(), rOpenProject().msName, iDocLanguage(), folder)) return;
  try {
    CreatePath(folder);
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    return;
  }
  operations.StartProgram({L"xdg-open", folder});
}

void ShowProperties(const CZeranView& view, IViewOperations& operations) {
  const SViewTargets targets = operations.Targets();
  if (targets.miListKind >= 0) {
    oRunCommandHandler(uCommandId(C::kProperties), operations, eCommandPlace::kList);
    return;
  }
  const bool tocOpen = oFlag(view.rGetCommandFlags(), eViewFlag::kTocOpen);
  if (static_cast<std::uint32_t>(rUserRights().miToc) <= kTocPropertiesLevel && gActiveLabel.miId == 0 && tocOpen &&
      targets.mbTocPaneVisible)
    oRunCommandHandler(uCommandId(C::kTocProperties), operations);
}

void Refresh(IViewOperations& operations) {
  if (!operations.oSaveQuestion()) return;
  const QPointer<QWidget> focus = QApplication::focusWidget();
  CShellWaitCursor wait;
  operations.oRun(O::kRefreshViews);
  if (rSession().miProjectId != 0) {
    int first = rOpenProject().miOptions1, second = rOpenProject().miOptions2;
    if (oRpcGetProjectState(rSession(), first, second)) {
      gProject.miOptions1 = first;
      gProject.miOptions2 = second;
    }
  }
  if (focus) focus->setFocus();
}

void ReadDmrl(IViewOperations& operations) {
  if (!operations.oSaveQuestion()) return;
  std::wstring path;
  if (operations.oChooseFile(false, quillon_msg::kOpenDMRLFile, 50503, nullptr, path)) operations.ReadDmrl(path);
}

bool oIsPlainFolderName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  return std::none_of(name.begin(), name.end(),
                      [](wchar_t c) { return c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7F; });
}

}  // namespace

bool oGetCacheFolder(const std::wstring& root, const std::wstring& project, int language, std::wstring& folder) {
  const std::wstring candidate =
      root + L"/" + project + L"/" + (language >= 0 && language <= 6 ? gppcLangShortW[language] : gppcLangShortW[0]);
  if (!oIsPlainFolderName(project)) {
    oErrorMsg(fundel_msg::kPathCannotCreated, candidate);
    return false;
  }
  folder = candidate;
  return true;
}

bool oRunMainCommand(CZeranView& view, std::uint32_t id, IViewOperations& operations) {
  if (id == uCommandId(C::kOpenProject) ||
      (id >= uCommandId(C::kRecentProjectFirst) && id <= uCommandId(C::kRecentProjectLast)))
    return oChooseAndOpen(view, id, operations);
  switch (static_cast<eCommand>(id)) {
    case C::kNextPane: view.CyclePaneFocus(1); return true;
    case C::kPreviousPane: view.CyclePaneFocus(-1); return true;
    case C::kAdministration:
      if (operations.oSaveQuestion()) operations.oRun(O::kCDlgProjAdmin);
      return true;
    case C::kLabelView:
      if (operations.oSaveQuestion()) operations.oRun(O::kCDlgLabelView);
      return true;
    case C::kOpenCacheDirectory: OpenCacheFolder(operations); return true;
    case C::kMarkedProperties: ShowProperties(view, operations); return true;
    case C::kRefresh: Refresh(operations); return true;
    case C::kReadDmrl: ReadDmrl(operations); return true;
    case C::kServerAdministration: operations.oRun(O::kCDlgServerAdmin); return true;
    case C::kUserManagement: operations.oRun(O::kCDlgUserAdmin); return true;
    case C::kChangePassword: operations.oRun(O::kDlgUserAdminEditUserProperties, 1); return true;
    default: return false;
  }
}
