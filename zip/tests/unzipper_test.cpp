// Round trips through writer and reader; lookup, filters and extraction rules.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "test_support.h"

using namespace packrat_test;
using Names = std::vector<std::string>;

namespace {

// Fixture with a source folder and the path of an archive, which does not exist until a test calls
// Write. The reading tests open it with a CUnzipper of their own.
class UnzipperTest : public testing::Test {
 protected:
  // A source tree: umlauts, a backslash level, an empty folder, larger data.
  void SetUp() override {
    mSource = mDir / "src";
    WriteFile(mSource + "/pkg/Manifest.xml", "<manifest/>");
    WriteFile(mSource + "/pkg/a.XML", "<a/>");
    WriteFile(mSource + "/pkg/noext", "plain");
    WriteFile(mSource + "/pkg/\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F.txt", "umlaute");  // äöüß.txt
    WriteFile(mSource + "/pkg/sub/Deep.TXT", sSampleData(300000));
    mkdir((mSource + "/pkg/empty").c_str(), 0755);
    mZip = mDir / "pkg.zip";
  }
  // The round trip test calls this six times on the same path and expects eight entries each time,
  // so opening with false has to start a new archive and not add to the old one. The zipper is
  // destroyed on return, before a reader opens the file.
  void Write(const char* password, unsigned threads = 1) {
    CZipper zipper;
    zipper.SetCompressionThreads(threads);
    ASSERT_TRUE(zipper.OpenZip(mZip.c_str(), mSource.c_str(), false));
    ASSERT_TRUE(zipper.AddFolderToZip(mSource + "/pkg", false, password));
    zipper.SetComment(std::string("comment"));
  }
  CTempDir mDir;
  std::string mSource;
  std::string mZip;
};

// The callback is a plain function without a context argument, so its calls are collected in a
// global. A test must clear it before it starts.
std::vector<std::string> gProgress;
void Progress(DWORD done, DWORD total, const char* name) {
  gProgress.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + name);
}
// A filter returns true to extract an entry and false to skip it.
bool RejectAll(const char*) { return false; }
// The comparison is case-sensitive, so pkg/a.XML does not pass, unlike in the reader's own search
// by extension.
bool OnlyXml(const char* name) { return std::string(name).ends_with(".xml"); }

}  // namespace

TEST_F(UnzipperTest, RoundTripWithAndWithoutPassword) {
  // Six rounds: one and four threads, each with no password, a normal one and an empty one. One
  // thread and several must give archives that read the same.
  for (unsigned threads : {1u, 4u})
  for (const char* password : {static_cast<const char*>(nullptr), "geheim", ""}) {
    SCOPED_TRACE(std::string(password ? password : "no password") + ", threads " + std::to_string(threads));
    Write(password, threads);
    CTempDir out;
    CUnzipper reader(mZip.c_str());
    // Five files and three folder entries: pkg, pkg/empty and pkg/sub.
    ASSERT_EQ(reader.GetFileCount(), 8);
    ASSERT_TRUE(reader.UnzipTo(out.path().c_str(), false, password));
    for (const char* file : {"pkg/Manifest.xml", "pkg/a.XML", "pkg/noext", "pkg/\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F.txt",
                             "pkg/sub/Deep.TXT"}) {
      EXPECT_EQ(sReadFile(out / file), sReadFile(mSource + "/" + file)) << file;
      // The expected time is rounded down to an even second: a source time ending in 7 comes back
      // ending in 6, as 7 / 2 * 2 is 6 in integers.
      struct stat original {}, extracted {};
      ASSERT_EQ(stat((mSource + "/" + file).c_str(), &original), 0);
      ASSERT_EQ(stat((out / file).c_str(), &extracted), 0);
      // DOS times have two-second steps.
      EXPECT_EQ(extracted.st_mtime, original.st_mtime / 2 * 2) << file;
    }
    // No file lies in this folder, so it exists only if its own entry was stored and extracted.
    struct stat empty {};
    EXPECT_EQ(stat((out / "pkg/empty").c_str(), &empty), 0);
    EXPECT_TRUE(S_ISDIR(empty.st_mode));
    UZ_FileInfo info;
    ASSERT_TRUE(reader.GotoFile("pkg\\sub\\deep.txt", false));
    ASSERT_TRUE(reader.GetFileInfo(info));
    // Bit 0 of the flags marks an encrypted entry. The empty password encrypts too; only a null
    // pointer means none.
    EXPECT_EQ(info.uFlags & 1, password ? 1u : 0u);
    EXPECT_EQ(info.uUncompressedSize, 300000u);
    if (password != nullptr) {
      CTempDir none;
      EXPECT_FALSE(reader.UnzipTo(none.path().c_str(), false, nullptr)) << "encrypted without password";
    } else {
      CTempDir with;
      EXPECT_TRUE(reader.UnzipTo(with.path().c_str(), false, "unused")) << "plain entries ignore a password";
    }
  }
}

