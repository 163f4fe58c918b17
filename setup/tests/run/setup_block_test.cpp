// The start page's block check and the files-in-use check.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "commands/sections.h"
#include "entry/command_line.h"
#include "entry/entry.h"
#include "fundel/registry.h"
#include "run_fixture.h"

namespace {
// Ends in the product P that Start writes; the description's company, C, has no part in the key.
const std::string gsBlockKey = "SOFTWARE\\Veltrona\\P";

// A command whose files are held by the programs it names.
class CHeldCommand : public CInstCmdBase {
 public:
  explicit CHeldCommand(std::vector<std::string> programs) : CInstCmdBase(""), mvPrograms(std::move(programs)) {}
  bool oParse(const CSetupVarStore*, bool) override { return true; }
  bool oExecute() override { return true; }
  void CalcWeight(bool) override {}
  // Answers in two ways: the names are added to the shared gvBlockingPrograms, and the result says
  // whether there were any. With an empty list nothing is added and the command counts as free.
  bool oIsBlocked() const override {
    for (const std::string& program : mvPrograms) gvBlockingPrograms.Add(program);
    return !mvPrograms.empty();
  }
  std::vector<std::string> mvPrograms;
};

class SetupBlockTest : public RunFixture {
 protected:
  // The argument is a whole Snapshot element or empty, as it goes into the XML unchanged.
  void Start(const std::string& snapshot) {
    WriteMedia("res/Setup.xml", "<Setup><Product>P</Product><Company>C</Company><Version>2</Version>" + snapshot +
                                    "<Default><InstPath>/opt/P</InstPath></Default><Install/></Setup>");
    ASSERT_TRUE(oInitSetup());
  }
};
}  // namespace

TEST_F(SetupBlockTest, BlockValuesAndSnapshots) {
  struct SCase {
    const char* pcCase;
    eInstState eState;
    const char* pcValue;  // DWORD set to 1, or null
    // The set-up's own snapshot is given as an XML element, the installed one as the bare text
    // stored in the registry.
    const char* pcOwnSnapshot;
    const char* pcInstalledSnapshot;
    bool oSilent;
    bool oBlocked;
    // 0 stands for no report at all.
    DWORD uReported;
    eInstState eStateAfter;
  } cases[] = {
      {"an install blocked", eInstState::Install, "SetupBlockInstall", "", "", false, true, 40129, eInstState::Install},
      {"a removal is not blocked by the install switch", eInstState::Installed, "SetupBlockInstall", "", "", false,
       false, 0, eInstState::Installed},
      {"a removal blocked", eInstState::Installed, "SetupBlockUninstall", "", "", false, true, 40129,
       eInstState::Installed},
      {"an update checked against its switch only", eInstState::Update, "SetupBlockUpdate", "", "", false, true, 40129,
       eInstState::Update},
      {"an update of an installed snapshot becomes the removal", eInstState::Update, nullptr, "", "2026-01-02", false,
       false, 40146, eInstState::Installed},
      {"a snapshot set-up does not update", eInstState::Update, nullptr, "<Snapshot>2026-03-04</Snapshot>", "", false,
       false, 40147, eInstState::Installed},
      {"silently the snapshot update ends", eInstState::Update, nullptr, "", "2026-01-02", true, true, 40146,
       eInstState::Update},
      {"nothing set", eInstState::Install, nullptr, "", "", false, false, 0, eInstState::Install},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pcCase);
    // Called by hand for each case, in addition to gtest's own call before the test; TearDown runs
    // once, after the last case.
    SetUp();
    Start(c.pcOwnSnapshot);
    SetSilent(c.oSilent);
    oCreateRegKey(HKEY_LOCAL_MACHINE, gsBlockKey.c_str());
    if (c.pcValue) oSetRegValue(HKEY_LOCAL_MACHINE, gsBlockKey.c_str(), c.pcValue, DWORD{1});
    if (*c.pcInstalledSnapshot)
      oSetRegValue(HKEY_LOCAL_MACHINE, gsBlockKey.c_str(), "SnapshotVersion", std::string(c.pcInstalledSnapshot));
    // Set after Start, so that the case's state replaces whatever the initialisation found.
    SetInstState(c.eState);
    // Drops what the initialisation sent, so vReported holds the reports of the check alone.
    mFrame.mvMessages.clear();
    EXPECT_EQ(oIsSetupBlocked(), c.oBlocked);
    EXPECT_EQ(vReported(), c.uReported ? std::vector<DWORD>{c.uReported} : std::vector<DWORD>{});
    // An update can change state without being blocked: with a snapshot on either side the check
    // returns false and leaves Installed, so the run goes on as a removal. In the silent case it
    // is blocked and stays Update.
    EXPECT_EQ(eGetInstState(), c.eStateAfter);
    if (c.uReported == 40129) {
      // The text is the switch's name, a tab and the administrator's message; the placeholder
      // appears because the key has no SetupMessageOnBlock yet.
      EXPECT_EQ(sReportText(40129), std::string(c.pcValue) + "\t- not available -");
    }
    if (c.uReported == 40146 || c.uReported == 40147) {
      // The text names the snapshot that prevents the update: the installed one if there is one,
      // else the set-up's own.
      EXPECT_EQ(sReportText(c.uReported), *c.pcInstalledSnapshot ? c.pcInstalledSnapshot : "2026-03-04");
    }
    if (c.oSilent) {
      // With no one to read the report, its number becomes the exit code, here 40146.
      EXPECT_EQ(iGetExitCode(), static_cast<int>(c.uReported));
    }
    // Put back so that the next case does not start silent.
    SetSilent(false);
  }
  // The information text of the key, and a switch of 0.
  oSetRegValue(HKEY_LOCAL_MACHINE, gsBlockKey.c_str(), "SetupMessageOnBlock", std::string("ask the admin"));
  // The last case stored no switch, so this one stands alone. A stored 0 does not block, while 7
  // blocks as 1 did: the value is tested for being non-zero.
  oSetRegValue(HKEY_LOCAL_MACHINE, gsBlockKey.c_str(), "SetupBlockInstall", DWORD{0});
  SetInstState(eInstState::Install);
  EXPECT_FALSE(oIsSetupBlocked());
  oSetRegValue(HKEY_LOCAL_MACHINE, gsBlockKey.c_str(), "SetupBlockInstall", DWORD{7});
  mFrame.mvMessages.clear();
  EXPECT_TRUE(oIsSetupBlocked());
  EXPECT_EQ(sReportText(40129), "SetupBlockInstall\task the admin");
}

