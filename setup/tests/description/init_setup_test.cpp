// The initialisation over set-up descriptions and registry stores of a
// temporary system: the state it chooses and the edge cases of the reading.
#include "entry/command_line.h"
#include "entry/entry.h"
#include "install_fixture.h"
#include "vars/vars.h"

namespace {
// Ends in the product name P that sSetupXml writes, so versions registered here belong to the
// tested product.
constexpr const char* gpcProductKey = "SOFTWARE\\Veltrona\\P";

// Builds a description in which extra stands before Default and sections after it. DbServer
// carries Update='yes' and DbName does not, so the two show which value wins in an update.
std::string sSetupXml(const std::string& version, const std::string& sections, const std::string& extra = "") {
  return "<Setup><Product>P</Product><Company>C</Company><Version>" + version + "</Version>" + extra +
         "<Default><InstPath>Veltrona/P</InstPath><DbServer Update='yes'>new-db</DbServer><DbName>new-name</DbName>"
         "</Default>" + sections + "</Setup>";
}

// Fixture for oInitSetup. A test writes a description with WriteMedia, may register an installed
// version with Install, runs the initialisation and then reads the chosen state, the variables and
// the reported codes.
class SetupInitTest : public InstallFixture {
 protected:
  // An installed version below /opt/P with its install log.
  void Install(const std::string& version, bool withLog) {
    // The registry entry is written in either case. Without the log file this gives an
    // installation that is known but cannot be read.
    RegisterVersion(gpcProductKey, version, "/opt/P");
    if (withLog) WriteSystem("/opt/P/InstLog.xml", "<InstLog><SetupParams DbServer='old-db' DbName='old-name'/></InstLog>");
  }
};
}  // namespace

TEST_F(SetupInitTest, StateTable) {
  struct SRow {
    const char* pcCase;
    const char* pcSetupVersion;
    const char* pcSections;
    const char* pcInstalled;  // empty: nothing installed
    bool oLog;
    eInstState eState;
    bool oResult;
    DWORD uReported;  // 0: nothing reported
  };
  const SRow rows[] = {
      {"new computer", "8.2.0.1", "<Install/><Update/>", "", false, eInstState::Install, true, 0},
      {"update", "8.2.0.1", "<Install/><Update/>", "8.1.0.0", true, eInstState::Update, true, 0},
      {"update refused", "8.2.0.1", "<Update RequiredVer='8.1.5.0'/>", "8.1.0.0", true, eInstState::UpdateRefused,
       true, 0},
      {"patch of the same version", "8.2.0.1", "<Patch/>", "8.2.0.1", true, eInstState::Patch, true, 0},
      {"installed", "8.2.0.1", "<Install/>", "8.2.0.1", true, eInstState::Installed, true, 0},
      {"newer installed", "8.2.0.1", "<Install/>", "9.0", true, eInstState::NewerInstalled, true, 0},
      {"log missing", "8.2.0.1", "<Install/>", "8.1.0.0", false, eInstState::LogMissing, true, 0},
      {"log missing, no Install", "8.2.0.1", "<Update/>", "8.1.0.0", false, eInstState::None, false, 40061},
      {"patch on a new computer", "8.2.0.1", "<Patch/>", "", false, eInstState::Patch, true, 0},
      {"required update on a new computer", "8.2.0.1", "<Update RequiredVer='8.0'/>", "", false,
       eInstState::UpdateRefused, true, 0},
      {"plain update on a new computer", "8.2.0.1", "<Update/>", "", false, eInstState::None, false, 40102},
      {"no section", "8.2.0.1", "", "", false, eInstState::None, false, 40102},
      {"patch of another version", "8.2.0.1", "<Patch/>", "8.1.0.0", true, eInstState::None, false, 40050},
      {"update without Update", "8.2.0.1", "<Install/>", "8.1.0.0", true, eInstState::None, false, 40102},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.pcCase);
    // Gives each row a fresh system. The framework has already run SetUp before the first row and
    // runs TearDown after the last, so the calls stay paired.
    TearDown();
    SetUp();
    WriteMedia("res/Setup.xml", sSetupXml(row.pcSetupVersion, row.pcSections));
    if (*row.pcInstalled) Install(row.pcInstalled, row.oLog);
    EXPECT_EQ(oInitSetup(), row.oResult);
    EXPECT_EQ(eGetInstState(), row.eState);
    EXPECT_EQ(vReported(), row.uReported ? std::vector<DWORD>{row.uReported} : std::vector<DWORD>{});
  }
}