TEST_F(UnzipperTest, LookupByNameAndExtension) {
  Write(nullptr);
  CUnzipper reader(mZip.c_str());
  // The name comes without its folder and extension.
  EXPECT_EQ(reader.sGetZipFileName(), "pkg");
  EXPECT_TRUE(reader.GotoFile("PKG\\manifest.xml", false));
  EXPECT_EQ(reader.sGetCurrentFileName(), "pkg\\Manifest.xml");
  // With false the whole stored path has to match, apart from letter case; with true, as in the
  // next lookup, the folders are ignored.
  EXPECT_FALSE(reader.GotoFile("manifest.xml", false));
  EXPECT_TRUE(reader.GotoFile("deep.txt", true));
  EXPECT_EQ(reader.sGetCurrentFileName(), "pkg\\sub\\Deep.TXT");
  // A name this long must be turned down as not found.
  EXPECT_FALSE(reader.GotoFile(std::string(300, 'a').c_str(), false));
  EXPECT_FALSE(reader.GotoFile(-1));
  // Eight entries have the indexes 0 to 7, so 8 is the first one past the end and 7 the last that
  // works.
  EXPECT_FALSE(reader.GotoFile(8));
  EXPECT_TRUE(reader.GotoFile(7));

  Names xml;
  // GotoNextFile goes on from the current entry, so the loop body must not move the reader.
  // Manifest.xml and a.XML are both found, as letter case does not matter here.
  for (bool found = reader.GotoFirstFile("xml"); found; found = reader.GotoNextFile("xml"))
    xml.push_back(reader.sGetCurrentFileName());
  EXPECT_EQ(xml, (Names{"pkg\\Manifest.xml", "pkg\\a.XML"}));
  // A file named "noext" exists, but a name without a dot has no extension to match.
  EXPECT_FALSE(reader.GotoFirstFile("noext"));
  // A null extension matches any entry, folders included, so the first hit is the folder pkg
  // itself.
  EXPECT_TRUE(reader.GotoFirstFile(nullptr));
  EXPECT_EQ(reader.sGetCurrentFileName(), "pkg\\");

  EXPECT_TRUE(reader.CloseZip());
  // A second close has nothing to close and returns false. The reader then answers as an empty
  // one, with no entries and no current name.
  EXPECT_FALSE(reader.CloseZip());
  EXPECT_EQ(reader.GetFileCount(), 0);
  EXPECT_EQ(reader.sGetCurrentFileName(), "");
  EXPECT_FALSE(reader.OpenZip((mDir / "missing.zip").c_str()));
}

TEST_F(UnzipperTest, OverwriteSwitchAndIgnorePath) {
  Write(nullptr);
  CTempDir out;
  WriteFile(out / "Manifest.xml", "keep me");
  CUnzipper reader(mZip.c_str());
  reader.OverwriteExisting(false);
  // A file kept because it exists does not count as a failure, and the entries after it are still
  // extracted.
  ASSERT_TRUE(reader.UnzipTo(out.path().c_str(), true, nullptr));
  EXPECT_EQ(sReadFile(out / "Manifest.xml"), "keep me");
  EXPECT_EQ(sReadFile(out / "noext"), "plain");
  EXPECT_TRUE(oExists(out / "Deep.TXT"));
  // Folder entries still make their folders; files land at the top.
  EXPECT_TRUE(oExists(out / "pkg/sub"));
  EXPECT_TRUE(oExists(out / "pkg/empty"));
  EXPECT_FALSE(oExists(out / "pkg/sub/Deep.TXT"));
  reader.OverwriteExisting(true);
  // The switch acts on later calls of the same reader. UnzipFile extracts the entry made current
  // here, and this time replaces the kept file.
  ASSERT_TRUE(reader.GotoFile("manifest.xml", true));
  ASSERT_TRUE(reader.UnzipFile(out.path().c_str(), true, nullptr));
  EXPECT_EQ(sReadFile(out / "Manifest.xml"), "<manifest/>");
}

