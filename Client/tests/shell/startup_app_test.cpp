// The start-up as a whole against the sample development server, each case
// on a fresh client key: the server argument, the splash, a failed bind and
// the profile a first start takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "client_key_fixture.h"
#include "dev_server_fixture.h"
#include "../tools/link/link_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/server/binding.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/zeran_app.h"

namespace {

class CStartupAppTest : public shelltest::CClientKeyTest {
 protected:
  CStartupAppTest() : mServer(mFolder.rPath()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mpApp = std::make_unique<QApplication>(miArgc, mArgv);
  }
  ~CStartupAppTest() override { gCmdLine = {}; }
  std::wstring Address() const { return L"127.0.0.1:" + std::to_wstring(mServer.uPort()); }

  devtest::CTempFolder mFolder;
  devtest::CDevServerProcess mServer;
  int miArgc = 1;
  char mName[16] = "quillon_tests";
  char* mArgv[2] = {mName, nullptr};
  std::unique_ptr<QApplication> mpApp;
};

TEST_F(CStartupAppTest, ArgumentsSplashAndBind) {
  const std::wstring server = Address();
  struct SCase {
    std::vector<std::wstring> arguments;
    bool started;
    bool box50249;
    bool splash;  // a splash was made (and is hidden again)
  };
  const SCase cases[] = {
      {{L"quillon"}, false, true, true},
      {{L"quillon", L"hostonly", L"-nosplash"}, false, true, false},
      {{L"quillon", L"-nosplash", server}, false, true, false},  // the server became the option's value
      {{L"quillon", L"127.0.0.1:1", L"-nosplash"}, false, false, false},  // nothing listens there
      {{L"quillon", server, L"-NOSPLASH"}, true, false, false},
      {{L"quillon", server}, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : L"");
    oDeleteRegTree(HKEY_CURRENT_USER, sGetRegKeyClient());
    // The link server that a started client opens on a port of its own, so
    // that a client running beside the test keeps the default one.
    SetNumber(L"Settings", L"ZeranLinkPort", link_test::uFreePort());
    shelltest::Boxes().clear();
    gCmdLine = {};
    RpcBindingFree(&ghBinding);  // the start-up binds itself
    auto app = std::make_unique<CZeranApp>();
    EXPECT_EQ(app->InitInstance(c.arguments), c.started);
    const bool has50249 = !shelltest::Boxes().empty() &&
                          (shelltest::Boxes()[0].find(L"No server name and port given") != std::wstring::npos ||
                           shelltest::Boxes()[0].find(L"Kein Servername und Port angegeben") != std::wstring::npos);
    EXPECT_EQ(has50249, c.box50249);
    EXPECT_EQ(app->pGetSplash() != nullptr, c.splash);
    if (app->pGetSplash()) {
      EXPECT_FALSE(app->pGetSplash()->isVisible());
    }
    EXPECT_EQ(app->pGetMainFrame() != nullptr, c.started);
    EXPECT_EQ(Number(L"Settings", L"ActiveWindowProfile"), c.started ? 1 : -1);  // chosen after the bind
    app.reset();
    RpcDisconnect();
    RpcBindingFree(&ghBinding);
  }
}

}  // namespace
