#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fenestra/shell_dialogs.h"
#include "temp_dir.h"
#include "win/utf8.h"

namespace {

// Desktop entries in a data folder of their own ($XDG_DATA_HOME, then one
// folder in $XDG_DATA_DIRS), each naming a program file in bin/.
class OfferedPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"home/applications", "system/applications", "bin"})
      std::filesystem::create_directories(mDir.sPath(dir));
    setenv("XDG_DATA_HOME", mDir.sPath("home").c_str(), 1);
    setenv("XDG_DATA_DIRS", mDir.sPath("system").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
  }
  std::string Program(const std::string& file) {
    std::string path = mDir.sWrite("bin/" + file, "#!/bin/sh\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  void Entry(const std::string& folder, const std::string& id, const std::string& program, const std::string& lines) {
    mDir.sWrite(folder + "/applications/" + id,
                "[Desktop Entry]\nType=Application\nExec=" + Program(program) + " %f\n" + lines);
  }
  std::vector<std::string> vNames() {
    std::vector<std::string> names;
    for (const SOfferedProgram& program : vGetOfferedPrograms()) {
      names.push_back(sUtf16ToUtf8(program.sName));
      EXPECT_EQ(std::filesystem::path(program.sPath).parent_path(), std::filesystem::path(mDir.sPath("bin")));
    }
    return names;
  }
  CTempDir mDir;
};

}  // namespace

TEST_F(OfferedPrograms, OnlyProgramsThatShowAWindowAreOffered) {
  struct SCase {
    const char* pcId;
    const char* pcLines;
    bool oOffered;
  };
  const SCase cases[] = {
      {"viewer.desktop", "Name=Viewer\n", true},
      {"editor.desktop", "Name=Editor\nTerminal=false\n", true},
      {"vi.desktop", "Name=Vi\nTerminal=true\n", false},
      {"spaced.desktop", "Name=Spaced\nTerminal = true\n", false},
      {"pager.desktop", "Terminal=true\nName=Pager\n", false},
      {"hidden.desktop", "Name=Quiet\nNoDisplay=true\n", false},
      // Terminal in another group is not the entry's own.
      {"actions.desktop", "Name=Actions\n\n[Desktop Action new]\nName=New\nTerminal=true\n", true},
      {"nameless.desktop", "", true},
  };
  for (const SCase& c : cases) Entry("system", c.pcId, std::string(c.pcId, std::strlen(c.pcId) - 8), c.pcLines);
  EXPECT_EQ(vNames(), (std::vector<std::string>{"Actions", "Editor", "nameless", "Viewer"}));
}

TEST_F(OfferedPrograms, TheEntryOfTheUsersFolderDecidesAndAProgramCountsOnce) {
  // The user's own entry of the same id makes a terminal program a windowed one, and back.
  Entry("system", "mail.desktop", "mail", "Name=Mail\nTerminal=true\n");
  Entry("home", "mail.desktop", "mail", "Name=Mail\n");
  Entry("system", "sheet.desktop", "sheet", "Name=Sheet\n");
  Entry("home", "sheet.desktop", "sheet", "Name=Sheet\nTerminal=true\n");
  // One program with a terminal entry and a windowed one: offered once.
  Entry("system", "emacs.desktop", "emacs", "Name=Emacs\n");
  Entry("system", "emacs-term.desktop", "emacs", "Name=Emacs (Terminal)\nTerminal=true\n");
  // Two programs of one name: one row, the later program file.
  Entry("system", "a.desktop", "alpha", "Name=Same\n");
  Entry("system", "b.desktop", "beta", "Name=same\n");
  EXPECT_EQ(vNames(), (std::vector<std::string>{"Emacs", "Mail", "same"}));
  EXPECT_EQ(std::filesystem::path(vGetOfferedPrograms()[0].sPath).filename(), "emacs");
}
