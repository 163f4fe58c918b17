// The workflow dialogs against a fresh sample development server, grabbed
// to PNG files in the folder given: the workflow editor on a sample
// workflow with a few rows assigned, the open activities of all users, the
// project's export page with its preview and the properties of a group.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "quillon/admin/dlg_group_admin.h"
#include "quillon/admin/dlg_group_edit.h"
#include "quillon/admin/dlg_proj_admin_export.h"
#include "quillon/admin/dlg_wf_editor.h"
#include "quillon/admin/dlg_wf_todo.h"
#include "quillon/base/globals.h"
#include "quillon/server/binding.h"
#include "quillon/server/session_calls.h"
#include "screenshot_support.h"

namespace {

// Runs a nested event loop for the given time, so that paint, layout and timer events are handled
// while the caller waits; a plain sleep would hold them up on this thread.
void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Shows the window, lets it paint for 300 ms and writes its picture. False when the placeholder
// check fails, the picture is too small or the file can't be written; the window stays open, so
// the caller closes it.
bool oSave(QWidget& window, const std::filesystem::path& file) {
  window.show();
  Settle(300);
  if (!screenshots::oNoPlaceholders(window, file)) return false;
  const QImage image = window.grab().toImage();
  // Both limits must be met: 300x200 passes, 520x199 is refused.
  if (image.width() < 300 || image.height() < 200) {
    std::fprintf(stderr, "%s: %dx%d, too small\n", file.c_str(), image.width(), image.height());
    return false;
  }
  return image.save(QString::fromStdString(file.string()));
}

// Answers 1 (IDOK) at once, so no message box waits for a click in an unattended run.
int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  std::ifstream in(argv[2], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string xpdl = bytes.str();

  // HOME is changed before the server and the application object are created, so that they start
  // with the temporary folder. Locals are destroyed in reverse order, so both folders outlast the
  // server that uses them.
  devtest::CTempFolder home;
  setenv("HOME", home.rPath().c_str(), 1);
  devtest::CTempFolder data;
  devtest::CDevServerProcess server(data.rPath());
  QApplication application(argc, argv);
  SetMessageBoxFunction(&NoBox);  // the editor reports the sample's unknown recipients
  SetUserLanguage(eLangEnglish, false);
  SSessionContext session{0, devtest::kSample, eLangEnglish, 0};
  if (!oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return 1;
  gSession = session;
  oRpcGetUserRights(gSession, gUserRights);

  CDlgWfEditor editor(std::wstring(xpdl.begin(), xpdl.end()), nullptr);
  if (!editor.oImportXpdl()) return 1;
  editor.show();
  Settle(100);
  editor.mList.SelectItem(1);
  // The entry is triggered directly on the menu the click leaves in mpMenu; without a menu the row
  // stays as it is. Index 1 is the second entry.
  editor.OnListClick(1, 1, editor.mapToGlobal(QPoint(20, 20)));
  if (editor.mpMenu) editor.mpMenu->actions().at(1)->trigger();
  editor.OnListClick(5, 1, editor.mapToGlobal(QPoint(20, 20)));
  if (editor.mpMenu) editor.mpMenu->actions().back()->trigger();
  bool ok = oSave(editor, folder / "wf_editor.png");
  editor.OnCancel();

  CDlgWfTodo todo(nullptr);
  todo.show();
  Settle(100);
  todo.OnAllUsers(true);
  todo.mList.SelectItem(1);
  todo.UpdateButtons();
  // oSave stands left of && so that it runs even after an earlier failure: one bad picture doesn't
  // keep the later ones from being made.
  ok = oSave(todo, folder / "wf_todo.png") && ok;
  todo.OnOK();

  CProjAdminProtocol protocol;
  CDlgProjAdminExport exports(protocol);
  exports.Load(devtest::kSample, false);
  // Index -1 clears the combo's selection before the literal is typed in; with a null literal the
  // entry at the index is added.
  const auto add = [&](CDlgProjAdminExport::eSide side, int entry, const wchar_t* literal) {
    exports.pCombo(side)->setCurrentIndex(entry);
    if (literal != nullptr) exports.pCombo(side)->setEditText(QString::fromWCharArray(literal));
    exports.oAdd(side);
  };
  add(CDlgProjAdminExport::kPrefix, 0, nullptr);
  add(CDlgProjAdminExport::kPrefix, -1, L"-draft-");
  add(CDlgProjAdminExport::kSuffix, -1, L" rev ");
  add(CDlgProjAdminExport::kSuffix, 1, nullptr);
  exports.Save();
  exports.resize(460, 420);
  ok = oSave(exports, folder / "proj_admin_export.png") && ok;
  // The preview gets its texts from the page, so the parts must be added first.
  CDlgProjAdminExportPreview preview(true, exports.sPreviewPrefix(), exports.sPreviewSuffix());
  preview.resize(520, 200);
  ok = oSave(preview, folder / "proj_admin_export_preview.png") && ok;
  preview.OnCancel();

  CDlgGroupEdit group(false);
  group.SetGroup(L"Authors", L"Writes data modules", 2);
  ok = oSave(group, folder / "group_edit.png") && ok;
  group.OnCancel();

  CDlgGroupAdmin groups(nullptr);
  ok = oSave(groups, folder / "group_admin.png") && ok;
  groups.OnCancel();
  // 0 only when all six pictures were saved.
  return ok ? 0 : 1;
}
