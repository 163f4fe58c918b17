/*
 * Brings up a logged-on client inside the test process and puts the process-wide state back
 * afterwards. The constructor empties the client key, swaps in the message box recorder and the
 * test's recent-projects map, and resets the session globals. LogOn then builds the frame with its
 * view and logs on through a parsed command line and the ZERAN_PASSWORD variable. The destructor
 * takes the frame down first, while those replacements are still in place.
 */
#include "shell_server_fixture.h"

#include <QDialog>
#include <cstdlib>

#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/server/call_context.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/shell/logon.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/toc_link.h"
#include "quillon/base/profile_store.h"
#include "quillon/shell/zeran_view.h"

namespace shelltest {

std::int32_t CRecentProjectsMap::iGetDocLanguage(std::int32_t projectId) {
  const auto it = mmapLanguage.find(projectId);
  return it == mmapLanguage.end() ? -1 : it->second;
}

// Each read is recorded, also one that finds no entry and gives 0, so a test can check which
// fields were asked for.
std::int32_t CRecentProjectsMap::iGetFolderId(std::int32_t projectId, int field) {
  mvFolderReads.emplace_back(projectId, field);
  const auto it = mmapFolders.find({projectId, field});
  return it == mmapFolders.end() ? 0 : it->second;
}

CShellServerTest::CShellServerTest(bool s1000d) : CDevServerTest(s1000d) {
  // Qt reads this variable while QApplication is constructed, so it has to be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  mpApp = std::make_unique<QApplication>(miArgc, mArgv);
  oDeleteRegTree(HKEY_CURRENT_USER, sGetRegKeyClient());
  Boxes().clear();
  mpfnPrevious = SetMessageBoxFunction(RecordBox);
  ghLoginContext = SContextHandle{};  // this test's server makes its own
  gCmdLine = {};
  gbLoggedOn = false;
  gSession = {0, 0, 2, 0};
  gUserRights = {};
  gProject = {};
  giDocLanguage = 2;
  gsetDontAskAgain.clear();
  InitCommandLists();
  SetRecentProjects(&mRecent);
  mCloser.setInterval(5);
  QObject::connect(&mCloser, &QTimer::timeout, [this] {
    // Between dialogs activeModalWidget gives null, which qobject_cast passes on, so such a tick
    // closes and counts nothing.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++miModalsClosed;
      dialog->reject();
    }
  });
}

CShellServerTest::~CShellServerTest() {
  mCloser.stop();
  mpFrame.reset();
  SetRecentProjects(nullptr);
  SetTocSaveModified(nullptr);
  SetMessageBoxFunction(mpfnPrevious);
  oDeleteRegTree(HKEY_CURRENT_USER, sGetRegKeyClient());
  gCmdLine = {};
  gbLoggedOn = false;
  gSession = {};
  gUserRights = {};
  gProject = {};
  gActiveLabel = {};
  gsetDontAskAgain.clear();
  InitCommandLists();
  unsetenv("ZERAN_PASSWORD");
}

void CShellServerTest::LogOn(const wchar_t* user) {
  // The frame first: it starts from no user, as at start-up.
  oWriteProfileInt(L"Settings", L"HeartbeatInterval", 0);  // the tests poll themselves
  mpFrame = std::make_unique<CMainFrame>();
  mpView = new CZeranView(mpFrame.get());
  // The frame owns its central widget and deletes it; mpView only borrows the pointer.
  mpFrame->setCentralWidget(mpView);
  mpFrame->resize(1200, 800);
  mpFrame->show();
  gOptions.mbZeranLinkOn = false;  // read by the frame; no link server in these tests
  gSession.miLanguage = 2;
  const std::wstring line = std::wstring(L"h:1 -u ") + user;
  ASSERT_TRUE(oParseCommandLine(gCmdLine, line.c_str(), L'-'));
  setenv("ZERAN_PASSWORD", devtest::kSamplePassword, 1);
  std::wstring name;
  ASSERT_EQ(eLogon([](std::wstring&) { return false; }, name), eLogonResult::kLoggedOn);
}

void CShellServerTest::CloseModalsAsTheyOpen() { mCloser.start(); }

}  // namespace shelltest
