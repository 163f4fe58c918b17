// Options a user mistypes on a silent run: each is refused before the run
// reads or changes anything, with the usage, a message naming it and its
// own code; the system stays as it was. A typo never installs into the
// default folder, an unknown language never leaves the run waiting.
#include <gtest/gtest.h>

#include "sample_run.h"

namespace {
class OptionsTest : public SampleRunTest {};
}  // namespace

TEST_F(OptionsTest, UnknownOptionsLanguagesAndMissingValuesAreRefusedBeforeAnyChange) {
  const SState start = State();
  struct SCase {
    std::vector<std::string> vArgs;
    std::string sNamed;  // in the message
  };
  const std::vector<SCase> cases = {
      {{"-q", "-InstallPath", "/opt/Elsewhere"}, "-InstallPath"},
      {{"-q", "--bogus"}, "--bogus"},
      {{"-q", "-InstPath"}, "-InstPath (without its value)"},
      {{"-q", "-Language", "EN"}, "-Language EN (de, en)"},
      {{"-q", "-Language", "xx"}, "-Language xx"},
      {{"-q", "-Language", ""}, "-Language (without its value)"},
      {{"-q", "-Language", "de,en"}, "-Language de,en"},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.sNamed);
    const auto started = std::chrono::steady_clock::now();
    const SSampleRun run = Run(msMedia + "/zeran-setup", msMedia, test.vArgs);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(run.sCode, "40167") << run.sStderr;
    EXPECT_EQ(run.iStatus, 1);
    EXPECT_NE(run.sStderr.find("zeran-setup: 40167: Unknown or incomplete option on the command line: " + test.sNamed),
              std::string::npos)
        << run.sStderr;
    EXPECT_NE(run.sStderr.find("Usage: zeran-setup"), std::string::npos);
    EXPECT_EQ(State(), start);
  }
  // The languages of the description and the options the sample knows run.
  const SSampleRun german = Run(msMedia + "/zeran-setup", msMedia, {"-q", "-Language", "de", "-InstPath", "/opt/Mine"});
  EXPECT_EQ(german.sCode, "0") << german.sStderr;
  EXPECT_TRUE(std::filesystem::exists(sRoot() + "/opt/Mine/zeran-setup"));
}

// A display that the environment names but that does not answer (a stale
// DISPLAY, a bogus WAYLAND_DISPLAY): the help and the error codes go to
// standard output, a silent run runs without it, the wizard ends with a
// clear message and its code in the code file; nothing aborts.
TEST_F(OptionsTest, AnUnreachableDisplayIsNoDisplay) {
  const std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  unsetenv("QT_QPA_PLATFORM");
  struct SDisplay {
    const char* pcName;
    const char* pcValue;
  };
  for (const SDisplay display : {SDisplay{"DISPLAY", ":97"}, SDisplay{"WAYLAND_DISPLAY", "no-such-wayland-0"}}) {
    SCOPED_TRACE(display.pcName);
    setenv(display.pcName, display.pcValue, 1);
    const SSampleRun help = Run(msMedia + "/zeran-setup", msMedia, {"--help"});
    EXPECT_EQ(help.iStatus, 0) << help.sStderr;
    const SSampleRun wizard = Run(msMedia + "/zeran-setup", msMedia, {});
    EXPECT_EQ(wizard.iStatus, 1) << wizard.sStderr;
    EXPECT_EQ(wizard.sCode, "40092");
    EXPECT_NE(wizard.sStderr.find("No display is reachable"), std::string::npos) << wizard.sStderr;
    const SSampleRun install = Install();
    EXPECT_EQ(install.sCode, "0") << install.sStderr;
    EXPECT_EQ(Remove().sCode, "0");
    EXPECT_TRUE(oAwaitRemoved(sInstalled()));
    unsetenv(display.pcName);
  }
  if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}
