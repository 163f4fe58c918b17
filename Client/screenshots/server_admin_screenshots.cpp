// The user administration with sample users and the server administration
// with two open sessions, against a fresh sample development server,
// grabbed to PNG files in the folder given.
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "quillon/admin/dlg_server_admin.h"
#include "quillon/admin/dlg_user_admin.h"
#include "quillon/base/globals.h"
#include "quillon/server/binding.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free_value.h"
#include "screenshot_support.h"

namespace {

// Runs a nested event loop for the given time, so pending layout and paint events are handled
// before the caller goes on.
void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Shows the window, waits, and checks for placeholders before grabbing. The window stays open on
// success and on failure; closing it is left to the caller.
bool oSave(QWidget& window, const std::filesystem::path& file) {
  window.show();
  Settle(300);
  if (!screenshots::oNoPlaceholders(window, file)) return false;
  const QImage image = window.grab().toImage();
  if (image.width() < 300 || image.height() < 200) {
    std::fprintf(stderr, "%s: %dx%d, too small\n", file.c_str(), image.width(), image.height());
    return false;
  }
  return image.save(QString::fromStdString(file.string()));
}

void AddUser(const wchar_t* login, const wchar_t* name, const wchar_t* email, std::int32_t flags,
             const wchar_t* description) {
  // The struct takes non-const pointers, hence the casts; the texts need to live only until the
  // call returns. The list handed back is released here with RpcFreeValue, as nothing reads it.
  SUserInput user{0, const_cast<wchar_t*>(login), const_cast<wchar_t*>(name), const_cast<wchar_t*>(email), nullptr,
                  flags, const_cast<wchar_t*>(description)};
  SUserList* users = nullptr;
  oRpcUserList(gSession, &user, users);
  RpcFreeValue(users);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  devtest::CTempFolder home;
  // Set before the server and QApplication are created, so code that looks up HOME from here on
  // finds an empty temporary folder.
  setenv("HOME", home.rPath().c_str(), 1);
  devtest::CTempFolder data;
  devtest::CDevServerProcess server(data.rPath());
  QApplication application(argc, argv);
  SetUserLanguage(eLangEnglish, false);
  SContextHandle author;
  devtest::iLogOn(author, L"author", devtest::kSamplePassword);
  SSessionContext session{0, devtest::kSample, eLangEnglish, 0};
  if (!oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return 1;
  // AddUser and the dialogs work through gSession, so it must hold the logged-on session before
  // the first of them runs.
  gSession = session;
  oRpcGetUserRights(gSession, gUserRights);
  AddUser(L"cmiller", L"Carla Miller", L"carla.miller@example.org", 0, L"Illustrations");
  AddUser(L"dnovak", L"Dan Novak", L"", 0, L"Review board");
  AddUser(L"eold", L"Eve Old", L"eve@example.org", 1, L"Left the team");

  CDlgUserAdmin users(nullptr);
  users.show();
  Settle(100);
  users.mpShowInactive->setChecked(true);
  // setChecked does not emit clicked, so the handler is called by hand once the box has its new
  // state.
  users.OnShowInactive();
  users.mList.SelectItem(1);
  bool ok = oSave(users, folder / "user_admin.png");
  users.OnCancel();

  CDlgServerAdmin sessions(nullptr);
  sessions.show();
  Settle(100);
  sessions.mList.SelectItem(0);
  // oSave stands on the left of &&, so the second picture is taken even when the first one failed.
  ok = oSave(sessions, folder / "server_admin.png") && ok;
  sessions.OnCancel();
  return ok ? 0 : 1;
}
