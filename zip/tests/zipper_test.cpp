// Entry names, counts, folders, comments and limits of the writer.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <gtest/gtest.h>

#include "compress_ahead.h"
#include "fundel/convert.h"
#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "test_support.h"

using namespace packrat_test;
using Names = std::vector<std::string>;

namespace {

// Only a/b.txt lies under the root. x.txt and outside.txt sit beside it in mDir, so a test can
// offer files that exist but may not be stored with a path. The archive is also outside the root,
// so a walk of the root cannot meet it.
class ZipperTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(mDir / "root/a/b.txt", "bee");
    WriteFile(mDir / "x.txt", "ex");
    WriteFile(mDir / "outside.txt", "out");
    mRoot = mDir / "root";
    mZip = mDir / "out.zip";
  }
  CTempDir mDir;
  std::string mRoot;
  std::string mZip;
};

// Changes the current directory for one scope.
class CCurrentDir {
 public:
  // The old directory is read before the change, because the destructor needs it to go back.
  // Objects declared after this one in a scope are destroyed first, so they still see the changed
  // directory.
  explicit CCurrentDir(const std::string& path) {
    char buffer[4096];
    msOld = getcwd(buffer, sizeof buffer);
    EXPECT_EQ(chdir(path.c_str()), 0);
  }
  ~CCurrentDir() { EXPECT_EQ(chdir(msOld.c_str()), 0); }

 private:
  std::string msOld;
};

}  // namespace

TEST_F(ZipperTest, EntryNameRelativeToRoot) {
  struct Case {
    const char* what;
    std::string file;
    bool ignorePath;
    const char* name;  // null: refused
  };
  // With the root at mDir/root, "../x.txt" names the existing mDir/x.txt. It is refused when the
  // path must be kept, since no name below the root describes it, yet accepted as plain "x.txt"
  // when the path is ignored. Accepted names use backslashes, whichever separator the caller
  // wrote.
  const Case cases[] = {
      {"relative", "a/b.txt", false, "a\\b.txt"},
      {"dot relative", "./a/b.txt", false, "a\\b.txt"},
      {"backslash relative", "a\\b.txt", false, "a\\b.txt"},
      {"climbing out", "../x.txt", false, nullptr},
      {"climbing out, bare name", "../x.txt", true, "x.txt"},
      {"absolute under root", mRoot + "/a/b.txt", false, "a\\b.txt"},
      {"absolute, bare name", mRoot + "/a/b.txt", true, "b.txt"},
      {"absolute outside root", mDir / "outside.txt", false, nullptr},
      {"missing file", "a/none.txt", false, nullptr},
      {"a folder", "a", false, nullptr},
  };
  // The working directory is the parent of mDir, where no a/b.txt was set up. The relative cases
  // can therefore succeed only if the writer resolves them against the root.
  CCurrentDir elsewhere(mDir / "..");
  for (const Case& c : cases) {
    // Append is off, so each case replaces the archive of the case before and the name list holds
    // this case's entry alone.
    CZipper zipper(mZip.c_str(), mRoot.c_str(), false);
    ASSERT_TRUE(zipper.isOpen()) << c.what;
    EXPECT_EQ(zipper.AddFileToZip(c.file.c_str(), c.ignorePath, nullptr), c.name != nullptr) << c.what;
    // A refused file does not spoil the archive: closing still succeeds and leaves a valid archive
    // with no entries.
    ASSERT_TRUE(zipper.CloseZip()) << c.what;
    EXPECT_EQ(vEntryNames(mZip), c.name ? Names{c.name} : Names{}) << c.what;
  }
}

TEST_F(ZipperTest, RootComparedWithoutCase) {
  WriteFile(mDir / "PUB/a/b.txt", "bee");
  // The folder on disk is PUB and the root is given as pub. On a file system that tells case apart
  // the two differ, yet the file counts as under the root and the prefix is cut off, leaving
  // a\b.txt.
  CZipper zipper(mZip.c_str(), (mDir / "pub").c_str(), false);
  EXPECT_TRUE(zipper.AddFileToZip((mDir / "PUB/a/b.txt").c_str(), false, nullptr));
  zipper.CloseZip();
  EXPECT_EQ(vEntryNames(mZip), Names{"a\\b.txt"});
}

