// Appending to an archive from a copy made ahead of it.
#include <sys/stat.h>
#include <unistd.h>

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
}  // namespace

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
