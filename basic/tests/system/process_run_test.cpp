#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fundel/processes.h"
#include "temp_dir.h"

TEST(ProcessRun, ExitCodesFolderAndStreams) {
  CTempDir dir;
  struct SCase {
    std::vector<std::wstring> args;
    DWORD code;
  } cases[] = {
      {{L"-c", L"exit 0"}, 0},
      {{L"-c", L"exit 3"}, 3},
      {{L"-c", L"kill -9 $$"}, 128 + 9},
      // The folder is the current one; an argument with blanks and quotes stays one argument.
      {{L"-c", L"pwd > \"$1\"", L"sh", L"out 'x\" y"}, 0},
      // Standard input reads empty, descriptors above 2 are closed.
      {{L"-c", L"read x && exit 1; [ -e /proc/self/fd/3 ] && exit 2; exit 0"}, 0},
  };
  const std::string folder = dir.sPath("");
  for (const SCase& c : cases) {
    DWORD code = 77;
    ASSERT_TRUE(oRunProcessAndWait(L"/bin/sh", c.args, std::wstring(folder.begin(), folder.end()), code));
    EXPECT_EQ(code, c.code) << std::string(c.args[1].begin(), c.args[1].end());
  }
  std::ifstream written(dir.sPath("out 'x\" y"));
  std::string line;
  std::getline(written, line);
  EXPECT_EQ(std::filesystem::path(line), std::filesystem::canonical(dir.sPath("")));
}

TEST(ProcessRun, ProgramThatCannotStart) {
  CTempDir dir;
  const std::string script = dir.sWrite("not-executable", "#!/bin/sh\nexit 0\n");
  chmod(script.c_str(), 0644);
  struct SCase {
    std::string program;
    int error;
  } cases[] = {{dir.sPath("missing"), ENOENT}, {script, EACCES}};
  for (const SCase& c : cases) {
    DWORD code = 77;
    errno = 0;
    EXPECT_FALSE(oRunProcessAndWait(std::wstring(c.program.begin(), c.program.end()), {}, L"", code)) << c.program;
    EXPECT_EQ(errno, c.error) << c.program;
    EXPECT_EQ(code, 77u) << "untouched";
  }
  DWORD code = 77;
  EXPECT_FALSE(oRunProcessAndWait(L"/bin/true", {}, std::wstring(L"/no/such/folder"), code)) << "folder missing";
}

TEST(ProcessRun, DetachedStartPassesItsArgumentsAndDoesNotWait) {
  CTempDir dir;
  const std::string out = dir.sPath("args");
  const std::wstring wideOut(out.begin(), out.end());
  // The program writes once the test lets it go (or after half a minute).
  ASSERT_TRUE(oStartProcessDetached(L"/bin/sh", {L"-c", L"for i in $(seq 3000); do [ -e \"$0.go\" ] && break; sleep 0.01; done; "
                                                 L"printf '%s|' \"$1\" \"$2\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0\"",
                                                 wideOut, L"a b", L"\"q\" $HOME"}));
  EXPECT_FALSE(std::filesystem::exists(out)) << "returned before the program ended";
  std::ofstream(out + ".go").close();
  for (int i = 0; i < 3000 && !std::filesystem::exists(out); ++i) usleep(10000);
  std::ifstream written(out);
  std::string text;
  std::getline(written, text);
  EXPECT_EQ(text, "a b|\"q\" $HOME|");
  // Its standard streams are /dev/null, not the caller's: looked at while it waits.
  const std::string pid = dir.sPath("pid");
  ASSERT_TRUE(oStartProcessDetached(L"/bin/sh", {L"-c", L"echo $$ > \"$0.tmp\"; mv \"$0.tmp\" \"$0\";"
                                                 L" for i in $(seq 3000); do [ -e \"$0.go\" ] && break; sleep 0.01; done",
                                                 std::wstring(pid.begin(), pid.end())}));
  for (int i = 0; i < 3000 && !std::filesystem::exists(pid); ++i) usleep(10000);
  std::string process;
  std::getline(std::ifstream(pid) >> process, text);
  std::vector<std::string> targets;
  for (const char* stream : {"0", "1", "2"})
    targets.push_back(std::filesystem::read_symlink("/proc/" + process + "/fd/" + stream).string());
  std::ofstream(pid + ".go").close();
  EXPECT_EQ(targets, std::vector<std::string>(3, "/dev/null"));
  const std::string script = dir.sWrite("not-executable", "#!/bin/sh\nexit 0\n");
  chmod(script.c_str(), 0644);
  for (const std::string& program : {dir.sPath("missing"), script})
    EXPECT_FALSE(oStartProcessDetached(std::wstring(program.begin(), program.end()), {})) << program;
}
