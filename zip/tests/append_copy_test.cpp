// Appending to an archive from a copy made ahead of it.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "packrat/append_copy.h"
#include "packrat/zipper.h"
#include "test_support.h"

using namespace packrat_test;
using Names = std::vector<std::string>;

namespace {
void WriteFilesArchive(const std::string& zip, const std::vector<std::string>& files) {
  CZipper zipper(zip, std::string(), false);
  for (const std::string& file : files) ASSERT_TRUE(zipper.AddFileToZip(file, true, nullptr));
}

// The append of entry to zip, from a copy made ahead or not; true when it
// worked.
bool oAppend(const std::string& zip, const std::string& entry, bool ahead) {
  std::unique_ptr<packrat::CAppendCopy> copy;
  if (ahead) copy = std::make_unique<packrat::CAppendCopy>(zip);
  CZipper zipper;
  const bool opened = ahead ? zipper.OpenZipToAppend(zip.c_str(), nullptr, *copy) : zipper.OpenZip(zip.c_str(), nullptr, true);
  const bool added = opened && zipper.AddFileToZip(entry, true, nullptr);
  return zipper.CloseZip() && added;
}

// An archive p.zip in the folder out and an entry for it, with the archive's
// bytes before and after the entry's append.
struct SAppendCase {
  CTempDir dir;
  std::string zip = dir / "out/p.zip";
  std::string entry = dir / "log.xml";
  std::string before, after;
  SAppendCase() {
    WriteFile(dir / "a.txt", sSampleData(3000000, 7));
    WriteFile(dir / "b.txt", sSampleData(20000, 8));
    WriteFile(entry, sSampleData(300000, 9));
    std::filesystem::create_directory(dir / "out");
    WriteFilesArchive(zip, {dir / "a.txt", dir / "b.txt"});
    before = sReadFile(zip);
    const std::string plain = dir / "plain.zip";
    std::filesystem::copy_file(zip, plain);
    oAppend(plain, entry, false);
    after = sReadFile(plain);
  }
};
}  // namespace