TEST_F(ZipperTest, EntryNameInZipFolder) {
  struct Case {
    const char* folder;
    const char* name;  // null: refused
  };
  // The folder is brought to one form before the name is joined: a trailing backslash is not
  // doubled, a leading one is dropped and "a/b" becomes "a\b". Null and empty both mean the top
  // level. A drive such as "C:\x" is refused, not shortened.
  const Case cases[] = {
      {"docs", "docs\\b.txt"}, {"docs\\", "docs\\b.txt"}, {"a/b", "a\\b\\b.txt"}, {nullptr, "b.txt"},
      {"", "b.txt"},           {"\\top", "top\\b.txt"},   {"C:\\x", nullptr},
  };
  for (const Case& c : cases) {
    CZipper zipper(mZip.c_str(), nullptr, false);
    std::string file = mRoot + "/a/b.txt";
    // The type of the second argument picks the overload: a bool asks whether to ignore the path,
    // a const char* names a folder inside the archive. c.folder is a const char*, so even its null
    // value reaches the folder form.
    EXPECT_EQ(zipper.AddFileToZip(file.c_str(), c.folder, nullptr), c.name != nullptr) << (c.folder ? c.folder : "null");
    zipper.CloseZip();
    EXPECT_EQ(vEntryNames(mZip), c.name ? Names{c.name} : Names{}) << (c.folder ? c.folder : "null");
  }
}

TEST_F(ZipperTest, FolderWalkNamesAndCounts) {
  // A folder whose name starts with a dot is left out together with its content, so .hidden
  // appears in neither the names nor the counts. my.docs, with its dot further on, is walked like
  // any other.
  WriteFile(mRoot + "/tree/.hidden/x.txt", "hidden");
  WriteFile(mRoot + "/tree/readme.txt", "read me");
  WriteFile(mRoot + "/tree/sub/deep.txt", "deep");
  WriteFile(mRoot + "/tree/my.docs/n.txt", "n");
  struct Case {
    bool ignorePath;
    Names names;
  };
  // A folder's own entry, marked by the closing backslash, comes before what it holds, and files
  // and folders follow one another by name. Ignoring the path cuts every entry to its last part,
  // but folders keep their entries and their backslash.
  const Case cases[] = {
      {false,
       {"tree\\", "tree\\my.docs\\", "tree\\my.docs\\n.txt", "tree\\readme.txt", "tree\\sub\\", "tree\\sub\\deep.txt"}},
      {true, {"tree\\", "my.docs\\", "n.txt", "readme.txt", "sub\\", "deep.txt"}},
  };
  for (const Case& c : cases) {
    CZipper zipper(mZip.c_str(), mRoot.c_str(), false);
    EXPECT_TRUE(zipper.AddFolderToZip(mRoot + "/tree", c.ignorePath, nullptr));
    Z_FileInfo info{};
    zipper.GetFileInfo(info);
    // Three files (n.txt, readme.txt, deep.txt) and three folders, since tree itself counts beside
    // my.docs and sub. The size adds only the file contents: "read me" is 7 bytes, "deep" 4 and
    // "n" 1, together 12.
    EXPECT_EQ(info.iFiles, 3);
    EXPECT_EQ(info.iFolders, 3);
    EXPECT_EQ(info.uSize, 7u + 4u + 1u);
    EXPECT_EQ(zipper.uGetUncompressedSize(), 12u);
    zipper.CloseZip();
    // Closing resets the counts, so a caller who wants the totals must ask before CloseZip.
    zipper.GetFileInfo(info);
    EXPECT_EQ(info.iFiles, 0);
    EXPECT_EQ(vEntryNames(mZip), c.names) << c.ignorePath;
  }
}

