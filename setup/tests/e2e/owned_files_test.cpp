// The installer touches only what is its own: the user's files beside its
// medium stay when it deletes itself, a file that was at a target path comes
// back at the removal, a link or a ".." never leads a copy out of the
// system root, and a full disk leaves no partial file.
#include <gtest/gtest.h>

#include "sample_run.h"

namespace {
using OwnedFilesTest = SampleRunTest;
}  // namespace

TEST_F(OwnedFilesTest, TheCleanUpOfAPackagedRunDeletesOnlyTheInstallersFiles) {
  std::ofstream(msMedia + "/notes.txt") << "the user's";
  std::ofstream(msMedia + "/res/mine.txt") << "the user's too";
  ASSERT_EQ(Run(msMedia + "/zeran-setup", msMedia, {"-q", "-SFX"}).sCode, "0");
  EXPECT_TRUE(oAwaitRemoved(msMedia + "/zeran-setup"));
  EXPECT_TRUE(oAwait([&] { return !std::filesystem::exists(msMedia + "/purgo"); }));
  for (const char* gone : {"libSetup.so", "res/Setup.xml", "res/Language.xml"})
    EXPECT_FALSE(std::filesystem::exists(msMedia + "/" + gone)) << gone;
  EXPECT_EQ(sReadAll(msMedia + "/notes.txt"), "the user's");
  EXPECT_EQ(sReadAll(msMedia + "/res/mine.txt"), "the user's too");
  EXPECT_TRUE(std::filesystem::exists(msMedia + "/payload/readme.txt"));
}

TEST_F(OwnedFilesTest, AFileThatWasAtATargetPathComesBackAtTheRemoval) {
  WriteSystem("/opt/ZeranSample/readme.txt", "the user's own read-me");
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  ASSERT_EQ(Install().sCode, "0");
  EXPECT_EQ(sReadAll(sInstalled() + "/readme.txt"), sReadAll(msMedia + "/payload/readme.txt"));
  ASSERT_EQ(Remove().sCode, "0");
  // The folder that was there before stays, with the file as it was.
  EXPECT_TRUE(oAwait([&] { return !std::filesystem::exists(sInstalled() + "/purgo"); }));
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}