TEST_F(SetupBlockTest, ExitCodesOfAFailedCommand) {
  // A command of an id that fails, or succeeds.
  class CIdCommand : public CInstCmdBase {
   public:
    CIdCommand(int id, bool result) : CInstCmdBase(""), miId(id), moResult(result) {}
    bool oParse(const CSetupVarStore*, bool) override { return true; }
    bool oExecute() override { return moResult; }
    void CalcWeight(bool) override {}
    int uGetCmdID() const override { return miId; }
    int miId;
    bool moResult;
  };
  // With nothing to run the result is success.
  EXPECT_TRUE(oRunCommands());  // an empty list
  // The code is 2000 plus the id, but never above 2085: 84 gives 2084, 85 gives 2085 and 90 also
  // gives 2085. Id 0 gives the bare 2000.
  for (const auto& [id, code] : {std::pair{84, 2084}, {85, 2085}, {90, 2085}, {0, 2000}, {41, 2041}}) {
    ResetExitCode();
    rGetCommandList().clear();
    // A command that succeeds goes first, so the code has to come from the one that failed: 2006
    // would mean the wrong id was taken.
    rGetCommandList().push_back(std::make_unique<CIdCommand>(6, true));
    rGetCommandList().push_back(std::make_unique<CIdCommand>(id, false));
    EXPECT_FALSE(oRunCommands());
    EXPECT_EQ(iGetExitCode(), code) << id;
  }
}

TEST_F(SetupBlockTest, FilesInUse) {
  struct SCase {
    const char* pcCase;
    std::vector<std::vector<std::string>> vCommands;  // the programs each command's files are held by
    bool oBlocked;
    bool oReplaceAtReboot;
  } cases[] = {
      {"no command", {}, false, false},
      {"nothing held", {{}, {}}, false, false},
      {"held by a program", {{}, {"/usr/bin/editor"}}, true, false},
      {"held by a system process only", {{"/usr/lib/systemd/systemd"}}, false, true},
      {"a system process among others", {{"/usr/bin/editor"}, {"Xorg"}}, false, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pcCase);
    // Clears what the previous case found; a replacement at reboot noted there would otherwise
    // count here too.
    ResetRunChecks();
    rGetCommandList().clear();
    for (const auto& programs : c.vCommands) rGetCommandList().push_back(std::make_unique<CHeldCommand>(programs));
    // One system process among the holders decides for all of them: with editor and Xorg the run
    // is not blocked, and the files are replaced at reboot instead. Programs count over all
    // commands, so an unheld first command changes nothing.
    EXPECT_EQ(oCheckFilesInUse(), c.oBlocked);
    EXPECT_EQ(oGetReplaceAtReboot(), c.oReplaceAtReboot);
  }
  // The last case asked for replacement at reboot, yet no restart is needed so far: the two are
  // kept apart.
  EXPECT_FALSE(oIsRestartNeeded());
  SetRestartNeeded();
  EXPECT_TRUE(oIsRestartNeeded());
  std::string installed, toInstall;
  // Longer than the version text may be: of the 40 characters 31 are kept, while the short "8.2"
  // comes through whole.
  rGetSetupInfo().sInstalledVersion = std::string(40, '1');
  gProductData.sSetupVersion = "8.2";
  GetVersionTexts(installed, toInstall);
  EXPECT_EQ(installed, std::string(31, '1'));
  EXPECT_EQ(toInstall, "8.2");
  EXPECT_EQ(iGetRunClass(eInstState::LogMissing), 1);
  EXPECT_EQ(iGetRunClass(eInstState::NewerInstalled), 3);
  EXPECT_EQ(iGetRunClass(eInstState::None), 0);
}
