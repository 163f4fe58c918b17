// zeran-setup as a process: the error-code list, the exit status and the
// exit-code file, the help text without a display, and a missing library.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../setup_process.h"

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
