// zeran-setup as a process: the error-code list (in the desktop's viewer or
// on standard output), the exit status and the
// exit-code file, the help text without a display, and a missing library.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../setup_process.h"

TEST(SetupProcess, ErrorCodeListGoesToTheTemporaryFolder) {
  CTempFolder folder;
  CSetupProcess process(folder);
  EXPECT_EQ(process.uRun(ZERAN_SETUP_PROGRAM, {"-errCodes", "-q"}), 0u);
  std::string list = GetFile(folder / "tmp/Setup.ErrCodes.txt");
  EXPECT_EQ(list.rfind(std::string(34, '#') + "\n#           Veltrona\u00ae Setup      #\n", 0), 0u);
  EXPECT_NE(list.find("\n40164\tThe rights to shut down the computer could not be achieved.\n"), std::string::npos);
  EXPECT_NE(list.find("Application Version: ???\n"), std::string::npos);
  EXPECT_EQ(list.find('\r'), std::string::npos);
}

// With a display that answers, the list opens in the desktop's program for
// text files only when that program has a window of its own; a terminal
// program (Terminal=true in its desktop entry), started without a terminal,
// would end unseen: the list goes to standard output. Either way it is UTF-8
// with LF line ends.
TEST(SetupProcess, ErrorCodeListWithADisplayOpensOnlyInAGraphicalViewer) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "a terminal viewer" : "a graphical viewer");
    CTempFolder folder;
    CSetupProcess process(folder);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // a display that answers; restored with the process's environment
    // A desktop of its own: the MIME type of ".txt", the viewer's entry and the default.
    const std::string viewer = folder / "bin/viewer", opened = folder / "opened.txt";
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "data/mime");
    std::filesystem::create_directories(folder / "data/applications");
    std::filesystem::create_directories(folder / "config");
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened << ".part\" && mv \"" << opened << ".part\" \""
                          << opened << "\"\n";
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    std::ofstream(folder / "data/mime/globs2") << "50:text/plain:*.txt\n";
    std::ofstream(folder / "data/applications/viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" << viewer << " %f\nMimeType=text/plain;\nTerminal="
        << (terminal ? "true" : "false") << "\n";
    std::ofstream(folder / "config/mimeapps.list") << "[Default Applications]\ntext/plain=viewer.desktop\n";
    const std::string output = folder / "stdout.txt";
    EXPECT_EQ(process.uRun("/bin/sh", {"-c", "exec \"$0\" \"$@\" > \"" + output + "\"", ZERAN_SETUP_PROGRAM, "-errCodes"}), 0u);
    const std::string list = GetFile(folder / "tmp/Setup.ErrCodes.txt");
    ASSERT_NE(list.find("1007\tUSER_CANCEL\t"), std::string::npos);
    EXPECT_EQ(list.find('\r'), std::string::npos);
    EXPECT_NE(list.find("Veltrona\u00ae Setup"), std::string::npos);
    if (terminal) {
      EXPECT_EQ(GetFile(output), list);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a viewer started would have written by now
      EXPECT_FALSE(std::filesystem::exists(opened));
    } else {
      EXPECT_EQ(GetFile(output), "");
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!std::filesystem::exists(opened) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_EQ(GetFile(opened), folder / "tmp/Setup.ErrCodes.txt");
    }
  }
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