TEST_F(ZipperTest, FolderWalkReportsFailedEntries) {
  WriteFile(mRoot + "/tree/good.txt", "good");
  // A name with characters beyond the narrow code page cannot be added.
  WriteFile(mRoot + "/tree/\xE6\x97\xA5.txt", "sun");
  CZipper zipper(mZip.c_str(), mRoot.c_str(), false);
  // One entry that cannot be added turns the result false but does not stop the walk: good.txt is
  // still in the archive at the end. The two calls after it, for a missing folder and for the
  // root's parent, fail without leaving any entry.
  EXPECT_FALSE(zipper.AddFolderToZip(mRoot + "/tree", false, nullptr));
  EXPECT_FALSE(zipper.AddFolderToZip(mDir / "outside-folder", false, nullptr));
  EXPECT_FALSE(zipper.AddFolderToZip(mDir.path(), false, nullptr)) << "outside the root";
  zipper.CloseZip();
  EXPECT_EQ(vEntryNames(mZip), (Names{"tree\\", "tree\\good.txt"}));
}

TEST_F(ZipperTest, CommentGoesToTheArchiveBeingClosed) {
  std::string second = mDir / "second.zip";
  CZipper zipper(mZip.c_str(), nullptr, false);
  zipper.AddFileToZip((mDir / "x.txt").c_str(), false, nullptr);
  zipper.SetComment(std::wstring(L"Paket f\u00fcr dich"));
  // Opening a second archive on the same object finishes the first one, and the pending comment
  // goes with it. The comment must not carry over, so the second archive ends with an empty one.
  ASSERT_TRUE(zipper.OpenZip(second.c_str(), nullptr, false));
  zipper.CloseZip();
  // Python's zipfile reads the comments, so the check does not lean on this library's own reader.
  // The u-umlaut has to arrive as the single byte 0xFC, not as two UTF-8 bytes.
  const char* script = "import sys, zipfile\nfor p in sys.argv[1:]: print(repr(zipfile.ZipFile(p).comment))";
  std::string output;
  ASSERT_EQ(iPython(script, {mZip, second}, &output), 0);
  EXPECT_EQ(output, "b'Paket f\\xfcr dich'\nb''\n");
}

