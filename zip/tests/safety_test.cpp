// Hostile and damaged archives: zip slip, wrong passwords, corrupt data, names.
#include <dirent.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "test_support.h"

using namespace packrat_test;

using Names = std::vector<std::string>;

namespace {

// Writes an archive with Python: pairs of (name, data).
void WriteArchive(const std::string& zip, const std::vector<std::string>& namesAndData) {
  // Names are the arguments at even places from 2 on, data those at odd places from 3 on. Python's
  // zip stops at the shorter list, so a name without data would be dropped silently.
  const char* script =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "  for n, d in zip(sys.argv[2::2], sys.argv[3::2]): z.writestr(n, d)\n";
  std::vector<std::string> args = {zip};
  args.insert(args.end(), namesAndData.begin(), namesAndData.end());
  ASSERT_EQ(iPython(script, args), 0);
}

// The using-declaration makes the function public here, so that a test can call it directly on a
// buffer, without an archive.
class CUmlautProbe : public CUnzipper {
 public:
  using CUnzipper::FixZipFileNameUmlaute;
};

}  // namespace

TEST(Safety, ZipSlipIsRefusedWhateverTheSeparator) {
  CTempDir dir;
  const std::string absolute = dir / "abs.txt";
  // The names climb at once or only after entering a folder: "a/../../evil.txt" goes into a, back
  // out, and then above the target. Others are absolute, start with a backslash or a drive, and
  // the last one is a folder entry.
  const std::vector<std::string> cases = {
      "../evil.txt", "..\\evil.txt", "a/../../evil.txt", "a\\..\\..\\evil.txt",
      absolute,      "\\abs.txt",    "C:\\evil.txt",     "../evil/",
  };
  // One archive per name, each holding ok.txt first.
  const char* script =
      "import sys, zipfile\n"
      "for i, bad in enumerate(sys.argv[2:]):\n"
      "  with zipfile.ZipFile('%s/%d.zip' % (sys.argv[1], i), 'w') as z:\n"
      "    z.writestr('ok.txt', 'ok')\n"
      "    z.writestr(bad, 'evil')\n";
  std::vector<std::string> args = {dir / "zips"};
  args.insert(args.end(), cases.begin(), cases.end());
  // Python does not create the folder for its archives; writing this file does.
  WriteFile(dir / "zips/.keep", "");
  ASSERT_EQ(iPython(script, args), 0);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string& bad = cases[i];
    std::string zip = dir / ("zips/" + std::to_string(i) + ".zip");
    std::string target = dir / "out/target";
    CUnzipper reader(zip.c_str());
    // The call as a whole fails, yet ok.txt, which comes first, is still extracted, as the folder
    // listing below expects.
    EXPECT_FALSE(reader.UnzipTo(target.c_str(), false, nullptr)) << bad;
    // Index 1 is the bad entry, as ok.txt has index 0. UnzipFile takes the current entry, so the
    // refusal is checked on that path as well.
    ASSERT_TRUE(reader.GotoFile(1));
    EXPECT_FALSE(reader.UnzipFile(target.c_str(), false, nullptr)) << bad;
    // Three levels are listed, because an escaped file could land in any of them: one step up ends
    // in out, while the absolute name points to abs.txt directly in the temporary folder.
    EXPECT_EQ(vFolderNames(target), Names{"ok.txt"}) << bad;
    EXPECT_EQ(vFolderNames(dir / "out"), Names{"target"}) << bad;
    EXPECT_EQ(vFolderNames(dir.path()), (Names{"out", "zips"})) << bad;
  }
}

TEST(Safety, BareNamesOfClimbingEntriesStayInside) {
  CTempDir dir;
  std::string zip = dir / "slip.zip";
  WriteArchive(zip, {"../../evil.txt", "evil"});
  CUnzipper reader(zip.c_str());
  // With the path ignored only the bare name evil.txt is used, so the same kind of name that is
  // refused above now extracts with success.
  EXPECT_TRUE(reader.UnzipTo((dir / "out").c_str(), true, nullptr));
  EXPECT_EQ(vFolderNames(dir / "out"), Names{"evil.txt"});
}