// A target whose folder is a link out of the system root, or whose path
// climbs out of it: refused before anything is written there, and the run
// is undone.
TEST_F(OwnedFilesTest, ALinkOrADotDotOutOfTheRootIsRefused) {
  const std::string outside = msSystem + "/outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/zeran-hello") << "not the installer's";
  struct SCase {
    const char* pcName;
    std::function<void()> prepare;
  };
  const SCase cases[] = {
      {"link", [&] { std::filesystem::create_directory_symlink(outside, sRoot() + "/opt/ZeranSample/bin"); }},
      {"dotdot", [&] { InsertInstallCommand("CopyFileLog \"./payload/readme.txt\" \"/opt/ZeranSample/../../../outside\"", true); }},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pcName);
    std::filesystem::create_directories(sRoot() + "/opt/ZeranSample");
    test.prepare();
    const auto treeBefore = mTree();
    const auto storeBefore = mRegistryDump();
    const SSampleRun run = Install();
    EXPECT_EQ(run.sCode, "40033") << run.sVerbose;
    EXPECT_NE(run.sStderr.find("zeran-setup: 40033: Invalid path: "), std::string::npos) << run.sStderr;
    EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
    EXPECT_EQ(mRegistryDump(), storeBefore);
    EXPECT_EQ(sReadAll(outside + "/zeran-hello"), "not the installer's");
    EXPECT_FALSE(std::filesystem::exists(outside + "/readme.txt"));
    std::filesystem::remove_all(sRoot() + "/opt");
    std::filesystem::copy_file(ZERAN_SETUP_SAMPLE "/res/Setup.xml", msMedia + "/res/Setup.xml",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// A small file system of its own in a private mount namespace; skipped
// where the test may not make one.
TEST_F(OwnedFilesTest, AFullDiskNamesItsReasonAndLeavesNoPartialFile) {
  {
    std::ofstream big(msMedia + "/payload/big.bin", std::ios::binary);
    big << std::string(2 << 20, 'x');
  }
  InsertInstallCommand("CopyFileLog \"./payload/big.bin\" \"/opt/ZeranSample\"");
  std::filesystem::create_directories(sRoot() + "/opt");
  const std::string listing = msSystem + "/listing.txt";
  const std::string script =
      "mount -t tmpfs -o size=1m tmpfs \"$1/opt\" || exit 99; \"$2\" -q -v -logFile \"$3\"; "
      "find \"$1/opt\" -type f > \"$4\"";
  const SSampleRun run = Run("/usr/bin/unshare", msMedia,
                             {"--user", "--map-root-user", "--mount", "sh", "-c", script, "sh", sRoot(),
                              msMedia + "/zeran-setup", sCodeFile(), listing});
  if (run.iStatus == 99 || run.sStderr.rfind("unshare:", 0) == 0)
    GTEST_SKIP() << "no small file system can be mounted here: " << run.sStderr;
  EXPECT_EQ(run.sCode, "40020") << run.sVerbose;
  EXPECT_NE(run.sStderr.find("No space left on device (ErrorID #28)"), std::string::npos) << run.sStderr;
  EXPECT_EQ(sReadAll(listing).find("big.bin"), std::string::npos) << sReadAll(listing);
}

// Folder and file names of any letters, with blanks and quotes: one folder
// (no twin in another coding), and the removal takes what the install made.
TEST_F(OwnedFilesTest, AnyFolderAndFileNameIsInstalledAndRemoved) {
  const std::string setup = sReadAll(msMedia + "/res/Setup.xml");
  struct SCase {
    const char* pcFolder;  // below /opt
    const char* pcFile;
    const char* pcExec;  // the menu entry's program, as its file holds it
  };
  const SCase cases[] = {
      {"Zeran S\xc3\xa4mple", "it\"s.txt", "\"/opt/Zeran S\xc3\xa4mple/bin/zeran-hello\""},
      {"Z\xc3\xa9ran \xe6\x95\xb0\xe6\x8d\xae", "a \"quoted\" n\xc3\xa4me's.txt",
       "\"/opt/Z\xc3\xa9ran \xe6\x95\xb0\xe6\x8d\xae/bin/zeran-hello\""},
      {"Zeran\"Q\"Sample", "plain.txt", "\"/opt/Zeran\\\\\"Q\\\\\"Sample/bin/zeran-hello\""},
      {"Zeran \"Q\" Sample", "plain.txt", "\"/opt/Zeran \\\\\"Q\\\\\" Sample/bin/zeran-hello\""}};
  // A name inside a quoted argument of a command (its quotes doubled), and
  // either as XML text.
  const auto doubled = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out;
  };
  const auto xml = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '"' ? std::string("&quot;") : c == '\'' ? std::string("&apos;") : std::string(1, c);
    return out;
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pcFolder);
    const std::string folder = std::string("/opt/") + test.pcFolder;
    const std::string file = test.pcFile;
    std::ofstream(msMedia + "/payload/" + file) << "named " << file;
    std::string changed = setup;
    const std::string defaultPath = "<InstPath>/opt/ZeranSample</InstPath>";
    changed.replace(changed.find(defaultPath), defaultPath.size(), "<InstPath>" + xml(folder) + "</InstPath>");
    for (std::size_t at = changed.find("/opt/ZeranSample"); at != std::string::npos;
         at = changed.find("/opt/ZeranSample", at + 1))
      changed.replace(at, 16, xml(doubled(folder)));
    changed.insert(changed.find("</Install>"), "<Cmd>CopyFileLog \"./payload/" + xml(doubled(file)) + "\" \"" +
                                                   xml(doubled(folder)) + "\"</Cmd>");
    std::ofstream(msMedia + "/res/Setup.xml") << changed;
    const auto treeBefore = mTree();
    const auto storeBefore = mRegistryDump();

    const SSampleRun install = Install();
    EXPECT_EQ(install.sCode, "0") << install.sVerbose;
    EXPECT_EQ(sReadAll(sRoot() + folder + "/" + file), "named " + file);
    EXPECT_TRUE(std::filesystem::exists(sRoot() + folder + "/bin/zeran-hello"));
    std::vector<std::string> opt;
    for (const auto& entry : std::filesystem::directory_iterator(sRoot() + "/opt")) opt.push_back(entry.path().filename());
    EXPECT_EQ(opt, std::vector<std::string>{test.pcFolder});
    const std::string entry = sReadAll(sRoot() + "/usr/share/applications/Zeran Sample.desktop");
    EXPECT_NE(entry.find("\nExec=" + std::string(test.pcExec) + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nPath=" + folder + "\n"), std::string::npos) << entry;

    const SSampleRun removal = Run(sRoot() + folder + "/zeran-setup", sRoot() + folder);
    EXPECT_EQ(removal.sCode, "0") << removal.sVerbose;
    EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
    EXPECT_EQ(mRegistryDump(), storeBefore);
    std::filesystem::remove(msMedia + "/payload/" + file);
    if (HasFailure()) break;
  }
  std::ofstream(msMedia + "/res/Setup.xml") << setup;
}