TEST_F(SetupInitTest, UpdateTakesTheSavedParametersButKeepsTheUpdateDefaults) {
  WriteMedia("res/Setup.xml", sSetupXml("8.2.0.1", "<Update/>"));
  Install("8.1.0.0", true);
  ASSERT_TRUE(oInitSetup());
  EXPECT_EQ(eGetInstState(), eInstState::Update);
  EXPECT_EQ(sGetSetupVar("ExistVers"), "8.1.0.0");
  // The folder comes from the registered installation, not from the InstPath default of the
  // description.
  EXPECT_EQ(sGetSetupVar("InstPath"), "/opt/P");
  EXPECT_EQ(sGetSetupVar("DbServer"), "new-db");  // Update="yes": the new default wins
  EXPECT_EQ(sGetSetupVar("DbName"), "old-name");  // else the saved value wins
  EXPECT_EQ(rGetSetupInfo().sInstLogPath, "/opt/P/InstLog.xml");
}

// Equal versions mean Installed. No update takes place, so the saved DbServer wins here in spite
// of its Update='yes'.
TEST_F(SetupInitTest, InstalledTakesEverySavedParameterAndEntersTheFolder) {
  WriteMedia("res/Setup.xml", sSetupXml("8.2.0.1", "<Install/>"));
  Install("8.2.0.1", true);
  ASSERT_TRUE(oInitSetup());
  EXPECT_EQ(sGetSetupVar("DbServer"), "old-db");
  // The working folder is now the installed one, so relative paths resolve there from here on.
  EXPECT_EQ(std::filesystem::current_path().string(), sRoot() + "/opt/P");
  // The active section is taken from the install log instead of the description.
  EXPECT_EQ(GetActiveSection().sBaseName(), L"InstLog");
}

TEST_F(SetupInitTest, LogMissingStoresItsCodeOnlyForAFailingRun) {
  WriteMedia("res/Setup.xml", sSetupXml("8.2.0.1", "<Install/>"));
  Install("8.1.0.0", false);
  const std::string log = mFolder / "verbose.log";
  ASSERT_TRUE(oOpenVerboseLog(log));
  ASSERT_TRUE(oInitSetup());
  CloseVerboseLog();
  // Before the language file is read, messages speak the user's language.
  const std::string message = pcByUserLanguage("Datei \"/opt/P/InstLog.xml\" existiert nicht",
                                               "File \"/opt/P/InstLog.xml\" does not exist");
  EXPECT_NE(GetFile(log).find("Error Message: \"" + message + "\"\r\n"), std::string::npos) << GetFile(log);
  EXPECT_EQ(eGetInstState(), eInstState::LogMissing);
  // The start itself succeeds, so the exit code stays 0. Code 40024 waits as the deferred one.
  EXPECT_EQ(iGetExitCode(), 0);
  EXPECT_EQ(iGetDeferredExitCode(), 40024);
  // Without a log the run falls back to the Install section of the description.
  EXPECT_EQ(GetActiveSection().sBaseName(), L"Install");
}

TEST_F(SetupInitTest, AStartWithoutADescriptionLooksInTheProgramFolder) {
  std::filesystem::remove("res/Setup.xml");
  EXPECT_FALSE(oInitSetup());
  // The program folder of these tests holds no installation.
  const std::string program = sGetProcessCommandLine().substr(0, sGetProcessCommandLine().find(' '));
  const std::string folder = program.substr(0, program.rfind('/'));
  EXPECT_EQ(sGetSetupVar("InstPath"), folder);
  // An absolute folder can be entered, and then the description is missing there. A relative one
  // no longer leads anywhere from the current folder, so entering it already fails with 40064.
  if (folder[0] == '/') {
    EXPECT_EQ(sReportText(40024), folder + "/res/Setup.xml");
    EXPECT_EQ(std::filesystem::current_path().string(), std::filesystem::canonical(folder).string());
  } else {
    EXPECT_EQ(sReportText(40064), folder);  // relative to the folder the tests started in
  }
}

