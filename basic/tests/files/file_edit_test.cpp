/*
 * Checks search and replace inside files and the appending of trace lines to log files. The
 * std::string forms edit raw bytes, while the std::wstring forms decode the file, edit the text
 * and write it back in the encoding and with the mark it had. Failures must leave the old file
 * whole, which is tried with unconvertible text, read-only files and, in a forked child, a full
 * file system. The trace tests share a fixture that points the environment at a temporary folder,
 * since the log folder is derived from it.
 */
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports a false "may be used uninitialized" inside std::regex when
// building with the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "fundel/file_edit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "temp_folder.h"

TEST(FindReplFile, ByteFormsEditOnlyWhenSomethingChanges) {
  CTempFolder tmp;
  std::string file = tmp / "style.xsl";
  PutFile(file, "href='%BASE%/a.css' %BASE%");
  // A fixed time in the past makes a needless rewrite visible, because writing would set the
  // current time.
  ASSERT_TRUE(oSetFileTime(file, 1000000000));
  EXPECT_TRUE(oFindReplFile(file.c_str(), std::string("%NONE%"), std::string("x")));
  EXPECT_EQ(iGetFileTime(file, -1), 1000000000) << "an unchanged file is not touched";
  EXPECT_TRUE(oFindReplFile(tmp.Wide("style.xsl").c_str(), std::string("%BASE%"), std::string("/srv")));
  EXPECT_EQ(GetFile(file), "href='/srv/a.css' /srv");
  EXPECT_TRUE(oFindReplFileRegEx(file.c_str(), std::string("href='([^']*)'"), std::string("src='$1'")));
  EXPECT_EQ(GetFile(file), "src='/srv/a.css' /srv");
  // A broken pattern reaches the caller as std::regex_error, and the file keeps its content.
  EXPECT_THROW(oFindReplFileRegEx(file.c_str(), std::string("("), std::string("x")), std::regex_error);
  EXPECT_EQ(GetFile(file), "src='/srv/a.css' /srv");
  // A missing file counts as success with nothing to do, and it must not be created.
  EXPECT_TRUE(oFindReplFile((tmp / "missing").c_str(), std::string("a"), std::string("b")));
  EXPECT_FALSE(oFileExist(tmp / "missing"));
}

// A UTF-8 file without a mark reads as 8-bit text and must come back byte for byte.
TEST(FindReplFile, DecodingFormsKeepEncodingMarkAndContent) {
  CTempFolder tmp;
  // The UTF-16 strings contain zero bytes and so need explicit lengths: mark plus PLACE is 2 + 5 *
  // 2 = 12 bytes, mark plus done is 10. Literals are split before a letter such as 'e' or 'd',
  // which would otherwise be read as another digit of the hex escape.
  struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e PLACE \xE2\x82\xAC", "Gr\xC3\xBC\xC3\x9F" "e done \xE2\x82\xAC"},
      {"\xEF\xBB\xBF\xC3\xA4 PLACE", "\xEF\xBB\xBF\xC3\xA4 done"},
      {std::string("\xFF\xFEP\0L\0A\0C\0E\0", 12), std::string("\xFF\xFE" "d\0o\0n\0e\0", 10)},
      {std::string("\0P\0L\0A\0C\0E", 10), std::string("\0d\0o\0n\0e", 8)},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4 PLACE</a>",
       "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4 done</a>"},
  };
  for (const auto& c : cases) {
    std::string file = tmp / "doc.txt";
    PutFile(file, c.bytes);
    EXPECT_TRUE(oFindReplFile(file.c_str(), std::wstring(L"PLACE"), std::wstring(L"done")));
    EXPECT_EQ(GetFile(file), c.expected);
  }
  std::string file = tmp / "doc.txt";
  PutFile(file, "one two");
  EXPECT_TRUE(oFindReplFileRegEx(tmp.Wide("doc.txt").c_str(), std::wstring(L"(\\w+) (\\w+)"), std::wstring(L"$2 $1")));
  EXPECT_EQ(GetFile(file), "two one");
  // The file is plain 8-bit text, so a euro sign has no place in it. Here the failed conversion is
  // reported as false instead of an exception.
  EXPECT_FALSE(oFindReplFile(file.c_str(), std::wstring(L"two"), std::wstring(L"\u20AC"))) << "8-bit text cannot hold it";
  EXPECT_EQ(GetFile(file), "two one");
}

TEST(FindReplFile, ReadOnlyFilesAreNotReplaced) {
  // Root is not bound by the file mode, so the refusals below would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  CTempFolder tmp;
  std::string file = tmp / "ro.txt";
  PutFile(file, "abc");
  chmod(file.c_str(), 0444);
  // "x" does not occur in the file. The decoding form still fails on a read-only file, while the
  // byte form on the next line succeeds because it has nothing to write.
  EXPECT_FALSE(oFindReplFile(file.c_str(), std::wstring(L"x"), std::wstring(L"y")));
  EXPECT_TRUE(oFindReplFile(file.c_str(), std::string("x"), std::string("y")));
  // Here a change is needed. The folder itself would allow a new file to be put in place of the
  // old one, so the file's own read-only mode has to be respected.
  EXPECT_FALSE(oFindReplFile(file.c_str(), std::string("a"), std::string("y")));
  EXPECT_EQ(GetFile(file), "abc");
}

