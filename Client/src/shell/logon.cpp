#include "quillon/shell/logon.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include "fenestra/messages.h"
#include "fundel/cipher.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/binding.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/frame_services.h"
#include "quillon/server/project_flags.h"
#include "quillon/base/globals.h"
#include "quillon/base/profile_store.h"
#include "quillon/shell/shell_view.h"
#include "quillon/shell/view_commands.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/tools/link_server.h"
#include "quillon/tools/dlg_login.h"
#include "quillon/tools/mru_projects.h"

namespace {

std::wstring sOption(const wchar_t* name) {
  auto it = gCmdLine.mmapOptions.find(name);
  return it == gCmdLine.mmapOptions.end() ? std::wstring() : it->second;
}

// The password of the first log-on; the variable is removed once read so
// that no child process inherits it.
std::string sTakePassword() {
  const char* value = std::getenv("ZERAN_PASSWORD");
  std::string password = value ? value : "";
  unsetenv("ZERAN_PASSWORD");
  return password;
}

// While StartLogon runs (its dialog open), the offer waits for its end.
bool gbLogonRunning = false;
struct SLogonRunning {
  SLogonRunning() { gbLogonRunning = true; }
  ~SLogonRunning() { gbLogonRunning = false; }
  SLogonRunning(const SLogonRunning&) = delete;
  SLogonRunning& operator=(const SLogonRunning&) = delete;
};

// How long the question waits for the workers of the action that met the
// restart (one may wait for the user to close its progress log), and how
// often it looks.
constexpr auto kWorkersWaitLimit = std::chrono::seconds(60);
constexpr auto kWorkersLook = std::chrono::milliseconds(50);

void AskForNewLogin() {
  const auto language = static_cast<eLanguage>(rSession().miLanguage);
  const wchar_t* text = language == eLangGerman
                            ? L"Der Server wurde neu gestartet; Ihre Anmeldung dort ist beendet.\n\nJetzt neu anmelden?"
                            : L"The server was restarted; your log-on there has ended.\n\nLog on again now?";
  if (MessageBoxExW(text, pcGetMsgBoxTitle(), MB_YESNO | MB_ICONWARNING, uGetMsgBoxLangID(language)) == IDYES)
    StartLogon();
  // Declined or cancelled: the refusals of what the user does next are told.
  ShowRefusalsAgain();
}

// Asks once the workers running have ended (or the limit has passed), so
// that no call of the action that met the restart runs beside the new
// log-on; not when the user has logged on again meanwhile.
void AskWhenWorkersEnded(std::chrono::steady_clock::time_point limit) {
  if (!oLogOnEndedByRestart()) return;
  const bool waiting = gbLogonRunning || !oWaitForWorkers(std::chrono::milliseconds(0));
  if (waiting && std::chrono::steady_clock::now() < limit) {
    QTimer::singleShot(kWorkersLook, qApp, [limit] { AskWhenWorkersEnded(limit); });
    return;
  }
  AskForNewLogin();
}

// The server has forgotten the log-on: the user is asked, on the window
// thread and after the running action, whether to log on again now.
void OfferNewLogin() {
  QMetaObject::invokeMethod(
      qApp, [] { AskWhenWorkersEnded(std::chrono::steady_clock::now() + kWorkersWaitLimit); },
      Qt::QueuedConnection);
}

}  // namespace

eLogonResult eLogon(const FnLogonDialog& dialog, std::wstring& user) {
  const bool first = !gbLoggedOn;
  bool loggedOn = false;
  std::wstring name;
  if (first) {
    name = sOption(L"u");
    if (gCmdLine.mmapOptions.contains(L"p"))
      std::fputs("warning: the -p option is not used; give the password in ZERAN_PASSWORD\n", stderr);
    const std::string password = sTakePassword();
    if (!name.empty() && !password.empty())
      loggedOn = oRpcLogin(gSession, name.c_str(), sEncodePassword(password).c_str(), gSession);
  }
  if (!loggedOn) loggedOn = dialog(name);
  if (!loggedOn) return eLogonResult::kCancelled;
  user = name;
  if (!oRpcGetUserRights(gSession, gUserRights)) gUserRights = {};
  if (first && rOptions().mbZeranLinkOn) StartZeranLink();
  if (first) SetLogOnLostObserver(OfferNewLogin);
  gbLoggedOn = true;
  return eLogonResult::kLoggedOn;
}

bool oAdministrationAllowed() { return gbLoggedOn && rUserRights().mbAdministration; }

void ReopenProject(bool first) {
  rGetMruProjects().UpdateNames();
  IMainView* view = pMainView();
  if (!view) return;
  const auto chooseInstead = [view] { ChooseProjectInstead(*view); };
  const std::wstring lastServer = sGetProfileString(L"Settings", L"LastServer");
  const std::wstring server = gCmdLine.mvArguments.empty() ? L"" : gCmdLine.mvArguments.front();
  if (first && (!rOptions().mbProjReopen || rSession().miProjectId == 0 || (!lastServer.empty() && lastServer != server)))
    return chooseInstead();
  std::map<int, std::wstring> names;
  const auto found = oGetProjectNames(names) ? names.find(rSession().miProjectId) : names.end();
  if (found == names.end()) return chooseInstead();
  gProject.msName = found->second;
  oRefreshProjectFlags();
  if (!view->OpenProject()) chooseInstead();
}

void StartLogon() {
  if (gbLogonRunning) return;
  const SLogonRunning running;
  std::wstring user;
  const bool first = !gbLoggedOn;
  const auto dialog = [](std::wstring& name) { return oRunLoginDialog(name); };
  if (eLogon(dialog, user) == eLogonResult::kCancelled) {
    if (first && pFrameWindow()) pFrameWindow()->pMainWindow()->close();
    return;
  }
  ReopenProject(first);
  if (pShellView()) pShellView()->SetLoggedOn(true);
  SetUserPaneText(pFrameWindow(), user);
  UpdateFrameTitle(pFrameWindow());
  if (pShellView()) pShellView()->StartTimer();
}