TEST_F(SetupInitTest, HighestVersionSubKeyAndThePreviousProductName) {
  WriteMedia("res/Setup.xml", sSetupXml("8.20", "<Install/><Update/>", "<OldProduct>Q</OldProduct>"));
  // The highest version stands in the middle, so taking the first or the last key would fail. A
  // comparison as text would fail as well, because it puts 8.9 above 8.10.
  for (const char* version : {"8.1.0.0", "8.10.0.0", "8.9.0.0"}) RegisterVersion("SOFTWARE\\Veltrona\\Q", version, "/opt/Q");
  WriteSystem("/opt/Q/InstLog.xml", "<InstLog/>");
  ASSERT_TRUE(oInitSetup());
  EXPECT_EQ(rGetSetupInfo().sInstalledVersion, "8.10.0.0");
  EXPECT_TRUE(rGetSetupInfo().oFoundUnderOldName);
  EXPECT_EQ(eGetInstState(), eInstState::Update);
}

TEST_F(SetupInitTest, IdentityDefaultsAndPathPlacement) {
  WriteMedia("res/Setup.xml",
             "<Setup><Product>P</Product><Company>C</Company><Version>1.0</Version><Snapshot/>"
             "<MainVersion prefix='R'>2026</MainVersion><Default><InstPath>Veltrona\\P</InstPath>"
             "<DataPath>zeran</DataPath></Default><Silent><MandatoryParameters>DbUser,DbName</MandatoryParameters>"
             "</Silent><Install/></Setup>");
  ASSERT_TRUE(oInitSetup());
  const SSetupInfo& info = rGetSetupInfo();
  EXPECT_EQ(info.sProductName, "P");
  // An empty Snapshot element gets this fixed text instead of an empty one.
  EXPECT_EQ(gProductData.sSnapshot, "- no version date -");
  EXPECT_EQ(gProductData.sMainVersionPrefix, "R");
  EXPECT_EQ(sGetSetupVar("InstPath"), "/opt/Veltrona/P");  // no ProgramFilesDir in the store
  // InstPathExt keeps the relative path as written, with its backslash, while InstPath has the
  // full path with slashes.
  EXPECT_EQ(sGetSetupVar("InstPathExt"), "Veltrona\\P");
  // A relative DataPath goes below /var/lib and not below the program folder.
  EXPECT_EQ(sGetSetupVar("DataPath"), "/var/lib/zeran");
  EXPECT_EQ(sGetSetupVar("DataPathExt"), "");
  EXPECT_EQ(sGetSetupVar("MandatoryParams"), "DbUser,DbName");
  EXPECT_EQ(sGetSetupVar("ProductName"), "P");
}

TEST_F(SetupInitTest, DefaultPathsBelowTheProgramFolderOrAsWritten) {
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                           std::string("/usr/local")));
  // Inserts DataPath in front of </Default>. The position is found in a text built without
  // sections, which is valid because the sections come after that tag and do not shift it.
  WriteMedia("res/Setup.xml", sSetupXml("1.0", "<Install/>", "").replace(
                                  sSetupXml("1.0", "").find("</Default>"), 0, "<DataPath>/srv/data</DataPath>"));
  // oReadSetupDefaults is called directly here, so the store has to be created by hand first.
  CreateSetupVarStore();
  ASSERT_TRUE(oReadSetupDefaults());
  EXPECT_EQ(sGetSetupVar("InstPath"), "/usr/local/Veltrona/P");
  // An absolute path is kept as written.
  EXPECT_EQ(sGetSetupVar("DataPath"), "/srv/data");
}