namespace {
// In a private mount namespace, a tmpfs of 64 KiB filled to the last byte.
int iFullDiskChild(const std::string& mountPoint) {
  // A private mount namespace needs privileges. Without them a new user namespace is tried, in
  // which the current user is mapped to root; the ids are read first because they are unmapped
  // after the switch.
  if (unshare(CLONE_NEWNS) != 0) {
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
    // The kernel accepts an unprivileged gid_map only after setgroups is denied, so this line must
    // come first. Each temporary stream closes at the end of its statement, which sends the text
    // at once.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  // Makes all mounts private, so that the tmpfs below does not spread to the parent's namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
  if (mount("fundel-full", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
  std::string doc = mountPoint + "/doc.txt";
  std::string original(8192, 'a');
  // The document is written before the filler takes the remaining space.
  PutFile(doc, original);
  int fill = open((mountPoint + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  std::string block(4096, 'f');
  // Whole blocks first, then single bytes, until not even one more byte fits.
  while (write(fill, block.data(), block.size()) > 0) {
  }
  while (write(fill, block.data(), 1) > 0) {
  }
  close(fill);
  // Doubling each 'a' needs 16384 bytes instead of 8192, and there is no room for them. Each step
  // from here on has its own exit code, which names the failed step to the parent.
  if (oFindReplFile(doc.c_str(), std::string("a"), std::string("aa"))) return 1;
  if (oFindReplFile(doc.c_str(), std::wstring(L"a"), std::wstring(L"aa"))) return 2;
  try {
    WriteFileEncoding(std::wstring(20000, L'b'), doc.c_str(), eEncodingUTF16LE, true);
    return 3;
  } catch (const CVXExceptionA&) {
  }
  try {
    WriteFile(std::string(20000, 'c'), doc, "wb");
    return 4;
  } catch (const CVXExceptionA&) {
  }
  if (GetFile(doc) != original) return 5;
  if (uFileCount(mountPoint + "/.*") != 0) return 6;  // no temporary file left behind
  return 0;
}
}  // namespace

TEST(FindReplFile, FullFileSystemFailsAndKeepsTheOriginal) {
  CTempFolder tmp;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The namespace and its mount end with the child. _exit runs no destructors, so the temporary
  // folder is left for the parent to remove.
  if (child == 0) _exit(iFullDiskChild(tmp.Path()));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "step that went wrong";
}

class TraceFile : public ::testing::Test {
 protected:
  // A variable that was unset is told apart from one that was empty, because TearDown has to
  // restore exactly that state.
  void SetUp() override {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    msOld = old ? old : "";
    mbHadOld = old != nullptr;
    const char* tmp = std::getenv("TMPDIR");
    mbHadTmp = tmp != nullptr;
    msOldTmp = tmp ? tmp : "";
    chmod(mTmp.Path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", mTmp.Path().c_str(), 1);
    setenv("TMPDIR", mTmp.Path().c_str(), 1);  // the fallback folder stays inside the test's own
  }
  void TearDown() override {
    if (mbHadOld)
      setenv("XDG_RUNTIME_DIR", msOld.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    if (mbHadTmp)
      setenv("TMPDIR", msOldTmp.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  // Destroyed after TearDown, so the environment no longer points to this folder when it goes
  // away.
  CTempFolder mTmp;
  std::string msOld, msOldTmp;
  bool mbHadOld = false, mbHadTmp = false;
};

TEST_F(TraceFile, AppendsNarrowAndWideLinesInTheUsersFolder) {
  EXPECT_EQ(sGetTraceFolder(), mTmp / "zeran");
  TestLogFile("x.log", "unit", 12, L"one");
  // A null wide text still gives the tab and line end. The mark is written once, at the start of
  // the new file: 2 + 13 * 2 + 10 * 2 = 48 bytes.
  TestLogFile("x.log", "unit", 12, static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(GetFile(mTmp / "zeran/x.log"), std::string("\xFF\xFEu\0n\0i\0t\0(\0" "1\0" "2\0)\0\t\0o\0n\0e\0\n\0"
                                                       "u\0n\0i\0t\0(\0" "1\0" "2\0)\0\t\0\n\0",
                                                       48));
  // A null narrow text leaves out the tab as well, and narrow lines end in CR LF. The line number
  // is printed as signed, so 0xFFFFFFFF appears as -1.
  TestLogFile("n.log", "unit", 12, static_cast<const char*>(nullptr));
  TestLogFile("n.log", "unit", 0xFFFFFFFF, "text");
  EXPECT_EQ(GetFile(mTmp / "zeran/n.log"), "unit(12)\r\nunit(-1)\ttext\r\n");
  struct stat st {};
  ASSERT_EQ(stat((mTmp / "zeran").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TraceFile, NeverFollowsLinksOrLeavesTheFolder) {
  PutFile(mTmp / "victim.txt", "keep");
  TestLogFile("first.log", "s", 1, "x");  // creates the folder
  ASSERT_EQ(symlink((mTmp / "victim.txt").c_str(), (mTmp / "zeran/link.log").c_str()), 0);
  // A link inside the log folder must not be written through, and a name that climbs out with ".."
  // must not create a file; both calls return without an error to the caller.
  TestLogFile("link.log", "s", 1, "x");
  TestLogFile("../escape.log", "s", 1, "x");
  EXPECT_EQ(GetFile(mTmp / "victim.txt"), "keep");
  EXPECT_FALSE(oFileExist(mTmp / "escape.log"));
  chmod((mTmp / "zeran").c_str(), 0755);  // a folder others can enter is refused
  TestLogFile("open.log", "s", 1, "x");
  EXPECT_FALSE(oFileExist(mTmp / "zeran/open.log"));
  EXPECT_TRUE(oFileExist(mTmp / ("zeran-" + std::to_string(geteuid()) + "/open.log"))) << "the fallback folder";
}