TEST_F(UnzipperTest, ProgressAndFilter) {
  Write(nullptr);
  CTempDir out;
  CUnzipper reader(mZip.c_str());
  gProgress.clear();
  reader.SetProgressCallback(Progress);
  reader.SetUnzipFilter(RejectAll);
  // Leaving out entries by the filter is no failure, even when nothing at all is extracted.
  EXPECT_TRUE(reader.UnzipTo(out.path().c_str(), false, nullptr));
  EXPECT_FALSE(oExists(out / "pkg"));
  // Skipped entries are reported as well, so the progress reaches the total. Counting starts at 1,
  // and the name is the stored one with its backslash.
  ASSERT_EQ(gProgress.size(), 8u);
  EXPECT_EQ(gProgress.front(), "1/8 pkg\\");
  reader.SetUnzipFilter(OnlyXml);
  // A null pointer switches the callback off again.
  reader.SetProgressCallback(nullptr);
  EXPECT_TRUE(reader.UnzipTo(out.path().c_str(), false, nullptr));
  EXPECT_TRUE(oExists(out / "pkg/Manifest.xml"));
  EXPECT_FALSE(oExists(out / "pkg/a.XML"));
}

TEST_F(UnzipperTest, UnreadableEntryIsReportedAsQuestionMarks) {
  // An entry name too long for the name field cannot be read.
  const char* script =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "  z.writestr('ok.txt', 'ok')\n"
      "  z.writestr('n' * 300, 'long')\n";
  ASSERT_EQ(iPython(script, {mZip}), 0);
  CTempDir out;
  CUnzipper reader(mZip.c_str());
  gProgress.clear();
  reader.SetProgressCallback(Progress);
  // The result is false because of the second entry, but the first has been extracted and the
  // progress still runs to 2/2, with a placeholder for the name that could not be read.
  EXPECT_FALSE(reader.UnzipTo(out.path().c_str(), false, nullptr));
  EXPECT_EQ(gProgress, (Names{"1/2 ok.txt", "2/2 ???"}));
  EXPECT_EQ(sReadFile(out / "ok.txt"), "ok");
}

TEST_F(UnzipperTest, OutputFolderDefaults) {
  Write("pw");
  CUnzipper reader(mZip.c_str());
  // The stored password serves calls that take none, such as Unzip(false) below.
  reader.SetPassword("pw");
  ASSERT_TRUE(reader.Unzip(false));
  // Without an output folder the files go to one named after the archive and beside it. pkg.zip
  // gives mDir/pkg, and the entry pkg\noext below it gives pkg/pkg/noext.
  EXPECT_EQ(sReadFile(mDir / "pkg/pkg/noext"), "plain");
  EXPECT_FALSE(reader.SetOutputFolder(mZip.c_str())) << "a file";
  EXPECT_TRUE(reader.SetOutputFolder((mDir / "other/level").c_str()));
  ASSERT_TRUE(reader.GotoFile("pkg\\noext", false));
  // A null folder means the one set by SetOutputFolder, and ignoring the path puts noext directly
  // into it.
  EXPECT_TRUE(reader.UnzipFile(nullptr, true, "pw"));
  EXPECT_EQ(sReadFile(mDir / "other/level/noext"), "plain");
  // The archive is written again without encryption, as the static call below passes no password.
  Write(nullptr);
  EXPECT_TRUE(CUnzipper::Unzip(mZip.c_str(), (mDir / "static").c_str(), false));
  EXPECT_TRUE(oExists(mDir / "static/pkg/sub/Deep.TXT"));
  EXPECT_FALSE(CUnzipper::Unzip((mDir / "none.zip").c_str(), (mDir / "static").c_str(), false));
}

