// Tokens and options, options as setup variables, mandatory parameters,
// password files and the verbose log.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "fundel/cipher.h"
#include "fundel/paths.h"
#include "setup_state.h"
#include "temp_folder.h"
#include "text/system.h"
#include "text/text.h"

namespace {
// The dash is the option prefix. A line that does not parse is reported with EXPECT, so the caller
// still gets the structure back and goes on; lines meant to fail call oParseCommandLine directly
// instead.
SCmdLine Parse(const std::string& line) {
  SCmdLine cmdLine;
  EXPECT_TRUE(oParseCommandLine(cmdLine, line, '-')) << line;
  return cmdLine;
}

// Parses, decides silent mode and applies the line; the store is the test's.
bool oApply(const std::string& line) {
  // Silent mode has to be decided before the line is applied, because the check for mandatory
  // parameters depends on it: "p -InstPath /opt" passes, the same line with -q does not.
  SCmdLine cmdLine = Parse(line);
  DecideSilentMode(cmdLine);
  return oApplyCommandLine(cmdLine);
}

// Reads the current global store, so a test creates one with CreateSetupVarStore before it asks
// for a variable.
std::string sVar(const char* name) { return pGetSetupVars()->sGetVar(name); }
}  // namespace

// A backslash does not escape a quote, so "/opt/My Programs\" ends at its last quote and keeps the
// backslash; a quote inside quotes is written twice. An option followed by another option gets an
// empty value, a repeated option keeps its last value, and a lone dash is an option with an empty
// name.
TEST(SetupCommandLine, Tokens) {
  struct SCase {
    const char* pcLine;
    std::vector<std::string> vArgs;
    std::map<std::string, std::string> mOptions;
  } cases[] = {
      {"p -InstPath \"/opt/My Programs\\\" x", {"p", "x"}, {{"InstPath", "/opt/My Programs\\"}}},
      {"p -Text \"a \"\"b\"\" c\"", {"p"}, {{"Text", "a \"b\" c"}}},
      {"p -DataPath -q", {"p"}, {{"DataPath", ""}, {"q", ""}}},
      {"p -Language en -Language de", {"p"}, {{"Language", "de"}}},
      {"p\t-a\t\t1   -b", {"p"}, {{"a", "1"}, {"b", ""}}},
      {"\"a\"b \"\"", {"a", "b", ""}, {}},
      {"", {}, {}},
      {"p -", {"p"}, {{"", ""}}},
  };
  for (const SCase& c : cases) {
    SCmdLine cmdLine = Parse(c.pcLine);
    EXPECT_EQ(cmdLine.vArgs, c.vArgs) << c.pcLine;
    EXPECT_EQ(cmdLine.mOptions, c.mOptions) << c.pcLine;
  }
  // The -q stands before the open quote, yet no option is kept: a failed parse leaves the options
  // empty.
  SCmdLine unclosed;
  EXPECT_FALSE(oParseCommandLine(unclosed, "p -q \"open -s", '-'));
  EXPECT_TRUE(unclosed.mOptions.empty());
}

TEST_F(SetupStateTest, SilentModeIsExactlyQOrS) {
  // The lines without silent mode follow two silent ones, so the loop also shows that each
  // decision replaces the previous one instead of adding to it.
  for (auto [line, silent] : std::vector<std::pair<const char*, bool>>{
           {"p -q", true}, {"p -s", true}, {"p -Q", false}, {"p -S", false}, {"p -qs", false}, {"p", false}}) {
    DecideSilentMode(Parse(line));
    EXPECT_EQ(oIsSilent(), silent) << line;
  }
}

