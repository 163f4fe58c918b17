// The error-code list: its text against a golden file, the file written, its
// failure box, and the application version read from res/Setup.xml.
#include "fundel/convert.h"
#include "messages/error_codes.h"
#include "setup_state.h"
#include "temp_folder.h"

namespace {
// Names only five ids and gives an empty string for the others, so the golden text rests on this
// fixed table and not on the installer's real command names.
std::string sStubCommandName(int id) {
  switch (id) {
    case 1: return "AddReg";
    case 10: return "DeleteFile";
    case 29: return "Service";
    case 57: return "DebugMessage";
    case 84: return "PathCleanTemp";
    default: return "";
  }
}
}  // namespace

TEST(SetupErrorCodeList, TextEqualsTheGoldenFile) {
  std::string text = sErrorCodeListText("7.1.2.3", "8.2.0.1", sStubCommandName);
  std::string golden = GetFile(ZERAN_TEST_DATA "/error_codes.golden.txt");
  // Stops here on an empty golden text, so that the comparison below never reports a difference
  // against nothing.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(text, golden);
}

TEST(SetupErrorCodeList, VersionLinesAreLeftOutWhenEmpty) {
  std::string text = sErrorCodeListText("", "???", nullptr);
  EXPECT_NE(text.find("#\n\nApplication Version: ???\n\n\n=== Setup Engine"), std::string::npos);
  EXPECT_EQ(text.find("SetupEngine Version"), std::string::npos);
  EXPECT_NE(text.find("\n84\tUnknownCommandId84\n"), std::string::npos);
  text = sErrorCodeListText("", "", nullptr);
  EXPECT_NE(text.find("#\n\n\n\n=== Setup Engine"), std::string::npos);
}

TEST(SetupErrorCodeList, WrittenToTheFileAndOverwritten) {
  CTempFolder folder;
  std::string path = folder / "codes.txt";
  // Leaves 200000 bytes of old content at the target. Any of it that survived the write would make
  // the comparison with the expected text fail.
  PutFile(path, std::string(200000, 'x'));
  ASSERT_TRUE(writeErrorCodeList(nullptr, nullptr, path.c_str()));
  std::string written = GetFile(path);
  EXPECT_EQ(written, sErrorCodeListText(sGetEngineVersion(), sGetApplicationVersion(), sGetInstCmdName));
  // UTF-8 text with LF line ends, whatever viewer or terminal shows it.
  EXPECT_EQ(written.substr(written.size() - 1), "\n");
  EXPECT_EQ(written.find('\r'), std::string::npos);
  EXPECT_NE(written.find("#           Veltrona\u00ae Setup      #\n"), std::string::npos);
  EXPECT_FALSE(sGetEngineVersion().empty());
}

TEST(SetupErrorCodeList, DefaultFileIsInTheTemporaryFolder) {
  CTempFolder folder;
  // Points the default path at the test's own folder. It must be set before the path is asked for,
  // and is taken back before the last check so that later tests do not inherit it.
  setenv("TMPDIR", folder.Path().c_str(), 1);
  EXPECT_EQ(sGetErrorCodeListPath(), folder / "Setup.ErrCodes.txt");
  // An empty path and a null path both select the default file.
  EXPECT_TRUE(writeErrorCodeList(nullptr, nullptr, ""));
  EXPECT_TRUE(writeErrorCodeList(nullptr, nullptr, nullptr));
  unsetenv("TMPDIR");
  EXPECT_FALSE(GetFile(folder / "Setup.ErrCodes.txt").empty());
}

TEST(SetupErrorCodeList, AFileThatCannotBeWrittenShowsTheBox) {
  {
    // The recorder lives only for this one call. Its text and caption are static, so they can
    // still be read after the block has ended.
    CBoxRecorder boxes;
    EXPECT_FALSE(writeErrorCodeList(nullptr, nullptr, "/proc/no-such-folder/codes.txt"));
  }
  EXPECT_EQ(CBoxRecorder::gsText, L"ERROR: Could not write list of error codes\n\nTarget File: /proc/no-such-folder/codes.txt");
  EXPECT_EQ(CBoxRecorder::gsCaption, L"Veltrona\u00ae Setup - Error Codes");
}