TEST_F(ZipperTest, AppendKeepsEntries) {
  {
    // There is no CloseZip here: the end of the block destroys the zipper, and that must leave a
    // finished archive for the next one to append to.
    CZipper zipper(mZip, std::string(), false);
    EXPECT_TRUE(zipper.AddFileToZip(mDir / "x.txt", false, nullptr));
  }
  // The mode is set between the two writers, so the check further down shows that appending, even
  // of an encrypted entry, keeps the permissions of the existing file.
  ASSERT_EQ(chmod(mZip.c_str(), 0640), 0);
  {
    CZipper zipper(mZip, std::string(), true);
    EXPECT_TRUE(zipper.AddFileToZip(mDir / "outside.txt", false, "pw"));
  }
  EXPECT_EQ(vEntryNames(mZip), (Names{"x.txt", "outside.txt"}));
  struct stat st {};
  ASSERT_EQ(stat(mZip.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the archive keeps its mode";
  // Without the append switch the archive is replaced.
  CZipper(mZip, std::string(), false).AddFileToZip(mRoot + "/a/b.txt", true, nullptr);
  // The unnamed zipper is destroyed at the end of its own statement, so the archive is already
  // complete when the names are read.
  EXPECT_EQ(vEntryNames(mZip), Names{"b.txt"});
}

TEST_F(ZipperTest, StaticFormsWriteBesideTheSource) {
  WriteFile(mDir / "t/report.pdf", "%PDF");
  WriteFile(mDir / "data/f.txt", "f");
  // The archive takes the source's name with .zip in place of the extension: t/report.pdf gives
  // t/report.zip. For a folder it lands next to the folder, not inside it, and the entry names
  // begin with the folder's own name.
  EXPECT_TRUE(CZipper::ZipFile((mDir / "t/report.pdf").c_str()));
  EXPECT_EQ(vEntryNames(mDir / "t/report.zip"), Names{"report.pdf"});
  EXPECT_TRUE(CZipper::ZipFolder((mDir / "data").c_str(), false));
  EXPECT_EQ(vEntryNames(mDir / "data.zip"), (Names{"data\\", "data\\f.txt"}));
}

TEST_F(ZipperTest, TimesAndAttributesComeFromTheSource) {
  struct tm local {};
  local.tm_year = 2021 - 1900;
  // Months in struct tm count from 0, so 5 is June and matches the 6 in the packed value below. A
  // tm_isdst of -1 lets mktime work out daylight saving itself.
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 10;
  local.tm_min = 20;
  local.tm_sec = 30;
  local.tm_isdst = -1;
  struct utimbuf times {mktime(&local), mktime(&local)};
  ASSERT_EQ(utime((mRoot + "/a/b.txt").c_str(), &times), 0);
  // The folder's time is set after its file exists, because creating a file in a folder changes
  // the folder's modification time.
  ASSERT_EQ(utime((mRoot + "/a").c_str(), &times), 0);
  {
    // "a/b.txt" and "a" do not exist below this directory, so both adds depend on the root. The
    // zipper is declared later and so finishes its archive before the directory is changed back.
    CCurrentDir elsewhere(mDir.path());
    CZipper zipper(mZip.c_str(), mRoot.c_str(), false);
    EXPECT_TRUE(zipper.AddFileToZip("a/b.txt", false, nullptr));
    EXPECT_TRUE(zipper.AddFolderToZip("a", false, nullptr));
  }
  CUnzipper reader(mZip.c_str());
  // DOS time packs the year since 1980 from bit 25, then month, day, hour and minute, with seconds
  // in steps of two. 2021 gives 41 and 30 seconds give 15. An even second is used because an odd
  // one could not be stored exactly.
  const DWORD dos = ((2021u - 1980u) << 25) | (6u << 21) | (15u << 16) | (10u << 11) | (20u << 5) | 15u;
  UZ_FileInfo info;
  ASSERT_TRUE(reader.GotoFile("a\\b.txt", false));
  ASSERT_TRUE(reader.GetFileInfo(info));
  EXPECT_EQ(info.uDosDateTime, dos);
  // 0x20 is the DOS archive attribute of an ordinary file, and method 8 below is deflate.
  EXPECT_EQ(info.uExternalAttr, 0x20u);
  EXPECT_FALSE(info.oFolder);
  EXPECT_EQ(info.uMethod, 8u);
  ASSERT_TRUE(reader.GotoFile("a\\", false));
  ASSERT_TRUE(reader.GetFileInfo(info));
  EXPECT_TRUE(info.oFolder);
  EXPECT_EQ(info.uDosDateTime, dos);
}

TEST_F(ZipperTest, CompressedAheadTheArchiveIsTheSame) {
  // Sizes around the deflate window and the writer's blocks, an empty file,
  // files added from two folders in turn, a folder entry in between.
  Names files;
  for (std::size_t size : {0u, 1u, 2047u, 2048u, 40000u, 70000u, 300000u, 5u}) {
    // The parity of the index picks the folder, so neighbours alternate: c/f0.bin, a/f1.bin,
    // c/f2.bin and so on.
    files.push_back(std::string(files.size() % 2 ? "a/" : "c/") + "f" + std::to_string(files.size()) + ".bin");
    WriteFile(mRoot + "/" + files.back(), sSampleData(size, static_cast<unsigned>(size)));
  }
  // More files than may wait open for their workers.
  for (unsigned i = 0; i < 2 * packrat::kMaxUnreadEntries; ++i) {
    files.push_back("b/many-" + std::to_string(i) + ".txt");
    WriteFile(mRoot + "/" + files.back(), sSampleData(100 + 997 * i, i));
  }
  WriteFile(mRoot + "/d/g.txt", "gee");
  // Writes the same set of entries with the given number of threads and returns the archive's
  // bytes and its file count. Each call overwrites mZip, so whatever a caller wants from one run
  // must be read before the next.
  auto write = [&](unsigned threads, const char* password) {
    CZipper zipper;
    // The default constructor opens nothing, which leaves room to choose the thread count before
    // OpenZip.
    zipper.SetCompressionThreads(threads);
    EXPECT_TRUE(zipper.OpenZip(mZip.c_str(), mRoot.c_str(), false));
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_TRUE(zipper.AddFileToZip(files[i].c_str(), false, password));
      if (i == 3) {
        EXPECT_TRUE(zipper.AddFolderToZip(mRoot + "/d", false, password));
      }
    }
    // A missing file is reported by the add itself, also with several threads, and the close still
    // succeeds.
    EXPECT_FALSE(zipper.AddFileToZip("a/none.bin", false, password));
    Z_FileInfo info{};
    zipper.GetFileInfo(info);
    EXPECT_TRUE(zipper.CloseZip());
    return std::make_pair(sReadFile(mZip), info.iFiles);
  };
  const auto [one, oneFiles] = write(1, nullptr);
  const auto [four, fourFiles] = write(4, nullptr);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole archives.
  EXPECT_TRUE(four == one) << "the same deflate bytes in the same order";
  EXPECT_EQ(fourFiles, oneFiles);
  // Encrypted entries differ by their random header only: same names, same data.
  write(4, "pw");
  CTempDir out;
  CUnzipper reader(mZip.c_str());
  ASSERT_TRUE(reader.UnzipTo(out.path().c_str(), false, "pw"));
  for (const std::string& file : files) EXPECT_EQ(sReadFile(out / file), sReadFile(mRoot + "/" + file)) << file;
  write(1, nullptr);
  const Names plainOrder = vEntryNames(mZip);
  write(4, "pw");
  EXPECT_EQ(vEntryNames(mZip), plainOrder);
}

TEST_F(ZipperTest, TheClosedSizeIsKnownBeforeTheClose) {
  // Small, empty and pieced (over 1 MiB) files, plain and encrypted, on one
  // and on several threads, with a folder entry and a comment.
  WriteFile(mRoot + "/big.bin", sSampleData(1300000, 7));
  WriteFile(mRoot + "/empty.txt", "");
  struct Case {
    const char* what;
    unsigned threads;
    const char* password;
    Names files;
    bool folder;
    std::string comment;
  };
  const Case cases[] = {
      {"no entry", 1, nullptr, {}, false, ""},
      {"small plain", 1, nullptr, {"a/b.txt", "empty.txt"}, false, ""},
      {"small encrypted, threads", 4, "pw", {"a/b.txt", "empty.txt"}, false, ""},
      {"pieced, threads", 4, "pw", {"big.bin", "a/b.txt"}, false, ""},
      {"pieced, one thread", 1, nullptr, {"a/b.txt", "big.bin"}, false, ""},
      {"folder and comment", 4, nullptr, {"empty.txt"}, true, "Paket f\xfcr dich"},
  };
  for (const Case& c : cases) {
    CZipper zipper;
    zipper.SetCompressionThreads(c.threads);
    ASSERT_TRUE(zipper.OpenZip(mZip.c_str(), mRoot.c_str(), false)) << c.what;
    for (const std::string& file : c.files) EXPECT_TRUE(zipper.AddFileToZip(file.c_str(), false, c.password));
    if (c.folder) {
      EXPECT_TRUE(zipper.AddFolderToZip(mRoot + "/a", false, c.password));
    }
    zipper.SetComment(c.comment);
    // Asked while the archive is still open, possibly with several compression threads, and it
    // must already include the directory and the comment set just above.
    const std::uint64_t before = zipper.uClosedSize();
    // The size is named by a last entry, as a package's manifest names it.
    WriteFile(mDir / "size.txt", std::to_string(before));
    // Asking again without adding anything must give the same number: the question itself may not
    // change the archive. size.txt is only on disk so far and does not count yet.
    const std::uint64_t withSize = zipper.uClosedSize();
    EXPECT_TRUE(zipper.AddFileToZip((mDir / "size.txt").c_str(), true, c.password)) << c.what;
    const std::uint64_t last = zipper.uClosedSize();
    ASSERT_TRUE(zipper.CloseZip()) << c.what;
    EXPECT_EQ(before, withSize) << c.what;
    // The last answer, given after size.txt was added, must match the finished file to the byte,
    // whatever the mix of threads, encryption, pieces, folder entries and comment.
    EXPECT_EQ(last, std::filesystem::file_size(mZip)) << c.what;
    EXPECT_GT(last, before) << c.what;
  }
  // Not known: nothing open, or an archive opened to append.
  CZipper zipper;
  EXPECT_EQ(zipper.uClosedSize(), 0u);
  // The archive left by the last case is opened for appending. The size stays 0, meaning not
  // known, even after an entry has been added.
  ASSERT_TRUE(zipper.OpenZip(mZip.c_str(), mRoot.c_str(), true));
  EXPECT_TRUE(zipper.AddFileToZip("a/b.txt", false, nullptr));
  EXPECT_EQ(zipper.uClosedSize(), 0u);
  EXPECT_TRUE(zipper.CloseZip());
}

TEST_F(ZipperTest, Over4GiBIsRefused) {
  std::string big = mDir / "big.bin";
  WriteFile(big, "");
  // Sparse: takes no room on disk.
  ASSERT_EQ(truncate(big.c_str(), 0x100000000LL + 10), 0);
  // The file is 2^32 + 10 bytes long. Cut to 32 bits that would read as 10, so the refusal has to
  // look at the full 64-bit size.
  CZipper zipper(mZip.c_str(), nullptr, false);
  EXPECT_FALSE(zipper.AddFileToZip(big.c_str(), false, nullptr));
  EXPECT_FALSE(zipper.AddFileToZip(big.c_str(), false, "pw"));
  // The refusals leave the writer usable: a normal file still goes in, and it is the only one
  // counted.
  EXPECT_TRUE(zipper.AddFileToZip((mDir / "x.txt").c_str(), false, nullptr));
  Z_FileInfo info{};
  zipper.GetFileInfo(info);
  EXPECT_EQ(info.iFiles, 1);
  EXPECT_TRUE(zipper.CloseZip());
  EXPECT_EQ(vEntryNames(mZip), Names{"x.txt"});

  // An archive that already ends beyond 4 GiB (4 GiB of sparse data in
  // front of it) takes no further entry.
  std::string late = mDir / "late.zip";
  const char* script =
      "import sys, zipfile, io\n"
      "b = io.BytesIO()\n"
      "with zipfile.ZipFile(b, 'w') as z: z.writestr('a.txt', 'a')\n"
      "with open(sys.argv[1], 'wb') as f: f.seek(1 << 32); f.write(b.getvalue())\n";
  ASSERT_EQ(iPython(script, {late}), 0);
  CZipper appender(late.c_str(), nullptr, true);
  // Opening succeeds in spite of the 4 GiB in front. It is the add that must fail, because a new
  // entry would start beyond what the zip format's 32-bit offset can hold.
  ASSERT_TRUE(appender.isOpen());
  EXPECT_FALSE(appender.AddFileToZip((mDir / "x.txt").c_str(), false, nullptr));
}

TEST_F(ZipperTest, WideFormsNarrowByCodeUnit) {
  WriteFile(mDir / "\xC3\xA4.txt", "umlaut");  // "ä.txt" on disk
  std::wstring zip = sToWString(mZip);
  CZipper zipper(zip, std::wstring(), false);
  // The source is found on disk under its UTF-8 name, two bytes for the a-umlaut, while the entry
  // gets the one byte 0xE4, the value of the wide character.
  EXPECT_TRUE(zipper.AddFileToZip(sToWString(mDir.path()) + L"/\u00e4.txt", true, nullptr));
  EXPECT_TRUE(zipper.AddFileToZip(sToWString(mDir / "x.txt").c_str(), L"d\u00f6cs", nullptr));
  zipper.CloseZip();
  // The literal is split after \xF6 because the c that follows is a hex digit and would otherwise
  // be read as part of the escape.
  EXPECT_EQ(vEntryNames(mZip), (Names{"\xE4.txt", "d\xF6" "cs\\x.txt"}));
}

namespace {
// Runs in a child under a 64 KiB file-size limit: adding 1 MiB of random
// bytes cannot be written, so the add or the close must report it.
int iZipBeyondLimitChild(const std::string& zip, const std::string& big, bool bAppend) {
  // By default this signal ends a process that writes past its file-size limit. Ignored, it lets
  // the write fail with an error the zipper can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{64 * 1024, 64 * 1024};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 77;
  CZipper zipper(zip, std::string(), bAppend);
  if (!zipper.isOpen()) return 1;
  bool added = zipper.AddFileToZip(big, true, nullptr);
  bool closed = zipper.CloseZip();
  return added && closed ? 2 : 0;
}

// Every entry of an archive extracted: name and content.
std::map<std::string, std::string> mExtracted(const std::string& zip, const std::string& folder) {
  std::map<std::string, std::string> out;
  if (!CUnzipper::Unzip(zip.c_str(), folder.c_str())) {
    out["unzip failed"] = zip;
    return out;
  }
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
    if (item.is_regular_file()) out[item.path().lexically_relative(folder).string()] = sReadFile(item.path().string());
  return out;
}
}  // namespace

TEST_F(ZipperTest, WritesThatRunOutOfSpaceKeepTheOldArchive) {
  // Random bytes hardly compress, so the 1 MiB stays far above the 64 KiB limit after deflate. The
  // fixed seed makes every run use the same data.
  std::string random(1 << 20, '\0');
  std::mt19937 generator(7);
  for (char& c : random) c = static_cast<char>(generator());
  WriteFile(mDir / "big.bin", random);
  for (bool bAppend : {true, false}) {
    // Each round has a folder of its own, so the count of files further down sees only this
    // archive.
    std::string zip = mDir / (bAppend ? "append/old.zip" : "replace/old.zip");
    {
      WriteFile(zip, "");
      CZipper zipper(zip, mRoot, false);
      ASSERT_TRUE(zipper.AddFileToZip(mRoot + "/a/b.txt", false, nullptr));
      ASSERT_TRUE(zipper.AddFileToZip(mDir / "x.txt", true, nullptr));
      ASSERT_TRUE(zipper.CloseZip());
    }
    const std::string before = sReadFile(zip);
    const Names names = vEntryNames(zip);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running destructors or the rest of the test run, so the
    // fixture's temporary folder stays in the parent's hands. The limit is set in a child because
    // a lowered hard limit cannot normally be raised again.
    if (child == 0) _exit(iZipBeyondLimitChild(zip, mDir / "big.bin", bAppend));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no file-size limit here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "append: " << bAppend;
    EXPECT_TRUE(sReadFile(zip) == before) << "the old archive changed; append: " << bAppend;
    EXPECT_EQ(vEntryNames(zip), names);
    std::string folder = std::filesystem::path(zip).parent_path().string();
    // Must come before the extraction, which creates its out folder in this same place and would
    // raise the count to 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left behind";
    EXPECT_EQ(mExtracted(zip, folder + "/out"),
              (std::map<std::string, std::string>{{"a/b.txt", "bee"}, {"x.txt", "ex"}}));
  }
}

TEST_F(ZipperTest, ASourceLongerThanItsSizeFailsItsArchive) {
  // A file of the process table says it is empty and reads as text: one
  // thread refuses it when added, several (which read it later) fail the
  // archive, and the archive there before stays as it was.
  const std::string grown = "/proc/self/status";
  struct stat st {};
  ASSERT_EQ(stat(grown.c_str(), &st), 0);
  ASSERT_TRUE(S_ISREG(st.st_mode) && st.st_size == 0);
  for (unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    // The old content need not be a zip, since the archive is opened for replacing. Any text will
    // do to show whether it was touched.
    WriteFile(mZip, "the old archive");
    CZipper zipper;
    zipper.SetCompressionThreads(threads);
    ASSERT_TRUE(zipper.OpenZip(mZip.c_str(), mRoot.c_str(), false));
    EXPECT_TRUE(zipper.AddFileToZip((mRoot + "/a/b.txt").c_str(), false, "pw"));
    // The empty string picks the overload with a folder in the archive, so the file is stored at
    // the top level although it lies outside the root.
    const bool added = zipper.AddFileToZip(grown.c_str(), "", "pw");
    EXPECT_TRUE(zipper.AddFileToZip((mRoot + "/a/b.txt").c_str(), true, "pw"));
    // With one thread the add fails at once and the close succeeds with the other two entries.
    // With four the add returns true before the file is read, so only the close can report the
    // failure. A caller using threads must therefore check CloseZip as well.
    EXPECT_EQ(zipper.CloseZip(), threads == 1 && !added);
    EXPECT_EQ(added, threads > 1);
    if (threads > 1) {
      EXPECT_EQ(sReadFile(mZip), "the old archive");
    }
  }
}