TEST_F(SetupStateTest, OptionsBecomeVariables) {
  CSetupVarStore& store = CreateSetupVarStore();
  store.SetVar("InstPath", "/old", true, true);
  // The literal halves the backslashes: DataPath arrives as /var/x with two of them and keeps one,
  // so a single trailing backslash is trimmed, not all. InstPath replaces /old although that
  // variable is read-only.
  ASSERT_TRUE(oApply("p -InstPath \"/opt/My Programs\\\" -DataPath /var/x\\\\ -instpath \"/y\\\" -q -noSplash "
                     "-NOSPLASH -logFile /tmp/code.txt -Language en -Language de"));
  EXPECT_EQ(sVar("InstPath"), "/opt/My Programs");
  EXPECT_TRUE(store.oIsReadOnly("InstPath"));  // an existing variable keeps its flags
  EXPECT_EQ(sVar("DataPath"), "/var/x\\");
  EXPECT_EQ(sVar("instpath"), "/y\\");  // a case variant is stored as typed, untrimmed
  EXPECT_EQ(sVar("Language"), "de");
  EXPECT_EQ(sVar("logFile"), "/tmp/code.txt");
  // The one option has two effects: it becomes a variable and it also names the file that the exit
  // code goes to.
  EXPECT_EQ(sGetExitCodeFile(), "/tmp/code.txt");
  for (const char* skipped : {"q", "noSplash", "NOSPLASH"}) EXPECT_FALSE(store.oHasVar(skipped)) << skipped;
}

TEST_F(SetupStateTest, PasswordsAreStoredEnciphered) {
  CSetupVarStore& store = CreateSetupVarStore();
  ASSERT_TRUE(oApply("p -Password secret -DbPassword db -password plain -DBPASSWORD plain2"));
  // Compared with a second call of sEncodeText, so the test relies on equal text always giving
  // equal cipher text. The exact names Password and DbPassword each fill a second variable ending
  // in 2 as well; other spellings get no such copy.
  EXPECT_EQ(sVar("Password"), sEncodeText("secret"));
  EXPECT_EQ(sVar("Password2"), sEncodeText("secret"));
  EXPECT_EQ(sVar("DbPassword"), sEncodeText("db"));
  EXPECT_EQ(sVar("DbPassword2"), sEncodeText("db"));
  EXPECT_EQ(setup::sDecodeText(sVar("Password")), "secret");
  EXPECT_EQ(sVar("password"), "plain");
  EXPECT_EQ(sVar("DBPASSWORD"), "plain2");
  EXPECT_FALSE(store.oHasVar("password2"));
}

TEST_F(SetupStateTest, PasswordFilesOfTheCallerOnly) {
  CTempFolder folder;
  std::string good = folder / "good", open = folder / "open", link = folder / "link";
  PutFile(good, "from file\n");
  PutFile(open, "readable");
  // The modes are set explicitly because the umask would otherwise decide them. They are what
  // separates the accepted file (0600) from the refused one (0644).
  chmod(good.c_str(), 0600);
  chmod(open.c_str(), 0644);
  // The link leads to the accepted file, so its refusal further down comes from being a link and
  // not from what it points to.
  symlink(good.c_str(), link.c_str());
  CreateSetupVarStore();
  ASSERT_TRUE(oApply("p -DbPassword @" + good));
  // The line break at the end of the file is not part of the password.
  EXPECT_EQ(setup::sDecodeText(sVar("DbPassword")), "from file");
  for (const std::string& refused : {open, link, folder.Path(), folder / "missing"}) {
    // Each refused path needs a fresh state: the first exit code stays, so a 40000 left from the
    // previous path would hide a missing one here.
    ResetSetupState();
    CreateSetupVarStore();
    EXPECT_FALSE(oApply("p -Password @" + refused)) << refused;
    EXPECT_EQ(iGetExitCode(), 40000) << refused;
    EXPECT_FALSE(pGetSetupVars()->oHasVar("Password")) << refused;
  }
}

