// Desktop entries of the link commands in a temporary root, their Exec
// quoting, removal through the install log, and the browser look-up along a
// PATH made by the test.
#include <sys/wait.h>

#include "../files/file_fixture.h"
#include "desktop/desktop.h"
#include "messages/message_ids.h"
#include "text/text.h"

namespace {

// Fixture for the link commands and the browser look-up. Both depend on the environment of the
// whole process, so HOME and PATH are noted on the way in and set again on the way out.
class DesktopLinksTest : public FileCommandsTest {
 protected:
  void SetUp() override {
    FileCommandsTest::SetUp();
    msHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    msPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // A fixed home lets the tests spell out the paths they expect, such as
    // /home/user/Desktop/a.desktop.
    setenv("HOME", "/home/user", 1);
  }
  void TearDown() override {
    setenv("HOME", msHome.c_str(), 1);
    setenv("PATH", msPath.c_str(), 1);
    FileCommandsTest::TearDown();
  }
  // desktop-file-validate's verdict; true when the program is not there.
  bool oValid(const std::string& path) {
    // Searches the PATH noted in SetUp, because Install may since have pointed PATH at a folder
    // that holds nothing but the test's programs.
    const std::string validator = sFindProgramOnPathOf(msPath, "desktop-file-validate");
    if (validator.empty()) return true;
    // The single quotes keep a path with blanks, such as "Zeran Client.desktop", one argument of
    // the shell.
    const std::string command = "'" + validator + "' '" + sRoot() + path + "' >&2";
    return std::system(command.c_str()) == 0;
  }
  // The look-up takes no path of its own, so the given one becomes PATH for the length of the call
  // and the current one is put back before returning.
  static std::string sFindProgramOnPathOf(const std::string& path, const char* program) {
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", path.c_str(), 1);
    std::string found = sFindProgramOnPath(program);
    setenv("PATH", saved.c_str(), 1);
    return found;
  }
  // A program file of that name in a folder of the test, which becomes PATH.
  void Install(const std::vector<std::string>& programs) {
    // The folder is kept between calls, so a second call in a test adds to the programs of the
    // first.
    const std::string bin = mFolder / "bin";
    std::filesystem::create_directories(bin);
    for (const std::string& program : programs) {
      std::ofstream(bin + "/" + program) << "#!/bin/sh\n";
      chmod((bin + "/" + program).c_str(), 0755);
    }
    // Replaces PATH instead of extending it; a browser installed on the machine would otherwise
    // change the results.
    setenv("PATH", bin.c_str(), 1);
  }
  std::string msHome, msPath;
};

TEST_F(DesktopLinksTest, CreateLinkWritesAValidEntryThatRemovalDeletes) {
  const auto before = Tree();
  StartLog();
  // Doubled quotes inside a quoted parameter stand for one, so the arguments read -x "a b" 50%.
  // The backslash in the name makes Tools a subfolder, and .lnk gives way to .desktop.
  EXPECT_TRUE(Run("CreateLink LNK_USER_PROGRAMS \"Tools\\Zeran Client.lnk\" /opt/P/bin/quillon /opt/P "
                  "\"-x \"\"a b\"\" 50%\" /opt/P/app.png 0 SW_MAXIMIZED"));
  const std::string path = "/home/user/.local/share/applications/Tools/Zeran Client.desktop";
  EXPECT_EQ(sRead(path),
            "[Desktop Entry]\nType=Application\nName=Zeran Client\n"
            "Exec=/opt/P/bin/quillon -x \"a b\" 50%%\nPath=/opt/P\nIcon=/opt/P/app.png\nX-Zeran-Show=maximized\n");
  EXPECT_TRUE(oValid(path));
  EXPECT_TRUE(Remove());
  EXPECT_FALSE(oExists(path));
  EXPECT_EQ(Tree(), before);
}

// Names beyond ASCII reach the file system as they are written (UTF-8).
TEST_F(DesktopLinksTest, CreateLinkOfANameBeyondAsciiWritesThatName) {
  const auto before = Tree();
  StartLog();
  EXPECT_TRUE(Run("CreateLink LNK_USER_PROGRAMS \"Zéran Клиент 客户端.lnk\" \"/opt/Zéran/bin/quillon\" /opt/P"));
  const std::string path = "/home/user/.local/share/applications/Zéran Клиент 客户端.desktop";
  EXPECT_NE(sRead(path).find("Exec=/opt/Zéran/bin/quillon\n"), std::string::npos) << sRead(path);
  EXPECT_TRUE(Remove());
  EXPECT_EQ(Tree(), before);
}

TEST_F(DesktopLinksTest, ExecQuotingOfBlanksAndSpecialCharacters) {
  // Each pair holds the arguments as typed and the whole Exec value. A percent sign is doubled
  // without needing quotes, while a backslash forces them: back\slash becomes "back\\slash". Empty
  // arguments leave no trailing blank.
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "/bin/p plain"},
      {"\"with blank\"", "/bin/p \"with blank\""},
      {"100%", "/bin/p 100%%"},
      {"\"$HOME\"", "/bin/p \"\\$HOME\""},
      {"back\\slash", "/bin/p \"back\\\\slash\""},
      {"\"say \"\"hi\"\"\"", "/bin/p \"say \\\"hi\\\"\""},
      {"", "/bin/p"},
  };
  for (const auto& [arguments, expected] : cases)
    EXPECT_EQ(sDesktopExecLine("/bin/p", arguments), expected) << arguments;
  EXPECT_EQ(sDesktopExecLine("/opt/my app/p", ""), "\"/opt/my app/p\"");
  for (const char* arguments : {"\"with blank\" 100%", "back\\slash \"$x\""}) {
    SetUp();
    // Doubles each quote so that the arguments survive as one quoted parameter: "with blank" is
    // passed as ""with blank"".
    EXPECT_TRUE(Run(std::string("CreateLink LNK_ALL_DESKTOP q \"/opt/my app/p\" \"\" \"") +
                    sReplaceAllCopy(arguments, "\"", "\"\"") + "\""));
    EXPECT_TRUE(oValid("/usr/share/applications/q.desktop")) << arguments;
  }
}