TEST(Safety, FailedReadLeavesTheExistingTarget) {
  CTempDir dir;
  WriteFile(dir / "src/data.txt", sSampleData(50000));
  std::string zip = dir / "p.zip";
  {
    CZipper zipper(zip.c_str(), (dir / "src").c_str(), false);
    ASSERT_TRUE(zipper.AddFileToZip((dir / "src/data.txt").c_str(), false, "right"));
  }
  // Wrong passwords, including ones that pass the one-byte header check.
  WriteFile(dir / "out/data.txt", "precious");
  // About one wrong password in 256 passes a one-byte check by chance, so 300 tries can be
  // expected to bring one or so that fails only later, while the data is read.
  for (int i = 0; i < 300; ++i) {
    std::string wrong = "wrong" + std::to_string(i);
    CUnzipper reader(zip.c_str());
    ASSERT_FALSE(reader.UnzipFile((dir / "out").c_str(), false, wrong.c_str())) << wrong;
  }
  // A failed read must not touch the old file, so output may replace the target only after the
  // whole entry has been read and checked.
  EXPECT_EQ(sReadFile(dir / "out/data.txt"), "precious");
  EXPECT_EQ(vFolderNames(dir / "out"), Names{"data.txt"}) << "no temporary file left";

  // Damaged data: one byte flipped in the middle of the stored data.
  std::string plainZip = dir / "plain.zip";
  {
    CZipper zipper(plainZip.c_str(), (dir / "src").c_str(), false);
    ASSERT_TRUE(zipper.AddFileToZip((dir / "src/data.txt").c_str(), false, nullptr));
  }
  for (const std::string* archive : {&zip, &plainZip}) {
    std::string bytes = sReadFile(*archive);
    // The archive holds a single entry of 50000 source bytes, so its middle lies in the compressed
    // data, far from the headers at both ends. XOR with a value other than zero is sure to change
    // the byte.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
    WriteFile(*archive, bytes);
    CUnzipper reader(archive->c_str());
    EXPECT_FALSE(reader.UnzipTo((dir / "out").c_str(), false, "right")) << *archive;
    EXPECT_EQ(sReadFile(dir / "out/data.txt"), "precious") << *archive;
    EXPECT_EQ(vFolderNames(dir / "out"), Names{"data.txt"}) << *archive;
  }
}

TEST(Safety, TruncatedOrForeignFilesDoNotOpen) {
  CTempDir dir;
  std::string zip = dir / "p.zip";
  WriteArchive(zip, {"a.txt", "alpha"});
  std::string bytes = sReadFile(zip);
  // The end record without a comment takes 22 bytes, so cutting 30 removes it and the last 8 bytes
  // of the central directory.
  WriteFile(dir / "cut.zip", bytes.substr(0, bytes.size() - 30));
  WriteFile(dir / "text.zip", "this is no archive");
  WriteFile(dir / "empty.zip", "");
  for (const char* name : {"cut.zip", "text.zip", "empty.zip"}) {
    CUnzipper reader((dir / name).c_str());
    // An archive that did not open counts as having no entries, and extraction reports failure
    // instead of success with nothing done.
    EXPECT_EQ(reader.GetFileCount(), 0) << name;
    EXPECT_FALSE(reader.UnzipTo((dir / "out").c_str(), false, nullptr)) << name;
  }
}

TEST(Safety, UmlautMappingKeepsNamesValid) {
  struct Case {
    const char* in;
    const char* out;
    bool changed;
  };
  // Each mapped byte is replaced by one byte, so the length stays the same. The last case is
  // already in the target form and must come back unchanged, with false. The literals are split
  // after \xE1 and \xDF because the "e" that follows would be read as part of the hex escape.
  const Case cases[] = {
      {"\x81\x84\x8E\x94\x99\x9A\xE1", "\xFC\xE4\xC4\xF6\xD6\xDC\xDF", true},
      {"Stra\xE1" "e.txt", "Stra\xDF" "e.txt", true},
      {"plain.txt", "plain.txt", false},
      {"\xE4\xF6\xFC.txt", "\xE4\xF6\xFC.txt", false},
  };
  for (const Case& c : cases) {
    char name[64];
    // The function changes the name in place, so the literal is first copied to a writable buffer.
    std::snprintf(name, sizeof name, "%s", c.in);
    EXPECT_EQ(CUmlautProbe::FixZipFileNameUmlaute(name), c.changed) << c.out;
    EXPECT_STREQ(name, c.out);
  }
}

TEST(Safety, DosCodePageNamesBecomeUtf8FileNames) {
  CTempDir dir;
  // A source named U+0081 is stored as the single byte 0x81, as DOS tools
  // store "ü"; Python stores "ö" as UTF-8 with the Unicode flag.
  WriteFile(dir / "src/\xC2\x81.txt", "u");
  std::string zip = dir / "dos.zip";
  {
    CZipper zipper(zip.c_str(), (dir / "src").c_str(), false);
    // The path is given with the single byte 0x81, although the file on disk has the two-byte
    // UTF-8 name written above.
    ASSERT_TRUE(zipper.AddFileToZip((dir / "src/\x81.txt").c_str(), false, nullptr));
  }
  CUnzipper reader(zip.c_str());
  ASSERT_TRUE(reader.UnzipTo((dir / "out").c_str(), false, nullptr));
  std::string pyZip = dir / "py.zip";
  WriteArchive(pyZip, {"\xC3\xB6.txt", "o"});
  ASSERT_TRUE(CUnzipper::Unzip(pyZip.c_str(), (dir / "out").c_str(), false));
  // Both archives were extracted into the same folder. The listing is sorted by bytes, so B6 comes
  // before BC although it was extracted second.
  EXPECT_EQ(vFolderNames(dir / "out"), (Names{"\xC3\xB6.txt", "\xC3\xBC.txt"}));
}
