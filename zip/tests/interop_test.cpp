// Archives written here open in unzip, zipinfo and Python; theirs open here.
#include <gtest/gtest.h>

#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "test_support.h"

using namespace packrat_test;

namespace {

// Fixture with one source tree for both directions. The empty file covers the zero-size entry, and
// b.bin, 200000 bytes, is long enough to need real compression.
class InteropTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(mDir / "src/tree/a.txt", "alpha");
    WriteFile(mDir / "src/tree/sub/b.bin", sSampleData(200000, 7));
    WriteFile(mDir / "src/tree/empty.txt", "");
  }
  // There is no CloseZip here: the zipper's destructor runs on return, before the caller hands the
  // archive to other tools. A failed ASSERT in this helper leaves only the helper, while the test
  // that called it goes on.
  void WriteOurs(const std::string& zip, const char* password) {
    CZipper zipper(zip.c_str(), (mDir / "src").c_str(), false);
    ASSERT_TRUE(zipper.AddFolderToZip(mDir / "src/tree", false, password));
    zipper.SetComment(std::string("made here"));
  }
  CTempDir mDir;
};

// Reads every member with Python, checking CRCs; prints name and size.
const char* kPythonRead =
    "import sys, zipfile\n"
    "z = zipfile.ZipFile(sys.argv[1])\n"
    "pwd = sys.argv[2].encode() if len(sys.argv) > 2 else None\n"
    "for i in z.infolist(): print(i.filename, len(z.read(i, pwd)))\n"
    "print(z.comment.decode())\n";

}  // namespace

TEST_F(InteropTest, OursOpenInUnzipZipinfoAndPython) {
  // The cast gives both list elements the type const char*; a bare nullptr beside a string literal
  // would not let the list's type be deduced.
  for (const char* password : {static_cast<const char*>(nullptr), "S3cret!"}) {
    SCOPED_TRACE(password ? password : "no password");
    std::string zip = mDir / "ours.zip";
    WriteOurs(zip, password);
    std::vector<std::string> test = {"unzip", "-t", "-q"};
    if (password) test.insert(test.end(), {"-P", password});
    test.push_back(zip);
    EXPECT_EQ(iRun(test), 0);
    std::string listing;
    EXPECT_EQ(iRun({"zipinfo", "-1", zip}, &listing), 0);
    EXPECT_NE(listing.find("sub"), std::string::npos);
    std::string output;
    std::vector<std::string> args = {zip};
    if (password) args.push_back(password);
    ASSERT_EQ(iPython(kPythonRead, args, &output), 0);
    // Folder entries come before their contents, end in a backslash and have size 0; "alpha" gives
    // the 5. The last line is the archive comment set in WriteOurs.
    EXPECT_EQ(output,
              "tree\\ 0\ntree\\a.txt 5\ntree\\empty.txt 0\ntree\\sub\\ 0\ntree\\sub\\b.bin 200000\nmade here\n");

    // unzip extracts the backslash names into folders.
    CTempDir out;
    std::vector<std::string> extract = {"unzip", "-q", "-o"};
    if (password) extract.insert(extract.end(), {"-P", password});
    extract.insert(extract.end(), {zip, "-d", out.path()});
    // Exit code 1: the warning about backslash separators.
    EXPECT_LE(iRun(extract), 1);
    EXPECT_EQ(sReadFile(out / "tree/sub/b.bin"), sReadFile(mDir / "src/tree/sub/b.bin"));
  }
}

TEST_F(InteropTest, TheirsOpenHere) {
  struct Case {
    const char* what;
    std::vector<std::string> command;
    const char* password;
  };
  std::string zip = mDir / "theirs.zip";
  WriteFile(mDir / "src/tree/\xC3\xBC.txt", "u");  // UTF-8 names carry the Unicode flag
  // The commands are built once with the path of the archive inside them, so each case writes to
  // the same file.
  const Case cases[] = {
      {"zip", {"zip", "-r", "-q", zip, "tree"}, nullptr},
      {"zip with password", {"zip", "-r", "-q", "-P", "pw", zip, "tree"}, "pw"},
      {"zip stored", {"zip", "-r", "-q", "-0", "-P", "pw", zip, "tree"}, "pw"},
      {"python",
       {"python3", "-c",
        "import zipfile, os\n"
        "with zipfile.ZipFile('" + zip + "', 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "  for d, _, fs in os.walk('tree'):\n"
        "    z.write(d)\n"
        "    for f in fs: z.write(os.path.join(d, f))\n"},
       nullptr},
  };
  for (const Case& c : cases) {
    // zip adds to an archive that exists already, so without this the entries of the case before
    // would stay in and could hide a failure.
    std::remove(zip.c_str());
    // Both tools name entries relative to the current folder.
    std::vector<std::string> command = {"sh", "-c", "cd \"$0\" && exec \"$@\"", mDir / "src"};
    // sh takes the first argument after its script as $0, here the source folder, and the rest as
    // "$@", the tool and its arguments. Quoting both keeps paths with spaces whole, and exec makes
    // the exit code that of the tool.
    command.insert(command.end(), c.command.begin(), c.command.end());
    ASSERT_EQ(iRun(command), 0) << c.what;
    CTempDir out;
    CUnzipper reader(zip.c_str());
    ASSERT_TRUE(reader.UnzipTo(out.path().c_str(), false, c.password)) << c.what;
    EXPECT_EQ(sReadFile(out / "tree/a.txt"), "alpha") << c.what;
    EXPECT_EQ(sReadFile(out / "tree/sub/b.bin"), sReadFile(mDir / "src/tree/sub/b.bin")) << c.what;
    EXPECT_TRUE(oExists(out / "tree/empty.txt")) << c.what;
    EXPECT_EQ(sReadFile(out / "tree/\xC3\xBC.txt"), "u") << c.what;
    // Either lookup may find the entry: the full path in other letter case, or the bare name. The
    // second runs only when the first fails, and the one that succeeds leaves the entry current
    // for the next check.
    EXPECT_TRUE(reader.GotoFile("TREE\\SUB\\B.BIN", false) || reader.GotoFile("b.bin", true)) << c.what;
    // The tools stored slashes, but the reader reports names with backslashes.
    EXPECT_EQ(reader.sGetCurrentFileName(), "tree\\sub\\b.bin") << c.what;
  }
}
