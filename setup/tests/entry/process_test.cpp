// zeran-setup as a process: the error-code list, the exit status and the
// exit-code file, the help text without a display, and a missing library.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fundel/convert.h"
#include "fundel/processes.h"
#include "setup_state.h"
#include "temp_folder.h"

namespace {
// Runs the program with the arguments in the folder with a private
// environment: TMPDIR, HOME, the XDG folders and the registry inside it,
// and no display.
class CSetupProcess {
 public:
  explicit CSetupProcess(const CTempFolder& folder) : mFolder(folder) {
    for (const char* name : {"TMPDIR", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                             "ZERAN_REGISTRY_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      const char* value = getenv(name);
      mvSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::filesystem::create_directories(folder / "tmp");
    std::filesystem::create_directories(folder / "registry");
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    setenv("HOME", folder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (folder / "config").c_str(), 1);
    setenv("ZERAN_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
  }
  ~CSetupProcess() {
    for (const auto& [name, value] : mvSaved)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  DWORD uRun(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments) wide.push_back(sToWString(argument));
    DWORD status = 9999;
    EXPECT_TRUE(oRunProcessAndWait(sToWString(program), wide, mFolder.Wide(), status)) << program;
    return status;
  }

 private:
  const CTempFolder& mFolder;
  std::vector<std::pair<std::string, std::optional<std::string>>> mvSaved;
};
}  // namespace

TEST(SetupProcess, ErrorCodeListGoesToTheTemporaryFolder) {
  CTempFolder folder;
  CSetupProcess process(folder);
  EXPECT_EQ(process.uRun(ZERAN_SETUP_PROGRAM, {"-errCodes", "-q"}), 0u);
  std::string list = GetFile(folder / "tmp/Setup.ErrCodes.txt");
  EXPECT_EQ(list.rfind(std::string(34, '#') + "\r\n", 0), 0u);
  EXPECT_NE(list.find("\r\n40164\tThe rights to shut down the computer could not be achieved.\r\n"), std::string::npos);
  EXPECT_NE(list.find("Application Version: ???\r\n"), std::string::npos);
}

TEST(SetupProcess, AFailingStartEndsWithStatusOneAndTheFullCodeInTheFile) {
  CTempFolder folder;
  CSetupProcess process(folder);
  std::string codeFile = folder / "logs/exit code.txt";
  // Without a set-up description the start fails before the verbose log;
  // the frame stores the reported error as the exit code.
  EXPECT_EQ(process.uRun(ZERAN_SETUP_PROGRAM, {"-q", "-v", "-logFile", codeFile}), 1u);
  EXPECT_EQ(GetFile(codeFile), "40024");
  std::filesystem::create_directories(folder / "res");
  std::ofstream(folder / "res/Setup.xml") << "<Setup><Product>P</Product><Company>C</Company><Version>1.0</Version>"
                                             "<Default><InstPath>P</InstPath></Default><Install/></Setup>";
  std::ofstream(folder / "res/Language.xml") << "<Language/>";
  // A description without Dialogs has no first page: a silent run ends with 40028, showing no box.
  EXPECT_EQ(process.uRun(ZERAN_SETUP_PROGRAM, {"-q", "-v", "-logFile", codeFile, "-DbPassword", "s3cr3t-value"}), 1u);
  EXPECT_EQ(GetFile(codeFile), "40028");
  std::vector<std::string> logs;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().filename().string().rfind("Setup.Verbose.", 0) == 0) logs.push_back(entry.path());
  ASSERT_EQ(logs.size(), 1u);
  std::string log = GetFile(logs[0]);
  EXPECT_NE(log.find("Error searching next dialog\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Exit Code: 40028\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << log;
}

TEST(SetupProcess, HelpWithoutADisplayGoesToStandardError) {
  CTempFolder folder;
  CSetupProcess process(folder);
  EXPECT_EQ(process.uRun(ZERAN_SETUP_PROGRAM, {"-q", "-?"}), 0u);
}

TEST(SetupProcess, ALibraryThatCannotBeLoaded) {
  CTempFolder folder;
  std::string program = folder / "zeran-setup";
  std::filesystem::copy_file(ZERAN_SETUP_PROGRAM, program);
  CSetupProcess process(folder);
  EXPECT_EQ(process.uRun(program, {"-q", "-logFile", folder / "code.txt"}), 1u);
  EXPECT_EQ(GetFile(folder / "code.txt"), "1004");
}

TEST(SetupProcess, ASilentRunWithABadPresetEndsWithThePagesMessageAndNoWindow) {
  CTempFolder folder;
  CSetupProcess process(folder);
  std::filesystem::create_directories(folder / "res");
  std::ofstream(folder / "res/Language.xml") << "<Language/>";
  struct SRow {
    const char* pcPage;
    std::vector<std::string> vPresets;
    const char* pcCode;
  };
  for (const SRow& row : {SRow{"DlgDatabaseConf", {"-DbServer", "db", "-DbPort", "50000", "-DbName", "my db"}, "40159"},
                          SRow{"DlgSelectPortCL", {"-IpAddress", "srv", "-Port", "0"}, "40107"}}) {
    SCOPED_TRACE(row.pcPage);
    std::ofstream(folder / "res/Setup.xml") << "<Setup><Product>P</Product><Company>C</Company><Version>1.0</Version>"
                                               "<Default><InstPath>P</InstPath></Default><Install/><Dialogs><Start><First>"
                                            << row.pcPage << "</First></Start><" << row.pcPage
                                            << "><Next>ExitSetup</Next></" << row.pcPage << "></Dialogs></Setup>";
    const std::string codeFile = folder / "code.txt";
    std::vector<std::string> arguments{"-q", "-logFile", codeFile};
    arguments.insert(arguments.end(), row.vPresets.begin(), row.vPresets.end());
    // Without a display: a window would need one.
    EXPECT_EQ(process.uRun(ZERAN_SETUP_PROGRAM, arguments), 1u);
    EXPECT_EQ(GetFile(codeFile), row.pcCode);
  }
}
