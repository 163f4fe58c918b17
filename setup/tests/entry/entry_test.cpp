// The entry's choice of action and splash, the help text, the exit code and
// its file, and the process command line.
#include "setup_state.h"
#include "temp_folder.h"

// The choice is made from the raw line, before any parsing into options. Case does not matter
// here, so -Q starts silently, unlike in DecideSilentMode. The splash belongs to a silent start
// without -noSplash. Help and the code list cancel the silent start even when -q is given, and
// -q=1, -sx or a -q glued to the program name do not count.
TEST(SetupEntry, OptionsAreWordsOfTheirOwnInAnyCase) {
  struct SCase {
    const char* pcLine;
    eEntryAction eAction;
    bool oSilent, oSplash;
  } cases[] = {
      {"/opt/x/zeran-setup -q", eEntryAction::Wizard, true, true},
      {"/opt/x/zeran-setup -q -noSplash", eEntryAction::Wizard, true, false},
      {"/opt/x/zeran-setup -NOSPLASH -s", eEntryAction::Wizard, true, false},
      {"/opt/x/zeran-setup -Q", eEntryAction::Wizard, true, true},
      {"/opt/x/zeran-setup -q=1 -sx", eEntryAction::Wizard, false, false},
      {"/opt/x/zeran-setup -InstPath /opt", eEntryAction::Wizard, false, false},
      {"/opt/x/zeran-setup -q -? -errCodes", eEntryAction::Help, false, false},
      {"/opt/x/zeran-setup -errCodes -q", eEntryAction::ErrorCodeList, false, false},
      {"/opt/x/zeran-setup -ERRCODES", eEntryAction::ErrorCodeList, false, false},
      {"/opt/x/zeran-setup -?x", eEntryAction::Wizard, false, false},
      {"/opt/x/zeran-setup-q", eEntryAction::Wizard, false, false},
  };
  for (const SCase& c : cases) {
    SEntryChoice choice = GetEntryChoice(c.pcLine);
    EXPECT_EQ(choice.eAction, c.eAction) << c.pcLine;
    EXPECT_EQ(choice.oSilentStart, c.oSilent) << c.pcLine;
    EXPECT_EQ(choice.oShowSplash, c.oSplash) << c.pcLine;
  }
}

TEST(SetupEntry, HelpTextInItsBox) {
  std::string text = sGetHelpText();
  std::vector<std::string> lines;
  // Only text that ends in a line break is collected, so the check of the last character below
  // makes sure that nothing was left out.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(text.back(), '\n');
  for (std::size_t rule : {0u, 2u, 14u, 26u}) EXPECT_EQ(lines[rule], std::string(78, '-')) << rule;
  EXPECT_EQ(lines[1], "Usage: zeran-setup <optional_parameters>");
  EXPECT_EQ(lines[12], "   -logFile <LogFile>\tWrites a log file");
  EXPECT_EQ(lines[27], "More optional parameters --> See 'res\\Setup.xml'");
  {
    // The recorder lives only for this block, around the call that opens the box; what it noted is
    // static and is read after its end.
    CBoxRecorder boxes;
    ShowHelpText();
  }
  EXPECT_EQ(CBoxRecorder::gsCaption, L"Veltrona\u00ae Setup - Help");
  EXPECT_EQ(CBoxRecorder::guStyle, MB_ICONINFORMATION);
  // 78 dashes, the line break and the U of "Usage" make the 80 characters compared.
  EXPECT_EQ(CBoxRecorder::gsText.substr(0, 80), std::wstring(78, L'-') + L"\nU");
}

TEST_F(SetupStateTest, TheFirstExitCodeWinsAndReachesItsFile) {
  // Zero does not count as a first code: 40062 still replaces it, while the later 1007 is ignored.
  SetExitCode(0);
  SetExitCode(40062);
  SetExitCode(1007);
  EXPECT_EQ(iGetExitCode(), 40062);
  CTempFolder folder;
  // Neither "new" nor "folder" exists yet, so writing the file has to create both.
  std::string path = folder / "new/folder/exit.txt";
  SetExitCodeFile(path);
  WriteExitCodeFile();
  EXPECT_EQ(GetFile(path), "40062");
  SetExitCodeFile(folder / "new");  // a folder: nothing is written, nothing thrown
  WriteExitCodeFile();
}

TEST(SetupEntry, ProcessCommandLineParsesBackToItsArguments) {
  std::vector<std::string> arguments = {"/opt/x/zeran-setup", "-InstPath", "/opt/My Programs\\", "-Text",
                                        "say \"hi\"", "\"lead", "", "-q"};
  // Arguments with a space or a quote, and empty ones, are put in quotes, with inner quotes
  // doubled and backslashes left alone. The argument "lead with its single leading quote thus
  // becomes three quotes, lead and one more quote.
  std::string line = sJoinCommandLine(arguments);
  EXPECT_EQ(line, "/opt/x/zeran-setup -InstPath \"/opt/My Programs\\\" -Text \"say \"\"hi\"\"\" \"\"\"lead\" \"\" -q");
  SCmdLine cmdLine;
  ASSERT_TRUE(oParseCommandLine(cmdLine, line, '-'));
  EXPECT_EQ(cmdLine.mOptions["InstPath"], "/opt/My Programs\\");
  EXPECT_EQ(cmdLine.mOptions["Text"], "say \"hi\"");
  // The value of -Text ends with its own token, so the two arguments after it are plain ones; the
  // empty one survives because it was written as a pair of quotes.
  EXPECT_EQ(cmdLine.vArgs, (std::vector<std::string>{"/opt/x/zeran-setup", "\"lead", ""}));
  // Reads the command line of the running test program itself, so this check depends on the name
  // of its executable.
  EXPECT_NE(sGetProcessCommandLine().find("Setup_tests"), std::string::npos);
}
