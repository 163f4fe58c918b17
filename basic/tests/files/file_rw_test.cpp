/*
 * Checks reading whole files and lines, plain and durable writing, appending, replacing a target
 * by a nameless file and moving a finished file over another. The common rule is that a target
 * ends up either completely new or as it was, with no temporary file beside it. To provoke
 * failures the tests use /dev/full, folders that refuse new files and a file-size limit set in a
 * forked child, whose exit code tells the parent which step failed. uThrownId turns a thrown
 * exception into its error number, with 0 standing for no exception.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fcntl.h>

#include <filesystem>
#include <stdexcept>

#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/file_edit.h"
#include "fundel/files.h"
#include "temp_folder.h"
#include "thrown_id.h"

TEST(ReadFile, WholeFilesAndLines) {
  CTempFolder tmp;
  PutFile(tmp / "lines.txt", "a\r\nb\nc");
  // The string form replaces what was there, and a missing file empties it. The vector form below
  // adds its lines behind the existing ones.
  std::string data = "old";
  ReadFile((tmp / "lines.txt").c_str(), data);
  EXPECT_EQ(data, "a\r\nb\nc");
  ReadFile((tmp / "missing").c_str(), data);
  EXPECT_EQ(data, "");
  std::vector<std::string> lines = {"kept"};
  ReadFile((tmp / "lines.txt").c_str(), lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "a", "b", "c"}));

  // Long lines are cut into pieces of at most 2047 characters: 5000 gives 2047 + 2047 + 906. The
  // first line end closes the last piece and the second one adds an empty line.
  PutFile(tmp / "long.txt", std::string(5000, 'x') + "\n\n");
  lines.clear();
  ReadFile(tmp.Wide("long.txt").c_str(), lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 2047u);
  EXPECT_EQ(lines[1].size(), 2047u);
  EXPECT_EQ(lines[2].size(), 906u);
  EXPECT_EQ(lines[3], "");

  // Room for 10 characters and the terminator.
  char buffer[11];
  PutFile(tmp / "text.txt", "ab\r\ncdefghijklmn");
  // Reads as text, so CR LF becomes one LF and the limit counts characters after that: "ab", LF
  // and "cdefghi" make 10, taken from 11 bytes of the file.
  ReadFile((tmp / "text.txt").c_str(), buffer, 10);
  EXPECT_STREQ(buffer, "ab\ncdefghi");
  // Byte 0x1A ends the text in this form, and what follows it is not returned.
  PutFile(tmp / "ctrlz.txt", "ab\x1A" "cd");
  ReadFile((tmp / "ctrlz.txt").c_str(), buffer, 10);
  EXPECT_STREQ(buffer, "ab");
}

TEST(ReadFile, Utf16LinesInBothByteOrders) {
  CTempFolder tmp;
  PutFile(tmp / "le.txt", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10));
  PutFile(tmp / "be.txt", std::string("\xFE\xFF\0a\0\r\0\n\0b", 10));
  std::vector<std::wstring> le, be, raw;
  // With true the mark selects the byte order and is removed, so both files give the same lines.
  ReadFile((tmp / "le.txt").c_str(), le, true);
  ReadFile((tmp / "be.txt").c_str(), be, true);
  EXPECT_EQ(le, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(be, le);
  // With false the mark is kept and appears as U+FEFF in front of the first line.
  ReadFile((tmp / "le.txt").c_str(), raw, false);
  EXPECT_EQ(raw.front(), std::wstring(L"\uFEFFa"));
}

TEST(WriteFile, WritesAppendsAndReportsFailures) {
  CTempFolder tmp;
  std::string file = tmp / "out.bin";
  // The file does not exist yet; appending creates it.
  AppendFile("one", file.c_str());
  AppendFile("two", tmp.Wide("out.bin").c_str());
  EXPECT_EQ(GetFile(file), "onetwo");
  // A mode that a newly created file would hardly get by itself, to show that it is carried over.
  chmod(file.c_str(), 0640);
  WriteFile(std::string("new"), file, "wb");
  EXPECT_EQ(GetFile(file), "new");
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";

  EXPECT_EQ(uThrownId([&] { WriteFile(std::string("x"), (tmp / "no/such/file").c_str(), "wb"); }), 39018u);
  EXPECT_EQ(uThrownId([&] { WriteFile(std::string("x"), tmp.Wide("no/such/file"), L"wb"); }), 39018u);
  // A full device: the write is an error, not a success.
  EXPECT_EQ(uThrownId([&] { WriteFile(std::string(100000, 'x'), "/dev/full", "wb"); }), 39018u);
  EXPECT_EQ(uThrownId([&] { AppendFile(std::string(100000, 'x'), "/dev/full"); }), 39018u);
}

// The durable write replaces the whole file or, failing, leaves it and no
// temporary file; its removal counts a missing file as removed.
TEST(WriteFileDurable, ReplacesWholeOrLeavesAsItWas) {
  CTempFolder tmp;
  const std::string file = tmp / "journal.txt";
  WriteFileDurable("first", file);
  WriteFileDurable("second", file);
  EXPECT_EQ(GetFile(file), "second");
  EXPECT_EQ(uThrownId([&] { WriteFileDurable("x", tmp / "no/such/journal.txt"); }), 39018u);
  // Without write permission on the folder no temporary file can be created in it, so the durable
  // write has to fail even though the target itself is writable. Root is exempt from the check
  // because it could still write.
  chmod(tmp.Path().c_str(), 0500);
  if (geteuid() != 0) {
    EXPECT_EQ(uThrownId([&] { WriteFileDurable("third", file); }), 39018u);
    // Any clean-up after the failure must not overwrite errno.
    EXPECT_EQ(errno, EACCES) << "the reason is the call's own";
    EXPECT_EQ(GetFile(file), "second");
  }
  // The folder needs write permission again before the file in it can be removed.
  chmod(tmp.Path().c_str(), 0700);
  std::size_t entries = 0;
  // The iterator also returns names that start with a dot, so a hidden temporary file would be
  // counted.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.Path())) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file is left";
  EXPECT_TRUE(oRemoveFileDurable(file));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(oRemoveFileDurable(file)) << "a missing file is removed already";
}

namespace {
// Exit code for a situation that cannot be set up here, kept apart from the step numbers 1 to 9.
constexpr int kSkip = 77;
constexpr rlim_t kFileLimit = 64 * 1024;

// Runs in a child: under a 64 KiB file-size limit, rewrites that need more
// space must fail and leave the file as it was. With bInPlace the folder
// refuses new files (root drops to an unprivileged user to feel that).
int iFileLimitChild(const std::string& folder, bool bInPlace) {
  const std::string doc = folder + "/doc.txt";
  if (bInPlace) {
    // The order matters: once the user id is given up, the process may no longer change its
    // groups. Setting real, effective and saved ids together leaves no way back to root.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0))
      return kSkip;
    int probe = open((folder + "/probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (probe >= 0) return kSkip;  // this user writes into any folder
  }
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the tested code has to handle.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{kFileLimit, kFileLimit};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return kSkip;

  // Rewrites within the limit work, shorter and longer ones.
  const std::string original(8192, 'a');
  // Goes from 5 bytes to 5 and then to 8192, so a rewrite that has to reuse the existing file is
  // tried in both directions of the limit's safe range.
  WriteFile(std::string("short"), doc, "wb");
  if (GetFile(doc) != "short") return 1;
  WriteFile(original, doc, "wb");
  if (GetFile(doc) != original) return 2;

  // 300 KiB is well above the 64 KiB limit, so the write breaks off after part of the data could
  // already have been stored.
  const std::string big(300 * 1024, 'b');
  if (uThrownId([&] { WriteFileEncoding(std::wstring(big.begin(), big.end()), doc.c_str(), eEncodingUTF8, true); }) == 0)
    return 3;
  if (GetFile(doc) != original) return 4;
  if (uThrownId([&] { WriteFile(big, doc, "wb"); }) == 0) return 5;
  if (GetFile(doc) != original) return 6;
  // Each of the 8192 letters becomes 64, which makes 512 KiB. This form reports the failure by its
  // result.
  if (oFindReplFile(doc.c_str(), std::string("a"), std::string(64, 'c'))) return 7;
  if (GetFile(doc) != original) return 8;
  if (uFileCount(folder + "/.*") != 0) return 9;  // no temporary file left behind
  return 0;
}
}  // namespace

TEST(WriteFile, RewritesBeyondTheFileSizeLimitKeepTheOldContent) {
  // The first round lets the code create a new file beside the old one; the second forbids that,
  // so the content must be rewritten in place and still survive a failure.
  for (bool bInPlace : {false, true}) {
    CTempFolder tmp;
    // Lets the unprivileged user of the child reach the folder, and the mode 0666 below lets it
    // write the document.
    chmod(tmp.Path().c_str(), 0755);
    std::string folder = tmp / "docs";
    PutFile(folder + "/doc.txt", "first");
    chmod((folder + "/doc.txt").c_str(), 0666);
    if (bInPlace) chmod(folder.c_str(), 0555);
    // The size limit and the dropped user id cannot be undone, so they are confined to a child.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(iFileLimitChild(folder, bInPlace));
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the folder its write permission back, so that the temporary folder can be emptied
    // afterwards.
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status)) << "in place: " << bInPlace;
    if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no unprivileged user for a folder that refuses new files";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "in place: " << bInPlace << ", the step that went wrong";
  }
}

// A file made without a name and named the target: whole or not at all, the
// old target removed only for a whole new file, nothing left beside it.
TEST(ReplaceByNamelessFile, NamesOnlyWholeFiles) {
  enum class EWrite { eAll, eNothing, eThrow };
  // eNotHere means that this way of writing was not possible and the target is untouched; eFailed
  // means that it was tried and went wrong.
  const struct {
    const char* name;
    const char* target;  // nullptr: none, "/": a folder, "->": a link to nothing, else the old content
    EWrite write;
    ENamelessReplace result;
  } cases[] = {
      {"over an old file", "old", EWrite::eAll, ENamelessReplace::eDone},
      {"to a new name", nullptr, EWrite::eAll, ENamelessReplace::eDone},
      {"over a link to nothing", "->", EWrite::eAll, ENamelessReplace::eDone},
      {"a folder in the way", "/", EWrite::eAll, ENamelessReplace::eFailed},
      {"nothing written this way", "old", EWrite::eNothing, ENamelessReplace::eNotHere},
      {"a failed write", "old", EWrite::eThrow, ENamelessReplace::eFailed},
  };
  for (const auto& c : cases) {
    CTempFolder tmp;
    const std::string target = tmp / "out.xml";
    if (c.target != nullptr && std::string(c.target) == "/")
      ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    else if (c.target != nullptr && std::string(c.target) == "->")
      ASSERT_EQ(symlink((tmp / "nowhere").c_str(), target.c_str()), 0);
    else if (c.target != nullptr)
      PutFile(target, c.target);
    // Writes "new" in two steps, so the throwing case leaves a file with one byte that must not
    // get the target's name. Returning false stands for nothing usable written.
    const auto write = [&](int fd) {
      if (c.write == EWrite::eNothing) return false;
      if (::write(fd, "new", 1) != 1) return false;
      if (c.write == EWrite::eThrow) throw std::runtime_error("write failed");
      return ::write(fd, "ew", 2) == 2;
    };
    // The writer's exception passes through the call, so nothing is assigned in that case and this
    // start value is what gets compared.
    ENamelessReplace result = ENamelessReplace::eFailed;
    try {
      result = eReplaceByNamelessFile(tmp.Wide("out.xml"), write);
    } catch (const std::runtime_error&) {
      EXPECT_EQ(c.write, EWrite::eThrow) << c.name;
    }
    EXPECT_EQ(result, c.result) << c.name;
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path())) entries.push_back(entry.path().filename());
    // Each case ends with exactly one entry. It also shows that a link was replaced and not
    // followed, since "nowhere" would otherwise appear.
    EXPECT_EQ(entries, std::vector<std::string>{"out.xml"}) << c.name;
    if (c.result == ENamelessReplace::eDone) {
      EXPECT_EQ(GetFile(target), "new") << c.name;
    } else if (c.target != nullptr && std::string(c.target) != "/" && std::string(c.target) != "->") {
      EXPECT_EQ(GetFile(target), c.target) << c.name;
    }
  }
  // A folder that is not there makes no file.
  CTempFolder tmp;
  // The writer would report success, but without the folder there is no place for the file.
  EXPECT_EQ(eReplaceByNamelessFile(tmp.Wide("gone/out.xml"), [](int) { return true; }), ENamelessReplace::eNotHere);
}

// A finished file moved over its target: the old target goes, the new one
// arrives whole; nothing to move or a folder in the way leaves both alone.
TEST(MoveFileOver, ReplacesMovesOrLeavesBoth) {
  const struct {
    const char* name;
    bool hasFrom;
    const char* target;  // nullptr: none, "/": a folder, "->": a link to nothing, else the old content
    bool moved;
  } cases[] = {
      {"over an old file", true, "old", true},
      {"to a new name", true, nullptr, true},
      {"over a link to nothing", true, "->", true},
      {"nothing to move", false, "old", false},
      {"a folder in the way", true, "/", false},
  };
  for (const auto& c : cases) {
    CTempFolder tmp;
    if (c.hasFrom) PutFile(tmp / "out.xml.tmp", "new");
    if (c.target != nullptr && std::string(c.target) == "/")
      ASSERT_EQ(mkdir((tmp / "out.xml").c_str(), 0755), 0);
    else if (c.target != nullptr && std::string(c.target) == "->")
      ASSERT_EQ(symlink((tmp / "nowhere").c_str(), (tmp / "out.xml").c_str()), 0);
    else if (c.target != nullptr)
      PutFile(tmp / "out.xml", c.target);
    // The target column uses the same codes as in the test above, and the result tells whether the
    // move took place.
    EXPECT_EQ(oMoveFileOver(tmp.Wide("out.xml.tmp"), tmp.Wide("out.xml")), c.moved) << c.name;
    std::string data;
    // ReadFile gives an empty string when there is no readable file, which is what the folder case
    // expects.
    ReadFile((tmp / "out.xml").c_str(), data);
    if (c.moved) {
      EXPECT_EQ(data, "new") << c.name;
      EXPECT_FALSE(oFileExist(tmp / "out.xml.tmp")) << c.name;
    } else {
      EXPECT_EQ(data, c.target && std::string(c.target) != "/" ? c.target : "") << c.name;
      // After a failed move the source is still there if it existed before, so the caller loses
      // nothing.
      EXPECT_EQ(oFileExist(tmp / "out.xml.tmp"), c.hasFrom) << c.name;
    }
  }
}