TEST_F(SetupInitTest, RefusedStarts) {
  // Records the text of a message box, where the first refusal appears.
  CBoxRecorder boxes;
  WriteMedia("res/Setup.xml", sSetupXml("1.0", "<Install/>").replace(sSetupXml("1.0", "").find("</Default>"), 0,
                                                                     "<Port3>1</Port3>"));
  EXPECT_FALSE(oInitSetup());
  EXPECT_EQ(CBoxRecorder::gsText, L"Illegal default parameter found: \"Port3\"");
  // The refusal shown in the box sets no exit code.
  EXPECT_EQ(iGetExitCode(), 0);

  TearDown();
  SetUp();
  WriteMedia("res/Setup.xml", sSetupXml("1.0", "<Install/>"));
  // The product key exists in the 32-bit view alone. Even without a version below it, the start is
  // refused, and the report names 32 and 64.
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Veltrona\\P"));
  EXPECT_FALSE(oInitSetup());
  EXPECT_EQ(vReported(), std::vector<DWORD>{40115});
  EXPECT_EQ(sReportText(40115), "32\t64");

  TearDown();
  SetUp();
  WriteMedia("res/Setup.xml", "<Setup><Product>P</Product>\n<Company>C</Company>\n<Version>1</Version>\n<Oops></Setup>");
  EXPECT_FALSE(oInitSetup());
  ASSERT_EQ(vReported(), std::vector<DWORD>{40142});
  const std::string text = sReportText(40142);
  EXPECT_EQ(text.rfind("res/Setup.xml\t4\t", 0), 0u) << text;
  EXPECT_NE(text.find("Oops"), std::string::npos) << text;

  TearDown();
  SetUp();
  // Company is left out. The report names the missing element and the file.
  WriteMedia("res/Setup.xml", "<Setup><Product>P</Product><Version>1</Version><Default><InstPath>P</InstPath></Default></Setup>");
  EXPECT_FALSE(oInitSetup());
  EXPECT_EQ(sReportText(40102), "<Company>\tres/Setup.xml");
}

// The text is well-formed XML, yet it is refused with the same code as a parse error, so its
// entity does not supply the product name.
TEST_F(SetupInitTest, DescriptionWithADocumentTypeIsRefused) {
  WriteMedia("res/Setup.xml", "<!DOCTYPE Setup [<!ENTITY e 'P'>]><Setup><Product>&e;</Product></Setup>");
  EXPECT_FALSE(oInitSetup());
  EXPECT_EQ(vReported(), std::vector<DWORD>{40142});
}

// The 32-bit view adds WOW6432Node after SOFTWARE, but not twice, and finds it whatever the case
// of the key. Keys of the current user stay unchanged.
TEST_F(SetupInitTest, RegistryViews) {
  EXPECT_EQ(sRegKeyInView(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona\\P", KEY_WOW64_32KEY),
            "SOFTWARE\\WOW6432Node\\Veltrona\\P");
  EXPECT_EQ(sRegKeyInView(HKEY_LOCAL_MACHINE, "software\\WOW6432Node\\X", KEY_WOW64_32KEY), "software\\WOW6432Node\\X");
  EXPECT_EQ(sRegKeyInView(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", KEY_WOW64_64KEY), "SOFTWARE\\X");
  EXPECT_EQ(sRegKeyInView(HKEY_CURRENT_USER, "SOFTWARE\\X", KEY_WOW64_32KEY), "SOFTWARE\\X");
  // 1 stands for the 32-bit view and 2 for the 64-bit one. The setting applies when the caller
  // passes no view flag, and an explicit flag wins over it.
  rGetRunState().iCurrentRegView = 1;
  EXPECT_EQ(uGetViewFlags(0), KEY_WOW64_32KEY);
  EXPECT_EQ(uGetViewFlags(KEY_WOW64_64KEY), KEY_WOW64_64KEY);
  rGetRunState().iCurrentRegView = 2;
  EXPECT_EQ(uGetViewFlags(0), KEY_WOW64_64KEY);
  // An absolute path is placed below the temporary root. A relative one just gets its backslashes
  // turned into slashes.
  EXPECT_EQ(sSystemPath("/opt/P"), sRoot() + "/opt/P");
  EXPECT_EQ(sSystemPath("rel\\x"), "rel/x");
}