TEST_F(DesktopLinksTest, UnknownLocationsAndWindowModesAreRefused) {
  EXPECT_FALSE(Run("CreateLink LNK_NOWHERE a /bin/p"));
  EXPECT_EQ(vReported().back(), msg::uLinkLocationInvalid);
  // The four empty parameters fill the places before the window mode, so that SW_TINY is read as
  // that mode.
  EXPECT_FALSE(Run("CreateLink LNK_USER_DESKTOP a /bin/p \"\" \"\" \"\" \"\" SW_TINY"));
  EXPECT_EQ(vReported().back(), msg::uLinkWindowInvalid);
  EXPECT_TRUE(Run("CreateLink LNK_USER_DESKTOP a /bin/p"));
  // Parameters left out write no Path or Icon line, and the window mode falls back to normal.
  EXPECT_EQ(sRead("/home/user/Desktop/a.desktop"),
            "[Desktop Entry]\nType=Application\nName=a\nExec=/bin/p\nX-Zeran-Show=normal\n");
}

TEST_F(DesktopLinksTest, BrowsersAreFoundAlongThePathByPriority) {
  Install({"firefox", "microsoft-edge"});
  const std::string bin = mFolder / "bin";
  // The order of the list decides: Chrome is not installed, so Firefox wins over Edge, which is
  // named later.
  EXPECT_EQ(sGetFirstInstalledBrowser("Chrome, Firefox, Edge, Internet Explorer"), bin + "/firefox");
  EXPECT_EQ(sGetFirstInstalledBrowser("Opera, Firefox"), bin + "/microsoft-edge");  // unknown names count as Edge
  // Internet Explorer is a known name without a program here, so it does not fall back to the
  // installed Edge.
  EXPECT_EQ(sGetFirstInstalledBrowser("IE"), "");
  EXPECT_EQ(sGetBrowserPathByName("mozilla firefox"), bin + "/firefox");
  Install({"chromium"});
  // Chromium alone is enough to answer for Chrome.
  EXPECT_EQ(sGetBrowserExePath(Chrome), bin + "/chromium");
}

TEST_F(DesktopLinksTest, WebAppLinksOpenTheAddressInTheBrowserOfBrowserPath) {
  Install({"google-chrome", "firefox"});
  const std::string bin = mFolder / "bin";
  // The arguments depend on this variable: Chrome gets the address in --app, Firefox the bare
  // address.
  pGetSetupVars()->SetVar("BrowserPath", bin + "/google-chrome", false, false);
  EXPECT_EQ(sGetWebAppArgs("https://h/app"), "--disable-popup-blocking --app=https://h/app");
  EXPECT_TRUE(Run("CreateWebAppLink LNK_USER_DESKTOP App https://h/app \"\""));
  const std::string entry = sRead("/home/user/Desktop/App.desktop");
  const std::string exec = "Exec=" + bin + "/google-chrome --disable-popup-blocking --app=https://h/app\n";
  EXPECT_NE(entry.find(exec), std::string::npos);
  // The command names neither a folder nor a window mode; the entry takes the browser's own folder
  // and opens maximized.
  EXPECT_NE(entry.find("Path=" + bin + "\n"), std::string::npos);
  EXPECT_NE(entry.find("X-Zeran-Show=maximized\n"), std::string::npos);
  EXPECT_TRUE(oValid("/home/user/Desktop/App.desktop"));
  pGetSetupVars()->SetVar("BrowserPath", bin + "/firefox", false, false);
  EXPECT_EQ(iGetBrowserKind(), Firefox);
  EXPECT_EQ(sGetWebAppArgs("https://h/app"), "https://h/app");
}
}  // namespace
