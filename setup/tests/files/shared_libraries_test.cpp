// The shared-library copy by version and time in a temporary root, its
// check mode, the installer's own files, and a library replaced while a
// child process holds it mapped.
#include <sys/mman.h>
#include <sys/wait.h>
#include <fcntl.h>

#include "commands/operations.h"
#include "file_fixture.h"
#include "files/file_info.h"
#include "files/shared_libraries.h"
#include "messages/message_ids.h"

namespace {

// Tests that need a version record have the C compiler produce one at run time, because a plain
// text file written by WriteSystem has none.
class SharedLibrariesTest : public FileCommandsTest {
 protected:
  // A real versioned binary: an object file with the ".zeran_version"
  // section, made by the system's compiler when it is there.
  bool oWriteVersionedBinary(const std::string& path, const std::string& version) {
    // The source lies in the system root and is overwritten by the next call. It stays outside the
    // library folders, so the pattern of the copy never meets it.
    const std::string source = sRoot() + "/v.c";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // source before the compiler reads it. The "used" attribute keeps the array although nothing
    // refers to it.
    std::ofstream(source) << "__attribute__((section(\".zeran_version\"), used)) const char v[] = "
                             "\"ZERAN-VERSION 1\\nFileVersion="
                          << version << "\\n\";\n";
    std::filesystem::create_directories(std::filesystem::path(sRoot() + path).parent_path());
    // With -c nothing is linked, so the result is an object file even when its name ends in .so.
    // The shell strips the single quotes, so neither path may contain one.
    const std::string command = "cc -c -o '" + sRoot() + path + "' '" + source + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }
};

// One run of CommonDLLs: what lies on both sides beforehand, the flags, and whether the target
// must end up as the source.
struct SVersionCase {
  const char* pcSource;  // version or null: no version record
  const char* pcTarget;  // version, null: none, "-": no target
  const char* pcFlags;
  bool oCopied;
};

TEST_F(SharedLibrariesTest, CommonDllsCopiesByVersionAndFlags) {
  std::string probe;
  // The probe needs both a compiler and a format the version reader understands. If either is
  // absent the test is skipped instead of failing.
  if (!oWriteVersionedBinary("/probe.o", "1.0.0.0") || !oReadFileVersion("/probe.o", probe))
    GTEST_SKIP() << "no compiler for versioned binaries";
  // With flag 2 a newer version replaces an older one, while equal and older sources leave the
  // target alone. With flag 0 an existing versioned target stays even if it is older, but a target
  // without a version or a missing one is still written.
  const SVersionCase cases[] = {
      {"2.0.0.0", "1.0.0.0", "2", true},  {"2.0.0.0", "1.0.0.0", "0", false}, {"2.0.0.0", "2.0.0.0", "2", false},
      {"1.0.0.0", "2.0.0.0", "2", false}, {"2.0.0.0", nullptr, "0", true},    {"2.0.0.0", "-", "0", true},
  };
  for (const SVersionCase& test : cases) {
    // Rows share the same paths, so the system is set up anew. Otherwise the last row, which needs
    // an absent target, would find the one left by the row before.
    SetUp();
    ASSERT_TRUE(oWriteVersionedBinary("/media/lib/libx.so", test.pcSource));
    const std::string target = test.pcTarget ? test.pcTarget : "";
    if (test.pcTarget && target != "-") {
      ASSERT_TRUE(oWriteVersionedBinary("/opt/L/libx.so", target));
    }
    if (!test.pcTarget) WriteSystem("/opt/L/libx.so", "no version");
    const std::string before = oExists("/opt/L/libx.so") ? sRead("/opt/L/libx.so") : "";
    EXPECT_TRUE(Run(std::string("CommonDLLs /media/lib *.so ") + test.pcFlags + " /opt/L"));
    const bool copied = sRead("/opt/L/libx.so") == sRead("/media/lib/libx.so") && before != sRead("/media/lib/libx.so");
    EXPECT_EQ(copied, test.oCopied) << test.pcSource << " over " << target << " flags " << test.pcFlags;
  }
}

TEST_F(SharedLibrariesTest, WithoutVersionsTheTimeDecidesOnlyWithFlagTwo) {
  WriteSystem("/media/lib/a.so", "new");
  WriteSystem("/opt/L/a.so", "old");
  // Neither file has a version record, so the times are set far apart to make the source clearly
  // the newer one.
  SetTime("/media/lib/a.so", 2000000000);
  SetTime("/opt/L/a.so", 1000000000);
  EXPECT_TRUE(Run("CommonDLLs /media/lib *.so 0 /opt/L"));
  EXPECT_EQ(sRead("/opt/L/a.so"), "old");
  EXPECT_TRUE(Run("CommonDLLs /media/lib *.so 2 /opt/L"));
  EXPECT_EQ(sRead("/opt/L/a.so"), "new");
  // Once the copy is done, the same arguments must ask for no further space.
  EXPECT_EQ(iNeededForDLLs("/media/lib", "*.so", "2", "/opt/L"), 0);
}

TEST_F(SharedLibrariesTest, TheInstallersOwnFilesAreNeverCopied) {
  WriteSystem("/media/lib/libSetup.so", "own");
  WriteSystem("/media/lib/libother.so", "other");
  // The skipped file is no error: the command succeeds and still copies the other library that
  // matches the pattern.
  EXPECT_TRUE(Run("SystemDLLs /media/lib *.so 0"));
  EXPECT_FALSE(oExists("/usr/lib/libSetup.so"));
  EXPECT_EQ(sRead("/usr/lib/libother.so"), "other");
  EXPECT_FALSE(oCopySystemDLLs("/media/none", "*.so", "0", false));
  EXPECT_EQ(vReported().back(), msg::uPathMissing);
}

TEST_F(SharedLibrariesTest, AMappedLibraryIsReplacedWhileTheChildStillSeesTheOldOne) {
  // Both contents are nine bytes long, which is the length the child maps and compares.
  WriteSystem("/opt/L/libm.so", "old bytes");
  WriteSystem("/media/lib/libm.so", "new bytes");
  SetTime("/media/lib/libm.so", 2000000000);
  SetTime("/opt/L/libm.so", 1000000000);
  // The two pipes fix the order of events: "ready" tells the parent that the mapping exists,
  // "release" holds the child until the library has been replaced.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const std::string mapped = sRoot() + "/opt/L/libm.so";
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(mapped.c_str(), O_RDONLY);
    void* view = mmap(nullptr, 9, PROT_READ, MAP_PRIVATE, fd, 0);
    char byte = view == MAP_FAILED ? 'x' : 'k';
    (void)!write(ready[1], &byte, 1);
    (void)!read(release[0], &byte, 1);
    // The mapping belongs to the old file, not to its name. Overwriting that file in place could
    // show new bytes here, so this comparison demands that the replacement is a separate file.
    const bool same = view != MAP_FAILED && std::string(static_cast<const char*>(view), 9) == "old bytes";
    // _exit ends the child without running the exit handlers and stream flushes it inherited from
    // the test process.
    _exit(same ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'k');
  EXPECT_TRUE(oIsInUse("/opt/L/libm.so"));
  // The check before the run sees the holder.
  EXPECT_FALSE(oCheckSharedDlls(61, "/media/lib", "*.so", "2", "/opt/L"));
  // Not allowed to replace: reported; allowed: replaced at once.
  EXPECT_FALSE(Run("CommonDLLs /media/lib *.so 2 /opt/L"));
  EXPECT_EQ(vReported().front(), msg::uFileInUse);
  // The permission is switched off again right after the run, so it cannot affect later checks.
  SetReplaceAtReboot(true);
  EXPECT_TRUE(Run("CommonDLLs /media/lib *.so 2 /opt/L"));
  SetReplaceAtReboot(false);
  EXPECT_EQ(sRead("/opt/L/libm.so"), "new bytes");
  // The permission for a replacement at reboot was given, yet the new bytes are already in place,
  // so no restart may be requested.
  EXPECT_FALSE(oIsRestartNeeded());
  EXPECT_EQ(write(release[1], &byte, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // waitpid has returned, so the mapping is gone with the child and the library must count as
  // free.
  EXPECT_FALSE(oIsInUse("/opt/L/libm.so"));
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
  EXPECT_EQ(Tree().count("/opt/L/"), 1u);
  for (const auto& [path, content] : Tree()) EXPECT_EQ(path.find("V_Z"), std::string::npos) << path;
}
}  // namespace