// A disk that fills at any point of the append (the copy ahead, the copy the
// append makes itself, the new entry, the directory, the end record) leaves
// the archive as it was, and the append fails; with room for the whole
// archive it is appended to. No temporary file is left.
TEST(AppendCopy, ADiskFilledOnTheWayLeavesTheArchiveAsItWas) {
  SAppendCase a;
  const std::size_t size = a.before.size(), appended = a.after.size();
  ASSERT_GT(appended, size + 1000);
  const std::size_t limits[] = {size / 2, size + 500, appended - 200, appended - 1, appended, appended + 4096};
  struct rlimit unlimited {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  const auto keep = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails with EFBIG instead
  for (const bool ahead : {false, true}) {
    for (const std::size_t limit : limits) {
      SCOPED_TRACE(std::string(ahead ? "ahead, " : "") + "limit " + std::to_string(limit));
      WriteFile(a.zip, a.before);
      struct rlimit limited = unlimited;
      limited.rlim_cur = limit;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
      const bool appendedNow = oAppend(a.zip, a.entry, ahead);
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
      EXPECT_EQ(appendedNow, limit >= appended);
      EXPECT_TRUE(sReadFile(a.zip) == (limit >= appended ? a.after : a.before));
      EXPECT_EQ(vFolderNames(a.dir / "out"), Names{"p.zip"});
    }
  }
  std::signal(SIGXFSZ, keep);
}

// A kill at any moment of the append leaves the archive as it was or
// appended to, never anything between (a temporary file may be left).
TEST(AppendCopy, AKillAtAnyMomentLeavesTheArchiveBeforeOrAfter) {
  SAppendCase a;
  const auto started = std::chrono::steady_clock::now();
  WriteFile(a.zip, a.before);
  ASSERT_TRUE(oAppend(a.zip, a.entry, true));
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  constexpr int kMoments = 24;
  for (int moment = 0; moment <= kMoments; ++moment) {
    SCOPED_TRACE("moment " + std::to_string(moment));
    WriteFile(a.zip, a.before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(oAppend(a.zip, a.entry, true) ? 0 : 1);
    // The last moment lets the append end.
    if (moment < kMoments) {
      usleep(static_cast<useconds_t>(took.count() * moment / (kMoments - 4)));
      kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string now = sReadFile(a.zip);
    EXPECT_TRUE(now == a.before || now == a.after);
    if (moment == kMoments) EXPECT_EQ(now, a.after);
    for (const std::string& name : vFolderNames(a.dir / "out"))
      if (name != "p.zip") std::filesystem::remove(a.dir / ("out/" + name));
  }
}

// A copy begun under one name of the archive and moved beside another (a
// hard link elsewhere) serves the append to that name, also once the first
// name is gone; beside a name of another file it is dropped.
TEST(AppendCopy, CopyMovedBesideAnotherNameOfTheArchive) {
  SAppendCase a;
  std::filesystem::create_directory(a.dir / "work");
  const std::string first = a.dir / "work/p.zip";
  std::filesystem::rename(a.zip, first);
  ASSERT_EQ(link(first.c_str(), a.zip.c_str()), 0);
  const std::string other = a.dir / "out/q.zip";
  std::filesystem::copy_file(first, other);
  {
    int checks = 0;
    packrat::CAppendCopy copy(first, [&](const std::string&) { return ++checks; });
    ASSERT_TRUE(copy.oMoveBeside(a.zip));
    EXPECT_EQ(checks, 1);  // the check read the archive under its first name
    EXPECT_EQ(vFolderNames(a.dir / "work"), Names{"p.zip"});
    ASSERT_EQ(unlink(first.c_str()), 0);
    int result = 0;
    EXPECT_TRUE(copy.oCheckedAhead(result));
    EXPECT_EQ(result, 1);
    CZipper zipper;
    ASSERT_TRUE(zipper.OpenZipToAppend(a.zip.c_str(), nullptr, copy));
    EXPECT_TRUE(zipper.AddFileToZip(a.entry, true, nullptr));
    EXPECT_TRUE(zipper.CloseZip());
  }
  EXPECT_TRUE(sReadFile(a.zip) == a.after);
  EXPECT_EQ(vFolderNames(a.dir / "out"), (Names{"p.zip", "q.zip"}));
  EXPECT_EQ(vFolderNames(a.dir / "work"), Names{});

  packrat::CAppendCopy copy(a.zip);
  EXPECT_FALSE(copy.oMoveBeside(other));
  EXPECT_FALSE(copy.oMoveBeside(a.dir / "out/none.zip"));
  EXPECT_EQ(vFolderNames(a.dir / "out"), (Names{"p.zip", "q.zip"}));
}

// Whatever happened to the archive after its copy began, the append gives
// the bytes an append without a copy gives to the archive as it is then, the
// archive keeps its mode and no temporary file is left.
TEST(AppendCopy, AppendGivesTheBytesOfAnAppendWithoutCopy) {
  struct Case {
    const char* what;
    std::function<void(const CTempDir&, const std::string& zip)> change;  // after the copy began
  };
  const std::vector<Case> cases = {
      {"unchanged", [](const CTempDir&, const std::string&) {}},
      {"replaced by another archive",
       [](const CTempDir& dir, const std::string& zip) { WriteFilesArchive(zip, {dir / "c.txt"}); }},
      {"grown in place",
       [](const CTempDir&, const std::string& zip) {
         std::FILE* file = std::fopen(zip.c_str(), "ab");
         std::fputs("tail", file);
         std::fclose(file);
       }},
      {"a second name removed",
       [](const CTempDir& dir, const std::string& zip) {
         ASSERT_EQ(link(zip.c_str(), (dir / "second.zip").c_str()), 0);
         ASSERT_EQ(unlink((dir / "second.zip").c_str()), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempDir dir;
    WriteFile(dir / "a.txt", sSampleData(300000, 1));
    WriteFile(dir / "b.txt", sSampleData(2000, 2));
    WriteFile(dir / "c.txt", sSampleData(5000, 3));
    WriteFile(dir / "log.xml", sSampleData(40000, 4));
    std::filesystem::create_directory(dir / "out");
    const std::string zip = dir / "out/p.zip";
    const std::string plain = dir / "plain.zip";
    WriteFilesArchive(zip, {dir / "a.txt", dir / "b.txt"});
    ASSERT_EQ(chmod(zip.c_str(), 0640), 0);
    {
      packrat::CAppendCopy copy(zip);
      c.change(dir, zip);
      std::filesystem::copy_file(zip, plain);
      CZipper(plain, std::string(), true).AddFileToZip(dir / "log.xml", true, nullptr);
      CZipper zipper;
      ASSERT_TRUE(zipper.OpenZipToAppend(zip.c_str(), nullptr, copy));
      EXPECT_TRUE(zipper.AddFileToZip(dir / "log.xml", true, nullptr));
      EXPECT_TRUE(zipper.CloseZip());
    }
    EXPECT_EQ(sReadFile(zip), sReadFile(plain));
    struct stat st {};
    ASSERT_EQ(stat(zip.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(vFolderNames(dir / "out"), Names{"p.zip"});
  }
}

// A copy that is never taken, or made of no archive, leaves nothing behind.
TEST(AppendCopy, CopyNotTakenIsRemoved) {
  CTempDir dir;
  WriteFile(dir / "a.txt", "a");
  const std::string zip = dir / "p.zip";
  WriteFilesArchive(zip, {dir / "a.txt"});
  const Names before = vFolderNames(dir.path());
  { packrat::CAppendCopy copy(zip); }
  { packrat::CAppendCopy missing(dir / "none.zip"); }
  { packrat::CAppendCopy folder(dir.path()); }
  EXPECT_EQ(vFolderNames(dir.path()), before);
  EXPECT_EQ(vEntryNames(zip), Names{"a.txt"});
}

// The check given to a copy sees the archive's bytes in the complete copy;
// its result is given only while the archive is as it was copied.
TEST(AppendCopy, CheckAheadHoldsOnlyForTheArchiveAsCopied) {
  struct Case {
    const char* what;
    std::function<void(const CTempDir&, const std::string& zip)> change;  // after the copy began
    bool checked;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](const CTempDir&, const std::string&) {}, true},
      {"replaced by another archive",
       [](const CTempDir& dir, const std::string& zip) { WriteFilesArchive(zip, {dir / "b.txt"}); }, false},
      {"grown in place",
       [](const CTempDir&, const std::string& zip) {
         std::FILE* file = std::fopen(zip.c_str(), "ab");
         std::fputs("tail", file);
         std::fclose(file);
       },
       false},
      {"removed", [](const CTempDir&, const std::string& zip) { std::filesystem::remove(zip); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempDir dir;
    WriteFile(dir / "a.txt", sSampleData(200000, 5));
    WriteFile(dir / "b.txt", sSampleData(3000, 6));
    const std::string zip = dir / "p.zip";
    WriteFilesArchive(zip, {dir / "a.txt"});
    const std::string bytes = sReadFile(zip);
    int checks = 0;
    packrat::CAppendCopy copy(zip, [&](const std::string& path) {
      ++checks;
      return sReadFile(path) == bytes ? 7 : 8;
    });
    int result = 0;
    // The first call waits for the copy and its check; a change made after
    // that is seen by the next.
    ASSERT_TRUE(copy.oCheckedAhead(result));
    EXPECT_EQ(result, 7);
    c.change(dir, zip);
    result = 0;
    EXPECT_EQ(copy.oCheckedAhead(result), c.checked);
    EXPECT_EQ(result, c.checked ? 7 : 0);
    EXPECT_EQ(checks, 1);
  }
  CTempDir dir;
  packrat::CAppendCopy missing(dir / "none.zip", [](const std::string&) { return 1; });
  int result = 0;
  EXPECT_FALSE(missing.oCheckedAhead(result));
}
