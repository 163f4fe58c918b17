// The plug-in run by fdk-host as the host would run it.
#include <gtest/gtest.h>
#include <fcntl.h>

#include "host_test.h"
#include "run_program.h"

namespace {

struct SRun {
  int iCode;
  std::string sOut, sErr;
};

// Starts the real program for each run, so these tests see only exit code, the two output streams
// and the files left in the temporary folder.
class FdkHost : public ::testing::Test {
 protected:
  // Takes the arguments by value because the host program and the plug-in are put in front of
  // them. The two streams go to separate files, which are read once the program has ended.
  SRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {FDK_HOST, QUILLONFM_PLUGIN});
    int code = iRunProgram(args, mTemp / "out.txt", mTemp / "err.txt");
    return {code, GetFile(mTemp / "out.txt"), GetFile(mTemp / "err.txt")};
  }
  CTempFolder mTemp;
};


// Command 3 adds nothing to either stream, so the one alert belongs to command 1. With init code 2
// the command still works, although start-up defines nothing then.
TEST_F(FdkHost, CommandOneShowsAboutWhateverTheInitCode) {
  for (const char* code : {"1", "2"}) {
    SRun run = Run({"--init", code, "--command", "1", "--command", "3"});
    EXPECT_EQ(run.iCode, 0) << code;
    EXPECT_EQ(run.sOut, "") << code;
    EXPECT_EQ(run.sErr, "alert 2: Schnittstelle  Q u i l l o n F M  \n") << code;
  }
}

// The missing rules file is no reason to fail: the exit code stays 0 and the document is written
// beside its source as doc.fm. Alerts go to the error stream, stage messages to standard output.
TEST_F(FdkHost, ImportWithoutRulesFileAlertsAndConverts) {
  PutFile(mTemp / "doc.xml", "<Doc><?Fm Quillon-Ident?>Text</Doc>");
  SRun run = Run({"--import", mTemp / "doc.xml"});
  EXPECT_EQ(run.iCode, 0) << run.sErr;
  EXPECT_EQ(run.sErr, "alert 3: The read/write rules file could not be opened\n");
  EXPECT_EQ(run.sOut, kBanner + "Daten einlesen...\n *** Daten erfolgreich eingelesen\n" + kBanner +
                          "Konvertierung beendet\n");
  EXPECT_NE(GetFile(mTemp / "doc.fm").find("<s>Text</s>"), std::string::npos);
}

TEST_F(FdkHost, ConsoleBytesAndFailures) {
  // The include name is the single byte \xe4, which is not valid UTF-8 on its own. It must reach
  // standard output unchanged, and the failed include leaves the exit code at 0.
  PutFile(mTemp / "rules.txt", "#SGMLPLUS-READ-WRITE-START\nInclude \xe4 \n");
  PutFile(mTemp / "doc.xml", "<Doc/>");
  SRun run = Run({"--rules", mTemp / "rules.txt", "--import", mTemp / "doc.xml"});
  EXPECT_EQ(run.iCode, 0);
  EXPECT_NE(run.sOut.find("Could not parse API-configuration file \xe4\n"), std::string::npos) << run.sOut;

  run = Run({"--import", mTemp / "missing.xml"});
  EXPECT_EQ(run.iCode, 1);
  EXPECT_NE(run.sErr.find("the import of " + mTemp / "missing.xml" + " failed"), std::string::npos) << run.sErr;
  // Code 2 stands for a command line that cannot be used, here a command that is no number and an
  // option without its value; a failed import gives 1.
  EXPECT_EQ(Run({"--command", "x"}).iCode, 2);
  EXPECT_EQ(Run({"--rules"}).iCode, 2);
}

// An input named on the command line that cannot be read, or a dump that
// cannot be written, ends the run with its reason and exit code 1.
TEST_F(FdkHost, AMissingInputOrAnUnwritableOutputIsAnErrorWithItsReason) {
  PutFile(mTemp / "doc.xml", "<Doc/>");
  struct SCase {
    std::vector<std::string> vArgs;
    std::string sMessage;
  };
  const std::string missing = mTemp / "nowhere/rules.txt";
  // An existing folder given where a file is expected leads to a different system message than a
  // path that does not exist.
  const std::string folder = mTemp.Path();
  // The rules cases have to stay ahead of the dump cases: the temporary folder is shared, and a
  // doc.fm left by an import could make the later check for its absence fail.
  const SCase cases[] = {
      {{"--rules", missing}, "the rules file " + missing + " cannot be read: No such file or directory"},
      {{"--rules", folder, "--import", mTemp / "doc.xml"}, "the rules file " + folder + " cannot be read: Is a directory"},
      {{"--import", mTemp / "doc.xml", "--dump-book", mTemp / "nowhere/d.txt"},
       "the dump " + mTemp / "nowhere/d.txt" + " cannot be written: No such file or directory"},
      {{"--import", mTemp / "doc.xml", "--dump-book", folder}, "the dump " + folder + " cannot be written: Is a directory"},
  };
  for (const SCase& test : cases) {
    SRun run = Run(test.vArgs);
    EXPECT_EQ(run.iCode, 1) << test.sMessage;
    EXPECT_NE(run.sErr.find("fdk-host: " + test.sMessage + "\n"), std::string::npos) << run.sErr;
    // An input is checked before the plug-in starts: nothing is converted.
    if (test.vArgs.front() != "--import") EXPECT_FALSE(std::filesystem::exists(mTemp / "doc.fm")) << test.sMessage;
  }
}

}  // namespace