// Archives whose central directory, entries and end record lie anywhere
// against the reader's own buffer (64 KiB): every entry is listed, found by
// name and read whole.
TEST(UnzipperLayout, ArchivesOfEveryLayoutAgainstTheReadBufferReadWhole) {
  struct Case {
    const char* what;
    const char* build;  // Python lines filling the ZipFile z
  };
  // A directory record takes 46 bytes plus the name, here 11, so 3000 entries need 171000 bytes,
  // more than two buffers. The stored sizes lie one below, at and one above 65536, one below twice
  // that, and above three times. In the first case each seventh entry is empty, as i % 7 is 0.
  const Case cases[] = {
      {"a directory over many buffers", "for i in range(3000): z.writestr('d/%05d.txt' % i, str(i) * (i % 7))\n"},
      {"stored entries about the buffer's size",
       "for n in (65535, 65536, 65537, 131071, 200001):\n"
       "  z.writestr('s%d.bin' % n, (bytes(range(256)) * (n // 256 + 1))[:n], zipfile.ZIP_STORED)\n"},
      {"a long comment", "z.writestr('a.txt', 'alpha' * 30000)\nz.comment = b'c' * 65000\n"},
      {"data in front of the archive", "z.writestr('a.txt', 'alpha')\nz.writestr('b.txt', 'bravo' * 20000)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempDir dir;
    const std::string zip = dir / "t.zip";
    // The prefix depends on the text of the case: changing the start of that label would turn the
    // case into an ordinary archive.
    const bool prefixed = std::string(c.what).starts_with("data in front");
    // 70000 bytes are more than one buffer, so the archive starts beyond the first 64 KiB of the
    // file. Python's mode 'a' then appends a new archive to this data, where 'w' would erase it.
    if (prefixed) WriteFile(zip, std::string(70000, 'p'));
    std::string listing;
    // The lines of the case run inside the with block. The names are printed after it, when the
    // archive has been closed and its directory written.
    ASSERT_EQ(iPython(std::string("import sys, zipfile\n"
                                  "with zipfile.ZipFile(sys.argv[1], 'a' if sys.argv[2] == '1' else 'w',"
                                  " zipfile.ZIP_DEFLATED) as z:\n") +
                          "  exec(sys.argv[3])\n"
                          "print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))\n",
                      {zip, prefixed ? "1" : "0", c.build}, &listing),
              0);
    Names stored, expected;  // as written, and as the reader names them
    // print ends the last name with a line break too, so find succeeds for each name and the loop
    // stops exactly at the end of the listing.
    for (std::size_t at = 0, end; at < listing.size(); at = end + 1) {
      end = listing.find('\n', at);
      stored.push_back(listing.substr(at, end - at));
      expected.push_back(stored.back());
      for (char& ch : expected.back())
        if (ch == '/') ch = '\\';
    }
    CUnzipper reader(zip.c_str());
    Names listed;
    for (bool more = reader.GotoFirstFile(); more; more = reader.GotoNextFile())
      listed.push_back(reader.sGetCurrentFileName());
    EXPECT_EQ(listed, expected);
    // The lookup uses the name as stored: d/02999.txt with its slash must find the entry that the
    // reader reports as d\02999.txt.
    EXPECT_TRUE(reader.GotoFile(stored.back().c_str(), false));
    EXPECT_EQ(reader.sGetCurrentFileName(), expected.back());
    CTempDir out;
    ASSERT_TRUE(reader.UnzipTo(out.path().c_str()));
    std::string differences;
    // Python prints just the names whose bytes differ, so an empty output means equal contents. A
    // file missing from the folder makes open raise an error, which shows in the exit code.
    EXPECT_EQ(iPython("import sys, zipfile, os\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "for n in z.namelist():\n"
                      "  if open(os.path.join(sys.argv[2], n), 'rb').read() != z.read(n): print(n)\n",
                      {zip, out.path()}, &differences),
              0);
    EXPECT_EQ(differences, "");
  }
}
