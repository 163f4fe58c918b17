// Help, Latest Features and Open Cache Directory through their menu items
// on a desktop without a program for the kind: the opener's failure is
// said (39081, with what it wrote), and a desktop that opens the file says
// nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "quillon/base/commands.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"
#include "win/utf8.h"

namespace {

using C = eCommand;

class CDesktopOpenTest : public shelltest::CShellServerTest {
 protected:
  // An xdg-open of the test before the system's: it says what it was given
  // and ends with the exit code, as the desktop's does without a program.
  void FakeOpener(int exitCode) {
    const std::filesystem::path bin = mFolder.rPath() / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << (mFolder.rPath() / "opened.txt").string() << "'\n"
                          << (exitCode != 0 ? "echo \"xdg-open: no method available for opening '$1'\" >&2\n" : "")
                          << "exit " << exitCode << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    if (mPath.empty()) mPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + mPath).c_str(), 1);
  }
  ~CDesktopOpenTest() override {
    if (!mPath.empty()) setenv("PATH", mPath.c_str(), 1);
  }
  // Clicks the menu bar's item of the command; the events until the opener has ended.
  void Choose(C command) {
    const auto id = static_cast<std::uint32_t>(command);
    for (QAction* top : Frame().menuBar()->actions())
      if (QMenu* menu = top->menu())
        for (QAction* item : menu->actions())
          if (item->data().toUInt() == id) {
            emit menu->aboutToShow();
            item->trigger();
          }
    // Until its message, or a second after the opener was run.
    const std::filesystem::path opened = mFolder.rPath() / "opened.txt";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::optional<std::chrono::steady_clock::time_point> ran;
    while (std::chrono::steady_clock::now() < until && shelltest::Boxes().empty()) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!ran && std::filesystem::exists(opened)) ran = std::chrono::steady_clock::now();
      if (ran && std::chrono::steady_clock::now() - *ran > std::chrono::seconds(1)) break;
    }
  }
  std::string mPath;
};

TEST_F(CDesktopOpenTest, WithoutAProgramForTheKindTheUserIsToldSo) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
  FakeOpener(3);
  for (const C command : {C::kHelp, C::kLatestFeatures, C::kOpenCacheDirectory}) {
    shelltest::Boxes().clear();
    std::filesystem::remove(mFolder.rPath() / "opened.txt");
    Choose(command);
    ASSERT_EQ(shelltest::Boxes().size(), 1u) << static_cast<int>(command);
    const std::wstring& box = shelltest::Boxes()[0];
    EXPECT_NE(box.find(L"Process 'xdg-open' could not be started."), std::wstring::npos) << sUtf16ToUtf8(box);
    EXPECT_NE(box.find(L"no method available for opening"), std::wstring::npos) << sUtf16ToUtf8(box);
  }
  EXPECT_NE(shelltest::Boxes()[0].find(L"__Cache__"), std::wstring::npos);
}

TEST_F(CDesktopOpenTest, ADesktopThatOpensTheFileSaysNothing) {
  LogOn(L"author");
  FakeOpener(0);
  shelltest::Boxes().clear();
  Choose(C::kHelp);
  EXPECT_TRUE(shelltest::Boxes().empty()) << sUtf16ToUtf8(shelltest::Boxes().empty() ? L"" : shelltest::Boxes()[0]);
  std::ifstream opened(mFolder.rPath() / "opened.txt");
  std::string line;
  std::getline(opened, line);
  EXPECT_TRUE(line.ends_with("/ZERAN_Help.pdf")) << line;
}

}  // namespace
