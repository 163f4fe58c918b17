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
#include "quillon/admin/dlg_proj_admin.h"
#include "quillon/admin/dlg_server_admin.h"
#include "quillon/admin/dlg_user_admin.h"
#include "quillon/base/globals.h"
#include "quillon/base/main_view.h"
#include "quillon/dialogs/dlg_labels.h"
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
using S = eHandlerStep;

// One handler serves two rows of the table, and the command id tells them apart. The open command
// lets the user choose a project, while an id from the recent block becomes a zero-based position:
// the block's first id plus 2 asks for position 2. A refused save question or a missing choice
// returns before the session changes.
void ChooseAndOpen(CZeranView& view, IViewOperations& operations, const SCommandCall& call) {
  if (!operations.oSaveQuestion()) return;
  const std::uint32_t id = call.muId;
  std::wstring name;
  std::uint32_t projectId = 0;
  // A position without a name keeps the previous project of the call context.
  const bool chosen = id == uCommandId(C::kOpenProject)
                          ? operations.oChooseProject(rSession().miProjectId, name, projectId)
                          : operations.oRecentProject(id - kRecentProjectBlock.uFirst(), name, projectId);
  if (!chosen) return;
  // The id and the name go into the shared session and project state first, because the flag
  // refresh and OpenProject take no project argument. Moving either call up would run it while the
  // previous project is still recorded.
  gSession.miProjectId = static_cast<std::int32_t>(projectId);
  gProject.msName = name;
  oRefreshProjectFlags();
  view.OpenProject();
}

void OpenCacheFolder(CZeranView&, IViewOperations& operations, const SCommandCall&) {
  std::wstring folder;
  // oGetCacheFolder has already shown its message when it returns false, so nothing more is
  // reported here.
  if (!oGetCacheFolder(rsCacheRoot(), rOpenProject().msName, iDocLanguage(), folder)) return;
  try {
    // The folder is created if need be before it is opened, since a project may have nothing
    // cached yet. When creation fails the error is shown and no program starts.
    CreatePath(folder);
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    return;
  }
  // The client's StartProgram recognises exactly this two-element form and hands the folder to
  // OpenOnDesktop instead of starting a detached process.
  operations.StartProgram({L"xdg-open", folder});
}

void ShowProperties(CZeranView& view, IViewOperations& operations, const SCommandCall&) {
  ShowMarkedProperties(operations, oFlag(view.rGetCommandFlags(), eViewFlag::kTocOpen));
}

void Refresh(CZeranView&, IViewOperations& operations, const SCommandCall&) {
  if (!operations.oSaveQuestion()) return;
  // The refresh may destroy the focused widget. QPointer then turns null, so the check at the end
  // skips setFocus instead of using a dangling pointer.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  CShellWaitCursor wait;
  operations.RefreshViews();
  if (rSession().miProjectId != 0) {
    // The call works on local copies, and they are stored only on success, so a failed call leaves
    // the project's options as they were.
    int first = rOpenProject().miOptions1, second = rOpenProject().miOptions2;
    if (oRpcGetProjectState(rSession(), first, second)) {
      gProject.miOptions1 = first;
      gProject.miOptions2 = second;
    }
  }
  if (focus) focus->setFocus();
}

void ReadDmrl(CZeranView&, IViewOperations& operations, const SCommandCall&) {
  if (!operations.oSaveQuestion()) return;
  std::wstring path;
  if (operations.oChooseFile(false, quillon_msg::kOpenDMRLFile, 50503, nullptr, path)) operations.ReadDmrl(path);
}

void NextPane(CZeranView& view, IViewOperations&, const SCommandCall&) { view.CyclePaneFocus(1); }
void PreviousPane(CZeranView& view, IViewOperations&, const SCommandCall&) { view.CyclePaneFocus(-1); }

// The name is used as a single path component below the cache root. Separators, "." and ".." would
// point to another folder, so "Doc/7" is refused while "Doc 7" passes.
bool oIsPlainFolderName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  return std::none_of(name.begin(), name.end(),
                      [](wchar_t c) { return c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7F; });
}

}  // namespace

// The candidate path is built before the name is checked so that the error message can show it. On
// failure the caller's folder stays untouched. A language outside 0 to 6 falls back to entry 0 of
// the short names, so 9 gives the same folder as 0.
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

// The project is closed first, then the open command is sent by its id, so the choice takes the
// same way as one made from the menu.
void ChooseProjectInstead(IMainView& view) {
  view.CloseProject();
  view.OnCommand(uCommandId(C::kOpenProject));
}

// ChooseAndOpen, Refresh and ReadDmrl ask the save question in their own bodies, so their rows
// carry no S::kSaveFirst.
std::vector<SCommandHandler> vMainCommandRows() {
  return {
      HandlerRow(C::kOpenProject, {OnView(ChooseAndOpen)}),
      HandlerRow(kRecentProjectBlock, S::kNone, {OnView(ChooseAndOpen)}),
      HandlerRow(C::kNextPane, {OnView(NextPane)}),
      HandlerRow(C::kPreviousPane, {OnView(PreviousPane)}),
      HandlerRow(C::kOpenCacheDirectory, {OnView(OpenCacheFolder)}),
      HandlerRow(C::kMarkedProperties, {OnView(ShowProperties)}),
      HandlerRow(C::kRefresh, {OnView(Refresh)}),
      HandlerRow(C::kReadDmrl, {OnView(ReadDmrl)}),
      // Administration.
      HandlerRow(C::kAdministration, S::kSaveFirst, {OnDialog<CDlgProjAdmin>()}),
      // On OK the dialog sets the active label and refreshes the views itself.
      HandlerRow(C::kLabelView, S::kSaveFirst, {OnDialog<quillon::CDlgLabelView>(nullptr)}),
      HandlerRow(C::kServerAdministration, {OnDialog<CDlgServerAdmin>(nullptr)}),
      HandlerRow(C::kUserManagement, {OnDialog<CDlgUserAdmin>(nullptr)}),
      // Change password: the own account's properties only.
      HandlerRow(C::kChangePassword, {OnFrame([] { CDlgUserAdmin(nullptr).EditUserProperties(true); })}),
  };
}