// Parameters are demanded only of a silent start, and their names count with their case: -dbserver
// does not supply DbServer.
TEST_F(SetupStateTest, MandatoryParametersOfASilentStart) {
  struct SCase {
    const char* pcLine;
    bool oApplied;
    int iExitCode;
  } cases[] = {
      {"p -q -InstPath /opt", false, 40000},
      {"p -InstPath /opt", true, 0},
      {"p -s -InstPath /opt -DbServer db", true, 0},
      {"p -q -InstPath /opt -dbserver db", false, 40000},
  };
  CTempFolder folder;
  for (const SCase& c : cases) {
    ResetSetupState();
    CreateSetupVarStore().SetVar("MandatoryParams", "InstPath,DbServer", false, false);
    // Opened before the line is applied so that the refusal is written to it, and closed before
    // the file is read back.
    ASSERT_TRUE(oOpenVerboseLog(folder / "verbose.log"));
    EXPECT_EQ(oApply(c.pcLine), c.oApplied) << c.pcLine;
    EXPECT_EQ(iGetExitCode(), c.iExitCode) << c.pcLine;
    CloseVerboseLog();
    std::string log = GetFile(folder / "verbose.log");
    if (!c.oApplied) {
      // InstPath was given in both refused lines, so the list of missing names holds DbServer
      // alone, followed by the closing quote.
      EXPECT_NE(log.find("Silent-Installation:\nDbServer\"\r\n"), std::string::npos) << log;
    }
  }
  ResetSetupState();
  CreateSetupVarStore().SetVar("MandatoryParams", "InstPath, DbServer", false, false);
  // The list is split at the commas and blanks are kept, so a space after a comma becomes part of
  // the name and no option matches it.
  EXPECT_FALSE(oApply("p -q -InstPath /opt -DbServer db"));  // " DbServer" is the name asked for
}

TEST_F(SetupStateTest, VerboseLogHoldsNoPassword) {
  // The log goes to the current folder, or to the desktop when the program
  // runs from inside the temporary folder.
  CTempFolder folder;
  std::filesystem::create_directories(folder / "Desktop");
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  // HOME leads into the temporary folder and XDG_DESKTOP_DIR is cleared, so a log that goes to the
  // desktop lands in the Desktop folder made above and not in that of the person running the
  // tests.
  setenv("HOME", folder.Path().c_str(), 1);
  unsetenv("XDG_DESKTOP_DIR");
  std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  CreateSetupVarStore();
  bool applied = oApply("p -v -Password topsecret -PASSWORD other -Language de");
  std::string path = gsVerboseLogPath;
  CloseVerboseLog();
  // Folder and HOME are put back before the first ASSERT, which would leave the function at once
  // and let later tests run in a folder that is already deleted.
  std::filesystem::current_path(previous);
  setenv("HOME", home.c_str(), 1);
  ASSERT_TRUE(applied);
  // The slash after the temporary path keeps a sibling with the same beginning from matching:
  // /tmpx/bin does not lie in /tmp/.
  std::string expectedFolder =
      oStartsWithNoCase(sGetModuleDir().c_str(), (sGetTempPathA() + "/").c_str()) ? folder / "Desktop" : ".";
  ASSERT_EQ(path.rfind(expectedFolder + "/Setup.Verbose.", 0), 0u) << path;
  EXPECT_EQ(path.substr(path.size() - 4), ".log");
  // A path such as ./Setup.Verbose.x.log was relative to the folder that was current then, so its
  // first two characters are replaced by that folder.
  std::string file = path[0] == '.' ? folder / path.substr(2) : path;
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::string log = GetFile(file);
  EXPECT_EQ(log.find("topsecret"), std::string::npos) << log;
  EXPECT_EQ(log.find("other"), std::string::npos) << log;
  // The enciphered form must not show up either; the log gives four asterisks in place of the
  // value.
  EXPECT_EQ(log.find(sEncodeText("topsecret")), std::string::npos) << log;
  EXPECT_NE(log.find("Warning: -Password given as plain text"), std::string::npos) << log;
  EXPECT_NE(log.find("Option: \"Password\" = \"****\"\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Option: \"Language\" = \"de\"\r\n"), std::string::npos) << log;
}
